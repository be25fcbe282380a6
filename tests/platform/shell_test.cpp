/*
 * Checks the shell around an application: mapping between window and design coordinates, spotting
 * a one-colour picture, key translation, command line parsing and a whole headless run. The
 * earlier tests just call functions on literal input. The last one replaces the global Runtime
 * with one on a real clock, lets Application drive the loop until an exit is asked for, then
 * installs a manual clock again.
 */
#include "platform/Application.h"
#include "platform/Keys.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/Stage.h"

#include <SDL.h>
#include <cstring>
#include <gmock/gmock.h>
#include <thread>

using namespace platform;

TEST(Shell, WindowPositionsStretchOntoTheDesignScreen)
{
    struct Case {
        double winW, winH, x, y, designX, designY;
    };
    for (const Case& c : {
             // Each axis scales on its own: 1000 in a window 2048 wide gives 1000 * 1024 / 2048 =
             // 500, while y stays 300. A window of zero size gives no scale, so the point comes
             // back unchanged.
             Case { 1024, 768, 300, 200, 300, 200 },
             Case { 2048, 768, 1000, 300, 500, 300 },
             Case { 1024, 384, 100, 100, 100, 200 },
             Case { 1280, 800, 1280, 800, 1024, 768 },
             Case { 0, 0, 7, 8, 7, 8 },
         }) {
        Point p = windowToDesign(c.x, c.y, c.winW, c.winH);
        EXPECT_DOUBLE_EQ(p.x, c.designX) << c.winW << "x" << c.winH;
        EXPECT_DOUBLE_EQ(p.y, c.designY) << c.winW << "x" << c.winH;
    }
}

TEST(Shell, ChangedDesignPixelsMapToTheWindowPixelsThatShowThem)
{
    struct Case {
        const char* name;
        int winW, winH;
        IntRect design, window;
    };
    for (const Case& c : {
             // Once scaled, the rectangle takes in one design pixel more on each side and rounds
             // outwards. At 1280 wide the factor is 1.25: x = 100, width 10 runs from 99 * 1.25 =
             // 123.75, down to 123, to 111 * 1.25 = 138.75, up to 139, so the width is 16. Edges
             // past the window are cut to it.
             Case { "the design size is taken as it is", 1024, 768, { 10, 20, 30, 40 }, { 10, 20, 30, 40 } },
             Case { "twice as large, with a neighbour each side", 2048, 1536, { 10, 20, 30, 40 }, { 18, 38, 64, 84 } },
             Case { "stretched unevenly", 1280, 900, { 100, 100, 10, 10 }, { 123, 116, 16, 15 } },
             Case { "kept within the window", 1280, 900, { 1000, 700, 24, 68 }, { 1248, 819, 32, 81 } },
             Case { "the whole screen is the whole window", 1280, 900, { 0, 0, 1024, 768 }, { 0, 0, 1280, 900 } },
         }) {
        EXPECT_EQ(designToWindowRect(c.design, c.winW, c.winH), c.window) << c.name;
    }
}

TEST(Shell, APictureOfOneColourIsNoFirstFrame)
{
    // The stride is 272 bytes while the pixels of a row take 256, so a scan that assumes packed
    // rows fails here.
    const int w = 64, h = 48, stride = w * 4 + 16;
    std::vector<unsigned char> pixels(std::size_t(stride) * h);
    auto set = [&](int x, int y, std::uint32_t argb) { std::memcpy(&pixels[y * stride + x * 4], &argb, 4); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            set(x, y, 0xFF000000);
    // The bytes past each row's end are no part of the picture.
    pixels[stride - 1] = 0x7F;
    EXPECT_TRUE(isPlainPicture(pixels.data(), w, h, stride));
    set(w - 1, h - 1, 0xFF000001);
    EXPECT_FALSE(isPlainPicture(pixels.data(), w, h, stride)) << "the last pixel differs";
    // An empty picture counts as plain.
    EXPECT_TRUE(isPlainPicture(pixels.data(), 0, 0, stride));
}

TEST(Shell, KeysOfTheKeyboardAndDevice)
{
    // Letters give their upper-case code: SDLK_a is 97 and becomes 65.
    EXPECT_EQ(keyCodeFromSdl(SDLK_a), 65u);
    EXPECT_EQ(keyCodeFromSdl(SDLK_7), 55u);
    EXPECT_EQ(keyCodeFromSdl(SDLK_RETURN), Keyboard::ENTER);
    EXPECT_EQ(keyCodeFromSdl(SDLK_BACKSPACE), Keyboard::BACKSPACE);
    EXPECT_TRUE(isBackKey(keyCodeFromSdl(SDLK_ESCAPE)));
    EXPECT_EQ(keyCodeFromSdl(SDLK_AC_BACK), Keyboard::BACK);
    EXPECT_EQ(keyCodeFromSdl(SDLK_MENU), Keyboard::MENU);
    // The underscore shares its number with the alternative menu key code; it must not open it.
    EXPECT_EQ(keyCodeFromSdl(SDLK_UNDERSCORE), 0u);
}

TEST(Shell, CommandLine)
{
    using Args = std::vector<std::string_view>;
    auto parse = [](Args a) { return parseCommandLine(std::span<const std::string_view>(a)); };

    auto none = parse({});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->fullscreen);
    EXPECT_FALSE(none->headless);
    EXPECT_EQ(none->windowWidth, 1024);
    EXPECT_EQ(none->windowHeight, 768);

    // Both spellings of a value are covered, as the next argument and after an equals sign.
    auto all = parse({ "--fullscreen", "--headless", "--app-dir", "build/app", "--documents-dir=/tmp/docs", "--script",
        "road.txt", "--screenshots=shots" });
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->fullscreen);
    EXPECT_TRUE(all->headless);
    EXPECT_EQ(all->appDir, "build/app");
    EXPECT_EQ(all->documentsDir, "/tmp/docs");
    EXPECT_EQ(all->script, "road.txt");
    EXPECT_EQ(all->screenshotDir, "shots");

    for (Args bad :
        { Args { "--window" }, Args { "--app-dir" }, Args { "--documents-dir=" }, Args { "app" }, Args { "--script" } })
        EXPECT_FALSE(parse(bad)) << bad[0];
}

TEST(Shell, RunsHeadlessUntilTheApplicationAsksToExit)
{
    // The loop has to wait for a real 100 ms timer and a real thread, which a manual clock would
    // not advance for.
    Runtime::reset(std::make_unique<RealClock>());
    {
        Settings s;
        s.headless = true;
        Application app(s);
        ASSERT_TRUE(app.open());
        EXPECT_EQ(Runtime::instance().stage().windowWidth(), 1024);
        int frames = 0;
        Runtime::instance().addFrameHook(FramePhase::Render, [&] { frames++; });
        // Work posted from another thread wakes the loop and runs on it.
        std::thread worker([] {
            Runtime::instance().post(
                [] { Runtime::instance().callLater(100, [] { NativeApplication::instance().exit(7); }); });
        });
        // The code given to exit() comes back from run(). The join must come before the block
        // ends, since destroying a joinable thread terminates the program.
        EXPECT_EQ(app.run(), 7);
        worker.join();
        EXPECT_GT(frames, 0);
    }
    Runtime::reset(std::make_unique<ManualClock>());
}
