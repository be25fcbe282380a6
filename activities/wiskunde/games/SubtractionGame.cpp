/*
 * Drives each round as a chain of timers and tween callbacks. showbowlcontents() fills the first
 * bowl and glides both in; when the glide ends the first note opens, and onNextStepTimer() later
 * closes it, writes the equation so far and turns to dragging. Drops then fill the second bowl
 * until it holds the number asked for, which starts the timer for the second note, and closing
 * that note completes the left side of the equation. The mouse handlers and the counting tests all
 * read fruitmode, so changing it opens or closes dragging and counting.
 */
#include "activities/wiskunde/games/SubtractionGame.h"

#include "activities/wiskunde/games/FruitArt.h"
#include "activities/wiskunde/games/FruitContainer.h"
#include "activities/wiskunde/games/FruitPanels.h"
#include "platform/Easing.h"
#include "platform/Event.h"
#include "platform/Timer.h"
#include "vk/FrameLibrary.h"
#include "vk/StudentDatabase.h"

namespace fruitmaths {

using namespace platform;

namespace {

// Where the bowls wait between rounds: the first far to the left, the second far to the right,
// each gliding in from its own side and out to it again.
constexpr double kLeftAway = -1000;
constexpr double kRightAway = 2000;
constexpr double kStepMs = 1000;

}

void SubtractionGame::registerLibrary(Library& library) { vk::registerFrameLibrary(library); }

vk::ActivityParams SubtractionGame::parameters()
{
    vk::ActivityParams p;
    p.quality = StageQuality::Medium;
    p.timelimitEasy = 60;
    p.timelimitMedium = 45;
    p.timelimitHard = 30;
    p.sectionA = vk::StudentDatabase::vum_wiskunde2;
    p.sectionOther = vk::StudentDatabase::vum_wiskunde2;
    p.place = "WISKUNDE";
    p.houseTitle = { "Huis van Aftrek", "House of Subtraction" };
    p.bannerTitle = { "Wiskunde: Aftrekking", "Math: Subtraction" };
    p.description = {
        "Aftrekvaardighede word ingeskerp deur gebruik te maak van 'n praktiese uitbeelding van vrugte in bakke. "
        " Die leerder moet aandagtig luister na die opdrag om te hoor hoeveel vrugte om in die tweede bak te "
        "plaas. Die moeilikheidsgraad word bepaal deur"
        " tyd en getal groottes. Die uitslag verskyn na afloop van rondte 5.",
        "Subtraction skills are drilled and practiced in the practical illustration of fruit in a fruit dish."
        " The learner must listen carefully to the given instruction in order to know how many fruit to place in "
        "the second dish. The level of difficulty is determined"
        " by the time limit and size of values used. The result will appear after completion of round 5.",
    };
    p.welcome = { "3_welkom aftrek.mp3", "3_Welcome subtraction.mp3" };
    p.moduleFolder = "wiskunde";
    return p;
}

FrameSettings SubtractionGame::frameSettings()
{
    FrameSettings s;
    s.catchDistance = 65;
    s.noteTapStopsNarration = true;
    s.noteStepOnNextStepTimer = true;
    s.rightNoteDelayMs = kStepMs;
    s.blinkedNoteDelayMs = kStepMs;
    s.dingAsValueShows = true;
    return s;
}

SubtractionGame::SubtractionGame(Library& library)
    : FruitMathsGame(parameters(), frameSettings(), library)
{
}

SubtractionGame::~SubtractionGame() = default;

void SubtractionGame::setupGame()
{
    // Both bowls take the same layout, and must have equally many slots, because
    // resetBowl1FruitPosAndLayer() pairs slot k of one with slot k of the other.
    registerContainer(std::make_shared<FruitContainer>("bowl1", 1, bowlLayout(art::bowl(art::BowlColour::Blue))));
    registerContainer(std::make_shared<FruitContainer>("bowl2", 2, bowlLayout(art::bowl(art::BowlColour::Purple))));
    bowl(1).setPosition(kLeftAway, kBowlsY);
    bowl(2).setPosition(kRightAway, kBowlsY);
    // The second bowl's slots are the home of both bowls' fruit and never move; only the first
    // bowl's fruit are ever touched.
    bowl(2).setMouseChildren(false);
    addNote(1);
    addNote(2);
}

void SubtractionGame::levelChosen()
{
    const SubtractionLevel level = SubtractionLevel::forLevel(levelofdifficulty);
    maxtotal = level.maxtotal;
    mindiff = level.mindiff;
    totalscore = 3 * kRounds;
}

void SubtractionGame::createQuestions() { questions = createSubtractionQuestions(levelofdifficulty, random()); }

// The list is shuffled anew on each call, so two calls for the same round differ. Take it once and
// keep it, as showbowlcontents() does.
std::vector<int> SubtractionGame::getfruitlist(int round) const
{
    return subtractionFruitList(questions.at(std::size_t(round)), random());
}

std::vector<FruitContainer*> SubtractionGame::containersInUse() const { return { &bowl(1), &bowl(2) }; }

// A fruit moved in the last round was only hidden, wherever it was dropped, so the slots are put
// back before the new round is set up.
void SubtractionGame::initnewround()
{
    resetBowl1FruitPosAndLayer();
    FruitMathsGame::initnewround();
}

void SubtractionGame::resetBowl1FruitPosAndLayer()
{
    auto& home = bowl(2);
    auto& moved = bowl(1);
    for (int k = 1; k <= home.slotCount(); ++k) {
        auto& slot = *moved.slot(k);
        auto& twin = *home.slot(k);
        slot.setPosition(twin.x(), twin.y());
        // The depth is copied along with the place, since the second bowl's slots keep their
        // order.
        moved.holder().setChildIndex(&slot, home.holder().getChildIndex(&twin));
        // Empties the second bowl, so that the new round's count of moved fruit starts from none.
        showFruit(twin, FruitKind::kEmpty);
        slot.setVisible(true);
    }
}

void SubtractionGame::showbowlcontents()
{
    bowl(1).setPosition(kLeftAway, kBowlsY);
    bowl(2).setPosition(kRightAway, kBowlsY);
    // Only the first bowl's tween carries the callback. Both last equally long, so one signal is
    // enough for the two.
    tween(containerPtr(1), "x", easing::Regular::easeOut, kLeftAway, kBowl1X, kGlideSeconds,
        [this] { onDoneBowl1_Glidein(); });
    tween(containerPtr(2), "x", easing::Regular::easeOut, kRightAway, kBowl2X, kGlideSeconds);
    playsoundfx("swish.mp3");

    const auto list = getfruitlist(roundcount);
    for (int k = 1; k <= bowl(1).slotCount(); ++k) {
        auto& slot = *bowl(1).slot(k);
        // Slots are numbered from 1 and the list from 0, so slot 5 takes list[4]. The bowl may not
        // have more slots than the list's kBowlSlots entries.
        const int kind = list[std::size_t(k - 1)];
        if (kind) {
            showFruit(slot, kind);
        } else {
            slot.setFilters({});
            slot.setVisible(false);
        }
        wireCounting(slot, easy());
        wireDrag(slot, true);
        slot.setButtonMode(slot.visible());
    }

    const bool a = lang == "a";
    std::vector<std::string> words { a ? "3_tel al die.mp3" : "3_add all the.mp3", fruitWord(question().fruit, 2, lang),
        a ? "3_bymekaar.mp3" : "3_together.mp3" };
    // The first round adds the how-to clips: on easy it queues five entries, where a later round
    // queues three.
    if (roundcount == 0)
        words.push_back(a ? "3_Tik aantal in.mp3" : "3_type in amount.mp3");
    if (roundcount == 0 && easy())
        words.push_back(a ? "3_vrugte in bak.mp3" : "3_click on fruit.mp3");
    startSequence(std::move(words), kInstructionGapMs);
}

void SubtractionGame::onDoneBowl1_Glidein()
{
    showNote(1);
    focustimer->setDelay(500);
    focustimer->start();
    fruitmode = FruitMode::Count;
}

// In 9 - 4 the first note expects 9, the fruit at the start, and the second expects 4, the fruit
// moved.
int SubtractionGame::noteRightValue(int note) const { return note == 1 ? question().qty : question().deduct; }

// Writes through the vector because question() gives a const reference. showequation() prints
// these stored counts as the operands, so they must be in place before it runs.
void SubtractionGame::confirmNote(int note, int value)
{
    auto& q = questions.at(std::size_t(roundcount));
    (note == 1 ? q.step1userqty : q.step2userqty) = value;
}

void SubtractionGame::onNextStepTimer(TimerEvent&)
{
    nextsteptimer->stop();
    const int n = noteidx;
    // Once marked as counted, the bowl's fruit are refused by slotAccepted() while the game is in
    // counting mode.
    setfruitclicked(bowl(n), true);
    resetAllFruitFilters(bowl(n));
    note(n).setVisible(false);
    showequation(n);
    if (n == 1) {
        fruitmode = FruitMode::Drag;
        speakDragInstruction();
    }
}

void SubtractionGame::speakDragInstruction()
{
    const bool a = lang == "a";
    // The number spoken is the same figure that onFruit_MouseUp() compares the second bowl with.
    const int deduct = question().deduct;
    std::vector<std::string> words { a ? "3_plaas nou.mp3" : "3_place.mp3", numberWord(deduct),
        fruitWord(question().fruit, deduct, lang) };
    if (roundcount == 0)
        words.push_back(a ? "3_in die tweede bak.mp3" : "3_drag and drop fruit.mp3");
    else
        words.push_back(a ? "3_in tweede bak.mp3" : "3_second fruit dish.mp3");
    startSequence(std::move(words), kInstructionGapMs);
}

// For 9 - 4, step 1 writes "9 - " and step 2 writes "9 - 4 = ". The last drop left fruitmode at
// None, so step 2 has to open counting again for the answer.
void SubtractionGame::showequation(int step)
{
    const auto& q = question();
    if (step == 1) {
        equationStep(std::to_string(q.step1userqty) + " - ", false);
        return;
    }
    fruitmode = FruitMode::Count;
    equationStep(std::to_string(q.step1userqty) + " - " + std::to_string(q.step2userqty) + " = ", true);
}

void SubtractionGame::clearCountsForAnswer()
{
    // The counting help counts what is left in the first bowl.
    resetfruitclicked(bowl(1));
}

void SubtractionGame::playinstruct_answer()
{
    const bool a = lang == "a";
    if (roundcount == 0)
        speak(a ? "3_vrugte wat oorbly.mp3" : "3_count number of fruit.mp3", false);
    else
        speak(a ? "3_tik verskil in.mp3" : "3_type in the difference.mp3", false);
}

void SubtractionGame::onFruit_MouseDown(MouseEvent& event)
{
    if (fruitmode != FruitMode::Drag || closing())
        return;
    auto& b = bowl(1);
    // The press is turned into the bowl's own coordinates, and a negative result means that no
    // fruit is near enough to take.
    int taken = getfruitnearmouse(b, b.globalToLocal({ event.stageX(), event.stageY() }));
    if (taken < 0)
        return;
    startFruitDrag(b, b.slot(taken));
}

void SubtractionGame::onFruit_MouseUp(MouseEvent& event)
{
    if (fruitmode != FruitMode::Drag || closing())
        return;
    if (!stopFruitDrag()) {
        playsoundfx("pong1.mp3");
        return;
    }
    auto& fruit = *dragfruit;
    // The pointer's place decides the slot, not the place of the dragged fruit.
    const int target = getnearestfruitpos({ event.stageX(), event.stageY() });
    if (target < 0) {
        playsoundfx("pong1.mp3");
        // A drop that finds no slot sends the fruit back to where the drag began, so nothing is
        // lost from the first bowl.
        fruit.setPosition(dragstartX, dragstartY);
        fruit.setFilters({ shadowfilter });
        return;
    }
    // The dragged fruit does not change bowls: the slot in the second bowl takes on its kind, and
    // the original is hidden until the next round puts it back.
    showFruit(*bowl(2).slot(target), fruit.kind());
    fruit.setFilters({});
    fruit.setVisible(false);
    const int n = getnumberoffruitinbowl(bowl(2));
    if (easy())
        speak(numberWord(n), true);
    else
        playsoundfx("pong1.mp3");
    // Fruit arrive one at a time, so the count meets the number exactly: for 3 it goes 1, 2, 3.
    // Dragging closes at once, or more fruit could be added during the second before the next
    // note.
    if (n == question().deduct) {
        fruitmode = FruitMode::None;
        nextnotetimer->stop();
        nextnotetimer->setDelay(kStepMs);
        nextnotetimer->start();
    }
}

int SubtractionGame::getnearestfruitpos(Point stage) const
{
    const auto& b = bowl(2);
    const Point p = b.globalToLocal(stage);
    if (!b.boxContains(p))
        return -1;
    int best = -1;
    // Starting from the limit makes one test do both jobs: a slot at exactly 350 is refused, and
    // of empty slots at 120 and 80 the one at 80 wins. As the test is strict, the earlier of two
    // equal slots stays.
    double nearest = kDropDistance;
    for (const auto& slot : b.slots()) {
        if (slot->holdsFruit())
            continue;
        double d = getdistance(p.x, p.y, slot->x(), slot->y());
        if (d < nearest) {
            nearest = d;
            best = slot->number();
        }
    }
    return best;
}

int SubtractionGame::getnumberoffruitinbowl(const FruitContainer& c) const { return c.fruitCount(); }

void SubtractionGame::onNextNoteTimer(TimerEvent&)
{
    nextnotetimer->stop();
    showNote(2);
    const bool a = lang == "a";
    if (roundcount == 0)
        speak(a ? "3_tik aantal in.mp3" : "3_type in amount.mp3", false);
    else
        speak(a ? "3_tik aantal.mp3" : "3_type amount.mp3", false);
}

bool SubtractionGame::countingOpenOn(const FruitContainer& c) const
{
    return fruitmode == FruitMode::Count && FruitMathsGame::countingOpenOn(c);
}

// Dragging opens the glow whichever bowl is asked about; otherwise it follows the counting rule.
bool SubtractionGame::glowOpenOn(const FruitContainer& c) const
{
    return fruitmode == FruitMode::Drag || countingOpenOn(c);
}

bool SubtractionGame::slotAccepted(const FruitContainer& c, int slot) const
{
    // On easy a slot must hold the round's own kind. The other levels ask for mixed fruit, which
    // no single kind could be compared with.
    if (easy() && c.slot(slot)->kind() != question().fruit)
        return false;
    // Both indexes start at 0, so slot 7 of bowl 2 is looked up at [1][6]. The marks matter only
    // while counting: after the first note the whole first bowl is marked, and its fruit must
    // still be draggable.
    if (fruitmode == FruitMode::Count && fruitclicked.at(std::size_t(c.number() - 1)).at(std::size_t(slot - 1)))
        return false;
    return true;
}

void SubtractionGame::containersOut()
{
    // Each bowl leaves from where it stands now, so it does not jump if it is not at its usual
    // place.
    tween(containerPtr(1), "x", easing::Regular::easeOut, bowl(1).x(), kLeftAway, kGlideSeconds,
        [this] { onDoneAllBowlsOut(); });
    tween(containerPtr(2), "x", easing::Regular::easeOut, bowl(2).x(), kRightAway, kGlideSeconds);
}

} // namespace fruitmaths
