// Figures of every screen of the whole road, in one table: the real host and the real modules
// on the scripted driver in this process, driven by the road's script pieces (start, every
// house with one game each, the maths menu and its three games, the drawing house and the
// report). Every frame is timed from its update to the end of its render, as the shell shows
// it, and its redrawn area is kept; the frames are counted to the screen that shows:
//
//   frames, median_ms, worst_ms   the frame times of the screen
//   quarter_budget_ms             a quarter of the screen's frame budget (24 fps: 10 ms, 40 fps:
//                                 6 ms, 60 fps: 4 ms), the goal of its median
//   drawn_median_ms               the median of the frames that redraw something
//   still_pct                     the share of its frames that redraw nothing at all
//   redrawn_kpx                   the median redrawn area of the frames that redraw, in thousands
//                                 of pixels (the screen has 786)
//
// The worst frame of a screen is usually the one in which it was loaded and set up. A second
// benchmark keeps to the stills: two seconds of a screen the child leaves alone, where only
// small things move or nothing does.
#include "host/MainHost.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Harness.h"
#include "platform/Render.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kAppDir = VK_TEST_APP_DIR;
// An absolute path from the build: __FILE__ is relative when the compiler runs under ccache.
const fs::path kScripts = VK_ROAD_SCRIPTS;

std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct Frame {
    double ms;
    double redrawn;
};

struct Figures {
    double fps = 0;
    std::vector<Frame> frames;
    std::map<double, int> rates;
};

// The road in this process: one step of the script at a time; the steps that let time pass are
// run here a frame at a time, each frame timed with its render.
class Road {
public:
    Road()
    {
        m_work = fs::temp_directory_path() / ("vk-bench-screens-" + std::to_string(getpid()));
        fs::remove_all(m_work);
        fs::create_directories(m_work / "documents");
        platform::setApplicationDirectoryPath(kAppDir.string());
        platform::setDocumentsDirectoryPath((m_work / "documents").string());
        m_harness = std::make_unique<platform::Harness>();
        platform::registerApplicationFonts((kAppDir / "fonts").string());
        m_harness->stage().addChild(std::make_shared<host::MainHost>());
        m_options.screenshotDir = (m_work / "shots").string();
        m_options.filesDir = (m_work / "documents").string();
        fs::create_directories(m_options.screenshotDir);
    }
    ~Road()
    {
        m_harness->stage().removeChildren();
        m_harness.reset();
        std::error_code ec;
        fs::remove_all(m_work, ec);
    }

    // Runs a piece of the road; `game` names the screen of a maths game it opens.
    bool play(const std::string& piece, const std::string& game = "")
    {
        return playText(piece, readText(kScripts / (piece + ".txt")), game);
    }
    bool playText(const std::string& piece, const std::string& text, const std::string& game = "")
    {
        m_game = game;
        auto parsed = platform::parseScript(text);
        if (!parsed.ok())
            return fail(piece + ": " + parsed.error);
        for (const auto& c : parsed.commands) {
            using Kind = platform::ScriptCommand::Kind;
            if (c.kind == Kind::Wait) {
                for (double t = 0; t < c.numbers[0];)
                    t += frame();
            } else if (c.kind == Kind::WaitFor) {
                double t = 0;
                while (!m_harness->findShown(c.text) && t <= c.numbers[0])
                    t += frame();
                if (!m_harness->findShown(c.text))
                    return fail(piece + ":" + std::to_string(c.line) + ": no " + c.text);
            } else if (c.kind == Kind::Screenshot) {
                continue;
            } else {
                auto outcome = m_harness->run({ c }, m_options);
                if (!outcome.ok)
                    return fail(piece + ":" + std::to_string(c.line) + ": " + outcome.error);
                // Input is shown at once, as the shell renders after pointer events.
                m_renderer.render(m_harness->stage());
            }
        }
        return true;
    }

    // Frames of the screen as it stands, the child doing nothing.
    void rest(double ms)
    {
        for (double t = 0; t < ms;)
            t += frame();
    }

    const std::map<std::string, Figures>& figures() const { return m_figures; }
    const std::string& error() const { return m_error; }
    std::string screen()
    {
        auto shows = [&](const char* path) { return m_harness->findShown(path) != nullptr; };
        if (shows("nobut"))
            return "result panel";
        if (shows("mbox"))
            return "content installer";
        if (shows("tab3"))
            return "report";
        if (shows("toolbar"))
            return "drawing (kreatief)";
        if (shows("lees"))
            return "reading (lees)";
        if (m_game == "spelling" && (shows("pframe") || shows("infopanel")))
            return "spelling";
        if (shows("scene"))
            return "thinking (denke)";
        if (shows("pelmet"))
            return "memory (geheue)";
        if (!m_game.empty() && m_game != "spelling" && !shows("mousetrack1"))
            return m_game;
        if (shows("mousetrack1"))
            return "maths menu (wiskunde)";
        if (shows("innermc"))
            return "activity menu";
        if (shows("NameScreen_a"))
            return "learner-name screen";
        if (shows("quendal_logo"))
            return "intro";
        if (shows("cpanel"))
            return "splash";
        return "between screens";
    }

private:
    double frame()
    {
        double step = 1000 / platform::Runtime::instance().frameRate();
        auto started = Clock::now();
        m_harness->advance(step);
        bool drew = m_renderer.render(m_harness->stage());
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        double redrawn = 0;
        if (drew)
            for (const auto& r : m_renderer.damage())
                redrawn += double(r.w) * r.h;
        Figures& f = m_figures[screen()];
        // A screen's rate is the one most of its frames ran at: its first frames may still run
        // at the rate of the screen before it.
        f.rates[platform::Runtime::instance().frameRate()]++;
        f.fps = std::max_element(f.rates.begin(), f.rates.end(), [](auto& a, auto& b) {
            return a.second < b.second;
        })->first;
        f.frames.push_back({ ms, redrawn });
        return step;
    }
    bool fail(const std::string& why)
    {
        m_error = why;
        return false;
    }

    fs::path m_work;
    std::unique_ptr<platform::Harness> m_harness;
    platform::StageRenderer m_renderer;
    platform::ScriptOptions m_options;
    std::map<std::string, Figures> m_figures;
    std::string m_game;
    std::string m_error;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void printTable(const std::map<std::string, Figures>& figures, const char* title)
{
    std::printf(
        "\n%s\n| screen | fps | frames | median ms | drawn median ms | worst ms | quarter budget ms | still %% | "
        "redrawn kpx |\n|---|---|---|---|---|---|---|---|---|\n",
        title);
    for (const auto& [name, f] : figures) {
        if (f.frames.empty())
            continue;
        std::vector<double> ms, drawn, redrawn;
        int still = 0;
        for (const auto& fr : f.frames) {
            ms.push_back(fr.ms);
            if (fr.redrawn > 0) {
                redrawn.push_back(fr.redrawn / 1000);
                drawn.push_back(fr.ms);
            } else {
                ++still;
            }
        }
        std::printf("| %s | %.0f | %zu | %.2f | %.2f | %.2f | %.0f | %.0f | %.1f |\n", name.c_str(), f.fps,
            f.frames.size(), median(ms), median(drawn), *std::max_element(ms.begin(), ms.end()), 250 / f.fps,
            100.0 * still / f.frames.size(), median(redrawn));
    }
    std::fflush(stdout);
}

void report(benchmark::State& state, const std::map<std::string, Figures>& figures)
{
    for (const auto& [name, f] : figures) {
        std::vector<double> ms;
        for (const auto& fr : f.frames)
            ms.push_back(fr.ms);
        std::string key = name.substr(0, name.find(' '));
        state.counters[key + "_median_ms"] = median(ms);
    }
}

void BM_EveryScreenOfTheRoad(benchmark::State& state)
{
    for (auto _ : state) {
        Road road;
        bool ok = road.play("start") && road.play("lees") && road.play("no_menu") && road.play("spelling", "spelling")
            && road.play("no_menu") && road.play("denke") && road.play("no_menu") && road.play("geheue")
            && road.play("no_menu") && road.play("wiskunde") && road.play("wiskunde1", "addition (wiskunde1)")
            && road.play("no_maths") && road.play("wiskunde2", "subtraction (wiskunde2)") && road.play("no_maths")
            && road.play("wiskunde3", "grouping (wiskunde3)") && road.play("no_maths") && road.play("wiskunde_back")
            && road.play("kreatief") && road.play("kreatief_close") && road.play("report");
        if (!ok) {
            state.SkipWithError(road.error().c_str());
            return;
        }
        printTable(road.figures(), "Every frame of the road, by screen");
        report(state, road.figures());
    }
}
BENCHMARK(BM_EveryScreenOfTheRoad)->Iterations(1)->Unit(benchmark::kMillisecond);

// Two seconds of each screen the child leaves alone: the splash and the report stand still; the
// intro's clouds drift, Mibo breathes on the name screen, the toucan flies over the menu (once its
// opening glide is over) and the key tags swing in the maths menu; the rules panels of the first
// five houses.
void BM_EveryScreenLeftAlone(benchmark::State& state)
{
    for (auto _ : state) {
        std::map<std::string, Figures> still;
        auto keep = [&](Road& road, double ms) {
            std::map<std::string, Figures> before = road.figures();
            road.rest(ms);
            for (const auto& [name, f] : road.figures()) {
                std::size_t skip = before.count(name) ? before.at(name).frames.size() : 0;
                if (skip == f.frames.size())
                    continue;
                auto& s = still[name];
                s.fps = f.fps;
                s.frames.insert(s.frames.end(), f.frames.begin() + long(skip), f.frames.end());
            }
        };
        const std::string back = "key back\nwait-for innermc 6000\nwait 1500\n";
        // One road only: a second host in the same process would meet the modules of the first.
        Road road;
        // The start of the road to the name screen, with a rest on the splash and on the intro.
        bool ok = road.playText("splash", "wait 600\nexpect-shown cpanel\n");
        keep(road, 2000);
        ok = ok && road.playText("intro", "wait-for quendal_logo 8000\nwait 2500\n");
        keep(road, 2000);
        ok = ok && road.playText("to name", "tap 560 425\nwait-for NameScreen_a 6000\nwait 2000\n");
        keep(road, 2000);
        // The menu glides in from the left as it opens (about three seconds); it rests after that.
        ok = ok
            && road.playText(
                "name", "tap 470 458\ntype Anna\nwait 300\ntap 713 459\nwait-for innermc 6000\nwait 4000\n");
        keep(road, 2000);
        for (const char* house : { "house1", "house2", "house3", "house4", "house5" }) {
            ok = ok && road.play(house, house == std::string("house2") ? "spelling" : "");
            keep(road, 2000);
            ok = ok && road.playText("back", back);
        }
        ok = ok && road.play("wiskunde");
        keep(road, 2000);
        ok = ok && road.play("wiskunde_back") && road.play("open_report");
        keep(road, 2000);
        if (!ok) {
            state.SkipWithError(road.error().c_str());
            return;
        }
        printTable(still, "Screens left alone for two seconds");
        report(state, still);
    }
}
BENCHMARK(BM_EveryScreenLeftAlone)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
