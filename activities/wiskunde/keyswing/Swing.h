#pragma once

#include "platform/EventDispatcher.h"
#include "platform/Geometry.h"

#include <functional>
#include <memory>

namespace platform {
class Timer;
class TimerEvent;
}

namespace keyswing {

// The swing of a key tag: a timer pulls the end of the tag's chain along an arc below the tag,
// left and right, each swing narrower and slower than the last, until the key hangs still. The
// arc is in the tag's own coordinates; `move` receives every point it asks the chain to reach.
//
// The values are the tag's own and keep the names it has always used for them. The speeds are
// delays in milliseconds between ticks, so the swing runs the same at any frame rate.
class Swing : public platform::LifetimeToken {
public:
    using Move = std::function<void(platform::Point)>;

    explicit Swing(Move move);
    ~Swing() override;
    Swing(const Swing&) = delete;
    Swing& operator=(const Swing&) = delete;

    // A pointer move over the tag: full bounds and base speed again, the end pulled to where the
    // swing stands, and the timer running (starting it again changes nothing).
    void pushkeytag();
    // Stops the timer for good and lets go of it; nothing moves after this.
    void stop();
    bool running() const;
    // The delay the timer will wait before its next tick.
    double delay() const;

    static double deg2rad(double degrees);

    // The full swing between its bounds at the base speed, and how each turn narrows and slows it.
    static constexpr double kTickMs = 20;
    static constexpr double kFullHigh = 105;
    static constexpr double kFullLow = 80;
    static constexpr double kRest = 90;
    static constexpr double kRadius = 290;
    static constexpr double kStretch = 1.4;
    static constexpr double kShortening = 1.8;
    static constexpr double kNarrowHigh = 0.985;
    static constexpr double kNarrowLow = 1.015;
    static constexpr double kSlowing = 1.1;
    static constexpr unsigned kTurnPause = 10;

    double radius_start = kRadius; // distance of the arc at 90 degrees
    double radius = kRadius;
    double coef1 = kStretch; // horizontal stretch of the arc
    double coef2 = kShortening; // shortening of the distance per degree away from 90
    double ang = kRest; // degrees; 90 is straight below (cx, cy), more is to the left
    double angincr = 3; // the first swing sets out three times as fast, until its first turn
    double angHigh = kFullHigh;
    double angLow = kFullLow;
    double cx = 62; // half the tag's width
    double cy = 0;
    double speed = kTickMs; // base delay between ticks
    unsigned pausetime = 0; // extra delay after a turn, counting down
    double x1 = 0, y1 = 0; // the last point computed
    std::shared_ptr<platform::Timer> timer1;

private:
    void ontimer(platform::TimerEvent& event);
    // Works out the point for the present angle and distance and moves the end there.
    void moveToTarget();

    Move m_move;
};

} // namespace keyswing
