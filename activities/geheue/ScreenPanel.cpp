/*
 * Builds a panel with all its content in the constructor and afterwards only changes texts and
 * visibility. The title, its ribbon and the rules start visible, while the banner and the option
 * panel start hidden, and callers reach those two through the accessors. The panel is placed at
 * its upper position, and nothing here moves it down.
 */
#include "activities/geheue/ScreenPanel.h"

#include "activities/geheue/OptionPanel.h"
#include "activities/geheue/RoundBanner.h"
#include "platform/Filters.h"
#include "platform/SvgImage.h"
#include "platform/TextField.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace geheue {

namespace {
// The top of the face hides behind the pelmet; what shows starts below it.
constexpr double kRibbonTop = 80;
constexpr double kRulesTop = 172;
constexpr double kRulesMargin = 44;
}

ScreenPanel::ScreenPanel()
{
    using namespace vk::palette;
    setName("screen");
    setPosition(kX, kUpY);
    auto& g = graphics();
    vk::art::drawPanel(g, 0, 0, kWidth, kHeight, 40, kCream, 7);
    // The inner edge of the screen cloth.
    g.lineStyle(4, 0xEADBB8);
    g.drawRoundRect(18, 18, kWidth - 36, kHeight - 36, 28);
    g.lineStyle();

    m_ribbon = addChild(std::make_shared<platform::SvgImage>(vk::art::ribbon()));
    m_ribbon->setPosition((kWidth - 440) / 2, kRibbonTop);
    m_title = addChild(vk::art::label(40, kWhite, 380, 70));
    m_title->setName("titletxt");
    m_title->setFilters({ platform::GlowFilter { kOutline, 1, 4, 4, 10, 2 } });
    // The ribbon is 440 wide and starts at x 262, the title is 380 wide and starts at x 292, so
    // both have their middle at 482, half of the panel's 964.
    m_title->setX((kWidth - 380) / 2);

    m_rules = addChild(vk::art::label(
        24, kOutline, kWidth - 2 * kRulesMargin, kHeight - kRulesTop - 16, platform::TextFormatAlign::Left, false));
    m_rules->setName("infotxt");
    m_rules->setWordWrap(true);
    m_rules->setMultiline(true);
    // The default format is read, changed and set back, so everything that label() chose stays
    // except the leading.
    auto format = m_rules->defaultTextFormat();
    format.leading = 6;
    m_rules->setDefaultTextFormat(format);
    m_rules->setPosition(kRulesMargin, kRulesTop);

    m_banner = addChild(std::make_shared<RoundBanner>());
    m_banner->setPosition(kWidth / 2, 262);
    m_banner->setVisible(false);

    m_options = addChild(std::make_shared<OptionPanel>());
    m_options->setVisible(false);
}

ScreenPanel::~ScreenPanel() = default;

void ScreenPanel::setTitle(const std::string& title)
{
    m_title->setText(title);
    vk::art::centreVertically(*m_title, kRibbonTop + 6, 62);
}

void ScreenPanel::setRules(const std::string& rules) { m_rules->setText(rules); }

void ScreenPanel::showTitleAndRules(bool shown)
{
    m_ribbon->setVisible(shown);
    m_title->setVisible(shown);
    m_rules->setVisible(shown);
}

// The ribbon isn't asked, because showTitleAndRules switches all three together.
bool ScreenPanel::titleAndRulesShown() const { return m_title->visible() && m_rules->visible(); }

} // namespace geheue
