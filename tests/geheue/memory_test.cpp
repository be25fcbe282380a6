#include "MemoryFixture.h"

#include "activities/geheue/MemoryRules.h"

#include "platform/Event.h"
#include "platform/Filters.h"
#include "vk/ResultPanelMobile.h"
#include "vk/StudentDatabase.h"
#include "vk/TimeoutClock1.h"

#include <gtest/gtest.h>

using namespace geheue;
using namespace geheue::test;
using platform::Keyboard::BACK;

namespace {

// A frame and a little more: tweens end on the frame after their time.
constexpr double kSlack = 30;

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

int playedStartingWith(const std::vector<std::string>& files, const std::string& prefix)
{
    return int(std::count_if(files.begin(), files.end(), [&](const std::string& f) { return startsWith(f, prefix); }));
}

class MemoryTest : public MemoryModuleTest {
protected:
    bool shown(const std::string& name)
    {
        auto o = find(name);
        return o && o->visible();
    }
    void pointerOver(const std::shared_ptr<platform::DisplayObject>& o)
    {
        auto b = o->getBounds(nullptr);
        harness->pointerMove(b.x + b.width / 2, b.y + b.height / 2);
        advance(kStep);
    }
    bool glows(const std::shared_ptr<platform::DisplayObject>& o)
    {
        return o->filters().size() == 1 && std::get<platform::GlowFilter>(o->filters()[0]).color == 0xFF0000;
    }
    // Plays rounds up to the first banner of round `round` with every head right.
    void playRightTo(int round)
    {
        for (int r = std::max(1, activity().roundcount); r < round; ++r) {
            auto own = untilShown(r);
            ASSERT_TRUE(untilPlay());
            answer(own);
        }
    }
};

// The rules come down with the welcome in the language of the host, and everything of the game
// waits hidden.
TEST_F(MemoryTest, TheRulesComeDownWithTheWelcome)
{
    struct Case {
        const char* lang;
        const char* welcome;
        const char* title;
        const char* rulesStart;
        const char* lastLine;
    };
    for (const Case& c : { Case { "a", "5_welkom.mp3", "Huis van Geheue", "Memoriseer die karaktertjies",
                               "\r\nKliek op die Groen 'SPEEL' knoppie om te begin..." },
             Case { "e", "5_welcome.mp3", "House of Memory", "Memorise the characters",
                 "\r\nClick on the Green 'PLAY' button to start..." } }) {
        restart(c.lang);
        EXPECT_EQ(playedFiles(), (std::vector<std::string> { c.welcome, "sweeproll.mp3" })) << c.lang;
        auto title = std::dynamic_pointer_cast<platform::TextField>(find("titletxt", screen().get()));
        auto rules = std::dynamic_pointer_cast<platform::TextField>(find("infotxt"));
        EXPECT_EQ(title->text(), c.title);
        EXPECT_TRUE(startsWith(rules->text(), c.rulesStart)) << rules->text();
        EXPECT_TRUE(rules->text().ends_with(c.lastLine)) << rules->text();
        EXPECT_TRUE(rules->text().find("kop  op elke") != std::string::npos
            || rules->text().find("character and selecting") != std::string::npos)
            << "the pieces are joined as they stand";
        EXPECT_LT(screen()->y(), 0);
        advance(1000);
        EXPECT_DOUBLE_EQ(screen()->y(), 21);
        for (const char* ray : { "ray_left", "ray_mid", "ray_right" }) {
            EXPECT_TRUE(shown(ray)) << ray;
            EXPECT_DOUBLE_EQ(find(ray)->alpha(), 1);
            EXPECT_FALSE(find(ray)->mouseEnabled());
        }
        for (const char* hidden : { "optionpanel", "roundpanel", "okbut" })
            EXPECT_FALSE(shown(hidden)) << hidden;
        EXPECT_TRUE(characters().empty());
    }
}

// A round with every head right, on the manual clock: the screen comes down with the banner, the
// characters are shown for the view time, their heads are hidden, the child gives them back and
// presses OK, and 3 s later the round ends without a correction.
TEST_F(MemoryTest, ARightRoundKeepsItsTimeline)
{
    start("a");
    advance(1500);
    chooseLevel(1);
    const double up = playedAt("sweepup.mp3");
    ASSERT_GT(up, 0) << "the rules go up first";

    const double r = when([&] { return playedAt("sweeproll.mp3", up) > 0; });
    EXPECT_NEAR(r - up, 1000, kSlack);
    EXPECT_EQ(bannerText(), "Rondte\r1 van 5");
    EXPECT_DOUBLE_EQ(banner()->alpha(), 1);
    EXPECT_FALSE(find("titletxt", screen().get())->visible()) << "the rules stay up there";
    ASSERT_EQ(characters().size(), 3u);

    advanceTo(r + 1000 + kSlack);
    EXPECT_DOUBLE_EQ(screen()->y(), 21);
    const double shownAt = when([&] { return character(0)->visible(); });
    EXPECT_NEAR(shownAt - r, 2000, 2 * kSlack);
    EXPECT_NEAR(character(0)->alpha(), 0.1, 0.06);
    EXPECT_NEAR(banner()->alpha(), 0, 0.01);
    EXPECT_NEAR(playedAt("5_kyk nou mooi.mp3"), shownAt, kSlack);
    auto own = untilShown(1);
    for (int head : own)
        EXPECT_TRUE(isMale(head)) << "round 1 shows boys";

    // The first round's view time is 6 s; the fade takes 1 s.
    advanceTo(shownAt + 6000 - kSlack);
    EXPECT_DOUBLE_EQ(character(0)->alpha(), 1);
    const double playAt = when([&] { return activity().gameenabled; });
    EXPECT_NEAR(playAt - shownAt, 7000, 2 * kSlack);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(headOf(slot), "shadowmaleface");
    EXPECT_NEAR(playedAt("5_plaas nou.mp3"), playAt, kSlack);
    EXPECT_TRUE(activity().nav_bar->clock()->ticking());

    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(shown("okbut")) << "OK waits for every head";
        giveHead(slot, own[std::size_t(slot)]);
    }
    EXPECT_TRUE(shown("okbut"));
    tapOk();
    const double g = playedAt("ok.mp3");
    ASSERT_GT(g, 0);
    auto sinceOk = playedFiles(g);
    EXPECT_EQ(playedStartingWith(sinceOk, "correct"), 1);
    EXPECT_EQ(playedStartingWith(sinceOk, "wrong"), 0);
    EXPECT_EQ(signs(), (std::vector<std::string>(3, "correctsign")));
    EXPECT_EQ(activity().correctcount, 3);
    EXPECT_FALSE(activity().nav_bar->clock()->ticking());
    EXPECT_FALSE(activity().gameenabled);
    EXPECT_FALSE(shown("okbut"));

    advanceTo(g + 3000 - kSlack);
    EXPECT_EQ(signs().size(), 3u);
    advanceTo(g + 3000 + kSlack);
    EXPECT_TRUE(signs().empty());
    const double up2 = when([&] { return playedAt("sweepup.mp3", g) > 0; });
    EXPECT_NEAR(up2 - g, 4000, 2 * kSlack);
    const double r2 = when([&] { return playedAt("sweeproll.mp3", g) > 0; });
    EXPECT_NEAR(r2 - g, 5000, 3 * kSlack);
    EXPECT_EQ(bannerText(), "Rondte\r2 van 5");

    // Round 2: girls, the shorter view time, and no narration when play begins.
    auto girls = untilShown(2);
    for (int head : girls)
        EXPECT_FALSE(isMale(head));
    const double shown2 = playedAt("5_konsentreer.mp3", r2);
    EXPECT_NEAR(shown2 - r2, 2000, 2 * kSlack);
    const double play2 = when([&] { return activity().gameenabled; });
    EXPECT_NEAR(play2 - shown2, 5000, 2 * kSlack);
    EXPECT_LT(playedAt("5_plaas nou.mp3", r2), 0);
}

// A wrong round: one head given to two characters, so one of them is wrong. The wrong sound
// plays, 2.5 s later every character wears its own head, the wrong one blinks nine times, and
// the round ends 2 s after the blink.
TEST_F(MemoryTest, AWrongHeadIsCorrectedAndBlinks)
{
    start("e");
    advance(1500);
    chooseLevel(1);
    auto own = untilShown(1);
    ASSERT_TRUE(untilPlay());
    answer({ own[1], own[1], own[2] });
    const double g = playedAt("ok.mp3");
    ASSERT_GT(g, 0);
    EXPECT_EQ(playedStartingWith(playedFiles(g), "wrong"), 1);
    EXPECT_EQ(playedStartingWith(playedFiles(g), "correct"), 0);
    EXPECT_EQ(signs(), (std::vector<std::string> { "wrongsign", "correctsign", "correctsign" }));
    EXPECT_EQ(activity().correctcount, 2);

    advanceTo(g + 2500 - kSlack);
    EXPECT_EQ(idOf(headOf(0)), own[1]) << "the chosen head stays until the correction";
    advanceTo(g + 2500 + 150);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(idOf(headOf(slot)), own[std::size_t(slot)]) << slot;
    for (int tick = 0; tick <= 10; ++tick) {
        advanceTo(g + 2500 + 300 * tick + 150);
        const double expected = tick >= 1 && tick <= 9 && tick % 2 == 1 ? 0 : 1;
        EXPECT_DOUBLE_EQ(wornHead(0)->alpha(), expected) << "tick " << tick;
        EXPECT_DOUBLE_EQ(wornHead(1)->alpha(), 1) << "a right head does not blink";
    }
    advanceTo(g + 7500 - kSlack);
    EXPECT_EQ(signs().size(), 3u);
    advanceTo(g + 7500 + kSlack);
    EXPECT_TRUE(signs().empty());
    EXPECT_NEAR(when([&] { return playedAt("sweepup.mp3", g) > 0; }) - g, 8500, 2 * kSlack);
}

// The clock running out grades the round as OK would, without "ok.mp3": a character without a
// head counts wrong, one with its own head right. The game goes on with the next round.
TEST_F(MemoryTest, ATimeOutGradesLikeOkWithoutItsSound)
{
    struct Case {
        const char* name;
        bool chooseAll;
        const char* sign;
        int correct;
    };
    for (const Case& c : { Case { "no head chosen", false, "wrongsign", 0 },
             Case { "every head chosen, no OK", true, "correctsign", 5 } }) {
        restart("a");
        advance(1500);
        chooseLevel(3);
        auto own = untilShown(1);
        ASSERT_TRUE(untilPlay());
        const double playAt = now();
        if (c.chooseAll)
            for (int slot = 0; slot < 5; ++slot)
                giveHead(slot, own[std::size_t(slot)]);
        const double gradedAt = when([&] { return !signs().empty(); }, 40000);
        EXPECT_NEAR(gradedAt - playAt, 30000, 150) << c.name;
        EXPECT_EQ(signs(), (std::vector<std::string>(5, c.sign))) << c.name;
        EXPECT_EQ(activity().correctcount, c.correct) << c.name;
        EXPECT_EQ(playCount("ok.mp3"), 0) << c.name;
        EXPECT_EQ(playedStartingWith(playedFiles(gradedAt - kStep), c.chooseAll ? "correct" : "wrong"), 1) << c.name;
        EXPECT_FALSE(activity().nav_bar->clock()->ticking()) << "grading stops the clock at once";
        EXPECT_FALSE(shown("okbut"));
        EXPECT_TRUE(advanceUntil([&] { return activity().roundcount == 2; }, 15000)) << c.name;
    }
}

// A level chosen while the rules are still coming down starts round 1 at once, from the top,
// without the slide up; the rules do not stay behind the characters.
TEST_F(MemoryTest, ALevelChosenWithinTheFirstSecondStartsAtOnce)
{
    start("a");
    advance(250);
    ASSERT_LE(screen()->y(), 20);
    chooseLevel(2);
    EXPECT_EQ(playCount("sweepup.mp3"), 0);
    EXPECT_EQ(playCount("sweeproll.mp3"), 2);
    EXPECT_LT(screen()->y(), -300);
    EXPECT_EQ(activity().roundcount, 1);
    EXPECT_EQ(bannerText(), "Rondte\r1 van 5");
    EXPECT_FALSE(find("titletxt", screen().get())->visible());
    EXPECT_FALSE(find("infotxt")->visible());
    EXPECT_EQ(characters().size(), 4u);
    advance(1000);
    EXPECT_DOUBLE_EQ(screen()->y(), 21);
    ASSERT_TRUE(untilPlay());
}

// The option panel opens beside the tapped character and inside the screen: on its right with
// room there, else on its left; level with its top with room below, else 5 px above the bottom.
TEST_F(MemoryTest, TheOptionPanelOpensBesideTheCharacterInsideTheScreen)
{
    start("a");
    advance(1500);
    chooseLevel(3);
    auto own = untilShown(1);
    ASSERT_TRUE(untilPlay());
    auto panel = optionpanel();
    EXPECT_EQ(panel->numChildren(), 6) << "the background and five options";
    const auto p = panel->getBounds(panel.get());
    for (int slot = 0; slot < 5; ++slot) {
        tap(character(slot));
        advance(kStep);
        ASSERT_TRUE(panel->visible());
        EXPECT_EQ(screen()->getChildIndex(panel.get()), screen()->numChildren() - 1) << "above everything";
        const auto b = character(slot)->getBounds(screen().get());
        auto expected = optionPanelPlace(b, p.width, p.height, 964, 452);
        EXPECT_DOUBLE_EQ(panel->x(), expected.x) << slot;
        EXPECT_DOUBLE_EQ(panel->y(), expected.y) << slot;
        const bool right = b.right() + p.width < 964;
        EXPECT_EQ(right, slot == 0 || slot == 1 || slot == 3) << slot;
        const bool level = b.top() + p.height + 5 < 452;
        EXPECT_EQ(level, slot < 3) << "the front row opens 5 px above the bottom";
        tap(option(own[std::size_t(slot)]));
        advance(kStep);
        EXPECT_FALSE(panel->visible()) << "a chosen head closes the panel";
    }
    EXPECT_EQ(playCount("select.mp3"), 5);
    EXPECT_EQ(playCount("blip.mp3"), 5);
}

// The red glow follows the pointer over the characters and the options while the game is on,
// and goes when the round is graded; touching another character closes the option panel.
TEST_F(MemoryTest, TheGlowFollowsThePointer)
{
    start("a");
    advance(1500);
    chooseLevel(2);
    auto own = untilShown(1);
    pointerOver(character(1));
    EXPECT_FALSE(glows(character(1))) << "nothing answers the pointer while the characters are shown";
    ASSERT_TRUE(untilPlay());

    pointerOver(character(1));
    EXPECT_TRUE(glows(character(1)));
    pointerOver(character(2));
    EXPECT_TRUE(glows(character(2)));
    EXPECT_FALSE(glows(character(1)));

    tap(character(2));
    advance(kStep);
    ASSERT_TRUE(optionpanel()->visible());
    pointerOver(option(own[0]));
    EXPECT_TRUE(glows(option(own[0])));
    pointerOver(option(own[1]));
    EXPECT_TRUE(glows(option(own[1])));
    EXPECT_FALSE(glows(option(own[0])));
    EXPECT_TRUE(glows(character(2))) << "the character keeps its glow while its options are used";
    pointerOver(character(0));
    EXPECT_FALSE(optionpanel()->visible()) << "another character closes the panel";

    // The plate around a head takes the tap as the head does.
    tap(character(0));
    advance(kStep);
    auto plate = option(own[3])->getBounds(nullptr);
    harness->tap(plate.x + plate.width / 2 + 38, plate.y + plate.height / 2 + 38);
    advance(kStep);
    EXPECT_EQ(idOf(headOf(0)), own[3]);
    // A head may be given again: the last choice counts.
    giveHead(0, own[1]);
    giveHead(0, own[0]);
    EXPECT_EQ(idOf(headOf(0)), own[0]);
    EXPECT_EQ(playCount("blip.mp3"), 3);
    for (int slot = 1; slot < 4; ++slot)
        giveHead(slot, own[std::size_t(slot)]);
    tapOk();
    advance(kStep);
    for (auto& c : characters())
        EXPECT_FALSE(glows(c));
    EXPECT_EQ(signs(), (std::vector<std::string>(4, "correctsign")));
}

// A whole game of five rounds stores one result: the right heads of all rounds out of
// characters x 5, the level, and the clock's reading when round 5 was graded. Round 3 shows two
// boys and then girls. Yes starts again with round 1 at once, without the rules.
TEST_F(MemoryTest, AGameStoresOneResultAndStartsAgain)
{
    start("a");
    rec->setPlayMissingFiles(false);
    advance(1500);
    chooseLevel(2);
    int timelapsed = -1;
    for (int round = 1; round <= 5; ++round) {
        auto own = untilShown(round);
        ASSERT_EQ(own.size(), 4u);
        if (round == 3) {
            EXPECT_TRUE(isMale(own[0]) && isMale(own[1]) && !isMale(own[2]) && !isMale(own[3]));
            EXPECT_TRUE(isMale(idOf(bodyOf(1))) && !isMale(idOf(bodyOf(2))));
        }
        ASSERT_TRUE(untilPlay());
        if (round == 2)
            answer({ own[1], own[0], own[2], own[3] });
        else if (round == 4)
            ASSERT_TRUE(advanceUntil([&] { return !signs().empty(); }, 50000)); // the time-out
        else {
            advance(1234);
            answer(own);
        }
        if (round == 5)
            timelapsed = activity().nav_bar->getTimelapsed();
    }
    ASSERT_TRUE(advanceUntil([&] { return activity().respanel != nullptr; }, 20000));
    ASSERT_EQ(host->results.size(), 1u);
    EXPECT_EQ(host->results[0],
        (vk::test::StoredResult { vk::StudentDatabase::vum_geheue, 4 + 2 + 4 + 0 + 4, 20, 2, timelapsed }));
    EXPECT_GE(timelapsed, 1200);
    EXPECT_LT(screen()->y(), 0) << "the screen stays up";
    EXPECT_TRUE(rec->records(platform::SoundRecord::Kind::Missing).empty()) << "every sound played is in the content";

    advance(1500);
    tap(activity().respanel->yesButton());
    advance(kStep);
    const double again = now();
    tap(activity().nav_bar->levelOption(1));
    advance(kStep);
    EXPECT_EQ(playCount("sweepup.mp3", again), 0);
    EXPECT_EQ(activity().roundcount, 1);
    EXPECT_EQ(activity().correctcount, 0);
    EXPECT_EQ(characters().size(), 3u) << "the last game's characters are gone";
    EXPECT_FALSE(find("titletxt", screen().get())->visible());
    EXPECT_EQ(bannerText(), "Rondte\r1 van 5");
}

// Closing, by the back key in any phase, silences the module at once and stops everything of it:
// nothing moves, sounds or is stored afterwards, and the host is asked once to go back.
class MemoryCloseTest : public MemoryTest {
protected:
    std::vector<double> snapshot()
    {
        std::vector<double> s { screen()->y(), banner()->alpha(), double(activity().roundcount), double(signs().size()),
            double(optionpanel()->visible()) };
        for (auto& c : characters()) {
            s.push_back(c->alpha());
            auto* holder = c->getChildAt(0)->asContainer();
            s.push_back(holder->getChildAt(holder->numChildren() - 1)->alpha());
        }
        for (const char* ray : { "ray_left", "ray_mid", "ray_right" })
            s.push_back(find(ray)->alpha());
        return s;
    }
    void closeAndExpectStillness(const std::string& phase)
    {
        SCOPED_TRACE(phase);
        const int stored = int(host->results.size());
        harness->key(BACK);
        const double closedAt = now();
        advance(kStep);
        EXPECT_TRUE(rec->playingFiles().empty());
        const auto before = snapshot();
        advance(10000);
        EXPECT_EQ(snapshot(), before) << "something moved after the close";
        EXPECT_TRUE(playedFiles(closedAt).empty());
        EXPECT_EQ(host->places, std::vector<std::string> { "GAME" });
        EXPECT_EQ(int(host->results.size()), stored);
        EXPECT_FALSE(activity().nav_bar->clock()->ticking());
        EXPECT_EQ(activity().respanel, nullptr) << "the result panel goes with the close";
    }
    void toPlay()
    {
        advance(1500);
        chooseLevel(1);
        m_own = untilShown(1);
        ASSERT_TRUE(untilPlay());
    }
    std::vector<int> m_own;
};

TEST_F(MemoryCloseTest, DuringARound)
{
    struct Phase {
        const char* name;
        std::function<void()> reach;
    };
    const std::vector<Phase> phases {
        { "rules coming down", [this] { advance(400); } },
        { "banner",
            [this] {
                advance(1500);
                chooseLevel(1);
                advance(1700);
            } },
        { "characters shown",
            [this] {
                advance(1500);
                chooseLevel(1);
                untilShown(1);
            } },
        { "choosing heads",
            [this] {
                toPlay();
                tap(character(0));
                advance(kStep);
            } },
        { "correction blink",
            [this] {
                toPlay();
                answer({ m_own[1], m_own[0], m_own[2] });
                advance(2500 + 450);
            } },
        { "screen going up",
            [this] {
                toPlay();
                answer(m_own);
                advance(4400);
            } },
    };
    for (const auto& phase : phases) {
        restart("a");
        phase.reach();
        closeAndExpectStillness(phase.name);
    }
}

TEST_F(MemoryCloseTest, AtTheResult)
{
    start("a");
    advance(1500);
    chooseLevel(1);
    playRightTo(6);
    ASSERT_TRUE(advanceUntil([&] { return activity().respanel != nullptr; }, 20000));
    advance(1200);
    closeAndExpectStillness("result");
}

} // namespace
