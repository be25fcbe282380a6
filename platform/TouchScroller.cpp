#include "platform/TouchScroller.h"

#include "platform/Event.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Only the last moments of a drag tell how fast the finger left the screen.
constexpr double kVelocityWindowMs = 100;
// Slower flicks than this (pixels per millisecond) end where the finger let go.
constexpr double kMinFlickSpeed = 0.05;
constexpr double kSpringBackSeconds = 0.4;
}

TouchScroller::TouchScroller(double windowWidth, double windowHeight, TouchScrollSettings settings)
    : m_settings(settings)
    , m_windowWidth(std::max(0.0, windowWidth))
    , m_windowHeight(std::max(0.0, windowHeight))
{
    // The viewport holds the content and is clipped by the window; the window shape is a child
    // of the scroller so that it stands where the scroller stands, for drawing and for hits.
    m_viewport = addChild(std::make_shared<Sprite>());
    m_viewport->setName("viewport");
    m_window = addChild(std::make_shared<Shape>());
    m_window->setName("window");
    m_viewport->setMask(m_window);
    drawWindow();
    on(MouseEvent::MOUSE_DOWN, this, &TouchScroller::onMouseDown);
    on(MouseWheelEvent::MOUSE_WHEEL, this, &TouchScroller::onWheel);
    on(Event::REMOVED_FROM_STAGE, this, &TouchScroller::onRemovedFromStage);
}

TouchScroller::~TouchScroller() { releasePointer(); }

void TouchScroller::drawWindow()
{
    m_window->graphics().clear();
    m_window->graphics().beginFill(0x000000);
    m_window->graphics().drawRect(0, 0, m_windowWidth, m_windowHeight);
    m_window->graphics().endFill();
    // The scroller's own face is invisible but takes presses between and beside the content's
    // parts, so a drag can start anywhere in the window.
    graphics().clear();
    graphics().beginFill(0xFFFFFF, 0);
    graphics().drawRect(0, 0, m_windowWidth, m_windowHeight);
    graphics().endFill();
}

void TouchScroller::setContent(std::shared_ptr<DisplayObject> content, double verticalPercent, double horizontalPercent)
{
    stopGlide();
    releasePointer();
    if (m_content && m_content != content)
        m_viewport->removeChild(m_content);
    m_content = std::move(content);
    m_offsetX = m_offsetY = 0;
    if (m_content)
        m_viewport->addChild(m_content);
    setVerticalPosition(verticalPercent);
    setHorizontalPosition(horizontalPercent);
}

void TouchScroller::setWindowSize(double width, double height)
{
    m_windowWidth = std::max(0.0, width);
    m_windowHeight = std::max(0.0, height);
    drawWindow();
    m_offsetX = std::clamp(m_offsetX, -horizontalRange(), 0.0);
    m_offsetY = std::clamp(m_offsetY, -verticalRange(), 0.0);
    placeContent();
}

double TouchScroller::verticalRange() const
{
    if (!m_content)
        return 0;
    Rect own = m_content->getBounds(m_content.get());
    double extent = own.isEmpty() ? 0 : own.bottom() * m_content->scaleY();
    return std::max(0.0, extent - m_windowHeight);
}

double TouchScroller::horizontalRange() const
{
    if (!m_content)
        return 0;
    Rect own = m_content->getBounds(m_content.get());
    double extent = own.isEmpty() ? 0 : own.right() * m_content->scaleX();
    return std::max(0.0, extent - m_windowWidth);
}

double TouchScroller::verticalPosition() const
{
    double range = verticalRange();
    return range > 0 ? -m_offsetY / range * 100 : 0;
}

double TouchScroller::horizontalPosition() const
{
    double range = horizontalRange();
    return range > 0 ? -m_offsetX / range * 100 : 0;
}

void TouchScroller::setVerticalPosition(double percent)
{
    stopGlide();
    m_offsetY = -verticalRange() * std::clamp(percent, 0.0, 100.0) / 100;
    placeContent();
}

void TouchScroller::setHorizontalPosition(double percent)
{
    stopGlide();
    m_offsetX = -horizontalRange() * std::clamp(percent, 0.0, 100.0) / 100;
    placeContent();
}

void TouchScroller::placeContent()
{
    if (m_content)
        m_content->setPosition(m_offsetX, m_offsetY);
}

bool TouchScroller::isGliding() const { return m_glide && m_glide->isPlaying(); }

void TouchScroller::onMouseDown(MouseEvent& e)
{
    Stage* s = stage();
    if (!s || !m_content)
        return;
    stopGlide();
    releasePointer();
    m_pressed = true;
    m_dragged = false;
    m_pressPoint = { e.stageX(), e.stageY() };
    m_pressOffsetX = m_offsetX;
    m_pressOffsetY = m_offsetY;
    m_samples.assign(1, { Runtime::instance().now(), m_pressPoint });
    // The finger may leave the window while it drags: the stage hears every move and release.
    m_pointerStage = s->sharedDispatcher();
    m_moveListener = s->addEventListener(
        MouseEvent::MOUSE_MOVE, [this](Event& ev) { onStageMove(ev); }, lifetime());
    m_upListener = s->addEventListener(
        MouseEvent::MOUSE_UP, [this](Event& ev) { onStageUp(ev); }, lifetime());
}

void TouchScroller::onWheel(MouseWheelEvent& e)
{
    if (m_settings.wheelSpeed <= 0 || !m_content || m_pressed)
        return;
    double step = e.delta() * m_settings.wheelSpeed * TouchScrollSettings::kWheelStep;
    stopGlide();
    if (m_settings.vertical)
        m_offsetY = std::clamp(m_offsetY + step, -verticalRange(), 0.0);
    else if (m_settings.horizontal)
        m_offsetX = std::clamp(m_offsetX + step, -horizontalRange(), 0.0);
    placeContent();
    Runtime::instance().requestRender();
}

double TouchScroller::dragOffset(double start, double travel, double range) const
{
    double raw = start + travel * (m_settings.stickToTouch ? 1.0 : 0.5);
    double space = m_settings.scrollSpace;
    // Past an end the content gives less and less, and never more than the scroll space.
    if (raw > 0)
        return space > 0 ? space * raw / (raw + space) : 0;
    if (raw < -range) {
        double excess = -range - raw;
        return -range - (space > 0 ? space * excess / (excess + space) : 0);
    }
    return raw;
}

void TouchScroller::onStageMove(Event& ev)
{
    auto* e = dynamic_cast<MouseEvent*>(&ev);
    if (!e || !m_pressed)
        return;
    Point p { e->stageX(), e->stageY() };
    double now = Runtime::instance().now();
    m_samples.push_back({ now, p });
    while (m_samples.size() > 2 && now - m_samples.front().time > kVelocityWindowMs)
        m_samples.erase(m_samples.begin());

    // Travel in the scroller's own coordinates, so a scaled list follows the finger exactly.
    Point from = globalToLocal(m_pressPoint);
    Point to = globalToLocal(p);
    double dx = m_settings.horizontal ? to.x - from.x : 0;
    double dy = m_settings.vertical ? to.y - from.y : 0;
    if (!m_dragged) {
        if (std::hypot(dx, dy) <= m_settings.holdArea)
            return;
        // The drag starts here, so the content does not jump by the hold area.
        m_dragged = true;
        m_pressPoint = p;
        m_pressOffsetX = m_offsetX;
        m_pressOffsetY = m_offsetY;
        return;
    }
    if (m_settings.horizontal)
        m_offsetX = dragOffset(m_pressOffsetX, dx, horizontalRange());
    if (m_settings.vertical)
        m_offsetY = dragOffset(m_pressOffsetY, dy, verticalRange());
    placeContent();
    Runtime::instance().requestRender();
}

void TouchScroller::onStageUp(Event& ev)
{
    if (!m_pressed)
        return;
    bool dragged = m_dragged;
    std::vector<Sample> samples = std::move(m_samples);
    releasePointer();
    m_dragged = dragged;

    double rangeX = horizontalRange(), rangeY = verticalRange();
    double targetX = m_offsetX, targetY = m_offsetY;
    double seconds = kSpringBackSeconds;
    if (dragged && samples.size() >= 2) {
        const Sample& first = samples.front();
        const Sample& last = samples.back();
        double dt = last.time - first.time;
        if (dt > 0) {
            Point a = globalToLocal(first.point), b = globalToLocal(last.point);
            double vx = m_settings.horizontal ? (b.x - a.x) / dt : 0;
            double vy = m_settings.vertical ? (b.y - a.y) / dt : 0;
            if (std::hypot(vx, vy) >= kMinFlickSpeed) {
                // An ease-out of the fifth power starts at five times its mean speed: gliding a
                // fifth of speed × time keeps the content at the speed the finger left it.
                seconds = m_settings.maxGlideSeconds;
                double ms = seconds * 1000;
                targetX += vx * ms / 5;
                targetY += vy * ms / 5;
            }
        }
    }
    targetX = std::clamp(targetX, -rangeX, 0.0);
    targetY = std::clamp(targetY, -rangeY, 0.0);
    if (targetX != m_offsetX || targetY != m_offsetY)
        glideTo(targetX, targetY, seconds);
}

void TouchScroller::glideTo(double x, double y, double seconds)
{
    stopGlide();
    double fromX = m_offsetX, fromY = m_offsetY;
    m_glide = Tween::create(
        [this, fromX, fromY, x, y](double f) {
            m_offsetX = fromX + (x - fromX) * f;
            m_offsetY = fromY + (y - fromY) * f;
            placeContent();
        },
        lifetime(), m_settings.glideEasing, 0, 1, seconds, true);
}

void TouchScroller::stopGlide()
{
    if (m_glide) {
        m_glide->stop();
        m_glide.reset();
    }
}

void TouchScroller::releasePointer()
{
    if (auto s = m_pointerStage.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_MOVE, m_moveListener);
        s->removeEventListener(MouseEvent::MOUSE_UP, m_upListener);
    }
    m_pointerStage.reset();
    m_pressed = false;
    m_dragged = false;
    m_samples.clear();
}

void TouchScroller::onRemovedFromStage(Event&)
{
    stopGlide();
    releasePointer();
}

void TouchScroller::destroy()
{
    stopGlide();
    releasePointer();
    if (m_content)
        m_viewport->removeChild(m_content);
    m_content.reset();
    m_offsetX = m_offsetY = 0;
}

} // namespace platform
