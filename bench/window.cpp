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
// A second benchmark goes the whole road, every house, the maths menu and its games and the
// report included, three times, and gives each screen the child leaves alone its CPU share and
// the whole road its peak resident memory (see bench/WindowRoad.h).
//
// VUM_BENCH_APP_DIR names another application folder (with its own vum) to measure, for a
// before-and-after; VUM_PRESENT is passed on (VUM_PRESENT=texture measures the other way of
// sending frames to the window). VUM_BENCH_SHOTS names a folder for pictures of every screen
// the whole road measures, and of the screen where it stopped when it could not go on.
#include "bench/WindowRoad.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using windowkit::Clock;
using windowkit::cpuNs;
using windowkit::msSince;
using windowkit::waitUntil;

constexpr int kRuns = 5;
constexpr int kRoadRuns = 3;

// The runs of a benchmark: VUM_BENCH_RUNS asks for another count (a quick look while working on
// one figure), otherwise `fallback`.
int runsOr(int fallback)
{
    const char* n = std::getenv("VUM_BENCH_RUNS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : fallback;
}
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr std::uint32_t kCoral = 0xFF6B6B;

fs::path appDir()
{
    const char* dir = std::getenv("VUM_BENCH_APP_DIR");
    return dir && *dir ? fs::path(dir) : fs::path(VK_TEST_APP_DIR);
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

// Whether most of a small block around a design point shows `rgb` (the screen is the design size).
bool blockShows(xdisplay::Client& x, int px, int py, std::uint32_t rgb)
{
    windowkit::Picture s(x.capture(px - 4, py - 4, 9, 9), &cairo_surface_destroy);
    return s && windowkit::shows(s.get(), windowkit::Patch { 4, 4, rgb });
}

// The executable on the display, with its documents under `work` and its frame count in
// work/frames.txt; its pid, or -1.
pid_t spawnApp(const xdisplay::VirtualDisplay& display, const fs::path& work)
{
    std::vector<std::string> env { "DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
        "VUM_BROWSER=true", "VUM_FRAME_STATS=" + (work / "frames.txt").string() };
    return xdisplay::spawnQuiet({ (appDir() / "vum").string(), "--app-dir", appDir().string(), "--documents-dir",
                                    (work / "documents").string() },
        env);
}

// Waits for the executable to end after its exit button: its peak resident memory, and false
// with the reason when it does not end, or not with 0.
bool waitForExit(pid_t& pid, double& peakMiB, std::string& error)
{
    auto exitStart = Clock::now();
    for (;;) {
        int status = 0;
        rusage usage {};
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            pid = -1;
            peakMiB = double(usage.ru_maxrss) / 1024;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                error = "the executable did not end with 0";
            return true;
        }
        if (msSince(exitStart) > 15000) {
            error = "the executable did not end after its exit button";
            return false;
        }
        xdisplay::Client::pause(20);
    }
}

struct Run {
    double firstArtMs = 0;
    double splashCpu = 0;
    double nameRestCpu = 0;
    double menuRestCpu = 0;
    double dragMsPerFrame = 0;
    double peakMiB = 0;
    std::string error;
};

Run runOnce(const xdisplay::VirtualDisplay& display, const fs::path& work)
{
    Run run;
    fs::remove_all(work);
    fs::create_directories(work / "documents");
    xdisplay::Client x(display.name());
    if (!x.ok()) {
        run.error = "cannot connect to the display";
        return run;
    }
    const fs::path stats = work / "frames.txt";
    auto started = Clock::now();
    pid_t pid = spawnApp(display, work);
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

    // The exit button, and the end of the process with its peak memory.
    xdisplay::Client::pause(1500);
    x.click(960, 62);
    if (!waitForExit(pid, run.peakMiB, run.error))
        return fail(run.error);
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
        for (int i = 0; i < runsOr(kRuns); ++i) {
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

// The whole road, three times: each screen's CPU share while the child leaves it alone, and
// the peak resident memory of the road. The table is printed as well.
void BM_WindowEveryScreen(benchmark::State& state)
{
    xdisplay::VirtualDisplay display;
    std::string why;
    if (!display.start(kWidth, kHeight, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const char* shotsDir = std::getenv("VUM_BENCH_SHOTS");
    for (auto _ : state) {
        std::vector<std::string> order;
        std::map<std::string, std::vector<double>> cpu, rss, hwm;
        std::vector<double> peak, installCpu, installSeconds, installHwm;
        for (int i = 0; i < runsOr(kRoadRuns); ++i) {
            const fs::path work = fs::temp_directory_path() / ("vk-bench-window-road-" + std::to_string(getpid()));
            fs::remove_all(work);
            fs::create_directories(work / "documents");
            xdisplay::Client x(display.name());
            pid_t pid = x.ok() ? spawnApp(display, work) : -1;
            if (pid <= 0) {
                state.SkipWithError("cannot start the executable on the display");
                return;
            }
            fs::path shots = shotsDir && *shotsDir ? fs::path(shotsDir) / ("run" + std::to_string(i + 1)) : fs::path();
            windowkit::WindowRoad road(x, pid, shots);
            bool art = waitUntil(10000, [&] {
                auto w = x.findWindow("vum");
                return w && w->mapped;
            });
            windowkit::RoadFigures& f = road.figures();
            if (!art)
                f.error = "no window in 10 s";
            else if (road.run())
                waitForExit(pid, f.peakMiB, f.error);
            else
                f.error += " (at " + std::to_string(f.rests.size()) + " screens)";
            xdisplay::stopProcess(pid);
            fs::remove_all(work);
            if (!f.error.empty()) {
                state.SkipWithError(f.error.c_str());
                return;
            }
            for (const auto& r : f.rests) {
                if (!cpu.count(r.screen))
                    order.push_back(r.screen);
                cpu[r.screen].push_back(r.cpuPct);
                rss[r.screen].push_back(r.rssMiB);
                hwm[r.screen].push_back(r.hwmMiB);
                std::fprintf(
                    stderr, "run %d: %s at rest %.2f %% (%.0f MiB)\n", i + 1, r.screen.c_str(), r.cpuPct, r.rssMiB);
            }
            peak.push_back(f.peakMiB);
            installCpu.push_back(f.installCpuPct);
            installSeconds.push_back(f.installSeconds);
            installHwm.push_back(f.hwmAfterInstallMiB);
            std::fprintf(stderr, "run %d: installation %.1f s at %.0f %%, %.1f MiB after it; peak %.1f MiB\n", i + 1,
                f.installSeconds, f.installCpuPct, f.hwmAfterInstallMiB, f.peakMiB);
        }
        auto sorted = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        std::printf("\nEvery screen of the road in the window, left alone (%d runs)\n| screen | idle CPU %% median | "
                    "idle CPU %% worst | resident MiB | peak so far MiB |\n|---|---|---|---|---|\n",
            runsOr(kRoadRuns));
        for (const std::string& screen : order) {
            auto c = sorted(cpu[screen]), r = sorted(rss[screen]), h = sorted(hwm[screen]);
            std::printf("| %s | %.2f | %.2f | %.0f | %.0f |\n", screen.c_str(), c[c.size() / 2], c.back(),
                r[r.size() / 2], h[h.size() / 2]);
            std::string key = screen.substr(0, screen.find(' '));
            std::replace(key.begin(), key.end(), '-', '_');
            report(state, key + "_rest_cpu_pct", cpu[screen]);
        }
        auto p = sorted(peak), ic = sorted(installCpu), is = sorted(installSeconds), ih = sorted(installHwm);
        std::printf("| installation (busy) | %.0f | %.0f | | %.0f after it |\n\npeak resident memory of the road: "
                    "median %.1f MiB, worst %.1f MiB; the installation takes %.1f s (worst %.1f s)\n",
            ic[ic.size() / 2], ic.back(), ih[ih.size() / 2], p[p.size() / 2], p.back(), is[is.size() / 2], is.back());
        std::fflush(stdout);
        report(state, "peak_rss_MiB", peak);
        report(state, "installation_s", installSeconds);
    }
}
BENCHMARK(BM_WindowEveryScreen)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
