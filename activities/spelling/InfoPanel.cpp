/*
 * Draws the panel's art once and leaves its two texts empty until setTexts fills them, which may
 * be done again at any time. The panel starts above the screen and does not move itself.
 */
#include "activities/spelling/InfoPanel.h"

#include "activities/spelling/SpellingArt.h"
#include "platform/SvgImage.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace spelling {

InfoPanel::InfoPanel()
{
    using namespace vk::palette;
    setName("infopanel");
    // Centred on a width of 1024: (1024 - 780) / 2 puts the left edge at 122.
    setPosition((1024 - kWidth) / 2, kStartY);
    auto& g = graphics();
    vk::art::drawPanel(g, 0, 0, kWidth, kHeight, 60, kCream, 7);

    auto ribbon = addChild(std::make_shared<platform::SvgImage>(art::ribbon()));
    ribbon->setPosition((kWidth - 440) / 2, -30);
    m_title = addChild(art::label(40, kWhite, 380, 70));
    m_title->setName("titletxt");
    m_title->setFilters({ platform::GlowFilter { kOutline, 1, 4, 4, 10, 2 } });
    m_title->setX((kWidth - 380) / 2);

    auto blocks = addChild(std::make_shared<platform::SvgImage>(art::letterBlocks()));
    blocks->setPosition((kWidth - 230) / 2, 58);

    m_text = addChild(art::label(25, kOutline, kWidth - 100, kHeight - 190, platform::TextFormatAlign::Left, false));
    m_text->setName("txt");
    m_text->setWordWrap(true);
    m_text->setMultiline(true);
    auto format = m_text->defaultTextFormat();
    format.leading = 9;
    // The wider line spacing goes into the default format, so that it holds for the text that
    // setTexts puts in later.
    m_text->setDefaultTextFormat(format);
    m_text->setPosition(50, 164);
}

InfoPanel::~InfoPanel() = default;

void InfoPanel::setTexts(const std::string& title, const std::string& text)
{
    m_title->setText(title);
    // Centring comes after the text is set, because it depends on what the title holds.
    art::centreVertically(*m_title, -26, 62);
    m_text->setText(text);
}

} // namespace spelling
