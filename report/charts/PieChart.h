#pragma once

#include "platform/EventDispatcher.h"
#include "platform/Shape.h"
#include "report/charts/PieAnimation.h"
#include "report/charts/PieDescription.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Event;
class MouseEvent;
class TextField;
class URLLoader;
}

namespace charts {

class ChartLegend;
class Tag;
class Wedge;

// A pie of named values drawn from a pie-chart description (see PieDescription): the wedges open
// one after another or all together, each with a value tag that shows where it fits; a tooltip
// follows the pointer over a wedge or tag; the legend's rows switch series off and on (the last
// one switched on stays on), after which the wedges move to their new sizes; text paragraphs
// stand above everything. All its text is in the device font.
//
// The chart is put on the display tree first and given its description once. Taken off the
// display tree it tears itself down and is not put back.
class PieChart : public platform::Sprite {
public:
    // With a path, the description is read from that local file once the chart is on the display
    // tree; the report gives none.
    explicit PieChart(std::string descriptionPath = "");
    ~PieChart() override;

    // Reads the description, draws the pie, the legend and the paragraphs and starts the
    // opening. Called once; a text that is not XML draws nothing.
    void parseXmlData(std::string_view text);
    // Releases every handler and takes every part off; also runs when the chart leaves the
    // display tree.
    void destroyassets();

    // What the chart shows, for its owner.
    const std::vector<std::shared_ptr<Wedge>>& wedges() const { return m_wedges; }
    const std::vector<std::shared_ptr<Tag>>& tags() const { return m_tags; }
    const std::vector<std::shared_ptr<ChartLegend>>& legendRows() const { return m_legends; }
    // Whether a move is under way, during which the legend's clicks change nothing.
    bool bMoving() const { return m_bMoving; }
    // Whether the opening is over (the legend then reacts and the tags show where they fit).
    bool opened() const { return m_opening && m_opening->finished(); }
    // Each series' share of the series switched on, from 0 to 1.
    const std::vector<double>& percent() const { return m_percent; }
    bool tooltipShown() const;
    std::string tooltipText() const;
    // True when there is nothing to draw (no series, or values that add up to nothing): the pie
    // then shows as an empty grey disc.
    bool isEmpty() const { return m_empty; }

    static constexpr double kDimmedAlpha = 0.6;

private:
    void onAddedToStage(platform::Event& e);
    void onRemovedFromStage(platform::Event& e);
    void makeLayers();
    double frameRate() const;

    void drawPieChart();
    void drawLegends();
    void drawTexts();
    void initValues();
    void drawEmptyPie();

    void startFrameHandler(void (PieChart::*handler)(platform::Event&));
    void stopFrameHandler();
    void onOpeningFrame(platform::Event& e);
    void openingDone();
    void startMoving(platform::Event& e);
    void evaluateTags();

    void showTip(int serie, platform::MouseEvent& e);
    void moveTip(platform::MouseEvent& e);
    void hideTip();
    void legendOver(int serie);
    void legendOut();
    void legendClick(int serie);

    std::string m_path;
    std::shared_ptr<platform::URLLoader> m_loader;
    bool m_parsed = false;
    bool m_destroyed = false;

    PieConfig m_config;
    std::vector<PieSerie> m_series;
    std::vector<PieParagraph> m_paragraphs;

    std::vector<double> m_values;
    std::vector<double> m_inivalues;
    std::vector<double> m_endvalues;
    std::vector<double> m_percent;
    std::vector<double> m_angles;
    std::vector<double> m_iniAngles;
    std::vector<double> m_midAngles;
    std::vector<double> m_endAngles;
    double m_sum = 0;
    double m_fps = 0;
    bool m_empty = false;

    std::optional<PieOpening> m_opening;
    std::optional<PieMove> m_move;
    bool m_bMoving = false;
    platform::ListenerId m_frameListener = 0;

    std::shared_ptr<platform::Sprite> m_pieLayer;
    std::shared_ptr<platform::Shape> m_emptyPie;
    std::shared_ptr<platform::Sprite> m_tooltipLayer;
    std::shared_ptr<platform::Shape> m_tooltipShape;
    std::shared_ptr<platform::TextField> m_tooltipText;
    std::shared_ptr<platform::Sprite> m_legendLayer;
    std::shared_ptr<platform::Sprite> m_paragraphLayer;
    std::vector<std::shared_ptr<Wedge>> m_wedges;
    std::vector<std::shared_ptr<Tag>> m_tags;
    std::vector<std::shared_ptr<ChartLegend>> m_legends;
    std::vector<std::shared_ptr<platform::TextField>> m_texts;
};

} // namespace charts
