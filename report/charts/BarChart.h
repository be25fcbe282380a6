#pragma once

#include "platform/EventDispatcher.h"
#include "platform/Shape.h"
#include "platform/TextFormat.h"
#include "report/charts/BarDescription.h"
#include "report/charts/BarLayout.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Event;
class MouseEvent;
class TextField;
class Timer;
class Tween;
class URLLoader;
}

namespace charts {

class ToolTip;

// A titled bar chart on a white ground: bars that grow one after another from the base line,
// grid lines at the y marks with their labels, a label under each bar, a y label that reads
// upwards, a tooltip over a bar, and, when the bars are wider than the bar area, a scroll bar
// at the bottom whose thumb scrolls them. All its text is in the embedded face.
//
// The chart is put on the display tree first and given its description once (createbarchart
// writes one from plain lists). Taken off the display tree it tears itself down.
class BarChart : public platform::Sprite {
public:
    static constexpr double paddingLeft = BarArea::paddingLeft;
    static constexpr double paddingRight = BarArea::paddingRight;
    static constexpr double scrollbar_barHeight = BarArea::scrollbar_barHeight;
    static constexpr double bottomSpace = BarArea::bottomSpace;

    // With a path, the description is read from that local file once the chart is on the display
    // tree; the report gives none. Bar k starts to grow `interval` × k milliseconds after the
    // description is read.
    BarChart(std::string descriptionPath, double width, double height, int interval);
    ~BarChart() override;

    // Writes a description of the data (see writeBarDescription) and draws it.
    void createbarchart(const std::string& title, const std::string& subtitle, const std::string& ylabel,
        const BarData& data, const std::string& barColor = "0xff0000", int spacing = 5, int width = 30);
    // Reads a description and draws the chart; called once.
    void parseXMLData(std::string_view text);

    // What the chart shows, for its owner.
    const BarArea& area() const { return m_area; }
    const std::string& description() const { return m_xml; }
    const std::vector<std::shared_ptr<platform::Sprite>>& bars() const { return m_bars; }
    const std::vector<std::shared_ptr<platform::TextField>>& xLabels() const { return m_xLabels; }
    double yMax() const { return m_yMax; }
    const std::shared_ptr<platform::Sprite>& thumb() const { return m_thumb; }
    std::optional<ScrollBarLayout> scrollBar() const { return m_scroll; }
    const std::shared_ptr<platform::Sprite>& barContainer() const { return m_barContainer; }
    const std::shared_ptr<ToolTip>& tooltip() const { return m_tooltip; }

private:
    void onAddedToStage(platform::Event& e);
    void onRemovedFromStage(platform::Event& e);
    void teardown();

    std::shared_ptr<platform::TextField> makeText(const std::string& text, const platform::TextFormat& format);
    void drawUI();
    void drawBar();
    void drawGrid();
    void addXLabels();
    void addScrollBar();
    void animateNextBar();

    void onMouseOver(int bar, platform::MouseEvent& e);
    void onMoveToolTip(platform::MouseEvent& e);
    void onMouseOut();
    void placeToolTip(double stageX, double stageY);

    void scrollerMouseDown(platform::MouseEvent& e);
    void scrollerMouseMove(platform::Event& e);
    void scrollerMouseUp();

    std::string m_path;
    BarArea m_area;
    int m_interval;
    std::shared_ptr<platform::URLLoader> m_loader;
    bool m_parsed = false;
    bool m_destroyed = false;

    std::string m_xml;
    BarDescription m_description;
    std::vector<double> m_heights;
    std::vector<double> m_positions;
    double m_totalWidth = 0;
    double m_yMax = 0;

    std::shared_ptr<platform::Sprite> m_main;
    std::shared_ptr<platform::Sprite> m_barContainer;
    std::shared_ptr<platform::Sprite> m_xLabelContainer;
    std::shared_ptr<platform::Shape> m_barMask;
    std::shared_ptr<platform::Shape> m_xLabelMask;
    std::shared_ptr<platform::Shape> m_grid;
    std::shared_ptr<platform::Shape> m_miniature;
    std::shared_ptr<platform::Sprite> m_thumb;
    std::vector<std::shared_ptr<platform::Sprite>> m_bars;
    std::vector<std::shared_ptr<platform::TextField>> m_xLabels;
    std::vector<std::shared_ptr<platform::TextField>> m_markLabels;
    std::shared_ptr<ToolTip> m_tooltip;

    std::shared_ptr<platform::Timer> m_timer;
    std::vector<std::shared_ptr<platform::Tween>> m_tweens;
    std::shared_ptr<platform::Tween> m_scrollTween;

    std::optional<ScrollBarLayout> m_scroll;
    bool m_dragging = false;
    double m_dragOffset = 0;
    std::weak_ptr<platform::EventDispatcher> m_dragStage;
    platform::ListenerId m_stageMove = 0;
    platform::ListenerId m_stageUp = 0;
};

} // namespace charts
