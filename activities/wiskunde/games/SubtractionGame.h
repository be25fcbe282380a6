#pragma once

#include "activities/wiskunde/games/FruitMathsGame.h"
#include "activities/wiskunde/games/SubtractionQuestions.h"

#include <vector>

namespace fruitmaths {

// The subtraction game (module `wiskunde2`): in each of five rounds the first bowl glides in with
// some fruit and the second one empty. The child counts the first bowl on its note, drags the
// number of fruit a voice asks for into the second bowl one by one, counts the second bowl on its
// note, and then gives the difference. Three graded steps a round, fifteen a game.
//
// On its display tree, besides the frame's parts: `bowl1`, `bowl2`, `note1` and `note2`.
class SubtractionGame : public FruitMathsGame {
public:
    static void registerLibrary(platform::Library& library);
    static vk::ActivityParams parameters();
    static FrameSettings frameSettings();

    explicit SubtractionGame(platform::Library& library = platform::Library::current());
    ~SubtractionGame() override;

    int mindiff = 1;
    std::vector<SubtractionQuestion> questions;

    const SubtractionQuestion& question() const { return questions.at(std::size_t(roundcount)); }
    FruitContainer& bowl(int number) const { return container(number); }

    std::vector<int> getfruitlist(int round) const;
    // The empty slot of the second bowl that a release at `stage` (stage coordinates) fills: the
    // pointer strictly inside the bowl's box, the nearest empty slot closer than 350 px, the lower
    // number on a tie; -1 when there is none.
    int getnearestfruitpos(platform::Point stage) const;
    int getnumberoffruitinbowl(const FruitContainer& c) const;

    void onFruit_MouseDown(platform::MouseEvent& event) override;
    void onFruit_MouseUp(platform::MouseEvent& event) override;

    static constexpr double kBowlsY = 410;
    static constexpr double kBowl1X = 258;
    static constexpr double kBowl2X = 768;
    static constexpr double kDropDistance = 350;

protected:
    void setupGame() override;
    void levelChosen() override;
    void createQuestions() override;
    void initnewround() override;
    void showcontents() override { showbowlcontents(); }
    void showequation(int step) override;
    void playinstruct_answer() override;
    void containersOut() override;
    std::vector<FruitContainer*> containersInUse() const override;
    int noteRightValue(int note) const override;
    void confirmNote(int note, int value) override;
    int rightAnswer() const override { return question().answer; }
    void onNextStepTimer(platform::TimerEvent& event) override;
    void onNextNoteTimer(platform::TimerEvent& event) override;
    bool countingOpenOn(const FruitContainer& c) const override;
    bool glowOpenOn(const FruitContainer& c) const override;
    bool slotAccepted(const FruitContainer& c, int slot) const override;
    void clearCountsForAnswer() override;

private:
    void resetBowl1FruitPosAndLayer();
    void showbowlcontents();
    void onDoneBowl1_Glidein();
    void onDoneAllBowlsOut() { onDoneAllOut(); }
    void speakDragInstruction();
};

} // namespace fruitmaths
