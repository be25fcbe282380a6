// Frame costs of the memory game, the real module under a stand-in host on the manual clock at its
// 40 frames a second (a budget of 25 ms). One frame is its input, its update and its render into
// the 1024 x 768 surface. On the hard level, with five characters:
//
//   GlowFrames     the pointer goes from character to character, one a frame, so that the red glow
//                  moves every frame while the game is on
//   BounceFrames   the round is graded: five signs grow with their bounce, then the wrong head
//                  blinks and the characters fade out
//   ViewFrames     a round from its banner to its play: the screen coming down, the banner fading,
//                  the characters and the rays fading in and out
//
// Each reports the median and the worst frame in milliseconds.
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
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kAppDir = VK_TEST_APP_DIR;
constexpr double kFps = 40;

void report(benchmark::State& state, const Summary& s)
{
    state.counters["median_ms"] = s.median;
    state.counters["worst_ms"] = s.worst;
    state.counters["frames"] = double(s.count);
    state.counters["budget_ms"] = 1000.0 / kFps;
}

// The memory module in a harness, played to the start of the first round's play on the hard level.
class Game {
public:
    Game()
        : m_documents(fs::temp_directory_path() / ("vk-bench-geheue-" + std::to_string(::getpid())))
    {
        fs::create_directories(m_documents);
        static bool fonts = false;
        if (!fonts)
            platform::registerApplicationFonts((kAppDir / "fonts").string());
        fonts = true;
        platform::setApplicationDirectoryPath(kAppDir.string());
        platform::setDocumentsDirectoryPath(m_documents.string());
        m_harness = std::make_unique<platform::Harness>();
        platform::Runtime::instance().setFrameRate(kFps);
        platform::SoundMixer::backend();
        m_host = std::make_shared<vk::test::FakeHost>((kAppDir / "no-content").string(), "a", m_documents);
        m_harness->stage().addChild(m_host);
        m_loader = std::make_shared<platform::ModuleLoader>();
        m_host->addChild(m_loader);
        m_loader->load((kAppDir / "modules" / "geheue" / "geheue.so").string());
        for (int i = 0; i < 5; ++i) {
            platform::LoaderThreads::waitIdle();
            m_harness->advance(0);
        }
        render();
    }
    ~Game()
    {
        platform::LoaderThreads::waitIdle();
        m_loader.reset();
        m_host.reset();
        m_harness.reset();
        std::error_code error;
        fs::remove_all(m_documents, error);
    }

    bool loaded() const { return m_loader->content() != nullptr; }
    platform::Harness& harness() { return *m_harness; }
    void render() { m_renderer.render(m_harness->stage()); }
    double frame(const std::function<void()>& input = {})
    {
        auto started = Clock::now();
        if (input) {
            input();
            render();
        }
        m_harness->advance(1000 / kFps);
        render();
        return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    }
    bool runUntil(const std::function<bool()>& done, double limitMs)
    {
        for (double t = 0; t <= limitMs; t += 1000 / kFps) {
            if (done())
                return true;
            m_harness->advance(1000 / kFps);
        }
        return done();
    }
    platform::DisplayObject* shown(const std::string& path) { return m_harness->findShown(path); }
    platform::Point centreOf(const std::string& path)
    {
        auto* o = shown(path);
        if (!o)
            return {};
        auto b = o->getBounds(nullptr);
        return { b.x + b.width / 2, b.y + b.height / 2 };
    }
    // From the rules to the first round's characters; their own heads' names.
    std::vector<std::string> toFirstRound()
    {
        runUntil([] { return false; }, 1500);
        m_harness->tapNamed("startbut");
        runUntil([] { return false; }, 300);
        m_harness->tapNamed("option3");
        std::vector<std::string> heads;
        if (!runUntil([&] { return shown("screen/c4/maleface*") != nullptr; }, 10000))
            return heads;
        for (int slot = 0; slot < 5; ++slot)
            heads.push_back(shown("screen/c" + std::to_string(slot) + "/maleface*")->name());
        return heads;
    }
    bool untilPlay()
    {
        if (!runUntil([&] { return shown("screen/c0/shadowmaleface") != nullptr; }, 20000))
            return false;
        // The characters fade in again.
        runUntil([] { return false; }, 1100);
        return true;
    }

private:
    fs::path m_documents;
    std::unique_ptr<platform::Harness> m_harness;
    std::shared_ptr<vk::test::FakeHost> m_host;
    std::shared_ptr<platform::ModuleLoader> m_loader;
    platform::StageRenderer m_renderer;
};

std::string idOf(const std::string& faceName) { return faceName.substr(std::string("maleface").size()); }

void BM_GlowFrames(benchmark::State& state)
{
    for (auto _ : state) {
        Game game;
        if (!game.loaded() || game.toFirstRound().empty() || !game.untilPlay()) {
            state.SkipWithError("the memory game did not reach its play");
            return;
        }
        std::vector<double> times;
        for (int f = 0; f < 200; ++f) {
            auto at = game.centreOf("screen/c" + std::to_string(f % 5));
            times.push_back(game.frame([&] { game.harness().pointerMove(at.x, at.y); }));
        }
        auto* last = game.shown("screen/c4");
        if (!last || last->filters().empty()) {
            state.SkipWithError("the pointer did not make the characters glow");
            return;
        }
        report(state, summarise(times));
    }
}
BENCHMARK(BM_GlowFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BounceFrames(benchmark::State& state)
{
    for (auto _ : state) {
        Game game;
        auto heads = game.toFirstRound();
        if (!game.loaded() || heads.empty() || !game.untilPlay()) {
            state.SkipWithError("the memory game did not reach its play");
            return;
        }
        auto& h = game.harness();
        // Every head right but the first, which gets the second's: it blinks after the signs.
        for (int slot = 0; slot < 5; ++slot) {
            h.tapNamed("screen/c" + std::to_string(slot));
            game.runUntil([] { return false; }, 100);
            h.tapNamed("optionpanel/" + idOf(heads[std::size_t(slot == 0 ? 1 : slot)]));
            game.runUntil([] { return false; }, 100);
        }
        h.tapNamed("okbut");
        std::vector<double> times;
        // The signs' bounce (1 s), the wait and the correction, the blink and the fade out.
        times.push_back(game.frame());
        if (!game.shown("screen/correctsign") || !game.shown("screen/wrongsign")) {
            state.SkipWithError("the round was not graded");
            return;
        }
        for (int f = 1; f < 40 * 9; ++f)
            times.push_back(game.frame());
        report(state, summarise(times));
    }
}
BENCHMARK(BM_BounceFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ViewFrames(benchmark::State& state)
{
    for (auto _ : state) {
        Game game;
        if (!game.loaded()) {
            state.SkipWithError("the memory game did not load");
            return;
        }
        game.runUntil([] { return false; }, 1500);
        game.harness().tapNamed("startbut");
        game.runUntil([] { return false; }, 300);
        game.harness().tapNamed("option3");
        std::vector<double> times;
        // Slide up 1 s, down 1 s, banner 1 s, characters 1 s in, 5 s shown, 1 s out, 1 s in again.
        for (int f = 0; f < 40 * 11; ++f)
            times.push_back(game.frame());
        report(state, summarise(times));
    }
}
BENCHMARK(BM_ViewFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
