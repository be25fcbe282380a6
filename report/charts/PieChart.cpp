/*
 * Draws a pie with tags, legend, tooltip and paragraphs from an XML description, loaded when the
 * chart reaches the stage or handed straight to parseXmlData. Parsing builds all display objects
 * once, then a frame handler plays the opening; only when that ends do the legend rows react to
 * the pointer. A legend click changes the target values and starts a move, which recomputes the
 * angles and redraws the wedges frame by frame. Series, wedges, tags and legend rows share one
 * index. Leaving the stage tears everything down for good.
 */
#include "report/charts/PieChart.h"

#include "platform/Event.h"
#include "platform/Loader.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "report/charts/ChartLegend.h"
#include "report/charts/ChartText.h"
#include "report/charts/CommonFunctions.h"
#include "report/charts/PieGeometry.h"
#include "report/charts/Tag.h"
#include "report/charts/Wedge.h"

namespace charts {

using namespace platform;

namespace {

constexpr const char* kFont = "Arial";
constexpr std::uint32_t kEmptyFill = 0xF2F2F2;
constexpr std::uint32_t kEmptyRim = 0xB2B2B2;

TextFormat chartFormat(double size, std::uint32_t color, bool bold = false)
{
    return TextFormat(kFont, size, color & 0xFFFFFF, bold, false, false, TextFormatAlign::Left);
}

// Removes an object from whatever parent it has; a null pointer or an object without a parent is
// passed over, so teardown can call this at any stage of construction.
template <class T> void takeOff(const std::shared_ptr<T>& object)
{
    if (object && object->parent())
        object->parent()->removeChild(object.get());
}

}

PieChart::PieChart(std::string descriptionPath)
    : m_path(std::move(descriptionPath))
{
    setName("pieChart");
    on(Event::ADDED_TO_STAGE, this, &PieChart::onAddedToStage);
    on(Event::REMOVED_FROM_STAGE, this, &PieChart::onRemovedFromStage);
}

PieChart::~PieChart() = default;

void PieChart::onAddedToStage(Event& e)
{
    // Only the chart's own arrival counts, not an event aimed at another object, and a chart
    // already torn down does not start again.
    if (e.target() != this || m_destroyed)
        return;
    makeLayers();
    // With no path the chart waits for parseXmlData to be called. A description already parsed, or
    // a load already begun, is not started a second time.
    if (m_path.empty() || m_parsed || m_loader)
        return;
    // A description comes from a file of this machine only; the chart fetches nothing from the
    // network.
    if (URLLoader::isRemote(m_path)) {
        platform::logf("pie chart: a description is read from a local file, not from %s", m_path.c_str());
        return;
    }
    m_loader = std::make_shared<URLLoader>();
    // The handlers capture `this`, so they are registered with the chart's lifetime() as their
    // owner.
    m_loader->addEventListener(
        Event::COMPLETE, [this](Event&) { parseXmlData(m_loader->text()); }, lifetime());
    m_loader->addEventListener(
        ErrorEvent::IO_ERROR,
        [this](Event&) { platform::logf("pie chart: the description %s cannot be read", m_path.c_str()); }, lifetime());
    m_loader->load(URLRequest(m_path));
}

void PieChart::onRemovedFromStage(Event& e)
{
    if (e.target() == this)
        destroyassets();
}

// Both arrival on the stage and parsing call this, in either order, so the first call makes the
// layers and later ones return. The layers are not children of the chart until drawPieChart adds
// them.
void PieChart::makeLayers()
{
    if (m_pieLayer)
        return;
    m_pieLayer = std::make_shared<Sprite>();
    m_pieLayer->setName("pie");
    m_tooltipLayer = std::make_shared<Sprite>();
    m_tooltipLayer->setName("tooltip");
    m_tooltipLayer->setMouseEnabled(false);
    m_tooltipLayer->setMouseChildren(false);
    m_tooltipLayer->setVisible(false);
    m_tooltipLayer->setFilters({ DropShadowFilter { 1, 45, 0x000000, 1, 4, 4 } });
    m_tooltipShape = m_tooltipLayer->addChild(std::make_shared<Shape>());
    m_tooltipText = m_tooltipLayer->addChild(std::make_shared<TextField>());
    m_tooltipText->setMouseEnabled(false);
    m_tooltipText->setFilters({ readableHalo() });
    m_legendLayer = std::make_shared<Sprite>();
    m_legendLayer->setName("legend");
    m_paragraphLayer = std::make_shared<Sprite>();
    m_paragraphLayer->setName("paragraphs");
    m_paragraphLayer->setMouseEnabled(false);
}

// Parsing may happen before the chart is on a stage; the runtime's rate then stands in for the
// stage's.
double PieChart::frameRate() const
{
    if (const Stage* s = stage())
        return s->frameRate();
    return Runtime::instance().frameRate();
}

void PieChart::parseXmlData(std::string_view text)
{
    if (m_parsed || m_destroyed)
        return;
    // Set before parsing, so a description that turns out not to be XML also uses up the one
    // attempt, and later calls do nothing.
    m_parsed = true;
    auto description = parsePieDescription(text);
    if (!description) {
        platform::logf("pie chart: the description is not XML; nothing is drawn");
        return;
    }
    makeLayers();
    m_config = description->config;
    m_series = std::move(description->series);
    m_paragraphs = std::move(description->paragraphs);

    m_values.clear();
    for (const auto& s : m_series)
        m_values.push_back(s.value);
    // Three sets of values run side by side: m_values is what is drawn now, m_inivalues where a
    // move starts and m_endvalues where it leads. At rest they describe the same pie.
    m_inivalues = m_values;
    m_endvalues = m_values;
    m_percent.assign(m_series.size(), 0);
    double aimed = 0;
    for (double v : m_endvalues)
        aimed += drawableValue(v);
    // Shares are fractions, not percentages: values 1 and 3 give 0.25 and 0.75. When nothing is
    // drawable each share is 0 instead of a division by zero.
    for (std::size_t i = 0; i < m_series.size(); ++i)
        m_percent[i] = aimed > 0 ? drawableValue(m_endvalues[i]) / aimed : 0;

    drawPieChart();
    if (m_config.legend.visible)
        drawLegends();
    drawTexts();
}

// Derives all angles from m_values, so it must run after every change to them and before wedges or
// tags are drawn. The lists are rebuilt in series order, one entry per value.
void PieChart::initValues()
{
    auto arcs = wedgeArcs(m_values);
    m_sum = 0;
    for (double v : m_values)
        m_sum += drawableValue(v);
    m_angles.clear();
    m_iniAngles.clear();
    m_midAngles.clear();
    m_endAngles.clear();
    for (const auto& a : arcs) {
        m_angles.push_back(a.arc);
        m_iniAngles.push_back(a.start);
        m_midAngles.push_back(a.middle);
        m_endAngles.push_back(a.end());
    }
    // Written as a negation so that a sum that is not a number counts as empty too. The grey disc
    // follows this flag, also during a move.
    m_empty = !(m_sum > 0);
    if (m_emptyPie)
        m_emptyPie->setVisible(m_empty);
}

void PieChart::drawEmptyPie()
{
    m_emptyPie = m_pieLayer->addChild(std::make_shared<Shape>());
    m_emptyPie->setName("empty");
    double r = m_config.radius;
    if (r > 0) {
        Graphics& g = m_emptyPie->graphics();
        g.lineStyle(2, kEmptyRim);
        g.beginFill(kEmptyFill);
        g.drawCircle(0, 0, r);
        g.endFill();
    }
}

void PieChart::drawPieChart()
{
    double r = m_config.radius;
    // The description gives the top left corner of the pie's bounding square, while wedges are
    // drawn around the layer's origin. With x 20 and radius 100 the origin lands at 120.
    m_pieLayer->setPosition(m_config.x + r, m_config.y + r);
    // The disc comes before initValues, which sets its visibility, and before the wedges, so that
    // it lies behind them.
    drawEmptyPie();
    initValues();

    for (std::size_t i = 0; i < m_series.size(); ++i) {
        const PieSerie& s = m_series[i];
        int index = int(i);
        auto wedge = std::make_shared<Wedge>(index, r, s.innerColor, s.outerColor);
        // Each wedge starts with an arc of 0 at its final start angle; the opening then widens it.
        wedge->drawWedge(m_iniAngles[i], 0);
        wedge->addEventListener(
            MouseEvent::ROLL_OVER, [this, index](Event& e) { showTip(index, static_cast<MouseEvent&>(e)); },
            lifetime());
        wedge->addEventListener(
            MouseEvent::MOUSE_MOVE, [this](Event& e) { moveTip(static_cast<MouseEvent&>(e)); }, lifetime());
        wedge->addEventListener(
            MouseEvent::ROLL_OUT, [this](Event&) { hideTip(); }, lifetime());
        m_pieLayer->addChild(wedge);
        m_wedges.push_back(wedge);
    }
    TextFormat tagFormat = chartFormat(m_config.tag.size, 0);
    // Tags get a loop of their own so that all of them lie above all wedges; added in the first
    // loop, a tag could be covered by the next wedge. They carry the same pointer handlers, so the
    // tooltip also works over a tag.
    for (std::size_t i = 0; i < m_series.size(); ++i) {
        const PieSerie& s = m_series[i];
        int index = int(i);
        TextFormat format = tagFormat;
        format.color = s.tagColor & 0xFFFFFF;
        auto tag = std::make_shared<Tag>(index, fixedDecimals(s.value, m_config.tag.valueDecimals), format);
        tag->addEventListener(
            MouseEvent::ROLL_OVER, [this, index](Event& e) { showTip(index, static_cast<MouseEvent&>(e)); },
            lifetime());
        tag->addEventListener(
            MouseEvent::MOUSE_MOVE, [this](Event& e) { moveTip(static_cast<MouseEvent&>(e)); }, lifetime());
        tag->addEventListener(
            MouseEvent::ROLL_OUT, [this](Event&) { hideTip(); }, lifetime());
        m_pieLayer->addChild(tag);
        m_tags.push_back(tag);
    }

    // The rate is read once here and used for the opening and for later moves; a change of frame
    // rate afterwards alters their duration in seconds.
    m_fps = frameRate();
    addChild(m_pieLayer);
    addChild(m_tooltipLayer);
    addChild(m_legendLayer);
    addChild(m_paragraphLayer);
    m_opening.emplace(m_values, m_config.animation.openTime, m_fps, m_config.animation.synchronized);
    startFrameHandler(&PieChart::onOpeningFrame);
}

void PieChart::drawLegends()
{
    const auto& c = m_config.legend;
    m_legendLayer->setPosition(c.x, c.y);
    // The box is added first to lie behind the rows, but drawn after the loop, when their total
    // height is known.
    auto box = m_legendLayer->addChild(std::make_shared<Shape>());
    box->setName("box");
    TextFormat format = chartFormat(c.textSize, c.textColor);
    double y = 0;
    for (std::size_t i = 0; i < m_series.size(); ++i) {
        const PieSerie& s = m_series[i];
        auto row = std::make_shared<ChartLegend>(
            int(i), format, c.width, c.square, s.borderColor, s.innerColor, s.outerColor, c.legendBackColor);
        // The text must be set before the height is read, because a long name wraps. Rows 20 and
        // 34 high stand at 0 and 20, and the box becomes 54 high.
        row->setTxt(s.name);
        row->setY(y);
        y += row->height();
        m_legendLayer->addChild(row);
        m_legends.push_back(row);
    }
    Graphics& g = box->graphics();
    g.beginFill(c.backColor & 0xFFFFFF, c.backAlpha);
    g.drawRect(0, 0, c.width, y);
    g.endFill();
    auto outline = m_legendLayer->addChild(std::make_shared<Shape>());
    outline->setName("outline");
    outline->graphics().lineStyle(c.borderThick, c.borderColor & 0xFFFFFF, c.borderAlpha);
    outline->graphics().drawRect(0, 0, c.width, y);
}

void PieChart::drawTexts()
{
    for (const auto& p : m_paragraphs) {
        auto field = std::make_shared<TextField>();
        field->setMouseEnabled(false);
        CommonFunctions::fillText(*field, p.text, chartFormat(p.size, p.color, p.bold), p.width, true, p.align);
        field->setPosition(p.x, p.y);
        m_paragraphLayer->addChild(field);
        m_texts.push_back(field);
    }
}

// The opening and the move share one listener slot; stopping the old handler first ensures that
// only one of them runs per frame.
void PieChart::startFrameHandler(void (PieChart::*handler)(Event&))
{
    stopFrameHandler();
    m_frameListener = on(Event::ENTER_FRAME, this, handler);
}

void PieChart::stopFrameHandler()
{
    if (m_frameListener)
        removeEventListener(Event::ENTER_FRAME, m_frameListener);
    m_frameListener = 0;
}

void PieChart::onOpeningFrame(Event&)
{
    switch (m_opening->step()) {
    case PieOpening::Step::Grew:
        if (m_opening->synchronized()) {
            for (std::size_t i = 0; i < m_wedges.size(); ++i)
                m_wedges[i]->drawWedge(m_iniAngles[i], m_opening->fraction(i) * m_angles[i]);
        } else if (std::size_t k = m_opening->current(); k < m_wedges.size()) {
            // One after another, only the current wedge changes: the earlier ones keep the full
            // arc from their last step and the later ones still have none.
            m_wedges[k]->drawWedge(m_iniAngles[k], m_opening->fraction(k) * m_angles[k]);
        }
        break;
    case PieOpening::Step::Switched:
        break;
    case PieOpening::Step::Finished:
        stopFrameHandler();
        openingDone();
        break;
    }
}

// Listeners go on the legend buttons only here, so no click can start a move while the opening
// still uses the frame handler. The tags are placed for the first time as well.
void PieChart::openingDone()
{
    if (m_config.legend.visible) {
        for (const auto& row : m_legends) {
            int index = row->serie();
            const auto& button = row->button();
            button->addEventListener(
                MouseEvent::CLICK, [this, index](Event&) { legendClick(index); }, lifetime());
            button->addEventListener(
                MouseEvent::ROLL_OVER, [this, index](Event&) { legendOver(index); }, lifetime());
            button->addEventListener(
                MouseEvent::ROLL_OUT, [this](Event&) { legendOut(); }, lifetime());
        }
    }
    evaluateTags();
    m_bMoving = false;
}

// Centres each tag on its wedge's middle angle, at a share of the radius: distance 0.5 and radius
// 100 put it 50 from the centre. It relies on the angles of the latest initValues.
void PieChart::evaluateTags()
{
    double reach = m_config.tag.distance * m_config.radius;
    for (std::size_t i = 0; i < m_tags.size() && i < m_midAngles.size(); ++i) {
        Tag& tag = *m_tags[i];
        Point centre = pointAt(reach, m_midAngles[i]);
        Rect box { centre.x - tag.width() / 2, centre.y - tag.height() / 2, tag.width(), tag.height() };
        // The tag is moved even when its text will be hidden, so it is in place once the wedge has
        // room. A wedge without an arc shows no text, whatever the fit test says.
        tag.setPosition(box.x, box.y);
        tag.setTextShowed(m_angles[i] > 0 && tagFits(box, m_iniAngles[i], m_endAngles[i]));
    }
}

// Runs on every frame of a move. The step that reaches fraction 1 still draws, so the wedges stand
// exactly at the end values before the following frame ends the move.
void PieChart::startMoving(Event&)
{
    if (m_move->step() == PieMove::Step::Finished) {
        stopFrameHandler();
        // The values reached become the start of the next move.
        m_inivalues = m_endvalues;
        m_bMoving = false;
        evaluateTags();
        return;
    }
    // Going from 10 to 0, a series stands at 7.5 when the fraction is 0.25. Each wedge starts
    // where the arcs before it end, so all of them are redrawn even if a single value changes.
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_values[i] = m_move->between(drawableValue(m_inivalues[i]), drawableValue(m_endvalues[i]));
    initValues();
    for (std::size_t i = 0; i < m_wedges.size(); ++i)
        m_wedges[i]->drawWedge(m_iniAngles[i], m_angles[i]);
    evaluateTags();
}

bool PieChart::tooltipShown() const { return m_tooltipLayer && m_tooltipLayer->visible(); }

std::string PieChart::tooltipText() const { return m_tooltipText ? m_tooltipText->text() : ""; }

void PieChart::showTip(int serie, MouseEvent& e)
{
    if (serie < 0 || std::size_t(serie) >= m_series.size())
        return;
    const PieSerie& s = m_series[std::size_t(serie)];
    const auto& t = m_config.tooltip;
    std::string text;
    if (t.showName)
        text = s.name + "\n";
    // The value is the one in the description, not the passing value of a move, while the share
    // follows which series are switched on. A result may read "12 (25%)" under the name.
    text += fixedDecimals(s.value, t.valueDecimals);
    if (t.showPercent)
        text += " (" + fixedDecimals(100 * m_percent[std::size_t(serie)], t.percentDecimals) + "%)";

    TextFormat format = chartFormat(t.size, s.tooltipTextColor);
    CommonFunctions::fillText(*m_tooltipText, text, format, 100, false, "center");
    double w = m_tooltipText->width(), h = m_tooltipText->height();
    double xm = t.xmargin, ym = t.ymargin;
    Graphics& g = m_tooltipShape->graphics();
    g.clear();
    g.beginFill(s.tooltipBackColor & 0xFFFFFF);
    g.drawRect(-xm, -ym, w + 2 * xm, h + 2 * ym);
    g.endFill();
    g.beginFill(s.tooltipBackColor & 0xFFFFFF);
    // A small arrow, 6 wide and 3 deep, under the middle of the box. With the offset set below,
    // its tip ends at -h - 5 - ym + h + ym + 3 = -2, just above the pointer.
    g.moveTo(w / 2 - 3, h + ym);
    g.lineTo(w / 2 + 3, h + ym);
    g.lineTo(w / 2, h + ym + 3);
    g.lineTo(w / 2 - 3, h + ym);
    g.endFill();
    m_tooltipShape->setPosition(-w / 2, -h - 5 - ym);
    m_tooltipText->setPosition(-w / 2, -h - 5 - ym);
    // The layer is placed before it becomes visible, so the tooltip does not appear at its
    // previous spot.
    moveTip(e);
    m_tooltipLayer->setVisible(true);
}

void PieChart::moveTip(MouseEvent& e)
{
    if (!m_tooltipLayer)
        return;
    // The event carries stage coordinates, but the tooltip layer is a child of the chart and is
    // positioned in the chart's own.
    Point p = globalToLocal({ e.stageX(), e.stageY() });
    m_tooltipLayer->setPosition(p.x, p.y);
}

void PieChart::hideTip()
{
    if (m_tooltipLayer)
        m_tooltipLayer->setVisible(false);
}

void PieChart::legendOver(int serie)
{
    auto& row = *m_legends[std::size_t(serie)];
    row.setOver(true);
    bool on = row.isSelected();
    // Over a series that is switched on, the other wedges are dimmed. Over one switched off there
    // is no wedge to single out, so all keep full alpha.
    for (const auto& w : m_wedges)
        w->setAlpha(!on || w->serie() == serie ? 1 : kDimmedAlpha);
}

void PieChart::legendOut()
{
    for (const auto& row : m_legends)
        row->setOver(false);
    for (const auto& w : m_wedges)
        w->setAlpha(1);
}

void PieChart::legendClick(int serie)
{
    // A click during a move is dropped, not queued, so each move starts from settled values.
    if (m_bMoving || !opened())
        return;
    m_bMoving = true;
    std::size_t s = std::size_t(serie);
    auto& row = *m_legends[s];
    // Row, tag and target value must change together; going through one helper also lets the step
    // be undone exactly.
    auto toggle = [&](bool on) {
        row.setIsSelected(on);
        m_tags[s]->setSerieShowed(on);
        m_endvalues[s] = on ? m_series[s].value : 0;
    };
    toggle(!row.isSelected());

    bool anySelected = false;
    for (const auto& r : m_legends)
        anySelected = anySelected || r->isSelected();
    if (!anySelected) {
        // The last series switched on stays on.
        toggle(true);
        // The target values are back to what they were, so the shares still hold and no move is
        // needed; clearing the flag lets the next click in.
        m_bMoving = false;
        return;
    }
    // The shares are those of the pie after the move, so a tooltip shows them from its first
    // frame. With values 1, 3 and 4, switching off the last gives 0.25, 0.75 and 0.
    double aimed = 0;
    for (double v : m_endvalues)
        aimed += drawableValue(v);
    for (std::size_t i = 0; i < m_percent.size(); ++i)
        m_percent[i] = aimed > 0 ? drawableValue(m_endvalues[i]) / aimed : 0;
    // The pointer is usually still on the clicked row, whose hover had dimmed the other wedges;
    // the move is shown at full alpha.
    for (const auto& w : m_wedges)
        w->setAlpha(1);
    m_move.emplace(m_config.animation.moveTime, m_fps);
    startFrameHandler(&PieChart::startMoving);
}

// Undoes everything the chart built, once. Listeners go first, then the objects leave their
// parents, then the references are dropped, so nothing calls back into a half-dismantled chart.
void PieChart::destroyassets()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    // Holds a reference until the function returns, so the chart outlives its own teardown even if
    // the last outside reference goes away meanwhile.
    auto keep = sharedFromThis();
    stopFrameHandler();
    removeEventListeners(Event::ADDED_TO_STAGE);
    removeEventListeners(Event::REMOVED_FROM_STAGE);
    if (m_loader) {
        m_loader->close();
        m_loader.reset();
    }
    for (const auto& row : m_legends) {
        // Someone else may still hold the button, wedge or tag; without the chart's listeners it
        // can no longer call into the chart.
        row->button()->removeListenersOwnedBy(lifetime());
        takeOff(row);
    }
    for (const auto& w : m_wedges) {
        w->removeListenersOwnedBy(lifetime());
        takeOff(w);
    }
    for (const auto& t : m_tags) {
        t->removeListenersOwnedBy(lifetime());
        takeOff(t);
    }
    for (const auto& t : m_texts)
        takeOff(t);
    m_legends.clear();
    m_wedges.clear();
    m_tags.clear();
    m_texts.clear();
    takeOff(m_emptyPie);
    takeOff(m_pieLayer);
    takeOff(m_legendLayer);
    takeOff(m_paragraphLayer);
    takeOff(m_tooltipShape);
    takeOff(m_tooltipLayer);
    // Null is also a signal: tooltipShown, tooltipText, moveTip and hideTip test these pointers
    // and do nothing, or answer empty, after teardown.
    m_emptyPie.reset();
    m_pieLayer.reset();
    m_legendLayer.reset();
    m_paragraphLayer.reset();
    m_tooltipShape.reset();
    m_tooltipText.reset();
    m_tooltipLayer.reset();
}

} // namespace charts
