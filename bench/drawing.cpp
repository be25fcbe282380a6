// Figures of the drawing activity, measured on the real module in a headless harness: a brush
// segment and the frame that shows it, the fill of a page's largest region, undo and redo, the
// memory of 25 history levels, and the frames of a zoom animation. Each reports its median and its
// worst in milliseconds beside Google Benchmark's own figures.
#include "support/FakeHost.h"

#include "platform/BitmapData.h"
#include "platform/DrawingCanvas.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Harness.h"
#include "platform/ImageCodec.h"
#include "platform/LoaderThreads.h"
#include "platform/Module.h"
#include "platform/Render.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/SoundBackendRecorder.h"
#include "platform/Stage.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

using namespace platform;
namespace fs = std::filesystem;

namespace {

const fs::path kAppDir = VK_TEST_APP_DIR;

class Timings {
public:
    explicit Timings(benchmark::State& state, std::string prefix = "")
        : m_state(state)
        , m_prefix(std::move(prefix))
    {
    }
    ~Timings()
    {
        if (m_times.empty())
            return;
        std::sort(m_times.begin(), m_times.end());
        m_state.counters[m_prefix + "median_ms"] = m_times[m_times.size() / 2];
        m_state.counters[m_prefix + "worst_ms"] = m_times.back();
    }
    template <class F> void time(F&& f)
    {
        auto start = std::chrono::steady_clock::now();
        f();
        m_times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }

private:
    benchmark::State& m_state;
    std::string m_prefix;
    std::vector<double> m_times;
};

// The drawing module on a fake host, as the host shows it: its set-up done, the house open.
struct Activity {
    Activity()
    {
        static bool fonts = false;
        if (!fonts) {
            fonts = true;
            registerApplicationFonts((kAppDir / "fonts").string());
        }
        documents = fs::temp_directory_path() / "vk-bench-drawing";
        fs::remove_all(documents);
        fs::create_directories(documents);
        setDocumentsDirectoryPath(documents.string());
        harness = std::make_unique<Harness>();
        Runtime::instance().setFrameRate(40);
        // The application folder holds no recordings; the test back end plays them as silence.
        SoundMixer::backend();
        if (auto* r = SoundMixer::recorder())
            r->setPlayMissingFiles(true);
        host = std::make_shared<vk::test::FakeHost>(kAppDir.string(), "a", documents);
        harness->stage().addChild(host);
        loader = std::make_shared<ModuleLoader>();
        host->addChild(loader);
        loader->load((kAppDir / "modules/kreatief/kreatief.so").string());
        settle();
        harness->advance(100);
        settle();
        for (auto& c : loader->content()->children())
            if (auto found = std::dynamic_pointer_cast<DrawingCanvas>(c))
                canvas = found;
        // The set-up opens a page at random; the figures are taken on the house.
        tapNamed("toolbar/gallerybut");
        tapNamed("page1/s1");
        settle();
        renderer.render(harness->stage());
    }
    ~Activity()
    {
        LoaderThreads::waitIdle();
        loader.reset();
        host.reset();
        harness.reset();
        setDocumentsDirectoryPath("");
        fs::remove_all(documents);
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            LoaderThreads::waitIdle();
            harness->advance(0);
        }
    }
    void tapNamed(const std::string& name)
    {
        harness->tapNamed(name);
        harness->advance(800);
    }
    void render() { renderer.render(harness->stage()); }

    fs::path documents;
    std::unique_ptr<Harness> harness;
    std::shared_ptr<vk::test::FakeHost> host;
    std::shared_ptr<ModuleLoader> loader;
    std::shared_ptr<DrawingCanvas> canvas;
    StageRenderer renderer;
};

// A child's scribble: a wandering curve sampled as a finger moving fast gives it, ~25 px apart.
std::vector<Point> scribble(std::mt19937& rng, int samples)
{
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<Point> p;
    double x = 100 + 600 * u(rng), y = 100 + 500 * u(rng), heading = u(rng) * 6.283;
    for (int i = 0; i < samples; ++i) {
        heading += (u(rng) - 0.5) * 0.9;
        x = std::clamp(x + 25 * std::cos(heading), 20.0, 820.0);
        y = std::clamp(y + 25 * std::sin(heading), 20.0, 740.0);
        p.push_back({ x, y });
    }
    return p;
}

void chooseBrush(Activity& a, int preset)
{
    a.tapNamed("toolbar/brushtool");
    a.tapNamed("toolbar/brushesbut");
    a.tapNamed("brushpanel/s" + std::to_string(preset));
}

// One pointer move of a stroke with the big brush (size 20), and the frame that shows it: the
// segment painted, then the whole screen drawn; at the smallest zoom, and zoomed in twice, where
// the drawing is drawn scaled and smoothed on every frame.
void BM_BrushSegmentAndFrame(benchmark::State& state)
{
    Activity a;
    for (int i = 0; i < state.range(0); ++i)
        a.tapNamed("toolbar/zoominbut");
    chooseBrush(a, 3);
    std::mt19937 rng(1);
    Timings segment(state, "segment_"), frame(state, "frame_");
    for (auto _ : state) {
        auto points = scribble(rng, 40);
        a.harness->pointerDown(points[0].x, points[0].y);
        for (std::size_t i = 1; i < points.size(); ++i) {
            segment.time([&] { a.harness->pointerMove(points[i].x, points[i].y); });
            frame.time([&] { a.render(); });
        }
        a.harness->pointerUp(points.back().x, points.back().y);
        a.harness->advance(400);
        a.render();
    }
}
BENCHMARK(BM_BrushSegmentAndFrame)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(30);

// The fill of the largest region of the page (its sky), in alternating colours so that every fill
// changes it; the first one also makes the walls from the line art.
void BM_FillLargestRegion(benchmark::State& state)
{
    Activity a;
    Timings fill(state);
    bool first = true;
    int pot = 1;
    for (auto _ : state) {
        a.tapNamed("toolbar/colorselect");
        a.tapNamed("colorpicker/c" + std::to_string(pot));
        pot = pot % 10 + 1;
        if (first) {
            auto start = std::chrono::steady_clock::now();
            a.harness->tap(300, 60);
            state.counters["first_ms"]
                = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            first = false;
            continue;
        }
        fill.time([&] { a.harness->tap(300, 60); });
    }
}
BENCHMARK(BM_FillLargestRegion)->Unit(benchmark::kMillisecond)->Iterations(30);

// Undo and redo of a typical stroke, and of the fill of the sky.
void BM_UndoRedo(benchmark::State& state)
{
    Activity a;
    chooseBrush(a, 2);
    std::mt19937 rng(2);
    for (int i = 0; i < 10; ++i) {
        auto points = scribble(rng, 16);
        a.harness->drag(points.front(), points.back(), 16);
    }
    Timings undo(state, "stroke_undo_"), redo(state, "stroke_redo_");
    for (auto _ : state) {
        undo.time([&] { a.canvas->historyBack(); });
        redo.time([&] { a.canvas->historyForward(); });
    }
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_UndoRedoFill(benchmark::State& state)
{
    Activity a;
    a.harness->tap(300, 60);
    Timings undo(state, "fill_undo_"), redo(state, "fill_redo_");
    for (auto _ : state) {
        undo.time([&] { a.canvas->historyBack(); });
        redo.time([&] { a.canvas->historyForward(); });
    }
}
BENCHMARK(BM_UndoRedoFill)->Unit(benchmark::kMillisecond)->Iterations(100);

// The bytes the history holds after 25 typical strokes of 16 samples with the three sizes, and
// after 25 fills of large regions, against the 3 MiB of one copy of the drawing.
void BM_HistoryMemory(benchmark::State& state)
{
    for (auto _ : state) {
        Activity a;
        std::mt19937 rng(3);
        const int presets[] = { 1, 2, 3 };
        for (int i = 0; i < 25; ++i) {
            if (i % 8 == 0)
                chooseBrush(a, presets[(i / 8) % 3]);
            auto points = scribble(rng, 16);
            a.harness->pointerDown(points[0].x, points[0].y);
            for (auto& p : points)
                a.harness->pointerMove(p.x, p.y);
            a.harness->pointerUp(points.back().x, points.back().y);
        }
        state.counters["strokes_MiB"] = double(a.canvas->historyBytes()) / (1 << 20);
        state.counters["levels"] = a.canvas->historyLength() - 1;

        a.tapNamed("toolbar/filltool");
        const Point places[] = { { 300, 60 }, { 60, 720 }, { 300, 540 }, { 405, 330 }, { 720, 380 } };
        for (int i = 0; i < 25; ++i) {
            a.tapNamed("toolbar/colorselect");
            a.tapNamed("colorpicker/c" + std::to_string(i % 10 + 1));
            a.harness->tap(places[i % 5].x, places[i % 5].y);
        }
        state.counters["fills_MiB"] = double(a.canvas->historyBytes()) / (1 << 20);
    }
}
BENCHMARK(BM_HistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The frames of a zoom animation at 40 frames a second, in and out across the whole range: the
// frame's work (the tween) and the whole screen drawn.
void BM_ZoomAnimationFrame(benchmark::State& state)
{
    Activity a;
    a.harness->tap(300, 60);
    Timings frame(state);
    for (auto _ : state) {
        for (const char* button : { "toolbar/zoominbut", "toolbar/zoominbut", "toolbar/zoominbut", "toolbar/zoominbut",
                 "toolbar/zoomoutbut", "toolbar/zoomoutbut", "toolbar/zoomoutbut", "toolbar/zoomoutbut" }) {
            a.harness->tapNamed(button);
            for (int f = 0; f < 20; ++f)
                frame.time([&] {
                    a.harness->advance(25);
                    a.render();
                });
            a.harness->advance(200);
            a.render();
        }
    }
}
BENCHMARK(BM_ZoomAnimationFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// A page coloured the way a child colours it: its regions filled in many colours and a few strokes.
void colourPage(Activity& a)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> ux(10, 830), uy(10, 758);
    for (int i = 0; i < 40; ++i) {
        a.tapNamed("toolbar/colorselect");
        a.tapNamed("colorpicker/c" + std::to_string(i % 10 + 1));
        a.harness->tap(ux(rng), uy(rng));
    }
    chooseBrush(a, 2);
    for (int i = 0; i < 6; ++i) {
        auto points = scribble(rng, 16);
        a.harness->pointerDown(points[0].x, points[0].y);
        for (auto& p : points)
            a.harness->pointerMove(p.x, p.y);
        a.harness->pointerUp(points.back().x, points.back().y);
    }
    a.harness->advance(400);
}

// The PNG of the whole coloured drawing, with its line art: exported, encoded with fast
// compression and written through a temporary file and a rename; and the encoding alone.
void BM_SavePng(benchmark::State& state)
{
    Activity a;
    colourPage(a);
    Timings whole(state, "export_encode_write_"), encode(state, "encode_");
    const File file = File::documentsDirectory().resolvePath("mypics/bench.png");
    std::size_t bytes = 0;
    for (auto _ : state) {
        whole.time([&] {
            auto picture = a.canvas->exportDrawing();
            cairo_surface_t* s = picture->surface();
            cairo_surface_flush(s);
            auto png = ImageCodec::encodePng(cairo_image_surface_get_data(s), picture->width(), picture->height(),
                cairo_image_surface_get_stride(s));
            bytes = png ? png->size() : 0;
            if (png)
                file.writeAll(*png);
        });
        auto picture = a.canvas->exportDrawing();
        encode.time([&] {
            cairo_surface_t* s = picture->surface();
            auto png = ImageCodec::encodePng(cairo_image_surface_get_data(s), picture->width(), picture->height(),
                cairo_image_surface_get_stride(s));
            benchmark::DoNotOptimize(png);
        });
    }
    state.counters["png_KiB"] = double(bytes) / 1024;
}
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond)->Iterations(20);

// The opening of a page that has an autosave, from the tap on its item in the gallery to the
// frame that shows it: the page left is autosaved, the file read, decoded on a worker and drawn
// in under its line art, and the screen drawn.
void BM_OpenPageWithAutosave(benchmark::State& state)
{
    Activity a;
    // Pages 1 and 2 of the gallery's first page, both coloured and autosaved.
    a.tapNamed("toolbar/gallerybut");
    a.tapNamed("page1/s1");
    colourPage(a);
    a.tapNamed("toolbar/gallerybut");
    a.tapNamed("page1/s2");
    colourPage(a);
    Timings open(state, "tap_to_shown_");
    int next = 1;
    for (auto _ : state) {
        a.tapNamed("toolbar/gallerybut");
        auto* item = a.harness->findShown("page1/s" + std::to_string(next));
        const Rect r = item->getBounds(nullptr);
        open.time([&] {
            a.harness->tap(r.x + r.width / 2, r.y + r.height / 2);
            const std::string page = "img" + std::to_string(next);
            for (int turns = 0; turns < 1000 && (!a.canvas->overlay() || a.canvas->overlay()->name() != page);
                 ++turns) {
                LoaderThreads::waitIdle();
                a.harness->advance(0);
            }
            a.render();
        });
        a.harness->advance(800);
        next = 3 - next;
    }
}
BENCHMARK(BM_OpenPageWithAutosave)->Unit(benchmark::kMillisecond)->Iterations(20);

}

BENCHMARK_MAIN();
