/*
 * Ties a library clip's buttons, hint, level panel and clock together and turns clicks and the
 * clock's time-out into navBarEvents. Parts are looked up once in the constructor, while sounds,
 * the hint timer and the button listeners wait until the bar joins the stage. A start click or
 * newGame opens the level panel; an option click then sets the clock's limit and sends LEVEL; the
 * clock runs once the owner calls startGame, which no handler here does. m_canrestart links these
 * steps: it turns false after a level is picked and decides whether the start button may be
 * uncovered.
 */
#include "vk/navigateBar.h"

#include "platform/Log.h"
#include "platform/Sound.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "vk/TimeoutClock1.h"
#include "vk/TimeoutEvent.h"
#include "vk/navBarEvent.h"

#include <cstdio>

namespace vk {

using namespace platform;

namespace {

constexpr double kHintMs = 1500;
constexpr double kClockScale = 0.28;
constexpr double kScreenRight = 1024;

void setText(const std::shared_ptr<DisplayObjectContainer>& holder, std::string_view name, const std::string& text)
{
    if (!holder)
        return;
    if (auto field = holder->child<TextField>(name)) {
        field->setText(text);
        // With the mouse off, the label does not become the target of a click meant for the option
        // around it.
        field->setMouseEnabled(false);
    }
}

void show(const std::shared_ptr<DisplayObject>& o, bool visible)
{
    if (o)
        o->setVisible(visible);
}

}

navigateBar::navigateBar(std::string dir, std::string lang, int timelimit_easy, int timelimit_med, int timelimit_hard,
    std::string soundpath, std::string platform, Library& library)
    : m_lang(std::move(lang))
    , m_timelimit_easy(timelimit_easy)
    , m_timelimit_medium(timelimit_med)
    , m_timelimit_hard(timelimit_hard)
    , m_soundpath(std::move(soundpath))
    , m_platform(std::move(platform))
{
    if (dir != "BOTTOMRIGHT")
        platform::logf("navigateBar: no layout %s; the bar is laid out BOTTOMRIGHT", dir.c_str());

    auto clip = library.make("navPanel");
    m_bar = clip ? std::dynamic_pointer_cast<DisplayObjectContainer>(clip) : nullptr;
    if (!m_bar) {
        platform::logf("navigateBar: the library %s has no navPanel clip", library.name().c_str());
        // An empty sprite stands in, so the lookups below find no parts, their null checks skip
        // them, and m_bar can still take the clock.
        m_bar = std::make_shared<Sprite>();
    }
    m_startbut = m_bar->getChildByName("startbut");
    m_startCover = m_bar->getChildByName("startbut_disabled");
    m_closebut = m_bar->getChildByName("closebut");
    m_hint = m_bar->child<DisplayObjectContainer>("hintpanel");
    m_levelpanel = m_bar->child<DisplayObjectContainer>("levelpanel");

    show(m_startCover, false);
    show(m_hint, false);
    show(m_levelpanel, false);

    m_clock = std::make_shared<TimeoutClock1>(1, m_lang, library);
    m_clock->setScale(kClockScale);
    m_clock->setPosition(65, 36);
    m_clock->on(TimeoutEvent::TIMEOUT, this, &navigateBar::onClockTimeout);
    m_bar->addChild(m_clock);
    // The clock was added last and would be drawn over the hint, so the hint moves to the top
    // index.
    if (m_hint)
        m_bar->setChildIndex(m_hint.get(), m_bar->numChildren() - 1);

    const bool afr = m_lang == "a";
    setText(m_levelpanel, "title", afr ? "MOEILIKHEIDSGRAAD" : "LEVEL OF DIFFICULTY");
    const char* options[2][3] = { { "Easy", "Medium", "Hard" }, { "Maklik", "Matig", "Moeilik" } };
    for (int i = 1; i <= 3; ++i)
        if (auto option = std::dynamic_pointer_cast<DisplayObjectContainer>(levelOption(i))) {
            // The flag picks the row, false for English and true for Afrikaans, so option2 reads
            // Medium or Matig.
            setText(option, "optiontxt", options[afr][i - 1]);
            option->on(MouseEvent::CLICK, this, &navigateBar::onOptionClick);
        }

    // What the library holds for the click sounds is taken now; the sounds are made when the bar
    // goes on the display tree.
    m_s1Entry = library.sound("s1_sound");
    m_s2Entry = library.sound("s2_sound");
    m_s3Entry = library.sound("s3_sound");

    on(Event::ADDED_TO_STAGE, this, &navigateBar::onAddedToStage);
    on(Event::REMOVED_FROM_STAGE, this, &navigateBar::onRemovedFromStage);
}

navigateBar::~navigateBar()
{
    if (m_hintTimer)
        m_hintTimer->stop();
}

std::shared_ptr<DisplayObject> navigateBar::part(std::string_view name) const
{
    return m_bar ? m_bar->getChildByName(name) : nullptr;
}

std::shared_ptr<DisplayObject> navigateBar::levelOption(int level) const
{
    return m_levelpanel ? m_levelpanel->getChildByName("option" + std::to_string(level)) : nullptr;
}

void navigateBar::onAddedToStage(Event& e)
{
    if (e.target() != this)
        return;
    m_s1 = Sound::fromLibrary(m_s1Entry, "s1_sound");
    m_s2 = Sound::fromLibrary(m_s2Entry, "s2_sound");
    m_s3 = Sound::fromLibrary(m_s3Entry, "s3_sound");
    if (!m_hintTimer) {
        m_hintTimer = std::make_shared<Timer>(kHintMs);
        m_hintTimer->on(TimerEvent::TIMER, this, &navigateBar::onHintTimer);
    }
    if (m_bar && !m_bar->parent())
        addChild(m_bar);
    // The buttons and their listeners outlive a removal from the stage, so wiring happens on the
    // first arrival only; a second round could answer one click twice.
    if (!m_wired) {
        m_wired = true;
        if (m_startbut) {
            m_startbut->on(MouseEvent::MOUSE_MOVE, this, &navigateBar::onStartMove);
            m_startbut->on(MouseEvent::CLICK, this, &navigateBar::onStartClick);
        }
        if (m_closebut) {
            m_closebut->on(MouseEvent::MOUSE_MOVE, this, &navigateBar::onCloseMove);
            m_closebut->on(MouseEvent::CLICK, this, &navigateBar::onCloseClick);
        }
    }
}

void navigateBar::onRemovedFromStage(Event& e)
{
    if (e.target() == this)
        destroyassets();
}

void navigateBar::destroyassets()
{
    if (m_hintTimer) {
        m_hintTimer->stop();
        m_hintTimer.reset();
    }
    m_s1.reset();
    m_s2.reset();
    m_s3.reset();
    stopPrompt();
    // The clip stays held in m_bar, which lets onAddedToStage attach it again if the bar returns
    // to the stage.
    if (m_bar && m_bar->parent() == this)
        removeChild(m_bar.get());
}

void navigateBar::playClick(const std::shared_ptr<Sound>& sound)
{
    if (sound)
        sound->play();
}

void navigateBar::openLevelPanel()
{
    if (!m_levelpanel)
        return;
    m_levelpanel->setY(m_platform == "DESKTOP" ? -112 : -235);
    m_levelpanel->setVisible(true);
}

void navigateBar::onStartClick(MouseEvent&)
{
    hideHint();
    m_canrestart = true;
    show(m_startCover, true);
    playClick(m_s1);
    openLevelPanel();
    dispatchEvent(navBarEvent(navBarEvent::STARTBUT));
    playPrompt();
}

void navigateBar::onCloseClick(MouseEvent&)
{
    hideHint();
    playClick(m_s2);
    show(m_levelpanel, false);
    dispatchEvent(navBarEvent(navBarEvent::CLOSEBUT));
}

void navigateBar::onOptionClick(MouseEvent& e)
{
    auto* option = dynamic_cast<DisplayObject*>(e.currentTarget());
    // The level is the seventh character of the name: "option2" gives '2' - '0' = 2. Shorter names
    // have no such character and are ignored.
    if (!option || option->name().size() < 7)
        return;
    show(m_levelpanel, false);
    int level = option->name()[6] - '0';
    stopPrompt();
    playClick(m_s3);
    // The limit is set before LEVEL goes out, so a listener that calls startGame at once runs with
    // the chosen one. Any level but 1 or 2 takes the hard limit.
    m_clock->setTimeLimit(level == 1 ? m_timelimit_easy : level == 2 ? m_timelimit_medium : m_timelimit_hard);
    dispatchEvent(navBarEvent(navBarEvent::LEVEL, level));
    m_canrestart = false;
}

void navigateBar::onStartMove(MouseEvent& e)
{
    showHint(m_lang == "a" ? "Begin" : "Start", *m_startbut, e);
    if (m_levelpanel && m_levelpanel->visible())
        hideHint();
}

void navigateBar::onCloseMove(MouseEvent& e)
{
    show(m_levelpanel, false);
    // Once a level has been picked the flag is false and the cover stays on.
    if (m_canrestart)
        show(m_startCover, false);
    showHint(m_lang == "a" ? "Terug na kieslys" : "Back to menu", *m_closebut, e);
}

void navigateBar::showHint(const std::string& text, const DisplayObject& button, const MouseEvent& e)
{
    if (!m_hint)
        return;
    // Each pointer move restarts the wait, so the hint goes kHintMs after the last move, not the
    // first.
    if (m_hintTimer)
        m_hintTimer->stop();
    auto txt = m_hint->child<TextField>("txt");
    auto panel = m_hint->getChildByName("panel");
    if (txt)
        txt->setText(text);
    // The text must be set first, because its measured width plus 30 sizes the panel: 90 gives
    // 120.
    double panelWidth = txt ? txt->textWidth() + 30 : 0;
    if (panel)
        panel->setWidth(panelWidth);
    Point pointer = m_bar->globalToLocal({ e.stageX(), e.stageY() });
    double hx = pointer.x - button.width() / 2;
    double hy = pointer.y - button.height() / 2 - m_hint->height();
    // Shifts the hint left when it would pass the right limit. With x() at 700, a panel 120 wide
    // and hx at 250, the sum 1070 exceeds 1024, so hx becomes 204.
    if (hx + panelWidth + x() > kScreenRight)
        hx = kScreenRight - panelWidth - x();
    m_hint->setPosition(hx, hy);
    m_hint->setVisible(true);
    if (m_hintTimer)
        m_hintTimer->start();
}

void navigateBar::hideHint() { show(m_hint, false); }

void navigateBar::onHintTimer(TimerEvent&)
{
    // Stopping at the first tick makes the timer fire once per showing.
    if (m_hintTimer)
        m_hintTimer->stop();
    hideHint();
}

void navigateBar::onClockTimeout(TimeoutEvent& e) { dispatchEvent(navBarEvent(navBarEvent::TIMEOUT, e.number())); }

void navigateBar::playPrompt()
{
    stopPrompt();
    m_prompt = std::make_shared<Sound>("file://" + m_soundpath + (m_lang == "a" ? "level_a.mp3" : "level_e.mp3"));
    m_promptChannel = m_prompt->play();
}

void navigateBar::stopPrompt()
{
    if (m_promptChannel) {
        m_promptChannel->stop();
        m_promptChannel.reset();
    }
    m_prompt.reset();
}

// Unlike a start click, this plays no click sound and leaves the start cover as it is. The clock
// is reset before STARTBUT goes out, so listeners find it already reset.
void navigateBar::newGame()
{
    m_clock->ResetTimer();
    m_canrestart = true;
    hideHint();
    openLevelPanel();
    dispatchEvent(navBarEvent(navBarEvent::STARTBUT));
    playPrompt();
}

void navigateBar::startGame()
{
    show(m_startCover, true);
    m_clock->StartTimer();
}

void navigateBar::stopTimer() { m_clock->StopTimer(); }

int navigateBar::getTimelapsed() const { return m_clock->getTimeLapsed(); }

} // namespace vk
