/*
 * Tests the navigation bar alone on a harness stage, without an activity around it. Taps and
 * pointer moves go in; the bar's events, the visibility of its parts and the recorded sounds come
 * out. The bar is ready at first, choosing while the level panel is open and playing once a level
 * is taken, and canrestart() is false only in that last state. Each test calls make() before
 * anything else, and the events it collects pile up until they are cleared.
 */
#include "FrameTestSupport.h"

#include "platform/Harness.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "vk/TimeoutClock1.h"
#include "vk/navBarEvent.h"
#include "vk/navigateBar.h"

#include <gmock/gmock.h>

using namespace platform;
using namespace frametest;
using ::testing::ElementsAre;
using vk::navBarEvent;
using vk::navigateBar;

namespace {

class Bar : public ::testing::Test {
protected:
    // The harness comes first, and the fonts and the recorder are in place before a test makes a
    // bar.
    void SetUp() override
    {
        harness = std::make_unique<Harness>();
        registerTestFonts();
        rec = &recorder();
    }
    void TearDown() override { harness.reset(); }

    // The limits 30, 20 and 10 are the seconds for levels 1 to 3. They differ so that a test can
    // tell which one was taken.
    void make(const std::string& lang, const std::string& platform = "MOBILE")
    {
        bar = std::make_shared<navigateBar>(
            "BOTTOMRIGHT", lang, 30, 20, 10, "/content/sounds/", platform, frameLibrary());
        bar->setPosition(810, 704);
        harness->stage().addChild(bar);
        for (const char* type :
            { navBarEvent::STARTBUT, navBarEvent::CLOSEBUT, navBarEvent::LEVEL, navBarEvent::TIMEOUT })
            bar->addEventListener(type, [this](Event& e) {
                // All four types listed above are sent as navBarEvent, which the cast relies on.
                // An event with a number is noted as "OnNavBarLevelSelect 2", one without by its
                // type alone.
                auto& n = static_cast<navBarEvent&>(e);
                events.push_back(n.type() + (n.data.has_value() ? " " + std::to_string(n.number()) : ""));
                EXPECT_FALSE(n.bubbles());
            });
    }

    Point centre(const std::shared_ptr<DisplayObject>& o)
    {
        // Bounds taken against no parent are in stage coordinates, which is what the pointer calls
        // expect.
        auto b = o->getBounds(nullptr);
        return { b.x + b.width / 2, b.y + b.height / 2 };
    }
    void tap(const std::shared_ptr<DisplayObject>& o)
    {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(o);
        auto p = centre(o);
        harness->tap(p.x, p.y);
    }
    // The shift dx moves the pointer off the centre, to show that a hint follows the pointer and
    // not the button.
    void hover(const std::shared_ptr<DisplayObject>& o, double dx = 0)
    {
        auto p = centre(o);
        harness->pointerMove(p.x + dx, p.y);
    }

    bool shown(std::string_view part) { return bar->part(part)->visible(); }
    std::shared_ptr<DisplayObjectContainer> container(std::string_view part)
    {
        return std::dynamic_pointer_cast<DisplayObjectContainer>(bar->part(part));
    }
    std::string hintText() { return container("hintpanel")->child<TextField>("txt")->text(); }
    std::vector<std::string> stopped()
    {
        // Folders are cut off, so that tests can compare bare file names in the order of stopping.
        std::vector<std::string> out;
        for (const auto& r : rec->records(SoundRecord::Kind::Stop))
            out.push_back(std::filesystem::path(r.file).filename().string());
        return out;
    }

    std::unique_ptr<Harness> harness;
    SoundBackendRecorder* rec = nullptr;
    std::shared_ptr<navigateBar> bar;
    std::vector<std::string> events;
};

TEST_F(Bar, StartsReadyWithTheTextsOfItsLanguage)
{
    struct Case {
        const char* lang;
        const char* title;
        const char* options[3];
    };
    for (Case c : { Case { "a", "MOEILIKHEIDSGRAAD", { "Maklik", "Matig", "Moeilik" } },
             Case { "e", "LEVEL OF DIFFICULTY", { "Easy", "Medium", "Hard" } },
             Case { "x", "LEVEL OF DIFFICULTY", { "Easy", "Medium", "Hard" } } }) {
        make(c.lang);
        auto levels = container("levelpanel");
        EXPECT_EQ(levels->child<TextField>("title")->text(), c.title);
        for (int i = 1; i <= 3; ++i) {
            auto option = std::dynamic_pointer_cast<DisplayObjectContainer>(bar->levelOption(i));
            auto text = option->child<TextField>("optiontxt");
            EXPECT_EQ(text->text(), c.options[i - 1]) << c.lang;
            // A text that took the pointer itself would lie between the tap and its option.
            EXPECT_FALSE(text->mouseEnabled()) << "the option takes the tap, not its text";
        }
        EXPECT_FALSE(shown("startbut_disabled"));
        EXPECT_FALSE(shown("hintpanel"));
        EXPECT_FALSE(shown("levelpanel"));
        EXPECT_TRUE(bar->canrestart());
        EXPECT_EQ(bar->clock()->timeLimit(), 1) << "until a level is chosen";
        EXPECT_DOUBLE_EQ(bar->clock()->scaleX(), 0.28);
        EXPECT_EQ(bar->clock()->x(), 65);
        EXPECT_EQ(bar->clock()->y(), 36);
        EXPECT_EQ(bar->getTimelapsed(), 0);
        // Takes the bar away so that the next language's bar stands alone on the stage.
        harness->stage().removeChild(bar.get());
    }
}

TEST_F(Bar, StartLevelAndBackMoveItBetweenItsStates)
{
    make("e");
    tap(bar->part("startbut"));
    EXPECT_THAT(events, ElementsAre("OnNavBarStartButClick"));
    EXPECT_TRUE(shown("startbut_disabled"));
    EXPECT_TRUE(shown("levelpanel"));
    EXPECT_EQ(bar->part("levelpanel")->y(), -235);
    EXPECT_TRUE(bar->canrestart());
    auto plays = rec->records(SoundRecord::Kind::Play);
    // A tap on start gives two sounds: first the button's own click, then the spoken prompt.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].file, "s1_sound");
    EXPECT_EQ(plays[1].file, "/content/sounds/level_e.mp3") << "the prompt lies in the sounds folder itself";

    // Choosing -> Ready: the back button's hover closes the panel and uncovers start.
    hover(bar->part("closebut"));
    // While choosing, moving onto the back button is enough to close the panel; no event is sent,
    // as the list checked below shows.
    EXPECT_FALSE(shown("levelpanel"));
    EXPECT_FALSE(shown("startbut_disabled"));

    tap(bar->part("startbut"));
    tap(bar->levelOption(2));
    EXPECT_THAT(events, ElementsAre("OnNavBarStartButClick", "OnNavBarStartButClick", "OnNavBarLevelSelect 2"));
    EXPECT_FALSE(shown("levelpanel"));
    EXPECT_TRUE(shown("startbut_disabled"));
    // With a level taken the bar counts as playing, which is why the same hover no longer uncovers
    // start.
    EXPECT_FALSE(bar->canrestart());
    // The second of the three limits, since level 2 was tapped.
    EXPECT_EQ(bar->clock()->timeLimit(), 20);
    EXPECT_THAT(stopped(), ElementsAre("level_e.mp3", "level_e.mp3"))
        << "the second start stops the first prompt, the level choice the second";
    EXPECT_EQ(rec->records(SoundRecord::Kind::Play).back().file, "s3_sound");

    // Playing: the back button's hover leaves start covered.
    hover(bar->part("closebut"));
    EXPECT_TRUE(shown("startbut_disabled"));

    tap(bar->part("closebut"));
    // The bar only reports the tap; closing is up to whoever listens.
    EXPECT_EQ(events.back(), "OnNavBarCloseButClick");
    EXPECT_EQ(rec->records(SoundRecord::Kind::Play).back().file, "s2_sound");
}

TEST_F(Bar, EachLevelSetsItsOwnLimit)
{
    make("a");
    const int limits[] = { 30, 20, 10 };
    for (int level : { 1, 2, 3 }) {
        tap(bar->part("startbut"));
        tap(bar->levelOption(level));
        EXPECT_EQ(events.back(), "OnNavBarLevelSelect " + std::to_string(level));
        EXPECT_EQ(bar->clock()->timeLimit(), limits[level - 1]);
        hover(bar->part("closebut"));
        // Opens the level panel again after a level has been taken, so that the next option can be
        // reached.
        bar->newGame();
    }
    // Index 0 is the click of the start button, so the prompt is at 1.
    EXPECT_EQ(rec->records(SoundRecord::Kind::Play)[1].file, "/content/sounds/level_a.mp3");
}

TEST_F(Bar, TheDesktopLevelPanelOpensCloserToTheBar)
{
    make("e", "DESKTOP");
    tap(bar->part("startbut"));
    // The mobile bar opens the same panel at -235.
    EXPECT_EQ(bar->part("levelpanel")->y(), -112);
}

TEST_F(Bar, HintsFloatAboveThePointerAndGoAfterAMoment)
{
    make("e");
    auto start = bar->part("startbut");
    hover(start, -5);
    ASSERT_TRUE(shown("hintpanel"));
    EXPECT_EQ(hintText(), "Start");
    auto hint = bar->part("hintpanel");
    // The hint is placed in the bar clip's coordinates, so the pointer's stage position is
    // converted before comparing.
    Point pointer = bar->barClip()->globalToLocal({ centre(start).x - 5, centre(start).y });
    // The hint begins half a button's width to the left of the pointer and ends half a button's
    // height above it.
    EXPECT_DOUBLE_EQ(hint->x(), pointer.x - start->width() / 2);
    EXPECT_DOUBLE_EQ(hint->y() + hint->height(), pointer.y - start->height() / 2);
    auto panel = container("hintpanel")->getChildByName("panel");
    EXPECT_NEAR(panel->width(), container("hintpanel")->child<TextField>("txt")->textWidth() + 30, 0.01);

    harness->advance(1000);
    // A move of 5 to the centre, made 1000 ms after the first. The hint is still there at 2000 ms,
    // beyond the first move's 1500, and goes at 2500.
    hover(start);
    harness->advance(1000);
    EXPECT_TRUE(shown("hintpanel")) << "each move starts the 1500 ms again";
    harness->advance(500);
    EXPECT_FALSE(shown("hintpanel"));

    tap(start);
    hover(start);
    EXPECT_FALSE(shown("hintpanel")) << "no hint over start while the levels are open";
}

TEST_F(Bar, TheBackHintEndsAtTheRightEdgeOfTheScreen)
{
    for (const char* lang : { "a", "e" }) {
        make(lang);
        hover(bar->part("closebut"), 20);
        EXPECT_EQ(hintText(), std::string(lang) == "a" ? "Terug na kieslys" : "Back to menu");
        auto panel = container("hintpanel")->getChildByName("panel");
        // The stage is 1024 wide. The hint is held at that edge however long its text is in either
        // language; the tolerance only covers rounding in the coordinates.
        EXPECT_NEAR(panel->getBounds(nullptr).right(), 1024, 1e-9) << lang;
        harness->stage().removeChild(bar.get());
    }
}

TEST_F(Bar, NewGameResetsTheClockAndOpensTheLevels)
{
    make("e");
    tap(bar->part("startbut"));
    tap(bar->levelOption(3));
    bar->startGame();
    // With ticks every 100 ms, 450 ms read as 400.
    harness->advance(450);
    bar->stopTimer();
    EXPECT_EQ(bar->getTimelapsed(), 400);
    // Drops the events of the start and the level, so that what follows is newGame()'s alone.
    events.clear();
    bar->newGame();
    // A new game is reported with the same event as a tap on start, so a listener needs no second
    // case for it.
    EXPECT_THAT(events, ElementsAre("OnNavBarStartButClick"));
    EXPECT_TRUE(shown("levelpanel"));
    EXPECT_TRUE(shown("startbut_disabled")) << "newGame leaves the cover as it is";
    EXPECT_TRUE(bar->canrestart());
    EXPECT_FALSE(bar->clock()->ticking());
    EXPECT_EQ(bar->clock()->pieAngle(), 360);
    // The pie is full again but the time of the last game stays readable until the clock next
    // starts.
    EXPECT_EQ(bar->getTimelapsed(), 400);
    EXPECT_EQ(rec->records(SoundRecord::Kind::Play).back().file, "/content/sounds/level_e.mp3");
}

TEST_F(Bar, PassesTheClocksTimeOutOn)
{
    make("e");
    // No level was chosen, so the clock still has its first limit of one second.
    bar->startGame();
    harness->advance(1000);
    // The clock's event is passed on as the bar's own, with the elapsed milliseconds as its
    // number.
    EXPECT_THAT(events, ElementsAre("OnNavBarTimeoutClock 1000"));
}

TEST_F(Bar, OffTheDisplayTreeItLetsGoOfItsParts)
{
    make("e");
    tap(bar->part("startbut"));
    harness->stage().removeChild(bar.get());
    // The fixture still holds the bar, so it outlives its removal, but empty and with the prompt
    // stopped.
    EXPECT_EQ(bar->numChildren(), 0);
    EXPECT_THAT(stopped(), ElementsAre("level_e.mp3"));
    bar->newGame(); // still safe to call
}

} // namespace
