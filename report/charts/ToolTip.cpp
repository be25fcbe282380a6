/*
 * Builds a speech bubble once, in its constructor: the text is laid out first, then measured, and
 * the bubble is drawn to that size behind it. Nothing is redrawn afterwards, so a different text
 * or colour takes a new ToolTip.
 */
#include "report/charts/ToolTip.h"

#include "platform/TextField.h"

namespace charts {

using namespace platform;

ToolTip::ToolTip(const std::string& value, const std::string& caption, std::uint32_t color)
{
    setName("tooltip");
    setMouseEnabled(false);
    setMouseChildren(false);

    m_field = std::make_shared<TextField>();
    m_field->setName("txt");
    m_field->setSelectable(false);
    m_field->setMouseEnabled(false);
    m_field->setEmbedFonts(true);
    m_field->setAntiAliasType(AntiAliasType::Advanced);
    m_field->setMultiline(true);
    TextFormat regular("Tahoma", 10, 0xFFFFFF, false);
    m_field->setDefaultTextFormat(regular);
    m_field->setText(caption + "\n" + value);
    TextFormat bold;
    bold.bold = true;
    // The caption is everything before the line break the value follows, counted in characters.
    int captionLength = 0;
    // In UTF-8 the bytes after a character's first one have the form 10xxxxxx and are skipped, so
    // "é", two bytes long, counts as one character.
    for (std::size_t i = 0; i < caption.size(); ++i)
        if ((static_cast<unsigned char>(caption[i]) & 0xC0) != 0x80)
            ++captionLength;
    if (captionLength > 0)
        m_field->setTextFormat(bold, 0, captionLength);
    // Has to come before the width and height are read, as the bubble is sized from the field
    // fitted to its text.
    m_field->setAutoSize(TextFieldAutoSize::Left);
    m_field->setPosition(kTextX, 0);

    double w = m_field->width(), h = m_field->height();
    m_bubble = std::make_shared<Shape>();
    m_bubble->setName("bubble");
    Graphics& g = m_bubble->graphics();
    g.beginFill(color & 0xFFFFFF, 1);
    g.moveTo(0, 0);
    // The extra 12 leaves a margin of 6 on either side of the text, which starts at kTextX.
    g.lineTo(w + 12, 0);
    g.lineTo(w + 12, h);
    g.lineTo(20, h);
    g.lineTo(15, h + 15);
    g.lineTo(10, h);
    g.lineTo(0, h);
    g.lineTo(0, 0);
    g.endFill();
    // Darkens by scaling each colour channel: 200 becomes 170.
    ColorTransform darker;
    darker.redMultiplier = darker.greenMultiplier = darker.blueMultiplier = kColorMultiplier;
    m_bubble->setColorTransform(darker);
    m_bubble->setFilters({ DropShadowFilter { 3, 45, 0x505050, 1, 4, 4, 1 } });
    // The bubble goes in first so that the text lies on top of it.
    addChild(m_bubble);
    addChild(m_field);
}

ToolTip::~ToolTip() = default;

} // namespace charts
