/*
 * Runs the reading exercise: five sentences are read aloud page by page, then five questions ask
 * for left-out words, and the result follows. The steps are chained by timers, by the ends of
 * recordings and by page turns. The frame handler moves a turn along while turnpage is set, and
 * animateseq says what the turn leads to: 0 the next sentence, 1 the exercise, 2 a question's
 * banner, 3 the result, -1 nothing. Coming content is put on sin_mc2, and sin_mc turns away to
 * reveal it.
 */
#include "activities/lees/ReadingActivity.h"

#include "activities/lees/BookArt.h"
#include "activities/lees/PageTurnSound.h"
#include "platform/Log.h"

#include "platform/Module.h"
#include "platform/Tween.h"
#include "vk/FrameLibrary.h"
#include "vk/StudentDatabase.h"
#include "vk/navigateBar.h"

#include <cstdio>

namespace lees {

using platform::Event;
using platform::MouseEvent;
using platform::Timer;
using platform::TimerEvent;

namespace {

// Where the book stands: in from the right while the file loads, on the screen, and out to the
// left behind the result.
constexpr double kRedStart = 760;
// The book sits at x 758 inside red, so here its origin comes to 758 - 246 = 512, the middle of
// the 1024 wide scene. At kRedGone it comes to 758 - 1066 = -308.
constexpr double kRedShown = -246;
constexpr double kRedGone = -1066;
constexpr double kBookX = 758;
constexpr double kBookY = 340;

// A page whose recording cannot be played stays this long, time enough to read it.
constexpr double kSilentPageMs = 3000;
// A recording that fails is noticed at the first of these checks, so a silent page lasts about 250
// + 3000 ms in all.
constexpr double kNarrationWatchMs = 250;

vk::ActivityParams parameters()
{
    vk::ActivityParams p;
    p.quality = platform::StageQuality::Best;
    p.timelimitEasy = 30;
    p.timelimitMedium = 20;
    p.timelimitHard = 20;
    p.sectionA = vk::StudentDatabase::vum_lees_a;
    p.sectionOther = vk::StudentDatabase::vum_lees_e;
    p.fixedTotal = -1;
    p.place = "GAME";
    // In these pairs the Afrikaans text comes first and the English second.
    p.houseTitle = { "Huis van Lees", "House of Reading" };
    p.bannerTitle = { "Lees", "Reading" };
    p.description = { std::string("Die lees oefening bestaan uit 5 sinne wat voorgelees word. Daarna verskyn die "
                                  "oefening waar sekere woorde uitgelaat is.")
            + " Die leerder moet dan die sin voltooi deur te kliek op die uitgelate woorde en dan die korrekte woord "
              "te kliek uit 'n lys van moontlikhede."
            + " In die maklike vlak word 1 woord uitgelaat, en vanaf die matige vlak word 2 woorde uitgelaat.",
        std::string("The reading exercise consist of 5 sentences that are read to the learner. Thereafter, the "
                    "exercise starts where certain words are left out.")
            + " The learner should complete the sentences by clicking on the missing word blocks and then select the "
              "correct word from a list of possibilities."
            + " In the easy level, 1 word is left out and from the medium level, 2 words are left out." };
    p.welcome = { "7_welkom.mp3", "7_Welcome.mp3" };
    p.dataFile = [](const std::string& lang) { return "sinne_" + lang + ".txt"; };
    p.moduleFolder = "lees";
    return p;
}

// Cuts at each semicolon and keeps empty parts: "a;;b" gives "a", "" and "b", and an empty text
// gives one empty part. A part cannot hold a semicolon itself, or it would come back as two and
// shift the rounds after it.
std::vector<std::string> splitRounds(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        // At the last part the length computed from npos is far too large, and substr cuts it to
        // the end of the text.
        auto at = text.find(';', start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

std::string joinRounds(const std::vector<std::string>& parts)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        out += (i ? ";" : "") + parts[i];
    return out;
}

} // namespace

void ReadingActivity::registerLibrary(platform::Library& library)
{
    vk::registerFrameLibrary(library);
    // The sound is computed once, at registration, and its bytes are held through a shared
    // pointer.
    library.addSound("pageturnsound", { "", std::make_shared<const std::vector<std::uint8_t>>(pageTurnWav()) });
}

ReadingActivity::ReadingActivity()
    : ActivityModule(parameters())
    , m_engine(std::random_device {}())
{
    setName("lees");
}

ReadingActivity::~ReadingActivity() = default;

// A number from 0 up to but not including 1, used both for choosing the sentences and for mixing
// the options.
double ReadingActivity::random() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

void ReadingActivity::setupActivity()
{
    // The scene goes to the very bottom and the book right above it, beneath whatever the module
    // already holds.
    auto scene = addChildAt(bookart::makeScene(), 0);
    scene->setCacheAsBitmap(true);

    red = std::make_shared<platform::Sprite>();
    red->setName("red");
    red->setX(kRedStart);
    book = red->addChild(std::make_shared<ReadingBook>());
    book->setPosition(kBookX, kBookY);
    auto worm = red->addChild(bookart::makeBookworm());
    worm->setScale(ReadingBook::kScale);
    worm->setPosition(kBookX - 418, kBookY + 236);
    addChildAt(red, 1);

    showsentencetimer = std::make_unique<Timer>(300);
    showsentencetimer->on(TimerEvent::TIMER, this, &ReadingActivity::onShowsentencetimer);
    turnpagetimer = std::make_unique<Timer>(2000);
    turnpagetimer->on(TimerEvent::TIMER, this, &ReadingActivity::onTurnpageTimer);
    nextroundtimer = std::make_unique<Timer>(2000);
    nextroundtimer->on(TimerEvent::TIMER, this, &ReadingActivity::onNextRoundTimer);
    nextroundpageturntimer = std::make_unique<Timer>(2000);
    nextroundpageturntimer->on(TimerEvent::TIMER, this, &ReadingActivity::onNextRoundPageTurnTimer);
    m_blinkTimer = std::make_unique<Timer>(1000);
    m_blinkTimer->on(TimerEvent::TIMER, this, &ReadingActivity::onBlinkTimer);
    m_narrationWatch = std::make_unique<Timer>(kNarrationWatchMs);
    m_narrationWatch->on(TimerEvent::TIMER, this, &ReadingActivity::onNarrationWatch);
    m_silentPage = std::make_unique<Timer>(kSilentPageMs);
    m_silentPage->on(TimerEvent::TIMER, this, &ReadingActivity::onSilentPage);

    SentencePage& front = book->sin_mc();
    SentencePage& beneath = book->sin_mc2();
    book->selectpanel().setVisible(false);
    book->selectpanel().onSpeak = [this](const std::string& word) { speak(word); };
    book->selectpanel().onPick = [this](const std::string& word) { pick(word); };
    book->okbut().setVisible(false);
    book->okbut().on(MouseEvent::CLICK, this, &ReadingActivity::onOkbutclick);
    // Both pages get the same marker handlers, though the exercise is shown on the page beneath;
    // onHighlight_Click sorts out which clicks count.
    for (SentencePage* page : { &front, &beneath }) {
        page->roundpanel().setVisible(false);
        for (int i = 0; i < 12; ++i)
            page->marker(i).on(MouseEvent::CLICK, this, &ReadingActivity::onHighlight_Click);
    }
    beneath.infotxt().setVisible(false);
    beneath.titletxt().setVisible(false);
    front.infotxt().setVisible(true);
    book->showpage(0);
    front.setsentence("", "-1");
    animateseq = -1;
    firststart = true;
}

// The list must be filled before initapp runs, since initapp refuses to start on an empty one.
void ReadingActivity::dataLoaded(const std::string& text) { m_sentences = SentenceList::parse(text); }

void ReadingActivity::initapp(const std::string& base_path, const std::string& language)
{
    // A file without one sentence in it is as good as none: there is nothing to play.
    if (m_sentences.empty()) {
        platform::log("lees: the sentence file holds no sentences");
        return;
    }
    ActivityModule::initapp(base_path, language);
}

void ReadingActivity::showInfo(
    const std::string& infotext, const std::string& houseTitle, const std::string& bannerTitle)
{
    // An empty tag matches no step in handleaudioplaycomplete, so a sound that ends now moves
    // nothing on.
    audiocompletenotify = "";
    SentencePage& front = book->sin_mc();
    front.titletxt().setText(houseTitle);
    front.infotxt().setText(infotext);
    front.roundpanel().titletxt().setText(bannerTitle);
    book->sin_mc2().roundpanel().titletxt().setText(bannerTitle);
    slideBook(kRedShown, 1);
    playsoundfx("swish.mp3");
}

void ReadingActivity::slideBook(double to, double seconds, double alpha)
{
    // A slide still under way is stopped first, or two tweens would pull at the same x. The new
    // one starts from wherever the book is now.
    if (infoTween)
        infoTween->stop();
    infoTween = platform::Tween::create(red, "x", platform::easing::Regular::easeOut, red->x(), to, seconds, true);
    // The book is wider than the distance it slides out, so it fades as it goes.
    if (m_fade)
        m_fade->stop();
    if (red->alpha() != alpha)
        m_fade = platform::Tween::create(
            red, "alpha", platform::easing::Regular::easeOut, red->alpha(), alpha, seconds, true);
}

void ReadingActivity::startLevel()
{
    // Only level 1 leaves out a single word; the levels above it leave out two.
    nwords = levelofdifficulty == 1 ? 1 : 2;
    m_instructed = false;
    m_roundOpen = false;
    m_blinkTimer->stop();
    nextroundtimer->stop();
    book->selectpanel().close();
    book->okbut().setVisible(false);
    getdata();
    // Read before the slide begins. The limit of -300 lies between the shown place, -246, and the
    // gone place, -1066, so it tells a book that comes back from the left from one that comes in
    // from the right or already stands there.
    bool returning = red->x() < -300;
    slideBook(kRedShown, 0.5);
    if (returning)
        playsoundfx("swish.mp3");
}

void ReadingActivity::getdata()
{
    std::vector<std::string> codes, sentences, options;
    // One index reads all three lists, so a round's recording, sentence and options stay together.
    for (int index : m_sentences.select5sentences([this] { return random(); })) {
        codes.push_back(m_sentences.allsoundcode[index]);
        sentences.push_back(m_sentences.allsentences[index]);
        options.push_back(m_sentences.alloptions[index]);
    }
    putdata(joinRounds(codes), joinRounds(sentences), joinRounds(options));
}

void ReadingActivity::putdata(const std::string& codes, const std::string& sentences, const std::string& options)
{
    roundsoundcodes = splitRounds(codes);
    roundsentences = splitRounds(sentences);
    roundoptions = splitRounds(options);
    // Later code indexes these lists by round without checking their size, so each is brought to
    // exactly kRounds entries; missing ones become empty strings.
    for (auto* list : { &roundsoundcodes, &roundsentences, &roundoptions })
        list->resize(SentenceList::kRounds);
    // Levels can start more than once, but the frame handler must be added once, or a turn would
    // advance two pictures per frame.
    if (!m_frameListener)
        m_frameListener = on(Event::ENTER_FRAME, this, &ReadingActivity::onFrame);

    // The first start speaks the instruction over the opening page, with the first sentence ready
    // beneath. sidx is -1 because the end of that turn raises it to 0. Later starts have no such
    // turn, so they begin at 0 and go straight to the sentence timer.
    if (firststart) {
        firststart = false;
        sidx = -1;
        book->sin_mc().setsentence("", "-1");
        book->sin_mc().roundpanel().setVisible(false);
        book->sin_mc2().roundpanel().setVisible(false);
        book->sin_mc2().setsentence(roundsentences[0], "-1");
        instructnum = 1;
        narrate(lang == "a" ? "7_Luister aandagtig.mp3" : "7_Listen carefully.mp3", "INSTRUCT");
    } else {
        sidx = 0;
        showsentencetimer->reset();
        showsentencetimer->start();
    }
}

void ReadingActivity::removeFrameHandler()
{
    if (m_frameListener)
        removeEventListener(Event::ENTER_FRAME, m_frameListener);
    // Zero means that no handler is attached, which lets putdata add it again.
    m_frameListener = 0;
}

void ReadingActivity::onFrame(Event&)
{
    if (!turnpage)
        return;
    // Frames 1 to 22 each show a picture; the 23rd finds none left, clears the counters and ends
    // the turn.
    ++cpage;
    if (cpage <= PageCurl::kFrames) {
        book->showpage(cpage);
        // The exercise is written at the first picture, just as the page beneath begins to show.
        // openExercise sets animateseq to -1, so the end of this same turn starts nothing more.
        if (cpage == 1 && animateseq == 1)
            openExercise();
        return;
    }
    cpage = 0;
    turnpage = false;
    endOfTurn();
}

void ReadingActivity::turnNow(int sequence)
{
    animateseq = sequence;
    cpage = 0;
    book->showpage(0);
    turnpage = true;
}

void ReadingActivity::endOfTurn()
{
    SentencePage& front = book->sin_mc();
    SentencePage& beneath = book->sin_mc2();
    switch (animateseq) {
    case 0:
        for (SentencePage* page : { &front, &beneath }) {
            page->infotxt().setVisible(false);
            page->titletxt().setVisible(false);
        }
        // After the fifth sentence sidx goes from 4 to 5, and the front page takes over the banner
        // that lay beneath. It stays for a second before the turn that opens the first question.
        ++sidx;
        if (sidx > 4) {
            front.setsentence("", "-1");
            showRoundpanel();
            front.roundpanel().setVisible(true);
            animateseq = 1;
            turnpagetimer->reset();
            turnpagetimer->setDelay(1000);
            turnpagetimer->start();
        } else {
            showsentencetimer->reset();
            showsentencetimer->start();
        }
        break;
    // The banner between two questions has just been revealed; it moves to the front page and is
    // turned away after a second, as before the first question.
    case 2:
        front.setsentence("", "-1");
        showRoundpanel();
        front.roundpanel().setVisible(true);
        animateseq = 1;
        turnpagetimer->reset();
        turnpagetimer->setDelay(1000);
        turnpagetimer->start();
        break;
    case 3:
        showresult();
        break;
    default:
        break;
    }
}

void ReadingActivity::onShowsentencetimer(TimerEvent&)
{
    showsentencetimer->stop();
    if (sidx < 0 || sidx >= SentenceList::kRounds)
        return;
    // After a turn the front page takes the sentence that was beneath, and the page beneath gets
    // the one after it. At the last sentence there is none, so the question banner goes there
    // instead.
    book->sin_mc().setsentence(roundsentences[sidx], "-1");
    if (sidx == 4) {
        book->sin_mc2().setsentence("", "-1");
        showRoundpanel();
        book->sin_mc2().roundpanel().setVisible(true);
    } else {
        book->sin_mc2().setsentence(roundsentences[sidx + 1], "-1");
    }
    narrate(roundsoundcodes[sidx] + ".mp3", "SENTENCE");
    // Only prepares the turn: turnpage is set by turnpagetimer, a second after the recording has
    // ended.
    animateseq = 0;
    cpage = 0;
    book->showpage(0);
}

void ReadingActivity::onMp3SoundComplete(Event&)
{
    if (!m_awaitingNarration)
        return;
    // Cleared before the step is taken, so that a recording's end and the silent-page wait cannot
    // both move the reading on.
    m_awaitingNarration = false;
    m_narrationWatch->stop();
    m_silentPage->stop();
    handleaudioplaycomplete(audiocompletenotify);
}

void ReadingActivity::handleaudioplaycomplete(const std::string& tag)
{
    if (tag == "INSTRUCT") {
        // The instruction starts one turn only; instructnum drops to 0 so that a second report of
        // its end is ignored.
        if (instructnum != 1)
            return;
        instructnum = 0;
        turnNow(0);
    } else if (tag == "SENTENCE") {
        turnpagetimer->reset();
        turnpagetimer->setDelay(1000);
        turnpagetimer->start();
    }
}

// Plays a recording that the reading waits for. The tag names the step to take at its end, and the
// watch makes sure that the step comes even if no end is ever reported.
void ReadingActivity::narrate(const std::string& file, const std::string& tag)
{
    audiocompletenotify = tag;
    m_silentPage->stop();
    playmp3(file, true);
    m_awaitingNarration = true;
    m_narrationWatch->reset();
    m_narrationWatch->start();
}

// Plays a recording that nothing waits for. It also cancels a pending narration step, so the end
// of this sound cannot turn a page.
void ReadingActivity::narrateOnly(const std::string& file)
{
    audiocompletenotify = "";
    m_awaitingNarration = false;
    m_narrationWatch->stop();
    m_silentPage->stop();
    playmp3(file, false);
}

void ReadingActivity::onNarrationWatch(TimerEvent&)
{
    if (!m_awaitingNarration || closing()) {
        m_narrationWatch->stop();
        return;
    }
    // While the sound plays the watch keeps running and looks again at its next tick.
    if (mp3channel && mp3channel->isPlaying())
        return;
    // Nothing plays and no end was heard: the recording is missing or could not be played.
    m_narrationWatch->stop();
    m_silentPage->reset();
    m_silentPage->start();
}

void ReadingActivity::onSilentPage(TimerEvent&)
{
    m_silentPage->stop();
    if (!m_awaitingNarration || closing())
        return;
    m_awaitingNarration = false;
    // Goes on exactly as if the recording had ended: a silent sentence page still gets its extra
    // second before it turns.
    handleaudioplaycomplete(audiocompletenotify);
}

void ReadingActivity::onTurnpageTimer(TimerEvent&)
{
    // animateseq and cpage must be set before this timer ends, since it does no more than release
    // the turn.
    turnpagetimer->stop();
    turnpage = true;
}

void ReadingActivity::showRoundpanel()
{
    // roundcount starts from zero and the text from one, so a count of 2 reads "Question 3 of 5".
    // Whether the banner is seen is left to the caller.
    std::string text = lang == "a" ? "Vraag\r" + std::to_string(roundcount + 1) + " van 5"
                                   : "Question\r" + std::to_string(roundcount + 1) + " of 5";
    for (SentencePage* page : { &book->sin_mc(), &book->sin_mc2() }) {
        page->raiseBanner();
        page->roundpanel().txt().setText(text);
    }
}

void ReadingActivity::removewords()
{
    // Keeps the index between 0 and 4, as roundcount reaches 5 once the last round is over.
    int round = std::clamp(roundcount, 0, SentenceList::kRounds - 1);
    m_round = RoundBlanks::removewords(roundsentences[round], roundoptions[round], nwords);
}

std::string ReadingActivity::buildsentence() const { return joinWords(m_round.words); }

void ReadingActivity::openExercise()
{
    animateseq = -1;
    book->sin_mc2().roundpanel().setVisible(false);
    removewords();
    book->sin_mc2().setsentence(buildsentence(), m_round.fillwordidxText());
    if (m_round.empty()) {
        // Nothing was left out of this sentence: it is read out and the game goes on, counting
        // nothing, rather than leaving the child with nothing to do until the clock runs out.
        narrateOnly(roundsoundcodes[std::clamp(roundcount, 0, 4)] + ".mp3");
        nextroundtimer->reset();
        nextroundtimer->start();
        return;
    }
    // Set before the clock starts, because gradeTimeout does nothing while no round is open.
    m_roundOpen = true;
    gameenabled = true;
    if (nav_bar)
        nav_bar->startGame();
    // The spoken instruction comes once per level, at the first question with a blank; startLevel
    // clears the flag.
    if (!m_instructed) {
        m_instructed = true;
        if (lang == "a")
            narrateOnly(nwords == 1 ? "7_geel blokkie.mp3" : "7_geel blokkies.mp3");
        else
            narrateOnly(nwords == 1 ? "7_correct word.mp3" : "7_correct words.mp3");
    }
}

void ReadingActivity::onHighlight_Click(MouseEvent& event)
{
    if (!gameenabled)
        return;
    auto* marker = dynamic_cast<BlankMarker*>(event.currentTarget());
    if (!marker || !marker->visible())
        return;
    // Markers are numbered from 1 and words from 0, so marker 3 stands for word 2. A marker on a
    // word that was not left out is ignored.
    int index = marker->number() - 1;
    if (!m_round.isBlank(index))
        return;
    stopmp3();
    playsoundfx("ok.mp3");
    currentEdit = index;
    std::vector<std::string> options = m_round.getoptions(currentEdit);
    RoundBlanks::setoptions(options, [this] { return random(); });

    // The panel stands on the blank's line, its pointer at the middle of the box.
    platform::Matrix toBook = marker->matrix().then(book->sin_mc2().matrix());
    platform::Point at = toBook.apply({ marker->boxWidth() / 2, 0 });
    OptionPanel& panel = book->selectpanel();
    // Raised to the top of the book, or a child added or raised later could cover the panel.
    book->setChildIndex(&panel, book->numChildren() - 1);
    panel.open(options, at.x, at.y - 1, ReadingBook::kLeft, ReadingBook::kRight);
    // The button appears at the first tapped blank, before a word is picked, so a round can be
    // graded with blanks still unfilled.
    book->okbut().setVisible(true);
}

void ReadingActivity::speak(const std::string& word) { narrateOnly(word + ".mp3"); }

void ReadingActivity::pick(const std::string& word)
{
    // A late pick, after the round was graded, changes nothing.
    if (!gameenabled || currentEdit < 0 || currentEdit >= static_cast<int>(m_round.words.size()))
        return;
    playsoundfx("select.mp3");
    // The pick replaces the word in the round itself and the page is written again from it. Until
    // OK is pressed or time runs out, the same blank can be tapped and changed.
    m_round.words[currentEdit] = word;
    book->sin_mc2().setsentence(buildsentence(), m_round.fillwordidxText());
}

void ReadingActivity::onOkbutclick(MouseEvent&)
{
    if (!gameenabled || !m_roundOpen)
        return;
    if (nav_bar)
        nav_bar->stopTimer();
    grade();
}

void ReadingActivity::gradeTimeout(int)
{
    // Time that runs out after OK was pressed finds the round closed and grades nothing twice.
    if (m_roundOpen)
        grade();
}

void ReadingActivity::grade()
{
    // The round is closed before anything is counted, so no later click, pick or timeout can reach
    // it.
    m_roundOpen = false;
    book->okbut().setVisible(false);
    gameenabled = false;
    book->selectpanel().close();
    bool allRight = true;
    for (int index : m_round.fillwordidx) {
        // The score counts blanks and not rounds. With two blanks and one right, totalscore rises
        // by 2 and correctcount by 1, yet the round as a whole is wrong and the correction
        // follows.
        ++totalscore;
        bool right = m_round.isRight(index);
        if (right)
            ++correctcount;
        allRight = allRight && right;
        book->sin_mc2().marker(index).showMark(right);
    }
    if (allRight) {
        playcorrect();
        nextroundtimer->reset();
        nextroundtimer->start();
    } else {
        playwrong();
        m_blinks = 0;
        m_blinkTimer->reset();
        // The child sees the crosses for a second before the right words appear; onBlinkTimer then
        // shortens the delay to 300.
        m_blinkTimer->setDelay(1000);
        m_blinkTimer->start();
    }
}

void ReadingActivity::onBlinkTimer(TimerEvent&)
{
    ++m_blinks;
    SentencePage& beneath = book->sin_mc2();
    int round = std::clamp(roundcount, 0, 4);
    if (m_blinks == 1) {
        m_blinkTimer->setDelay(300);
        // The right sentence is written first and the markers are hidden after it, so that writing
        // the page cannot undo the blink.
        beneath.setsentence(roundsentences[round], m_round.fillwordidxText());
    }
    // Odd ticks hide the markers and even ones show them: off at 1, on at 2, and off again at 9.
    // The tenth tick leaves them on and reads the sentence, 1000 + 9 x 300 = 3700 ms after
    // grading.
    if (m_blinks <= 9) {
        for (int index : m_round.fillwordidx)
            beneath.marker(index).setVisible(m_blinks % 2 == 0);
        return;
    }
    m_blinkTimer->stop();
    for (int index : m_round.fillwordidx)
        beneath.marker(index).setVisible(true);
    narrateOnly(roundsoundcodes[round] + ".mp3");
    // onNextRoundTimer builds the front page from these words, so they must now hold the right
    // sentence and no longer the child's answer.
    m_round.words = splitWords(roundsentences[round]);
    nextroundtimer->reset();
    nextroundtimer->start();
}

void ReadingActivity::onNextRoundTimer(TimerEvent&)
{
    nextroundtimer->stop();
    // The front page takes the finished sentence, so that the page beneath can be changed while
    // the child still sees the same text.
    book->sin_mc().setsentence(buildsentence(), m_round.fillwordidxText());
    ++roundcount;
    if (roundcount < SentenceList::kRounds) {
        showRoundpanel();
        book->sin_mc().roundpanel().setVisible(false);
        book->sin_mc2().roundpanel().setVisible(false);
        nextroundpageturntimer->reset();
        nextroundpageturntimer->setDelay(100);
        nextroundpageturntimer->start();
        return;
    }
    // After the fifth round the finished sentence turns away over an empty page, and the end of
    // that turn shows the result.
    book->sin_mc().roundpanel().setVisible(false);
    book->sin_mc2().roundpanel().setVisible(false);
    book->sin_mc2().setsentence("", "-1");
    turnNow(3);
}

void ReadingActivity::onNextRoundPageTurnTimer(TimerEvent&)
{
    nextroundpageturntimer->stop();
    // The finished sentence now stands on the front page, so the one beneath can be emptied and
    // given the banner that this turn reveals.
    book->sin_mc2().setsentence("", "-1");
    animateseq = 2;
    cpage = 0;
    book->showpage(0);
    book->sin_mc2().roundpanel().setVisible(true);
    turnpage = true;
}

void ReadingActivity::exitPlayArea()
{
    slideBook(kRedGone, 0.5, 0);
    playsoundfx("swish.mp3");
}

} // namespace lees

VK_MODULE(lees::ReadingActivity)
