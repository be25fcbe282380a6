#include "RoadSupport.h"

#ifdef VK_ROAD_X11
#include "VirtualDisplay.h"
#endif

#include <gmock/gmock.h>

using namespace road;

// The intro in full screen on a virtual display larger than the design screen, as a person sees
// and taps it: the picture covers the whole screen, and taps land on what is drawn where they
// land. Without a window manager nothing makes a window full screen but the application itself;
// with one, the window manager does it. Both runs need an X server (Xvfb) and skip cleanly where
// none can be started.

#ifdef VK_ROAD_X11

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 900;

// Where a point of the design screen shows on the stretched screen.
struct ScreenPoint {
    int x, y;
};
ScreenPoint onScreen(double designX, double designY)
{
    return { int(designX * kScreenWidth / 1024.0), int(designY * kScreenHeight / 768.0) };
}

// The intro's close button (at 962, 62, radius about 40) is coral; this point of it lies off the
// cross drawn on it. The "Afrikaans" button's middle is at (512, 706).
const ScreenPoint kCloseColour = onScreen(934, 62);
const ScreenPoint kClose = onScreen(962, 62);
const ScreenPoint kAfrikaans = onScreen(512, 706);
constexpr std::uint32_t kCoral = 0xFF6B6B;

bool near(std::uint32_t rgb, std::uint32_t want, int tolerance)
{
    for (int shift : { 0, 8, 16 })
        if (std::abs(int((rgb >> shift) & 255) - int((want >> shift) & 255)) > tolerance)
            return false;
    return true;
}

// Whether most of a small block of the screen around `p` has the colour `rgb`.
bool blockShows(xdisplay::Client& x, ScreenPoint p, std::uint32_t rgb)
{
    cairo_surface_t* s = x.capture(p.x - 4, p.y - 4, 9, 9);
    if (!s)
        return false;
    int matching = 0;
    for (int row = 0; row < 9; ++row) {
        auto* line = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(s) + row * cairo_image_surface_get_stride(s));
        for (int col = 0; col < 9; ++col)
            matching += near(line[col], rgb, 24);
    }
    cairo_surface_destroy(s);
    return matching > 60;
}

// Waits up to `limit` for `condition`; whether it came true.
template <class F> bool waitUntil(std::chrono::milliseconds limit, F condition)
{
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// The darkest of the screen's four edges, as the mean of its channels: a picture cropped or not
// stretched leaves the server's black around it.
double brightestEdgeMinimum(xdisplay::Client& x)
{
    cairo_surface_t* s = x.captureScreen();
    if (!s)
        return 0;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    auto mean = [&](int x0, int y0, int w, int h) {
        double sum = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int xx = x0; xx < x0 + w; ++xx) {
                std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[xx];
                sum += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
            }
        return sum / (3.0 * w * h);
    };
    double darkest = std::min({ mean(0, 0, kScreenWidth, 4), mean(0, kScreenHeight - 4, kScreenWidth, 4),
        mean(0, 0, 4, kScreenHeight), mean(kScreenWidth - 4, 0, 4, kScreenHeight) });
    cairo_surface_destroy(s);
    return darkest;
}

// The leak checker's options for the application in a sanitized build: the suite's own
// suppressions, and the session-bus library that SDL's X11 video reaches for input methods,
// which keeps a buffer for the life of the process.
std::string leakOptions(const fs::path& work)
{
    std::string suppressions = "leak:libdbus-1.so\n";
    const char* options = std::getenv("LSAN_OPTIONS");
    std::string given = options ? options : "";
    if (auto at = given.find("suppressions="); at != std::string::npos) {
        auto end = given.find(':', at);
        suppressions += readText(given.substr(at + 13, end == std::string::npos ? end : end - at - 13));
    }
    writeText(work / "lsan.supp", suppressions);
    return "LSAN_OPTIONS=print_suppressions=0:suppressions=" + (work / "lsan.supp").string();
}

class FullScreen : public RoadTest {
protected:
    // A virtual display of the test's size, with the window manager named (none when empty),
    // and the application started on it in full screen; false with the reason skipped.
    bool startOn(const std::string& windowManager, std::string& why)
    {
        if (!display.start(kScreenWidth, kScreenHeight, why))
            return false;
        if (!windowManager.empty() && !display.startWindowManager(windowManager, { "-fn", "fixed" })) {
            why = windowManager + " is not installed or does not start";
            return false;
        }
        client = std::make_unique<xdisplay::Client>(display.name());
        if (!client->ok()) {
            why = "cannot connect to the virtual display";
            return false;
        }
        bool started = app.start(
            { kVum.string(), "--fullscreen", "--app-dir", kAppDir.string(), "--documents-dir", documents.string() },
            { "DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "VUM_BROWSER=true",
                leakOptions(work) },
            work / "vum.stdout", work / "vum.stderr");
        EXPECT_TRUE(started) << "cannot start " << kVum;
        return started;
    }

    // The window covers the whole screen, and the intro's close button shows where the
    // stretched design screen puts it.
    void expectTheIntroFillsTheScreen()
    {
        ASSERT_TRUE(waitUntil(std::chrono::seconds(20), [&] { return blockShows(*client, kCloseColour, kCoral); }))
            << "the intro's close button is not where the stretched screen shows it\n"
            << readText(work / "vum.stderr");
        auto window = client->findWindow("vum");
        ASSERT_TRUE(window);
        EXPECT_EQ(window->x, 0);
        EXPECT_EQ(window->y, 0);
        EXPECT_EQ(window->width, kScreenWidth);
        EXPECT_EQ(window->height, kScreenHeight);
        EXPECT_GT(brightestEdgeMinimum(*client), 40) << "a dark band is left at an edge of the screen";
    }

    // Taps the close button until the application ends (a tap before the intro is ready does
    // nothing); its exit code.
    std::optional<int> closeByTheButton()
    {
        client->click(kClose.x, kClose.y);
        return app.wait(std::chrono::seconds(15));
    }

    xdisplay::VirtualDisplay display;
    std::unique_ptr<xdisplay::Client> client;
    Child app;
};

} // namespace

TEST_F(FullScreen, WithoutAWindowManagerTheIntroFillsTheScreenAndTakesTaps)
{
    std::string why;
    if (!startOn("", why))
        GTEST_SKIP() << why;
    expectTheIntroFillsTheScreen();

    // The visible "Afrikaans" button takes the tap once the intro has faded in: the intro goes
    // and the name screen comes.
    xdisplay::Client::pause(1500);
    client->click(kAfrikaans.x, kAfrikaans.y);
    EXPECT_TRUE(waitUntil(std::chrono::seconds(10), [&] {
        return !blockShows(*client, kCloseColour, kCoral) && brightestEdgeMinimum(*client) > 40;
    })) << "the intro stayed after the tap on its button";

    // Back from the name screen (once it hears the back key) is the intro again, and its close
    // button ends the application.
    xdisplay::Client::pause(2500);
    client->key(XK_Escape);
    ASSERT_TRUE(waitUntil(std::chrono::seconds(15), [&] { return blockShows(*client, kCloseColour, kCoral); }))
        << "the back key did not lead back to the intro";
    xdisplay::Client::pause(1500);
    EXPECT_EQ(closeByTheButton(), 0) << readText(work / "vum.stderr");
}

TEST_F(FullScreen, WithAWindowManagerTheIntroFillsTheScreenAndTakesTaps)
{
    std::string why;
    if (!startOn("evilwm", why))
        GTEST_SKIP() << why;
    expectTheIntroFillsTheScreen();
    // Once the intro has faded in, its close button takes the tap.
    xdisplay::Client::pause(1500);
    EXPECT_EQ(closeByTheButton(), 0) << readText(work / "vum.stderr");
}

#else

TEST(FullScreen, NeedsTheXLibraries) { GTEST_SKIP() << "built without the X11 and XTest libraries"; }

#endif
