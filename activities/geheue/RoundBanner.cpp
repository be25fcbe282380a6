/*
 * Draws a banner once, at construction, as vector graphics centred on the origin, and keeps two
 * text fields in it for the caller to fill. Each setter replaces its text and then centres the
 * field again in its own band, because the new text may need a different height.
 */
#include "activities/geheue/RoundBanner.h"

#include "platform/Filters.h"
#include "platform/SvgImage.h"
#include "platform/TextField.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace geheue {

RoundBanner::RoundBanner()
{
    using namespace vk::palette;
    setName("roundpanel");
    const double left = -kWidth / 2, top = -kHeight / 2;
    auto& g = graphics();
    vk::art::drawPanel(g, left, top, kWidth, kHeight, 60, kWhite, 7);
    g.beginFill(kSun, 0.35);
    g.drawRoundRect(left + 22, top + 58, kWidth - 44, kHeight - 80, 44);
    g.endFill();

    auto ribbon = addChild(std::make_shared<platform::SvgImage>(vk::art::ribbon()));
    ribbon->setPosition(-220, top - 32);
    m_title = addChild(vk::art::label(40, kWhite, 380, 70));
    m_title->setName("titletxt");
    m_title->setFilters({ platform::GlowFilter { kOutline, 1, 4, 4, 10, 2 } });
    m_title->setX(-190);

    m_text = addChild(vk::art::label(58, kOutline, kWidth - 60, kHeight - 90));
    m_text->setName("txt");
    m_text->setMultiline(true);
    m_text->setX(left + 30);
    setMouseEnabled(false);
    setMouseChildren(false);
}

RoundBanner::~RoundBanner() = default;

void RoundBanner::setTitle(const std::string& title)
{
    m_title->setText(title);
    // The title's band starts at -125 - 26 = -151, which is 6 below the ribbon's top at -125 - 32
    // = -157, and is 62 high.
    vk::art::centreVertically(*m_title, -kHeight / 2 - 26, 62);
}

void RoundBanner::setText(const std::string& text)
{
    m_text->setText(text);
    vk::art::centreVertically(*m_text, -kHeight / 2 + 58, kHeight - 80);
}

} // namespace geheue
