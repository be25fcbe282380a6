/*
 * Checks how a picture clip loads a PNG from disk, places and scales it, reports its size and lets
 * it go again. The fixture writes real PNG files into a temporary folder and puts a root sprite on
 * the stage whose listeners gather the clip's progress events as strings. A test builds a clip on
 * such a file, usually adds it to the root, and calls settle() so that decoding can finish. What
 * the clip shows is checked after that call, because the picture arrives later than the
 * constructor returns.
 */
#include "FrameTestSupport.h"

#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "platform/ImageCodec.h"
#include "platform/LoaderThreads.h"
#include "platform/Module.h"
#include "support/LoaderFixture.h"
#include "vk/CenteredSprite_BA.h"
#include "vk/CustomEvent.h"

#include <gmock/gmock.h>

using namespace platform;
using namespace frametest;
using ::testing::ElementsAre;
using vk::CenteredSprite_BA;
using vk::CustomEvent;

namespace {

class Picture : public LoaderTest {
protected:
    void SetUp() override
    {
        // The base setup comes first because the next line already puts a sprite on the stage.
        RuntimeTest::SetUp();
        root = stage().addChild(std::make_shared<Sprite>());
        for (const char* type : { CustomEvent::ONSENDSIZE, CustomEvent::ONBYTESREAD })
            root->addEventListener(type, [this](Event& e) {
                // Keeps a report as type, space and number, for example "OnSendSize 812" for a
                // file of 812 bytes. The event must not bubble, so hearing it here means it was
                // sent to root itself and did not climb up from the clip.
                auto& c = static_cast<CustomEvent&>(e);
                reports.push_back(c.type() + " " + std::to_string(vk::anyToUnsigned(c.data)));
                EXPECT_FALSE(c.bubbles());
            });
    }

    // A PNG of that size in the test's folder; its path.
    std::string png(int w, int h)
    {
        ImageBuffer image = ImageBuffer::create(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, 0xFF3CB371);
        auto bytes = *ImageCodec::encodePng(image);
        // The name comes from the size alone, so asking twice for 40x40 writes the same file again
        // with the same content and returns the same path.
        std::string path = dir.str() + "/" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        EXPECT_TRUE(File(path).writeAll(bytes));
        return path;
    }
    // Gives the byte count as text so that it can be joined to an event type and compared with an
    // entry of reports. The file must exist, since the result of size() is dereferenced unchecked.
    std::string sizeOf(const std::string& path) { return std::to_string(*File(path).size()); }

    TempDir dir;
    std::shared_ptr<Sprite> root;
    std::vector<std::string> reports;
};

TEST_F(Picture, FitsThePictureAsItsBoxAsks)
{
    struct Case {
        int widthMax, heightMax, w, h;
        double scale, left, top;
        Point clip;
    };
    for (Case c : {
             // With a box, the scale is the smaller of box width / picture width and box height /
             // picture height: 800x600 in 400x400 gives min(0.5, 0.667) = 0.5. The scaled picture
             // is centred on the clip's origin, so left is -(800 * 0.5) / 2 = -200 and top is
             // -150. A smaller picture grows, as 200x100 does by 2. With a negative width the
             // scale stays 1, even beside a height of 10. A width of -2 also moves the clip by
             // half the picture, from 50,60 to 200,160, which puts the picture's top left corner
             // at 50,60.
             Case { 400, 400, 800, 600, 0.5, -200, -150, { 50, 60 } },
             Case { 400, 400, 300, 600, 400.0 / 600, -100, -200, { 50, 60 } },
             Case { 400, 400, 200, 100, 2, -200, -100, { 50, 60 } },
             Case { 400, 400, 400, 400, 1, -200, -200, { 50, 60 } },
             Case { -1, -1, 300, 200, 1, -150, -100, { 50, 60 } },
             Case { -5, 10, 300, 200, 1, -150, -100, { 50, 60 } },
             Case { -2, -1, 300, 200, 1, -150, -100, { 200, 160 } },
         }) {
        auto clip = std::make_shared<CenteredSprite_BA>(png(c.w, c.h), true, c.widthMax, c.heightMax);
        clip->setPosition(50, 60);
        root->addChild(clip);
        // Holds even though the clip is already on the stage: the decoded picture is handed over
        // during settle().
        EXPECT_FALSE(clip->bitmap()) << "the picture shows once decoded";
        settle();
        auto bitmap = clip->bitmap();
        ASSERT_TRUE(bitmap) << c.w << "x" << c.h;
        EXPECT_EQ(bitmap->parent(), clip.get());
        EXPECT_DOUBLE_EQ(bitmap->scaleX(), c.scale) << c.widthMax << " " << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(bitmap->scaleY(), c.scale);
        EXPECT_DOUBLE_EQ(bitmap->x(), c.left);
        EXPECT_DOUBLE_EQ(bitmap->y(), c.top);
        EXPECT_TRUE(bitmap->smoothing());
        EXPECT_EQ(clip->x(), c.clip.x);
        EXPECT_EQ(clip->y(), c.clip.y);
        root->removeChild(clip.get());
    }
}

TEST_F(Picture, ReportsItsProgressToTheTopOfItsModule)
{
    // host > loader > main clip > holder > picture: the main clip hears of it, the host not.
    auto host = stage().addChild(std::make_shared<Sprite>());
    auto loader = host->addChild(std::make_shared<ModuleLoader>());
    auto mainClip = loader->addChild(std::make_shared<MovieClip>());
    auto holder = mainClip->addChild(std::make_shared<Sprite>());
    std::vector<std::string> heard;
    // Both ends of the chain are listened to, so the list shows who heard the report and also that
    // the host above the loader did not.
    for (auto* o : { static_cast<DisplayObject*>(host.get()), static_cast<DisplayObject*>(mainClip.get()) })
        o->addEventListener(CustomEvent::ONSENDSIZE,
            [&heard, o, main = mainClip.get()](Event&) { heard.push_back(o == main ? "main clip" : "host"); });

    std::string path = png(64, 48);
    auto inModule = holder->addChild(std::make_shared<CenteredSprite_BA>(path, false));
    settle();
    EXPECT_THAT(heard, ElementsAre("main clip"));
    EXPECT_FALSE(inModule->bitmap()->smoothing());

    // Outside a module the top of the display tree below the stage hears of it; the first report
    // carries the whole size.
    auto clip = root->addChild(std::make_shared<CenteredSprite_BA>(path));
    settle();
    // The clip inside the module leaves no trace here, because its chain hangs from host, a
    // sibling of root. Both entries carry the full file size: the first announces it, the second
    // says that as many bytes were read.
    EXPECT_THAT(reports, ElementsAre("OnSendSize " + sizeOf(path), "OnBytesRead " + sizeOf(path)));
    EXPECT_TRUE(clip->bitmap()->smoothing());
}

TEST_F(Picture, TopLeftPlacingReportsNothing)
{
    // The same -2 that puts the top left corner at the clip's position also switches the reports
    // off.
    root->addChild(std::make_shared<CenteredSprite_BA>(png(30, 20), true, -2));
    settle();
    EXPECT_TRUE(reports.empty());
}

TEST_F(Picture, AClipTakenAwayWhileDecodingNeverShowsItsPicture)
{
    auto clip = root->addChild(std::make_shared<CenteredSprite_BA>(png(64, 48)));
    root->removeChild(clip.get());
    // Removal ends the decoding at once, before settle() runs. Adding the clip again does not
    // start it anew, so the clip stays empty.
    EXPECT_FALSE(clip->decoding());
    settle();
    root->addChild(clip);
    settle();
    EXPECT_FALSE(clip->bitmap());
    EXPECT_EQ(clip->numChildren(), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Picture, KeepsOrDropsItsPictureWhenTakenAway)
{
    for (bool destroy : { true, false }) {
        // The last argument decides what removal does to a picture that is already shown. No
        // settle() follows the second addChild, so the checks see what the clip kept and not a
        // fresh decode.
        auto clip = root->addChild(std::make_shared<CenteredSprite_BA>(png(40, 40), true, -1, -1, destroy));
        settle();
        ASSERT_TRUE(clip->bitmap());
        root->removeChild(clip.get());
        root->addChild(clip);
        EXPECT_EQ(clip->numChildren(), destroy ? 0 : 1) << (destroy ? "destroy" : "keep");
        EXPECT_EQ(bool(clip->bitmap()), !destroy);
    }
}

TEST_F(Picture, DestroyBitmapTakesOnlyAPictureThatHasArrived)
{
    auto clip = root->addChild(std::make_shared<CenteredSprite_BA>(png(40, 40)));
    // Called before the picture is there, this neither cancels the decoding nor is remembered for
    // later. Once the picture has arrived the call removes it, and a repeated call does no harm.
    clip->DestroyBitmap();
    settle();
    ASSERT_TRUE(clip->bitmap()) << "the picture still shows when it arrives";
    clip->DestroyBitmap();
    clip->DestroyBitmap();
    EXPECT_FALSE(clip->bitmap());
    EXPECT_EQ(clip->numChildren(), 0);
}

TEST_F(Picture, AMissingOrBrokenFileGivesAnEmptyClip)
{
    // Two ways to fail: a path with no file behind it, and a file that exists but holds no PNG
    // data. Both must end the decoding and leave the clip without children.
    std::string broken = dir.str() + "/broken.png";
    File(broken).writeText("not a picture at all");
    for (const std::string& path : { dir.str() + "/none.png", broken }) {
        auto clip = root->addChild(std::make_shared<CenteredSprite_BA>(path, true, 400, 400));
        settle();
        EXPECT_FALSE(clip->bitmap()) << path;
        EXPECT_FALSE(clip->decoding()) << path;
        EXPECT_EQ(clip->numChildren(), 0);
    }
}

TEST_F(Picture, AClipOutsideAnyModulesDisplayTreeReportsNothing)
{
    // Alone, and with a parent that hangs nowhere: neither is in a module's display tree.
    auto alone = std::make_shared<CenteredSprite_BA>(png(20, 20));
    auto holder = std::make_shared<Sprite>();
    int heard = 0;
    holder->addEventListener(CustomEvent::ONSENDSIZE, [&heard](Event&) { heard++; });
    // The holder has no parent, so being the top of its own little tree is not enough to be sent
    // the report.
    auto held = holder->addChild(std::make_shared<CenteredSprite_BA>(png(24, 24)));
    settle();
    EXPECT_TRUE(alone->bitmap()) << "it shows its picture all the same";
    EXPECT_TRUE(held->bitmap());
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(reports.empty());
}

} // namespace
