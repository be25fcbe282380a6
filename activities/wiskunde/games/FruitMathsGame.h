#pragma once

#include "activities/wiskunde/games/FruitKind.h"
#include "platform/Easing.h"
#include "platform/EventDispatcher.h"
#include "platform/Filters.h"
#include "platform/Geometry.h"
#include "platform/Runtime.h"
#include "vk/ActivityModule.h"
#include "vk/Motions.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Event;
class MouseEvent;
class Sprite;
class Timer;
class TimerEvent;
class Tween;
}

namespace vk::art {
class InfoPanel;
}

namespace fruitmaths {

class AnswerOptions;
class CountingNote;
class EquationPanel;
class FruitContainer;
class FruitSlot;
class RoundBanner;

// What the fruit of the subtraction and grouping games do: counted by the counting help, dragged
// from container to container, or neither.
enum class FruitMode { None, Count, Drag };

// How one maths game sets the frame up.
struct FrameSettings {
    // The counting help takes the nearest slot closer than this (pixels).
    double catchDistance = 75;
    // A tap on a note's number silences the narration.
    bool noteTapStopsNarration = true;
    // The step after a note comes from `nextsteptimer` rather than `nextnotetimer`.
    bool noteStepOnNextStepTimer = false;
    double rightNoteDelayMs = 1500;
    double blinkedNoteDelayMs = 1000;
    // The answer's blink rings as the right value shows (else as it hides).
    bool dingAsValueShows = false;
    // Every graded note and answer adds one to `totalscore` (the grouping game counts as it goes).
    bool gradedStepsCount = false;
    // The answer box cannot be typed into once an answer is graded, until the next answer step.
    bool lockAnswerBox = false;
    // The counting help's number word moves a spoken sequence on when it ends.
    bool countWordCompletes = false;
    // The gap a sequence's timer is given again at each of its ticks (0: the gap it started with).
    double sequenceTickDelayMs = 0;
    // Where a note stands: its top this far below its container's origin, or, when negative,
    // 50 px above the bottom of the container's box.
    double noteBelowOrigin = -1;
};

// The frame of the three fruit-maths games: the info panel and the navigation bar (from the
// activity frame), five rounds per level behind a round banner, containers of fruit that glide in
// and out, spoken instructions word by word, counting notes with four numbers and one try, the
// equation panel with its answer step against the clock, the blinking of a right value after a
// wrong one, the counting help on the easy level, and the stored result.
//
// A game supplies its questions, its containers and what its notes count through the hooks below;
// the frame runs the rest. Notes count the container of their own number (`note2` counts the
// container numbered 2), and the focus index `focuscontainer` is that number while the note waits,
// -1 while the answer box waits and 0 otherwise.
//
// On closing everything the frame and the game run stops: every timer (the focus timer too),
// every movement and every sound, so nothing of a closed game sounds or moves on.
class FruitMathsGame : public vk::ActivityModule {
public:
    static constexpr int kRounds = 5;

    FruitMathsGame(vk::ActivityParams params, FrameSettings settings, platform::Library& library);
    ~FruitMathsGame() override;

    // The source of every draw of the game and of the right and wrong effects; tests fix it.
    void setRandom(Random random);
    const Random& random() const { return m_random; }

    // The state of a game, under the names the games share.
    int maxtotal = 0;
    int noteidx = 0;
    int flashcount = 0;
    int focuscontainer = 0;
    std::shared_ptr<CountingNote> focusnote;
    // Per container (its number less 1), per slot (its number less 1): counted by the counting
    // help, or closed to it.
    std::vector<std::vector<bool>> fruitclicked;
    std::vector<std::string> instr;
    int istidx = 0;
    int isttot = 0;
    std::shared_ptr<platform::Sprite> arrowboard;
    // The games that move fruit: what the fruit do now, and the slot being dragged (or dragged
    // last) with the point in its holder where it was taken.
    FruitMode fruitmode = FruitMode::None;
    std::shared_ptr<FruitSlot> dragfruit;
    double dragstartX = 0;
    double dragstartY = 0;
    platform::GlowFilter glowfilter { 0xFFFFFF, 1, 9, 9, 2 };
    platform::DropShadowFilter shadowfilter { 5, 120, 0x000000, 1, 7, 7, 0.25 };

    std::shared_ptr<platform::Timer> playnextinstructtimer;
    std::shared_ptr<platform::Timer> focustimer;
    std::shared_ptr<platform::Timer> nextnotetimer;
    std::shared_ptr<platform::Timer> nextsteptimer;
    std::shared_ptr<platform::Timer> flashcorrecttimer;
    std::shared_ptr<platform::Timer> flashanswertimer;
    std::shared_ptr<platform::Timer> nextroundtimer;
    std::shared_ptr<platform::Timer> hidearrowtimer;

    std::shared_ptr<vk::art::InfoPanel> infopanel;
    std::shared_ptr<RoundBanner> roundpanel;
    std::shared_ptr<EquationPanel> eqpanel;
    std::shared_ptr<AnswerOptions> answeroptions;

    // The game's parts by their numbers.
    CountingNote& note(int number) const;
    FruitContainer& container(int number) const;
    // Whether the answer box waits for an answer.
    bool answerOpen() const { return m_answerOpen; }

    // What the child's taps reach.
    void onNoteOptionsClick(platform::MouseEvent& event);
    void onAnswerOptionsClick(platform::MouseEvent& event);
    void onAnswerOkbutClick(platform::MouseEvent& event);
    void onFruitClick(platform::MouseEvent& event);
    void onFruit_MouseOver(platform::MouseEvent& event);
    virtual void onFruit_MouseDown(platform::MouseEvent& event) { }
    virtual void onFruit_MouseUp(platform::MouseEvent& event) { }

    // The slot of `c` nearest to `local` (a point in the container's coordinates) closer than
    // the catch distance, the lower number on a tie, skipping hidden slots; 0 when there is none
    // or when the game's rule refuses the nearest one (the next nearest is not tried).
    int getfruitnearmouse(const FruitContainer& c, platform::Point local) const;
    static double getdistance(double x1, double y1, double x2, double y2);

    // The frame's timings.
    static constexpr double kInstructionGapMs = 100;
    static constexpr double kRightAnswerEndMs = 2000;
    static constexpr double kBlinkedAnswerEndMs = 1000;
    static constexpr double kGlideSeconds = 1;

protected:
    // The game's own parts, made once: its containers (with registerContainer) and its notes
    // (with addNote), parked where they wait.
    virtual void setupGame() = 0;
    // After the frame's own parts are made (the equation panel among them).
    virtual void setupPanels() { }
    // The level's settings: `maxtotal`, the game's own, and `totalscore` as the game counts it.
    virtual void levelChosen() = 0;
    virtual void createQuestions() = 0;
    // The round begins as the banner starts to fade: the clock drawn full and still, then the
    // game's containers (showcontents).
    virtual void initnewround();
    virtual void showcontents() = 0;
    // The equation so far after the note `step`; the last step opens the answer step.
    virtual void showequation(int step) = 0;
    virtual void playinstruct_answer() = 0;
    // The containers leave; the end of the first one's movement calls onDoneAllOut.
    virtual void containersOut() = 0;
    // The round's containers have left: the next banner or the result.
    virtual void onDoneAllOut();
    virtual std::vector<FruitContainer*> containersInUse() const = 0;

    // What a note counts: its right value, and where the right value blinks after a wrong tap.
    virtual int noteRightValue(int note) const = 0;
    // Keeps the value a note was answered with (after a blink, the right one).
    virtual void confirmNote(int note, int value) = 0;
    virtual int rightAnswer() const = 0;
    virtual void onRightAnswer();
    virtual void onAnswerBlinkDone();
    virtual void onNextNoteTimer(platform::TimerEvent& event) { }
    virtual void onNextStepTimer(platform::TimerEvent& event) { }
    // A spoken sequence has said its last word.
    virtual void onSequenceEnd() { }

    // The counting help: whether it counts on a container now, whether the pointer's glow shows
    // there, whether a slot may be counted, and the number it says.
    virtual bool countingOpenOn(const FruitContainer& c) const;
    virtual bool glowOpenOn(const FruitContainer& c) const { return countingOpenOn(c); }
    virtual bool slotAccepted(const FruitContainer& c, int slot) const = 0;
    virtual int runningCount(const FruitContainer& c) const;
    // The counting marks cleared as the answer step opens on easy, so the child can count again.
    virtual void clearCountsForAnswer();

    // Services for the games.
    std::shared_ptr<FruitContainer> containerPtr(int number) const { return m_containers.at(number); }
    void registerContainer(const std::shared_ptr<FruitContainer>& c);
    std::shared_ptr<CountingNote> addNote(int number);
    // Starts a spoken sequence: `words` one after another, `delayMs` before each.
    void startSequence(std::vector<std::string> words, double delayMs);
    // Plays a narration; with `completion` its end (or, when it cannot be played, the moment that
    // is known) counts as the end of a word.
    void speak(const std::string& filename, bool completion);
    // Shows a note for its container, centred under it at the height the settings give.
    void showNote(int number);
    // The shared part of every equation step; `last` opens the answer step.
    void equationStep(const std::string& text, bool last);
    // Starts a step timer after a note.
    void startNoteStep(double delayMs);
    void startNextRound(double delayMs);
    void showRoundpanel();
    // Moves a part, taking over from a movement of the same property; `done` follows its end.
    std::shared_ptr<platform::Tween> tween(const std::shared_ptr<platform::DisplayObject>& target,
        const std::string& property, platform::Easing easing, double from, double to, double seconds,
        std::function<void()> done = {});
    std::shared_ptr<platform::Timer> timer(double delayMs, void (FruitMathsGame::*handler)(platform::TimerEvent&));
    template <class T> std::shared_ptr<platform::Timer> timer(double delayMs, void (T::*handler)(platform::TimerEvent&))
    {
        return timer(delayMs, static_cast<void (FruitMathsGame::*)(platform::TimerEvent&)>(handler));
    }
    // A fruit shown in a slot (with the shadow), or the slot emptied (frame 1, no filter).
    void showFruit(FruitSlot& slot, int kind);
    void resetAllFruitFilters(const FruitContainer& c);
    void setfruitclicked(const FruitContainer& c, bool counted);
    void resetfruitclicked(const FruitContainer& c) { setfruitclicked(c, false); }
    void hideotherarrows(const FruitContainer& c);
    FruitContainer* containerOf(const platform::DisplayObject* slot) const;
    void setFocusTo(const std::shared_ptr<platform::DisplayObject>& field);
    void focusField();
    // The slot handlers of the counting help and the glow, given or taken away.
    void wireCounting(FruitSlot& slot, bool on);
    // The press and release handlers of a slot whose fruit can be dragged.
    void wireDrag(FruitSlot& slot, bool on);
    // The slot follows the pointer, keeping the offset at which it was taken, above the other
    // slots of its holder and its container above the game's other parts; "puzzleup.mp3" sounds.
    // A release anywhere ends the drag: one that lands on no slot reaches onFruit_MouseUp
    // through the stage, so no fruit stays stuck to the finger.
    void startFruitDrag(FruitContainer& c, const std::shared_ptr<FruitSlot>& slot);
    // Ends the drag under way; false when there was none.
    bool stopFruitDrag();
    bool dragging() const;
    bool easy() const { return levelofdifficulty == 1; }
    const FrameSettings& settings() const { return m_settings; }

    // ActivityModule's hooks.
    void setupActivity() override;
    void showInfo(const std::string& infotext, const std::string& houseTitle, const std::string& bannerTitle) override;
    void startLevel() override;
    void gradeTimeout(int elapsed) override;
    void removeFrameHandler() override;
    void onMp3SoundComplete(platform::Event& event) override;

private:
    void onPlayNextInstructword(platform::TimerEvent& event);
    void onFocusTimer(platform::TimerEvent& event);
    void onFlashCorrectTimer(platform::TimerEvent& event);
    void onFlashAnswerTimer(platform::TimerEvent& event);
    void onNextRoundTimer(platform::TimerEvent& event);
    void onHideArrowTimer(platform::TimerEvent& event);
    void onNoteStepTimer(platform::TimerEvent& event);
    void onWordWatch(platform::TimerEvent& event);
    void checkWord();
    void initRoundState();
    void grade(int value);
    void startAnswerBlink();
    void lockAnswerBox(bool locked);
    void drawBackground();
    void stopEverything();

    FrameSettings m_settings;
    Random m_random;
    std::map<int, std::shared_ptr<FruitContainer>> m_containers;
    std::map<int, std::shared_ptr<CountingNote>> m_notes;
    bool m_answerOpen = false;
    std::shared_ptr<platform::Tween> m_arrowFade;
    // The narration whose end a sequence waits for, watched in case it never plays.
    std::weak_ptr<platform::Sound> m_watchedWord;
    std::shared_ptr<platform::Timer> m_wordwatch;
    platform::TaskId m_wordTask = 0;
    platform::ListenerId m_stageRelease = 0;
    std::vector<std::shared_ptr<platform::Timer>> m_timers;
    vk::Motions m_motions { lifetime() };
};

} // namespace fruitmaths
