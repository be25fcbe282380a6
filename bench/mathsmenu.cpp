// Figures of the maths menu:
//
//   MathsMenuSwingFrames  the update and render of each frame at 60 frames a second while all
//                         three key tags swing (the pointer slides over one tag after another),
//                         in this process on the manual clock, the real menu and tags under a
//                         stand-in host; median and worst of 600 frames
//   KeyTagSolverTick      one tick of a key tag's chain: the point on the swing's arc and the
//                         solver bringing the chain's end there, its three parts posed; median
//                         and worst of 20,000 ticks
//
// Every benchmark runs once and reports its figures as counters in milliseconds.
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Harness.h"
#include "platform/IkManager.h"
#include "platform/IkMover.h"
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
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kAppDir = VK_TEST_APP_DIR;
const fs::path kContent = VK_CONTENT_STAGE;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(benchmark::State& state, std::vector<double> times)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p90_ms"] = times[times.size() * 9 / 10];
    state.counters["worst_ms"] = times.back();
    state.counters["samples"] = double(times.size());
}

void BM_MathsMenuSwingFrames(benchmark::State& state)
{
    constexpr double kFps = 60;
    for (auto _ : state) {
        platform::registerApplicationFonts((kAppDir / "fonts").string());
        platform::setApplicationDirectoryPath(kAppDir.string());
        auto harness = std::make_unique<platform::Harness>();
        platform::Runtime::instance().setFrameRate(kFps);
        platform::SoundMixer::backend();
        auto host = std::make_shared<vk::test::FakeHost>(kContent.string(), "a", fs::temp_directory_path());
        harness->stage().addChild(host);
        auto loader = std::make_shared<platform::ModuleLoader>();
        host->addChild(loader);
        loader->load((kAppDir / "modules" / "wiskunde" / "wiskunde.so").string());
        for (int i = 0; i < 5; ++i) {
            platform::LoaderThreads::waitIdle();
            harness->advance(0);
        }
        platform::StageRenderer renderer;
        // Past the opening fade, with the tags loaded.
        for (int f = 0; f < 60; ++f) {
            harness->advance(1000 / kFps);
            renderer.render(harness->stage());
        }
        std::vector<platform::Point> tags;
        for (const char* name : { "mousetrack1", "mousetrack2", "mousetrack3" })
            if (auto* hit = harness->findShown(name)) {
                auto b = hit->getBounds(nullptr);
                tags.push_back({ b.x + b.width / 2, b.y + b.height / 2 });
            }
        if (tags.size() != 3) {
            state.SkipWithError("the maths menu did not show its three key tags");
            return;
        }
        // The finger slides over each tag in turn, a tag every 10 frames, so all three swing.
        std::vector<double> times;
        for (int f = 0; f < 600; ++f) {
            auto started = Clock::now();
            if (f % 10 == 0) {
                platform::Point p = tags[std::size_t(f / 10) % 3];
                harness->pointerMove(p.x, p.y + (f % 20 ? 4 : -4));
                renderer.render(harness->stage());
            }
            harness->advance(1000 / kFps);
            renderer.render(harness->stage());
            times.push_back(msSince(started));
        }
        report(state, times);
        state.counters["budget_ms"] = 1000 / kFps;
        platform::LoaderThreads::waitIdle();
        loader.reset();
        host.reset();
        harness.reset();
    }
}
BENCHMARK(BM_MathsMenuSwingFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// A chain of the key tags' shape: a tag of 130, a ring of 24 and a key of 86, hanging from
// (60, 16) as the tag's parts stand in their module.
void BM_KeyTagSolverTick(benchmark::State& state)
{
    for (auto _ : state) {
        platform::Runtime::reset(std::make_unique<platform::ManualClock>());
        auto space = std::make_shared<platform::Sprite>();
        platform::Runtime::instance().stage().addChild(space);
        platform::IkArmatureDefinition chain;
        chain.name = "bench_keytag";
        const double lengths[] = { 130, 24, 86 };
        double y = 16;
        for (int i = 0; i < 3; ++i) {
            auto part = std::make_shared<platform::Sprite>();
            part->graphics().beginFill(0x336699);
            part->graphics().drawRect(-5, 0, 10, lengths[i]);
            part->graphics().endFill();
            part->setPosition(60, y);
            y += lengths[i];
            space->addChild(part);
            chain.bones.push_back({ "bone" + std::to_string(i), part, { 0, 0 } });
        }
        chain.tip = { 0, lengths[2] };
        auto arm = platform::IkManager::instance().build(chain);
        arm->registerElements(platform::Runtime::instance().stage());
        platform::IkMover mover(arm->joint(3), {});

        std::vector<double> times;
        double ang = 90, step = 1;
        for (int tick = 0; tick < 20000; ++tick) {
            auto started = Clock::now();
            double radius = 290 - std::abs(90 - ang) * 1.8, rad = ang * std::numbers::pi / 180;
            auto result = mover.moveTo({ 62 + radius * std::cos(rad) * 1.4, radius * std::sin(rad) });
            benchmark::DoNotOptimize(result);
            times.push_back(msSince(started));
            ang += step;
            if (ang > 105 || ang < 80)
                step = -step;
        }
        report(state, times);
        state.counters["budget_ms"] = 0.1;
    }
}
BENCHMARK(BM_KeyTagSolverTick)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
