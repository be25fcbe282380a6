/*
 * Draws a panel that is also the source of the colours picked from it: snapshot() renders the
 * panel to a picture, and a pick reads a pixel of that picture. Whatever is drawn over the field
 * or over the middle of a pot therefore changes the colours a child can get. The frames are
 * separate shapes that ignore the pointer, so that presses reach the field beneath.
 */
#include "activities/kreatief/ColorPicker.h"

#include "activities/kreatief/PanelArt.h"
#include "platform/BitmapData.h"
#include "platform/SimpleButton.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace kreatief {

using namespace platform;
namespace palette = vk::palette;

const std::array<std::uint32_t, ColorPicker::kSwatches> ColorPicker::kSwatchColours { 0xE63946, 0xFF9F1C, 0xFFD23F,
    0x7BC950, 0x2E8B3E, 0x7EC8F2, 0x2F6FD6, 0x9B5DE5, 0xF15BB5, 0x8B5A3C };

namespace {
constexpr double kFieldX = 22, kFieldY = 22, kFieldW = 252, kFieldH = 214;
constexpr double kPot = 50;

// A gradient running down a box from its top edge to its bottom edge.
Matrix downward(double x, double y, double w, double h)
{
    // A gradient is defined along x on a square of this side, centred on the origin. The matrix
    // turns it a quarter and scales it to the box, so the square's left edge, x = -819.2, lands on
    // y - h/2 + h/2, the top of the box.
    constexpr double kSquare = 1638.4;
    return { 0, h / kSquare, -w / kSquare, 0, x + w / 2, y + h / 2 };
}
}

ColorPicker::ColorPicker()
{
    setName("colorpicker");
    vk::art::drawPanel(graphics(), 0, 0, kWidth - 7, kHeight - 12, 40, palette::kCream);

    m_spectrum = addChild(std::make_shared<Sprite>());
    m_spectrum->setName("spectrum");
    m_spectrum->setPosition(kFieldX, kFieldY);
    auto& g = m_spectrum->graphics();
    // Seven stops lie 255 / 6 = 42.5 apart, with red at both ends, so the hues run the full circle
    // across the field.
    g.beginGradientFill(GradientType::Linear, { 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFF0000 },
        { 1, 1, 1, 1, 1, 1, 1 }, { 0, 42.5, 85, 127.5, 170, 212.5, 255 }, Graphics::gradientBox(kFieldW, kFieldH));
    g.drawRect(0, 0, kFieldW, kFieldH);
    g.endFill();
    // White fades out down the upper half and, below it, black fades in down the lower half. Both
    // are clear at the middle, y = 107, where the hue shows at full strength.
    g.beginGradientFill(
        GradientType::Linear, { 0xFFFFFF, 0xFFFFFF }, { 1, 0 }, { 0, 255 }, downward(0, 0, kFieldW, kFieldH / 2));
    g.drawRect(0, 0, kFieldW, kFieldH / 2);
    g.endFill();
    g.beginGradientFill(GradientType::Linear, { 0x000000, 0x000000 }, { 0, 1 }, { 0, 255 },
        downward(0, kFieldH / 2, kFieldW, kFieldH / 2));
    g.drawRect(0, kFieldH / 2, kFieldW, kFieldH / 2);
    g.endFill();
    auto frame = addChild(std::make_shared<Shape>());
    frame->graphics().lineStyle(5, palette::kOutline);
    frame->graphics().drawRoundRect(kFieldX - 1, kFieldY - 1, kFieldW + 2, kFieldH + 2, 10);
    frame->setMouseEnabled(false);

    // The colour last picked, in a frame of its own that its tint leaves as it is.
    m_indicator = addChild(std::make_shared<Shape>());
    m_indicator->setName("colorindicator");
    // The base colour matches the red that DrawingActivity selects at the start, so the indicator
    // is right before any pick has tinted it.
    m_indicator->graphics().beginFill(0xFF0000);
    m_indicator->graphics().drawRoundRect(290, 24, 78, 78, 22);
    m_indicator->graphics().endFill();
    auto rim = addChild(std::make_shared<Shape>());
    rim->graphics().lineStyle(5, palette::kOutline);
    rim->graphics().drawRoundRect(290, 24, 78, 78, 22);
    rim->graphics().lineStyle();
    rim->graphics().beginFill(palette::kWhite, 0.45);
    rim->graphics().drawRoundRect(302, 32, 40, 8, 8);
    rim->graphics().endFill();
    rim->setMouseEnabled(false);

    m_ok = addChild(makeOkButton(34));
    m_ok->setPosition(329, 178);

    for (int i = 0; i < kSwatches; ++i) {
        auto pot = addChild(std::make_shared<Sprite>());
        pot->setName("c" + std::to_string(i + 1));
        pot->setButtonMode(true);
        // Two rows of five. The pot with i = 7 stands in column 2 of row 1, at x 24 + 146 = 170
        // and y 256 + 60 = 316.
        pot->setPosition(24 + 73 * (i % 5), 256 + 60 * (i / 5));
        auto& pg = pot->graphics();
        pg.lineStyle(4, palette::kOutline);
        pg.beginFill(kSwatchColours[std::size_t(i)]);
        pg.drawCircle(kPot / 2, kPot / 2, kPot / 2 - 2);
        pg.endFill();
        // A glint on the upper left, away from the middle, where the colour is sampled.
        pg.lineStyle(3.5, palette::kWhite, 0.6);
        pg.moveTo(12, 20);
        pg.curveTo(14, 12, 21, 10);
        m_swatches[std::size_t(i)] = pot;
    }
}

ColorPicker::~ColorPicker() = default;

std::shared_ptr<BitmapData> ColorPicker::snapshot() const
{
    auto picture = std::make_shared<BitmapData>(kWidth, kHeight, false, 0xFFFFFFFF);
    picture->draw(*this);
    return picture;
}

} // namespace kreatief
