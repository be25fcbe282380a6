/*
 * Runs the addition game, in which the child counts the fruit in two or three baskets, enters each
 * amount and then the total. A round fills the baskets and glides them in; when basket 1 arrives,
 * its note opens. Each finished note extends the equation and opens the note of the next basket,
 * until the equation ends in "=". The baskets, notes and ribbons share numbers counted from 1,
 * while the question data is indexed from 0. The focusbasket field decides whether counting covers
 * one basket or all of them.
 */
#include "activities/wiskunde/games/AdditionGame.h"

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

// Where the baskets wait before a round and go after it: x for baskets 1 and 2, y for basket 3,
// which moves vertically.
constexpr double kLeftAway = -1000;
constexpr double kRightAway = 2000;
constexpr double kBelowAway = 1500;

// Indexed by basket number less one, so the order must match the ribbons given out in setupGame:
// red, blue, green.
const char* const kRibbonWordsA[] = { "3_rooi strikkie.mp3", "3_blou strikkie.mp3", "3_groen strikkie.mp3" };
const char* const kRibbonWordsE[] = { "3_red ribbon.mp3", "3_blue ribbon.mp3", "3_green ribbon.mp3" };

}

void AdditionGame::registerLibrary(Library& library) { vk::registerFrameLibrary(library); }

vk::ActivityParams AdditionGame::parameters()
{
    vk::ActivityParams p;
    p.quality = StageQuality::Medium;
    p.timelimitEasy = 60;
    p.timelimitMedium = 45;
    p.timelimitHard = 30;
    p.sectionA = vk::StudentDatabase::vum_wiskunde1;
    p.sectionOther = vk::StudentDatabase::vum_wiskunde1;
    p.place = "WISKUNDE";
    p.houseTitle = { "Huis van Optel", "House of Addition" };
    p.bannerTitle = { "Wiskunde: Optelling", "Math: Addition" };
    p.description = {
        "Optelvaardighede word ingeskerp deur gebruik te maak van 'n praktiese uitbeelding van vrugte in mandjies "
        "wat bymekaar getel moet word."
        " Die leerder moet aandagtig luister na die opdrag om te hoor watter vrugte om bymekaar te tel. In die "
        "maklike en matige vlak moet 2"
        " mandjies se hoeveelhede bymekaar getel word en in die moeilike vlak is dit 3 mandjies.",
        "Addition skills are drilled and practiced in the practical illustration of fruit in baskets that need to "
        "be added together."
        " The learner must listen carefully to the given instruction in order to know which fruit to add together. "
        "In the easy and medium levels,"
        " it is required to add the total of 2 baskets and in the hard level there are 3 baskets.",
    };
    p.welcome = { "3_welkom optel.mp3", "3_Welcome adding.mp3" };
    p.moduleFolder = "wiskunde";
    return p;
}

FrameSettings AdditionGame::frameSettings()
{
    FrameSettings s;
    s.catchDistance = 75;
    s.noteTapStopsNarration = true;
    s.noteStepOnNextStepTimer = false;
    s.rightNoteDelayMs = 1500;
    s.blinkedNoteDelayMs = 1000;
    s.dingAsValueShows = false;
    return s;
}

// Both settings functions run before the base class is constructed, so they must not depend on any
// state of the game object.
AdditionGame::AdditionGame(Library& library)
    : FruitMathsGame(parameters(), frameSettings(), library)
{
}

AdditionGame::~AdditionGame() = default;

void AdditionGame::setupGame()
{
    const art::Ribbon ribbons[] = { art::Ribbon::Red, art::Ribbon::Blue, art::Ribbon::Green };
    for (int b = 1; b <= 3; ++b) {
        // The number given here is what slotAccepted later uses to find the basket's question data
        // and clicked flags.
        auto c = std::make_shared<FruitContainer>(
            "basket" + std::to_string(b), b, basketLayout(art::basket(ribbons[b - 1])));
        registerContainer(c);
    }
    basket(1).setPosition(kLeftAway, kTwoBasketsY);
    basket(2).setPosition(kRightAway, kTwoBasketsY);
    basket(3).setPosition(kBasket3X, kBelowAway);
    for (int n = 1; n <= 3; ++n)
        addNote(n);
}

void AdditionGame::levelChosen()
{
    const AdditionLevel level = AdditionLevel::forLevel(levelofdifficulty);
    nBaskets = level.nBaskets;
    maxtotal = level.maxtotal;
    // Each round has one mark for every basket and one for the total, so two baskets make 3 marks
    // a round and three baskets make 4.
    totalscore = (nBaskets + 1) * kRounds;
}

void AdditionGame::createQuestions() { questions = createAdditionQuestions(levelofdifficulty, random()); }

// The round counts from 0 but the basket from 1, hence the subtraction.
std::vector<int> AdditionGame::getfruitlist(int round, int b) const
{
    return additionFruitList(questions.at(std::size_t(round)).baskets.at(std::size_t(b - 1)), random());
}

std::vector<FruitContainer*> AdditionGame::containersInUse() const
{
    std::vector<FruitContainer*> out;
    for (int b = 1; b <= nBaskets; ++b)
        out.push_back(&basket(b));
    return out;
}

void AdditionGame::showbasketcontents()
{
    const bool three = nBaskets == 3;
    // Basket 3 exists at every level, so it has to be hidden when a level uses two.
    basket(3).setVisible(three);
    const double y = three ? kThreeBasketsY : kTwoBasketsY;
    const auto& xs = three ? kThreeBasketsX : kTwoBasketsX;
    basket(1).setPosition(kLeftAway, y);
    basket(2).setPosition(kRightAway, y);
    // The glides share one duration, so a single callback, on basket 1, stands for the arrival of
    // them all.
    tween(containerPtr(1), "x", easing::Regular::easeOut, kLeftAway, xs[0], kGlideSeconds,
        [this] { onDoneBasket1_Glidein(); });
    tween(containerPtr(2), "x", easing::Regular::easeOut, kRightAway, xs[1], kGlideSeconds);
    if (three) {
        basket(3).setPosition(kBasket3X, kBelowAway);
        tween(containerPtr(3), "y", easing::Regular::easeOut, kBelowAway, kBasket3Y, kGlideSeconds);
    }
    playsoundfx("swish.mp3");
    for (int b = 1; b <= nBaskets; ++b)
        fillBasket(b);
    // The request to type the amount comes with the first basket in every round; the hint about
    // clicking fruit comes just once, in the first round on easy.
    speakBasketInstruction(1, true, easy() && roundcount == 0);
}

// Every slot is set again each round, because the same containers are reused and may still show
// the last round's fruit. Slots past the end of the list become empty.
void AdditionGame::fillBasket(int b)
{
    auto& c = basket(b);
    auto list = getfruitlist(roundcount, b);
    auto& holder = c.holder();
    for (int i = 1; i <= c.slotCount(); ++i) {
        auto& slot = *c.slot(i);
        wireCounting(slot, easy());
        slot.setVisible(true);
        if (i <= int(list.size())) {
            showFruit(slot, list[std::size_t(i - 1)]);
            slot.setButtonMode(easy());
            // Moving each filled slot to the front stacks them in slot order, while empty ones go
            // to the back. Slot 1 is raised once more at the end, so three fruits lie, from back
            // to front, as 2, 3, 1.
            holder.setChildIndex(&slot, holder.numChildren() - 1);
        } else {
            showFruit(slot, FruitKind::kEmpty);
            slot.setButtonMode(false);
            holder.setChildIndex(&slot, 0);
        }
    }
    if (c.slot(1)->holdsFruit())
        holder.setChildIndex(c.slot(1).get(), holder.numChildren() - 1);
}

// The clips play in list order: the opening words, the fruit, the ribbon colour that tells the
// baskets apart, then the optional request and hint.
void AdditionGame::speakBasketInstruction(int b, bool withAsk, bool withHint)
{
    const bool a = lang == "a";
    std::vector<std::string> words { a ? "3_tel al die.mp3" : "3_add all the.mp3",
        fruitWord(question().baskets.at(std::size_t(b - 1)).fruit, 2, lang),
        (a ? kRibbonWordsA : kRibbonWordsE)[b - 1] };
    if (withAsk)
        words.push_back(a ? "3_Tik aantal in.mp3" : "3_type in amount.mp3");
    if (withHint)
        words.push_back(a ? "3_vrugte in mandjie.mp3" : "3_click on fruit to help.mp3");
    startSequence(std::move(words), kInstructionGapMs);
}

// The first note waits for the glide to end. Setting focusbasket to 1 makes runningCount count a
// single basket instead of the sum.
void AdditionGame::onDoneBasket1_Glidein()
{
    showNote(1);
    focustimer->setDelay(500);
    focustimer->start();
    focusbasket = 1;
}

int AdditionGame::noteRightValue(int note) const { return question().baskets.at(std::size_t(note - 1)).qty; }

// The entered value is stored beside the right quantity, not over it; showequation reads it from
// there.
void AdditionGame::confirmNote(int note, int value)
{
    questions.at(std::size_t(roundcount)).baskets.at(std::size_t(note - 1)).userqty = value;
}

// Closes the finished note and moves on to the next basket. The equation is extended after the
// last basket too, which completes it, but no further note is opened then.
void AdditionGame::onNextNoteTimer(TimerEvent&)
{
    nextnotetimer->stop();
    // Taken once at the start, so that all the steps below speak of the finished note even after
    // the next one is shown.
    const int n = noteidx;
    setfruitclicked(basket(n), true);
    resetAllFruitFilters(basket(n));
    note(n).setVisible(false);
    showequation(n);
    if (n < nBaskets) {
        showNote(n + 1);
        focusbasket = n + 1;
        if (easy())
            resetfruitclicked(basket(n + 1));
        // Later baskets repeat the request to type the amount in the first round only, and never
        // the hint.
        speakBasketInstruction(n + 1, roundcount == 0, false);
    }
}

// Builds the whole text anew at each step from the child's own entries. With 3 and 4 in two
// baskets it goes "3 + ", then "3 + 4 = "; with 3, 4 and 2 in three baskets, "3 + ", "3 + 4 + ",
// "3 + 4 + 2 = ". The flag is set at the step that ends in "=".
void AdditionGame::showequation(int step)
{
    const auto& baskets = question().baskets;
    std::string text = std::to_string(baskets[0].userqty) + " + ";
    bool last = false;
    if (step == 2 && nBaskets == 2) {
        text += std::to_string(baskets[1].userqty) + " = ";
        last = true;
    } else if (step == 2) {
        text += std::to_string(baskets[1].userqty) + " + ";
    } else if (step == 3) {
        text += std::to_string(baskets[1].userqty) + " + " + std::to_string(baskets[2].userqty) + " = ";
        last = true;
    }
    equationStep(text, last);
}

void AdditionGame::playinstruct_total()
{
    const bool a = lang == "a";
    if (roundcount == 0)
        speak(a ? "3_Tel hoeveelhede bymekaar.mp3" : "3_amounts of the baskets.mp3", false);
    else
        speak(a ? "3_Tik nou totaal.mp3" : "3_Type in total.mp3", false);
}

void AdditionGame::containersOut()
{
    // Leaving starts from wherever the basket stands now, so it does not jump. As on the way in,
    // basket 1 reports for all, since the durations are equal.
    tween(containerPtr(1), "x", easing::Regular::easeOut, basket(1).x(), kLeftAway, kGlideSeconds,
        [this] { onDoneAllBasketsOut(); });
    tween(containerPtr(2), "x", easing::Regular::easeOut, basket(2).x(), kRightAway, kGlideSeconds);
    if (nBaskets == 3)
        tween(containerPtr(3), "y", easing::Regular::easeOut, basket(3).y(), kBelowAway, kGlideSeconds);
}

// A slot already counted is refused, so no fruit counts twice. A mixed question takes any fruit;
// otherwise the slot must hold the kind asked for, and other fruit in the basket is refused.
bool AdditionGame::slotAccepted(const FruitContainer& c, int slot) const
{
    if (fruitclicked.at(std::size_t(c.number() - 1)).at(std::size_t(slot - 1)))
        return false;
    const int kind = question().baskets.at(std::size_t(c.number() - 1)).fruit;
    const auto& s = *c.slot(slot);
    return kind == FruitKind::kMixed ? s.holdsFruit() : s.kind() == kind;
}

int AdditionGame::runningCount(const FruitContainer& c) const
{
    // Once the answer box waits, counting goes on through every basket and so reaches the total.
    if (focusbasket != -1)
        return FruitMathsGame::runningCount(c);
    // The basket passed in no longer matters here: with 3 counted in basket 1 and 2 in basket 2, a
    // tap in either gives 5.
    int n = 0;
    for (auto* b : containersInUse())
        n += FruitMathsGame::runningCount(*b);
    return n;
}

} // namespace fruitmaths
