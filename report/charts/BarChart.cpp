/*
 * Turns one XML bar description into a tree of sprites and text fields, then animates and scrolls
 * it. Data passes once through parseXMLData, which works out heights and positions, has drawBar
 * fill the bar container and has drawUI stack the layers around it. The per-bar vectors share one
 * index, so entry i of the description, heights, positions and bars means the same bar. After
 * that, events drive everything: timer ticks grow the bars, rolling over a bar shows its tooltip,
 * and dragging the thumb slides bars and labels together. Removal from the stage ends in teardown,
 * after which the chart cannot be filled again.
 */
#include "report/charts/BarChart.h"

#include "platform/Easing.h"
#include "platform/Event.h"
#include "platform/Loader.h"
#include "platform/Log.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "platform/Tween.h"
#include "report/charts/ChartText.h"
#include "report/charts/ToolTip.h"

#include <cmath>
#include <numbers>

namespace charts {

using namespace platform;

namespace {

constexpr const char* kFont = "Tahoma";
constexpr std::uint32_t kTextColor = 0x505050;
constexpr std::uint32_t kGridColor = 0x666666;
constexpr std::uint32_t kMiniatureColor = 0x505050;
constexpr std::uint32_t kThumbOutline = 0x4682B4;
constexpr double kOrdinarySize = 10;
constexpr double kTitleSize = 16;
constexpr double kSubtitleSize = 14;
constexpr double kTitleY = 5;
constexpr double kTitlePadding = 5;
constexpr double kYLabelX = 10;
constexpr double kGridOverhang = 10;
constexpr double kLabelMaskOverhang = 8;
constexpr double kMarkLabelGap = 15;
constexpr double kMiniatureBaseFromBottom = 10;
constexpr double kThumbBottomFromBottom = 8;
// Five more than the miniature's tallest bar. With the miniature's base 10 above the chart's
// bottom and the thumb's lower edge 8 above it, the thumb reaches 2 below the miniature and 3
// above it.
constexpr double kThumbHeight = BarArea::scrollbar_barHeight + 5;
constexpr double kGrowSeconds = 1;
constexpr double kScrollSeconds = 1;
// The share of the tooltip's width that lies to the left of the pointer.
constexpr double kToolTipLeftShare = 0.3;
constexpr double kToolTipGap = 2;

TextFormat ordinaryFormat(double size = kOrdinarySize, bool bold = false)
{
    return TextFormat(kFont, size, kTextColor, bold, false, false, TextFormatAlign::Left);
}

// A gradient that runs from the top of a box `width` × `height` at `top` down to its bottom.
Matrix verticalGradient(double width, double height, double top)
{
    constexpr double kGradientSquare = 1638.4;
    // The height goes into the x scale because the quarter turn that follows carries the x axis
    // onto the y axis. The shift then moves the centre onto the box: for a bar 30 wide and 120
    // high with its top at -120, that is (15, -60).
    Matrix m = Matrix::scaling(height / kGradientSquare, width / kGradientSquare)
                   .then(Matrix::rotation(std::numbers::pi / 2));
    m.tx = width / 2;
    m.ty = top + height / 2;
    return m;
}

// Does nothing for a null pointer or an object without a parent, so teardown can call it whatever
// state the chart has reached. The caller's own pointer still holds the object afterwards.
template <class T> void takeOff(const std::shared_ptr<T>& object)
{
    if (object && object->parent())
        object->parent()->removeChild(object.get());
}

}

// Draws nothing yet; it only stores the settings and registers the two stage handlers that start
// loading and clean up.
BarChart::BarChart(std::string descriptionPath, double width, double height, int interval)
    : m_path(std::move(descriptionPath))
    , m_area { width, height }
    , m_interval(interval)
{
    setName("barChart");
    on(Event::ADDED_TO_STAGE, this, &BarChart::onAddedToStage);
    on(Event::REMOVED_FROM_STAGE, this, &BarChart::onRemovedFromStage);
}

BarChart::~BarChart() = default;

// Loads at most once: a chart that is already parsed, loading or torn down is left alone, and so
// is one without a path, which waits for createbarchart.
void BarChart::onAddedToStage(Event& e)
{
    if (e.target() != this || m_destroyed || m_path.empty() || m_parsed || m_loader)
        return;
    // A description comes from a file of this machine only; the chart fetches nothing from the
    // network.
    if (URLLoader::isRemote(m_path)) {
        platform::logf("bar chart: a description is read from a local file, not from %s", m_path.c_str());
        return;
    }
    m_loader = std::make_shared<URLLoader>();
    m_loader->addEventListener(
        Event::COMPLETE, [this](Event&) { parseXMLData(m_loader->text()); }, lifetime());
    m_loader->addEventListener(
        ErrorEvent::IO_ERROR,
        [this](Event&) { platform::logf("bar chart: the description %s cannot be read", m_path.c_str()); }, lifetime());
    m_loader->load(URLRequest(m_path));
}

void BarChart::onRemovedFromStage(Event& e)
{
    if (e.target() == this)
        teardown();
}

// Takes the detour through XML so that plain lists and files share one parser and one drawing
// path, and so that description() can return the text either way.
void BarChart::createbarchart(const std::string& title, const std::string& subtitle, const std::string& ylabel,
    const BarData& data, const std::string& barColor, int spacing, int width)
{
    parseXMLData(writeBarDescription(title, subtitle, ylabel, data, barColor, spacing, width));
}

void BarChart::parseXMLData(std::string_view text)
{
    if (m_parsed || m_destroyed)
        return;
    // Set before the text is parsed, so a text that is not XML also uses up the single call; m_xml
    // keeps that text all the same.
    m_parsed = true;
    m_xml = std::string(text);
    auto description = parseBarDescription(text);
    if (!description) {
        platform::logf("bar chart: the description is not XML; nothing is drawn");
        return;
    }
    m_description = std::move(*description);

    std::vector<double> values, widths, marks;
    for (const auto& b : m_description.bars) {
        values.push_back(b.value);
        widths.push_back(b.width);
    }
    for (const auto& m : m_description.marks)
        marks.push_back(m.value);
    // The scale depends on both the bars and the marks, so it must be known before any height is
    // worked out.
    m_yMax = yMaxOf(values, marks);
    for (double v : values)
        m_heights.push_back(scaledHeight(v, m_area.height(), m_yMax));
    m_positions = barPositions(widths, m_description.settings.barSpacing);
    m_totalWidth = barsTotalWidth(widths, m_description.settings.barSpacing);

    // The containers must exist before drawBar, which fills m_barContainer, and drawUI, which
    // places both containers in m_main. m_main joins the chart last, when its content is complete.
    m_main = std::make_shared<Sprite>();
    m_main->setName("main");
    m_barContainer = std::make_shared<Sprite>();
    m_barContainer->setName("bars");
    m_xLabelContainer = std::make_shared<Sprite>();
    m_xLabelContainer->setName("xlabels");
    m_xLabelContainer->setMouseEnabled(false);
    m_xLabelContainer->setMouseChildren(false);
    drawBar();
    drawUI();
    addChild(m_main);
}

// The auto-size mode follows the format's alignment, so a centred format is all addXLabels needs
// to get a centred field.
std::shared_ptr<TextField> BarChart::makeText(const std::string& text, const TextFormat& format)
{
    auto field = std::make_shared<TextField>();
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setEmbedFonts(true);
    field->setAntiAliasType(AntiAliasType::Advanced);
    field->setMultiline(true);
    field->setDefaultTextFormat(format);
    field->setText(text);
    field->setAutoSize(format.align == TextFormatAlign::Center ? TextFieldAutoSize::Center : TextFieldAutoSize::Left);
    return field;
}

// Each bar is drawn upwards from its own y = 0, from -h to 0, so scaling it vertically leaves its
// foot on the base line. Drawing it at full height once means the animation changes only the
// scale.
void BarChart::drawBar()
{
    for (std::size_t i = 0; i < m_description.bars.size(); ++i) {
        const auto& b = m_description.bars[i];
        double h = m_heights[i];
        auto bar = std::make_shared<Sprite>();
        bar->setName("bar" + std::to_string(i));
        Graphics& g = bar->graphics();
        // A bar without height or width gets no shape but is still added, which keeps the indices
        // of m_bars in step with the heights and positions.
        if (h > 0 && b.width > 0) {
            g.beginFill(b.color);
            g.drawRect(0, -h, b.width, h);
            g.endFill();
            // Shades the plain colour beneath: a white veil of 30% at the top runs into a black
            // one of 15% at the foot.
            g.beginGradientFill(GradientType::Linear, { 0xFFFFFF, 0x000000 }, { 0.3, 0.15 }, { 0, 255 },
                verticalGradient(b.width, h, -h));
            g.drawRect(0, -h, b.width, h);
            g.endFill();
        }
        bar->setFilters({ DropShadowFilter { 3, 45, 0x000000, 0.6, 4, 4 } });
        bar->setX(m_positions[i]);
        // Collapsed until its timer tick starts the growth.
        bar->setScaleY(0);
        // The listener captures the bar's index instead of its pointer, so the bar does not end up
        // owning itself through its own listener.
        int index = int(i);
        bar->addEventListener(
            MouseEvent::ROLL_OVER, [this, index](Event& e) { onMouseOver(index, static_cast<MouseEvent&>(e)); },
            lifetime());
        bar->addEventListener(
            MouseEvent::MOUSE_MOVE, [this](Event& e) { onMoveToolTip(static_cast<MouseEvent&>(e)); }, lifetime());
        bar->addEventListener(
            MouseEvent::ROLL_OUT, [this](Event&) { onMouseOut(); }, lifetime());
        m_barContainer->addChild(bar);
        m_bars.push_back(bar);
    }
    if (!m_bars.empty()) {
        // One tick per bar, so the repeat count is the number of bars; with no bars there is no
        // timer at all.
        m_timer = std::make_shared<Timer>(m_interval, int(m_bars.size()));
        m_timer->addEventListener(
            TimerEvent::TIMER, [this](Event&) { animateNextBar(); }, lifetime());
        m_timer->start();
    }
    m_barContainer->setPosition(paddingLeft, m_area.baseLine());
}

// Runs on each timer tick. The timer's count starts at 1 here, so tick 1 grows bar 0 and tick 3
// grows bar 2.
void BarChart::animateNextBar()
{
    std::size_t k = std::size_t(m_timer->currentCount());
    if (k == 0 || k > m_bars.size())
        return;
    auto bar = m_bars[k - 1];
    double h = m_heights[k - 1];
    // Written as a negation so that a NaN height is caught as well; the tween below divides by h
    // and needs it above zero.
    if (!(h > 0)) {
        // A flat bar has nothing to grow; it stays collapsed and out of the pointer's way.
        return;
    }
    std::weak_ptr<Sprite> weak = bar;
    // The tween runs over the height and converts it to a scale: with h = 80, a value of 20 gives
    // 0.25 and 80 gives 1. It holds the bar weakly, so it does not keep a removed bar alive, while
    // m_tweens keeps the tween itself.
    m_tweens.push_back(Tween::create(
        [weak, h](double v) {
            if (auto b = weak.lock())
                b->setScaleY(v / h);
        },
        bar->lifetime(), easing::None::easeNone, 0, h, kGrowSeconds, true));
}

// The order of the addChild calls is the stacking order: the ground first, then headings, grid, y
// label, bars, x labels and scroll bar. drawGrid comes last because it puts the mark labels on
// top.
void BarChart::drawUI()
{
    const double W = m_area.chartWidth, H = m_area.chartHeight;
    const auto& s = m_description.settings;

    auto background = m_main->addChild(std::make_shared<Shape>());
    background->setName("background");
    background->graphics().beginFill(0xFFFFFF);
    background->graphics().drawRect(0, 0, W, H);
    background->graphics().endFill();

    // Measures the text, fixes the field at that size plus padding and centres it. In a chart 400
    // wide, a text 95 wide gets a field of 100 at x = 150. The field is returned so that the
    // subtitle can start where the title ends.
    auto heading = [&](const std::string& text, double size, bool bold, double y, const char* name) {
        auto field = makeText(text, ordinaryFormat(size, bold));
        field->setName(name);
        field->setAutoSize(TextFieldAutoSize::None);
        field->setWidth(field->textWidth() + kTitlePadding);
        field->setHeight(field->textHeight() + kTitlePadding);
        field->setPosition((W - field->width()) / 2, y);
        return m_main->addChild(field);
    };
    auto title = heading(s.title, kTitleSize, true, kTitleY, "title");
    heading(s.subtitle, kSubtitleSize, false, title->y() + title->height(), "subtitle");

    m_grid = m_main->addChild(std::make_shared<Shape>());
    m_grid->setName("grid");

    // The y label reads upwards: turned a quarter anticlockwise about its top-left corner, which
    // then becomes its bottom-left.
    auto ylabel = makeText(s.ylabel, ordinaryFormat());
    ylabel->setName("ylabel");
    ylabel->setRotation(-90);
    double middle = m_area.baseLine() - m_area.height() / 2;
    ylabel->setPosition(kYLabelX, middle + ylabel->width() / 2);
    m_main->addChild(ylabel);

    m_main->addChild(m_barContainer);
    // Both masks are children of m_main and not of the containers they clip, so they stay still
    // while the containers scroll. This one spans the full chart height and therefore cuts bars
    // only at the left and right.
    m_barMask = m_main->addChild(std::make_shared<Shape>());
    m_barMask->graphics().beginFill(0x000000);
    m_barMask->graphics().drawRect(paddingLeft, 0, m_area.width(), H);
    m_barMask->graphics().endFill();
    m_barContainer->setMask(m_barMask);
    m_xLabelMask = m_main->addChild(std::make_shared<Shape>());
    m_xLabelMask->graphics().beginFill(0x000000);
    // The labels' window reaches a little left of the bar area, so that the first bar's label,
    // wider than its bar, is not cut at its first digit.
    m_xLabelMask->graphics().drawRect(
        paddingLeft - kLabelMaskOverhang, m_area.baseLine(), m_area.width() + kLabelMaskOverhang, BarArea::labelBand);
    m_xLabelMask->graphics().endFill();
    m_xLabelContainer->setMask(m_xLabelMask);
    m_main->addChild(m_xLabelContainer);

    if (needsScrollBar(m_area, m_totalWidth))
        addScrollBar();
    if (m_description.showsXLabels())
        addXLabels();
    drawGrid();
}

// The grid's origin is the left end of the base line, the same as the bar container's, so heights
// from scaledHeight fit both and go in as negative y.
void BarChart::drawGrid()
{
    m_grid->setPosition(paddingLeft, m_area.baseLine());
    Graphics& g = m_grid->graphics();
    g.lineStyle(1, kGridColor);
    auto line = [&](double height) {
        // Lines fall on the middle of a row of pixels so they stay one pixel wide.
        double y = std::round(-height) - 0.5;
        g.moveTo(-kGridOverhang, y);
        g.lineTo(m_area.width(), y);
    };
    if (!(m_yMax > 0)) {
        // Nothing to scale against: the chart shows its base line and no marks.
        line(0);
        return;
    }
    for (const auto& mark : m_description.marks) {
        // Skips a mark that is negative, NaN or above the scale: it gets neither line nor label.
        if (!(mark.value >= 0) || mark.value > m_yMax)
            continue;
        double height = scaledHeight(mark.value, m_area.height(), m_yMax);
        line(height);
        auto label = makeText(mark.label, ordinaryFormat());
        label->setName("mark");
        // Right-aligns the label 15 short of the bar area and centres it on its line; a label 20
        // wide starts 35 left of the area.
        label->setPosition(
            paddingLeft - kMarkLabelGap - label->width(), m_area.baseLine() - height - label->height() / 2);
        m_markLabels.push_back(label);
    }
    // The mark labels stand above everything else of the chart.
    for (const auto& label : m_markLabels)
        m_main->addChild(label);
}

void BarChart::addXLabels()
{
    // Same origin as the bar container, so scrolling can give both the same x and keep each label
    // under its bar.
    m_xLabelContainer->setPosition(paddingLeft, m_area.baseLine());
    TextFormat centred = ordinaryFormat();
    centred.align = TextFormatAlign::Center;
    for (std::size_t i = 0; i < m_description.bars.size(); ++i) {
        const auto& b = m_description.bars[i];
        auto label = makeText(breakLabel(b.xLabel), centred);
        label->setName("xlabel" + std::to_string(i));
        // Centres the label on the bar: for a bar at 35 that is 30 wide, a label 44 wide goes to
        // 35 + 15 - 22 = 28.
        label->setPosition(m_positions[i] + b.width / 2 - label->width() / 2, 0);
        m_xLabelContainer->addChild(label);
        m_xLabels.push_back(label);
    }
}

// Called only when the bars overflow the area; otherwise m_scroll, m_thumb and m_miniature stay
// empty, which the drag handlers check for.
void BarChart::addScrollBar()
{
    const double H = m_area.chartHeight;
    m_scroll = scrollBarLayout(m_area, m_totalWidth);
    // The miniature is scaled to its own largest finite value, not to m_yMax, so its tallest bar
    // fills the band. With a largest value of 200, a bar of 50 takes a quarter of it. If no value
    // is above zero the factor is 0 and nothing is drawn.
    double largest = 0;
    for (const auto& b : m_description.bars)
        if (std::isfinite(b.value))
            largest = std::max(largest, b.value);
    double vertical = largest > 0 ? scrollbar_barHeight / largest : 0;

    m_miniature = m_main->addChild(std::make_shared<Shape>());
    m_miniature->setName("miniature");
    m_miniature->setPosition(paddingLeft, H - kMiniatureBaseFromBottom);
    Graphics& g = m_miniature->graphics();
    g.beginFill(kMiniatureColor);
    for (std::size_t i = 0; i < m_description.bars.size(); ++i) {
        const auto& b = m_description.bars[i];
        double h = b.value > 0 && std::isfinite(b.value) ? b.value * vertical : 0;
        if (h > 0)
            g.drawRect(m_scroll->scale * m_positions[i], -h, m_scroll->scale * b.width, h);
    }
    g.endFill();

    m_thumb = m_main->addChild(std::make_shared<Sprite>());
    m_thumb->setName("thumb");
    m_thumb->setButtonMode(true);
    Graphics& t = m_thumb->graphics();
    t.lineStyle(1, kThumbOutline);
    t.beginFill(0x000000, 0.2);
    t.drawRect(0, 0, m_scroll->thumbWidth, kThumbHeight);
    t.endFill();
    m_thumb->setPosition(m_scroll->thumbLeft, H - kThumbBottomFromBottom - kThumbHeight);
    m_thumb->on(MouseEvent::MOUSE_DOWN, this, &BarChart::scrollerMouseDown);
}

// Move and release are listened for on the stage, since the pointer may leave the thumb during a
// drag. m_dragging blocks a second press, which would overwrite the listener ids needed to remove
// the first pair.
void BarChart::scrollerMouseDown(MouseEvent& e)
{
    if (!m_thumb || m_dragging)
        return;
    Stage* s = stage();
    if (!s)
        return;
    m_dragging = true;
    // Where on the thumb it was gripped, in m_main's coordinates. Gripped at 130 with the thumb at
    // 120, the offset is 10, so moving to 150 asks for 140 and the thumb does not jump to the
    // pointer.
    m_dragOffset = m_main->globalToLocal({ e.stageX(), e.stageY() }).x - m_thumb->x();
    auto dispatcher = s->sharedDispatcher();
    // Held weakly, and kept so that the listeners can be removed without asking for stage() again.
    m_dragStage = dispatcher;
    m_stageMove = s->addEventListener(
        MouseEvent::MOUSE_MOVE, [this](Event& ev) { scrollerMouseMove(ev); }, lifetime());
    // Wherever the finger lifts, over the thumb or not, the drag ends.
    m_stageUp = s->addEventListener(
        MouseEvent::MOUSE_UP, [this](Event&) { scrollerMouseUp(); }, lifetime());
}

// Moves only the thumb, within the limits of the layout; the bars follow on release.
void BarChart::scrollerMouseMove(Event& e)
{
    auto* move = dynamic_cast<MouseEvent*>(&e);
    if (!move || !m_dragging || !m_thumb || !m_scroll)
        return;
    double x = m_main->globalToLocal({ move->stageX(), move->stageY() }).x - m_dragOffset;
    m_thumb->setX(m_scroll->clampThumb(x));
}

// Ends the drag, then glides the bars to the place that matches the thumb.
void BarChart::scrollerMouseUp()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    if (auto s = m_dragStage.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_MOVE, m_stageMove);
        s->removeEventListener(MouseEvent::MOUSE_UP, m_stageUp);
    }
    m_stageMove = m_stageUp = 0;
    if (!m_thumb || !m_barContainer)
        return;
    m_scroll = scrollBarLayout(m_area, m_totalWidth);
    double target = m_scroll->barsX(m_thumb->x());
    double from = m_barContainer->x();
    // A glide still under way is stopped first, or two tweens would set the same x. The new one
    // starts from where the bars are now.
    if (m_scrollTween)
        m_scrollTween->stop();
    std::weak_ptr<Sprite> bars = m_barContainer, labels = m_xLabelContainer;
    m_scrollTween = Tween::create(
        [bars, labels](double x) {
            if (auto b = bars.lock())
                b->setX(x);
            if (auto l = labels.lock())
                l->setX(x);
        },
        m_barContainer->lifetime(), easing::Regular::easeInOut, from, target, kScrollSeconds, true);
}

// Clears the previous tooltip first, so there is at most one. It becomes a child of the chart
// itself, added after m_main and so above it.
void BarChart::onMouseOver(int bar, MouseEvent& e)
{
    onMouseOut();
    const auto& b = m_description.bars[std::size_t(bar)];
    m_tooltip = std::make_shared<ToolTip>(b.valueText, breakLabel(b.xLabel), b.color);
    addChild(m_tooltip);
    placeToolTip(e.stageX(), e.stageY());
}

void BarChart::onMoveToolTip(MouseEvent& e)
{
    if (m_tooltip)
        placeToolTip(e.stageX(), e.stageY());
}

// Needs m_tooltip to be set. For a pointer at (100, 80) and a tooltip 50 by 30, the result is (85,
// 48), which puts its lower edge 2 above the pointer.
void BarChart::placeToolTip(double stageX, double stageY)
{
    Point p = globalToLocal({ stageX, stageY });
    m_tooltip->setPosition(
        std::round(p.x - kToolTipLeftShare * m_tooltip->width()), std::round(p.y - m_tooltip->height() - kToolTipGap));
}

void BarChart::onMouseOut()
{
    takeOff(m_tooltip);
    m_tooltip.reset();
}

// Runs once and also copes with a chart that was never parsed, whose parts are all null.
void BarChart::teardown()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    // Holds a reference to the chart until the end, so that it outlives the removal of its own
    // listeners and parts.
    auto keep = sharedFromThis();
    removeEventListeners(Event::ADDED_TO_STAGE);
    removeEventListeners(Event::REMOVED_FROM_STAGE);
    if (m_loader) {
        m_loader->close();
        m_loader.reset();
    }
    if (m_timer) {
        m_timer->stop();
        m_timer->removeListenersOwnedBy(lifetime());
        m_timer.reset();
    }
    // A chart removed in the middle of a drag still has its two listeners on the stage.
    if (auto s = m_dragStage.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_MOVE, m_stageMove);
        s->removeEventListener(MouseEvent::MOUSE_UP, m_stageUp);
    }
    m_dragging = false;
    for (const auto& bar : m_bars) {
        bar->removeListenersOwnedBy(lifetime());
        takeOff(bar);
    }
    m_bars.clear();
    for (const auto& label : m_markLabels)
        takeOff(label);
    for (const auto& label : m_xLabels)
        takeOff(label);
    m_markLabels.clear();
    m_xLabels.clear();
    if (m_thumb)
        m_thumb->removeListenersOwnedBy(lifetime());
    // The containers let go of their masks before the mask shapes are taken off and released.
    if (m_barContainer)
        m_barContainer->setMask(nullptr);
    if (m_xLabelContainer)
        m_xLabelContainer->setMask(nullptr);
    // The list holds raw pointers of a common base type, so the members that own the parts may be
    // reset only after this loop.
    for (auto* part : { static_cast<DisplayObject*>(m_barMask.get()), static_cast<DisplayObject*>(m_xLabelMask.get()),
             static_cast<DisplayObject*>(m_grid.get()), static_cast<DisplayObject*>(m_miniature.get()),
             static_cast<DisplayObject*>(m_thumb.get()), static_cast<DisplayObject*>(m_barContainer.get()),
             static_cast<DisplayObject*>(m_xLabelContainer.get()) }) {
        if (part && part->parent())
            part->parent()->removeChild(part);
    }
    // Clears what no member points to: the background, the headings and the y label.
    if (m_main)
        m_main->removeChildren();
    takeOff(m_main);
    onMouseOut();
    m_barMask.reset();
    m_xLabelMask.reset();
    m_grid.reset();
    m_miniature.reset();
    m_thumb.reset();
    m_barContainer.reset();
    m_xLabelContainer.reset();
    m_main.reset();
    m_tweens.clear();
    m_scrollTween.reset();
    m_description = {};
    m_xml.clear();
}

} // namespace charts
