/*
 * Turns timer ticks into points on a stretched arc and hands each one to the move callback.
 * pushkeytag resets the bounds and the speed and starts the timer. Each tick first moves to the
 * point left by the tick before, and only then steps the angle, narrows a bound it has passed and
 * sets the next delay. Once stop has dropped the timer, pushkeytag does nothing.
 */
#include "activities/wiskunde/keyswing/Swing.h"

#include "platform/Event.h"
#include "platform/Timer.h"

#include <cmath>
#include <numbers>

namespace keyswing {

Swing::Swing(Move move)
    : timer1(std::make_shared<platform::Timer>(kTickMs, 0))
    , m_move(std::move(move))
{
    timer1->addEventListener(
        platform::TimerEvent::TIMER,
        [this](platform::Event& e) {
            if (auto* t = dynamic_cast<platform::TimerEvent*>(&e))
                ontimer(*t);
        },
        lifetime());
}

Swing::~Swing() { stop(); }

double Swing::deg2rad(double degrees) { return degrees * std::numbers::pi / 180; }

bool Swing::running() const { return timer1 && timer1->running(); }

double Swing::delay() const { return timer1 ? timer1->delay() : 0; }

void Swing::stop()
{
    if (!timer1)
        return;
    timer1->stop();
    timer1->removeAllEventListeners();
    timer1.reset();
}

void Swing::moveToTarget()
{
    x1 = cx + radius * std::cos(deg2rad(ang)) * coef1;
    y1 = cy + radius * std::sin(deg2rad(ang));
    if (m_move)
        m_move({ x1, y1 });
}

void Swing::pushkeytag()
{
    if (!timer1)
        return;
    coef1 = kStretch;
    coef2 = kShortening;
    speed = kTickMs;
    angHigh = kFullHigh;
    angLow = kFullLow;
    moveToTarget();
    timer1->start();
}

void Swing::ontimer(platform::TimerEvent&)
{
    moveToTarget();
    if (!timer1)
        return; // the move tore the tag down
    // The tick after the upper bound has come down to rest is the last; it still does its step,
    // which leaves the values where the next swing starts from.
    if (angHigh == kRest)
        timer1->stop();
    ang += angincr;
    // At 105 degrees this gives 290 - 15 * 1.8 = 263, so the arc rises towards its ends.
    radius = radius_start - std::abs(kRest - ang) * coef2;
    if (pausetime > 0)
        pausetime--;
    if (ang > angHigh) {
        angincr = -1;
        // The first high turn narrows 105 to 103.425, and the angle is pulled back to that.
        angHigh = angHigh > kRest ? angHigh * kNarrowHigh : kRest;
        ang = angHigh;
        speed *= kSlowing;
        pausetime = kTurnPause;
    }
    if (ang < angLow) {
        angincr = 1;
        angLow = angLow < kRest ? angLow * kNarrowLow : kRest;
        ang = angLow;
        pausetime = kTurnPause;
    }
    // Just after the first turn this is 22 + 10 = 32 ms, then one less each tick.
    timer1->setDelay(speed + pausetime);
}

} // namespace keyswing
