#pragma once

#include "platform/Library.h"
#include "platform/Shape.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class MouseEvent;
class Sound;
class SoundChannel;
class TextField;
class Timer;
class TimerEvent;
class Tween;
}

namespace vk {

// The panel that ends every scored game: it slides in from the right, shows the score as a whole
// percentage, speaks a comment chosen by the score and then asks whether the child wants to play
// again, with a yes and a no button (ResultPanelEvent YESBUT and NOBUT, both bubbling). It is
// built when it is added to the display tree and slides to the x it had at that moment; whoever
// shows it removes it when an answer comes. Once answered or taken away it says nothing more, and
// it releases everything 1000 ms after it was taken away.
class VK_API ResultPanelMobile : public platform::Sprite {
public:
    static constexpr double kWidth = 600;
    static constexpr double kHeight = 500;

    // `sounddir` is the folder of the spoken comments, ending in "/".
    ResultPanelMobile(unsigned mark, unsigned total, std::string lang, std::string sounddir,
        platform::Library& library = platform::Library::current());
    ~ResultPanelMobile() override;

    // The whole percentage of `mark` out of `total`, rounded down exactly (29 of 50 is 58, 2 of 3
    // is 66); 0 for a total of 0.
    static int scoreFor(unsigned mark, unsigned total);
    // The start of the spoken comment's file name for a score: "comment_5_" above 99, then 4 from
    // 80, 3 from 70, 2 from 50 and "comment_1_" below 50.
    static std::string commentFor(int score);

    int score() const { return m_score; }
    // The file names the panel speaks: the comment, then the question.
    std::string commentFile() const;
    std::string questionFile() const;

    // Releases the timers, the slide, the sounds and every part; runs 1000 ms after the panel was
    // taken off the display tree.
    void destroyassets();

    // The parts, once built (null before and after).
    std::shared_ptr<platform::TextField> titleText() const { return m_texts[0]; }
    std::shared_ptr<platform::TextField> scoreText() const { return m_texts[1]; }
    std::shared_ptr<platform::TextField> questionText() const { return m_texts[2]; }
    const std::shared_ptr<platform::DisplayObject>& yesButton() const { return m_yes; }
    const std::shared_ptr<platform::DisplayObject>& noButton() const { return m_no; }
    const std::vector<std::shared_ptr<platform::DisplayObject>>& sparkles() const { return m_sparkles; }
    bool built() const { return m_built; }

private:
    void onAddedToStage(platform::Event&);
    void onRemovedFromStage(platform::Event&);
    void build();
    void onSlideFinished(platform::Event&);
    void onCommentComplete(platform::Event&);
    void onSparkleTimer(platform::TimerEvent&);
    void onTeardownTimer(platform::TimerEvent&);
    void onYes(platform::MouseEvent&);
    void onNo(platform::MouseEvent&);
    void speak(const std::string& file, bool reportEnd);
    bool mayStillSpeak() const;
    void stopSpeech();

    int m_score;
    std::string m_txtlang;
    std::string m_soundpath;
    bool m_built = false;
    bool m_answered = false;
    double m_endX = 0;

    std::shared_ptr<platform::Sprite> m_inner;
    std::shared_ptr<platform::Sprite> m_group;
    std::shared_ptr<platform::Shape> m_background;
    std::shared_ptr<platform::TextField> m_texts[3];
    std::shared_ptr<platform::DisplayObject> m_yes;
    std::shared_ptr<platform::DisplayObject> m_no;
    std::vector<std::shared_ptr<platform::DisplayObject>> m_sparkles;

    std::shared_ptr<platform::Timer> m_sparkleTimer;
    std::shared_ptr<platform::Timer> m_teardownTimer;
    std::shared_ptr<platform::Tween> m_slide;
    std::optional<platform::LibrarySound> m_s1Entry, m_s2Entry;
    std::shared_ptr<platform::Sound> m_s1, m_s2;
    std::shared_ptr<platform::Sound> m_speech;
    std::shared_ptr<platform::SoundChannel> m_speechChannel;
};

} // namespace vk
