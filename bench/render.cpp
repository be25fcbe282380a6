// Frame costs of the renderer: one iteration is one frame, the update of the scene and its render
// into the 1024 x 768 surface. Each benchmark reports the median frame in milliseconds
// ("median_ms") beside Google Benchmark's mean, since single slow frames (a window of a cache
// drawn again) matter less than the typical one.
#include "platform/Render.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Fonts.h"
#include "platform/Runtime.h"
#include "platform/Shape.h"
#include "platform/SimpleButton.h"
#include "platform/TextField.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>
#include <vector>

using namespace platform;

namespace {

constexpr double kPi = std::numbers::pi;

// Collects the time of every frame and reports their median.
class FrameTimer {
public:
    explicit FrameTimer(benchmark::State& state)
        : m_state(state)
    {
    }
    ~FrameTimer()
    {
        if (m_times.empty())
            return;
        std::sort(m_times.begin(), m_times.end());
        m_state.counters["median_ms"] = m_times[m_times.size() / 2];
        m_state.counters["p90_ms"] = m_times[m_times.size() * 9 / 10];
    }
    void begin() { m_start = std::chrono::steady_clock::now(); }
    void end()
    {
        m_times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count());
    }

private:
    benchmark::State& m_state;
    std::chrono::steady_clock::time_point m_start;
    std::vector<double> m_times;
};

void freshRuntime()
{
    static bool fonts = false;
    if (!fonts) {
        fonts = true;
        std::string appFonts = std::string(VK_TEST_APP_DIR) + "/fonts";
        if (!std::filesystem::is_directory(appFonts) || !registerApplicationFonts(appFonts))
            registerApplicationFonts("/usr/share/fonts/truetype/andika");
    }
    Runtime::reset(std::make_unique<ManualClock>());
    clearRenderCaches();
}

std::uint32_t colorAt(std::mt19937& rng) { return std::uniform_int_distribution<std::uint32_t>(0, 0xFFFFFF)(rng); }

// One piece of art: a gradient-filled outlined figure of one of five kinds, about `size` across.
void drawFigure(Graphics& g, int kind, double size, std::uint32_t c1, std::uint32_t c2)
{
    double h = size / 2;
    g.clear();
    g.lineStyle(1 + kind % 3, 0x202020);
    if (kind % 2)
        g.beginGradientFill(
            GradientType::Radial, { c1, c2 }, { 1, 1 }, { 0, 255 }, Graphics::gradientBox(size, size, 0, -h, -h));
    else
        g.beginGradientFill(
            GradientType::Linear, { c1, c2 }, { 1, 1 }, { 0, 255 }, Graphics::gradientBox(size, size, kPi / 2, -h, -h));
    switch (kind) {
    case 0:
        g.drawCircle(0, 0, h);
        break;
    case 1:
        g.drawRoundRect(-h, -h * 0.6, size, size * 0.6, size / 4);
        break;
    case 2:
        g.moveTo(-h, h * 0.5);
        g.curveTo(0, -h * 1.5, h, h * 0.5);
        g.lineTo(-h, h * 0.5);
        break;
    case 3:
        for (int i = 0; i <= 10; ++i) {
            double r = i % 2 ? h * 0.45 : h, a = i * kPi / 5 - kPi / 2;
            if (i == 0)
                g.moveTo(r * std::cos(a), r * std::sin(a));
            else
                g.lineTo(r * std::cos(a), r * std::sin(a));
        }
        break;
    default:
        g.drawEllipse(-h, -h * 0.7, size, size * 1.4);
        break;
    }
    g.endFill();
}

const char* const kWords[] = { "Huis van Lees", "Spelling", "Goed gedoen!", "Probeer weer", "Wiskunde", "Denke",
    "Kreatief", "Geheue", "Een plus twee", "Drie appels" };

std::shared_ptr<TextField> makeLabel(int i)
{
    auto t = std::make_shared<TextField>();
    t->setDefaultTextFormat(TextFormat("Andika", 18 + i % 3 * 6, 0x102040, i % 2 == 0));
    t->setBackground(i % 4 == 0);
    t->setBackgroundColor(0xFFFFE0);
    t->setText(kWords[i % 10]);
    t->setAutoSize(TextFieldAutoSize::Left);
    return t;
}

struct Mover {
    std::shared_ptr<DisplayObject> object;
    Shape* shape; // null for a text field
    int kind;
    double size;
    std::uint32_t c1, c2;
    double vx, vy;
};

// About 300 figures and 20 text fields over a full-screen gradient.
struct MixedScene {
    std::vector<Mover> movers;

    MixedScene()
    {
        Stage& stage = Runtime::instance().stage();
        stage.setQuality(StageQuality::High);
        auto back = stage.addChild(std::make_shared<Shape>());
        back->graphics().beginGradientFill(GradientType::Radial, { 0xFFFFFF, 0x3060C0 }, { 1, 1 }, { 0, 255 },
            Graphics::gradientBox(1024, 768, 0, 0, 0));
        back->graphics().drawRect(0, 0, 1024, 768);
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> ux(0, 1024), uy(0, 768), uv(-3, 3), us(20, 70);
        for (int i = 0; i < 300; ++i) {
            auto s = std::make_shared<Shape>();
            Mover m { s, s.get(), i % 5, us(rng), colorAt(rng), colorAt(rng), uv(rng), uv(rng) };
            drawFigure(s->graphics(), m.kind, m.size, m.c1, m.c2);
            s->setPosition(ux(rng), uy(rng));
            if (i % 7 == 0)
                s->setRotation(i * 13);
            stage.addChild(s);
            movers.push_back(std::move(m));
        }
        for (int i = 0; i < 20; ++i) {
            auto t = makeLabel(i);
            Mover m { t, nullptr, i, 0, 0, 0, uv(rng), uv(rng) };
            t->setPosition(ux(rng) * 0.8, uy(rng) * 0.9);
            stage.addChild(t);
            movers.push_back(std::move(m));
        }
    }

    void step(bool redraw)
    {
        for (auto& m : movers) {
            double x = m.object->x() + m.vx, y = m.object->y() + m.vy;
            if (x < 0 || x > 1024)
                m.vx = -m.vx;
            if (y < 0 || y > 768)
                m.vy = -m.vy;
            m.object->setPosition(x, y);
            if (!redraw)
                continue;
            if (m.shape)
                drawFigure(m.shape->graphics(), m.kind, m.size, m.c1, m.c2);
            else
                static_cast<TextField&>(*m.object).setText(kWords[(m.kind + int(x)) % 10]);
        }
    }
};

void runFrames(benchmark::State& state, const std::function<void()>& update)
{
    StageRenderer renderer;
    Stage& stage = Runtime::instance().stage();
    // The first frame fills the caches.
    update();
    renderer.render(stage);
    resetRenderStats();
    FrameTimer timer(state);
    for (auto _ : state) {
        timer.begin();
        update();
        renderer.render(stage);
        timer.end();
    }
    RenderStats s = renderStats();
    double frames = double(state.iterations());
    state.counters["rasterised_per_frame"] = s.contentRasterised / frames;
    state.counters["direct_per_frame"] = s.directDraws / frames;
    state.counters["cache_MB"] = s.cacheBytes / 1048576.0;
}

// 300 figures and 20 text fields moving by translation every frame: every one is a cached picture
// copied again.
void BM_MovingScene(benchmark::State& state)
{
    freshRuntime();
    MixedScene scene;
    runFrames(state, [&] { scene.step(false); });
}
BENCHMARK(BM_MovingScene)->Unit(benchmark::kMillisecond);

// The same scene with every figure's drawing made again, and every text set again, every frame:
// nothing can be cached.
void BM_RedrawnScene(benchmark::State& state)
{
    freshRuntime();
    MixedScene scene;
    runFrames(state, [&] { scene.step(true); });
}
BENCHMARK(BM_RedrawnScene)->Unit(benchmark::kMillisecond);

// The same scene where a tenth of the figures also turn every frame.
void BM_MovingSceneSomeTurning(benchmark::State& state)
{
    freshRuntime();
    MixedScene scene;
    runFrames(state, [&] {
        scene.step(false);
        for (std::size_t i = 0; i < scene.movers.size(); i += 10)
            scene.movers[i].object->setRotation(scene.movers[i].object->rotation() + 3);
    });
}
BENCHMARK(BM_MovingSceneSomeTurning)->Unit(benchmark::kMillisecond);

// A 2700-pixel-wide landscape of hills, trees and houses.
std::shared_ptr<Sprite> buildLandscape()
{
    Stage& stage = Runtime::instance().stage();
    auto land = stage.addChild(std::make_shared<Sprite>());
    land->graphics().beginGradientFill(GradientType::Linear, { 0x80C0FF, 0xFFFFFF }, { 1, 1 }, { 0, 255 },
        Graphics::gradientBox(2700, 768, kPi / 2, 0, 0));
    land->graphics().drawRect(0, 0, 2700, 768);
    auto hills = land->addChild(std::make_shared<Shape>());
    hills->graphics().beginGradientFill(GradientType::Radial, { 0x60E040, 0x208020 }, { 1, 1 }, { 0, 255 },
        Graphics::gradientBox(2700, 900, 0, 0, 300));
    hills->graphics().moveTo(0, 768);
    for (int x = 0; x < 2700; x += 300)
        hills->graphics().curveTo(x + 150, 350 + (x % 900) / 6, x + 300, 480);
    hills->graphics().lineTo(2700, 768);
    hills->graphics().lineTo(0, 768);
    std::mt19937 rng(3);
    for (int i = 0; i < 60; ++i) {
        auto s = land->addChild(std::make_shared<Shape>());
        drawFigure(s->graphics(), i % 5, 40 + (i * 17) % 80, colorAt(rng), colorAt(rng));
        s->setPosition(45.0 * i, 420 + (i * 37) % 280);
    }
    for (int i = 0; i < 6; ++i) {
        auto house = land->addChild(std::make_shared<Sprite>());
        house->graphics().lineStyle(4, 0x402010);
        house->graphics().beginFill(0xE0A060);
        house->graphics().drawRect(-80, -60, 160, 120);
        house->graphics().beginFill(0xC03020);
        house->graphics().moveTo(-100, -60);
        house->graphics().lineTo(0, -140);
        house->graphics().lineTo(100, -60);
        house->graphics().lineTo(-100, -60);
        house->setPosition(250 + i * 420, 520);
        house->setFilters({ DropShadowFilter { 6, 45, 0, 0.5, 8, 8 } });
    }
    return land;
}

// The menu's drag-scrolled landscape gliding 22 pixels a frame, slowing down.
void BM_LandscapeScroll(benchmark::State& state)
{
    freshRuntime();
    auto land = buildLandscape();
    double x = -495, step = 22;
    runFrames(state, [&] {
        x += step;
        step /= 1.02;
        if (x > 0 || x < -1676 || step < 0.5) {
            step = (x > -800 ? -22 : 22);
            x = std::clamp(x, -1676.0, 0.0);
        }
        land->setX(x);
    });
}
BENCHMARK(BM_LandscapeScroll)->Unit(benchmark::kMillisecond);

// A house's zoom: the landscape scaled from 1 to 2 in 12 frames at medium quality, then back.
void BM_LandscapeZoom(benchmark::State& state)
{
    freshRuntime();
    auto land = buildLandscape();
    Runtime::instance().stage().setQuality(StageQuality::Medium);
    int frame = 0;
    runFrames(state, [&] {
        int k = frame++ % 24;
        double t = k < 12 ? k / 11.0 : (23 - k) / 11.0;
        double s = 1 + t * t;
        land->setScale(s);
        land->setPosition(-900 * s + 512 * (s - 1) * 0.2, -384 * (s - 1));
    });
}
BENCHMARK(BM_LandscapeZoom)->Unit(benchmark::kMillisecond);

// The puzzle's board: an animated insect off the screen drawn into a 600 x 600 bitmap every
// frame and cut into 16 blocks shown on the stage.
void BM_PuzzleBoard(benchmark::State& state)
{
    freshRuntime();
    Stage& stage = Runtime::instance().stage();
    auto insect = std::make_shared<Sprite>();
    insect->graphics().beginGradientFill(
        GradientType::Radial, { 0xFFFFC0, 0x80C0FF }, { 1, 1 }, { 0, 255 }, Graphics::gradientBox(600, 600, 0, 0, 0));
    insect->graphics().drawRect(0, 0, 600, 600);
    auto body = insect->addChild(std::make_shared<Shape>());
    drawFigure(body->graphics(), 4, 260, 0x40A040, 0x106010);
    body->setPosition(300, 300);
    std::vector<std::shared_ptr<Shape>> legs;
    for (int i = 0; i < 6; ++i) {
        auto leg = insect->addChild(std::make_shared<Shape>());
        leg->graphics().lineStyle(8, 0x204010);
        leg->graphics().moveTo(0, 0);
        leg->graphics().curveTo(60, -30, 120, 20);
        leg->setPosition(300 + (i % 2 ? 60 : -60), 220 + (i / 2) * 80);
        leg->setScaleX(i % 2 ? 1 : -1);
        legs.push_back(leg);
    }
    auto wings = insect->addChild(std::make_shared<Shape>());
    drawFigure(wings->graphics(), 0, 200, 0xFFFFFF, 0xA0A0FF);
    wings->setPosition(300, 240);
    wings->setAlpha(0.6);
    auto board = std::make_shared<BitmapData>(600, 600, false, 0xFFFFFFFF);
    std::vector<std::shared_ptr<BitmapData>> blocks;
    for (int i = 0; i < 16; ++i) {
        blocks.push_back(std::make_shared<BitmapData>(150, 150, false, 0));
        auto b = stage.addChild(std::make_shared<Bitmap>(blocks.back(), true));
        b->setPosition(40 + (i % 4) * 160, 40 + (i / 4) * 160);
    }
    int frame = 0;
    runFrames(state, [&] {
        ++frame;
        for (std::size_t i = 0; i < legs.size(); ++i)
            legs[i]->setRotation(15 * std::sin(frame * 0.3 + i));
        wings->setScaleY(0.6 + 0.4 * std::abs(std::sin(frame * 0.5)));
        board->draw(*insect, {}, true);
        for (int i = 0; i < 16; ++i)
            blocks[i]->copyPixels(*board, { (i % 4) * 150.0, (i / 4) * 150.0, 150, 150 }, { 0, 0 });
    });
}
BENCHMARK(BM_PuzzleBoard)->Unit(benchmark::kMillisecond);

// The twelve bars of a chart on `panel`, each `stretch` taller than the one before.
void addBars(DisplayObjectContainer& panel, double stretch)
{
    for (int i = 0; i < 12; ++i) {
        auto bar = panel.addChild(std::make_shared<Shape>());
        drawFigure(bar->graphics(), 1, 40 + i * 5, 0xFF8000, 0xFFFF00);
        bar->setPosition(80 + i * 70, 500 - i * 20);
        bar->setScaleY(1 + i * stretch);
    }
}

// A report screen at 60 frames per second: charts, many labels and a glowing panel, with one
// small marker moving every frame and the rest still.
void BM_ReportScreen(benchmark::State& state)
{
    freshRuntime();
    Stage& stage = Runtime::instance().stage();
    auto panel = stage.addChild(std::make_shared<Sprite>());
    panel->graphics().lineStyle(10, 0xFFFFFF);
    panel->graphics().beginGradientFill(
        GradientType::Radial, { 0xFFFFFF, 0x4FBDF3 }, { 1, 1 }, { 0, 255 }, Graphics::gradientBox(1000, 740, 0, 0, 0));
    panel->graphics().drawRoundRect(0, 0, 1000, 740, 100);
    panel->setPosition(12, 14);
    panel->setFilters({ DropShadowFilter { 4, 45, 0, 1, 4, 4 } });
    addBars(*panel, 0.3);
    for (int i = 0; i < 40; ++i) {
        auto label = panel->addChild(makeLabel(i));
        label->setPosition(600 + (i % 2) * 190, 40 + (i / 2) * 32);
    }
    auto marker = stage.addChild(std::make_shared<Shape>());
    drawFigure(marker->graphics(), 3, 30, 0xFF0000, 0xFFFF00);
    int frame = 0;
    runFrames(state, [&] {
        ++frame;
        marker->setPosition(100 + (frame * 3) % 800, 700);
    });
}
BENCHMARK(BM_ReportScreen)->Unit(benchmark::kMillisecond);

// A screen the child leaves alone, at 60 frames per second: a glowing panel with bars and labels,
// buttons, groups cut by masks on and off the tree and a bitmap, none of which changes. Each frame
// only finds that nothing is to be drawn; in a window it is the frame loop's own cost.
void BM_StillScreen(benchmark::State& state)
{
    freshRuntime();
    Stage& stage = Runtime::instance().stage();
    auto panel = stage.addChild(std::make_shared<Sprite>());
    panel->graphics().beginFill(0xEEF7E8);
    panel->graphics().drawRoundRect(0, 0, 1000, 740, 40);
    panel->setPosition(12, 14);
    panel->setFilters({ DropShadowFilter { 4, 45, 0, 1, 4, 4 } });
    addBars(*panel, 0);
    for (int i = 0; i < 40; ++i) {
        auto row = stage.addChild(std::make_shared<Sprite>());
        row->setPosition(600 + (i % 2) * 190, 40 + (i / 2) * 32);
        row->addChild(makeLabel(i));
        if (i % 4 == 0) {
            auto clip = std::make_shared<Shape>();
            clip->graphics().beginFill(0);
            clip->graphics().drawCircle(40, 12, 30);
            row->setMask(clip);
        }
    }
    for (int i = 0; i < 8; ++i) {
        auto up = std::make_shared<Sprite>();
        drawFigure(up->graphics(), 2, 40, 0x3A9AD9, 0xFFFFFF);
        stage.addChild(std::make_shared<SimpleButton>(up))->setPosition(60 + i * 110, 680);
    }
    auto data = std::make_shared<BitmapData>(96, 96, true, 0xFF9B5DE5);
    stage.addChild(std::make_shared<Bitmap>(data))->setPosition(900, 20);
    runFrames(state, [] {});
}
BENCHMARK(BM_StillScreen)->Unit(benchmark::kMicrosecond);

// The closing animation: the landscape masked by a circle, off the tree, that shrinks every frame.
void BM_ClosingCircle(benchmark::State& state)
{
    freshRuntime();
    auto land = buildLandscape();
    land->setX(-600);
    auto circle = std::make_shared<Shape>();
    land->setMask(circle);
    int frame = 0;
    runFrames(state, [&] {
        double radius = 1200 - (frame++ % 60) * 20;
        circle->graphics().clear();
        circle->graphics().beginFill(0);
        circle->graphics().drawCircle(512, 384, radius);
    });
}
BENCHMARK(BM_ClosingCircle)->Unit(benchmark::kMillisecond);

// The drawing canvas: a full-screen bitmap shown zoomed and smoothed, panned every frame.
void BM_ZoomedCanvas(benchmark::State& state)
{
    freshRuntime();
    auto drawing = std::make_shared<BitmapData>(1024, 768, false, 0xFFFFFFFF);
    auto brush = std::make_shared<Shape>();
    drawFigure(brush->graphics(), 0, 40, 0xFF0000, 0x800000);
    for (int i = 0; i < 200; ++i)
        drawing->draw(*brush, Matrix::translation((i * 37) % 1024, (i * 53) % 768));
    auto view = Runtime::instance().stage().addChild(std::make_shared<Bitmap>(drawing, true));
    view->setScale(1.7);
    int frame = 0;
    runFrames(state, [&] {
        ++frame;
        view->setPosition(-200 - frame % 100, -150 - frame % 50);
    });
}
BENCHMARK(BM_ZoomedCanvas)->Unit(benchmark::kMillisecond);

// Raw costs for comparison: a full-screen radial gradient drawn afresh each frame.
void BM_FullScreenRadialUncached(benchmark::State& state)
{
    freshRuntime();
    auto s = Runtime::instance().stage().addChild(std::make_shared<Shape>());
    int frame = 0;
    runFrames(state, [&] {
        s->graphics().clear();
        s->graphics().beginGradientFill(GradientType::Radial, { 0xFFFFFF, std::uint32_t(frame++ & 0xFF) }, { 1, 1 },
            { 0, 255 }, Graphics::gradientBox(1024, 768, 0, 0, 0));
        s->graphics().drawRect(0, 0, 1024, 768);
    });
}
BENCHMARK(BM_FullScreenRadialUncached)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
