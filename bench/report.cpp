// The progress report with 10,000 marks for its learner (fifty a day over two hundred days, every
// exercise and level): from the tap on the menu's report button, as the host loads the module
// file, to the first rendered frame of the Exercise Log; a change of tab to the next frame; and
// the log's frames at 60 per second while a finger drags it. Each reports the median and the
// worst in milliseconds ("median_ms", "worst_ms").
#include "platform/Event.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Harness.h"
#include "platform/LoaderThreads.h"
#include "platform/Module.h"
#include "platform/Render.h"
#include "platform/Runtime.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "support/FakeHost.h"
#include "vk/HostInterface.h"
#include "vk/StudentDatabase.h"
#include "vk/StudentDatabaseCodec.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace platform;

namespace {

constexpr int kMarks = 10000;
constexpr int kPerDay = 50;
constexpr double kDayMs = 24.0 * 3600 * 1000;
constexpr double kFirstDay = 1704103200000.0; // 2024-01-01T10:00:00Z
constexpr int kSections[] = { 1, 2, 7, 9, 10, 11, 12 };

class FrameTimes {
public:
    explicit FrameTimes(benchmark::State& state)
        : m_state(state)
    {
    }
    ~FrameTimes()
    {
        if (m_times.empty())
            return;
        std::sort(m_times.begin(), m_times.end());
        m_state.counters["median_ms"] = m_times[m_times.size() / 2];
        m_state.counters["worst_ms"] = m_times.back();
    }
    template <class F> void time(F&& work)
    {
        auto start = std::chrono::steady_clock::now();
        work();
        m_times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }

private:
    benchmark::State& m_state;
    std::vector<double> m_times;
};

// The documents folder with one learner and the marks, made once.
const std::filesystem::path& documents()
{
    static std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vum-bench-report-XXXXXX").string();
        std::filesystem::path made = mkdtemp(pattern.data());
        vk::StudentDatabase store("vum_students.dat", "vum_profile.dat", 12, made);
        store.add_student("Anna");
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < kMarks; ++i) {
            vk::ProfileRec mark;
            mark.id = 1;
            mark.sectionid = kSections[i % std::size(kSections)];
            mark.level = 1 + (i / 7) % 3;
            mark.num = i % 6;
            mark.denom = 5;
            mark.score = 20.0 * (1 + i % 5);
            mark.param3 = 30000 + i % 1000;
            mark.timestamp = kFirstDay + kDayMs * (i / kPerDay) + 60000.0 * (i % kPerDay);
            vk::encodeProfileRec(mark, bytes);
        }
        std::ofstream(made / "sotrel" / "vum_profile.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return made;
    }();
    return folder;
}

struct Scene {
    Harness harness;
    StageRenderer renderer;
    std::shared_ptr<vk::test::FakeHost> host;
    std::shared_ptr<ModuleLoader> loader;

    Scene()
    {
        static bool fonts = false;
        if (!fonts) {
            fonts = true;
            std::string appFonts = std::string(VK_TEST_APP_DIR) + "/fonts";
            if (!std::filesystem::is_directory(appFonts) || !registerApplicationFonts(appFonts))
                registerApplicationFonts("/usr/share/fonts/truetype/andika");
        }
        setDocumentsDirectoryPath(documents().string());
        Runtime::instance().setFrameRate(60);
        host = harness.stage().addChild(std::make_shared<vk::test::FakeHost>(documents().string(), "a", documents()));
        renderer.render(harness.stage());
    }
    ~Scene() { setDocumentsDirectoryPath(""); }

    // What the host does for the report button, up to the first frame drawn: the module file
    // loaded, its first frame (the set-up) run and the stage rendered.
    void open()
    {
        loader = host->addChild(std::make_shared<ModuleLoader>());
        loader->load(std::string(VK_TEST_APP_DIR) + "/modules/report.so");
        while (!loader->content()) {
            LoaderThreads::waitIdle();
            harness.runtime().advance(0);
        }
        harness.frames(1);
        renderer.render(harness.stage());
    }
    void close()
    {
        loader->unload();
        host->removeChild(loader);
        loader.reset();
        harness.frames(1);
    }
    DisplayObject* tabButton(int n)
    {
        auto tab = loader->content()->child<Sprite>("tab" + std::to_string(n));
        return tab ? tab->getChildByName("but").get() : nullptr;
    }
};

void BM_OpenToFirstFrameOfTheLog(benchmark::State& state)
{
    Scene scene;
    FrameTimes times(state);
    for (auto _ : state) {
        times.time([&] { scene.open(); });
        scene.close();
    }
}
BENCHMARK(BM_OpenToFirstFrameOfTheLog)->Unit(benchmark::kMillisecond)->Iterations(15);

// Tabs 1, 2 and 3 in turn: the tap and the frame after it, rendered.
void BM_TabChange(benchmark::State& state)
{
    Scene scene;
    scene.open();
    FrameTimes times(state);
    std::vector<double> perTab[3];
    int next = 1;
    for (auto _ : state) {
        DisplayObject* button = scene.tabButton(next);
        auto b = button->getBounds(nullptr);
        auto start = std::chrono::steady_clock::now();
        times.time([&] {
            scene.harness.tap(b.x + b.width / 2, b.y + b.height / 2);
            scene.harness.frames(1);
            scene.renderer.render(scene.harness.stage());
        });
        perTab[next - 1].push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // The pie's opening and the bars' growing run on between taps, as they would.
        scene.harness.advance(1500);
        next = next % 3 + 1;
    }
    for (int t = 0; t < 3; ++t) {
        if (perTab[t].empty())
            continue;
        std::sort(perTab[t].begin(), perTab[t].end());
        state.counters["tab" + std::to_string(t + 1) + "_median_ms"] = perTab[t][perTab[t].size() / 2];
    }
}
BENCHMARK(BM_TabChange)->Unit(benchmark::kMillisecond)->Iterations(30);

// A finger dragging the log of fifty rows up and down, one move per frame.
void BM_LogScroll(benchmark::State& state)
{
    Scene scene;
    scene.open();
    auto tab3 = scene.loader->content()->child<Sprite>("tab3");
    auto scroller = tab3->getChildByName("_scroller");
    Point corner = scroller->localToGlobal({ 0, 0 });
    double x = corner.x + 500, top = corner.y + 60, bottom = corner.y + 438 - 60;
    double y = bottom, step = -12;
    scene.harness.pointerDown(x, y);
    DisplayObject* rows = nullptr;
    if (auto* holder = scroller->asContainer())
        for (const auto& c : holder->children())
            if (auto* inner = c->asContainer())
                if (auto found = inner->getChildByName("scrolllist"))
                    rows = found.get();
    double lowest = 0, highest = 0;
    FrameTimes times(state);
    for (auto _ : state) {
        y += step;
        if (y < top || y > bottom)
            step = -step;
        times.time([&] {
            scene.harness.pointerMove(x, y);
            scene.harness.frames(1);
            scene.renderer.render(scene.harness.stage());
        });
        if (rows) {
            lowest = std::min(lowest, rows->y());
            highest = std::max(highest, rows->y());
        }
    }
    scene.harness.pointerUp(x, y);
    // How far the rows travelled, to show the drag moved them.
    state.counters["travel_px"] = highest - lowest;
}
BENCHMARK(BM_LogScroll)->Unit(benchmark::kMillisecond)->Iterations(600);

}

BENCHMARK_MAIN();
