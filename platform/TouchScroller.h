#pragma once

#include "platform/Easing.h"
#include "platform/Shape.h"

#include <memory>
#include <vector>

namespace platform {

class Tween;
class MouseEvent;
class MouseWheelEvent;

// How a TouchScroller answers the finger.
struct TouchScrollSettings {
    bool vertical = true;
    bool horizontal = false;
    // How far the content can be pulled past either end; it springs back on release.
    double scrollSpace = 50;
    // The pointer's travel, in pixels, before a press becomes a drag. Below it the content
    // stands still, so a shaky tap does not move the list.
    double holdArea = 10;
    // Whether the content follows the finger one to one; otherwise it moves half as far.
    bool stickToTouch = true;
    // The glide after a flick, and the spring back from past an end.
    Easing glideEasing = easing::Strong::easeOut;
    // The longest glide, in seconds.
    double maxGlideSeconds = 1.5;
    // How far a notch of the mouse wheel over the window moves the content, in steps of
    // kWheelStep pixels; 0 leaves the wheel alone.
    double wheelSpeed = 0;
    static constexpr double kWheelStep = 8;
};

// A window onto a display object that the finger drags up and down (or sideways), with an eased
// glide after a flick. The content is shown through a mask of the window's size, so nothing
// outside the window shows or takes taps. Positions are read and set in per cent of the scroll
// range: 0 at the top (left), 100 at the bottom (right); a content smaller than the window has
// no range and stands at 0.
//
// The scroller listens for presses on itself (taps on the content bubble to it) and follows the
// pointer on the stage until the release. Taken off the display tree, it stops its glide and
// lets go of the pointer; the content stays its child until setContent or destroy. With a wheel
// speed, the mouse wheel over the window scrolls too, within the range and without a glide.
class VK_API TouchScroller : public Sprite {
public:
    TouchScroller(double windowWidth, double windowHeight, TouchScrollSettings settings = {});
    ~TouchScroller() override;

    const TouchScrollSettings& settings() const { return m_settings; }

    // Shows `content` in the window at the given position (per cent). Null shows nothing.
    void setContent(std::shared_ptr<DisplayObject> content, double verticalPercent = 0, double horizontalPercent = 0);
    const std::shared_ptr<DisplayObject>& content() const { return m_content; }

    double windowWidth() const { return m_windowWidth; }
    double windowHeight() const { return m_windowHeight; }
    void setWindowSize(double width, double height);

    // Per cent of the scroll range; outside 0..100 while the content is pulled past an end.
    double verticalPosition() const;
    double horizontalPosition() const;
    // Jumps there (clamped to 0..100), ending a glide.
    void setVerticalPosition(double percent);
    void setHorizontalPosition(double percent);
    // The scroll ranges in pixels: how far the content can move inside the window.
    double verticalRange() const;
    double horizontalRange() const;

    // Whether the press under way (or the last one) turned into a drag.
    bool dragged() const { return m_dragged; }
    bool isGliding() const;

    // Stops everything, removes the content and forgets it.
    void destroy();

private:
    void onMouseDown(MouseEvent& e);
    void onWheel(MouseWheelEvent& e);
    void onStageMove(Event& e);
    void onStageUp(Event& e);
    void onRemovedFromStage(Event& e);
    void releasePointer();
    void stopGlide();
    void glideTo(double x, double y, double seconds);
    void placeContent();
    void drawWindow();
    // The offset after a drag of `travel` from `start`, with the pull past the ends damped.
    double dragOffset(double start, double travel, double range) const;

    struct Sample {
        double time;
        Point point;
    };

    TouchScrollSettings m_settings;
    double m_windowWidth;
    double m_windowHeight;
    std::shared_ptr<Sprite> m_viewport;
    std::shared_ptr<Shape> m_window;
    std::shared_ptr<DisplayObject> m_content;
    // Content offsets: 0 at the top (left), down to minus the range at the bottom (right).
    double m_offsetX = 0;
    double m_offsetY = 0;

    bool m_pressed = false;
    bool m_dragged = false;
    Point m_pressPoint;
    double m_pressOffsetX = 0;
    double m_pressOffsetY = 0;
    std::vector<Sample> m_samples;
    // The stage that hears the drag, while a press is under way.
    std::weak_ptr<EventDispatcher> m_pointerStage;
    ListenerId m_moveListener = 0;
    ListenerId m_upListener = 0;

    std::shared_ptr<Tween> m_glide;
};

} // namespace platform
