/*
 * Carries a round from the containers' glide in, through the sharing, to the point where every
 * dish holds its equal share, and later takes the containers away again. showbowlcontents fills
 * the big bowl from fruitlist, and dragging opens when that bowl has arrived. A dragged fruit
 * changes owner by rewriting the kinds of two slots, while the slots themselves keep their places.
 * The OK button judges the dishes: a right share goes straight to handOver, a wrong one first has
 * the flash timer deal the fruit out. fruitmode is the shared gate, since picking up, dropping and
 * OK work only in Drag mode, which handOver ends before it starts the notes.
 */
#include "activities/wiskunde/games/GroupingGame.h"

#include "activities/wiskunde/games/FruitArt.h"
#include "activities/wiskunde/games/FruitContainer.h"
#include "activities/wiskunde/games/FruitPanels.h"
#include "activities/wiskunde/games/MulPanel.h"
#include "platform/Easing.h"
#include "platform/Event.h"
#include "platform/SimpleButton.h"
#include "platform/Timer.h"
#include "vk/ArtKit.h"
#include "vk/FrameLibrary.h"
#include "vk/Palette.h"
#include "vk/StudentDatabase.h"

namespace fruitmaths {

using namespace platform;

namespace {

constexpr double kLeftAway = -1000;
constexpr double kRightAway = 2000;
constexpr double kBigBowlAway = 1500;
constexpr double kDish3Away = 1700;
constexpr double kBigBowlX = 497;
constexpr double kStepMs = 1000;

// Where the containers stand once they have glided in, by the number of dishes.
struct Place {
    double x, y;
};
struct Layout {
    Place dishes[4];
    Place bigBowl;
};
// Any count other than 2 or 3 gets the layout for four, which stands in two rows with the big bowl
// 100 lower. The zero places fill up the array and are not read, as callers stop at the number of
// dishes.
const Layout& layoutFor(int dishes)
{
    static const Layout two { { { 193, 577 }, { 800, 577 }, { 0, 0 }, { 0, 0 } }, { kBigBowlX, 346 } };
    static const Layout three { { { 193, 577 }, { 800, 577 }, { 496, 577 }, { 0, 0 } }, { kBigBowlX, 346 } };
    static const Layout four { { { 193, 330 }, { 800, 330 }, { 193, 577 }, { 800, 577 } }, { kBigBowlX, 446 } };
    return dishes == 2 ? two : dishes == 3 ? three : four;
}

// Where a dish starts and ends its glides: from the left, the right or (the third of three) below.
Place awayFor(int dish, int dishes, Place at)
{
    // Keeping x unchanged makes this glide vertical, which showbowlcontents recognises by
    // comparing the two x values. With four dishes, dish 3 comes from the left like dish 1.
    if (dish == 3 && dishes == 3)
        return { at.x, kDish3Away };
    return { dish % 2 == 1 ? kLeftAway : kRightAway, at.y };
}

}

void GroupingGame::registerLibrary(Library& library) { vk::registerFrameLibrary(library); }

vk::ActivityParams GroupingGame::parameters()
{
    vk::ActivityParams p;
    p.quality = StageQuality::Medium;
    p.timelimitEasy = 60;
    p.timelimitMedium = 60;
    p.timelimitHard = 60;
    p.sectionA = vk::StudentDatabase::vum_wiskunde3;
    p.sectionOther = vk::StudentDatabase::vum_wiskunde3;
    p.place = "WISKUNDE";
    p.houseTitle = { "Huis van Groepering", "House of Grouping" };
    p.bannerTitle = { "Wiskunde: Groepering", "Math: Grouping" };
    p.description = {
        "In hierdie oefening word groepering en gelyke verdeling van items op 'n praktiese manier uitgebeeld met "
        "vrugte in bakke."
        " Die leerder moet 'n aantal vrugte gelyk verdeel in 'n paar bakke. Hierdie oefening vorm die basis vir "
        "vermenigvuldiging en deling in latere grade.",
        "In this exercise, the grouping of items in equal quantities are illustrated in a practical way through the "
        "use of fruit."
        " The learner must place an equal number of fruit in the dishes provided. This exercise forms the "
        "foundation for multiplication and division in future grades.",
    };
    p.welcome = { "3_welkom groepering.mp3", "3_Welcome grouping.mp3" };
    p.moduleFolder = "wiskunde";
    return p;
}

FrameSettings GroupingGame::frameSettings()
{
    FrameSettings s;
    s.catchDistance = 65;
    s.noteTapStopsNarration = false;
    s.noteStepOnNextStepTimer = true;
    s.rightNoteDelayMs = kStepMs;
    s.blinkedNoteDelayMs = kStepMs;
    s.dingAsValueShows = true;
    s.gradedStepsCount = true;
    s.lockAnswerBox = true;
    s.countWordCompletes = true;
    s.sequenceTickDelayMs = kWordGapMs;
    s.noteBelowOrigin = 72;
    return s;
}

GroupingGame::GroupingGame(Library& library)
    : FruitMathsGame(parameters(), frameSettings(), library)
{
}

GroupingGame::~GroupingGame() = default;

void GroupingGame::setupGame()
{
    // The big bowl's home layout: never shown, never filled.
    m_templateKeep = addChild(std::make_shared<FruitContainer>("bowl2", 0, bigBowlLayout()));
    m_template = m_templateKeep.get();
    m_template->setVisible(false);
    m_template->setMouseChildren(false);

    // All four dishes are built once and wait outside; a round moves only the first nbowls() of
    // them. Container 1 is the big bowl, so dish d is container d + 1.
    for (int d = 1; d <= 4; ++d) {
        auto c = std::make_shared<FruitContainer>("sbowl" + std::to_string(d + 1), d + 1, dishLayout());
        // Above the dish's back row, where it covers none of the fruit it judges.
        c->addMarks({ 0, -86 });
        registerContainer(c);
        c->setPosition(d % 2 == 1 ? kLeftAway : kRightAway, 577);
        for (auto& slot : c->slots())
            slot->setVisible(false);
    }
    registerContainer(std::make_shared<FruitContainer>("bowl1", 1, bigBowlLayout()));
    bigBowl().setPosition(kBigBowlX, kBigBowlAway);
    for (int n = 2; n <= 5; ++n)
        addNote(n);

    // Both delays are replaced before the timers start, in onOkButClicked and onMulPanelTweenDone.
    flashfruittimer = timer(500, &GroupingGame::onFlashFruitTimer);
    mulsteptimer = timer(1000, &GroupingGame::onMulStepTimer);

    okbut = vk::art::makeButton([](Graphics& g) {
        using namespace vk::palette;
        vk::art::drawPanel(g, -64, -46, 128, 92, 36, kGreen, 6);
        g.beginFill(kWhite, 0.35);
        g.drawRoundRect(-44, -38, 88, 9, 9);
        g.endFill();
        // The tick is drawn twice along the same path: the 10 wide white line over the 18 wide
        // dark one leaves a rim of 4 on either side.
        g.lineStyle(18, kOutline);
        g.moveTo(-28, 0);
        g.lineTo(-8, 20);
        g.lineTo(30, -20);
        g.lineStyle(10, kWhite);
        g.moveTo(-28, 0);
        g.lineTo(-8, 20);
        g.lineTo(30, -20);
    });
    okbut->setName("okbut");
    okbut->setPosition(870, 170);
    okbut->setVisible(false);
    okbut->addEventListener(
        MouseEvent::CLICK, [this](Event&) { onOkButClicked(); }, lifetime());
    addChild(okbut);
}

void GroupingGame::setupPanels()
{
    mulpanel = std::make_shared<MulPanel>();
    mulpanel->setPosition((EquationPanel::kWidth - MulPanel::kWidth) / 2, kMulTuckedY);
    eqpanel->tuck(mulpanel);
}

void GroupingGame::levelChosen() { totalscore = 0; }

void GroupingGame::createQuestions() { questions = createGroupingQuestions(levelofdifficulty, random()); }

// Scatters the fruit anew on each call, so a round has to keep the result: showbowlcontents stores
// it in fruitlist, and the dealing later reads that same list.
std::vector<int> GroupingGame::getfruitlist(int round) const
{
    return groupingFruitList(questions.at(std::size_t(round)), random());
}

std::vector<FruitContainer*> GroupingGame::containersInUse() const
{
    std::vector<FruitContainer*> out { &bigBowl() };
    for (int d = 1; d <= nbowls(); ++d)
        out.push_back(&dish(d));
    return out;
}

void GroupingGame::initnewround()
{
    resetBowl1FruitPosAndLayer();
    FruitMathsGame::initnewround();
}

// Gives each slot of the big bowl the place and stacking order of the slot with the same number in
// the template. This relies on both being built from bigBowlLayout(). Visibility is settled
// afterwards by showbowlcontents, from the fruit list.
void GroupingGame::resetBowl1FruitPosAndLayer()
{
    auto& big = bigBowl();
    for (int k = 1; k <= big.slotCount(); ++k) {
        auto& slot = *big.slot(k);
        auto& home = *m_template->slot(k);
        slot.setPosition(home.x(), home.y());
        showFruit(home, FruitKind::kEmpty);
        slot.setVisible(true);
        big.holder().setChildIndex(&slot, m_template->holder().getChildIndex(&home));
    }
}

void GroupingGame::showbowlcontents()
{
    hideDishMarks();
    const int dishes = nbowls();
    const Layout& layout = layoutFor(dishes);
    for (int d = 1; d <= dishes; ++d) {
        const Place at = layout.dishes[d - 1];
        const Place away = awayFor(d, dishes, at);
        dish(d).setPosition(away.x, away.y);
        // True only for the third of three dishes, which rises from below; the others slide in
        // sideways.
        const bool vertical = away.x == at.x;
        tween(containerPtr(d + 1), vertical ? "y" : "x", easing::Regular::easeOut, vertical ? away.y : away.x,
            vertical ? at.y : at.x, kGlideSeconds);
    }
    bigBowl().setPosition(layout.bigBowl.x, kBigBowlAway);
    // The glides share one duration, so the big bowl's callback alone is enough to open the
    // sharing for all containers.
    tween(containerPtr(1), "y", easing::Regular::easeOut, kBigBowlAway, layout.bigBowl.y, kGlideSeconds,
        [this] { onDoneBowl1_Glidein(); });
    playsoundfx("swish.mp3");

    fruitlist = getfruitlist(roundcount);
    for (int k = 1; k <= bigBowl().slotCount(); ++k) {
        auto& slot = *bigBowl().slot(k);
        // Wired before the glide ends, but onFruit_MouseDown ignores a press until fruitmode is
        // Drag.
        wireDrag(slot, true);
        wireCounting(slot, easy());
        slot.setButtonMode(easy());
        const int kind = fruitlist[std::size_t(k - 1)];
        // The list marks an empty slot with 0, which becomes FruitKind::kEmpty here. Slots are
        // numbered from 1 and the list from 0.
        showFruit(slot, kind ? kind : FruitKind::kEmpty);
        slot.setVisible(kind != 0);
    }
}

void GroupingGame::onDoneBowl1_Glidein()
{
    for (auto* c : containersInUse())
        addMouseOverToFruit(*c);
    fruitmode = FruitMode::Drag;
    focustimer->setDelay(500);
    focustimer->start();
    // Raised to the top of the display list, so that no container covers the button.
    setChildIndex(okbut.get(), numChildren() - 1);
    okbut->setVisible(true);
    speak(lang == "a" ? "3b_Plaas gelyke hoeveelhede.mp3" : "3b_Place equal.mp3", false);
}

// Empty slots are wired as well, because a drop fills a slot in place and the fruit in it must
// then be draggable and countable.
void GroupingGame::addMouseOverToFruit(FruitContainer& c)
{
    for (auto& slot : c.slots()) {
        slot->setButtonMode(true);
        wireCounting(*slot, true);
        wireDrag(*slot, true);
    }
}

// Measures in the dish's own coordinates, where the slot positions live. With a filled slot 10
// away and empty ones 40 and 25 away, the one at 25 wins; of two equally near slots the earlier
// one does. A full dish gives -1 even when the pointer is inside it.
int GroupingGame::getnearestfruitpos(const FruitContainer& d, Point stage) const
{
    const Point p = d.globalToLocal(stage);
    if (!d.boxContains(p))
        return -1;
    int best = -1;
    double nearest = kDropDistance;
    for (const auto& slot : d.slots()) {
        if (slot->holdsFruit())
            continue;
        double dist = getdistance(p.x, p.y, slot->x(), slot->y());
        if (dist < nearest) {
            nearest = dist;
            best = slot->number();
        }
    }
    return best;
}

int GroupingGame::getnumberoffruitinbowl(const FruitContainer& c) const { return c.fruitCount(); }

void GroupingGame::onFruit_MouseDown(MouseEvent& event)
{
    if (fruitmode != FruitMode::Drag || closing())
        return;
    auto* c = containerOf(dynamic_cast<DisplayObject*>(event.currentTarget()));
    if (!c)
        return;
    // The press only tells which container was hit. The fruit is chosen by its distance to the
    // pointer, so it need not be the slot that received the event.
    int taken = getfruitnearmouse(*c, c->globalToLocal({ event.stageX(), event.stageY() }));
    if (taken > 0)
        startFruitDrag(*c, c->slot(taken));
}

void GroupingGame::onFruit_MouseUp(MouseEvent& event)
{
    if (closing())
        return;
    if (fruitmode != FruitMode::Drag) {
        // The sharing closed while a fruit was in the hand: it goes back where it came from.
        if (stopFruitDrag()) {
            dragfruit->setPosition(dragstartX, dragstartY);
            resetAllFruitFilters(*containerOf(dragfruit.get()));
        }
        return;
    }
    playsoundfx("pong1.mp3");
    if (!stopFruitDrag())
        return;
    // The slot returns to its start whatever happens next, since only the kind travels. It still
    // holds its fruit during the search, so a release over the fruit's own dish finds a different,
    // empty slot. The dishes are tried in order and the first with a place takes the fruit. The
    // big bowl is not among them: a fruit released there stays in the slot it came from.
    auto& fruit = *dragfruit;
    const int kind = fruit.kind();
    fruit.setPosition(dragstartX, dragstartY);
    if (fruit.holdsFruit()) {
        for (int d = 1; d <= nbowls(); ++d) {
            const int target = getnearestfruitpos(dish(d), { event.stageX(), event.stageY() });
            if (target < 0)
                continue;
            auto& landing = *dish(d).slot(target);
            showFruit(landing, kind);
            landing.setVisible(true);
            showFruit(fruit, FruitKind::kEmpty);
            fruit.setVisible(false);
            return;
        }
        fruit.setFilters({ shadowfilter });
    } else {
        // A slot emptied by the correction while it was in the hand brings nothing.
        fruit.setFilters({});
        fruit.setVisible(false);
    }
}

// Judges each dish by its number of fruit alone. Nothing can be left in the big bowl when all are
// right: 12 fruit in three dishes of 4 use up the whole quantity. The button is hidden first, and
// a hidden button ignores further clicks.
void GroupingGame::onOkButClicked()
{
    if (!okbut->visible() || fruitmode != FruitMode::Drag || closing())
        return;
    okbut->setVisible(false);
    stopmp3();
    bool right = true;
    for (int d = 1; d <= nbowls(); ++d) {
        auto& c = dish(d);
        const bool full = getnumberoffruitinbowl(c) == question().nitems;
        right = right && full;
        auto& shown = full ? c.correct() : c.wrong();
        (full ? c.wrong() : c.correct())->setVisible(false);
        shown->setVisible(true);
        // Shrunk before the tween starts, so that the mark does not appear at full size first.
        shown->setScale(0.1);
        tween(shown, "scaleX", easing::Bounce::easeOut, 0.1, 1, 0.4);
        tween(shown, "scaleY", easing::Bounce::easeOut, 0.1, 1, 0.4);
    }
    // Counts every check, while correctcount counts only the right ones.
    ++totalscore;
    if (right) {
        playcorrect();
        ++correctcount;
        handOver();
    } else {
        playwrong();
        // fruitmode is still Drag here and stays so until handOver, so a fruit may be in the hand
        // when the dealing empties its slot. onFruit_MouseUp and handOver both allow for that.
        m_dealtick = 0;
        flashfruittimer->stop();
        flashfruittimer->setDelay(kCheckToDealMs);
        flashfruittimer->start();
    }
}

// Deals the right share into the dishes and makes it blink. The first tick comes after
// kCheckToDealMs and clears the child's share; later ones follow every kDealTickMs. Odd ticks show
// the fruit and even ones hide it, so kDealTicks has to be odd for the fruit to end visible: with
// 11, the last tick falls about 2000 + 10 * 500 = 7000 ms after the check.
void GroupingGame::onFlashFruitTimer(TimerEvent&)
{
    ++m_dealtick;
    if (m_dealtick == 1) {
        hideallsmallbowlfruit();
        flashfruittimer->setDelay(kDealTickMs);
    }
    for (auto& slot : bigBowl().slots()) {
        showFruit(*slot, FruitKind::kEmpty);
        slot->setVisible(false);
    }
    const bool shown = m_dealtick % 2 == 1;
    const auto& q = question();
    int j = 0;
    for (int kind : fruitlist) {
        // j advances only for slots with fruit, so the gaps in the list leave no gaps in the
        // dishes.
        if (!kind)
            continue;
        auto [d, s] = dealPlace(j++, q.nitems);
        auto& slot = *dish(d).slot(s);
        showFruit(slot, kind);
        slot.setVisible(shown);
    }
    if (m_dealtick >= kDealTicks) {
        flashfruittimer->stop();
        handOver();
        return;
    }
    if (shown)
        playsoundfx("pong2.mp3");
}

// Both the right share and the dealt one end here, and the notes begin a second later. A fruit
// still in the hand goes back to its slot, which is shown only if the dealing has not emptied it.
// noteidx starts at 1 because the first note to open is 2.
void GroupingGame::handOver()
{
    fruitmode = FruitMode::None;
    if (stopFruitDrag()) {
        dragfruit->setPosition(dragstartX, dragstartY);
        dragfruit->setVisible(dragfruit->holdsFruit());
    }
    noteidx = 1;
    nextnotetimer->stop();
    nextnotetimer->setDelay(kStepMs);
    nextnotetimer->start();
}

// Covers all four dishes, whatever the number in the current round.
void GroupingGame::hideDishMarks()
{
    for (int d = 1; d <= 4; ++d) {
        dish(d).correct()->setVisible(false);
        dish(d).wrong()->setVisible(false);
    }
}

// Clears the kind as well as the visibility, because drops and counts go by what a slot holds and
// not by whether it shows.
void GroupingGame::hideallsmallbowlfruit()
{
    for (int d = 1; d <= nbowls(); ++d) {
        auto& c = dish(d);
        c.correct()->setVisible(false);
        c.wrong()->setVisible(false);
        for (auto& slot : c.slots()) {
            showFruit(*slot, FruitKind::kEmpty);
            slot->setVisible(false);
        }
    }
}

// Sends each dish back the way it came, starting from where it stands now. The big bowl's glide
// lasts as long as the others, so its end stands for all of them.
void GroupingGame::containersOut()
{
    const int dishes = nbowls();
    for (int d = 1; d <= dishes; ++d) {
        auto& c = dish(d);
        if (d == 3 && dishes == 3)
            tween(containerPtr(d + 1), "y", easing::Regular::easeOut, c.y(), kDish3Away, kGlideSeconds);
        else
            tween(containerPtr(d + 1), "x", easing::Regular::easeOut, c.x(), d % 2 == 1 ? kLeftAway : kRightAway,
                kGlideSeconds);
    }
    tween(containerPtr(1), "y", easing::Regular::easeOut, bigBowl().y(), kBigBowlAway, kGlideSeconds,
        [this] { onDoneAllOut(); });
}

void GroupingGame::onDoneAllOut()
{
    // hideallsmallbowlfruit goes by nbowls(), so it has to run while roundcount still names the
    // round that filled the dishes, hence before the base class takes over.
    hideallsmallbowlfruit();
    FruitMathsGame::onDoneAllOut();
}

} // namespace fruitmaths
