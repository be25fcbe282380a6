#include "activities/geheue/CharacterLooks.h"
#include "activities/geheue/MemoryRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>

using namespace geheue;

namespace {

Random seeded(unsigned seed)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
}

// A source that gives the listed numbers first, then uniform ones.
Random scripted(std::deque<double> first, unsigned seed = 1)
{
    auto queue = std::make_shared<std::deque<double>>(std::move(first));
    auto rest = seeded(seed);
    return [queue, rest] {
        if (queue->empty())
            return rest();
        double v = queue->front();
        queue->pop_front();
        return v;
    };
}

// Every round of every level, over many draws: each slot's body and head come from the set the
// round asks for (boys in rounds 1 and 4, girls in 2 and 5, two boys then girls in round 3 except
// on the easy level), and no body or head repeats within the round.
TEST(MemoryDraw, EveryRoundDrawsFromItsSetWithoutRepeats)
{
    auto random = seeded(7);
    for (int level = 1; level <= 3; ++level) {
        const int n = levelSettings(level).nChars;
        for (int round = 1; round <= kRounds; ++round)
            for (int draw = 0; draw < 200; ++draw) {
                auto chars = selectbodyandfaces(level, round, n, random);
                ASSERT_EQ(int(chars.size()), n);
                std::set<int> bodies, heads;
                for (int slot = 0; slot < n; ++slot) {
                    const auto& c = chars[std::size_t(slot)];
                    const bool male = round == 1 || round == 4 || (round == 3 && level > 1 && slot < 2);
                    EXPECT_EQ(isMale(c.body), male) << "level " << level << " round " << round << " slot " << slot;
                    EXPECT_EQ(isMale(c.head), male) << "level " << level << " round " << round << " slot " << slot;
                    EXPECT_TRUE(c.body >= 1 && c.body <= kPictureCount && c.head >= 1 && c.head <= kPictureCount);
                    bodies.insert(c.body);
                    heads.insert(c.head);
                }
                EXPECT_EQ(int(bodies.size()), n) << "a body repeats";
                EXPECT_EQ(int(heads.size()), n) << "a head repeats";
            }
    }
}

// A repeat of either id draws both again; a body may equal a head id, since bodies are compared
// only with bodies and heads only with heads.
TEST(MemoryDraw, ARepeatDrawsBothIdsAgain)
{
    // 19 x 0.1 = 1.9: id 2. Slot 0 draws body 2 and head 2, which is allowed. Slot 1 first draws
    // body 2 again (head 5), then body 3 with head 2 again, then body 4 with head 6.
    auto chars = selectbodyandfaces(1, 1, 2, scripted({ 0.1, 0.1, 0.1, 0.25, 0.15, 0.1, 0.2, 0.3 }));
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0], (CharacterBuild { 2, 2 }));
    EXPECT_EQ(chars[1], (CharacterBuild { 4, 6 }));
    // The girls' ids are 19 further on.
    auto girls = selectbodyandfaces(1, 2, 1, scripted({ 0, 0.999 }));
    EXPECT_EQ(girls[0], (CharacterBuild { 20, 38 }));
}

// The options hold the round's heads once each, in a mixed order that differs from draw to draw.
TEST(MemoryDraw, TheOptionsAreTheHeadsInAMixedOrder)
{
    auto random = seeded(3);
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 50; ++i) {
        std::vector<int> options { 20, 25, 31, 33, 38 };
        scramblefaceoptions(options, random);
        auto sorted = options;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int> { 20, 25, 31, 33, 38 }));
        orders.insert(options);
    }
    EXPECT_GT(orders.size(), 20u);
    std::vector<int> none;
    scramblefaceoptions(none, random);
    EXPECT_TRUE(none.empty());
}

// The levels, and the view time that is 2000 ms longer in the first round.
TEST(MemoryRules, LevelsAndViewTimes)
{
    struct Case {
        int level, nChars, total, first, later, limit;
    };
    for (Case c :
        { Case { 1, 3, 15, 6000, 4000, 60 }, Case { 2, 4, 20, 7000, 5000, 45 }, Case { 3, 5, 25, 7000, 5000, 30 },
            Case { 0, 3, 15, 6000, 4000, 60 }, Case { 9, 5, 25, 7000, 5000, 30 } }) {
        auto s = levelSettings(c.level);
        EXPECT_EQ(s.nChars, c.nChars) << c.level;
        EXPECT_EQ(s.totalscore, c.total) << c.level;
        EXPECT_EQ(s.timelimit, c.limit) << c.level;
        EXPECT_EQ(viewTime(c.level, 1), c.first) << c.level;
        for (int round = 2; round <= 5; ++round)
            EXPECT_EQ(viewTime(c.level, round), c.later) << c.level;
        EXPECT_EQ(int(standPoints(s.nChars).size()), s.nChars);
        EXPECT_EQ(int(optionCentres(s.nChars).size()), s.nChars);
    }
    EXPECT_EQ(roundText("a", 5), "Rondte\r5 van 5");
    EXPECT_EQ(roundText("e", 1), "Round\r1 of 5");
}

// The option panel of a 300 x 326 panel in a 964 x 452 screen, for characters near each edge.
TEST(MemoryRules, TheOptionPanelStaysWithinTheScreen)
{
    struct Case {
        const char* where;
        platform::Rect character;
        platform::Point expected;
    };
    for (const Case& c : {
             // Room on the right and below: beside it on the right, level with its top.
             Case { "left, top", { 95, 70, 150, 260 }, { 235, 70 } },
             // The right side would be reached: on its left, overlapping it by 25 px.
             Case { "right", { 719, 70, 150, 260 }, { 444, 70 } },
             // The bottom would be reached: 5 px above it.
             Case { "bottom", { 251, 150, 150, 260 }, { 391, 121 } },
             Case { "right and bottom", { 563, 150, 150, 260 }, { 288, 121 } },
             // Reaching the right side exactly counts as reaching it.
             Case { "right edge exactly", { 514, 0, 150, 260 }, { 239, 0 } },
         }) {
        auto p = optionPanelPlace(c.character, 300, 326, 964, 452);
        EXPECT_DOUBLE_EQ(p.x, c.expected.x) << c.where;
        EXPECT_DOUBLE_EQ(p.y, c.expected.y) << c.where;
    }
}

// Every picture id names a body and a head of its own set; the heads of a set each have a hair
// style of their own.
TEST(MemoryLooks, NamesAndStyles)
{
    EXPECT_EQ(bodyName(1), "malebody1");
    EXPECT_EQ(faceName(19), "maleface19");
    EXPECT_EQ(bodyName(20), "femalebody1");
    EXPECT_EQ(faceName(38), "femaleface19");
    std::set<Hair> styles;
    for (int id = 1; id <= kPictureCount; ++id)
        styles.insert(headLook(id).hair);
    EXPECT_EQ(int(styles.size()), kPictureCount);
}

} // namespace
