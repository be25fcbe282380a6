// Figures of the whole road, as a child and a parent meet it:
//
//   StartToFirstFrame   the executable spawned until its loop has shown its first frame (it ends
//                       there with VUM_EXIT_AFTER_FIRST_FRAME); median and worst of 20 starts
//   FirstRoadPeakMemory the peak resident memory of the executable over the first road (start,
//                       copy, intro, name, menu, installation, five reading rounds, result,
//                       menu, exit), from the child's rusage
//   EveryHousePeakMemory the same over a road through every house and the report
//   IdleCpu             the CPU time of `vum --headless` while the splash stands still, and for
//                       comparison while the intro's clouds and ship move
//   MenuScrollFrames, ReadingPageTurnFrames, ResultPanelSlideFrames
//                       the update and render of each frame, in this process on the manual clock
//                       with the real modules under a stand-in host: the menu dragged and gliding
//                       at 24 frames a second, the reading book turning its pages and the result
//                       panel sliding in at 40
//
// Every benchmark runs once and reports its figures as counters in milliseconds, MiB or percent.
// The executable, the application folder and the road's scripts are the build's own.
#include "FrameSummary.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Harness.h"
#include "platform/LoaderThreads.h"
#include "platform/Module.h"
#include "platform/Render.h"
#include "platform/Runtime.h"
#include "platform/Shape.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
#include "support/FakeHost.h"
#include "vk/HostInterface.h"
#include "vk/StudentDatabase.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kAppDir = VK_TEST_APP_DIR;
const fs::path kVum = kAppDir / "vum";
// The road's scripts live with the road tests, beside this file's folder.
// An absolute path from the build: __FILE__ is relative when the compiler runs under ccache.
const fs::path kScripts = VK_ROAD_SCRIPTS;
const std::string kContentFolder = "Android/data/air.com.kestrum.tavio.vum/files";

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string script(std::initializer_list<const char*> pieces)
{
    std::string text;
    for (const char* piece : pieces)
        text += readText(kScripts / (std::string(piece) + ".txt")) + "\n";
    return text;
}

fs::path freshFolder(const std::string& name)
{
    static int count = 0;
    fs::path folder = fs::temp_directory_path()
        / ("vk-bench-road-" + std::to_string(getpid()) + "-" + name + std::to_string(++count));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A child process of the executable with its output thrown away.
struct Child {
    pid_t pid = -1;

    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> args, envp;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const auto& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            pid = -1;
        return rc == 0;
    }

    // Waits for the end; the exit code (or -signal) and the child's resource use.
    std::optional<int> wait(rusage* usage)
    {
        int status = 0;
        if (pid <= 0 || wait4(pid, &status, 0, usage) != pid)
            return std::nullopt;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    void kill()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }

    // The CPU time of all of the child's threads so far, in nanoseconds.
    double cpuNs() const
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
};

const std::vector<std::string> kDummyDrivers { "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy" };

// Runs a script of the road in a child; its exit code and peak resident memory in KiB.
std::optional<int> runRoad(const std::string& text, const fs::path& documents, long* peakKiB = nullptr)
{
    fs::path work = documents.parent_path();
    fs::path file = work / "road.txt";
    std::ofstream(file, std::ios::binary) << text;
    Child child;
    if (!child.start({ kVum.string(), "--app-dir", kAppDir.string(), "--documents-dir", documents.string(), "--script",
                         file.string(), "--screenshots", (work / "shots").string() },
            kDummyDrivers))
        return std::nullopt;
    rusage usage {};
    auto code = child.wait(&usage);
    if (peakKiB)
        *peakKiB = usage.ru_maxrss;
    return code;
}

void report(benchmark::State& state, const std::string& prefix, const Summary& s)
{
    state.counters[prefix + "median_ms"] = s.median;
    state.counters[prefix + "worst_ms"] = s.worst;
    state.counters[prefix + "frames"] = double(s.count);
}

void BM_StartToFirstFrame(benchmark::State& state)
{
    fs::path documents = freshFolder("start") / "documents";
    fs::create_directories(documents);
    std::vector<std::string> env = kDummyDrivers;
    env.push_back("VUM_EXIT_AFTER_FIRST_FRAME=1");
    std::vector<double> times;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            Child child;
            auto started = Clock::now();
            if (!child.start(
                    { kVum.string(), "--app-dir", kAppDir.string(), "--documents-dir", documents.string() }, env)) {
                state.SkipWithError("cannot start the executable");
                return;
            }
            auto code = child.wait(nullptr);
            times.push_back(msSince(started));
            if (code != 0) {
                state.SkipWithError("the executable did not end after its first frame");
                return;
            }
        }
    }
    report(state, "", summarise(times));
    fs::remove_all(documents.parent_path());
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstRoadPeakMemory(benchmark::State& state)
{
    std::string text = script({ "start", "lees", "no_menu", "exit" });
    for (auto _ : state) {
        fs::path documents = freshFolder("memory") / "documents";
        fs::create_directories(documents);
        long peak = 0;
        auto started = Clock::now();
        auto code = runRoad(text, documents, &peak);
        state.counters["road_ms"] = msSince(started);
        fs::remove_all(documents.parent_path());
        if (code != 0) {
            state.SkipWithError("the first road did not end with 0");
            return;
        }
        state.counters["peak_rss_MiB"] = double(peak) / 1024;
    }
}
BENCHMARK(BM_FirstRoadPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The peak resident memory of the executable over a road through every house and the report:
// one game in each scored house (the maths games through the maths menu), the drawing house
// coloured, the report, and the exit button.
void BM_EveryHousePeakMemory(benchmark::State& state)
{
    std::string text = script({ "start", "lees", "no_menu", "spelling", "no_menu", "denke", "no_menu", "kreatief",
        "kreatief_close", "geheue", "no_menu", "wiskunde", "wiskunde1", "no_maths", "wiskunde2", "no_maths",
        "wiskunde3", "no_maths", "wiskunde_back", "report", "exit" });
    for (auto _ : state) {
        fs::path documents = freshFolder("houses") / "documents";
        fs::create_directories(documents);
        long peak = 0;
        auto started = Clock::now();
        auto code = runRoad(text, documents, &peak);
        state.counters["road_ms"] = msSince(started);
        fs::remove_all(documents.parent_path());
        if (code != 0) {
            state.SkipWithError("the road through every house did not end with 0");
            return;
        }
        state.counters["peak_rss_MiB"] = double(peak) / 1024;
    }
}
BENCHMARK(BM_EveryHousePeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IdleCpu(benchmark::State& state)
{
    for (auto _ : state) {
        fs::path documents = freshFolder("idle") / "documents";
        fs::create_directories(documents);
        Child child;
        auto started = Clock::now();
        if (!child.start(
                { kVum.string(), "--headless", "--app-dir", kAppDir.string(), "--documents-dir", documents.string() },
                kDummyDrivers)) {
            state.SkipWithError("cannot start the executable");
            return;
        }
        auto at = [&](double ms) {
            std::this_thread::sleep_until(started + std::chrono::duration<double, std::milli>(ms));
        };
        // The splash shows from the first frames until 3.5 s and nothing on it moves.
        at(1000);
        double still0 = child.cpuNs();
        at(3000);
        double still1 = child.cpuNs();
        // The intro, from 5 s: drifting clouds and a sailing ship.
        at(5000);
        double moving0 = child.cpuNs();
        at(8000);
        double moving1 = child.cpuNs();
        child.kill();
        fs::remove_all(documents.parent_path());
        state.counters["splash_cpu_pct"] = (still1 - still0) / 2e9 * 100;
        state.counters["intro_cpu_pct"] = (moving1 - moving0) / 3e9 * 100;
    }
}
BENCHMARK(BM_IdleCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

// The content as the first road installs it, made once by a run of the executable.
const fs::path& installedDocuments()
{
    static fs::path documents;
    if (documents.empty()) {
        documents = freshFolder("content") / "documents";
        fs::create_directories(documents);
        if (runRoad(script({ "start", "open_lees" }), documents) != 0)
            std::fprintf(stderr, "bench: the content could not be installed\n");
    }
    return documents;
}

// A module loaded by path into a stand-in host on a harness, at a frame rate, with a renderer;
// each frame is timed from its input to the end of its render.
class Scene {
public:
    Scene(const fs::path& module, double fps)
    {
        static bool fonts = false;
        if (!fonts)
            platform::registerApplicationFonts((kAppDir / "fonts").string());
        fonts = true;
        platform::setApplicationDirectoryPath(kAppDir.string());
        platform::setDocumentsDirectoryPath(installedDocuments().string());
        m_harness = std::make_unique<platform::Harness>();
        m_fps = fps;
        platform::Runtime::instance().setFrameRate(fps);
        platform::SoundMixer::backend();
        m_host = std::make_shared<vk::test::FakeHost>(
            (installedDocuments() / kContentFolder).string(), "a", installedDocuments());
        m_harness->stage().addChild(m_host);
        m_loader = std::make_shared<platform::ModuleLoader>();
        m_host->addChild(m_loader);
        m_loader->load(module.string());
        for (int i = 0; i < 5; ++i) {
            platform::LoaderThreads::waitIdle();
            m_harness->advance(0);
        }
        render();
    }
    ~Scene()
    {
        platform::LoaderThreads::waitIdle();
        m_loader.reset();
        m_host.reset();
        m_harness.reset();
    }

    bool loaded() const { return m_loader->content() != nullptr; }
    platform::Harness& harness() { return *m_harness; }

    void render() { m_renderer.render(m_harness->stage()); }
    // One frame: `input` (a pointer move, say, shown at once as the shell shows it), the frame's
    // update and its render. Its time in milliseconds.
    double frame(const std::function<void()>& input = {})
    {
        auto started = Clock::now();
        if (input) {
            input();
            render();
        }
        m_harness->advance(1000 / m_fps);
        render();
        return msSince(started);
    }
    // Frames, untimed, until `done` or `limitMs` of the manual clock.
    bool runUntil(const std::function<bool()>& done, double limitMs)
    {
        for (double t = 0; t <= limitMs; t += 1000 / m_fps) {
            if (done())
                return true;
            m_harness->advance(1000 / m_fps);
        }
        return done();
    }
    bool shows(const std::string& path) { return m_harness->findShown(path) != nullptr; }

private:
    std::unique_ptr<platform::Harness> m_harness;
    double m_fps = 24;
    std::shared_ptr<vk::test::FakeHost> m_host;
    std::shared_ptr<platform::ModuleLoader> m_loader;
    platform::StageRenderer m_renderer;
};

void BM_MenuScrollFrames(benchmark::State& state)
{
    for (auto _ : state) {
        Scene scene(kAppDir / "modules" / "menu_a.so", 24);
        if (!scene.loaded()) {
            state.SkipWithError("the menu did not load");
            return;
        }
        // Past the opening fade.
        scene.runUntil([] { return false; }, 2000);
        std::vector<double> times;
        auto& h = scene.harness();
        platform::DisplayObject* landscape = h.findShown("bg");
        double startX = landscape ? landscape->x() : 0, farthest = 0;
        // A finger drags the landscape 600 px to the left in a second, lets go, and the landscape
        // glides on; then back to the right.
        for (int pass = 0; pass < 2; ++pass) {
            double from = pass == 0 ? 800 : 200, step = pass == 0 ? -25 : 25;
            h.pointerDown(from, 420);
            for (int f = 1; f <= 24; ++f)
                times.push_back(scene.frame([&] { h.pointerMove(from + f * step, 420); }));
            h.pointerUp(from + 24 * step, 420);
            for (int f = 0; f < 48; ++f)
                times.push_back(scene.frame());
            if (landscape)
                farthest = std::max(farthest, std::abs(landscape->x() - startX));
        }
        report(state, "", summarise(times));
        // How far the landscape went, to show the frames scrolled it.
        state.counters["scrolled_px"] = farthest;
        state.counters["budget_ms"] = 1000.0 / 24;
    }
}
BENCHMARK(BM_MenuScrollFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// Whether a frame of the page curl shows in the book.
bool pageTurning(Scene& scene)
{
    for (int p = 1; p <= 22; ++p)
        if (scene.shows("book/p" + std::to_string(p)))
            return true;
    return false;
}

// The reading activity from its level choice to its first exercise, every frame timed; the frames
// in which a page turns are the figure.
void BM_ReadingPageTurnFrames(benchmark::State& state)
{
    for (auto _ : state) {
        Scene scene(installedDocuments() / kContentFolder / "modules" / "lees" / "lees.so", 40);
        auto& h = scene.harness();
        if (!scene.loaded() || !scene.runUntil([&] { return scene.shows("startbut"); }, 5000)) {
            state.SkipWithError("the reading activity did not load");
            return;
        }
        scene.runUntil([] { return false; }, 2000);
        h.tapNamed("startbut");
        scene.runUntil([] { return false; }, 300);
        h.tapNamed("option1");
        std::vector<double> turning, all;
        for (int f = 0; f < 40 * 90; ++f) {
            double ms = scene.frame();
            all.push_back(ms);
            if (pageTurning(scene))
                turning.push_back(ms);
            if (scene.shows("sin_mc2/h*") && !scene.shows("sin_mc"))
                break;
        }
        report(state, "turn_", summarise(turning));
        report(state, "all_", summarise(all));
        state.counters["budget_ms"] = 1000.0 / 40;
        if (turning.empty())
            state.SkipWithError("no page turned");
    }
}
BENCHMARK(BM_ReadingPageTurnFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// Five rounds answered as the road answers them, then the result panel's slide timed.
void BM_ResultPanelSlideFrames(benchmark::State& state)
{
    for (auto _ : state) {
        Scene scene(installedDocuments() / kContentFolder / "modules" / "lees" / "lees.so", 40);
        auto& h = scene.harness();
        if (!scene.loaded() || !scene.runUntil([&] { return scene.shows("startbut"); }, 5000)) {
            state.SkipWithError("the reading activity did not load");
            return;
        }
        scene.runUntil([] { return false; }, 2000);
        h.tapNamed("startbut");
        scene.runUntil([] { return false; }, 300);
        h.tapNamed("option1");
        bool played = true;
        for (int round = 0; round < 5 && played; ++round) {
            if (round > 0)
                played = scene.runUntil([&] { return scene.shows("sin_mc2/roundpanel"); }, 20000);
            played = played && scene.runUntil([&] { return scene.shows("sin_mc2/h*"); }, 90000);
            scene.runUntil([] { return false; }, 1500);
            played = played && h.tapNamed("sin_mc2/h*");
            scene.runUntil([] { return false; }, 300);
            played = played && h.tapNamed("selectpanel/w*");
            scene.runUntil([] { return false; }, 300);
            played = played && h.tapNamed("okbut");
        }
        if (!played || !scene.runUntil([&] { return scene.shows("nobut"); }, 30000)) {
            state.SkipWithError("the rounds did not reach the result");
            return;
        }
        std::vector<double> times;
        for (int f = 0; f < 48; ++f)
            times.push_back(scene.frame());
        report(state, "", summarise(times));
        state.counters["budget_ms"] = 1000.0 / 40;
    }
}
BENCHMARK(BM_ResultPanelSlideFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
