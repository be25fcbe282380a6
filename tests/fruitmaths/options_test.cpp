/*
 * Checks the helpers that build the answer and note choices, make the random draws, and turn a
 * fruit kind and count into a name and a sound file. The helpers take their random source as an
 * argument, so the tests pass either a seeded source or a lambda with a fixed result. The choice
 * tests gather the position of the right value over 200 seeds per value, then check the set of
 * positions.
 */
#include "fruitmaths/FruitTestSupport.h"

#include "activities/wiskunde/games/FruitKind.h"
#include "activities/wiskunde/games/FruitOptions.h"

#include <gtest/gtest.h>

#include <set>

using namespace fruittest;

namespace {

// Over many seeds and every right value a game can ask: the right value once, the others
// distinct whole numbers of at least 1 near it, and the right value at every place.
TEST(FruitOptions, AnswerChoicesHoldTheAnswerOnceAmongDistinctNeighbours)
{
    for (int c = 1; c <= 30; ++c) {
        std::set<int> places;
        for (unsigned seed = 0; seed < 200; ++seed) {
            auto values = populateAnswerOptions(c, seeded(seed * 31 + unsigned(c)));
            std::set<int> distinct(values.begin(), values.end());
            ASSERT_EQ(distinct.size(), 5u) << "c=" << c << " seed=" << seed;
            EXPECT_EQ(std::count(values.begin(), values.end(), c), 1) << "c=" << c;
            for (int v : values) {
                EXPECT_GE(v, 1) << "c=" << c;
                // Two windows are allowed: c - 6 to c + 5, or c + 1 to 2c. For c = 10 that means 4
                // to 15 or 11 to 20. The second window adds values only from c = 6 on.
                EXPECT_TRUE((v >= c - 6 && v <= c + 5) || (v >= c + 1 && v <= 2 * c)) << "c=" << c << " v=" << v;
                // For c = 1 the floor of 1 cuts off the lower side, leaving 2 to c + 5 = 6 for the
                // wrong choices.
                if (c == 1 && v != 1) {
                    EXPECT_TRUE(v >= 2 && v <= 6) << v;
                }
            }
            places.insert(int(std::find(values.begin(), values.end(), c) - values.begin()));
        }
        // A right value stuck in one place would leave a single index here instead of 0 to 4.
        EXPECT_EQ(places.size(), 5u) << "c=" << c << ": the right choice moves about";
    }
}

TEST(FruitOptions, NoteChoicesHoldTheCountOnceAmongDistinctNeighbours)
{
    for (int c = 1; c <= 20; ++c) {
        std::set<int> places;
        for (unsigned seed = 0; seed < 200; ++seed) {
            auto values = populateNoteOptions(c, seeded(seed * 17 + unsigned(c)));
            std::set<int> distinct(values.begin(), values.end());
            ASSERT_EQ(distinct.size(), 4u) << "c=" << c << " seed=" << seed;
            EXPECT_EQ(std::count(values.begin(), values.end(), c), 1) << "c=" << c;
            // Small numbers up to 9 are allowed for every count, so c = 20 may offer 16 to 23 as
            // well as 1 to 9.
            for (int v : values)
                EXPECT_TRUE(v >= 1 && ((v >= c - 4 && v <= c + 3) || v <= 9)) << "c=" << c << " v=" << v;
            places.insert(int(std::find(values.begin(), values.end(), c) - values.begin()));
        }
        EXPECT_EQ(places.size(), 4u) << "c=" << c;
    }
}

// A source at the ends of its range picks the first and the last kind, never one past them.
TEST(FruitOptions, DrawsStayInsideTheirRange)
{
    EXPECT_EQ(randomKind([] { return 0.0; }), FruitKind::kFirst);
    EXPECT_EQ(randomKind([] { return 0.9999999; }), FruitKind::kLast);
    // Scaling 1.0 by 5 gives 5, one past the last index, so the result has to be held at 4.
    EXPECT_EQ(randomIndex(5, [] { return 1.0; }), 4);
}

TEST(FruitKinds, NamesAndNarrationInBothLanguages)
{
    struct Case {
        int kind;
        int count;
        const char* lang;
        const char* name;
        const char* word;
    };
    // The rows cover singular and plural, a count of 0 that takes the singular, and the unknown
    // language "x", which falls back to English. Mixed fruit have no name but do have a spoken
    // word.
    for (const Case& c : {
             Case { FruitKind::kApple, 2, "a", "appels", "3_appels.mp3" },
             Case { FruitKind::kApple, 1, "a", "appel", "3_appel.mp3" },
             Case { FruitKind::kBanana, 5, "e", "bananas", "3_bananas.mp3" },
             Case { FruitKind::kOrange, 1, "a", "lemoen", "3_lemoen.mp3" },
             Case { FruitKind::kPeach, 3, "e", "peaches", "3_peaches.mp3" },
             Case { FruitKind::kPear, 2, "a", "pere", "3_pere.mp3" },
             Case { FruitKind::kPear, 1, "a", "peer", "3_peer.mp3" },
             Case { FruitKind::kPear, 0, "x", "pear", "3_pear.mp3" },
             Case { FruitKind::kEmpty, 2, "a", "", "3_.mp3" },
             Case { FruitKind::kMixed, 4, "a", "", "3_vrugte.mp3" },
             Case { FruitKind::kMixed, 1, "e", "", "3_fruit.mp3" },
         }) {
        EXPECT_EQ(getFruitName(c.kind, c.count, c.lang), c.name) << c.kind << " " << c.count << " " << c.lang;
        if (c.kind != FruitKind::kEmpty) {
            EXPECT_EQ(fruitWord(c.kind, c.count, c.lang), c.word) << c.kind << " " << c.count << " " << c.lang;
        }
    }
    EXPECT_EQ(numberWord(17), "3_17.mp3");
}

} // namespace
