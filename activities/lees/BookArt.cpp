/*
 * Draws the book, its page furniture, the marks, panels and buttons, and the scene behind them,
 * all as vector shapes in code. The make functions return a new object for the caller to place,
 * while the draw functions paint into a Graphics the caller owns. Within a shape, later drawing
 * covers earlier drawing, so the order of the steps decides what lies in front. A line style stays
 * in force until the next one, which is why many steps set or drop it before they fill.
 */
#include "activities/lees/BookArt.h"

#include "platform/Filters.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

#include <cmath>
#include <numbers>

namespace lees::bookart {

using platform::GradientType;
using platform::Graphics;
using platform::Shape;
namespace palette = vk::palette;

namespace {

constexpr double kCorner = 10;

void outline(Graphics& g, double width = kOutlineWidth) { g.lineStyle(width, palette::kOutline); }

// A closed polygon through the points.
void polygon(Graphics& g, std::initializer_list<platform::Point> points)
{
    bool first = true;
    for (auto p : points) {
        if (first)
            g.moveTo(p.x, p.y);
        else
            g.lineTo(p.x, p.y);
        first = false;
    }
    g.lineTo(points.begin()->x, points.begin()->y);
}

void flower(Graphics& g, double x, double y, double r, std::uint32_t petals)
{
    g.lineStyle(1.5, palette::kOutline);
    for (int i = 0; i < 5; ++i) {
        // Petals sit 72 degrees apart; the quarter turn taken off points the first one up, as y
        // grows downwards.
        double a = i * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
        g.beginFill(petals);
        // A petal reaches 1.75 r from the middle, so a flower of r 7 is about 12 in radius,
        // without its line.
        g.drawCircle(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75);
        g.endFill();
    }
    g.beginFill(palette::kSun);
    g.drawCircle(x, y, r * 0.6);
    g.endFill();
}

void cloud(Graphics& g, double x, double y, double s)
{
    struct Puff {
        double dx, dy, r;
    };
    const Puff puffs[] = { { -38, 2, 22 }, { -14, -14, 28 }, { 20, -18, 32 }, { 44, 2, 22 }, { 4, 6, 26 } };
    // Outlines first, all of them, then the faces over them, so that only the cloud's edge shows.
    for (bool face : { false, true }) {
        for (const Puff& p : puffs) {
            if (face)
                g.lineStyle();
            else
                g.lineStyle(5 * s, 0xBFDDF0);
            g.beginFill(palette::kWhite);
            g.drawCircle(x + p.dx * s, y + p.dy * s, p.r * s);
            g.endFill();
        }
    }
}

} // namespace

std::shared_ptr<platform::TextField> makeText(
    double size, bool bold, std::uint32_t color, platform::TextFormatAlign align)
{
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format("IslandFont", size, color, bold);
    format.align = align;
    field->setDefaultTextFormat(format);
    field->setEmbedFonts(true);
    field->setSelectable(false);
    // The field grows to fit its text, so its width and height are worth reading only after
    // setText. The callers here that centre a label set the text first for that reason.
    field->setAutoSize(platform::TextFieldAutoSize::Left);
    return field;
}

// Adds one page to whatever the Graphics already holds, without clearing it, so two pages can
// share a shape. The spine is at x 0, and a left page is the right one mirrored by the sign s.
void drawPaper(Graphics& g, double width, double top, double bottom, bool leftPage)
{
    double s = leftPage ? -1 : 1;
    double w = width * s;
    // A page narrower than 20 gets smaller corners, so that the rounding never takes more than
    // half its width: at width 12 the radius is 6.
    double r = std::min(kCorner, width / 2);
    // Distance of the curve's control points from the sharp corner. With r 10 it is 4.5, which
    // puts them 5.5 along from each end of the curve, close to a true quarter circle.
    double k = r * 0.45;
    g.beginFill(palette::kCream);
    outline(g);
    g.moveTo(0, top);
    g.lineTo(w - r * s, top);
    g.cubicCurveTo(w - k * s, top, w, top + k, w, top + r);
    g.lineTo(w, bottom - r);
    g.cubicCurveTo(w, bottom - k, w - k * s, bottom, w - r * s, bottom);
    g.lineTo(0, bottom);
    g.lineTo(0, top);
    g.endFill();

    // The page dips into the spine.
    double shade = std::min(16.0, width);
    g.lineStyle();
    // The shade is strongest at the spine, 0.22, and fades to nothing outwards. The left page's
    // box ends at x 0 instead of starting there, so its alphas run the other way round.
    g.beginGradientFill(GradientType::Linear, { palette::kBrown, palette::kBrown },
        { leftPage ? 0.0 : 0.22, leftPage ? 0.22 : 0.0 }, { 0, 255 },
        Graphics::gradientBox(shade, bottom - top, 0, leftPage ? -shade : 0, top));
    g.drawRect(leftPage ? -shade : 0, top + 0.8, shade, bottom - top - 1.6);
    g.endFill();
}

std::shared_ptr<Shape> makePaper(double width, double top, double bottom, bool leftPage)
{
    auto paper = std::make_shared<Shape>();
    drawPaper(paper->graphics(), width, top, bottom, leftPage);
    return paper;
}

std::shared_ptr<Shape> makePageSheet(double width, double top, double bottom)
{
    auto sheet = std::make_shared<Shape>();
    // Fully transparent, so the sheet shows nothing but still has a filled area and a size.
    sheet->graphics().beginFill(palette::kWhite, 0);
    // `width` is measured from x 0, not from kSheetLeft, so the right edge is at `width`.
    sheet->graphics().drawRect(kSheetLeft, top, width - kSheetLeft, bottom - top);
    sheet->graphics().endFill();
    return sheet;
}

// Painted from back to front: shadow, ribbon, cover, spine, page edges, then the two pages. The
// cover is fixed at 396 wide while the paper is not; the page edges reach 6 past the paper, so a
// paperWidth above 192 would stick out of the cover.
std::shared_ptr<Shape> makeBookBase(double paperWidth, double top, double bottom)
{
    auto base = std::make_shared<Shape>();
    Graphics& g = base->graphics();
    const double coverTop = top - 12, coverBottom = bottom + 12;
    // A soft shadow under the book.
    g.beginFill(palette::kShadow, 0.16);
    g.drawEllipse(-210, coverBottom - 14, 420, 34);
    g.endFill();

    // The bookmark ribbon hangs out below the pages.
    g.beginFill(palette::kPurple);
    outline(g);
    // Starts behind the pages and cover, so only the last 24 below the cover show; the middle
    // point, 7 higher, cuts the notch in its end.
    polygon(g,
        { { 118, bottom - 10 }, { 132, bottom - 10 }, { 132, coverBottom + 24 }, { 125, coverBottom + 17 },
            { 118, coverBottom + 24 } });
    g.endFill();

    g.beginFill(kCover);
    outline(g, 2.2);
    g.drawRoundRect(-198, coverTop, 396, coverBottom - coverTop, 26);
    g.endFill();
    g.lineStyle();
    g.beginFill(0xFFFFFF, 0.18);
    g.drawRoundRect(-190, coverTop + 6, 380, 10, 10);
    g.endFill();
    g.beginFill(kCoverDark);
    outline(g, 2.2);
    // The pages cover this later from top to bottom, leaving the spine visible in the 12 of cover
    // above and below them.
    g.drawRect(-7, coverTop, 14, coverBottom - coverTop);
    g.endFill();

    // The edges of the pages below the left and the right page.
    for (double step : { 6.0, 3.0 }) {
        g.beginFill(kPageEdge);
        outline(g, 1.2);
        g.drawRoundRect(-paperWidth - step, top + step * 0.4, paperWidth + step, bottom - top + step * 0.9, 18);
        g.drawRoundRect(0, top + step * 0.4, paperWidth + step, bottom - top + step * 0.9, 18);
        g.endFill();
    }
    drawPaper(g, paperWidth, top, bottom, true);
    drawPaper(g, paperWidth, top, bottom, false);
    return base;
}

std::shared_ptr<platform::Sprite> makeLetterBlocks()
{
    auto blocks = std::make_shared<platform::Sprite>();
    // The picture is decoration: neither it nor its parts take the pointer.
    blocks->setMouseChildren(false);
    blocks->setMouseEnabled(false);
    struct Block {
        const char* letter;
        double x, y, rotation;
        std::uint32_t color;
    };
    for (Block b : { Block { "A", -34, 0, -6, palette::kCoral }, Block { "B", 34, 0, 5, palette::kSky },
             Block { "C", 0, -58, -3, palette::kSun } }) {
        auto block = std::make_shared<platform::Sprite>();
        Graphics& g = block->graphics();
        g.beginFill(palette::kShadow, 0.12);
        g.drawRoundRect(-27, -23, 58, 54, 10);
        g.endFill();
        g.beginFill(b.color);
        outline(g, 2);
        g.drawRoundRect(-29, -27, 58, 54, 10);
        g.endFill();
        g.lineStyle();
        g.beginFill(palette::kWhite, 0.8);
        g.drawRoundRect(-21, -19, 42, 38, 8);
        g.endFill();
        auto letter = makeText(30, true, palette::kOutline, platform::TextFormatAlign::Left);
        letter->setText(b.letter);
        // Half the measured size back from the origin, which centres the letter on the point the
        // block turns about.
        letter->setPosition(-letter->width() / 2, -letter->height() / 2);
        block->addChild(letter);
        block->setPosition(b.x, b.y);
        block->setRotation(b.rotation);
        blocks->addChild(block);
    }
    // A pencil lying in front of the blocks.
    auto pencil = std::make_shared<Shape>();
    Graphics& g = pencil->graphics();
    g.beginFill(palette::kOrange);
    outline(g, 1.6);
    g.drawRect(-40, -5, 62, 10);
    g.endFill();
    g.beginFill(palette::kPink);
    g.drawRoundRect(-50, -5, 12, 10, 5);
    g.endFill();
    g.beginFill(0xF3D2A2);
    polygon(g, { { 22, -5 }, { 36, 0 }, { 22, 5 } });
    g.endFill();
    g.beginFill(palette::kOutline);
    // The lead follows the slope of the wood: 4.5 back from the tip, the wood's edge is 5 x 4.5 /
    // 14, about 1.6, from the middle.
    polygon(g, { { 31.5, -1.6 }, { 36, 0 }, { 31.5, 1.6 } });
    g.endFill();
    pencil->setPosition(0, 44);
    pencil->setRotation(-8);
    blocks->addChild(pencil);
    return blocks;
}

std::shared_ptr<Shape> makeBookworm()
{
    auto worm = std::make_shared<Shape>();
    Graphics& g = worm->graphics();
    const std::uint32_t body = palette::kGrass;
    struct Segment {
        double x, y, r;
    };
    // From the tail to the neck, each segment bigger and overlapping the one before; the head,
    // drawn later, covers the last.
    for (Segment s : { Segment { -54, 24, 9 }, Segment { -40, 20, 11 }, Segment { -24, 14, 13 } }) {
        g.beginFill(body);
        outline(g);
        g.drawCircle(s.x, s.y, s.r);
        g.endFill();
    }
    // Antennae.
    g.lineStyle(1.8, palette::kOutline);
    // Both antennae start inside the head's circle, about 15 from its middle against a radius of
    // 18, so the head hides their roots.
    g.moveTo(-6, -14);
    g.curveTo(-10, -26, -14, -30);
    g.moveTo(6, -14);
    g.curveTo(10, -26, 16, -29);
    g.beginFill(palette::kPink);
    g.drawCircle(-14, -30, 3.5);
    g.drawCircle(16, -29, 3.5);
    g.endFill();
    // Head.
    g.beginFill(body);
    outline(g);
    g.drawCircle(0, 0, 18);
    g.endFill();
    g.lineStyle();
    g.beginFill(palette::kPink, 0.5);
    g.drawCircle(-11, 7, 4);
    g.drawCircle(12, 7, 4);
    g.endFill();
    // Eyes behind round glasses.
    g.beginFill(palette::kWhite);
    outline(g, 1.6);
    g.drawCircle(-7, -3, 6.5);
    g.drawCircle(7, -3, 6.5);
    g.endFill();
    g.lineStyle();
    g.beginFill(palette::kOutline);
    // Both pupils are moved 1 right and 1 down from the middle of their lenses, which gives the
    // worm its glance.
    g.drawCircle(-6, -2, 2.6);
    g.drawCircle(8, -2, 2.6);
    g.endFill();
    g.lineStyle(1.6, palette::kOutline);
    g.moveTo(-1, -4);
    g.lineTo(1, -4);
    // Smile.
    g.moveTo(-6, 8);
    g.curveTo(0, 14, 6, 8);
    return worm;
}

void drawBlankBox(Graphics& g, double width, double height)
{
    // Clearing first lets the same box be drawn again at another width.
    g.clear();
    g.beginFill(palette::kSun);
    g.lineStyle(1.4, palette::kOrange);
    g.drawRoundRect(0, 0.5, width, height - 1, 9);
    g.endFill();
    g.lineStyle();
    g.beginFill(palette::kWhite, 0.35);
    // The shine is 6 narrower than the box, so `width` has to be more than 6.
    g.drawRoundRect(3, 2.5, width - 6, 5, 5);
    g.endFill();
}

namespace {

// Where a mark's badge sits from its origin: over the top right corner of the box.
constexpr double kBadgeX = -4;
// The origin is the middle of the box's right edge. For a box 50 wide and 25 high that is (50,
// 12.5), which puts the badge's middle at (46, 3).
constexpr double kBadgeY = -9.5;
constexpr double kBadgeRadius = 8.5;

void markBadge(Graphics& g, std::uint32_t ring)
{
    g.beginFill(palette::kWhite);
    g.lineStyle(2, ring);
    g.drawCircle(kBadgeX, kBadgeY, kBadgeRadius);
    g.endFill();
}

} // namespace

std::shared_ptr<Shape> makeTick()
{
    auto tick = std::make_shared<Shape>();
    Graphics& g = tick->graphics();
    markBadge(g, palette::kGreen);
    g.lineStyle(3.4, palette::kGreen);
    g.moveTo(kBadgeX - 4.5, kBadgeY);
    g.lineTo(kBadgeX - 1.5, kBadgeY + 3.5);
    g.lineTo(kBadgeX + 4.5, kBadgeY - 4);
    return tick;
}

std::shared_ptr<Shape> makeCross()
{
    auto cross = std::make_shared<Shape>();
    Graphics& g = cross->graphics();
    markBadge(g, palette::kCoral);
    g.lineStyle(3.4, palette::kCoral);
    // The arms end about 5.4 from the badge's middle, so with half their line they stay inside the
    // ring.
    g.moveTo(kBadgeX - 3.8, kBadgeY - 3.8);
    g.lineTo(kBadgeX + 3.8, kBadgeY + 3.8);
    g.moveTo(kBadgeX + 3.8, kBadgeY - 3.8);
    g.lineTo(kBadgeX - 3.8, kBadgeY + 3.8);
    return cross;
}

std::shared_ptr<Shape> makeBannerArt()
{
    auto art = std::make_shared<Shape>();
    Graphics& g = art->graphics();
    g.beginFill(palette::kSun);
    outline(g, 2);
    g.drawRoundRect(-62, -34, 124, 84, 18);
    g.endFill();
    g.lineStyle();
    g.beginFill(palette::kWhite, 0.4);
    g.drawRoundRect(-54, -22, 108, 8, 8);
    g.endFill();
    // Stars in the card's corners.
    for (auto [x, y] : { std::pair { -48.0, 36.0 }, std::pair { 48.0, 36.0 } }) {
        g.beginFill(palette::kOrange);
        g.lineStyle(1.2, palette::kOutline);
        double r1 = 6, r2 = 2.6;
        // Eleven points for ten corners: the last falls on the first and closes the star. Even
        // steps take the outer radius 6, odd ones the inner 2.6, 36 degrees apart.
        for (int i = 0; i <= 10; ++i) {
            double a = i * std::numbers::pi / 5 - std::numbers::pi / 2;
            double r = i % 2 ? r2 : r1;
            if (i == 0)
                g.moveTo(x + std::cos(a) * r, y + std::sin(a) * r);
            else
                g.lineTo(x + std::cos(a) * r, y + std::sin(a) * r);
        }
        g.endFill();
    }
    g.beginFill(palette::kPurple);
    outline(g, 2);
    // The ribbon comes last because it overlaps the card's top edge by 8. The points at x 72 and
    // -72 cut a notch into each end.
    polygon(g, { { -80, -52 }, { 80, -52 }, { 72, -39 }, { 80, -26 }, { -80, -26 }, { -72, -39 } });
    g.endFill();
    return art;
}

void drawPanelBody(Graphics& g, double left, double width, double top, double bottom)
{
    g.clear();
    g.beginFill(palette::kWhite);
    outline(g, 2);
    g.drawRoundRect(left, top, width, bottom - top, 16);
    g.endFill();
}

// The origin is the arrow's tip, so placing the shape places the point.
std::shared_ptr<Shape> makePanelArrow()
{
    auto arrow = std::make_shared<Shape>();
    Graphics& g = arrow->graphics();
    g.beginFill(palette::kWhite);
    // The fill has no line and starts 1.2 above the two outlined sides. With a panel's edge at y
    // -12 it hides the panel's outline there, and the two join without a seam.
    g.moveTo(-11, -13.2);
    g.lineTo(11, -13.2);
    g.lineTo(0, 0);
    g.lineTo(-11, -13.2);
    g.endFill();
    outline(g, 2);
    g.moveTo(-11, -12);
    g.lineTo(0, 0);
    g.lineTo(11, -12);
    return arrow;
}

void drawOptionCard(Graphics& g, double width, double height, bool lit)
{
    // Both looks are drawn from scratch, so calling again with the other `lit` switches the card
    // over.
    g.clear();
    g.beginFill(lit ? palette::kSun : palette::kSky);
    outline(g, 1.5);
    g.drawRoundRect(0, 0, width, height, 12);
    g.endFill();
    g.lineStyle();
    g.beginFill(palette::kWhite, 0.35);
    g.drawRoundRect(4, 3, width - 8, 7, 7);
    g.endFill();
}

std::shared_ptr<platform::SimpleButton> makeOkButton()
{
    // Captures nothing and builds a new face on each call, so no two faces share an object.
    auto button = vk::art::makeButton([]() -> std::shared_ptr<platform::DisplayObject> {
        auto face = std::make_shared<platform::Sprite>();
        Graphics& g = face->graphics();
        g.beginFill(palette::kShadow, 0.2);
        g.drawCircle(1.5, 3, 22);
        g.endFill();
        g.beginFill(palette::kGreen);
        outline(g, 2);
        g.drawCircle(0, 0, 22);
        g.endFill();
        g.lineStyle();
        g.beginFill(palette::kWhite, 0.3);
        g.drawEllipse(-13, -17, 26, 10);
        g.endFill();
        auto label = makeText(17, true, palette::kWhite, platform::TextFormatAlign::Center);
        label->setText("OK");
        label->setPosition(-label->width() / 2, -label->height() / 2);
        // The white word stands on a dark outline so that it reads on the green.
        label->setFilters({ platform::GlowFilter { palette::kOutline, 1, 4, 4, 16, 2 } });
        face->addChild(label);
        return face;
    });
    button->setName("okbut");
    return button;
}

std::shared_ptr<Shape> makeScene()
{
    auto scene = std::make_shared<Shape>();
    Graphics& g = scene->graphics();
    // The gradient runs down, turned by a quarter, and ends at 620; the hills, drawn later, cover
    // the rest of the sky below it.
    g.beginGradientFill(GradientType::Linear, { 0x8FD3F7, 0xDDF3FD }, { 1, 1 }, { 0, 255 },
        Graphics::gradientBox(1024, 620, std::numbers::pi / 2, 0, 0));
    g.drawRect(0, 0, 1024, 768);
    g.endFill();

    // The sun with its rays.
    g.lineStyle(5, palette::kSun);
    for (int i = 0; i < 12; ++i) {
        double a = i * std::numbers::pi / 6;
        // Rays every 30 degrees, from 62 to 80 out; the disc ends near 51, which leaves a gap. The
        // first runs from (154, 86) to (172, 86).
        g.moveTo(92 + std::cos(a) * 62, 86 + std::sin(a) * 62);
        g.lineTo(92 + std::cos(a) * 80, 86 + std::sin(a) * 80);
    }
    g.beginFill(palette::kSun);
    g.lineStyle(3, palette::kOrange);
    g.drawCircle(92, 86, 50);
    g.endFill();

    cloud(g, 330, 70, 0.9);
    cloud(g, 720, 52, 0.7);
    cloud(g, 930, 130, 1.0);

    // Two hills of the meadow.
    g.beginFill(0xA6DB7E);
    g.lineStyle(3, palette::kGrassDeep);
    g.moveTo(0, 600);
    g.cubicCurveTo(220, 540, 420, 560, 560, 600);
    g.cubicCurveTo(720, 540, 900, 530, 1024, 570);
    g.lineTo(1024, 768);
    g.lineTo(0, 768);
    g.lineTo(0, 600);
    g.endFill();
    // The near hill still uses the far hill's line style, and overlaps its lower part.
    g.beginFill(palette::kGrass);
    g.moveTo(0, 660);
    g.cubicCurveTo(260, 620, 620, 690, 1024, 640);
    g.lineTo(1024, 768);
    g.lineTo(0, 768);
    g.lineTo(0, 660);
    g.endFill();

    flower(g, 60, 700, 7, palette::kPink);
    flower(g, 170, 735, 6, palette::kWhite);
    flower(g, 300, 690, 6, palette::kCoral);
    flower(g, 470, 740, 7, palette::kPurple);
    flower(g, 620, 705, 6, palette::kWhite);
    // This flower and the next stand higher up, on the far hill.
    flower(g, 40, 612, 5, palette::kSun);
    flower(g, 985, 600, 6, palette::kPink);
    return scene;
}

} // namespace lees::bookart
