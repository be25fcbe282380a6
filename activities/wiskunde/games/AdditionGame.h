#pragma once

#include "activities/wiskunde/games/AdditionQuestions.h"
#include "activities/wiskunde/games/FruitMathsGame.h"

#include <array>
#include <memory>
#include <vector>

namespace fruitmaths {

// The addition game (module `wiskunde1`): in each of five rounds two baskets (three on hard) of
// fruit glide in, named by their red, blue and green ribbons; the child is told which fruit to
// count in each, taps the count on the basket's note, and then gives the sum. On easy both
// baskets hold one kind to count among a few others, on medium each basket its own kind, and on
// hard every fruit counts.
//
// On its display tree, besides the frame's parts: `basket1` to `basket3` and `note1` to `note3`.
class AdditionGame : public FruitMathsGame {
public:
    static void registerLibrary(platform::Library& library);
    static vk::ActivityParams parameters();
    static FrameSettings frameSettings();

    explicit AdditionGame(platform::Library& library = platform::Library::current());
    ~AdditionGame() override;

    // The basket whose note waits, as the frame's focus index.
    int& focusbasket = focuscontainer;
    int nBaskets = 2;
    std::vector<AdditionQuestion> questions;

    const AdditionQuestion& question() const { return questions.at(std::size_t(roundcount)); }
    FruitContainer& basket(int number) const { return container(number); }

    // The kinds that the slots of basket `b` (1 to 3) show in round `round` (0 to 4).
    std::vector<int> getfruitlist(int round, int b) const;

    // Where the baskets glide to, with two baskets and with three.
    static constexpr double kTwoBasketsY = 465;
    static constexpr std::array<double, 2> kTwoBasketsX { 258, 765 };
    static constexpr double kThreeBasketsY = 365;
    static constexpr std::array<double, 2> kThreeBasketsX { 208, 815 };
    static constexpr double kBasket3X = 512;
    static constexpr double kBasket3Y = 555;

protected:
    void setupGame() override;
    void levelChosen() override;
    void createQuestions() override;
    void showcontents() override { showbasketcontents(); }
    void showequation(int step) override;
    void playinstruct_answer() override { playinstruct_total(); }
    void containersOut() override;
    std::vector<FruitContainer*> containersInUse() const override;
    int noteRightValue(int note) const override;
    void confirmNote(int note, int value) override;
    int rightAnswer() const override { return question().total; }
    void onNextNoteTimer(platform::TimerEvent& event) override;
    bool slotAccepted(const FruitContainer& c, int slot) const override;
    int runningCount(const FruitContainer& c) const override;

private:
    void showbasketcontents();
    void fillBasket(int b);
    void onDoneBasket1_Glidein();
    void onDoneAllBasketsOut() { onDoneAllOut(); }
    void playinstruct_total();
    void speakBasketInstruction(int b, bool withAsk, bool withHint);
};

} // namespace fruitmaths
