// The steps of a round that every maths game shares: the counting notes with their one try and
// the blink of a right count, the equation and its answer step, the answer, the time-out and the
// blink of the right answer, and the counting help over the fruit.
#include "activities/wiskunde/games/FruitContainer.h"
#include "activities/wiskunde/games/FruitMathsGame.h"
#include "activities/wiskunde/games/FruitOptions.h"
#include "activities/wiskunde/games/FruitPanels.h"
#include "platform/Event.h"
#include "platform/Stage.h"
#include "platform/Timer.h"
#include "platform/Tween.h"
#include "vk/navigateBar.h"

#include <cmath>
#include <cstdlib>

namespace fruitmaths {

using namespace platform;

namespace {

// Ticks that toggle a blink; the tick after them ends it. Ten ticks show the value five times, and
// the eleventh stops the timer and moves on.
constexpr int kBlinkTicks = 10;
constexpr double kBlinkMs = 300;
constexpr double kAnswerBlinkFirstMs = 1500;
constexpr double kEqPanelY = 31;
// Offsets from the top of the equation panel to the top of the answer row. The buttons are 84
// across with centres 44 down, so at 10 they lie from 12 to 96, hidden behind a panel 108 high. At
// 120 they begin at 122, clear of its lower edge.
constexpr double kOptionsTucked = 10;
constexpr double kOptionsOut = 120;
// How far a note reaches up over the bottom of its container's box.
constexpr double kNoteOverlap = 50;

}

// Opens the counting step for one container: fresh choices on its note, the note in front, focus
// in its box, and counting allowed on that container.
void FruitMathsGame::showNote(int number)
{
    auto& n = note(number);
    auto& c = container(number);
    n.prepare(populateNoteOptions(noteRightValue(number), m_random));
    // A negative noteBelowOrigin selects the place measured from the box. With the container at y
    // 300 and a box 200 high, the note's top lands at 300 + 100 - 50 = 350.
    const double y = m_settings.noteBelowOrigin >= 0 ? c.y() + m_settings.noteBelowOrigin
                                                     : c.y() + c.boxHeight() / 2 - kNoteOverlap;
    n.setPosition(c.x() - n.noteWidth() / 2, y);
    setChildIndex(&n, numChildren() - 1);
    n.setVisible(true);
    focusnote = m_notes.at(number);
    setFocusTo(n.edit());
    // This field decides where fruit can be counted: a container's number opens that one, 0 opens
    // none and -1 opens them all, as countingOpenOn reads it.
    focuscontainer = number;
}

// Grades the tap on a note's number. A right count is confirmed at once; a wrong one first goes
// through the blink in onFlashCorrectTimer, which confirms the right count afterwards, so both
// ways end in confirmNote and startNoteStep.
void FruitMathsGame::onNoteOptionsClick(MouseEvent& event)
{
    auto* button = dynamic_cast<NumberButton*>(event.currentTarget());
    auto* n = button ? dynamic_cast<CountingNote*>(button->parent()) : nullptr;
    if (!n || !button->visible() || closing())
        return;
    const int value = button->value();
    n->edit()->setText(std::to_string(value));
    // One try: the numbers go at the first tap.
    n->setNumbersVisible(false);
    // The blink timer's handler gets no note with its event, so the number is kept here for it to
    // find the container and the right count.
    noteidx = n->number();
    if (m_settings.noteTapStopsNarration)
        stopmp3();
    if (m_settings.gradedStepsCount)
        ++totalscore;
    focuscontainer = 0;
    setFocusTo(nullptr);
    if (value == noteRightValue(noteidx)) {
        ++correctcount;
        playcorrect();
        n->correct()->setVisible(true);
        n->wrong()->setVisible(false);
        confirmNote(noteidx, value);
        startNoteStep(m_settings.rightNoteDelayMs);
    } else {
        playwrong();
        n->wrong()->setVisible(true);
        n->correct()->setVisible(false);
        // The count has to start from 0 for each blink, because the handler derives both the on
        // and off phases and the end from it.
        flashcount = 0;
        flashcorrecttimer->setDelay(kBlinkMs);
        flashcorrecttimer->start();
    }
}

// Blinks the right count on the container of the missed note. Odd ticks show the badge with a
// sound and even ticks hide it: on at 1, 3, 5, 7 and 9, off at 2 to 10. Tick 11 confirms the right
// count instead of the tapped one.
void FruitMathsGame::onFlashCorrectTimer(TimerEvent&)
{
    ++flashcount;
    auto& c = container(noteidx);
    const int right = noteRightValue(noteidx);
    c.setCorrectValue(right);
    auto& badge = *c.correctval();
    if (flashcount <= kBlinkTicks) {
        const bool shown = flashcount % 2 == 1;
        badge.setVisible(shown);
        // Raised to the top of its holder, so that fruit moved to the front earlier does not cover
        // it.
        c.holder().setChildIndex(&badge, c.holder().numChildren() - 1);
        if (shown)
            playsoundfx("pong2.mp3");
        return;
    }
    flashcorrecttimer->stop();
    badge.setVisible(false);
    confirmNote(noteidx, right);
    startNoteStep(m_settings.blinkedNoteDelayMs);
}

// Starts the wait before the step that follows a note. The setting picks which of the two timers
// carries it, and stopping first makes the full delay count from now.
void FruitMathsGame::startNoteStep(double delayMs)
{
    auto& t = m_settings.noteStepOnNextStepTimer ? nextsteptimer : nextnotetimer;
    t->stop();
    t->setDelay(delayMs);
    t->start();
}

// Shows one stage of the equation. Earlier stages show just the text; the last one also brings out
// the answer box, the button and the row of choices, and opens grading. The box and button are
// hidden first, so that a stage that is not the last leaves none from an earlier round.
void FruitMathsGame::equationStep(const std::string& text, bool last)
{
    eqpanel->answerbox()->setVisible(false);
    eqpanel->okbut()->setVisible(false);
    answeroptions->setY(eqpanel->y() + kOptionsTucked);
    // The choices are drawn anew at each stage, while the row is tucked away, so the set the child
    // sees is the one from the last call.
    answeroptions->setValues(populateAnswerOptions(rightAnswer(), m_random));
    answeroptions->setVisible(true);
    eqpanel->eqtxt()->setText(text);
    // The buttons slide out from under the panel, so both stand above the containers.
    setChildIndex(answeroptions.get(), numChildren() - 1);
    setChildIndex(eqpanel.get(), numChildren() - 1);
    if (last) {
        eqpanel->answerbox()->setVisible(true);
        eqpanel->okbut()->setVisible(true);
        eqpanel->edit()->setText("");
        eqpanel->edit()->setVisible(true);
        if (m_settings.lockAnswerBox)
            lockAnswerBox(false);
        // The end point is taken from the panel's y at this moment, before the tween below moves
        // it. The row comes to rest at 31 + 120 = 151 when the panel already stands at its final
        // height.
        tween(answeroptions, "y", easing::Regular::easeOut, answeroptions->y(), eqpanel->y() + kOptionsOut, 1);
        setFocusTo(eqpanel->edit());
        focuscontainer = -1;
        // From here a tapped choice, the button or the time-out may grade. Whichever comes first
        // clears the flag, and the others then return early.
        m_answerOpen = true;
        if (nav_bar)
            nav_bar->startGame();
        if (easy())
            clearCountsForAnswer();
        playinstruct_answer();
    }
    // The layout measures the text and checks whether the answer box shows, so it has to follow
    // the changes to both.
    eqpanel->layout();
    eqpanel->setVisible(true);
    tween(eqpanel, "y", easing::Regular::easeOut, eqpanel->y(), kEqPanelY, 0.5);
}

// A Dynamic field takes no typing but still accepts text set by code, which the blink of the right
// answer needs while the box is locked.
void FruitMathsGame::lockAnswerBox(bool locked)
{
    eqpanel->edit()->setType(locked ? TextFieldType::Dynamic : TextFieldType::Input);
    eqpanel->edit()->setSelectable(!locked);
}

// The tapped number is copied into the box for the child to see, but the button's own value is
// what gets graded.
void FruitMathsGame::onAnswerOptionsClick(MouseEvent& event)
{
    auto* button = dynamic_cast<NumberButton*>(event.currentTarget());
    if (!button || !m_answerOpen || closing())
        return;
    eqpanel->edit()->setText(std::to_string(button->value()));
    grade(button->value());
}

void FruitMathsGame::onAnswerOkbutClick(MouseEvent&)
{
    if (!m_answerOpen || closing())
        return;
    // An empty box is 0, which is never an answer.
    grade(std::atoi(eqpanel->edit()->text().c_str()));
}

// Common end of a tapped choice and a typed answer. It closes the step, stops clock and narration,
// and then either hands over to onRightAnswer or starts the blink that shows the right value.
// Callers check m_answerOpen beforehand; it is not checked again here.
void FruitMathsGame::grade(int value)
{
    // Nothing is graded twice: the controls go at the first grading.
    m_answerOpen = false;
    setFocusTo(nullptr);
    for (auto* c : containersInUse())
        setfruitclicked(*c, true);
    if (nav_bar)
        nav_bar->stopTimer();
    stopmp3();
    if (m_settings.gradedStepsCount)
        ++totalscore;
    if (m_settings.lockAnswerBox)
        lockAnswerBox(true);
    eqpanel->okbut()->setVisible(false);
    answeroptions->setVisible(false);
    if (value == rightAnswer()) {
        ++correctcount;
        playcorrect();
        eqpanel->correct()->setVisible(true);
        eqpanel->wrong()->setVisible(false);
        onRightAnswer();
    } else {
        playwrong();
        eqpanel->wrong()->setVisible(true);
        eqpanel->correct()->setVisible(false);
        // Closes counting on all containers while the right answer blinks. After a right answer
        // the field is left as it was.
        focuscontainer = 0;
        startAnswerBlink();
    }
}

void FruitMathsGame::gradeTimeout(int)
{
    // The clock only runs while the answer box waits. It keeps measuring until it stops itself,
    // and its own alarm stands in for the wrong sound.
    if (!m_answerOpen || closing())
        return;
    m_answerOpen = false;
    eqpanel->okbut()->setVisible(false);
    answeroptions->setVisible(false);
    eqpanel->correct()->setVisible(false);
    eqpanel->wrong()->setVisible(true);
    focuscontainer = 0;
    if (m_settings.gradedStepsCount)
        ++totalscore;
    if (m_settings.lockAnswerBox)
        lockAnswerBox(true);
    // Joins the same path as a wrong answer, so the round goes on through onAnswerBlinkDone. The
    // step has counted toward totalscore where the setting asks for it, and correctcount stays
    // unchanged.
    startAnswerBlink();
}

// The longer first delay leaves the child's own answer and the cross in view for 1500 ms before
// the first tick replaces the text.
void FruitMathsGame::startAnswerBlink()
{
    flashcount = 0;
    flashanswertimer->stop();
    flashanswertimer->setDelay(kAnswerBlinkFirstMs);
    flashanswertimer->start();
}

// Blinks the right answer in the box, in the opposite phase to the note's badge: tick 1 hides the
// field as its text changes, and even ticks show it. With 1500 ms and then ten gaps of 300 ms,
// tick 11 comes after about 4.5 seconds and leaves the value standing.
void FruitMathsGame::onFlashAnswerTimer(TimerEvent&)
{
    flashanswertimer->setDelay(kBlinkMs);
    auto& field = *eqpanel->edit();
    field.setText(std::to_string(rightAnswer()));
    ++flashcount;
    if (flashcount <= kBlinkTicks) {
        const bool shown = flashcount % 2 == 0;
        field.setVisible(shown);
        // True sounds the ding on the even ticks, as the value appears; false sounds it on the odd
        // ones, as it goes. Either way it is heard five times.
        if (shown == m_settings.dingAsValueShows)
            playsoundfx("ding.mp3");
        return;
    }
    flashanswertimer->stop();
    field.setVisible(true);
    onAnswerBlinkDone();
}

bool FruitMathsGame::countingOpenOn(const FruitContainer& c) const
{
    return focuscontainer == c.number() || focuscontainer == -1;
}

// Counts the flags set for this container. Containers are numbered from 1 and the lists from 0;
// at() throws when there is no list for the number.
int FruitMathsGame::runningCount(const FruitContainer& c) const
{
    int n = 0;
    for (bool counted : fruitclicked.at(std::size_t(c.number() - 1)))
        n += counted ? 1 : 0;
    return n;
}

void FruitMathsGame::clearCountsForAnswer()
{
    for (auto* c : containersInUse())
        resetfruitclicked(*c);
}

// Sets all flags of a container to one value and sizes its list to the slot count, which
// onFruitClick relies on when it indexes by slot. A number without a list is ignored: 0 wraps to a
// huge index and fails the check.
void FruitMathsGame::setfruitclicked(const FruitContainer& c, bool counted)
{
    auto index = std::size_t(c.number() - 1);
    if (index < fruitclicked.size())
        fruitclicked[index].assign(std::size_t(c.slotCount()), counted);
}

double FruitMathsGame::getdistance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Returns the number of the nearest visible slot closer than catchDistance, or -1. Acceptance is
// tested on that nearest slot alone, so a refused one does not give way to a neighbour further
// off. At equal distances the earlier slot wins.
int FruitMathsGame::getfruitnearmouse(const FruitContainer& c, Point local) const
{
    int best = -1;
    double nearest = m_settings.catchDistance;
    for (const auto& slot : c.slots()) {
        if (!slot->visible())
            continue;
        double d = getdistance(local.x, local.y, slot->x(), slot->y());
        if (d < nearest) {
            nearest = d;
            best = slot->number();
        }
    }
    if (best < 0 || !slotAccepted(c, best))
        return -1;
    return best;
}

// A slot is matched by its direct parent, the container's holder. A null slot, such as a failed
// cast in the callers, gives null.
FruitContainer* FruitMathsGame::containerOf(const DisplayObject* slot) const
{
    for (const auto& [number, c] : m_containers)
        if (slot && slot->parent() == &c->holder())
            return c.get();
    return nullptr;
}

void FruitMathsGame::showFruit(FruitSlot& slot, int kind)
{
    slot.show(kind);
    if (slot.holdsFruit())
        slot.setFilters({ shadowfilter });
    else
        slot.setFilters({});
}

// Takes away any glow and leaves the resting look. It runs on each pointer move, so filters are
// written just where they differ.
void FruitMathsGame::resetAllFruitFilters(const FruitContainer& c)
{
    for (const auto& slot : c.slots()) {
        FilterList resting = slot->holdsFruit() ? FilterList { shadowfilter } : FilterList {};
        if (slot->filters() != resting)
            slot->setFilters(std::move(resting));
    }
}

void FruitMathsGame::hideotherarrows(const FruitContainer& c)
{
    for (auto* other : containersInUse())
        if (other != &c)
            other->arrow()->setVisible(false);
}

// Clearing first makes repeated wiring harmless: a second handler would otherwise count the same
// tap twice. It drops all listeners of these two types on the slot.
void FruitMathsGame::wireCounting(FruitSlot& slot, bool on)
{
    slot.removeEventListeners(MouseEvent::CLICK);
    slot.removeEventListeners(MouseEvent::MOUSE_MOVE);
    if (on) {
        slot.on(MouseEvent::CLICK, this, &FruitMathsGame::onFruitClick);
        slot.on(MouseEvent::MOUSE_MOVE, this, &FruitMathsGame::onFruit_MouseOver);
    }
}

void FruitMathsGame::wireDrag(FruitSlot& slot, bool on)
{
    slot.removeEventListeners(MouseEvent::MOUSE_DOWN);
    slot.removeEventListeners(MouseEvent::MOUSE_UP);
    if (on) {
        slot.on(MouseEvent::MOUSE_DOWN, this, &FruitMathsGame::onFruit_MouseDown);
        slot.on(MouseEvent::MOUSE_UP, this, &FruitMathsGame::onFruit_MouseUp);
    }
}

// Ends any drag still open, brings the slot and its container to the front, and notes the starting
// place before the slot begins to move.
void FruitMathsGame::startFruitDrag(FruitContainer& c, const std::shared_ptr<FruitSlot>& slot)
{
    stopFruitDrag();
    c.holder().setChildIndex(slot.get(), c.holder().numChildren() - 1);
    setChildIndex(&c, numChildren() - 1);
    dragfruit = slot;
    dragstartX = slot->x();
    dragstartY = slot->y();
    slot->startDrag(false);
    // Lifted: the fruit in the hand glows until it lands.
    slot->setFilters({ glowfilter, shadowfilter });
    playsoundfx("puzzleup.mp3");
    // The release is also heard on the stage, since the pointer may be let go away from the slot.
    // The dragging() test makes this a no-op once the drag has ended.
    if (auto* s = stage())
        m_stageRelease = s->addEventListener(
            MouseEvent::MOUSE_UP,
            [this](Event& e) {
                auto* release = dynamic_cast<MouseEvent*>(&e);
                if (release && dragging())
                    onFruit_MouseUp(*release);
            },
            lifetime());
}

// Both tests are needed: stopFruitDrag leaves dragfruit set, so the pointer alone does not tell
// that a drag is under way.
bool FruitMathsGame::dragging() const { return dragfruit && Sprite::dragged() == dragfruit.get(); }

// Removes the stage listener in any case and returns true if a drag was really stopped. It does
// not put the fruit back; that is left to the caller.
bool FruitMathsGame::stopFruitDrag()
{
    if (m_stageRelease) {
        if (auto* s = stage())
            s->removeEventListener(MouseEvent::MOUSE_UP, m_stageRelease);
        m_stageRelease = 0;
    }
    if (!dragging())
        return false;
    dragfruit->stopDrag();
    return true;
}

// Counts a fruit in easy mode. The fruit taken is the one nearest the pointer, which need not be
// the slot that got the click. With two already marked, a third brings the arrow to it with 3 and
// speaks that number.
void FruitMathsGame::onFruitClick(MouseEvent& event)
{
    auto* c = containerOf(dynamic_cast<DisplayObject*>(event.currentTarget()));
    if (!c || !easy() || closing() || !countingOpenOn(*c))
        return;
    Point local = c->globalToLocal({ event.stageX(), event.stageY() });
    int taken = getfruitnearmouse(*c, local);
    if (taken < 0) {
        // A miss returns focus to the field during a note step. In the answer step, where the
        // value is -1, it is left alone.
        if (focuscontainer > 0)
            focusField();
        return;
    }
    fruitclicked.at(std::size_t(c->number() - 1)).at(std::size_t(taken - 1)) = true;
    const int count = runningCount(*c);
    hideotherarrows(*c);
    auto& arrow = c->arrow();
    arrow->setPosition(c->slot(taken)->x(), c->slot(taken)->y());
    c->setArrowCount(count);
    arrow->setAlpha(1);
    arrow->setVisible(true);
    speak(numberWord(count), m_settings.countWordCompletes);
    if (focusnote)
        setFocusTo(focusnote->edit());
    // A fade still running from the previous tap would go on pulling the alpha down to 0 and hide
    // the arrow just shown.
    if (m_arrowFade)
        m_arrowFade->stop();
    arrowboard = arrow;
    hidearrowtimer->stop();
    hidearrowtimer->setDelay(1000);
    hidearrowtimer->start();
}

// Fades the arrow of the latest tap once. It stays visible at alpha 0, which is why onFruitClick
// sets the alpha back to 1.
void FruitMathsGame::onHideArrowTimer(TimerEvent&)
{
    hidearrowtimer->stop();
    if (arrowboard)
        m_arrowFade = tween(arrowboard, "alpha", easing::Regular::easeOut, arrowboard->alpha(), 0, 0.5);
}

void FruitMathsGame::onFruit_MouseOver(MouseEvent& event)
{
    auto* c = containerOf(dynamic_cast<DisplayObject*>(event.currentTarget()));
    if (!c || closing())
        return;
    // All glows are cleared before the checks below, so an old one goes even where no new one may
    // be lit, and at most one fruit is lit here.
    for (auto* other : containersInUse())
        resetAllFruitFilters(*other);
    if (!glowOpenOn(*c))
        return;
    int lit = getfruitnearmouse(*c, c->globalToLocal({ event.stageX(), event.stageY() }));
    if (lit > 0 && c->slot(lit)->holdsFruit())
        c->slot(lit)->setFilters({ glowfilter, shadowfilter });
}

} // namespace fruitmaths
