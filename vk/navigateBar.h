#pragma once

#include "platform/Library.h"
#include "platform/Shape.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class MouseEvent;
class Sound;
class SoundChannel;
class Timer;
class TimerEvent;
}

namespace vk {

class TimeoutClock1;
class TimeoutEvent;

// The navigation bar of every scored activity, in the bottom-right corner: a start button, a back
// button, hover hints, a level panel with three levels and the count-down clock of the rounds.
// It is built from the module's `navPanel`, `clockAlarm` and click sounds, and reports through
// navBarEvent: STARTBUT, CLOSEBUT, LEVEL (1, 2 or 3) and TIMEOUT (the elapsed milliseconds).
//
// The start button is covered from a level choice on, so it cannot be pressed during a game;
// moving the pointer over the back button uncovers it again until a level has been chosen.
class VK_API navigateBar : public platform::Sprite {
public:
    // `dir` is "BOTTOMRIGHT", the only layout. `soundpath` is the folder of the level prompt,
    // ending in "/". The level panel opens 112 units above the bar for "DESKTOP", 235 otherwise.
    navigateBar(std::string dir, std::string lang, int timelimit_easy, int timelimit_med, int timelimit_hard,
        std::string soundpath, std::string platform = "DESKTOP",
        platform::Library& library = platform::Library::current());
    ~navigateBar() override;

    // After the result panel's yes: the clock reset, the level panel open, STARTBUT sent and the
    // level prompt spoken.
    void newGame();
    // A timed round begins: the start button covered, the clock full and counting.
    void startGame();
    // The round is being graded: the clock stops where it is.
    void stopTimer();
    int getTimelapsed() const;

    // Releases the hint timer, the sounds and the bar clip; runs when the bar leaves the display
    // tree.
    void destroyassets();
    // Stops the level prompt and the clock's alarm at once: the activity closing leaves no
    // sound of its bar behind.
    void silence();

    bool canrestart() const { return m_canrestart; }
    const std::string& lang() const { return m_lang; }
    const std::shared_ptr<TimeoutClock1>& clock() const { return m_clock; }
    // The bar's clip (an instance of `navPanel`) and its named parts.
    const std::shared_ptr<platform::DisplayObjectContainer>& barClip() const { return m_bar; }
    std::shared_ptr<platform::DisplayObject> part(std::string_view name) const;
    std::shared_ptr<platform::DisplayObject> levelOption(int level) const;

private:
    void onAddedToStage(platform::Event&);
    void onRemovedFromStage(platform::Event&);
    void onStartClick(platform::MouseEvent&);
    void onCloseClick(platform::MouseEvent&);
    void onStartMove(platform::MouseEvent&);
    void onCloseMove(platform::MouseEvent&);
    void onOptionClick(platform::MouseEvent&);
    void onHintTimer(platform::TimerEvent&);
    void onClockTimeout(TimeoutEvent&);
    void showHint(const std::string& text, const platform::DisplayObject& button, const platform::MouseEvent& e);
    void hideHint();
    void openLevelPanel();
    void playPrompt();
    void stopPrompt();
    void playClick(const std::shared_ptr<platform::Sound>& sound);

    std::string m_lang = "e";
    int m_timelimit_easy;
    int m_timelimit_medium;
    int m_timelimit_hard;
    std::string m_soundpath;
    std::string m_platform;
    bool m_canrestart = true;
    bool m_wired = false;

    std::shared_ptr<platform::DisplayObjectContainer> m_bar;
    std::shared_ptr<platform::DisplayObject> m_startbut;
    std::shared_ptr<platform::DisplayObject> m_startCover;
    std::shared_ptr<platform::DisplayObject> m_closebut;
    std::shared_ptr<platform::DisplayObjectContainer> m_hint;
    std::shared_ptr<platform::DisplayObjectContainer> m_levelpanel;
    std::shared_ptr<TimeoutClock1> m_clock;

    std::shared_ptr<platform::Timer> m_hintTimer;
    std::optional<platform::LibrarySound> m_s1Entry, m_s2Entry, m_s3Entry;
    std::shared_ptr<platform::Sound> m_s1, m_s2, m_s3;
    std::shared_ptr<platform::Sound> m_prompt;
    std::shared_ptr<platform::SoundChannel> m_promptChannel;
};

} // namespace vk
