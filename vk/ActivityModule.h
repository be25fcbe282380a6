#pragma once

#include "platform/Module.h"
#include "platform/Sound.h"
#include "platform/Stage.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Timer;
class TimerEvent;
class Tween;
class URLLoader;
}

namespace vk {

class HostInterface;
class ResultPanelEvent;
class ResultPanelMobile;
class androidkeys;
class androidkeysEvent;
class navBarEvent;
class navigateBar;

// A text in the two languages of the system: `a` for the language code "a", `e` for any other.
struct Bilingual {
    std::string a;
    std::string e;
    const std::string& in(const std::string& lang) const { return lang == "a" ? a : e; }
};

// What an activity tells the frame about itself; everything else of the frame is the same for
// every scored activity.
struct ActivityParams {
    // The drawing quality the activity sets when it starts.
    platform::StageQuality quality = platform::StageQuality::High;
    // Whole seconds per timed round for the levels easy, medium and hard.
    int timelimitEasy = 30;
    int timelimitMedium = 20;
    int timelimitHard = 20;
    // The section of the mark records for the language "a", and for any other language (the same
    // number for activities that store one section in both).
    int sectionA = 0;
    int sectionOther = 0;
    // The total given to the result panel and stored: a fixed number of answers, or -1 to use the
    // answers the activity graded (`totalscore`).
    int fixedTotal = -1;
    // Where the host goes once the activity has closed.
    std::string place = "GAME";
    // The texts of the info panel and the welcome narration's file name.
    Bilingual houseTitle;
    Bilingual bannerTitle;
    Bilingual description;
    Bilingual welcome;
    // The activity's data file for a language code ("sinne_a.txt"), read before the bar shows;
    // empty for an activity without one.
    std::function<std::string(const std::string& lang)> dataFile;
    // The module's folder below "modules/" ("lees"), where the data file lies beside the module.
    std::string moduleFolder;
    // False for an activity without a score (the drawing activity): its set-up ends with its own
    // clips, with no data file, navigation bar, info panel or result.
    bool scored = true;
};

// The common frame of the scored activities, from which every activity module's main clip derives.
// It sets itself up from the host on the module's first frame, installs the back key, plays the
// narration and the two effects channels, wires the navigation bar (level choice, start, back,
// time-out), shows the result panel and stores the result, offers to play again and closes by
// asking the host to go back 500 ms later.
//
// An activity supplies its ActivityParams and its own part of each step through the hooks below;
// its rounds, its grading and what a level means are its own. The frame's set-up is the script of
// the main clip's frame 1, so an activity does its own set-up in setupActivity rather than in a
// frame script of its own.
class VK_API ActivityModule : public platform::ModuleClip {
public:
    // `library` is the module's own, which the bar and the result panel are made from; the default
    // argument is taken where the activity's constructor is written, in the module.
    explicit ActivityModule(ActivityParams params, platform::Library& library = platform::Library::current());
    ~ActivityModule() override;

    // The frame's state, under the names every activity uses.
    std::string basepath; // the content folder, without a trailing "/"
    std::string lang = "a";
    std::shared_ptr<navigateBar> nav_bar;
    std::shared_ptr<ResultPanelMobile> respanel;
    int levelofdifficulty = 1;
    int roundcount = 0;
    int correctcount = 0;
    int totalscore = 0;
    bool gameenabled = false;
    std::shared_ptr<platform::Timer> closetimer;
    std::shared_ptr<androidkeys> androidkeyhandle;
    std::shared_ptr<platform::Tween> infoTween;
    std::shared_ptr<platform::Sound> mp3sound, sfxsound, sfxsound2;
    std::shared_ptr<platform::SoundChannel> mp3channel, sfxchannel, sfxchannel2;
    platform::SoundTransform st1, st3, st4;

    // Builds the navigation bar and shows the info panel.
    virtual void initapp(const std::string& base_path, const std::string& language);
    // Keeps the lower-cased language and requests the data file; without one, goes on to initapp.
    virtual void setlanguage(const std::string& language);

    void onNavBarStartBut(navBarEvent& event);
    void onNavBarCloseBut(navBarEvent& event);
    void onNavBarLevelSelect(navBarEvent& event);
    void onClockTimeout(navBarEvent& event);
    // Shows the result panel and stores the game's result through the host.
    void showresult();
    void onResultPanelButton(ResultPanelEvent& event);
    void onBackButton_Pressed(androidkeysEvent& event);
    // Silences the three channels at once and asks the host to go back 500 ms later. Closing is
    // one way: once begun, later calls change nothing and the host is asked once.
    void closegame();
    void onCloseTimer(platform::TimerEvent& event);

    // Narration from the sounds folder of the language ("afr/" or "eng/"), lower-cased; with
    // eventComplete its end calls onMp3SoundComplete.
    void playmp3(const std::string& filename, bool eventComplete = true);
    virtual void onMp3SoundComplete(platform::Event& event);
    void stopmp3();
    // Effects from "soundfx/mp3/", lower-cased.
    void playsoundfx(const std::string& filename);
    void stopsoundfx();
    void playsoundfx2(const std::string& filename);
    void stopsoundfx2();
    // A right or wrong effect on the second effects channel: "correct1.mp3" to "correct3.mp3",
    // the middle one half of the time; "wrong1.mp3" to "wrong5.mp3", the outer ones an eighth
    // of the time each.
    void playcorrect();
    void playwrong();

    const ActivityParams& params() const { return m_params; }
    // The total the result panel shows and the host stores.
    int resultTotal() const { return m_params.fixedTotal >= 0 ? m_params.fixedTotal : totalscore; }
    int sectionid() const { return lang == "a" ? m_params.sectionA : m_params.sectionOther; }
    bool closing() const { return m_closing; }
    HostInterface* hostInterface() const;
    // Uniform numbers in [0, 1) for the choice of effects; tests make it repeatable.
    void setRandomSource(std::function<double()> random) { m_random = std::move(random); }

protected:
    // The activity's own clips in their start state; runs during the set-up, after the display
    // settings and before the data file is requested.
    virtual void setupActivity() { }
    // The data file's text has arrived; the activity keeps what it needs. initapp follows.
    virtual void dataLoaded(const std::string& text) { }
    // Fills the info panel and brings it in (with `infoTween`). `infotext` is the description
    // followed by the line that tells the child to press the green button.
    virtual void showInfo(const std::string& infotext, const std::string& houseTitle, const std::string& bannerTitle) {
    }
    // A level has been chosen and the counters are back at 0: the activity moves its panels into
    // their game positions, draws new data and starts its first round.
    virtual void startLevel() { }
    // The clock ran out in a round (gameenabled is already false): grade what has been entered.
    // The activity stops the clock itself if it wants to.
    virtual void gradeTimeout(int elapsed) { }
    // Takes the play area away before the result panel shows.
    virtual void exitPlayArea() { }
    // Stops the activity's per-frame handler when it closes.
    virtual void removeFrameHandler() { }

    // The folder the data file is read from.
    virtual std::string dataFolder() const;

private:
    void setup();
    void onDataLoaded(platform::Event&);
    void onDataFailed(platform::Event&);
    void stopChannel(std::shared_ptr<platform::SoundChannel>& channel, std::shared_ptr<platform::Sound>& sound,
        const platform::SoundTransform& volume);
    void play(std::shared_ptr<platform::SoundChannel>& channel, std::shared_ptr<platform::Sound>& sound,
        const std::string& path, const platform::SoundTransform& volume);
    // k = round(r x n) + 1, halves rounded up.
    int pick(int n);

    ActivityParams m_params;
    platform::Library* m_library;
    std::shared_ptr<platform::Library> m_libraryKeep;
    bool m_closing = false;
    std::shared_ptr<platform::URLLoader> m_dataLoader;
    std::function<double()> m_random;
};

} // namespace vk
