#include "report/ReportArt.h"

#include "vk/ArtKit.h"
#include "vk/Palette.h"

#include <numbers>

namespace report::art {

using namespace platform;
namespace pal = vk::palette;

namespace {

constexpr const char* kFace = "Tahoma";
constexpr double kLine = 3;
// The colours of the three tabs, bright on the tab, pale on its page.
constexpr std::uint32_t kTabColors[3] = { pal::kSky, pal::kOrange, pal::kGrass };
constexpr std::uint32_t kPageColors[3] = { 0xEAF6FD, 0xFFF1DE, 0xEEF8E8 };
constexpr std::uint32_t kCoverColor = 0xE9E4DA;
constexpr std::uint32_t kRowLine = 0xC9D3DD;

// The house's rounded panel with its shadow, in the report's thinner outline.
void shadowed(Graphics& g, double x, double y, double w, double h, double r, std::uint32_t fill)
{
    vk::art::drawPanel(g, x, y, w, h, r, fill, kLine);
}

// A tab: rounded at the top, open at the bottom where it joins its page.
void tabShape(Graphics& g, double x, std::uint32_t fill)
{
    const double w = kTabWidth, h = kTabHeight, r = 18, top = -h;
    g.lineStyle(kLine, pal::kOutline);
    g.beginFill(fill);
    g.moveTo(x, 2);
    g.lineTo(x, top + r);
    g.curveTo(x, top, x + r, top);
    g.lineTo(x + w - r, top);
    g.curveTo(x + w, top, x + w, top + r);
    g.lineTo(x + w, 2);
    g.endFill();
    g.lineStyle();
}

double tabX(int index) { return index * (kTabWidth + kTabGap); }

}

Point tabCentre(int index) { return { tabX(index) + kTabWidth / 2, -kTabHeight / 2 }; }

std::shared_ptr<TextField> makeText(
    const std::string& text, double size, bool bold, std::uint32_t color, TextFormatAlign align)
{
    auto t = std::make_shared<TextField>();
    TextFormat format(kFace, size, color, bold);
    format.align = align;
    t->setDefaultTextFormat(format);
    t->setEmbedFonts(true);
    t->setSelectable(false);
    t->setMouseEnabled(false);
    t->setMultiline(true);
    t->setAntiAliasType(AntiAliasType::Advanced);
    t->setText(text);
    t->setAutoSize(align == TextFormatAlign::Center ? TextFieldAutoSize::Center : TextFieldAutoSize::Left);
    return t;
}

std::shared_ptr<Shape> makeBackground()
{
    auto bg = std::make_shared<Shape>();
    bg->setName("background");
    Graphics& g = bg->graphics();
    Matrix down = Matrix::scaling(768 / 1638.4, 1024 / 1638.4).then(Matrix::rotation(std::numbers::pi / 2));
    down.tx = 512;
    down.ty = 384;
    g.beginGradientFill(GradientType::Linear, { pal::kSky, 0xCFEFFF }, { 1, 1 }, { 0, 255 }, down);
    g.drawRect(0, 0, 1024, 768);
    g.endFill();
    // Two soft hills along the bottom, under the pages: the far one right across, the near one in
    // front of its left half.
    g.lineStyle(kLine, pal::kOutline);
    g.beginFill(pal::kGrass);
    g.moveTo(-10, 730);
    g.curveTo(640, 610, 1040, 690);
    g.lineTo(1040, 780);
    g.lineTo(-10, 780);
    g.endFill();
    g.beginFill(pal::kGrassDeep);
    g.moveTo(-10, 696);
    g.curveTo(300, 650, 640, 780);
    g.lineTo(-10, 780);
    g.endFill();
    // Clouds in the sky beside the close button.
    auto cloud = [&](double x, double y, double s) {
        g.lineStyle(kLine, pal::kOutline);
        g.beginFill(pal::kWhite);
        g.moveTo(x, y);
        g.curveTo(x - 8 * s, y - 26 * s, x + 22 * s, y - 26 * s);
        g.curveTo(x + 36 * s, y - 46 * s, x + 60 * s, y - 28 * s);
        g.curveTo(x + 88 * s, y - 30 * s, x + 86 * s, y);
        g.lineTo(x, y);
        g.endFill();
    };
    cloud(610, 74, 0.9);
    cloud(760, 52, 0.7);
    return bg;
}

std::shared_ptr<Sprite> makeButbar()
{
    auto bar = std::make_shared<Sprite>();
    bar->setName("butbar");
    shadowed(bar->graphics(), 0, 0, 92, 76, 28, pal::kCream);

    // The close button: a coral disc with a white cross, in the application's one button look.
    auto close = vk::art::makeButton([](Graphics& g) {
        const double r = 28;
        g.beginFill(pal::kShadow, 0.2);
        g.drawCircle(1, 4, r);
        g.endFill();
        g.lineStyle(kLine, pal::kOutline);
        g.beginFill(pal::kCoral);
        g.drawCircle(0, 0, r);
        g.endFill();
        // The cross, white with the outline around it so that it reads on the coral.
        for (double width : { 13.0, 7.0 }) {
            g.lineStyle(width, width > 10 ? pal::kOutline : pal::kWhite, 1, true, CapsStyle::Round);
            g.moveTo(-10, -10);
            g.lineTo(10, 10);
            g.moveTo(10, -10);
            g.lineTo(-10, 10);
        }
        g.lineStyle();
    });
    close->setName("closebut");
    close->setPosition(46, 37);
    bar->addChild(close);
    return bar;
}

std::shared_ptr<Sprite> makeTabPage(int index)
{
    auto page = std::make_shared<Sprite>();
    page->setName("tab" + std::to_string(index + 1));

    auto body = page->addChild(std::make_shared<Shape>());
    body->setName("body");
    shadowed(body->graphics(), kBodyLeft, 0, kBodyWidth, kBodyHeight, 28, kPageColors[index]);

    // The tab joins its page: its fill covers the page's outline where they meet.
    auto tab = page->addChild(std::make_shared<Shape>());
    tab->setName("tab");
    tabShape(tab->graphics(), tabX(index), kTabColors[index]);
    tab->graphics().beginFill(kTabColors[index]);
    tab->graphics().drawRect(tabX(index) + kLine / 2, -2, kTabWidth - kLine, 4);
    tab->graphics().endFill();

    // The cover that dims the tab while another page is chosen; it also takes the tap.
    auto cover = page->addChild(std::make_shared<Sprite>());
    cover->setName("but");
    cover->setButtonMode(true);
    tabShape(cover->graphics(), tabX(index), kCoverColor);

    auto name = makeText("", 20, true, pal::kOutline, TextFormatAlign::Center);
    name->setName("tabtxt");
    page->addChild(name);

    auto nodata = page->addChild(std::make_shared<Sprite>());
    nodata->setName("nodatapanel");
    nodata->setMouseChildren(false);
    constexpr double w = 620, h = 170;
    shadowed(nodata->graphics(), -w / 2, -h / 2, w, h, 30, pal::kCream);
    // A small chart with nothing in it, beside the words.
    Graphics& g = nodata->graphics();
    g.lineStyle(kLine, pal::kOutline);
    g.beginFill(pal::kWhite);
    g.drawRoundRect(-w / 2 + 28, -48, 96, 96, 16);
    g.endFill();
    g.moveTo(-w / 2 + 44, -30);
    g.lineTo(-w / 2 + 44, 32);
    g.lineTo(-w / 2 + 108, 32);
    g.lineStyle(kLine, 0x9AA3AD);
    for (double bx : { 54.0, 72.0, 90.0 }) {
        g.beginFill(0xE3E7EB);
        g.drawRect(-w / 2 + bx, 24, 12, 6);
        g.endFill();
    }
    auto txt = makeText("", 22, true, pal::kOutline, TextFormatAlign::Center);
    txt->setName("txt");
    nodata->addChild(txt);
    nodata->setPosition(490, 280);
    return page;
}

std::shared_ptr<Shape> makeColumnStrip()
{
    auto strip = std::make_shared<Shape>();
    strip->setName("columnstrip");
    Graphics& g = strip->graphics();
    g.lineStyle(2, pal::kOutline);
    g.beginFill(pal::kSun);
    g.drawRoundRect(0, 56, kRowWidth, 34, 14);
    g.endFill();
    return strip;
}

std::shared_ptr<Sprite> makeLogsheetEntry()
{
    auto row = std::make_shared<Sprite>();
    row->setName("logsheetEntry");
    Graphics& g = row->graphics();
    g.lineStyle(1, kRowLine);
    g.beginFill(pal::kWhite);
    g.drawRoundRect(0.5, 0.5, kRowWidth - 1, kRowHeight - 1, 10);
    g.endFill();
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        auto t = std::make_shared<TextField>();
        t->setName("col" + std::to_string(i + 1) + "txt");
        TextFormat format(kFace, 16, pal::kOutline, i == 0);
        format.align = i == 0 ? TextFormatAlign::Left : TextFormatAlign::Center;
        t->setDefaultTextFormat(format);
        t->setEmbedFonts(true);
        t->setSelectable(false);
        t->setMouseEnabled(false);
        t->setAntiAliasType(AntiAliasType::Advanced);
        t->setPosition(kColumns[i].x, 5);
        t->setWidth(kColumns[i].width);
        t->setHeight(kRowHeight - 8);
        row->addChild(t);
    }
    return row;
}

} // namespace report::art
