/*
 * Runs a level as a chain of callbacks: a banner introduces a round, the game shows its
 * containers, and after the answer a timer sends them out, which leads to the next banner or the
 * result. Narration is a second chain, in which a short timer starts a word and the end of that
 * word starts the timer again. Timers and movements are made through two helpers that record them,
 * so that one call can stop them all. Callbacks that may arrive late ask closing() before they
 * carry the game on.
 */
#include "activities/wiskunde/games/FruitMathsGame.h"

#include "activities/wiskunde/games/FruitArt.h"
#include "activities/wiskunde/games/FruitContainer.h"
#include "activities/wiskunde/games/FruitPanels.h"
#include "platform/Event.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
#include "platform/SvgImage.h"
#include "platform/Timer.h"
#include "platform/Tween.h"
#include "vk/ArtKit.h"
#include "vk/navigateBar.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace fruitmaths {

using namespace platform;

namespace {

constexpr double kInfoY = 48;
constexpr double kInfoAwayY = -1000;
constexpr double kBannerX = 512;
constexpr double kBannerY = 384;
constexpr double kEqPanelAwayY = -500;
// How often a word that is playing is looked at, in case it stops without telling its end.
constexpr double kWordWatchMs = 250;

Random defaultRandom()
{
    // The engine is held by pointer because a std::function copies its captures: copies of the
    // source then draw from one running sequence instead of each repeating the same numbers.
    auto engine = std::make_shared<std::mt19937>(std::random_device {}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

}

FruitMathsGame::FruitMathsGame(vk::ActivityParams params, FrameSettings settings, Library& library)
    : ActivityModule(std::move(params), library)
    , m_settings(settings)
{
    setRandom(defaultRandom());
}

FruitMathsGame::~FruitMathsGame() { stopEverything(); }

void FruitMathsGame::setRandom(Random random)
{
    m_random = std::move(random);
    // Passes the member, since the parameter has just been moved from.
    setRandomSource(m_random);
}

// Throws std::out_of_range for a number that was never given to addNote, so callers that are
// unsure look in m_notes first, as focusField does.
CountingNote& FruitMathsGame::note(int number) const { return *m_notes.at(number); }

FruitContainer& FruitMathsGame::container(int number) const { return *m_containers.at(number); }

void FruitMathsGame::setupActivity()
{
    // Children added later are drawn above earlier ones, so the order here sets the layers:
    // background, the game's own parts, answer buttons, equation panel, info panel and banner.
    drawBackground();

    // The timers are made before setupGame and setupPanels run, so the game's own set-up can
    // already use them. None is started here.
    playnextinstructtimer = timer(200, &FruitMathsGame::onPlayNextInstructword);
    focustimer = timer(500, &FruitMathsGame::onFocusTimer);
    nextnotetimer = timer(1500, &FruitMathsGame::onNextNoteTimer);
    nextsteptimer = timer(1500, &FruitMathsGame::onNextStepTimer);
    flashcorrecttimer = timer(300, &FruitMathsGame::onFlashCorrectTimer);
    flashanswertimer = timer(300, &FruitMathsGame::onFlashAnswerTimer);
    nextroundtimer = timer(kRightAnswerEndMs, &FruitMathsGame::onNextRoundTimer);
    hidearrowtimer = timer(1000, &FruitMathsGame::onHideArrowTimer);
    m_wordwatch = timer(kWordWatchMs, &FruitMathsGame::onWordWatch);

    setupGame();

    // The answer buttons lie under the equation panel, so they stay hidden behind it until
    // they slide out below it.
    answeroptions = addChild(std::make_shared<AnswerOptions>());
    answeroptions->setPosition((Stage::kDesignWidth - AnswerOptions::kWidth) / 2, kEqPanelAwayY + 10);
    answeroptions->setVisible(false);
    for (auto& b : answeroptions->buttons())
        b->on(MouseEvent::CLICK, this, &FruitMathsGame::onAnswerOptionsClick);

    // Before the first round the panel waits above the screen, as it does between rounds.
    eqpanel = addChild(std::make_shared<EquationPanel>());
    eqpanel->setPosition((Stage::kDesignWidth - EquationPanel::kWidth) / 2, kEqPanelAwayY);
    eqpanel->setVisible(false);
    eqpanel->okbut()->on(MouseEvent::CLICK, this, &FruitMathsGame::onAnswerOkbutClick);

    infopanel = addChild(std::make_shared<vk::art::InfoPanel>());
    for (int kind = FruitKind::kFirst; kind <= FruitKind::kLast; ++kind) {
        auto fruit = infopanel->addChild(std::make_shared<SvgImage>(art::fruit(kind)));
        fruit->setScale(1.3);
        // Kind 4 is the middle fruit and the others stand 100 px apart: kind 2 lies 200 px to the
        // left and kind 6 200 px to the right. The 42 shifts the whole row left.
        fruit->setPosition(vk::art::InfoPanel::kWidth / 2 + (kind - 4) * 100 - 42, vk::art::InfoPanel::kPictureTop + 8);
        fruit->setFilters({ shadowfilter });
    }

    roundpanel = addChild(std::make_shared<RoundBanner>());
    roundpanel->setPosition(kBannerX, kBannerY);
    roundpanel->setVisible(false);
    setupPanels();
}

void FruitMathsGame::drawBackground()
{
    auto bg = addChild(std::make_shared<SvgImage>(art::background()));
    bg->setName("bg");
}

void FruitMathsGame::registerContainer(const std::shared_ptr<FruitContainer>& c)
{
    // The number is the key for every later lookup and, less 1, the row in fruitclicked, so
    // numbers must start at 1 and differ within a game.
    m_containers[c->number()] = c;
    addChild(c);
}

std::shared_ptr<CountingNote> FruitMathsGame::addNote(int number)
{
    auto n = addChild(std::make_shared<CountingNote>(number));
    n->setVisible(false);
    // All the numbers of all the notes share one handler, which has to work out from the event
    // which was tapped.
    for (auto& b : n->numbers())
        b->on(MouseEvent::CLICK, this, &FruitMathsGame::onNoteOptionsClick);
    m_notes[number] = n;
    return n;
}

void FruitMathsGame::showInfo(
    const std::string& infotext, const std::string& houseTitle, const std::string& bannerTitle)
{
    fitTitle(*infopanel->titletxt(), houseTitle);
    infopanel->setTexts(houseTitle, infotext);
    roundpanel->setTitle(bannerTitle);
    infoTween = tween(infopanel, "y", easing::Elastic::easeOut, infopanel->y(), kInfoY, 2.5);
}

void FruitMathsGame::startLevel()
{
    // A game that starts again starts from nothing: what ran for the last one stops, save the
    // focus timer, which runs for the whole life of the module.
    for (auto& t : m_timers)
        if (t != focustimer)
            t->stop();
    m_answerOpen = false;
    levelChosen();
    infoTween = tween(infopanel, "y", easing::Regular::easeOut, infopanel->y(), kInfoAwayY, 1);
    correctcount = 0;
    // One below the first round, because showRoundpanel adds 1 before it uses the count.
    roundcount = -1;
    // The questions must exist before the banner starts, as its movements end in initnewround,
    // which shows the first round's contents.
    createQuestions();
    showRoundpanel();
}

void FruitMathsGame::showRoundpanel()
{
    // Brought to the top each time, since parts may have been added or raised above it since the
    // last round.
    setChildIndex(roundpanel.get(), numChildren() - 1);
    roundpanel->setAlpha(0);
    roundpanel->setScale(0.95);
    // The banner takes the pointer while it is up and lets it through once it starts to fade.
    roundpanel->setMouseEnabled(true);
    roundpanel->setVisible(true);
    ++roundcount;
    // roundcount counts from 0 and the banner from 1: the first round has roundcount 0 and shows
    // 1.
    roundpanel->setRound(RoundBanner::roundText(lang, roundcount + 1));
    // Three movements run in turn: 1 s to appear, 2 s to hold, 0.5 s to fade. The round starts
    // together with the fade, so it begins 3 s after this call and the banner is hidden at 3.5 s.
    tween(roundpanel, "alpha", easing::Regular::easeIn, 0, 0.95, 1, [this] {
        tween(roundpanel, "alpha", easing::Regular::easeOut, 0.95, 1, 2, [this] {
            roundpanel->setMouseEnabled(false);
            tween(roundpanel, "alpha", easing::Regular::easeIn, 1, 0, 0.5, [this] { roundpanel->setVisible(false); });
            initnewround();
        });
    });
}

void FruitMathsGame::initRoundState()
{
    m_answerOpen = false;
    fruitclicked.clear();
    // The map is sorted, so its last key is the highest number. Rows are sized by that and not by
    // the number of containers: with containers 1 and 3 there are three rows, and the second stays
    // empty.
    int highest = m_containers.empty() ? 0 : m_containers.rbegin()->first;
    fruitclicked.resize(std::size_t(std::max(highest, 0)));
    for (auto& [number, c] : m_containers) {
        fruitclicked[std::size_t(number - 1)].assign(std::size_t(c->slotCount()), false);
        c->correctval()->setVisible(false);
        c->arrow()->setVisible(false);
        c->arrow()->setMouseEnabled(false);
    }
    eqpanel->correct()->setVisible(false);
    eqpanel->wrong()->setVisible(false);
    eqpanel->edit()->setRestrict("0123456789");
    eqpanel->edit()->setMaxChars(2);
}

void FruitMathsGame::initnewround()
{
    // Checked here as well as in tween, because this is a virtual step that can also be reached by
    // a direct call.
    if (closing())
        return;
    if (nav_bar) {
        nav_bar->startGame();
        nav_bar->stopTimer();
    }
    initRoundState();
    showcontents();
}

// Replaces whatever sequence was waiting. The index is reset before the timer starts, so the first
// tick speaks word 0; an empty list speaks nothing and does not reach onSequenceEnd from that
// tick.
void FruitMathsGame::startSequence(std::vector<std::string> words, double delayMs)
{
    instr = std::move(words);
    istidx = 0;
    isttot = int(instr.size());
    playnextinstructtimer->stop();
    playnextinstructtimer->setDelay(delayMs);
    playnextinstructtimer->start();
}

void FruitMathsGame::onPlayNextInstructword(TimerEvent&)
{
    playnextinstructtimer->stop();
    // Only the first gap keeps the delay given to startSequence when this setting is above 0: with
    // 500 and then 100, the first word waits 500 ms and each later one 100 ms.
    if (m_settings.sequenceTickDelayMs > 0)
        playnextinstructtimer->setDelay(m_settings.sequenceTickDelayMs);
    if (istidx >= 0 && istidx < isttot)
        speak(instr[std::size_t(istidx)], true);
}

void FruitMathsGame::speak(const std::string& filename, bool completion)
{
    // The watch on the previous word is dropped before the new one plays; otherwise its pending
    // check could end the new word early.
    m_wordwatch->stop();
    if (m_wordTask) {
        Runtime::instance().cancel(m_wordTask);
        m_wordTask = 0;
    }
    m_watchedWord.reset();
    playmp3(filename, completion);
    if (!completion)
        return;
    // A word that cannot be played (missing, or not decodable) counts as said, so that no
    // sequence waits for an end that never comes.
    m_watchedWord = mp3sound;
    // Without a channel the end is reported in a later task and not from inside this call, so the
    // caller finishes its own step before the sequence moves on.
    if (!mp3channel)
        m_wordTask = Runtime::instance().callLater(
            0,
            [this] {
                // Cleared first, because checkWord can lead to another speak, which would try to
                // cancel the task that is now running.
                m_wordTask = 0;
                checkWord();
            },
            lifetime());
    else
        m_wordwatch->start();
}

void FruitMathsGame::onWordWatch(TimerEvent&) { checkWord(); }

void FruitMathsGame::checkWord()
{
    auto watched = m_watchedWord.lock();
    // Holding the sound weakly and comparing it with mp3sound ensures that a narration replaced by
    // another is not counted as ended.
    if (closing() || !watched || watched != mp3sound) {
        m_wordwatch->stop();
        return;
    }
    if (mp3channel && mp3channel->isPlaying())
        return;
    Event ended(Event::SOUND_COMPLETE);
    onMp3SoundComplete(ended);
}

void FruitMathsGame::onMp3SoundComplete(Event&)
{
    // The watch is ended before anything else, so a word whose end is reported normally is not
    // counted again by the next watch tick.
    m_wordwatch->stop();
    m_watchedWord.reset();
    if (closing())
        return;
    // With three words the index goes 0, 1, 2; the end of the third makes it 3, equal to isttot,
    // and the sequence is over.
    ++istidx;
    if (istidx < isttot)
        playnextinstructtimer->start();
    else
        onSequenceEnd();
}

void FruitMathsGame::onFocusTimer(TimerEvent&) { focusField(); }

void FruitMathsGame::focusField()
{
    // A container number without a note is passed over, and 0 matches neither branch, so the focus
    // then stays where it is.
    if (focuscontainer > 0 && m_notes.count(focuscontainer))
        setFocusTo(note(focuscontainer).edit());
    else if (focuscontainer == -1)
        setFocusTo(eqpanel->edit());
}

void FruitMathsGame::setFocusTo(const std::shared_ptr<DisplayObject>& field)
{
    if (auto* s = stage())
        s->setFocus(std::dynamic_pointer_cast<InteractiveObject>(field));
}

void FruitMathsGame::startNextRound(double delayMs)
{
    // Stopping first discards a wait already under way, so the latest call decides when the round
    // ends.
    nextroundtimer->stop();
    nextroundtimer->setDelay(delayMs);
    nextroundtimer->start();
}

void FruitMathsGame::onRightAnswer() { startNextRound(kRightAnswerEndMs); }

void FruitMathsGame::onAnswerBlinkDone() { startNextRound(kBlinkedAnswerEndMs); }

void FruitMathsGame::onNextRoundTimer(TimerEvent&)
{
    // One tick ends one round; a second would send the containers out again.
    nextroundtimer->stop();
    tween(eqpanel, "y", easing::Regular::easeOut, eqpanel->y(), kEqPanelAwayY, 0.5);
    containersOut();
    playsoundfx("woosh3.mp3");
}

void FruitMathsGame::onDoneAllOut()
{
    if (closing())
        return;
    // roundcount runs from 0 to 4 for five rounds, so after round index 3 another banner follows
    // and after 4 the result.
    if (roundcount < kRounds - 1)
        showRoundpanel();
    else
        showresult();
}

void FruitMathsGame::removeFrameHandler() { stopEverything(); }

// Runs from both removeFrameHandler and the destructor, so it must stand being called twice and
// before setupActivity has made any timer.
void FruitMathsGame::stopEverything()
{
    for (auto& t : m_timers)
        t->stop();
    if (m_wordTask) {
        Runtime::instance().cancel(m_wordTask);
        m_wordTask = 0;
    }
    m_motions.stopAll();
    stopFruitDrag();
    // The dragged sprite is shared by the whole program, so it is released only when it belongs to
    // this game.
    if (auto* dragged = Sprite::dragged(); dragged && contains(dragged))
        dragged->stopDrag();
}

std::shared_ptr<Tween> FruitMathsGame::tween(const std::shared_ptr<DisplayObject>& target, const std::string& property,
    Easing easing, double from, double to, double seconds, std::function<void()> done)
{
    auto t = m_motions.tween(target, property, easing, from, to, seconds);
    if (done)
        m_motions.whenDone(t, [this, done = std::move(done)] {
            // The check is made when the movement ends, not when it starts, so a game that closes
            // in between does not take its next step.
            if (!closing())
                done();
        });
    return t;
}

std::shared_ptr<Timer> FruitMathsGame::timer(double delayMs, void (FruitMathsGame::*handler)(TimerEvent&))
{
    auto t = std::make_shared<Timer>(delayMs);
    t->on(TimerEvent::TIMER, this, handler);
    // Being in this list is what lets startLevel and stopEverything reach the timer; one made
    // elsewhere would run on after closing.
    m_timers.push_back(t);
    return t;
}

} // namespace fruitmaths
