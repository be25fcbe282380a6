/*
 * Fills four word cards, sets them in a row inside a bubble whose origin is the tapped blank, and
 * reports the card the child rests on or clicks. The cards are reused at every opening and are
 * measured only after their words are set, since a card grows with its text. Two timers run beside
 * this: one hides the panel and is halted while the pointer is inside, the other holds back speech
 * until the pointer has rested on a card.
 */
#include "activities/lees/OptionPanel.h"

#include "activities/lees/BookArt.h"

#include "platform/Event.h"
#include "platform/Filters.h"
#include "vk/Palette.h"

#include <algorithm>

namespace lees {

namespace {
constexpr double kGap = 5;
constexpr double kPadding = 7;
constexpr double kBodyBottom = -12;
// The whole body lies above the origin, so its y values are negative: -12 - 34 - 2 x 7 = -60. The
// cards then run from -53 to -19, which leaves 7 free above and below.
constexpr double kBodyTop = kBodyBottom - OptionItem::kHeight - 2 * kPadding;
}

OptionItem::OptionItem(int number)
    : m_card(std::make_shared<platform::Shape>())
    , m_txt(bookart::makeText(16, true, vk::palette::kOutline, platform::TextFormatAlign::Left))
{
    setName("w" + std::to_string(number));
    setButtonMode(true);
    setMouseChildren(false);
    m_txt->setName("txt");
    addChild(m_card);
    addChild(m_txt);
    // Gives the card a real width and a first drawing, which setGlow needs as it draws with the
    // width stored here.
    setWord("");
}

OptionItem::~OptionItem() = default;

void OptionItem::setWord(const std::string& word)
{
    m_word = word;
    m_txt->setText(word);
    m_width = std::max(kMinWidth, m_txt->width() + 16);
    // A new word leaves the glow as it was; clearing it is left to resetoptionsglow.
    bookart::drawOptionCard(m_card->graphics(), m_width, kHeight, glowing());
    m_txt->setPosition((m_width - m_txt->width()) / 2, (kHeight - m_txt->height()) / 2);
}

void OptionItem::setGlow(bool on)
{
    // The card lights up too: a white glow alone is hard to see on a small screen.
    bookart::drawOptionCard(m_card->graphics(), m_width, kHeight, on);
    // The text's filters are also the state that glowing() reads, so they must change together
    // with the card.
    if (on)
        m_txt->setFilters({ platform::GlowFilter { vk::palette::kWhite, 1, 8, 8, 20, 1 } });
    else
        m_txt->setFilters({});
}

OptionPanel::OptionPanel()
    : m_body(std::make_shared<platform::Shape>())
    , m_arrow(bookart::makePanelArrow())
    , m_hideTimer(std::make_unique<platform::Timer>(kOpenTime))
    , m_speakTimer(std::make_unique<platform::Timer>(kSpeakDelay))
{
    setName("selectpanel");
    m_arrow->setName("arrow");
    m_body->setFilters({ platform::DropShadowFilter { 3, 60, vk::palette::kShadow, 0.3, 5, 5 } });
    addChild(m_body);
    addChild(m_arrow);
    for (int i = 0; i < 4; ++i) {
        auto option = addChild(std::make_shared<OptionItem>(i + 1));
        option->setY(kBodyTop + kPadding);
        OptionItem* raw = option.get();
        option->addEventListener(
            platform::MouseEvent::MOUSE_OVER, [this, raw](platform::Event&) { onOptionMouseOver(*raw); }, lifetime());
        option->addEventListener(
            platform::MouseEvent::CLICK, [this, raw](platform::Event&) { onOptionClick(*raw); }, lifetime());
        m_options[i] = option;
    }
    addEventListener(
        platform::MouseEvent::ROLL_OVER, [this](platform::Event&) { onSelectPanel_MouseOver(); }, lifetime());
    addEventListener(
        platform::MouseEvent::ROLL_OUT, [this](platform::Event&) { onSelectPanel_MouseOut(); }, lifetime());
    m_hideTimer->addEventListener(
        platform::TimerEvent::TIMER, [this](platform::Event&) { onHideTimer(); }, lifetime());
    m_speakTimer->addEventListener(
        platform::TimerEvent::TIMER, [this](platform::Event&) { onPlayOptionSoundTimer(); }, lifetime());
    setVisible(false);
}

OptionPanel::~OptionPanel() = default;

void OptionPanel::open(const std::vector<std::string>& words, double x, double y, double minX, double maxX)
{
    populateSelectPanel(words);
    // Starts one gap short because the loop adds a gap after the last card too. Four cards of the
    // least width give 9 + 4 x (58 + 5) = 261.
    double width = kPadding * 2 - kGap;
    for (auto& option : m_options)
        width += option->cardWidth() + kGap;
    // Centred on the blank, then pushed left of maxX, then right of minX; the last step wins if
    // the panel is wider than the space. With width 261, x 300 and maxX 350, left goes from -130.5
    // to 350 - 300 - 261 = -211.
    double left = -width / 2;
    left = std::min(left, maxX - x - width);
    left = std::max(left, minX - x);
    bookart::drawPanelBody(m_body->graphics(), left, width, kBodyTop, kBodyBottom);
    double at = left + kPadding;
    for (auto& option : m_options) {
        option->setX(at);
        at += option->cardWidth() + kGap;
    }
    // The pointer stays on the blank, within the body's rounded corners.
    m_arrow->setX(std::clamp(0.0, left + 20, left + width - 20));
    setPosition(x, y);
    setVisible(true);
    restartHideTimer(kOpenTime);
}

void OptionPanel::close()
{
    setVisible(false);
    m_hideTimer->stop();
    m_speakTimer->stop();
}

void OptionPanel::populateSelectPanel(const std::vector<std::string>& words)
{
    // Words beyond the fourth are ignored, and a missing word leaves an empty card of the least
    // width.
    for (std::size_t i = 0; i < m_options.size(); ++i)
        m_options[i]->setWord(i < words.size() ? words[i] : std::string());
    resetoptionsglow();
}

void OptionPanel::resetoptionsglow()
{
    for (auto& option : m_options)
        option->setGlow(false);
}

void OptionPanel::onOptionMouseOver(OptionItem& option)
{
    resetoptionsglow();
    option.setGlow(true);
    // Only the word the pointer rests on is spoken: a new one restarts the wait.
    m_wordToSpeak = option.word();
    m_speakTimer->reset();
    m_speakTimer->start();
}

void OptionPanel::onPlayOptionSoundTimer()
{
    m_speakTimer->stop();
    if (onSpeak && !m_wordToSpeak.empty())
        onSpeak(m_wordToSpeak);
}

void OptionPanel::onOptionClick(OptionItem& option)
{
    if (!visible())
        return;
    // A copy, so that the callback's word stays the same even if the cards are refilled meanwhile.
    std::string word = option.word();
    setVisible(false);
    m_hideTimer->stop();
    if (onPick)
        onPick(word);
}

void OptionPanel::onSelectPanel_MouseOver() { m_hideTimer->stop(); }

void OptionPanel::onSelectPanel_MouseOut()
{
    // A panel that is already hidden must not start a new wait.
    if (visible())
        restartHideTimer(kLeaveTime);
}

void OptionPanel::onHideTimer()
{
    m_hideTimer->stop();
    setVisible(false);
}

void OptionPanel::restartHideTimer(double delay)
{
    // One timer serves both waits, so the time already run is cleared before the new delay is set.
    m_hideTimer->reset();
    m_hideTimer->setDelay(delay);
    m_hideTimer->start();
}

} // namespace lees
