/*
 * Plays a visitor's way through the scrolling house menu: the opening glide and fade, dragging and
 * flinging the landscape, tapping houses, and leaving by the buttons or the back key. Tests load
 * the menu with open, usually let the opening run out with settle, and often set the landscape's x
 * by hand so that a house is in reach. Points on the landscape are mostly turned into stage points
 * before a tap, because the landscape moves. The outcome is read from the host's call list, the
 * sound recorder and the display tree.
 */
#include "ScreenFixture.h"
#include "support/ButtonLook.h"
#include "support/TextContrast.h"

#include "platform/Easing.h"
#include "platform/Keys.h"
#include "platform/Shape.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace platform;

namespace {

// The landscape's x with its right end in view; x runs from here to 0, and -838 is halfway.
constexpr double kLeftmost = -1676;

class MenuTest : public ScreenTest {
protected:
    // Loads the menu of a language with ambient sounds that play (for 3 and 2 seconds), whether
    // or not their files exist.
    std::shared_ptr<ModuleClip> open(const std::string& lang, bool withSounds = true)
    {
        // Set before the load, because the menu starts its first sound while it opens.
        if (withSounds) {
            recorder->setPlayMissingFiles(true);
            recorder->setDuration("ambient1.mp3", 3000);
            recorder->setDuration("ambient2.mp3", 2000);
        }
        menu = load("modules/menu_" + lang + ".so", "/content");
        return menu;
    }

    // Lets the opening fade and the opening glide run out.
    void settle() { harness->frames(90); }

    std::shared_ptr<DisplayObject> part(const char* name) const { return menu->getChildByName(name); }
    std::shared_ptr<DisplayObjectContainer> bg() const
    {
        return std::dynamic_pointer_cast<DisplayObjectContainer>(part("bg"));
    }
    double bgX() const { return bg()->x(); }
    std::shared_ptr<DisplayObject> toucan() const { return bg()->getChildByName("toucan2"); }

    // The stage point over a point of the landscape.
    Point screenOf(double x, double y) const { return bg()->localToGlobal({ x, y }); }

    int opened(int house) const
    {
        auto names = host->callNames();
        return int(std::count(names.begin(), names.end(), "openprogram(" + std::to_string(house) + ")"));
    }
    bool anyOpened() const
    {
        for (auto& c : host->calls)
            if (c.what.starts_with("openprogram"))
                return true;
        return false;
    }
    bool ambientPlaying() const { return !recorder->playingFiles().empty(); }

    std::shared_ptr<ModuleClip> menu;
};

TEST_F(MenuTest, OpeningGlideRunsItsCourseAndTurnsTheQualityMediumOnItsSixtyFourthFrame)
{
    ASSERT_TRUE(open("a"));
    EXPECT_DOUBLE_EQ(bgX(), -495);
    EXPECT_EQ(stage().quality(), StageQuality::Low);

    std::vector<double> x;
    std::vector<StageQuality> quality;
    for (int frame = 1; frame <= 90; ++frame) {
        harness->frames(1);
        x.push_back(bgX());
        quality.push_back(stage().quality());
    }
    // Frame k moves by 22 / 1.05^k; the 78th finds the step below half a pixel.
    EXPECT_NEAR(x[0], -495 + 22 / 1.05, 1e-9);
    // x[76] is frame 77, the last to move: its step is 22 / 1.05^77, about 0.51, and the next
    // would be 0.49. The 77 steps add up to 429.72, which takes -495 to -65.28.
    EXPECT_NE(x[76], x[75]);
    EXPECT_NEAR(x[76], -65.28, 0.01);
    EXPECT_DOUBLE_EQ(x[77], x[76]);
    EXPECT_DOUBLE_EQ(x[89], x[76]);
    // The change falls where the step drops below a whole pixel: frame 63 still moves 1.02 pixels,
    // frame 64 only 0.97.
    for (int frame = 1; frame <= 63; ++frame)
        EXPECT_EQ(quality[frame - 1], StageQuality::Low) << "frame " << frame;
    for (int frame = 64; frame <= 90; ++frame)
        EXPECT_EQ(quality[frame - 1], StageQuality::Medium) << "frame " << frame;
}

TEST_F(MenuTest, OpeningFadeTakesEveryTapWhileTheBackKeyWorksAtOnce)
{
    ASSERT_TRUE(open("a"));
    Point house = screenOf(624, 420);
    // The point was worked out before these frames, in which the landscape glides about 60 pixels
    // to the right. The tap therefore lands near x = 564, still inside house 2, so it is the fade
    // that keeps the house from opening.
    harness->frames(3);
    harness->tap(house.x, house.y);
    harness->drag({ 500, 400 }, { 100, 400 }, 4);
    // With the 3 frames above and the 1 below this makes 12; the tap and the drag take no frames
    // of their own.
    harness->frames(8);
    EXPECT_FALSE(toucan()->visible()) << "the toucan waits for the fade";
    harness->frames(1);
    EXPECT_TRUE(toucan()->visible()) << "the fade ends after 0.5 s, 12 frames";
    harness->advance(3000);
    EXPECT_FALSE(anyOpened());
    EXPECT_NEAR(bgX(), -65.28, 0.01) << "a drag under the fade leaves the glide alone";

    ASSERT_TRUE(open("a"));
    harness->key(Keyboard::BACK);
    EXPECT_EQ(host->callNames(), std::vector<std::string> { "goback(MENU)" });
}

// The tolerance holds for each direction by itself: (10, 10) is 14.1 pixels away and still opens a
// house in Afrikaans, while (11, 0) does not.
TEST_F(MenuTest, TapToleranceIsTenPixelsInAfrikaansAndFifteenInEnglish)
{
    struct Case {
        const char* lang;
        int dx, dy;
        bool opens;
    };
    const Case cases[] = {
        { "a", 10, 10, true },
        { "a", -10, -10, true },
        { "a", 11, 0, false },
        { "a", 0, -11, false },
        { "e", 15, 15, true },
        { "e", -15, 15, true },
        { "e", 16, 0, false },
        { "e", 0, 16, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
        ASSERT_TRUE(open(c.lang, false));
        settle();
        Point down = screenOf(624, 420);
        harness->pointerDown(down.x, down.y);
        // Released without a move in between, so the landscape has not followed the finger and the
        // whole offset counts.
        harness->pointerUp(down.x + c.dx, down.y + c.dy);
        harness->advance(2100);
        EXPECT_EQ(opened(2), c.opens ? 1 : 0);
    }
}

TEST_F(MenuTest, HotspotEdgesBelongToTheirHouseAndGapsToNone)
{
    struct Case {
        int x, y;
        int house; // 0: none
    };
    // Corners, edges and points beside them: house 1 answers from x 45 to 432 and from y 180 to
    // 724, edges included. x = 450 lies in the gap before house 2, which begins at 469.
    const Case cases[] = {
        { 45, 180, 1 },
        { 432, 724, 1 },
        { 45, 724, 1 },
        { 44, 400, 0 },
        { 450, 400, 0 },
        { 469, 168, 2 },
        { 779, 680, 2 },
        { 300, 725, 0 },
        { 300, 179, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        ASSERT_TRUE(open("a", false));
        settle();
        // At 0 landscape x and stage x are the same, so the table's numbers can be tapped as they
        // stand.
        bg()->setX(0);
        harness->tap(c.x, c.y);
        harness->advance(2100);
        if (c.house)
            EXPECT_EQ(opened(c.house), 1);
        else
            EXPECT_FALSE(anyOpened());
    }
}

TEST_F(MenuTest, OnlyTheEndsOfADragInTheLandscapeDecideATap)
{
    // However far the finger went, it ends within the tolerance of where it started on the
    // landscape (the landscape followed it sideways).
    ASSERT_TRUE(open("a", false));
    settle();
    bg()->setX(-838);
    Point down = screenOf(1004, 420);
    harness->pointerDown(down.x, down.y);
    harness->pointerMove(down.x + 300, down.y);
    harness->pointerMove(down.x + 300, down.y + 200);
    harness->pointerMove(down.x + 6, down.y + 8);
    // No frame runs between down and up, so no glide adds to the drag. The landscape ends 6 pixels
    // to the right with the finger, which leaves 0 across and 8 down, within the tolerance of 10.
    harness->pointerUp(down.x + 6, down.y + 8);
    harness->advance(2100);
    EXPECT_EQ(opened(3), 1);

    // A tap on a gliding landscape counts only while the glide has carried it no further than
    // the tolerance between down and up: a fling of 10 pixels glides 9.5 pixels in one frame
    // and 18.6 in two.
    for (int frames : { 1, 2 }) {
        SCOPED_TRACE(frames);
        ASSERT_TRUE(open("a", false));
        settle();
        bg()->setX(-838);
        // At this point, with y = 120, no house answers; a drag this short would otherwise count
        // as a tap of its own.
        harness->pointerDown(300, 120);
        harness->pointerMove(290, 120);
        harness->pointerUp(290, 120);
        Point house = screenOf(1004, 420);
        // Pressing does not stop the glide, so the landscape slides on under the finger: 10 / 1.05
        // = 9.5 pixels in the first frame and 9.1 in the second, which passes the tolerance of 10.
        harness->pointerDown(house.x, house.y);
        harness->frames(frames);
        harness->pointerUp(house.x, house.y);
        harness->advance(2100);
        EXPECT_EQ(opened(3), frames == 1 ? 1 : 0);
    }
}

TEST_F(MenuTest, AFlingStopsAtEitherEndWithoutBounceAtMediumQuality)
{
    struct Case {
        double start;
        double move;
        double end;
    };
    // Both moves overshoot: -100 + 300 would be 200 and is held at 0, -1576 - 300 would be -1876
    // and is held at -1676.
    for (const Case& c : { Case { -100, 300, 0 }, Case { -1576, -300, kLeftmost } }) {
        SCOPED_TRACE(c.move);
        ASSERT_TRUE(open("a", false));
        settle();
        bg()->setX(c.start);
        harness->pointerDown(500, 120);
        harness->pointerMove(500 + c.move, 120);
        harness->pointerUp(500 + c.move, 120);
        EXPECT_DOUBLE_EQ(bgX(), c.end);
        for (int frame = 0; frame < 120; ++frame) {
            harness->frames(1);
            ASSERT_DOUBLE_EQ(bgX(), c.end) << "frame " << frame;
            ASSERT_EQ(stage().quality(), StageQuality::Medium) << "frame " << frame;
        }
    }
}

TEST_F(MenuTest, TheLandscapeGlidesOnUnderARestingFinger)
{
    struct Case {
        int lastMove;
        int frames;
        double distance;
    };
    // Frame k after the move travels lastMove / 1.05^k, and the glide ends once that is below half
    // a pixel. For 10, frame 61 still moves 0.51 and the sum is 200 * (1 - 1 / 1.05^61) = 189.80.
    for (const Case& c : { Case { 10, 61, 189.80 }, Case { 1, 14, 9.90 }, Case { 50, 94, 989.81 } }) {
        SCOPED_TRACE(c.lastMove);
        ASSERT_TRUE(open("a", false));
        settle();
        // Far enough left for the longest case: -1600 + 50 + 989.81 is about -560, so the end at 0
        // does not cut the glide short.
        bg()->setX(-1600);
        harness->pointerDown(300, 120);
        int renders = harness->immediateRenders();
        harness->pointerMove(300 + c.lastMove, 120);
        EXPECT_EQ(harness->immediateRenders(), renders + 1) << "a drag shows each move at once";
        double from = bgX();
        int moving = 0;
        for (int frame = 0; frame < 200; ++frame) {
            double before = bgX();
            harness->frames(1);
            if (bgX() != before)
                moving = frame + 1;
        }
        EXPECT_EQ(moving, c.frames);
        EXPECT_NEAR(bgX() - from, c.distance, 0.01);
        harness->pointerUp(300 + c.lastMove, 120);
    }

    // A move without sideways travel stops the glide at once.
    ASSERT_TRUE(open("a", false));
    settle();
    bg()->setX(-838);
    harness->pointerDown(300, 120);
    harness->pointerMove(340, 120);
    harness->frames(3);
    harness->pointerMove(340, 160);
    double stopped = bgX();
    harness->frames(5);
    EXPECT_DOUBLE_EQ(bgX(), stopped);
}

TEST_F(MenuTest, AFingerLiftedOffTheLandscapeEndsTheDrag)
{
    ASSERT_TRUE(open("a", false));
    settle();
    bg()->setX(-838);
    harness->pointerDown(500, 400);
    harness->pointerUp(800, 60); // over the report button, which was not pressed
    EXPECT_EQ(host->calls.size(), 0u);
    harness->pointerMove(500, 400);
    harness->pointerMove(200, 400);
    harness->frames(5);
    EXPECT_DOUBLE_EQ(bgX(), -838) << "moves after the drag has ended scroll nothing";

    // The next drag starts from its own point.
    harness->pointerDown(400, 400);
    harness->pointerMove(380, 400);
    EXPECT_DOUBLE_EQ(bgX(), -858);
}

TEST_F(MenuTest, AHouseZoomsFadesAndOpensTwoSecondsAfterTheTap)
{
    ASSERT_TRUE(open("a"));
    settle();
    bg()->setX(-838);
    ASSERT_TRUE(ambientPlaying());
    Point house = screenOf(1004, 420);
    harness->tap(house.x, house.y);
    double tappedAt = runtime().now();
    EXPECT_EQ(stage().quality(), StageQuality::Medium);

    // The ambient volume falls by 0.035 a frame and is gone on the 29th.
    harness->frames(28);
    // 28 * 0.035 is 0.98, so a little of the volume is left; the next frame goes past 1.
    EXPECT_TRUE(ambientPlaying());
    harness->frames(1);
    EXPECT_FALSE(ambientPlaying());

    // Taps during the fade reach the black panel only.
    Point other = screenOf(1482, 400);
    harness->tap(other.x, other.y);
    // 29 frames have taken about 1208 ms; the rest is chosen to stop 1 ms before the two seconds
    // are up.
    harness->advance(2000 - (runtime().now() - tappedAt) - 1);
    EXPECT_FALSE(anyOpened());
    harness->advance(frameMs() + 1);
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0].what, "openprogram(3)");
    EXPECT_NEAR(host->calls[0].at - tappedAt, 2000, frameMs());

    EXPECT_DOUBLE_EQ(bg()->scaleX(), 2);
    EXPECT_DOUBLE_EQ(bg()->scaleY(), 2);
    // At scale 2 this brings landscape point (1006, 467) to the middle of the stage: (512 + 1500)
    // / 2 and (384 + 550) / 2.
    EXPECT_DOUBLE_EQ(bg()->x(), -1500);
    EXPECT_DOUBLE_EQ(bg()->y(), -550);
    EXPECT_EQ(stage().quality(), StageQuality::Medium);
    // Black and still: the toucan and the fade have stopped with the frame handler.
    double toucanX = toucan()->x();
    harness->advance(1000);
    EXPECT_DOUBLE_EQ(toucan()->x(), toucanX);
    EXPECT_DOUBLE_EQ(part("fadepanel")->alpha(), 1);
    EXPECT_EQ(host->calls.size(), 1u);
}

TEST_F(MenuTest, EveryWayOutRunsOnceAndStopsWhatItsWayNames)
{
    struct Case {
        const char* name;
        Point where; // none for the back key
        const char* call;
        bool ambientGoesOn;
        bool toucanFliesOn;
    };
    // The two ways back silence the ambient sound and the other two leave it playing; the exit
    // alone lets the toucan fly on.
    const Case cases[] = {
        { "back button", { 64, 62 }, "goback(MENU)", false, false },
        { "back key", { -1, -1 }, "goback(MENU)", false, false },
        { "report button", { 795, 58 }, "showreport()", true, false },
        { "exit button", { 960, 62 }, "closeapp()", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open("a"));
        settle();
        if (c.where.x < 0)
            harness->key(Keyboard::BACK);
        else
            harness->tap(c.where.x, c.where.y);
        ASSERT_EQ(host->callNames(), std::vector<std::string> { c.call });
        EXPECT_EQ(ambientPlaying(), c.ambientGoesOn);
        double toucanX = toucan()->x();
        harness->frames(2);
        EXPECT_EQ(toucan()->x() != toucanX, c.toucanFliesOn);

        // The menu is leaving: nothing starts a second time, and the back key no longer reaches it.
        harness->tap(64, 62);
        harness->tap(795, 58);
        harness->tap(960, 62);
        harness->key(Keyboard::BACK);
        Point house = screenOf(1004, 420);
        harness->tap(house.x, house.y);
        // Longer than a house's two seconds, so an opening set off by the taps above would show
        // up.
        harness->advance(2500);
        EXPECT_EQ(host->callNames(), std::vector<std::string> { c.call });
    }
}

TEST_F(MenuTest, TheAmbientLoopEndsWhenTheMenuLeavesTheDisplayTree)
{
    // The report path leaves the sounds playing under the host's silence; they must not outlive
    // the menu when the host takes it away.
    ASSERT_TRUE(open("a"));
    settle();
    harness->tap(795, 58);
    ASSERT_TRUE(ambientPlaying());
    // The fixture's menu pointer still holds the clip, so the sound has to end by leaving the tree
    // and not by destruction.
    host->removeChild(loader);
    EXPECT_FALSE(ambientPlaying());
    harness->advance(10000);
    EXPECT_FALSE(ambientPlaying());
}

TEST_F(MenuTest, TheBackKeyDuringAHouseFadeWinsOverTheHouse)
{
    ASSERT_TRUE(open("a"));
    settle();
    bg()->setX(-838);
    Point house = screenOf(1004, 420);
    harness->tap(house.x, house.y);
    harness->advance(1000);
    harness->key(Keyboard::BACK);
    // Runs past two seconds after the tap, so a house that was not called off would open here.
    harness->advance(1500);
    EXPECT_EQ(host->callNames(), std::vector<std::string> { "goback(MENU)" });

    // Once a house's fade has ended and the host opened nothing, the back key still leads back.
    ASSERT_TRUE(open("a"));
    settle();
    bg()->setX(-838);
    harness->tap(house.x, house.y);
    harness->advance(2500);
    harness->key(Keyboard::BACK);
    EXPECT_EQ(host->callNames(), (std::vector<std::string> { "openprogram(3)", "goback(MENU)" }));
}

TEST_F(MenuTest, AmbientSoundsTakeTurnsFromTheContentFolder)
{
    ASSERT_TRUE(open("e"));
    double start = runtime().now();
    // Three sounds run out and the fourth has just begun, which makes four plays and three
    // completions.
    harness->advance(3000 + 2000 + 3000 + 100);
    std::vector<std::string> plays;
    for (auto& r : recorder->records(SoundRecord::Kind::Play)) {
        plays.push_back(r.file);
        EXPECT_DOUBLE_EQ(r.volume, 1);
    }
    EXPECT_EQ(plays,
        (std::vector<std::string> { "/content/sounds/ambient1.mp3", "/content/sounds/ambient2.mp3",
            "/content/sounds/ambient1.mp3", "/content/sounds/ambient2.mp3" }));
    auto completes = recorder->records(SoundRecord::Kind::Complete);
    ASSERT_GE(completes.size(), 3u);
    EXPECT_NEAR(completes[0].timeMs - start, 3000, frameMs());
    EXPECT_EQ(recorder->playingFiles().size(), 1u) << "one at a time";
}

TEST_F(MenuTest, MissingAmbientSoundsLeaveTheMenuWorking)
{
    // The recorder is not told to play missing files here, so the ambient sounds do not start.
    ASSERT_TRUE(open("e", false));
    EXPECT_FALSE(ambientPlaying());
    settle();
    bg()->setX(0);
    harness->tap(238, 600);
    harness->advance(2100);
    EXPECT_EQ(opened(1), 1);
}

TEST_F(MenuTest, TheToucanStartsAgainOnceItIsPastTheFarEnd)
{
    ASSERT_TRUE(open("a", false));
    settle();
    // A frame moves the toucan by 7. At exactly 3500 it is not yet past the end; the frame after
    // that puts it at -200, without adding a step.
    toucan()->setX(3493);
    harness->frames(1);
    EXPECT_DOUBLE_EQ(toucan()->x(), 3500);
    harness->frames(1);
    EXPECT_DOUBLE_EQ(toucan()->x(), -200);
    harness->frames(1);
    EXPECT_DOUBLE_EQ(toucan()->x(), -193);
}

// Looks at the sound files on disk, unlike the ambient tests above, whose lengths are set by hand
// in open.
TEST_F(MenuTest, TheContentBuildMakesBothAmbientSounds)
{
    for (const char* name : { "ambient1.mp3", "ambient2.mp3" }) {
        SCOPED_TRACE(name);
        std::string path = std::string(VK_TEST_CONTENT_STAGE) + "/sounds/" + name;
        ASSERT_TRUE(std::filesystem::is_regular_file(path));
        Sound sound("file://" + path);
        harness->advance(10);
        EXPECT_GT(sound.length(), 10000) << "long enough not to be heard looping";
    }
}

TEST_F(MenuTest, Screenshots)
{
    for (const char* lang : { "a", "e" }) {
        ASSERT_TRUE(open(lang, false));
        settle();
        expectEveryButtonWearsTheOneLook(*menu);
        // -838 is half of kLeftmost, so the three pictures show both ends and the middle.
        for (auto [name, x] : { std::pair { "left", 0.0 }, { "middle", -838.0 }, { "right", kLeftmost } }) {
            bg()->setX(x);
            harness->frames(1);
            EXPECT_TRUE(screenshot(std::string("menu_") + lang + "_" + name));
            EXPECT_EQ(testsupport::unreadable(testsupport::textContrasts(harness->stage(), harness->stage())), "")
                << lang << " " << name;
        }
    }
    // Halfway through opening the drawing house.
    ASSERT_TRUE(open("a", false));
    settle();
    bg()->setX(-838);
    Point house = screenOf(1482, 400);
    harness->tap(house.x, house.y);
    harness->advance(900);
    EXPECT_TRUE(screenshot("menu_a_zoom"));
}

} // namespace
