/*
 * Builds a grid of brush buttons and paints each button's preview with the same settings that the
 * button stands for. The cells take the pointer, while the previews lie above them in a layer of
 * their own that ignores it and is masked to the grid. Everything is made in the constructor; what
 * a press does is wired from outside, through the accessors.
 */
#include "activities/kreatief/BrushPanel.h"

#include "activities/kreatief/DrawingRules.h"
#include "activities/kreatief/PanelArt.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/BrushStroke.h"
#include "platform/SimpleButton.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

#include <cmath>
#include <numbers>

namespace kreatief {

using namespace platform;
namespace palette = vk::palette;

namespace {

constexpr double kGridX = 22, kGridY = 22;
constexpr double kColumnStep = 64, kRowStep = 74;
constexpr int kPreviewW = 50, kPreviewH = 44;

// A short wave painted with the preset's own brush, so the child sees the line it will get.
std::shared_ptr<BitmapData> paintPreview(int n)
{
    const BrushSettings s = presetSettings(n);
    PaintBrush brush;
    brush.size = s.size;
    brush.blur = s.blur;
    brush.alpha = s.alpha;
    brush.tip = s.tip;
    brush.color = palette::kPurple;
    auto picture = std::make_shared<BitmapData>(kPreviewW, kPreviewH, true, 0xFFFFFFFF);
    BrushStroke stroke(kPreviewW, kPreviewH);
    // A thicker brush gets a wider margin and a flatter wave, to keep its line inside the small
    // picture. A size of 20 would give a margin of 6 + 5 = 11 and a swing of 9 - 4 = 5.
    const double margin = 6 + s.size / 4.0;
    const double swing = 9 - s.size / 5.0;
    stroke.begin(brush, { margin, kPreviewH / 2.0 });
    for (int i = 1; i <= 12; ++i) {
        const double t = i / 12.0;
        // The twelve steps cover one full sine wave. As y grows downwards, the minus sign makes
        // the line rise first.
        stroke.add(
            { margin + t * (kPreviewW - 2 * margin), kPreviewH / 2.0 - swing * std::sin(t * 2 * std::numbers::pi) });
    }
    stroke.end();
    stroke.paintOver(pixelPlane(*picture), stroke.bounds());
    // The stroke is written straight into the pixel plane, so the picture has to be told that its
    // whole area has changed.
    pixelsChanged(*picture, { 0, 0, kPreviewW, kPreviewH });
    return picture;
}

}

BrushPanel::BrushPanel()
{
    setName("brushpanel");
    vk::art::drawPanel(graphics(), 0, 0, kWidth - 7, kHeight - 12, 40, palette::kCream);
    // Sharp brushes on the left, soft ones on the right.
    graphics().beginFill(palette::kSky, 0.35);
    // The tint covers columns 3 to 5: it starts at 22 + 192 - 6 = 208 and is 196 wide.
    graphics().drawRoundRect(kGridX + 3 * kColumnStep - 6, kGridY - 8, 3 * kColumnStep + 4, 4 * kRowStep + 4, 22);
    graphics().endFill();

    m_previewLayer = std::make_shared<Sprite>();
    m_previewLayer->setMouseEnabled(false);
    m_previewLayer->setMouseChildren(false);
    for (int n = 1; n <= kPresets; ++n) {
        const int k = n - 1;
        // The number counts from 1 along the rows of six. Preset 8 has k = 7, so it stands in
        // column 1 of row 1, at x 22 + 64 = 86 and y 22 + 74 = 96.
        const double x = kGridX + kColumnStep * (k % 6), y = kGridY + kRowStep * (k / 6);
        auto cell = addChild(std::make_shared<Sprite>());
        cell->setName("s" + std::to_string(n));
        cell->setButtonMode(true);
        cell->setPosition(x, y);
        auto& g = cell->graphics();
        vk::art::drawPanel(g, 0, 0, kCellWidth, kCellHeight, 16, palette::kWhite, 3.5, { 2, 5, 0.2 });
        m_presets[std::size_t(k)] = cell;

        auto preview = m_previewLayer->addChild(std::make_shared<Bitmap>(paintPreview(n)));
        preview->setName("c" + std::to_string(n));
        // The preview is centred in its cell, 4 from the left and 10 from the top. It needs the
        // cell's x and y added because its parent is the layer, not the cell.
        preview->setPosition(x + (kCellWidth - kPreviewW) / 2, y + (kCellHeight - kPreviewH) / 2);
        m_previews[std::size_t(k)] = preview;
    }
    addChild(m_previewLayer);
    // The previews show only inside the grid's cells.
    m_mask = addChild(std::make_shared<Shape>());
    m_mask->setName("brushmask");
    m_mask->graphics().beginFill(0);
    m_mask->graphics().drawRect(kGridX, kGridY, 6 * kColumnStep, 4 * kRowStep);
    m_mask->graphics().endFill();
    m_previewLayer->setMask(m_mask);

    // A red drawing pin, stuck in at its own origin.
    m_pin = addChild(std::make_shared<Sprite>());
    m_pin->setName("pin");
    m_pin->setMouseEnabled(false);
    auto& pg = m_pin->graphics();
    pg.lineStyle(3.5, palette::kOutline);
    pg.moveTo(0, 0);
    pg.lineTo(6, -8);
    pg.beginFill(palette::kCoral);
    pg.drawCircle(9, -13, 9);
    pg.endFill();
    pg.lineStyle();
    pg.beginFill(palette::kWhite, 0.6);
    pg.drawCircle(6, -16, 3);
    pg.endFill();
    // The pin starts on preset 2. The offset of 50 and 10 has to match the one in
    // DrawingActivity::brushpanel_showselected, which moves the pin later.
    m_pin->setPosition(m_presets[1]->x() + 50, m_presets[1]->y() + 10);

    m_ok = addChild(makeOkButton(30));
    m_ok->setPosition(kWidth / 2 - 3, kGridY + 4 * kRowStep + 38);
}

BrushPanel::~BrushPanel() = default;

} // namespace kreatief
