// Frame costs of the report's two charts at the report's 60 frames a second: one frame is the
// chart's own frame work (the opening step of the pie, the scroll tween of the bar chart) and
// the render of the stage into the 1024 x 768 surface. Each benchmark reports the median and the
// worst frame in milliseconds ("median_ms", "worst_ms").
#include "platform/Fonts.h"
#include "platform/Render.h"
#include "platform/Runtime.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "report/charts/BarChart.h"
#include "report/charts/ChartText.h"
#include "report/charts/PieChart.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

using namespace platform;

namespace {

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
        m_state.counters["frames"] = double(m_times.size());
    }
    template <class F> void time(F&& frame)
    {
        auto start = std::chrono::steady_clock::now();
        frame();
        m_times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }

private:
    benchmark::State& m_state;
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
    Runtime::instance().setFrameRate(60);
    // The report's cream page behind the charts.
    auto ground = Runtime::instance().stage().addChild(std::make_shared<Shape>());
    ground->graphics().beginFill(0xFFF6E0);
    ground->graphics().drawRect(0, 0, 1024, 768);
}

// The report's pie description of eight exercises.
std::string eightSections()
{
    const char* names[] = { "Lees", "Spelling", "Denke", "Kreatief", "Geheue", "Wiskunde - Optel",
        "Wiskunde - Aftrekking", "Wiskunde - Groepering" };
    const char* light[]
        = { "0xff0000", "0xf5d63d", "0xa85c2", "0xf7b26e", "0xd63df5", "0x7a9108", "0xdf2f2", "0x8a0f0f" };
    const char* dark[]
        = { "0xcc0000", "0xc2a30a", "0x86391", "0xf5993d", "0xcc0df2", "0x526105", "0xac2c2", "0x610505" };
    const double values[] = { 80, 72.5, 60, 35, 90, 55, 45, 12 };
    std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?><pieChart><config><pie x=\"250\" y=\"100\" "
                    "radius=\"200\"/><legends visible=\"true\" x=\"670\" y=\"120\" width=\"220\" square=\"10\" "
                    "textSize=\"14\" textColor=\"0x5e7086\" backColor=\"0xFFFFFF\" backAlpha=\"1\" "
                    "borderColor=\"0x587b8c\" borderThick=\"1\" borderAlpha=\"1\" legendBackColor=\"0xf2f2f2\"/>"
                    "<tooltip showName=\"true\" showPercent=\"true\" size=\"14\" xmargin=\"2\" ymargin=\"0\" "
                    "valueDecimals=\"0\" percentDecimals=\"1\"/><tag distance=\"0.7\" size=\"12\"/>"
                    "<animation openTime=\"0.5\" moveTime=\"0.1\" synchronized=\"false\"/></config><texts>"
                    "<paragraph align=\"center\" bold=\"true\" color=\"0x8e8a8a\" size=\"18\" x=\"250\" y=\"60\" "
                    "width=\"440\" text=\"Uitslag Analise\"/></texts><series>";
    for (int i = 0; i < 8; ++i)
        x += std::string("<serie name=\"") + names[i] + "\" borderColor=\"" + dark[i] + "\" innerColor=\"" + light[i]
            + "\" outerColor=\"" + dark[i] + "\" tooltipBackColor=\"" + dark[i]
            + "\" tooltipTextColor=\"0xFFFFFF\" tagColor=\"0xFFFFFF\" value=\"" + charts::shortestNumber(values[i])
            + "\"/>";
    return x + "</series></pieChart>";
}

// Every frame of the pie's opening, from the first frame after the description to the one that
// ends it, a fresh chart each time round.
void BM_PieOpening(benchmark::State& state)
{
    freshRuntime();
    Runtime& runtime = Runtime::instance();
    StageRenderer renderer;
    renderer.render(runtime.stage());
    std::string xml = eightSections();
    FrameTimes times(state);
    std::shared_ptr<charts::PieChart> chart;
    for (auto _ : state) {
        if (!chart || chart->opened()) {
            if (chart)
                runtime.stage().removeChild(chart);
            chart = runtime.stage().addChild(std::make_shared<charts::PieChart>());
            chart->parseXmlData(xml);
        }
        times.time([&] {
            runtime.advanceFrames(1);
            renderer.render(runtime.stage());
        });
    }
}
BENCHMARK(BM_PieOpening)->Unit(benchmark::kMillisecond)->Iterations(37 * 20);

// Every frame of the 1-second scroll of 18 grown bars, alternately to the end and back.
void BM_BarChartScroll(benchmark::State& state)
{
    freshRuntime();
    Runtime& runtime = Runtime::instance();
    StageRenderer renderer;
    auto chart = runtime.stage().addChild(std::make_shared<charts::BarChart>("", 980, 470, 1));
    chart->setPosition(22, 54);
    charts::BarData data;
    for (int i = 0; i < 18; ++i) {
        data.values.push_back(20 + (i * 37) % 81);
        data.xlabels.push_back(std::to_string(10 + i) + "/03/24\r14:07");
    }
    data.ylabels = { "0", "20", "40", "60", "80", "100" };
    chart->createbarchart("Vorderings-grafiek", "", "Punte", data, "0xff0000", 10, 40);
    runtime.advance(1500);
    renderer.render(runtime.stage());

    auto thumb = chart->thumb();
    auto limits = *chart->scrollBar();
    bool right = true;
    int frame = 0;
    FrameTimes times(state);
    for (auto _ : state) {
        if (frame % 61 == 0) {
            // A drag of the thumb to one end and its release start the next scroll.
            auto b = thumb->getBounds(nullptr);
            thumb->dispatchEvent(MouseEvent(MouseEvent::MOUSE_DOWN, true, b.x + 5, b.y + 5));
            thumb->setX(right ? limits.thumbRight : limits.thumbLeft);
            runtime.stage().dispatchEvent(MouseEvent(MouseEvent::MOUSE_UP, true, b.x + 5, b.y + 5));
            right = !right;
        }
        ++frame;
        times.time([&] {
            runtime.advanceFrames(1);
            renderer.render(runtime.stage());
        });
    }
}
BENCHMARK(BM_BarChartScroll)->Unit(benchmark::kMillisecond)->Iterations(61 * 10);

}

BENCHMARK_MAIN();
