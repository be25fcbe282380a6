/*
 * Draws a coloured tile round its centre and reports a tap together with the letter it shows at
 * that moment. The same tile serves one round after another: setLetter changes both the stored
 * letter and the text.
 */
#include "activities/spelling/LetterButton.h"

#include "activities/spelling/SpellingArt.h"
#include "platform/Event.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace spelling {

LetterButton::LetterButton(int index)
{
    using namespace vk::palette;
    setName("let" + std::to_string(index + 1));
    const double half = kSize / 2;
    auto& g = graphics();
    vk::art::drawPanel(g, -half, -half, kSize, kSize, 30, art::tileColour(index), 5, { 2, 7, 0.25 });
    g.beginFill(kWhite, 0.35);
    g.drawRoundRect(-half + 14, -half + 8, kSize - 28, 12, 12);
    g.endFill();
    setButtonMode(true);

    m_txt = art::label(76, kWhite, kSize, kSize);
    m_txt->setName("txt");
    m_txt->setX(-half);
    m_txt->setFilters({ platform::GlowFilter { kOutline, 1, 4, 4, 12, 2 } });
    addChild(m_txt);
    addEventListener(
        platform::MouseEvent::CLICK,
        [this](platform::Event&) {
            if (onTap)
                onTap(m_letter);
        },
        lifetime());
}

LetterButton::~LetterButton() = default;

void LetterButton::setLetter(const std::string& letter)
{
    m_letter = letter;
    m_txt->setText(letter);
    // Done for each new letter, since the text has to be in place before it is centred.
    art::centreVertically(*m_txt, -kSize / 2 - 6, kSize);
}

} // namespace spelling
