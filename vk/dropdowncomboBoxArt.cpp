#include "vk/dropdowncomboBox.h"

#include "platform/MovieClip.h"
#include "platform/SimpleButton.h"
#include "platform/TextField.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

// The default art of the drop-down list: a white box with a dark outline and a sunny arrow
// button at its right end, a cream list frame with a soft shadow, and rows as rounded pills that
// turn yellow when picked. Modules that want another look register clips of the same names in
// their own library.

namespace vk {

using namespace platform;
namespace pal = palette;

namespace {

constexpr double kBoxHeight = 44;
constexpr double kLine = 3;
constexpr double kRadius = 12;
// The box's face runs on far to the right: the mask cuts it where the widget ends, and the
// button, standing at the mask's end, closes the shape.
constexpr double kFaceLength = 2400;
constexpr double kButtonWidth = 39;
constexpr double kRowHeight = 36;
// The tallest the list frame may be: six rows.
constexpr double kTallestFrame = 6 * 41;
constexpr double kFrameTop = kBoxHeight + 4;

TextFormat fieldFormat(double size, double margin)
{
    TextFormat f("IslandFont", size, pal::kOutline);
    f.leftMargin = margin;
    return f;
}

std::shared_ptr<TextField> textField(TextFieldType type, double size, double margin, double y, double height)
{
    auto t = std::make_shared<TextField>();
    t->setName("txt");
    t->setType(type);
    t->setEmbedFonts(true);
    t->setDefaultTextFormat(fieldFormat(size, margin));
    t->setPosition(0, y);
    t->setWidth(300);
    t->setHeight(height);
    return t;
}

std::shared_ptr<Shape> boxFace(std::uint32_t outline)
{
    auto s = std::make_shared<Shape>();
    s->setName("face");
    auto& g = s->graphics();
    g.lineStyle(kLine, outline);
    g.beginFill(pal::kWhite);
    g.drawRoundRect(kLine / 2, kLine / 2, kFaceLength, kBoxHeight - kLine, kRadius * 2);
    g.endFill();
    return s;
}

std::shared_ptr<Shape> maskShape()
{
    // Square on the left, where the face has its own round corners; round on the right, and
    // rounder than the button's corners even when the widget is made narrow (the mask is
    // scaled), so that the face's outline never shows beside them.
    auto s = std::make_shared<Shape>();
    s->setName("mask1");
    auto& g = s->graphics();
    constexpr double w = 407, h = kBoxHeight, rx = 32, ry = 22;
    g.beginFill(0x000000);
    g.moveTo(0, 0);
    g.lineTo(w - rx, 0);
    g.curveTo(w, 0, w, ry);
    g.lineTo(w, h - ry);
    g.curveTo(w, h, w - rx, h);
    g.lineTo(0, h);
    g.lineTo(0, 0);
    g.endFill();
    return s;
}

// The right end of the box: square on the left where it meets the face, round on the right.
std::shared_ptr<Shape> arrowFace(std::uint32_t fill, bool pointsDown)
{
    auto s = std::make_shared<Shape>();
    auto& g = s->graphics();
    const double l = kLine / 2, t = kLine / 2, r = kButtonWidth - kLine / 2, b = kBoxHeight - kLine / 2;
    const double k = kRadius;
    g.lineStyle(kLine, pal::kOutline);
    g.beginFill(fill);
    g.moveTo(l, t);
    g.lineTo(r - k, t);
    g.curveTo(r, t, r, t + k);
    g.lineTo(r, b - k);
    g.curveTo(r, b, r - k, b);
    g.lineTo(l, b);
    g.lineTo(l, t);
    g.endFill();
    g.lineStyle();
    const double cx = kButtonWidth / 2 - 1, cy = kBoxHeight / 2;
    g.beginFill(pal::kOutline);
    if (pointsDown) {
        g.moveTo(cx - 8, cy - 4);
        g.lineTo(cx + 8, cy - 4);
        g.lineTo(cx, cy + 6);
    } else {
        g.moveTo(cx - 8, cy + 4);
        g.lineTo(cx + 8, cy + 4);
        g.lineTo(cx, cy - 6);
    }
    g.endFill();
    return s;
}

std::shared_ptr<SimpleButton> arrowButton(bool pointsDown)
{
    auto b = art::makeButton([=] { return arrowFace(pal::kSun, pointsDown); });
    b->setName("but");
    b->setX(405 + 2 - kButtonWidth);
    return b;
}

// The list's frame: it is sized by setting its width and height, and draws itself anew at that
// size so that its corners and outline keep their shape.
class ListFrame final : public Sprite {
public:
    ListFrame(double w, double h)
        : m_w(w)
        , m_h(h)
    {
        setName("frame");
        setFilters({ DropShadowFilter { 4, 90, pal::kShadow, 0.25, 8, 8, 1, 2 } });
        draw();
    }
    void setWidth(double w) override
    {
        m_w = w;
        draw();
    }
    void setHeight(double h) override
    {
        m_h = h;
        draw();
    }

private:
    void draw()
    {
        auto& g = graphics();
        g.clear();
        g.lineStyle(kLine, pal::kOutline);
        g.beginFill(pal::kCream);
        g.drawRoundRect(kLine / 2, kLine / 2, std::max(0.0, m_w - kLine), std::max(0.0, m_h - kLine), 28);
        g.endFill();
    }
    double m_w;
    double m_h;
};

// A row's background, two frames: 1 as it stands, 2 picked. Stretched by setting its width.
class RowBackground final : public MovieClip {
public:
    RowBackground()
    {
        setName("but");
        m_normal = addTimelineChild(std::make_shared<Shape>(), 1);
        m_picked = addTimelineChild(std::make_shared<Shape>(), 2);
        draw(405);
        gotoAndStop(1);
    }
    void setWidth(double w) override { draw(w); }

private:
    void draw(double w)
    {
        // The pill keeps clear of the frame's outline on both sides of the list window.
        const double left = 5, right = std::max(left + 20, w - 11);
        auto paint = [&](Shape& s, std::uint32_t fill, std::uint32_t outline) {
            auto& g = s.graphics();
            g.clear();
            g.lineStyle(2, outline);
            g.beginFill(fill);
            g.drawRoundRect(left, 1, right - left, kRowHeight - 2, 20);
            g.endFill();
        };
        paint(*m_normal, pal::kWhite, pal::kSky);
        paint(*m_picked, pal::kSun, pal::kOrange);
    }
    std::shared_ptr<Shape> m_normal;
    std::shared_ptr<Shape> m_picked;
};

std::shared_ptr<DisplayObject> makeEditBox()
{
    auto clip = std::make_shared<Sprite>();
    auto face = clip->addChild(boxFace(pal::kOutline));
    auto mask = clip->addChild(maskShape());
    face->setMask(mask);
    auto text = clip->addChild(textField(TextFieldType::Input, 26, 12, 3, kBoxHeight - 6));
    text->setMask(mask);
    clip->addChild(arrowButton(true));
    return clip;
}

std::shared_ptr<DisplayObject> makePanel()
{
    auto clip = std::make_shared<Sprite>();
    clip->addChild(std::make_shared<ListFrame>(405, kTallestFrame))->setY(kFrameTop);
    auto holder = clip->addChild(std::make_shared<Sprite>());
    holder->setName("swin");
    holder->setPosition(1, kFrameTop + 2);
    // While the list is open the box's outline turns blue, the colour of the list's rows.
    auto face = clip->addChild(boxFace(pal::kSkyDeep));
    auto mask = clip->addChild(maskShape());
    face->setMask(mask);
    auto text = clip->addChild(textField(TextFieldType::Dynamic, 26, 12, 3, kBoxHeight - 6));
    text->setMask(mask);
    clip->addChild(arrowButton(false));
    return clip;
}

std::shared_ptr<DisplayObject> makeListItem()
{
    auto clip = std::make_shared<Sprite>();
    clip->addChild(std::make_shared<RowBackground>());
    clip->addChild(textField(TextFieldType::Dynamic, 22, 14, 2, kRowHeight - 4));
    return clip;
}

}

void dropdowncomboBox::registerDefaultArt(Library& library)
{
    if (!library.has("dropdowneditbox"))
        library.addClip("dropdowneditbox", makeEditBox);
    if (!library.has("dropdowncomboPanel"))
        library.addClip("dropdowncomboPanel", makePanel);
    if (!library.has("dropdownlistitem"))
        library.addClip("dropdownlistitem", makeListItem);
}

} // namespace vk
