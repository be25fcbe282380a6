#pragma once

#include "activities/lees/ReadingBook.h"
#include "activities/lees/RoundBlanks.h"
#include "activities/lees/SentenceList.h"

#include "platform/Shape.h"
#include "platform/Timer.h"
#include "vk/ActivityModule.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace lees {

// The reading activity (module `lees`): a book reads five sentences aloud, one page each, and
// then asks for their left-out words, one sentence a round, five rounds in all. The child taps a
// yellow box, picks a word from the panel that opens above it and presses OK before the clock
// runs out.
class ReadingActivity : public vk::ActivityModule {
public:
    static void registerLibrary(platform::Library& library);

    ReadingActivity();
    ~ReadingActivity() override;

    // The game's sequence.
    void getdata();
    void putdata(const std::string& codes, const std::string& sentences, const std::string& options);
    void onFrame(platform::Event& event);
    void onShowsentencetimer(platform::TimerEvent& event);
    void handleaudioplaycomplete(const std::string& tag);
    void onTurnpageTimer(platform::TimerEvent& event);
    void onNextRoundTimer(platform::TimerEvent& event);
    void onNextRoundPageTurnTimer(platform::TimerEvent& event);
    void showRoundpanel();

    // The round.
    void removewords();
    std::string buildsentence() const;
    void onHighlight_Click(platform::MouseEvent& event);
    void onOkbutclick(platform::MouseEvent& event);
    void onBlinkTimer(platform::TimerEvent& event);

    std::string audiocompletenotify;

protected:
    void setupActivity() override;
    void dataLoaded(const std::string& text) override;
    void initapp(const std::string& base_path, const std::string& language) override;
    void showInfo(const std::string& infotext, const std::string& houseTitle, const std::string& bannerTitle) override;
    void startLevel() override;
    void gradeTimeout(int elapsed) override;
    void exitPlayArea() override;
    void removeFrameHandler() override;
    void onMp3SoundComplete(platform::Event& event) override;

private:
    void turnNow(int sequence);
    void endOfTurn();
    void openExercise();
    void grade();
    void pick(const std::string& word);
    void speak(const std::string& word);
    // Narration whose end moves the sequence on; the end is also taken as given when the
    // recording cannot be played, after the time it takes to read the page.
    void narrate(const std::string& file, const std::string& tag);
    void narrateOnly(const std::string& file);
    void onNarrationWatch(platform::TimerEvent& event);
    void onSilentPage(platform::TimerEvent& event);
    void slideBook(double to, double seconds, double alpha = 1);
    double random();

    SentenceList m_sentences;
    std::vector<std::string> roundsoundcodes;
    std::vector<std::string> roundsentences;
    std::vector<std::string> roundoptions;
    RoundBlanks m_round;
    int nwords = 1;
    int currentEdit = -1;
    int sidx = -1;
    int cpage = 0;
    bool turnpage = false;
    int animateseq = -1;
    bool firststart = true;
    int instructnum = 0;
    bool m_roundOpen = false;
    bool m_instructed = false;
    bool m_awaitingNarration = false;
    int m_blinks = 0;

    std::shared_ptr<platform::Sprite> red;
    std::shared_ptr<platform::Tween> m_fade;
    std::shared_ptr<ReadingBook> book;
    std::unique_ptr<platform::Timer> showsentencetimer;
    std::unique_ptr<platform::Timer> turnpagetimer;
    std::unique_ptr<platform::Timer> nextroundtimer;
    std::unique_ptr<platform::Timer> nextroundpageturntimer;
    std::unique_ptr<platform::Timer> m_blinkTimer;
    std::unique_ptr<platform::Timer> m_narrationWatch;
    std::unique_ptr<platform::Timer> m_silentPage;
    platform::ListenerId m_frameListener = 0;
    std::mt19937 m_engine;
};

} // namespace lees
