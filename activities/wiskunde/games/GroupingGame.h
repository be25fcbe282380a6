#pragma once

#include "activities/wiskunde/games/FruitMathsGame.h"
#include "activities/wiskunde/games/GroupingQuestions.h"

#include <memory>
#include <vector>

namespace platform {
class SimpleButton;
}

namespace fruitmaths {

class MulPanel;

// The grouping game (module `wiskunde3`): in each of five rounds the child shares the fruit of a
// big bowl equally among two, three or four dishes by dragging them and presses OK; every dish is
// judged, and a wrong share is corrected by dealing the fruit out. Then each dish is counted on a
// note, the equation adds the dishes up, the child gives the total, and the game explains the
// share aloud, first as a sum and then as a multiplication on a panel of its own.
//
// On its display tree, besides the frame's parts: the big bowl `bowl1`, the dishes `sbowl2` to
// `sbowl5` (containers 2 to 5, dishes 1 to 4) with their marks, the layout template `bowl2`
// (never shown), the share button `okbut`, the notes `note2` to `note5` and, inside the equation
// panel, `mulpanel`.
class GroupingGame : public FruitMathsGame {
public:
    static void registerLibrary(platform::Library& library);
    static vk::ActivityParams parameters();
    static FrameSettings frameSettings();

    explicit GroupingGame(platform::Library& library = platform::Library::current());
    ~GroupingGame() override;

    std::vector<GroupingQuestion> questions;
    std::vector<int> fruitlist;
    // 1 while the spoken sum of the explanation runs, else 0; the step of the multiplication.
    int instructidx = 0;
    int mulstep = 0;
    std::shared_ptr<platform::Timer> flashfruittimer;
    std::shared_ptr<platform::Timer> mulsteptimer;
    std::shared_ptr<MulPanel> mulpanel;
    std::shared_ptr<platform::SimpleButton> okbut;

    const GroupingQuestion& question() const { return questions.at(std::size_t(roundcount)); }
    FruitContainer& bigBowl() const { return container(1); }
    // Dish 1 to 4.
    FruitContainer& dish(int d) const { return container(d + 1); }
    int nbowls() const { return question().nbowls; }

    std::vector<int> getfruitlist(int round) const;
    // The empty slot of `dish` that a release at `stage` (stage coordinates) fills: the pointer
    // strictly inside the dish's box, the nearest empty slot closer than 350 px; -1 when none.
    int getnearestfruitpos(const FruitContainer& dish, platform::Point stage) const;
    int getnumberoffruitinbowl(const FruitContainer& c) const;

    void onOkButClicked();
    void onFruit_MouseDown(platform::MouseEvent& event) override;
    void onFruit_MouseUp(platform::MouseEvent& event) override;

    static constexpr double kDropDistance = 350;
    static constexpr double kCheckToDealMs = 2000;
    static constexpr double kDealTickMs = 500;
    static constexpr int kDealTicks = 11;
    static constexpr double kFirstWordMs = 1500;
    static constexpr double kWordGapMs = 200;
    static constexpr double kMulStepMs = 1500;
    static constexpr double kAfterMultiplicationMs = 3500;
    // The multiplication panel's place in the equation panel: tucked behind it, and shown below.
    static constexpr double kMulTuckedY = 58;
    static constexpr double kMulShownY = 131;

protected:
    void setupGame() override;
    void setupPanels() override;
    void levelChosen() override;
    void createQuestions() override;
    void initnewround() override;
    void showcontents() override { showbowlcontents(); }
    void showequation(int step) override;
    void playinstruct_answer() override;
    void containersOut() override;
    void onDoneAllOut() override;
    std::vector<FruitContainer*> containersInUse() const override;
    int noteRightValue(int note) const override { return question().nitems; }
    void confirmNote(int note, int value) override;
    int rightAnswer() const override { return question().qty; }
    void onRightAnswer() override;
    void onAnswerBlinkDone() override;
    void onNextNoteTimer(platform::TimerEvent& event) override;
    void onNextStepTimer(platform::TimerEvent& event) override;
    void onSequenceEnd() override;
    bool countingOpenOn(const FruitContainer& c) const override;
    bool glowOpenOn(const FruitContainer& c) const override;
    bool slotAccepted(const FruitContainer& c, int slot) const override;
    int runningCount(const FruitContainer& c) const override;
    void clearCountsForAnswer() override;

private:
    void resetBowl1FruitPosAndLayer();
    void showbowlcontents();
    void onDoneBowl1_Glidein();
    void addMouseOverToFruit(FruitContainer& c);
    void hideallsmallbowlfruit();
    void hideDishMarks();
    void onFlashFruitTimer(platform::TimerEvent& event);
    void handOver();
    void playmulexplanation();
    void openMulPanel();
    void onMulPanelTweenDone();
    void onMulStepTimer(platform::TimerEvent& event);

    FruitContainer* m_template = nullptr;
    std::shared_ptr<FruitContainer> m_templateKeep;
    int m_dealtick = 0;
};

} // namespace fruitmaths
