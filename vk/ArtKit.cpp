/*
 * Draws the look that activities share: shadowed panels, labels, buttons with their states, and
 * the information panel. Text buttons and InfoPanel both paint their background through drawPanel.
 * A button calls its drawing or face function once for each state and once for the hit area, so
 * that function must give the same picture each time. Labels are centred by measuring, so their
 * text has to be set first.
 */
#include "vk/ArtKit.h"

#include "platform/Filters.h"
#include "platform/SvgImage.h"
#include "vk/Palette.h"
#include "vk/SvgText.h"

#include <algorithm>

namespace vk::art {

using namespace vk::palette;

void drawPanel(platform::Graphics& g, double x, double y, double width, double height, double radius,
    std::uint32_t fill, double outline, PanelShadow shadow)
{
    // A stroke left over from earlier drawing would otherwise run round the shadow. The shadow
    // goes down first so that the face covers it.
    g.lineStyle();
    g.beginFill(kShadow, shadow.alpha);
    g.drawRoundRect(x + shadow.dx, y + shadow.dy, width, height, radius);
    g.endFill();
    g.lineStyle(outline, kOutline);
    g.beginFill(fill);
    g.drawRoundRect(x, y, width, height, radius);
    g.endFill();
    g.lineStyle();
}

std::shared_ptr<platform::TextField> label(
    double size, std::uint32_t colour, double width, double height, platform::TextFormatAlign align, bool bold)
{
    auto t = std::make_shared<platform::TextField>();
    platform::TextFormat format("IslandFont", size, colour, bold);
    format.align = align;
    t->setDefaultTextFormat(format);
    t->setEmbedFonts(true);
    t->setSelectable(false);
    t->setMouseEnabled(false);
    t->setWidth(width);
    t->setHeight(height);
    return t;
}

// The field is cut to the measured text plus both gutters, then the spare room is split evenly.
// With a box from -26 of height 62 and a field height of 50, y becomes -26 + 6 = -20.
void centreVertically(platform::TextField& field, double boxTop, double boxHeight)
{
    double h = field.textHeight() + 2 * platform::TextField::kGutter;
    field.setHeight(h);
    field.setY(boxTop + (boxHeight - h) / 2);
}

namespace {

const char* const kRibbon = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="440" height="84">
<path d="M4 22 L44 22 L44 74 L4 74 L22 48 Z" fill="#E0870C" stroke="{outline}" stroke-width="5" stroke-linejoin="round"/>
<path d="M436 22 L396 22 L396 74 L436 74 L418 48 Z" fill="#E0870C" stroke="{outline}" stroke-width="5" stroke-linejoin="round"/>
<rect x="30" y="6" width="380" height="62" rx="16" fill="{orange}" stroke="{outline}" stroke-width="5"/>
<rect x="50" y="14" width="340" height="9" rx="4" fill="{white}" opacity="0.4"/>
</svg>)svg";

std::shared_ptr<platform::Shape> stateShape(const std::function<void(platform::Graphics&)>& draw)
{
    auto s = std::make_shared<platform::Shape>();
    draw(s->graphics());
    return s;
}

} // namespace

std::shared_ptr<platform::SvgPicture> ribbon()
{
    // Parsed on the first call and shared after that. The names in braces in kRibbon are not SVG
    // colours, so the text goes through paint before it is parsed.
    static std::shared_ptr<platform::SvgPicture> p = platform::SvgPicture::fromString(vk::svg::paint(kRibbon));
    return p;
}

std::shared_ptr<platform::SimpleButton> makeButton(const std::function<void(platform::Graphics&)>& draw)
{
    auto up = stateShape(draw);
    auto over = stateShape(draw);
    over->setColorTransform(kOverTint);
    auto down = stateShape(draw);
    down->setScaleX(kPressedScale);
    down->setScaleY(kPressedScale);
    down->setColorTransform(kPressedTint);
    auto hit = stateShape(draw);
    auto button = std::make_shared<platform::SimpleButton>(up, over, down, hit);
    return button;
}

std::shared_ptr<platform::SimpleButton> makeButton(
    const std::function<std::shared_ptr<platform::DisplayObject>()>& face)
{
    // Each state holds its own copy of the face, so that the look is applied to the holder and a
    // face keeps whatever place and transform it was made with.
    auto state = [&face] {
        auto holder = std::make_shared<platform::Sprite>();
        holder->addChild(face());
        return holder;
    };
    auto up = state();
    auto over = state();
    over->setColorTransform(kOverTint);
    auto down = state();
    // Scaling works about the origin, so the pressed state is moved to keep its middle still. A
    // face from 100 to 300 has its middle at 200, which shrinks to 188; the offset 200 * 0.06 = 12
    // brings it back to 200.
    const platform::Rect bounds = up->getBounds(up.get());
    const double middleX = bounds.x + bounds.width / 2, middleY = bounds.y + bounds.height / 2;
    down->setScale(kPressedScale);
    down->setPosition(middleX * (1 - kPressedScale), middleY * (1 - kPressedScale));
    down->setColorTransform(kPressedTint);
    return std::make_shared<platform::SimpleButton>(up, over, down, state());
}

std::shared_ptr<platform::SimpleButton> makeTextButton(
    const std::string& text, double width, double height, std::uint32_t fill, double textSize)
{
    // The word is part of the face, so that it sinks in with the face when the button is pressed.
    return makeButton([=]() -> std::shared_ptr<platform::DisplayObject> {
        auto face = std::make_shared<platform::Sprite>();
        auto& g = face->graphics();
        // The shorter side sets the corners: a 200 x 80 button passes 80 * 0.45 = 36.
        drawPanel(g, -width / 2, -height / 2, width, height, std::min(width, height) * 0.45, fill);
        g.beginFill(kWhite, 0.35);
        g.drawRoundRect(-width / 2 + 16, -height / 2 + 8, width - 32, 8, 8);
        g.endFill();
        auto word = face->addChild(label(textSize, kWhite, width - 16, height, platform::TextFormatAlign::Center));
        word->setText(text);
        word->setFilters({ platform::GlowFilter { kOutline, 1, 4, 4, 8, 2 } });
        word->setX(-width / 2 + 8);
        centreVertically(*word, -height / 2, height);
        return face;
    });
}

InfoPanel::InfoPanel()
{
    setName("infopanel");
    // x is (1024 - 780) / 2 = 122. At y -600 a panel 540 high ends at -60, and its shadow at -48.
    setPosition((1024 - kWidth) / 2, kStartY);
    drawPanel(graphics(), 0, 0, kWidth, kHeight, 60, kCream, 7);

    auto band = addChild(std::make_shared<platform::SvgImage>(ribbon()));
    band->setPosition((kWidth - 440) / 2, -30);
    m_title = addChild(label(40, kWhite, 380, 70));
    m_title->setName("titletxt");
    m_title->setFilters({ platform::GlowFilter { kOutline, 1, 4, 4, 10, 2 } });
    m_title->setX((kWidth - 380) / 2);

    m_text = addChild(label(25, kOutline, kWidth - 100, kHeight - 190, platform::TextFormatAlign::Left, false));
    m_text->setName("txt");
    m_text->setWordWrap(true);
    m_text->setMultiline(true);
    // This is a copy, so the changed leading has to be set back on the field, before any text
    // arrives.
    auto format = m_text->defaultTextFormat();
    format.leading = 9;
    m_text->setDefaultTextFormat(format);
    m_text->setPosition(50, kTextTop);
}

InfoPanel::~InfoPanel() = default;

void InfoPanel::setTexts(const std::string& title, const std::string& text)
{
    m_title->setText(title);
    // Worked out again for each title, in a box as high as the ribbon's orange plate.
    centreVertically(*m_title, -26, 62);
    m_text->setText(text);
}

} // namespace vk::art
