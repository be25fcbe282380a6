// Frame times of the thinking puzzle at its 40 frames a second, with the real module in a stand-in
// host on the manual clock:
//
//   ThinkingFrames/level    after the deal, 400 frames of the game at rest: the board drawn into its
//                           picture, every block's rectangle copied out of it, the insect moving,
//                           and the screen rendered
//   ThinkingDragFrames      the hard level with a block dragged across the board, the screen also
//                           rendered at once after every pointer move, as the shell does
//
// Each reports the median and the worst frame in milliseconds ("update_" the frame's own work
// without the screen, "frame_" with it), and the budget of one frame.
#include "support/FakeHost.h"

#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Harness.h"
#include "platform/LoaderThreads.h"
#include "platform/Module.h"
#include "platform/Render.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kAppDir = VK_TEST_APP_DIR;
constexpr double kFrameMs = 1000.0 / 40;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(benchmark::State& state, const std::string& prefix, std::vector<double> times)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters[prefix + "median_ms"] = times[times.size() / 2];
    state.counters[prefix + "worst_ms"] = times.back();
}

// The module as the host loads it, with the frame's set-up run and a level chosen.
class Puzzle {
public:
    explicit Puzzle(int level)
    {
        static bool fonts = false;
        if (!fonts)
            platform::registerApplicationFonts((kAppDir / "fonts").string());
        fonts = true;
        platform::setApplicationDirectoryPath(kAppDir.string());
        m_harness = std::make_unique<platform::Harness>();
        platform::Runtime::instance().setFrameRate(40);
        m_host = std::make_shared<vk::test::FakeHost>(kAppDir.string(), "a", fs::temp_directory_path());
        m_harness->stage().addChild(m_host);
        m_loader = std::make_shared<platform::ModuleLoader>();
        m_host->addChild(m_loader);
        m_loader->load((kAppDir / "modules" / "denke" / "denke.so").string());
        for (int i = 0; i < 5; ++i) {
            platform::LoaderThreads::waitIdle();
            m_harness->advance(0);
        }
        if (!m_loader->content())
            return;
        m_harness->advance(2100);
        m_harness->tapNamed("startbut");
        m_harness->advance(100);
        m_harness->tapNamed("option" + std::to_string(level));
        // Past the deal.
        m_harness->advance(2500);
        m_ok = m_harness->findShown("0_0") != nullptr;
    }
    ~Puzzle()
    {
        platform::LoaderThreads::waitIdle();
        m_loader.reset();
        m_host.reset();
        m_harness.reset();
    }

    bool ok() const { return m_ok; }
    platform::Harness& harness() { return *m_harness; }
    void render() { m_renderer.render(m_harness->stage()); }

private:
    std::unique_ptr<platform::Harness> m_harness;
    std::shared_ptr<vk::test::FakeHost> m_host;
    std::shared_ptr<platform::ModuleLoader> m_loader;
    platform::StageRenderer m_renderer;
    bool m_ok = false;
};

void BM_ThinkingFrames(benchmark::State& state)
{
    for (auto _ : state) {
        Puzzle puzzle(int(state.range(0)));
        if (!puzzle.ok()) {
            state.SkipWithError("the thinking module did not deal a grid");
            return;
        }
        puzzle.render();
        std::vector<double> update, frame;
        for (int f = 0; f < 400; ++f) {
            auto started = Clock::now();
            puzzle.harness().advance(kFrameMs);
            update.push_back(msSince(started));
            puzzle.render();
            frame.push_back(msSince(started));
        }
        report(state, "update_", update);
        report(state, "frame_", frame);
        state.counters["budget_ms"] = kFrameMs;
    }
}
BENCHMARK(BM_ThinkingFrames)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ThinkingDragFrames(benchmark::State& state)
{
    for (auto _ : state) {
        Puzzle puzzle(3);
        if (!puzzle.ok()) {
            state.SkipWithError("the thinking module did not deal a grid");
            return;
        }
        auto& h = puzzle.harness();
        auto* block = h.findShown("1_1");
        double x = block->x() + 70, y = block->y() + 70;
        puzzle.render();
        h.pointerDown(x, y);
        std::vector<double> frame;
        // Across the board and back, 8 pixels a frame.
        for (int f = 0; f < 120; ++f) {
            auto started = Clock::now();
            x += f < 60 ? 8 : -8;
            y += f < 60 ? 3 : -3;
            h.pointerMove(x, y);
            puzzle.render();
            h.advance(kFrameMs);
            puzzle.render();
            frame.push_back(msSince(started));
        }
        h.pointerUp(x, y);
        report(state, "frame_", frame);
        state.counters["budget_ms"] = kFrameMs;
    }
}
BENCHMARK(BM_ThinkingDragFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
