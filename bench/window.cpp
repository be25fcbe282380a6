// Figures of the application in a real window, as the window system sees it: a virtual X display
// of its own (Xvfb, 1024 × 768, no window manager, OpenGL in software as on any machine without
// a graphics card), the real executable on it, and a person's taps, typing and drags sent
// through XTEST. Five runs; median and worst of each figure:
//
//   first_art_ms        spawn until the window first shows a picture that is not one colour
//   splash_cpu_pct      CPU of all the executable's threads over 2 s of the splash, a still
//                       screen, from half a second after its first picture
//   name_rest_cpu_pct   CPU of all the executable's threads over 5 s on the learner-name screen
//   menu_rest_cpu_pct   the same over 20 s on the activity menu at rest (its toucan flies)
//   drag_ms_per_frame   CPU per frame shown while the menu's landscape is dragged to and fro
//                       for 10 s (frames from VUM_FRAME_STATS; an executable that does not keep
//                       them shows every frame, 24 a second)
//   peak_rss_MiB        peak resident memory over intro, name, menu, rest, drag and exit
//
// VUM_BENCH_APP_DIR names another application folder (with its own vum) to measure, for a
// before-and-after; VUM_PRESENT is passed on (VUM_PRESENT=texture measures the other way of
// sending frames to the window).
#include "tests/road/VirtualDisplay.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr std::uint32_t kCoral = 0xFF6B6B;

fs::path appDir()
{
    const char* dir = std::getenv("VUM_BENCH_APP_DIR");
    return dir && *dir ? fs::path(dir) : fs::path(VK_TEST_APP_DIR);
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The CPU time of all of a process's threads so far, in nanoseconds.
double cpuNs(pid_t pid)
{
    double total = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        double ns = 0;
        if (in >> ns)
            total += ns;
    }
    return total;
}

// The frames the executable says it has shown, or -1 when it keeps no such count.
long long framesShown(const fs::path& stats)
{
    std::ifstream in(stats);
    std::string word;
    long long frames = -1;
    in >> word >> frames;
    return word == "frames" ? frames : -1;
}

bool near(std::uint32_t rgb, std::uint32_t want, int tolerance)
{
    for (int shift : { 0, 8, 16 })
        if (std::abs(int((rgb >> shift) & 255) - int((want >> shift) & 255)) > tolerance)
            return false;
    return true;
}

// Whether most of a small block around a design point shows `rgb` (the screen is the design size).
bool blockShows(xdisplay::Client& x, int px, int py, std::uint32_t rgb)
{
    cairo_surface_t* s = x.capture(px - 4, py - 4, 9, 9);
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

template <class F> bool waitUntil(double limitMs, F condition, int stepMs = 50)
{
    auto start = Clock::now();
    while (msSince(start) < limitMs) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    }
    return condition();
}

struct Run {
    double firstArtMs = 0;
    double splashCpu = 0;
    double nameRestCpu = 0;
    double menuRestCpu = 0;
    double dragMsPerFrame = 0;
    double peakMiB = 0;
    // With the houses: the CPU share while the child leaves each house (its rules panel), the
    // maths menu and the report alone, by name.
    std::vector<std::pair<std::string, double>> restCpu;
    std::string error;
};

Run runOnce(const xdisplay::VirtualDisplay& display, const fs::path& work, bool houses = false)
{
    Run run;
    fs::remove_all(work);
    fs::create_directories(work / "documents");
    const fs::path stats = work / "frames.txt";
    std::vector<std::string> env { "DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
        "VUM_BROWSER=true", "VUM_FRAME_STATS=" + stats.string() };
    xdisplay::Client x(display.name());
    if (!x.ok()) {
        run.error = "cannot connect to the display";
        return run;
    }
    auto started = Clock::now();
    pid_t pid = xdisplay::spawnQuiet({ (appDir() / "vum").string(), "--app-dir", appDir().string(), "--documents-dir",
                                         (work / "documents").string() },
        env);
    if (pid <= 0) {
        run.error = "cannot start the executable";
        return run;
    }
    auto fail = [&](const std::string& why) {
        run.error = why;
        xdisplay::stopProcess(pid);
        return run;
    };

    // The first picture: polled as fast as the server answers.
    bool art = waitUntil(
        10000,
        [&] {
            auto w = x.findWindow("vum");
            if (!w || !w->mapped)
                return false;
            cairo_surface_t* s = x.capture(w->x, w->y, std::min(w->width, kWidth), std::min(w->height, kHeight));
            bool shows = xdisplay::showsArt(s);
            if (s)
                cairo_surface_destroy(s);
            return shows;
        },
        1);
    run.firstArtMs = msSince(started);
    if (!art)
        return fail("no picture in 10 s");
    xdisplay::Client::pause(500);
    double cpu = cpuNs(pid);
    xdisplay::Client::pause(2000);
    run.splashCpu = (cpuNs(pid) - cpu) / 2e9 * 100;

    // The intro, once its close button shows and its fade is over; the language button.
    if (!waitUntil(20000, [&] { return blockShows(x, 934, 62, kCoral); }))
        return fail("the intro did not come");
    xdisplay::Client::pause(1500);
    x.click(512, 706);
    xdisplay::Client::pause(3500);
    cpu = cpuNs(pid);
    xdisplay::Client::pause(5000);
    run.nameRestCpu = (cpuNs(pid) - cpu) / 5e9 * 100;

    // A name typed and accepted; the menu, once its close button shows and it has settled.
    x.click(470, 458);
    xdisplay::Client::pause(300);
    x.type("Anna");
    xdisplay::Client::pause(300);
    x.click(713, 459);
    if (!waitUntil(15000, [&] { return blockShows(x, 932, 62, kCoral); }))
        return fail("the menu did not come");
    xdisplay::Client::pause(3000);

    cpu = cpuNs(pid);
    xdisplay::Client::pause(20000);
    run.menuRestCpu = (cpuNs(pid) - cpu) / 20e9 * 100;

    // The landscape dragged 600 px one way in a second, let go, and back, for 10 s.
    cpu = cpuNs(pid);
    long long frames = framesShown(stats);
    auto dragStart = Clock::now();
    for (int pass = 0; msSince(dragStart) < 10000; ++pass) {
        int from = pass % 2 ? 200 : 800, to = pass % 2 ? 800 : 200;
        x.moveTo(from, 420);
        xdisplay::Client::pause(20);
        x.button(true);
        for (int step = 1; step <= 60; ++step) {
            x.moveTo(from + (to - from) * step / 60, 420);
            xdisplay::Client::pause(16);
        }
        x.button(false);
        xdisplay::Client::pause(1200);
    }
    double dragSeconds = msSince(dragStart) / 1000;
    double dragCpuMs = (cpuNs(pid) - cpu) / 1e6;
    long long framesAfter = framesShown(stats);
    double shown = frames >= 0 && framesAfter >= 0 ? double(framesAfter - frames) : 24 * dragSeconds;
    run.dragMsPerFrame = shown > 0 ? dragCpuMs / shown : 0;

    // The houses in view on the menu: opened (the first one installs the content),
    // left alone for 5 s, and left by the back key. The houses beyond them need the landscape
    // dragged, and a drag by XTEST glides on by a distance of its own, so their places would
    // be guesses; they are measured headless only (bench_screens).
    struct Place {
        const char* name;
        int x, y;
        int openMs;
    };
    const Place places[] = {
        { "reading", 160, 560, 15000 },
        { "spelling", 540, 560, 5000 },
        { "thinking", 900, 520, 5000 },
    };
    for (const Place& place : houses ? std::span<const Place>(places) : std::span<const Place>()) {
        x.click(place.x, place.y);
        xdisplay::Client::pause(place.openMs);
        cpu = cpuNs(pid);
        xdisplay::Client::pause(5000);
        run.restCpu.emplace_back(place.name, (cpuNs(pid) - cpu) / 5e9 * 100);
        x.key(XK_Escape);
        if (!waitUntil(15000, [&] { return blockShows(x, 932, 62, kCoral); }))
            return fail(std::string("the menu did not come back from the ") + place.name);
        xdisplay::Client::pause(3000);
    }

    // The exit button, and the end of the process with its peak memory.
    xdisplay::Client::pause(1500);
    x.click(960, 62);
    auto exitStart = Clock::now();
    for (;;) {
        int status = 0;
        rusage usage {};
        pid_t r = wait4(pid, &status, WNOHANG, &usage);
        if (r == pid) {
            run.peakMiB = double(usage.ru_maxrss) / 1024;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                run.error = "the executable did not end with 0";
            break;
        }
        if (msSince(exitStart) > 15000)
            return fail("the executable did not end after its exit button");
        xdisplay::Client::pause(20);
    }
    fs::remove_all(work);
    return run;
}

void report(benchmark::State& state, const std::string& name, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    state.counters[name + "_median"] = values[values.size() / 2];
    state.counters[name + "_worst"] = values.back();
}

void BM_Window(benchmark::State& state)
{
    xdisplay::VirtualDisplay display;
    std::string why;
    if (!display.start(kWidth, kHeight, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        std::vector<double> art, splash, nameRest, menuRest, drag, peak;
        for (int i = 0; i < kRuns; ++i) {
            Run run = runOnce(display, fs::temp_directory_path() / ("vk-bench-window-" + std::to_string(getpid())));
            if (!run.error.empty()) {
                state.SkipWithError(run.error.c_str());
                return;
            }
            art.push_back(run.firstArtMs);
            splash.push_back(run.splashCpu);
            nameRest.push_back(run.nameRestCpu);
            menuRest.push_back(run.menuRestCpu);
            drag.push_back(run.dragMsPerFrame);
            peak.push_back(run.peakMiB);
            std::fprintf(stderr,
                "run %d: first art %.0f ms, splash %.2f %%, name %.2f %%, menu %.2f %%, drag %.2f ms/frame, %.1f MiB\n",
                i + 1, run.firstArtMs, run.splashCpu, run.nameRestCpu, run.menuRestCpu, run.dragMsPerFrame,
                run.peakMiB);
        }
        report(state, "first_art_ms", art);
        report(state, "splash_cpu_pct", splash);
        report(state, "name_rest_cpu_pct", nameRest);
        report(state, "menu_rest_cpu_pct", menuRest);
        report(state, "drag_ms_per_frame", drag);
        report(state, "peak_rss_MiB", peak);
    }
}
BENCHMARK(BM_Window)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same road on to the houses in view on the menu, twice: the CPU share of each
// place left alone, and the peak memory of the whole road.
void BM_WindowEveryHouse(benchmark::State& state)
{
    xdisplay::VirtualDisplay display;
    std::string why;
    if (!display.start(kWidth, kHeight, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        std::map<std::string, std::vector<double>> rest;
        std::vector<double> peak;
        for (int i = 0; i < 2; ++i) {
            Run run = runOnce(
                display, fs::temp_directory_path() / ("vk-bench-window-houses-" + std::to_string(getpid())), true);
            if (!run.error.empty()) {
                state.SkipWithError(run.error.c_str());
                return;
            }
            peak.push_back(run.peakMiB);
            rest["menu"].push_back(run.menuRestCpu);
            for (const auto& [name, pct] : run.restCpu) {
                rest[name].push_back(pct);
                std::fprintf(stderr, "run %d: %s at rest %.2f %%\n", i + 1, name.c_str(), pct);
            }
            std::fprintf(stderr, "run %d: %.1f MiB\n", i + 1, run.peakMiB);
        }
        for (auto& [name, values] : rest) {
            std::string key = name;
            std::replace(key.begin(), key.end(), ' ', '_');
            report(state, key + "_rest_cpu_pct", values);
        }
        report(state, "peak_rss_MiB", peak);
    }
}
BENCHMARK(BM_WindowEveryHouse)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
