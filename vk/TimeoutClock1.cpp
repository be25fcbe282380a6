#include "vk/TimeoutClock1.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "vk/TimeoutEvent.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

namespace vk {

using namespace platform;

namespace {

constexpr double kCountingTick = 100;
constexpr double kAlarmTick = 20;
// Ticks past the limit: the clock shakes on the first 59, rests until the 120th, then stops.
constexpr unsigned kLastShake = 59;
constexpr unsigned kLastTick = 120;

std::function<double()> defaultRandom()
{
    auto engine = std::make_shared<std::mt19937>(std::random_device {}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

}

TimeoutClock1::TimeoutClock1(int timelimit, std::string lang, Library& library)
    : m_time_limit(timelimit)
    , m_lang(std::move(lang))
    , m_random(defaultRandom())
{
    m_face = library.make("clockAlarm");
    if (m_face) {
        if (auto* face = m_face->asContainer())
            if (auto inner = face->child<DisplayObjectContainer>("inner")) {
                m_greencircle = inner->child<Sprite>("greencircle");
                m_txt1 = inner->child<TextField>("txt1");
            }
    }
    if (!m_greencircle)
        platform::log("clock: clockAlarm has no inner.greencircle; the pie is not shown");
    // The alarm is made when it rings; what the library holds for it is taken now, so the clock
    // does not depend on the library later.
    m_alarmEntry = library.sound("alarmsound");
    drawPie(360);
    if (m_txt1)
        m_txt1->setVisible(false);
    on(Event::ADDED_TO_STAGE, this, &TimeoutClock1::onAddedToStage);
    on(Event::REMOVED_FROM_STAGE, this, &TimeoutClock1::onRemovedFromStage);
}

TimeoutClock1::~TimeoutClock1()
{
    if (m_timer)
        m_timer->stop();
}

bool TimeoutClock1::ticking() const { return m_timer && m_timer->running(); }

void TimeoutClock1::onAddedToStage(Event& e)
{
    if (e.target() != this)
        return;
    if (!m_timer) {
        m_timer = std::make_shared<Timer>(kCountingTick);
        m_timer->on(TimerEvent::TIMER, this, &TimeoutClock1::onTick);
    }
    if (m_face && !m_face->parent())
        addChild(m_face);
    if (!m_placed) {
        m_ax = int(x());
        m_ay = int(y());
        m_placed = true;
    }
}

void TimeoutClock1::onRemovedFromStage(Event& e)
{
    if (e.target() != this)
        return;
    if (m_timer) {
        m_timer->stop();
        m_timer.reset();
    }
    if (m_alarmChannel) {
        m_alarmChannel->stop();
        m_alarmChannel.reset();
    }
    m_alarm.reset();
}

void TimeoutClock1::StartTimer()
{
    m_starttime = getTimer();
    m_timelapsed = 0;
    m_shakecount = 0;
    // A new round: the clock is full, in its place and says nothing of the last round's time-out.
    goHome();
    drawPie(360);
    if (m_txt1)
        m_txt1->setVisible(false);
    if (m_timer) {
        m_timer->setDelay(kCountingTick);
        m_timer->start();
    }
}

void TimeoutClock1::StopTimer()
{
    if (m_timer && m_timer->running())
        m_timer->stop();
    if (m_txt1)
        m_txt1->setVisible(false);
}

void TimeoutClock1::ResetTimer()
{
    StopTimer();
    goHome();
    drawPie(360);
}

void TimeoutClock1::setTimeLimit(int timelimit) { m_time_limit = timelimit; }

void TimeoutClock1::goHome()
{
    if (m_placed)
        setPosition(m_ax, m_ay);
}

void TimeoutClock1::onTick(TimerEvent&)
{
    // A listener of the time-out may take the clock off the display tree, which drops the timer,
    // or drop the clock itself: both stay alive until this tick is over.
    auto keepTimer = m_timer;
    auto keepSelf = sharedFromThis();

    int elapsed = int(getTimer() - m_starttime);
    m_timelapsed = elapsed;
    if (double(elapsed) < double(m_time_limit) * 1000) {
        drawPie(360 - double(elapsed) / (double(m_time_limit) * 1000) * 360);
        m_shakecount = 0;
        return;
    }
    if (keepTimer)
        keepTimer->setDelay(kAlarmTick);
    if (m_shakecount == 0) {
        drawPie(0);
        m_alarm = Sound::fromLibrary(m_alarmEntry, "alarmsound");
        m_alarmChannel = m_alarm ? m_alarm->play() : nullptr;
        if (m_txt1) {
            m_txt1->setText(m_lang == "a" ? "TYD!" : "TIME! ");
            m_txt1->setVisible(true);
        }
        const double roundStart = m_starttime;
        TimeoutEvent timeout(TimeoutEvent::TIMEOUT, elapsed, true);
        dispatchEvent(timeout);
        // A listener that started the next round at once leaves the clock to that round.
        if (m_starttime != roundStart)
            return;
    }
    ++m_shakecount;
    if (m_shakecount <= kLastShake && m_placed) {
        double dx = 4 * m_random() * m_random();
        double dy = 4 * m_random() * m_random();
        setPosition(m_ax - dx, m_ay - dy);
    }
    if (m_shakecount >= kLastTick) {
        if (keepTimer)
            keepTimer->stop();
        if (m_txt1)
            m_txt1->setVisible(false);
    }
}

void TimeoutClock1::drawPie(double angle)
{
    m_pieAngle = angle;
    if (!m_greencircle)
        return;
    auto& g = m_greencircle->graphics();
    g.clear();
    g.lineStyle(0, 0x000000);
    g.beginFill(kPieColor, 1);
    g.moveTo(0, 0);
    constexpr double kDegree = std::numbers::pi / 180;
    for (int a = int(angle); a >= 1; --a) {
        double r = (a - 90) * kDegree;
        g.lineTo(std::trunc(kPieRadius * std::cos(r)), std::trunc(kPieRadius * std::sin(r)));
    }
    g.lineTo(0, -kPieRadius);
    g.lineTo(0, 0);
    g.endFill();
}

} // namespace vk
