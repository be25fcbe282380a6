// The second half of a grouping round: a note for each dish, the repeated addition, the answer,
// and the explanation, first as a spoken sum and then as a multiplication that builds up on its
// panel, before the containers leave.
#include "activities/wiskunde/games/FruitContainer.h"
#include "activities/wiskunde/games/FruitPanels.h"
#include "activities/wiskunde/games/GroupingGame.h"
#include "activities/wiskunde/games/MulPanel.h"
#include "platform/Easing.h"
#include "platform/Timer.h"

namespace fruitmaths {

using namespace platform;

namespace {

constexpr double kStepMs = 1000;

}

// Opens the next dish's note, or does nothing once the last one is done. Notes carry container
// numbers, so dish 1 has note 2: with three dishes the notes are 2 to 4, and a noteidx of 4 leaves
// none to open.
void GroupingGame::onNextNoteTimer(TimerEvent&)
{
    nextnotetimer->stop();
    hideDishMarks();
    if (noteidx >= nbowls() + 1)
        return;
    const int number = noteidx + 1;
    showNote(number);
    fruitmode = FruitMode::Count;
    if (easy())
        resetfruitclicked(container(number));
    const bool first = roundcount == 0 && noteidx == 1;
    if (lang == "a")
        speak(first ? "3_tik aantal in.mp3" : "3_tik aantal.mp3", false);
    else
        speak(first ? "3_type in amount.mp3" : "3_type amount.mp3", false);
}

// Notes start at 2 and bowlqty at 0, hence the offset: note 3 writes bowlqty[1]. showequation
// reads these values, so a note has to be confirmed before its step of the equation.
void GroupingGame::confirmNote(int note, int value)
{
    questions.at(std::size_t(roundcount)).bowlqty.at(std::size_t(note - 2)) = value;
}

// Closes the finished note, adds its dish to the equation and leaves the next note to a timer one
// second later. After the last dish that timer still fires, and onNextNoteTimer returns without
// opening anything.
void GroupingGame::onNextStepTimer(TimerEvent&)
{
    nextsteptimer->stop();
    note(noteidx).setVisible(false);
    resetAllFruitFilters(container(noteidx));
    showequation(noteidx);
    nextnotetimer->stop();
    nextnotetimer->setDelay(kStepMs);
    nextnotetimer->start();
}

// The step is a note number, so the sum holds dishes 1 to step - 1. For three dishes of 4 the
// steps 2, 3 and 4 give "4 + ", "4 + 4 + " and "4 + 4 + 4 = ".
void GroupingGame::showequation(int step)
{
    mulpanel->setY(kMulTuckedY);
    const auto& q = question();
    const bool last = step == q.nbowls + 1;
    std::string text;
    for (int d = 1; d < step; ++d)
        text += std::to_string(q.bowlqty.at(std::size_t(d - 1))) + (last && d == step - 1 ? " = " : " + ");
    equationStep(text, last);
}

void GroupingGame::clearCountsForAnswer()
{
    for (int d = 1; d <= nbowls(); ++d)
        resetfruitclicked(dish(d));
}

void GroupingGame::playinstruct_answer()
{
    const bool a = lang == "a";
    if (roundcount == 0)
        speak(a ? "3_Tik nou totaal in.mp3" : "3_Type in total_ok.mp3", false);
    else
        speak(a ? "3_Tik nou totaal.mp3" : "3_Type in total.mp3", false);
}

// Container 1 is the big bowl, which takes no part in the counting.
bool GroupingGame::countingOpenOn(const FruitContainer& c) const
{
    return fruitmode == FruitMode::Count && c.number() >= 2 && FruitMathsGame::countingOpenOn(c);
}

bool GroupingGame::glowOpenOn(const FruitContainer& c) const
{
    return fruitmode == FruitMode::Drag || focuscontainer == c.number() || focuscontainer == -1;
}

bool GroupingGame::slotAccepted(const FruitContainer& c, int slot) const
{
    if (easy() && c.slot(slot)->kind() != question().fruit)
        return false;
    // A fruit counts once. fruitclicked is indexed from 0 by container and slot, while both
    // numbers start at 1.
    if (fruitmode == FruitMode::Count && fruitclicked.at(std::size_t(c.number() - 1)).at(std::size_t(slot - 1)))
        return false;
    return true;
}

int GroupingGame::runningCount(const FruitContainer& c) const
{
    // While the answer box waits the count runs on over every dish: the whole share.
    if (focuscontainer != -1)
        return FruitMathsGame::runningCount(c);
    int n = 0;
    for (int d = 1; d <= nbowls(); ++d)
        n += FruitMathsGame::runningCount(dish(d));
    return n;
}

void GroupingGame::onRightAnswer() { playmulexplanation(); }

void GroupingGame::onAnswerBlinkDone() { playmulexplanation(); }

void GroupingGame::playmulexplanation()
{
    eqpanel->correct()->setVisible(false);
    eqpanel->wrong()->setVisible(false);
    // Set before the sequence starts, since onSequenceEnd opens the multiplication panel only when
    // it finds 1 here.
    instructidx = 1;
    startSequence(spokenSum(question(), lang), kFirstWordMs);
}

void GroupingGame::onSequenceEnd()
{
    if (instructidx != 1)
        return;
    // Back to 0, so that the end of a later sequence does not open the panel again.
    instructidx = 0;
    openMulPanel();
}

void GroupingGame::openMulPanel()
{
    const auto& q = question();
    mulpanel->begin(q.nitems, q.fruit);
    tween(mulpanel, "y", easing::Regular::easeOut, kMulTuckedY, kMulShownY, 0.7, [this] { onMulPanelTweenDone(); });
}

void GroupingGame::onMulPanelTweenDone()
{
    speak(numberWord(question().nitems), false);
    mulstep = 1;
    mulsteptimer->stop();
    mulsteptimer->setDelay(kMulStepMs);
    mulsteptimer->start();
}

// Builds the multiplication one part per tick, the timer running on between the steps. For three
// dishes of 4, onMulPanelTweenDone has said 4 as step 1; steps 2 to 5 bring "times", 3, "equals"
// and 12. Step 6 stops the timer and asks for the next round.
void GroupingGame::onMulStepTimer(TimerEvent&)
{
    const auto& q = question();
    const bool a = lang == "a";
    ++mulstep;
    switch (mulstep) {
    case 2:
        mulpanel->mulsign()->setVisible(true);
        speak(a ? "3b_maal.mp3" : "3b_times.mp3", false);
        break;
    case 3:
        mulpanel->setValue2(q.nbowls);
        mulpanel->value2()->setVisible(true);
        mulpanel->bowl1()->setVisible(true);
        speak(numberWord(q.nbowls), false);
        break;
    case 4:
        mulpanel->equalsign()->setVisible(true);
        speak(a ? "3b_is gelyk aan.mp3" : "3b_equals.mp3", false);
        break;
    case 5:
        mulpanel->setValue3(q.qty);
        mulpanel->value3()->setVisible(true);
        mulpanel->fruit2()->setVisible(true);
        speak(numberWord(q.qty), false);
        break;
    default:
        mulsteptimer->stop();
        startNextRound(kAfterMultiplicationMs);
        break;
    }
}

} // namespace fruitmaths
