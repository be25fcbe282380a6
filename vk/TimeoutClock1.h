#pragma once

#include "platform/Library.h"
#include "platform/MovieClip.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Sound;
class SoundChannel;
class TextField;
class Timer;
class TimerEvent;
}

namespace vk {

// The count-down clock of a timed round: a green pie on an alarm-clock face (`clockAlarm` of the
// module's library) that empties clockwise from 12 o'clock as the time limit runs out. At the
// first tick at or past the limit it rings `alarmsound`, shows "TYD!" or "TIME! ", sends one
// bubbling TimeoutEvent with the elapsed milliseconds and shakes for a moment, then stops by
// itself at the 120th tick past the limit.
//
// Ticks come every 100 ms while counting, every 20 ms past the limit. The tick timer exists while
// the clock is on the display tree.
class VK_API TimeoutClock1 : public platform::MovieClip {
public:
    // The radius of the pie, in the clock's own units.
    static constexpr double kPieRadius = 70;
    static constexpr std::uint32_t kPieColor = 0xB4FF00;

    TimeoutClock1(int timelimit, std::string lang, platform::Library& library = platform::Library::current());
    ~TimeoutClock1() override;

    void StartTimer();
    void StopTimer();
    void ResetTimer();
    // Whole seconds; takes effect at the next tick.
    void setTimeLimit(int timelimit);
    // Stops the alarm if it rings; the clock itself goes on as it was.
    void silence();
    int getTimeLapsed() const { return m_timelapsed; }

    int timeLimit() const { return m_time_limit; }
    bool ticking() const;
    // Ticks since the limit was reached; 0 while below it.
    unsigned shakeCount() const { return m_shakecount; }
    // The angle in degrees of the pie drawn last: 360 full, 0 empty.
    double pieAngle() const { return m_pieAngle; }
    // Where the clock stood when it was put on the display tree; it shakes around this point.
    platform::Point home() const { return { double(m_ax), double(m_ay) }; }
    // Uniform numbers in [0, 1) for the shaking; tests make it repeatable.
    void setRandomSource(std::function<double()> random) { m_random = std::move(random); }

private:
    void onAddedToStage(platform::Event&);
    void onRemovedFromStage(platform::Event&);
    void onTick(platform::TimerEvent&);
    void drawPie(double angle);
    void goHome();

    int m_time_limit;
    std::string m_lang;
    double m_starttime = 0;
    int m_timelapsed = 0;
    unsigned m_shakecount = 0;
    int m_ax = 0;
    int m_ay = 0;
    bool m_placed = false;
    double m_pieAngle = 360;

    std::shared_ptr<platform::DisplayObject> m_face;
    std::shared_ptr<platform::Sprite> m_greencircle;
    std::shared_ptr<platform::TextField> m_txt1;
    std::shared_ptr<platform::Timer> m_timer;
    std::optional<platform::LibrarySound> m_alarmEntry;
    std::shared_ptr<platform::Sound> m_alarm;
    std::shared_ptr<platform::SoundChannel> m_alarmChannel;
    std::function<double()> m_random;
};

} // namespace vk
