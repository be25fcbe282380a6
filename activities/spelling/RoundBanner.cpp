/*
 * Draws a banner round its own centre and fills its title and question on request; showing, fading
 * and hiding it is left to its owner. Each setter puts the text in first and then centres it
 * within its part of the panel.
 */
#include "activities/spelling/RoundBanner.h"

#include "activities/spelling/SpellingArt.h"
#include "platform/SvgImage.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace spelling {

RoundBanner::RoundBanner()
{
    using namespace vk::palette;
    setName("roundpanel");
    // The origin is the centre, so the panel runs from -280 to 280 across and from -150 to 150
    // down.
    const double left = -kWidth / 2, top = -kHeight / 2;
    auto& g = graphics();
    vk::art::drawPanel(g, left, top, kWidth, kHeight, 70, kWhite, 7);
    g.beginFill(kSun, 0.35);
    g.drawRoundRect(left + 24, top + 60, kWidth - 48, kHeight - 84, 50);
    g.endFill();

    auto ribbon = addChild(std::make_shared<platform::SvgImage>(art::ribbon()));
    ribbon->setPosition(-220, top - 32);
    m_title = addChild(art::label(40, kWhite, 380, 70));
    m_title->setName("titletxt");
    m_title->setFilters({ platform::GlowFilter { kOutline, 1, 4, 4, 10, 2 } });
    m_title->setX(-190);

    m_text = addChild(art::label(64, kOutline, kWidth - 60, kHeight - 90));
    m_text->setName("txt");
    m_text->setMultiline(true);
    m_text->setX(left + 30);
    setMouseChildren(false);
}

RoundBanner::~RoundBanner() = default;

void RoundBanner::setTitle(const std::string& title)
{
    m_title->setText(title);
    art::centreVertically(*m_title, -kHeight / 2 - 28, 62);
}

void RoundBanner::setQuestion(const std::string& text)
{
    m_text->setText(text);
    // The question is centred in the tinted area, which starts at y -90 and is 216 high.
    art::centreVertically(*m_text, -kHeight / 2 + 60, kHeight - 84);
}

// The round is counted from 1 and not checked; the carriage return puts the number on a second
// line.
std::string RoundBanner::questionText(const std::string& lang, int round)
{
    if (lang == "a")
        return "Vraag\r" + std::to_string(round) + " van 5";
    return "Question\r" + std::to_string(round) + " of 5";
}

} // namespace spelling
