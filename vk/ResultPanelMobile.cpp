/*
 * Lays out the result panel, slides it in, speaks a remark on the score and then the play-again
 * question, and reports the child's tap as a bubbling event. Being added to the stage starts
 * build; the end of the slide starts the remark, and the end of the remark starts the question. An
 * answer or removal from the stage breaks this chain. Removal also starts a timer, after which
 * destroyassets lets the parts go.
 */
#include "vk/ResultPanelMobile.h"

#include "platform/Sound.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "platform/Tween.h"
#include "vk/Palette.h"
#include "vk/ResultPanelEvent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>

namespace vk {

using namespace platform;

namespace {

constexpr std::uint32_t kLightBlue = 0x4FBDF3;
constexpr double kSlideFrom = 3000;
// Degrees added on each timer tick, so 24 ticks make a full turn.
constexpr double kSparkleTurn = 15;

std::shared_ptr<TextField> makeText(const std::string& text, double size, std::uint32_t color, std::uint32_t halo)
{
    auto t = std::make_shared<TextField>();
    t->setDefaultTextFormat(TextFormat("IslandFont", size, color, true));
    t->setEmbedFonts(true);
    t->setSelectable(false);
    t->setMouseEnabled(false);
    t->setAutoSize(TextFieldAutoSize::Left);
    t->setText(text);
    // A solid halo a few pixels wide: the letters read against it, whatever the panel's blue is
    // behind them.
    t->setFilters({ GlowFilter { halo, 1, 8, 8, 24, 2 } });
    return t;
}
}

ResultPanelMobile::ResultPanelMobile(
    unsigned mark, unsigned total, std::string lang, std::string sounddir, Library& library)
    : m_score(scoreFor(mark, total))
    , m_txtlang(std::move(lang))
    , m_soundpath(std::move(sounddir))
{
    setName("respanel");
    // The library's parts are made now and shown when the panel is built, so the panel does not
    // need the library any more once it is made.
    m_yes = library.make("YesButton");
    m_no = library.make("NoButton");
    // A sparkle the library cannot make is left out, so the list may hold fewer than four and has
    // no null entries.
    for (int i = 0; i < 4; ++i)
        if (auto sparkle = library.make("Sparkle"))
            m_sparkles.push_back(sparkle);
    m_s1Entry = library.sound("s1_sound");
    m_s2Entry = library.sound("s2_sound");
    on(Event::ADDED_TO_STAGE, this, &ResultPanelMobile::onAddedToStage);
    on(Event::REMOVED_FROM_STAGE, this, &ResultPanelMobile::onRemovedFromStage);
}

// Covers a panel that is destroyed before destroyassets has run; after it, these members are null
// and nothing happens here.
ResultPanelMobile::~ResultPanelMobile()
{
    if (m_sparkleTimer)
        m_sparkleTimer->stop();
    if (m_teardownTimer)
        m_teardownTimer->stop();
    if (m_slide)
        m_slide->stop();
    if (m_speechChannel)
        m_speechChannel->stop();
}

// The mark is widened to 64 bits before it is multiplied, so a large one cannot wrap. The fraction
// is dropped: 2 of 3 gives 200 / 3 = 66. A mark above the total gives more than 100.
int ResultPanelMobile::scoreFor(unsigned mark, unsigned total)
{
    // An empty round scores 0, which also keeps the division below from dividing by zero.
    if (total == 0)
        return 0;
    // In whole numbers, so that 57 of 100 is 57 and not the 56 that a product of reals gives.
    return int(std::min<std::uint64_t>(std::uint64_t(mark) * 100 / total, std::numeric_limits<int>::max()));
}

// The tests run from the highest limit down and the first match wins, so 99 still gives
// "comment_4_" and only 100 or more gives "comment_5_".
std::string ResultPanelMobile::commentFor(int score)
{
    if (score > 99)
        return "comment_5_";
    if (score >= 80)
        return "comment_4_";
    if (score >= 70)
        return "comment_3_";
    if (score >= 50)
        return "comment_2_";
    return "comment_1_";
}

// A score of 85 with the language "a" gives "comment_4_a.mp3".
std::string ResultPanelMobile::commentFile() const { return commentFor(m_score) + m_txtlang + ".mp3"; }

std::string ResultPanelMobile::questionFile() const { return "playagain_" + m_txtlang + ".mp3"; }

void ResultPanelMobile::onAddedToStage(Event& e)
{
    // Ignores events aimed at another object, and builds once only, however often the panel is
    // added.
    if (e.target() != this || m_built)
        return;
    build();
}

void ResultPanelMobile::build()
{
    m_built = true;
    // The owner must have set x before adding the panel: that value is where the slide ends. With
    // x at 400, the panel starts at 3400 and comes back to 400.
    m_endX = x();
    setX(m_endX + kSlideFrom);

    m_inner = addChild(std::make_shared<Sprite>());
    // Moves the contents by half their size, so that the panel's own position marks its centre.
    m_inner->setPosition(-kWidth / 2, -kHeight / 2);
    m_group = m_inner->addChild(std::make_shared<Sprite>());

    m_background = m_group->addChild(std::make_shared<Shape>());
    auto& g = m_background->graphics();
    g.lineStyle(10, 0xFFFFFF);
    g.beginGradientFill(
        GradientType::Radial, { 0xFFFFFF, kLightBlue }, { 1, 1 }, { 0, 255 }, Graphics::gradientBox(kWidth, kHeight));
    g.drawRoundRect(0, 0, kWidth, kHeight, 100);
    g.endFill();
    m_background->setFilters({ DropShadowFilter { 4, 45, 0x000000, 1, 4, 4 } });

    // Only "a" selects the Afrikaans words; any other language code shows the English ones,
    // although the recordings still follow the code itself.
    const bool afr = m_txtlang == "a";
    struct Line {
        std::string text;
        double y;
        double size;
        std::uint32_t color;
        std::uint32_t halo;
    };
    // White and sun-yellow letters outlined in the art's dark line, and the question in that dark
    // line on white: each well above 4.5 : 1 against its halo.
    const Line lines[3] = {
        { afr ? "Uitslag" : "Result", 25, 100, palette::kWhite, palette::kOutline },
        { std::to_string(m_score) + "%", 135, 100, palette::kSun, palette::kOutline },
        { afr ? "Wil jy weer speel?" : "Want to play again?", 275, 50, palette::kOutline, palette::kWhite },
    };
    for (int i = 0; i < 3; ++i) {
        auto t = m_group->addChild(makeText(lines[i].text, lines[i].size, lines[i].color, lines[i].halo));
        // Centres the line on a whole pixel: a text 203.7 wide in a width of 600 gives (600 - 203)
        // / 2 = 198.5, so 198.
        t->setPosition(std::floor((kWidth - std::trunc(t->textWidth())) / 2), lines[i].y);
        m_texts[i] = t;
    }
    // The background and texts do not change after this. The buttons and the turning sparkles go
    // into m_inner instead, outside the cached picture.
    m_group->setCacheAsBitmap(true);

    if (m_yes) {
        m_yes->setName("yesbut");
        m_yes->setPosition(150, 415);
        m_yes->setScale(0.5);
        m_yes->on(MouseEvent::CLICK, this, &ResultPanelMobile::onYes);
        m_inner->addChild(m_yes);
    }
    if (m_no) {
        m_no->setName("nobut");
        m_no->setPosition(450, 415);
        m_no->setScale(0.5);
        m_no->on(MouseEvent::CLICK, this, &ResultPanelMobile::onNo);
        m_inner->addChild(m_no);
    }

    // Seeded once and shared by all panels, so each sparkle gets its own starting angle.
    static std::mt19937 engine(std::random_device {}());
    const Point places[4] = { { 15, 15 }, { 530, 5 }, { 580, 485 }, { 5, 440 } };
    for (std::size_t i = 0; i < m_sparkles.size() && i < 4; ++i) {
        auto& s = m_sparkles[i];
        s->setScale(1.5);
        s->setRotation(std::uniform_real_distribution<double>(0, 360)(engine));
        s->setPosition(places[i].x, places[i].y);
        m_inner->addChild(s);
    }
    m_sparkleTimer = std::make_shared<Timer>(100);
    m_sparkleTimer->on(TimerEvent::TIMER, this, &ResultPanelMobile::onSparkleTimer);
    m_sparkleTimer->start();

    m_s1 = Sound::fromLibrary(m_s1Entry, "s1_sound");
    m_s2 = Sound::fromLibrary(m_s2Entry, "s2_sound");
    // Only prepared here; onRemovedFromStage starts it.
    m_teardownTimer = std::make_shared<Timer>(1000);
    m_teardownTimer->on(TimerEvent::TIMER, this, &ResultPanelMobile::onTeardownTimer);

    // sharedFromThis needs the panel to be owned by a shared_ptr already, which is one reason this
    // cannot be done in the constructor.
    m_slide = Tween::create(sharedFromThis(), "x", easing::Regular::easeOut, m_endX + kSlideFrom, m_endX, 1, true);
    m_slide->on(TweenEvent::MOTION_FINISH, this, &ResultPanelMobile::onSlideFinished);
}

void ResultPanelMobile::onSparkleTimer(TimerEvent&)
{
    for (auto& s : m_sparkles)
        s->setRotation(s->rotation() + kSparkleTurn);
}

// A panel that has been answered, or taken away, has nothing more to say.
bool ResultPanelMobile::mayStillSpeak() const { return !m_answered && stage(); }

void ResultPanelMobile::onSlideFinished(Event&)
{
    if (mayStillSpeak())
        speak(commentFile(), true);
}

void ResultPanelMobile::onCommentComplete(Event&)
{
    if (mayStillSpeak())
        speak(questionFile(), false);
}

// reportEnd is true for the remark and false for the question. That ends the chain after the
// question, and also limits the fallback below to one nested call.
void ResultPanelMobile::speak(const std::string& file, bool reportEnd)
{
    // Stops whatever is still being spoken, so two recordings never overlap.
    stopSpeech();
    m_speech = std::make_shared<Sound>("file://" + m_soundpath + file);
    m_speechChannel = m_speech->play();
    if (!reportEnd)
        return;
    if (m_speechChannel)
        m_speechChannel->on(Event::SOUND_COMPLETE, this, &ResultPanelMobile::onCommentComplete);
    else
        // A comment that cannot be played does not keep the question from the child.
        speak(questionFile(), false);
}

void ResultPanelMobile::stopSpeech()
{
    if (m_speechChannel) {
        m_speechChannel->stop();
        m_speechChannel.reset();
    }
    m_speech.reset();
}

void ResultPanelMobile::onYes(MouseEvent&)
{
    // Set before the speech is stopped, so that no late end-of-sound or end-of-slide event can
    // start another recording.
    m_answered = true;
    stopSpeech();
    if (m_s1)
        m_s1->play();
    // Sent last, when the panel's own work is done, since a listener may take the panel away. It
    // bubbles, so an object further up the display tree can listen for it.
    dispatchEvent(ResultPanelEvent(ResultPanelEvent::YESBUT, std::string("YESBUT"), true));
}

void ResultPanelMobile::onNo(MouseEvent&)
{
    m_answered = true;
    stopSpeech();
    if (m_s2)
        m_s2->play();
    dispatchEvent(ResultPanelEvent(ResultPanelEvent::NOBUT, std::string("NOBUT"), true));
}

void ResultPanelMobile::onRemovedFromStage(Event& e)
{
    if (e.target() != this)
        return;
    // Speech stops at once, but the parts are kept until the timer fires. After the teardown the
    // timer is null and a further removal starts nothing.
    stopSpeech();
    if (m_teardownTimer)
        m_teardownTimer->start();
}

void ResultPanelMobile::onTeardownTimer(TimerEvent&)
{
    if (m_teardownTimer)
        m_teardownTimer->stop();
    destroyassets();
}

// Each member is tested or emptied as it goes, so a second call finds nothing left to do. Timers
// and the slide are stopped before the objects they act on are released.
void ResultPanelMobile::destroyassets()
{
    // Kept alive to the end: the teardown timer that called this is one of the things let go.
    auto keepTimer = m_teardownTimer;
    if (m_sparkleTimer) {
        m_sparkleTimer->stop();
        m_sparkleTimer.reset();
    }
    if (m_teardownTimer) {
        m_teardownTimer->stop();
        m_teardownTimer.reset();
    }
    if (m_slide) {
        m_slide->stop();
        m_slide.reset();
    }
    m_s1.reset();
    m_s2.reset();
    stopSpeech();
    if (m_yes) {
        // Takes this panel's click handlers off the button, so that a button still held elsewhere
        // no longer calls into it.
        m_yes->removeListenersOwnedBy(lifetime());
        if (m_inner)
            m_inner->removeChild(m_yes.get());
        m_yes.reset();
    }
    if (m_no) {
        m_no->removeListenersOwnedBy(lifetime());
        if (m_inner)
            m_inner->removeChild(m_no.get());
        m_no.reset();
    }
    for (auto& s : m_sparkles)
        if (m_inner)
            m_inner->removeChild(s.get());
    m_sparkles.clear();
    if (m_group) {
        m_group->removeChildren();
        if (m_inner)
            m_inner->removeChild(m_group.get());
    }
    for (auto& t : m_texts)
        t.reset();
    m_background.reset();
    m_group.reset();
    // Comes last, because the steps above still need m_inner to remove their objects from it.
    if (m_inner) {
        removeChild(m_inner.get());
        m_inner.reset();
    }
}

} // namespace vk
