// Frame times of the fruit-maths games at their 24 frames a second, in this process on the manual
// clock with the real module under a stand-in host:
//
//   AdditionGlideFrames  the frames in which the baskets glide in, over five rounds of easy
//   AdditionBlinkFrames  the frames in which the right answer blinks in the box after a wrong
//                        answer (OK on an empty box), over the same five rounds
//
// Each frame is timed from its update to the end of its render; the figures are the median and
// the worst in milliseconds, against a budget of 10 ms.
#include "platform/DisplayObject.h"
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
#include "vk/HostInterface.h"
#include "vk/StudentDatabase.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kAppDir = VK_TEST_APP_DIR;
// The content the build stages beside the application folder: the games' sounds.
const fs::path kContent = kAppDir.parent_path() / "content-stage";
constexpr double kFps = 24;

class StandInHost : public platform::Sprite, public vk::HostInterface {
public:
    explicit StandInHost(fs::path documents)
        : m_store("vum_students.dat", "vum_profile.dat", 12, std::move(documents))
    {
    }
    void loadContentInfo() override { }
    void selectLanguage(const std::string&) override { }
    void setStudentID(int) override { }
    int getStudentID() const override { return 1; }
    std::string getlanguage() const override { return "a"; }
    std::string assetsnativepath() const override { return kContent.string(); }
    vk::StudentDatabase& dbase() override { return m_store; }
    void storeResult(int, int, int, int, int) override { }
    void mutemusic() override { }
    void unmutemusic() override { }
    void loadmenu(const std::string&) override { }
    void openprogram(int) override { }
    void showreport() override { }
    void closeapp() override { }
    void goback(const std::string&) override { }
    std::string modulespath(const std::string& name) override { return "modules/" + name; }
    bool moduleloadfrombytearray() const override { return false; }
    void loadswf(const std::string&, int, bool) override { }

private:
    vk::StudentDatabase m_store;
};

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
    std::vector<double> glide;
    std::vector<double> blink;
    bool ok = false;
};

// Five rounds of the addition game on easy: every note tapped at its first number, every answer
// an empty box with OK, every frame of the glides and of the answer blinks timed.
Figures playAddition()
{
    Figures out;
    platform::registerApplicationFonts((kAppDir / "fonts").string());
    platform::setApplicationDirectoryPath(kAppDir.string());
    fs::path documents = fs::temp_directory_path() / ("vk-bench-fruit-" + std::to_string(getpid()));
    fs::create_directories(documents);
    {
        platform::Harness harness;
        platform::Runtime::instance().setFrameRate(kFps);
        platform::SoundMixer::backend();
        auto host = std::make_shared<StandInHost>(documents);
        harness.stage().addChild(host);
        auto loader = std::make_shared<platform::ModuleLoader>();
        host->addChild(loader);
        loader->load((kAppDir / "modules" / "wiskunde" / "wiskunde1.so").string());
        for (int i = 0; i < 5; ++i) {
            platform::LoaderThreads::waitIdle();
            harness.advance(0);
        }
        platform::StageRenderer renderer;
        auto frame = [&] {
            auto started = Clock::now();
            harness.advance(1000 / kFps);
            renderer.render(harness.stage());
            return msSince(started);
        };
        auto until = [&](const std::function<bool()>& done, double limitMs) {
            for (double t = 0; t <= limitMs; t += 1000 / kFps) {
                if (done())
                    return true;
                frame();
            }
            return done();
        };
        auto shows = [&](const char* path) { return harness.findShown(path) != nullptr; };
        if (!loader->content() || !until([&] { return shows("startbut"); }, 3000))
            return out;
        until([] { return false; }, 2600);
        harness.tapNamed("startbut");
        until([] { return false; }, 300);
        harness.tapNamed("option1");
        platform::DisplayObject* basket = nullptr;
        for (int round = 0; round < 5; ++round) {
            // The last round's baskets have left; the next ones glide in after the banner.
            if (round > 0 && !until([&] { return basket->x() <= -1000; }, 8000))
                return out;
            if (!until([&] { return (basket = harness.findShown("basket1")) && basket->x() > -1000; }, 8000))
                return out;
            while (basket->x() < 257.5)
                out.glide.push_back(frame());
            for (const char* note : { "note1/no1", "note2/no1" }) {
                if (!until([&] { return shows(note); }, 8000))
                    return out;
                harness.tapNamed(note);
            }
            if (!until([&] { return shows("eqpanel/okbut"); }, 12000))
                return out;
            until([] { return false; }, 1100);
            harness.tapNamed("eqpanel/okbut");
            // The blink starts 1.5 s after the answer and lasts 3 s.
            until([] { return false; }, 1500);
            for (int f = 0; f < int(3 * kFps); ++f)
                out.blink.push_back(frame());
        }
        out.ok = true;
        platform::LoaderThreads::waitIdle();
    }
    fs::remove_all(documents);
    return out;
}

void report(benchmark::State& state, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["worst_ms"] = times.empty() ? 0 : times.back();
    state.counters["frames"] = double(times.size());
    state.counters["budget_ms"] = 10;
}

const Figures& figures()
{
    static Figures f = playAddition();
    return f;
}

void BM_AdditionGlideFrames(benchmark::State& state)
{
    for (auto _ : state) {
        if (!figures().ok) {
            state.SkipWithError("the addition game did not play its five rounds");
            return;
        }
        report(state, figures().glide);
    }
}
BENCHMARK(BM_AdditionGlideFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AdditionBlinkFrames(benchmark::State& state)
{
    for (auto _ : state) {
        if (!figures().ok) {
            state.SkipWithError("the addition game did not play its five rounds");
            return;
        }
        report(state, figures().blink);
    }
}
BENCHMARK(BM_AdditionBlinkFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
