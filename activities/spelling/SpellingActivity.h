#pragma once

#include "activities/spelling/SpellingGame.h"
#include "platform/Easing.h"
#include "platform/EventDispatcher.h"
#include "vk/ActivityModule.h"
#include "vk/Motions.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Event;
class Shape;
class SvgImage;
class Timer;
class TimerEvent;
class Tween;
}

namespace spelling {

class InfoPanel;
class LetterButton;
class PictureFrame;
class RoundBanner;

// The spelling activity: five three-letter words drawn from the word list of the language are
// first shown with their pictures and spoken (the learn phase), then asked one by one with one,
// two or three letters left out, which the child fills from a row of seven letters before the
// clock runs out. A wrong word is corrected on screen; the number of right words out of five is
// the result.
class SpellingActivity : public vk::ActivityModule {
public:
    static void registerLibrary(platform::Library& library);

    SpellingActivity();
    ~SpellingActivity() override;

    static vk::ActivityParams parameters();

    // The state of the game, under the names the rest of the system knows it by.
    std::vector<std::string> word_list;
    SpellingGame game;
    int widx = 0;
    int instructnum = 0;
    int flashcount = 0;

    // The random source of the draw, the questions and the frame's effects; tests fix it.
    void setRandom(Random random);

    // Narration ends: 2 starts the learn phase, 3 shows the first round's letters.
    void handleaudioplaycomplete();

    // What a tap does (the display's buttons call these).
    void onLetterClick(const std::string& letter);
    void onWordLetClick(int cell);
    void onReplayButClick();
    void onOkButClick();

    void initapp(const std::string& base_path, const std::string& language) override;

    const std::shared_ptr<PictureFrame>& pframe() const { return m_frame; }
    const std::shared_ptr<InfoPanel>& infopanel() const { return m_info; }
    const std::shared_ptr<RoundBanner>& roundpanel() const { return m_banner; }
    const std::array<std::shared_ptr<LetterButton>, kOptionCount>& letters() const { return m_letters; }

    // How long the flow waits for a narration it needs the end of before it goes on without it:
    // its length and kNarrationGraceMs, kLongestNarrationWaitMs at most (also when its length is
    // not known); one that cannot be played at all is skipped after kMissingNarrationPauseMs.
    static constexpr double kNarrationGraceMs = 2000;
    static constexpr double kLongestNarrationWaitMs = 12000;
    static constexpr double kMissingNarrationPauseMs = 1500;

protected:
    void setupActivity() override;
    void dataLoaded(const std::string& text) override;
    void showInfo(const std::string& infotext, const std::string& houseTitle, const std::string& bannerTitle) override;
    void startLevel() override;
    void gradeTimeout(int elapsed) override;
    void removeFrameHandler() override;
    void onMp3SoundComplete(platform::Event& event) override;

private:
    // The steps of a game, in the order they come.
    void getdata();
    void newdata(const std::string& joined);
    void setwordstospell(const std::string& joined);
    void startLearnPhase();
    void learnWord();
    void setWord(const std::string& word);
    void loadImg(const std::string& word);
    void onLearnFrameIn();
    void onMovePicOutTimer(platform::TimerEvent& event);
    void onLearnFrameOut();
    void showRoundpanel();
    void initnewround();
    void populateWord();
    void showpicframe();
    void onDonePicFrameScaleRotate();
    void onPlayInstructTimer(platform::TimerEvent& event);
    void showletteroptions();
    void setletterOptions();
    void onEnableLettersTimer(platform::TimerEvent& event);
    void okbutclicked();
    void onFlashCorrectTimer(platform::TimerEvent& event);
    void onNextRoundTimer(platform::TimerEvent& event);
    void onDonepFrameOut();
    void onFrame(platform::Event& event);

    // Speaks a narration whose end moves the flow on (instructnum 2 or 3), and makes sure the
    // flow moves on even when no end comes.
    void speakAndWait(const std::string& filename, int instruct);
    void onNarrationWatchdog(platform::TimerEvent& event);
    void sayWord(const std::string& word);
    std::string pictureFile(const std::string& word) const;
    std::shared_ptr<platform::Tween> tween(const std::shared_ptr<platform::DisplayObject>& target,
        const std::string& property, platform::Easing easing, double from, double to, double seconds);
    void whenDone(const std::shared_ptr<platform::Tween>& tween, std::function<void()> step);
    std::shared_ptr<platform::Timer> timer(double delay, void (SpellingActivity::*handler)(platform::TimerEvent&));
    void stopTimers();

    Random m_random;
    std::shared_ptr<platform::SvgImage> m_bg;
    std::shared_ptr<platform::SvgImage> m_bgdark;
    std::shared_ptr<platform::Shape> m_darkpanel;
    std::shared_ptr<InfoPanel> m_info;
    std::shared_ptr<PictureFrame> m_frame;
    std::shared_ptr<RoundBanner> m_banner;
    std::array<std::shared_ptr<LetterButton>, kOptionCount> m_letters;

    std::shared_ptr<platform::Timer> movepicouttimer;
    std::shared_ptr<platform::Timer> playinstructtimer;
    std::shared_ptr<platform::Timer> enableletterstimer;
    std::shared_ptr<platform::Timer> nextroundtimer;
    std::shared_ptr<platform::Timer> flashcorrecttimer;
    std::shared_ptr<platform::Timer> m_narrationWatchdog;
    // The tweens of the moment, kept so the running ones can be stopped or taken over.
    vk::Motions m_motions { lifetime() };

    platform::ListenerId m_frameHandler = 0;
    bool m_lettersShown = false;
    // The present round has been graded: nothing of its answering phase may come back.
    bool m_graded = false;
};

} // namespace spelling
