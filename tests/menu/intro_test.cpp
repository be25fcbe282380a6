/*
 * Drives the opening screen and two of its scenery layers on a manual clock, then checks the
 * display tree, the rendered pixels and the calls the host received. An intro test loads the
 * module with open and mostly lets the opening run out with settle, because taps are ignored until
 * the fade from black is over. The documents folder can be switched to a path that cannot be
 * created, which decides whether a tap on the ship or the button leads to the language or to the
 * storage message. The layer tests load a layer by itself, with no intro around it.
 */
#include "ScreenFixture.h"
#include "support/ButtonLook.h"
#include "support/PixelCompare.h"
#include "support/TextContrast.h"

#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/TextField.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

using namespace platform;

namespace {

// Gives every test its own documents folder below a scratch directory, and helpers that look parts
// up by name at the moment of use, since the ship moves and message boxes are replaced.
class IntroTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        scratch = std::filesystem::path(testing::TempDir()) / ("intro_" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch / "documents");
        // A plain file: no directory can be created below it, so the storage fails without
        // depending on access rights.
        std::ofstream(scratch / "not-a-folder") << "x";
        storageWorks(true);
    }
    void TearDown() override
    {
        // The stage is taken down first, while the folders still exist; the two paths are set for
        // the whole process, so they are cleared before the next test.
        ScreenTest::TearDown();
        setDocumentsDirectoryPath("");
        setApplicationDirectoryPath("");
        std::filesystem::remove_all(scratch);
    }

    // A documents folder that can be written, or one below a file, which cannot even be made.
    void storageWorks(bool works)
    {
        setDocumentsDirectoryPath((works ? scratch / "documents" : scratch / "not-a-folder" / "documents").string());
    }

    // Each call puts the module under a new host, so a second open in one test starts with an
    // empty call list.
    std::shared_ptr<ModuleClip> open()
    {
        intro = load("modules/intro_afr.so");
        return intro;
    }
    // Past the opening wait, the fade from black and the badge's fade.
    void settle() { harness->advance(3000); }

    std::shared_ptr<DisplayObject> part(const char* name) const { return intro->getChildByName(name); }
    std::shared_ptr<DisplayObjectContainer> bg() const
    {
        return std::dynamic_pointer_cast<DisplayObjectContainer>(part("bg"));
    }
    std::shared_ptr<DisplayObject> ship() const { return bg()->getChildByName("shipA"); }
    std::shared_ptr<DisplayObjectContainer> message() const
    {
        return std::dynamic_pointer_cast<DisplayObjectContainer>(part("msgbox"));
    }

    static Point centreOf(const DisplayObject& o)
    {
        Rect r = o.getBounds(nullptr);
        return { r.x + r.width / 2, r.y + r.height / 2 };
    }
    void tapOn(const DisplayObject& o)
    {
        Point p = centreOf(o);
        harness->tap(p.x, p.y);
    }
    void tapAfrikaans() { harness->tap(512, 706); }
    // The middle of the hull, which stands above the ship's origin.
    Point hull() const { return ship()->localToGlobal({ 170, -34 }); }
    void tapShip()
    {
        Point p = hull();
        harness->tap(p.x, p.y);
    }

    std::filesystem::path scratch;
    std::shared_ptr<ModuleClip> intro;
};

TEST_F(IntroTest, TheSceneWaitsTwelveFramesThenFadesInWithTheLogoBouncing)
{
    ASSERT_TRUE(open());
    auto logo = bg()->getChildByName("quendal_logo");
    auto badge = bg()->getChildByName("vkGrade");
    auto fader = part("faderpanel");
    EXPECT_DOUBLE_EQ(logo->scaleX(), 0.1);
    EXPECT_DOUBLE_EQ(badge->alpha(), 0);
    EXPECT_DOUBLE_EQ(ship()->scaleX(), 0.6);
    EXPECT_EQ(ship()->x(), 0);
    EXPECT_EQ(ship()->y(), 70);

    harness->frames(12);
    EXPECT_EQ(ship()->x(), 0);
    EXPECT_DOUBLE_EQ(fader->alpha(), 1);
    EXPECT_DOUBLE_EQ(logo->scaleX(), 0.1);
    // Taps under the black panel reach nothing.
    tapAfrikaans();
    harness->frames(3);
    EXPECT_LT(ship()->x(), 0);
    EXPECT_LT(fader->alpha(), 1);
    EXPECT_GT(logo->scaleX(), 0.1);
    // The panel is already partly clear here, yet it still has to hold taps back; the empty call
    // list at the end covers these two and the earlier one.
    tapAfrikaans();
    tapShip();

    harness->advance(1000);
    EXPECT_FALSE(fader->visible());
    EXPECT_DOUBLE_EQ(logo->scaleX(), 1);
    EXPECT_DOUBLE_EQ(logo->scaleY(), 1);
    EXPECT_GT(badge->alpha(), 0);
    harness->advance(1500);
    EXPECT_DOUBLE_EQ(badge->alpha(), 1);
    EXPECT_TRUE(host->calls.empty());
}

// A pass takes 40.5 s. The first covers 800 units from x = 0, later ones 1300 units from x = 500,
// so the ship is faster on the later ones.
TEST_F(IntroTest, TheShipSailsItsFirstPassFromTheMiddleAndEveryLaterOneFromTheRight)
{
    ASSERT_TRUE(open());
    harness->frames(13); // the opening starts
    // Follows the ship frame by frame until it jumps back to the right.
    auto sailUntilRestart = [&] {
        Point last { ship()->x(), ship()->y() };
        double lastScale = ship()->scaleX();
        // At 24 frames a second this allows 45 s, or 1080 frames, against the 972 of one pass, so
        // a ship that stops fails the test instead of hanging it.
        for (int frame = 0; frame < 24 * 45; ++frame) {
            harness->frames(1);
            // The ship sails leftwards, so an x greater than the last one means the restart; the
            // position kept from the frame before is the end of the pass.
            if (ship()->x() > last.x)
                return std::pair { last, lastScale };
            last = { ship()->x(), ship()->y() };
            lastScale = ship()->scaleX();
        }
        ADD_FAILURE() << "the ship never came back";
        return std::pair { last, lastScale };
    };

    auto [firstEnd, firstScale] = sailUntilRestart();
    // The last frame before a pass ends is one frame's travel short of the left end.
    EXPECT_NEAR(firstEnd.x, -800, 800 / 40.5 / 24 + 1e-6);
    // Height and scale are compared exactly although x is still a frame short, so both must reach
    // their end values before the pass is over.
    EXPECT_DOUBLE_EQ(firstEnd.y, 0);
    EXPECT_DOUBLE_EQ(firstScale, 0.4);
    EXPECT_DOUBLE_EQ(ship()->x(), 500);
    EXPECT_DOUBLE_EQ(ship()->y(), 110);
    EXPECT_DOUBLE_EQ(ship()->scaleX(), 0.7);
    EXPECT_DOUBLE_EQ(ship()->scaleY(), 0.7);

    // The later passes are cut at 40.5 s, when the ship has come down only to y = 65.45.
    auto [secondEnd, secondScale] = sailUntilRestart();
    EXPECT_NEAR(secondEnd.x, -800, 1300 / 40.5 / 24 + 1e-6);
    // From 110 down to 65.45 is 44.55 in 40.5 s, or 1.1 units a second; the tolerance takes in the
    // last frame.
    EXPECT_NEAR(secondEnd.y, 65.45, 0.1);
    EXPECT_DOUBLE_EQ(secondScale, 0.4);
    EXPECT_DOUBLE_EQ(ship()->x(), 500);
    EXPECT_DOUBLE_EQ(ship()->y(), 110);
}

TEST_F(IntroTest, ATapOnTheShipOrTheButtonTestsTheStorageAndChoosesAfrikaans)
{
    for (bool onShip : { true, false }) {
        SCOPED_TRACE(onShip ? "ship" : "button");
        ASSERT_TRUE(open());
        settle();
        if (onShip)
            tapShip();
        else
            tapAfrikaans();
        auto fader = part("faderpanel");
        EXPECT_TRUE(fader->visible());
        EXPECT_FALSE(std::filesystem::exists(scratch / "documents" / "testrw.dat")) << "the test file is deleted again";
        harness->advance(500);
        EXPECT_TRUE(host->calls.empty());
        // The fade covers everything: taps now change nothing.
        tapAfrikaans();
        tapShip();
        harness->advance(150);
        EXPECT_DOUBLE_EQ(fader->alpha(), 1);
        harness->advance(2000);
        // Comparing the whole list also proves that the taps during the fade did not choose the
        // language a second time.
        EXPECT_EQ(host->callNames(), std::vector<std::string> { "selectLanguage(a)" });
    }
}

TEST_F(IntroTest, FailedStorageShowsTheMessageAndRetryTestsAgain)
{
    ASSERT_TRUE(open());
    settle();
    // Switched after the intro has settled: the storage is tested at the tap, not at loading.
    storageWorks(false);
    tapAfrikaans();
    auto fader = part("faderpanel");
    EXPECT_TRUE(fader->visible());
    EXPECT_DOUBLE_EQ(fader->alpha(), 0.5);
    auto box = message();
    ASSERT_TRUE(box);
    EXPECT_EQ(intro->getChildIndex(box.get()), intro->numChildren() - 1) << "above everything";
    EXPECT_DOUBLE_EQ(box->scaleX(), 800.0 / 480.0);
    EXPECT_DOUBLE_EQ(box->x(), 512);
    EXPECT_DOUBLE_EQ(box->y(), 384);
    EXPECT_EQ(box->child<TextField>("titletxt")->text(), "SD Card inaccessible");
    EXPECT_EQ(box->child<TextField>("bodytxt")->text(),
        "Access to the SD Card is denied. The SD Card is either not mounted or the device is connected to a "
        "computer in USB storage mode. Disconnect the cable from the device or insert the SD Card and then retry.");
    EXPECT_FALSE(box->getChildByName("gauge")->visible());
    EXPECT_FALSE(box->getChildByName("okbut")->visible());
    EXPECT_TRUE(box->getChildByName("retrybut")->visible());
    EXPECT_TRUE(box->getChildByName("cancelbut")->visible());
    // Without the OK button the two others stand evenly on either side of the box's origin.
    EXPECT_DOUBLE_EQ(box->getChildByName("retrybut")->x(), -50);
    EXPECT_DOUBLE_EQ(box->getChildByName("cancelbut")->x(), 50);

    // Retry while the storage still fails: the box dims, and 250 ms later a fresh one shows.
    tapOn(*box->getChildByName("retrybut"));
    EXPECT_FALSE(box->getChildByName("retrybut")->visible());
    EXPECT_FALSE(box->getChildByName("cancelbut")->visible());
    EXPECT_DOUBLE_EQ(box->alpha(), 0.4);
    // One millisecond short of the 250 ms delay, then the last one, so the exact moment of the
    // change is pinned down.
    harness->advance(249);
    EXPECT_EQ(message(), box);
    harness->advance(1);
    auto second = message();
    ASSERT_TRUE(second);
    // The test still holds the first box, so a new one cannot have the same address and the
    // comparison is a real one.
    EXPECT_NE(second, box);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_TRUE(second->getChildByName("retrybut")->visible());

    // Retry once the storage works: one fade from half dark to black, then the language.
    storageWorks(true);
    tapOn(*second->getChildByName("retrybut"));
    harness->advance(250);
    EXPECT_EQ(message(), nullptr);
    // The panel stays half dark when the box goes; the fade has to start from there, without a
    // flash back to the clear scene.
    EXPECT_DOUBLE_EQ(fader->alpha(), 0.5);
    harness->advance(300);
    EXPECT_GT(fader->alpha(), 0.5);
    tapAfrikaans();
    tapShip();
    harness->advance(2000);
    EXPECT_DOUBLE_EQ(fader->alpha(), 1);
    EXPECT_EQ(message(), nullptr);
    // One line in all for the first tap, two retries and two taps under the fade.
    EXPECT_EQ(host->callNames(), std::vector<std::string> { "selectLanguage(a)" });
}

TEST_F(IntroTest, CancelAndTheCloseButtonCloseTheApplication)
{
    ASSERT_TRUE(open());
    settle();
    storageWorks(false);
    tapShip();
    ASSERT_TRUE(message());
    tapOn(*message()->getChildByName("cancelbut"));
    EXPECT_EQ(message(), nullptr);
    EXPECT_EQ(host->callNames(), std::vector<std::string> { "closeapp()" });

    ASSERT_TRUE(open());
    settle();
    harness->tap(962, 62);
    EXPECT_EQ(host->callNames(), std::vector<std::string> { "closeapp()" });
}

TEST_F(IntroTest, LayersThatCannotLoadLeaveTheButtonWorking)
{
    // The layers are looked up in the application folder, so it is pointed at one without them
    // before the intro loads; the intro itself comes from VK_TEST_APP_DIR and still loads.
    setApplicationDirectoryPath(scratch.string());
    ASSERT_TRUE(open());
    settle();
    auto loader = std::dynamic_pointer_cast<DisplayObjectContainer>(ship());
    ASSERT_TRUE(loader);
    auto ldr = loader->child<ModuleLoader>("ldr");
    ASSERT_TRUE(ldr);
    EXPECT_EQ(ldr->content(), nullptr);
    tapAfrikaans();
    harness->advance(1000);
    EXPECT_EQ(host->callNames(), std::vector<std::string> { "selectLanguage(a)" });
}

TEST_F(IntroTest, ALayerLoaderLetsGoOfItsModuleWhenItLeaves)
{
    ASSERT_TRUE(open());
    settle();
    auto clouds = std::dynamic_pointer_cast<DisplayObjectContainer>(bg()->getChildByName("clouds"));
    ASSERT_TRUE(clouds);
    ASSERT_TRUE(clouds->child<ModuleLoader>("ldr"));
    ASSERT_TRUE(clouds->child<ModuleLoader>("ldr")->content());
    // The local pointer keeps the container alive after its removal, so its children can still be
    // counted.
    bg()->removeChild(clouds);
    EXPECT_EQ(clouds->numChildren(), 0);
}

class LayerTest : public ScreenTest { };

TEST_F(LayerTest, CloudsStackDriftAndWrapOnlyOnceTheyAreOffTheScreen)
{
    auto layer = load("assets_swfs/clouds.so");
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->numChildren(), 6);
    const char* order[] = { "cloud1", "cloud4", "cloud2", "cloud5", "cloud3", "cloud6" };
    // Child 0 is drawn first, so the list runs from the back to the front.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(layer->getChildAt(i)->name(), order[i]);

    struct Range {
        const char* name;
        double x0, x1, y0, y1, step;
    };
    // Clouds 4 to 6 repeat 1 to 3 exactly 1024 further right, one stage width, with the same
    // heights and steps: cloud2 starts at 350 to 385, cloud5 at 1374 to 1409.
    const Range ranges[] = {
        { "cloud1", -50, -30, -20, 0, 1 },
        { "cloud2", 350, 385, 30, 50, 1.2 },
        { "cloud3", 670, 720, -20, -10, 1.4 },
        { "cloud4", 974, 994, -20, 0, 1 },
        { "cloud5", 1374, 1409, 30, 50, 1.2 },
        { "cloud6", 1694, 1744, -20, -10, 1.4 },
    };
    std::map<std::string, double> before;
    for (const Range& r : ranges) {
        auto cloud = layer->getChildByName(r.name);
        EXPECT_GE(cloud->x(), r.x0) << r.name;
        EXPECT_LE(cloud->x(), r.x1) << r.name;
        EXPECT_GE(cloud->y(), r.y0) << r.name;
        EXPECT_LE(cloud->y(), r.y1) << r.name;
        before[r.name] = cloud->x();
    }
    harness->advance(50);
    for (const Range& r : ranges)
        EXPECT_NEAR(layer->getChildByName(r.name)->x(), before[r.name] - r.step, 1e-9) << r.name;

    // The right edge must pass left of 0.
    auto cloud = layer->getChildByName("cloud2");
    double width = cloud->width(), y = cloud->y();
    // Puts the right edge at 1.7. One step of 1.2 leaves it at 0.5, still in view; the next brings
    // it to -0.7, and only then may the cloud start again from the right.
    cloud->setX(-width + 1.7);
    harness->advance(50);
    EXPECT_NEAR(cloud->x() + width, 0.5, 1e-9) << "still on the screen, by half a pixel";
    harness->advance(50);
    EXPECT_GE(cloud->x(), 1024);
    EXPECT_LE(cloud->x(), 1044);
    EXPECT_DOUBLE_EQ(cloud->y(), y);
    double back = cloud->x();
    harness->advance(50);
    EXPECT_NEAR(cloud->x(), back - 1.2, 1e-9) << "at its old speed";

    // Taken off the display tree, the layer lets its clouds go.
    host->removeChild(loader);
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(LayerTest, TheShipShowsItsLabelWhileThePointerIsOverIt)
{
    auto layer = load("assets_swfs/shipA.so");
    ASSERT_TRUE(layer);
    auto ship = layer->child<Sprite>("ship");
    ASSERT_TRUE(ship);
    auto label = ship->getChildByName("lang");
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->visible());
    // The label must not take part in hit tests, or it could come between the pointer and the ship
    // once it shows.
    EXPECT_FALSE(label->mouseEnabled());

    // The layer stands at the top left of the stage: its hull is just above y = 0, so move it
    // where the pointer can reach it.
    loader->setPosition(200, 500);
    harness->pointerMove(370, 480);
    EXPECT_TRUE(label->visible());
    EXPECT_EQ(harness->input().cursor(), Cursor::Hand);
    harness->pointerMove(900, 700);
    EXPECT_FALSE(label->visible());
    harness->tap(370, 480);
    EXPECT_TRUE(host->calls.empty());
}

// The seaside is one opaque picture under the drifting clouds and the sailing ship: each frame
// draws again only around them, over it alone, and shows what a frame drawn whole shows.
TEST_F(IntroTest, EachFrameOverTheSeasideShowsWhatAWholeFrameShows)
{
    ASSERT_TRUE(open());
    settle();
    StageRenderer renderer;
    ASSERT_TRUE(renderer.render(harness->stage()));
    for (int frame = 0; frame < 6; ++frame) {
        harness->advance(150);
        ASSERT_TRUE(renderer.render(harness->stage())) << frame;
        long long drawn = 0;
        for (const IntRect& r : renderer.damage())
            drawn += r.area();
        EXPECT_LT(drawn, 1024 * 768 / 2) << frame;
        // Copied because the whole-frame render below draws over the same surface; the raw cairo
        // surface has to be destroyed by hand.
        cairo_surface_t* partial = testsupport::copyOf(renderer.surface());
        renderer.invalidate();
        renderer.render(harness->stage());
        const testsupport::Difference d = testsupport::differenceOf(partial, renderer.surface());
        cairo_surface_destroy(partial);
        EXPECT_EQ(d.pixels, 0) << frame << ": the first at (" << d.x << ", " << d.y << ")";
    }
}

TEST_F(IntroTest, Screenshots)
{
    ASSERT_TRUE(open());
    harness->frames(13);
    harness->advance(400);
    EXPECT_TRUE(screenshot("intro_opening"));
    harness->advance(8000);
    harness->pointerMove(hull().x, hull().y);
    harness->frames(1);
    EXPECT_TRUE(screenshot("intro"));
    expectEveryButtonWearsTheOneLook(*intro);
    EXPECT_EQ(testsupport::unreadable(testsupport::textContrasts(harness->stage(), harness->stage())), "");
    storageWorks(false);
    tapAfrikaans();
    harness->frames(2);
    EXPECT_TRUE(screenshot("intro_storage_message"));
    auto message = harness->findShown("msgbox");
    ASSERT_TRUE(message);
    // Measured inside the message alone, because the half dark panel lies over the scene's own
    // text.
    EXPECT_EQ(testsupport::unreadable(testsupport::textContrasts(harness->stage(), *message)), "");
}

} // namespace
