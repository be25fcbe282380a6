/*
 * Runs a spelling game as a chain of sounds, timers and tweens in which the end of one step starts
 * the next. After an opening narration the words are shown and spoken one by one; then each round
 * goes from its banner to the turning picture card, the letter tiles, the grading and the card's
 * exit, until the last one leads to the result. The words and their cells live in game, and
 * roundcount tells which of them is being played. The flags m_graded, m_lettersShown and
 * gameenabled, with instructnum, keep late or repeated callbacks from acting on the wrong step.
 */
#include "activities/spelling/SpellingActivity.h"

#include "activities/spelling/InfoPanel.h"
#include "activities/spelling/LetterButton.h"
#include "activities/spelling/PictureFrame.h"
#include "activities/spelling/RoundBanner.h"
#include "activities/spelling/SpellingArt.h"
#include "activities/spelling/WordsLog.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Shape.h"
#include "platform/SvgImage.h"
#include "platform/Timer.h"
#include "platform/Tween.h"
#include "vk/CenteredSprite_BA.h"
#include "vk/FrameLibrary.h"
#include "vk/StudentDatabase.h"
#include "vk/navigateBar.h"

#include <algorithm>
#include <cstdio>

namespace spelling {

using namespace platform;

namespace {

constexpr double kFrameX = 512;
constexpr double kFrameY = 271;
constexpr double kInfoY = 48;
constexpr double kLetterRowY = 600;
constexpr double kLetterSpacing = 122;

constexpr double kMovePicOutMs = 3000;
constexpr double kPlayInstructMs = 2000;
constexpr double kEnableLettersMs = 2500;
constexpr double kNextRoundMs = 2500;
// After a wrong answer the first tick comes at 2000 ms and the other nine follow 350 ms apart, so
// the flashing ends after 2000 + 9 * 350 = 5150 ms.
constexpr double kFlashFirstMs = 2000;
constexpr double kFlashMs = 350;
constexpr int kFlashTicks = 10;

}

void SpellingActivity::registerLibrary(Library& library) { vk::registerFrameLibrary(library); }

vk::ActivityParams SpellingActivity::parameters()
{
    vk::ActivityParams p;
    p.quality = StageQuality::High;
    p.timelimitEasy = 30;
    p.timelimitMedium = 20;
    p.timelimitHard = 20;
    p.sectionA = vk::StudentDatabase::vum_spelling_a;
    p.sectionOther = vk::StudentDatabase::vum_spelling_e;
    p.fixedTotal = kWordsPerGame;
    p.place = "GAME";
    p.houseTitle = { "Huis van Spelling", "House of Spelling" };
    p.bannerTitle = { "Spelling", "Spelling" };
    p.description = {
        "In hierdie speletjie verskyn daar 5 kort woorde wat voorgelees word waarna die leerder die uitgelate "
        "letters moet invul."
        " Die doel van hierdie oefening is om basiese spel- en leesvaardighede van die leerder te bevorder. In die "
        "maklike vlak, "
        " word 1 letter uitgelaat, 2 letters in die matige vlak en 3 letters in die moeilike vlak.",
        "In this game, 5 words appear while it is being read. An exercise appears afterwards where the learner "
        "must complete the words by clicking on the missing letters."
        " The goal of this exercise is to teach the learner basic spelling and reading skills through observation "
        "and practice.",
    };
    p.welcome = { "4_welkom.mp3", "4_Welcome.mp3" };
    p.dataFile = [](const std::string& lang) { return wordListFileName(lang); };
    p.moduleFolder = "spelling";
    return p;
}

SpellingActivity::SpellingActivity()
    : ActivityModule(parameters())
{
    setRandom(defaultRandom());
}

SpellingActivity::~SpellingActivity() = default;

// One source serves both the game and the base module, so a scripted source steers both. The
// member is passed on because the parameter has been moved from.
void SpellingActivity::setRandom(Random random)
{
    m_random = std::move(random);
    setRandomSource(m_random);
}

// Children are drawn in the order they are added: backgrounds, dark panel, info panel, card,
// tiles, banner. The timers are only made here; the steps of the game start them.
void SpellingActivity::setupActivity()
{
    m_bg = addChild(std::make_shared<SvgImage>(art::background()));
    m_bg->setName("bg");
    m_bgdark = addChild(std::make_shared<SvgImage>(art::darkBackground()));
    m_bgdark->setName("bgdark");
    m_bgdark->setVisible(false);
    m_darkpanel = addChild(std::make_shared<Shape>());
    m_darkpanel->setName("darkpanel");
    m_darkpanel->graphics().beginFill(0x000000);
    m_darkpanel->graphics().drawRect(0, 0, Stage::kDesignWidth, Stage::kDesignHeight);
    m_darkpanel->graphics().endFill();
    m_darkpanel->setAlpha(0);
    // The panel covers the whole screen even at alpha 0, so it must not catch taps.
    m_darkpanel->setMouseEnabled(false);

    m_info = addChild(std::make_shared<InfoPanel>());

    m_frame = addChild(std::make_shared<PictureFrame>());
    m_frame->setPosition(kFrameX, kFrameY);
    m_frame->setVisible(false);
    m_frame->onOk = [this] { onOkButClick(); };
    m_frame->onReplay = [this] { onReplayButClick(); };
    m_frame->word()->onCellTap = [this](int cell) { onWordLetClick(cell); };

    for (int i = 0; i < kOptionCount; ++i) {
        auto button = addChild(std::make_shared<LetterButton>(i));
        // The fourth tile stands under the middle of the card. Seven tiles have their centres from
        // 512 - 366 = 146 to 878, with a gap of 122 - 104 = 18 between neighbours.
        button->setPosition(kFrameX + (i - 3) * kLetterSpacing, kLetterRowY);
        button->setVisible(false);
        button->onTap = [this](const std::string& letter) { onLetterClick(letter); };
        m_letters[std::size_t(i)] = button;
    }

    m_banner = addChild(std::make_shared<RoundBanner>());
    m_banner->setPosition(Stage::kDesignWidth / 2, Stage::kDesignHeight / 2);
    m_banner->setVisible(false);

    movepicouttimer = timer(kMovePicOutMs, &SpellingActivity::onMovePicOutTimer);
    playinstructtimer = timer(kPlayInstructMs, &SpellingActivity::onPlayInstructTimer);
    enableletterstimer = timer(kEnableLettersMs, &SpellingActivity::onEnableLettersTimer);
    nextroundtimer = timer(kNextRoundMs, &SpellingActivity::onNextRoundTimer);
    flashcorrecttimer = timer(kFlashFirstMs, &SpellingActivity::onFlashCorrectTimer);
    m_narrationWatchdog = timer(kLongestNarrationWaitMs, &SpellingActivity::onNarrationWatchdog);
}

void SpellingActivity::dataLoaded(const std::string& text) { word_list = splitWordList(text); }

void SpellingActivity::initapp(const std::string& base_path, const std::string& language)
{
    // A list without a single word leaves nothing to play: the activity stays as it is while the
    // list is missing, and the back key still closes it.
    if (!hasPlayableEntry(word_list)) {
        platform::log("spelling: the word list holds no word");
        return;
    }
    ActivityModule::initapp(base_path, language);
}

void SpellingActivity::showInfo(
    const std::string& infotext, const std::string& houseTitle, const std::string& bannerTitle)
{
    m_info->setTexts(houseTitle, infotext);
    m_banner->setTitle(bannerTitle);
    // The elastic easing swings past the resting place before it settles there.
    infoTween = Tween::create(m_info, "y", easing::Elastic::easeOut, m_info->y(), kInfoY, 2.5, true);
}

void SpellingActivity::startLevel()
{
    // No timer of an earlier step may fire into the new level.
    stopTimers();
    // The move starts from the present y, so a panel that is still dropping in turns back without
    // a jump.
    infoTween = tween(m_info, "y", easing::Regular::easeOut, m_info->y(), -1000, 1);
    auto fade = tween(m_darkpanel, "alpha", easing::Regular::easeOut, m_darkpanel->alpha(), 0.6, 1);
    // The backgrounds change places only when the darkening is complete.
    whenDone(fade, [this] {
        m_bgdark->setVisible(true);
        m_bg->setVisible(false);
    });
    for (auto& letter : m_letters)
        letter->setVisible(false);
    getdata();
    speakAndWait(lang == "a" ? "4_kyk nou mooi.mp3" : "4_look carefully.mp3", 2);
}

void SpellingActivity::getdata()
{
    auto words = select5Words(word_list, m_random);
    // When no words can be drawn, a list of empty words takes their place, so the game still gets
    // its full number.
    newdata(joinWords(words.value_or(std::vector<std::string>(kWordsPerGame))));
}

void SpellingActivity::newdata(const std::string& joined)
{
    setwordstospell(joined);
    correctcount = 0;
    // A second set of words keeps the handler already there; otherwise the cursor would be pulsed
    // twice a frame.
    if (!m_frameHandler)
        m_frameHandler = on(Event::ENTER_FRAME, this, &SpellingActivity::onFrame);
}

void SpellingActivity::setwordstospell(const std::string& joined)
{
    logdata(kWordsLogFile, joined);
    game.setwordstospell(joined, levelofdifficulty, m_random);
}

// Plays a narration and notes what follows it: 2 leads to the learning phase, 3 to the letter
// tiles. The watchdog makes the same step if the sound never reports its end, so that the game
// cannot stall.
void SpellingActivity::speakAndWait(const std::string& filename, int instruct)
{
    instructnum = instruct;
    playmp3(filename);
    m_narrationWatchdog->stop();
    // Without a channel nothing is playing and a short pause is enough. A known length gets some
    // grace on top; a length of 0, or one that would reach the limit, gets the longest wait.
    double wait = kMissingNarrationPauseMs;
    if (mp3channel) {
        double length = mp3sound ? mp3sound->length() : 0;
        wait = length > 0 && length + kNarrationGraceMs < kLongestNarrationWaitMs ? length + kNarrationGraceMs
                                                                                  : kLongestNarrationWaitMs;
    }
    m_narrationWatchdog->setDelay(wait);
    m_narrationWatchdog->start();
}

void SpellingActivity::onNarrationWatchdog(TimerEvent&)
{
    m_narrationWatchdog->stop();
    handleaudioplaycomplete();
}

void SpellingActivity::onMp3SoundComplete(Event&) { handleaudioplaycomplete(); }

// Both the end of the sound and the watchdog arrive here. The first to come sets instructnum to 0,
// so the second finds nothing to do, as does a sound that ends when no step is waiting.
void SpellingActivity::handleaudioplaycomplete()
{
    m_narrationWatchdog->stop();
    if (closing())
        return;
    if (instructnum == 2) {
        instructnum = 0;
        startLearnPhase();
    } else if (instructnum == 3) {
        instructnum = 0;
        showletteroptions();
    }
}

void SpellingActivity::sayWord(const std::string& word) { playmp3(lowerCased(word) + ".mp3", false); }

// For the base path "data", the language "a" and the word "Kat" this gives
// "data/piclib_a/kat.jpg".
std::string SpellingActivity::pictureFile(const std::string& word) const
{
    return basepath + "/piclib_" + lang + "/" + lowerCased(word) + ".jpg";
}

void SpellingActivity::startLearnPhase()
{
    widx = 0;
    learnWord();
}

// One turn of the learning loop: the card slides in, the word is spoken, the card waits and slides
// out, and onLearnFrameOut comes back here for the next word.
void SpellingActivity::learnWord()
{
    const std::string& word = game.word(widx);
    setWord(word);
    loadImg(word);
    whenDone(tween(m_frame, "x", easing::Regular::easeOut, -400, kFrameX, 1), [this] { onLearnFrameIn(); });
}

void SpellingActivity::setWord(const std::string& word) { m_frame->word()->setWord(word); }

// Besides the picture, this resets whatever an earlier step did to the card: turn, size, height,
// buttons, marks and a strip hidden by flashing. Callers that want it otherwise must change it
// afterwards, as showpicframe does.
void SpellingActivity::loadImg(const std::string& word)
{
    m_frame->showPicture(std::make_shared<vk::CenteredSprite_BA>(pictureFile(word), true, 400, 400, true));
    m_frame->setRotation(0);
    m_frame->setScale(1);
    m_frame->setY(kFrameY);
    m_frame->setVisible(true);
    m_frame->okbut()->setVisible(false);
    m_frame->replaybut()->setVisible(false);
    m_frame->correct()->setVisible(false);
    m_frame->wrong()->setVisible(false);
    m_frame->word()->setVisible(true);
}

void SpellingActivity::onLearnFrameIn()
{
    sayWord(game.word(widx));
    movepicouttimer->start();
}

void SpellingActivity::onMovePicOutTimer(TimerEvent&)
{
    movepicouttimer->stop();
    // At x 2000 the left edge of the card is at 1550, well past the right side of the screen.
    whenDone(tween(m_frame, "x", easing::Regular::easeIn, m_frame->x(), 2000, 1), [this] { onLearnFrameOut(); });
}

void SpellingActivity::onLearnFrameOut()
{
    // The index moves on before the test: with five words, 4 becomes 5 and the banner comes
    // instead of another word.
    if (++widx < game.wordCount())
        learnWord();
    else
        showRoundpanel();
}

void SpellingActivity::showRoundpanel()
{
    // The banner has to cover the card and the tiles.
    setChildIndex(m_banner.get(), numChildren() - 1);
    game.resetLetterSounds();
    m_banner->setAlpha(0);
    m_banner->setScale(0.95);
    // While it is shown the banner takes the taps itself, so they do not reach the tiles below; it
    // lets go of them as it fades out.
    m_banner->setMouseEnabled(true);
    m_banner->setQuestion(RoundBanner::questionText(lang, roundcount + 1));
    m_banner->setVisible(true);
    // Fading in takes 1 s, the slow rise to full strength 2 s and fading out 0.5 s, so the round
    // begins after 3.5 s.
    whenDone(tween(m_banner, "alpha", easing::Regular::easeIn, 0, 0.95, 1), [this] {
        whenDone(tween(m_banner, "alpha", easing::Regular::easeOut, 0.95, 1, 2), [this] {
            m_banner->setMouseEnabled(false);
            whenDone(tween(m_banner, "alpha", easing::Regular::easeIn, 1, 0, 0.5), [this] {
                m_banner->setVisible(false);
                initnewround();
            });
        });
    });
}

void SpellingActivity::initnewround()
{
    // Both flags must be cleared before the tiles are asked for, since showletteroptions gives up
    // on either of them.
    m_graded = false;
    m_lettersShown = false;
    game.canplayletsound = false;
    populateWord();
    showpicframe();
    // Only the first round has a spoken instruction, and its tiles wait for it; later rounds bring
    // them at once.
    if (roundcount == 0)
        playinstructtimer->start();
    else
        showletteroptions();
}

void SpellingActivity::populateWord()
{
    // The game returns the cell that takes the next letter; onLetterClick reads a negative value
    // as no cell left to fill.
    int cursor = game.populateWord(roundcount);
    m_frame->word()->showCells(game.qwords.at(roundcount), cursor);
}

void SpellingActivity::showpicframe()
{
    // This must come first, because it resets the turn and the size and hides the replay button.
    loadImg(game.word(roundcount));
    m_frame->setPosition(kFrameX, kFrameY);
    m_frame->setScale(0.1);
    m_frame->setRotation(10);
    m_frame->replaybut()->setVisible(true);
    tween(m_frame, "scaleY", easing::None::easeNone, 0.1, 1, 1);
    tween(m_frame, "rotation", easing::None::easeNone, 10, 360, 0.7);
    // The turn ends after 0.7 s but the growth takes 1 s, so the next step hangs on the growth.
    whenDone(tween(m_frame, "scaleX", easing::None::easeNone, 0.1, 1, 1), [this] { onDonePicFrameScaleRotate(); });
}

void SpellingActivity::onDonePicFrameScaleRotate()
{
    m_frame->setScale(1);
    // The turn ended at 360 degrees, which looks the same as 0.
    m_frame->setRotation(0);
    // Answers count from here on, and the clock starts only now, so the entrance of the card costs
    // no playing time.
    gameenabled = true;
    sayWord(game.word(roundcount));
    if (nav_bar)
        nav_bar->startGame();
}

void SpellingActivity::onPlayInstructTimer(TimerEvent&)
{
    playinstructtimer->stop();
    if (m_graded)
        return;
    // The easiest level leaves out a single letter, so its instruction speaks of one letter.
    const bool one = levelofdifficulty <= 1;
    if (lang == "a")
        speakAndWait(one ? "4_kliek op korrekte letter.mp3" : "4_kliek op korrekte letters.mp3", 3);
    else
        speakAndWait(one ? "4_correct letter.mp3" : "4_correct letters.mp3", 3);
}

void SpellingActivity::showletteroptions()
{
    // A round graded before its letters came (the clock ran out during the instruction) keeps
    // them away; and a round shows its letters once.
    if (m_graded || m_lettersShown)
        return;
    m_lettersShown = true;
    setletterOptions();
    enableletterstimer->start();
}

void SpellingActivity::setletterOptions()
{
    const auto& options = game.question(roundcount).letoptions;
    for (int i = 0; i < kOptionCount; ++i) {
        auto& button = m_letters[std::size_t(i)];
        // With fewer options than tiles, the rest are shown with an empty letter instead of
        // reading past the end.
        button->setLetter(std::size_t(i) < options.size() ? options[std::size_t(i)] : "");
        button->setVisible(true);
        button->setScale(0.05);
        // The tiles start together and settle from left to right: the first takes 1 s, the seventh
        // 1 + 0.3 * 6 = 2.8 s.
        double seconds = 1 + 0.3 * i;
        tween(button, "scaleX", easing::Bounce::easeOut, 0.05, 1, seconds);
        tween(button, "scaleY", easing::Bounce::easeOut, 0.05, 1, seconds);
    }
}

void SpellingActivity::onEnableLettersTimer(TimerEvent&)
{
    enableletterstimer->stop();
    if (m_graded)
        return;
    // Tapping letters does not depend on this timer, only on gameenabled; what comes now is their
    // sound and the OK button.
    game.canplayletsound = true;
    m_frame->okbut()->setVisible(true);
}

void SpellingActivity::onLetterClick(const std::string& letter)
{
    // populateWord is used here as a question: a negative cursor means that the word is full, and
    // the tap is ignored until a cell is emptied.
    if (!gameenabled || game.populateWord(roundcount) < 0)
        return;
    playsoundfx("select.mp3");
    if (game.playletsound(letter))
        playmp3("4_" + letter + ".mp3", false);
    game.putLetter(roundcount, letter);
    // Draws the strip again with the new letter and the new cursor.
    populateWord();
}

void SpellingActivity::onWordLetClick(int cell)
{
    // Cells cannot be emptied before the card has landed or after the round is graded.
    if (!gameenabled)
        return;
    game.clearCell(roundcount, cell);
    populateWord();
}

void SpellingActivity::onReplayButClick()
{
    if (m_graded || roundcount >= game.wordCount())
        return;
    sayWord(game.word(roundcount));
    // The word cuts the first round's instruction short, and a cut narration tells no end: the
    // letters come now, as they would have when it ended.
    if (instructnum == 3) {
        instructnum = 0;
        m_narrationWatchdog->stop();
        showletteroptions();
    }
}

void SpellingActivity::onOkButClick()
{
    if (!gameenabled)
        return;
    okbutclicked();
}

// Unlike a tap on OK, the clock does not ask for gameenabled: the round is graded with whatever
// its cells hold.
void SpellingActivity::gradeTimeout(int)
{
    if (nav_bar)
        nav_bar->stopTimer();
    okbutclicked();
}

void SpellingActivity::okbutclicked()
{
    if (m_graded)
        return;
    // Set before anything else, so that the OK button and the clock cannot both grade one round.
    m_graded = true;
    // Everything that could still bring the instruction or the tiles is called off: the waiting
    // step, its watchdog and two timers.
    instructnum = 0;
    m_narrationWatchdog->stop();
    playinstructtimer->stop();
    enableletterstimer->stop();
    game.canplayletsound = false;
    const bool right = game.isRight(roundcount);

    gameenabled = false;
    if (nav_bar)
        nav_bar->stopTimer();
    m_frame->okbut()->setVisible(false);
    m_frame->replaybut()->setVisible(false);

    // Shrunk to almost nothing, a tile would still leave a speck of outline: it goes once small.
    for (auto& button : m_letters)
        if (button->visible()) {
            tween(button, "scaleY", easing::Regular::easeOut, button->scaleY(), 0.01, 0.5);
            whenDone(tween(button, "scaleX", easing::Regular::easeOut, button->scaleX(), 0.01, 0.5),
                [b = std::weak_ptr<LetterButton>(button)] {
                    if (auto button = b.lock())
                        button->setVisible(false);
                });
        }
    playsoundfx("shrink.mp3");

    if (right) {
        correctcount++;
        playcorrect();
        m_frame->correct()->setVisible(true);
        // A right answer goes straight to the pause before the next round; a wrong one gets there
        // only after the word has flashed.
        nextroundtimer->start();
    } else {
        playwrong();
        m_frame->wrong()->setVisible(true);
        flashcount = 0;
        // An earlier wrong answer left the short flashing delay in the timer, so the long first
        // wait is set again.
        flashcorrecttimer->setDelay(kFlashFirstMs);
        flashcorrecttimer->start();
    }
}

void SpellingActivity::onFlashCorrectTimer(TimerEvent&)
{
    if (flashcount == 0)
        flashcorrecttimer->setDelay(kFlashMs);
    auto strip = m_frame->word();
    // The correct word replaces the learner's cells from the first tick on.
    strip->setWord(game.word(roundcount));
    m_frame->correct()->setVisible(false);
    m_frame->wrong()->setVisible(false);
    ++flashcount;
    if (flashcount < kFlashTicks) {
        // Odd ticks hide the word and even ones show it: 1 hides, 2 shows, 9 hides. The tenth
        // falls through and leaves it visible.
        strip->setVisible(flashcount % 2 == 0);
        return;
    }
    flashcorrecttimer->stop();
    strip->setVisible(true);
    sayWord(game.word(roundcount));
    nextroundtimer->start();
}

void SpellingActivity::onNextRoundTimer(TimerEvent&)
{
    nextroundtimer->stop();
    whenDone(tween(m_frame, "x", easing::Regular::easeOut, kFrameX, 2000, 1), [this] { onDonepFrameOut(); });
    playsoundfx("swish.mp3");
}

void SpellingActivity::onDonepFrameOut()
{
    if (closing())
        return;
    // The count moves on here, but m_graded stays true until the next round is set up, so a replay
    // tap under the banner does nothing.
    if (++roundcount < kWordsPerGame)
        showRoundpanel();
    else
        showresult();
}

void SpellingActivity::onFrame(Event&) { m_frame->word()->pulseCursor(); }

void SpellingActivity::removeFrameHandler()
{
    if (m_frameHandler) {
        removeEventListener(Event::ENTER_FRAME, m_frameHandler);
        // Zero means that no handler is attached, so newdata can attach one again.
        m_frameHandler = 0;
    }
    // Once the activity closes, nothing of the game moves on: no round, no result.
    stopTimers();
    m_motions.stopAll();
}

void SpellingActivity::stopTimers()
{
    for (auto* t : { &movepicouttimer, &playinstructtimer, &enableletterstimer, &nextroundtimer, &flashcorrecttimer,
             &m_narrationWatchdog })
        if (*t)
            (*t)->stop();
}

// Tweens made here belong to m_motions, so that removeFrameHandler can stop them together.
std::shared_ptr<Tween> SpellingActivity::tween(const std::shared_ptr<DisplayObject>& target,
    const std::string& property, Easing easing, double from, double to, double seconds)
{
    return m_motions.tween(target, property, easing, from, to, seconds);
}

void SpellingActivity::whenDone(const std::shared_ptr<Tween>& tween, std::function<void()> step)
{
    // The steps capture the activity itself, so the listener is registered with its lifetime.
    tween->addEventListener(
        TweenEvent::MOTION_FINISH, [step = std::move(step)](Event&) { step(); }, lifetime());
}

// The timer is returned without being started, and it goes on ticking until its handler or
// stopTimers stops it.
std::shared_ptr<Timer> SpellingActivity::timer(double delay, void (SpellingActivity::*handler)(TimerEvent&))
{
    auto t = std::make_shared<Timer>(delay);
    t->on(TimerEvent::TIMER, this, handler);
    return t;
}

} // namespace spelling

VK_MODULE(spelling::SpellingActivity)
