#include "vk/msgbox.h"

#include "platform/Filters.h"
#include "platform/Shape.h"
#include "platform/SimpleButton.h"
#include "platform/TextField.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

#include <algorithm>
#include <string>

namespace vk {

namespace {

using platform::GlowFilter;
using platform::Graphics;
using platform::Shape;
using platform::SimpleButton;
using platform::Sprite;
using platform::TextField;
using platform::TextFormat;
using platform::TextFormatAlign;

constexpr double kLeft = -msgbox::kWidth / 2;
constexpr double kTop = -msgbox::kHeight / 2;
constexpr double kCorner = 30;
constexpr double kBandHeight = 46;
constexpr double kOutlineWidth = 4;
constexpr double kGaugeY = 22;
constexpr double kGaugeWidth = 256;
constexpr double kGaugeHeight = 18;
constexpr double kButtonY = 78;
constexpr double kButtonWidth = 92;
constexpr double kButtonHeight = 42;
constexpr const char* kFace = "Andika";

// A colour moved towards white (amount > 0) or black (amount < 0), channel by channel.
std::uint32_t shade(std::uint32_t rgb, double amount)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        double c = (rgb >> shift) & 0xFF;
        c = amount >= 0 ? c + (255 - c) * amount : c * (1 + amount);
        out |= std::uint32_t(std::clamp(c, 0.0, 255.0) + 0.5) << shift;
    }
    return out;
}

// A box whose top corners are rounded and whose bottom is straight: the title band.
void topRoundedBox(Graphics& g, double x, double y, double w, double h, double r)
{
    g.moveTo(x, y + h);
    g.lineTo(x, y + r);
    g.curveTo(x, y, x + r, y);
    g.lineTo(x + w - r, y);
    g.curveTo(x + w, y, x + w, y + r);
    g.lineTo(x + w, y + h);
    g.lineTo(x, y + h);
}

std::shared_ptr<TextField> textField(
    const char* name, double x, double y, double w, double h, double size, bool bold, std::uint32_t color)
{
    auto t = std::make_shared<TextField>();
    t->setName(name);
    TextFormat f(kFace, size, color, bold);
    f.align = TextFormatAlign::Center;
    t->setDefaultTextFormat(f);
    t->setEmbedFonts(true);
    t->setSelectable(false);
    t->setMouseEnabled(false);
    t->setPosition(x, y);
    t->setWidth(w);
    t->setHeight(h);
    return t;
}

// The face of a button: a lip in a darker shade below a face, both outlined, and the label.
std::shared_ptr<Sprite> buttonFace(const std::string& label, std::uint32_t face, std::uint32_t text)
{
    auto s = std::make_shared<Sprite>();
    Graphics& g = s->graphics();
    double x = -kButtonWidth / 2, y = -kButtonHeight / 2;
    g.lineStyle(3, palette::kOutline);
    g.beginFill(shade(face, -0.3));
    g.drawRoundRect(x, y + 5, kButtonWidth, kButtonHeight, 22);
    g.endFill();
    g.beginFill(face);
    g.drawRoundRect(x, y, kButtonWidth, kButtonHeight, 22);
    g.endFill();
    // A soft highlight along the top edge keeps the flat face from looking like a sticker.
    g.lineStyle();
    g.beginFill(palette::kWhite, 0.35);
    g.drawRoundRect(x + 10, y + 5, kButtonWidth - 20, 8, 8);
    g.endFill();
    auto t = s->addChild(textField("label", x, 0, kButtonWidth, 30, 17, true, text));
    t->setText(label);
    // A white word reads on the green and the coral by the dark line around it.
    if (text == palette::kWhite)
        t->setFilters({ GlowFilter { palette::kOutline, 1, 6, 6, 16, 2 } });
    t->setY(y + (kButtonHeight - t->textHeight()) / 2 - TextField::kGutter);
    return s;
}

std::shared_ptr<SimpleButton> button(
    const char* name, const std::string& label, std::uint32_t face, std::uint32_t text, double x)
{
    auto b = art::makeButton([&] { return buttonFace(label, face, text); });
    // The hit area is a little larger than the face, so that a small finger near its rim counts.
    auto hit = std::make_shared<Shape>();
    hit->graphics().beginFill(0);
    hit->graphics().drawRoundRect(
        -kButtonWidth / 2 - 4, -kButtonHeight / 2 - 4, kButtonWidth + 8, kButtonHeight + 13, 26);
    hit->graphics().endFill();
    b->setHitTestState(hit);
    b->setName(name);
    b->setPosition(x, kButtonY);
    return b;
}

std::shared_ptr<Sprite> bar(const char* name, std::uint32_t color)
{
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    Graphics& g = s->graphics();
    g.beginFill(color);
    g.drawRoundRect(0, 0, kGaugeWidth - 6, kGaugeHeight - 6, 12);
    g.endFill();
    g.beginFill(palette::kWhite, 0.3);
    g.drawRoundRect(4, 2, kGaugeWidth - 14, 4, 4);
    g.endFill();
    s->setPosition(-kGaugeWidth / 2 + 3, 3);
    return s;
}

std::shared_ptr<Sprite> gauge()
{
    auto g = std::make_shared<Sprite>();
    g->setName("gauge");
    g->setY(kGaugeY);
    Graphics& track = g->graphics();
    track.lineStyle(3, palette::kOutline);
    track.beginFill(palette::kWhite);
    track.drawRoundRect(-kGaugeWidth / 2, 0, kGaugeWidth, kGaugeHeight, kGaugeHeight);
    track.endFill();
    g->addChild(bar("bar", palette::kSkyDeep));
    g->addChild(bar("installbar", palette::kGreen));
    g->addChild(bar("errorbar", palette::kCoral));
    g->setMouseChildren(false);
    return g;
}

// The badge over the top-left corner: a sun-yellow disc with a parcel and an arrow into it,
// which says "something is being brought to the tablet" without words.
std::shared_ptr<Shape> badge()
{
    auto s = std::make_shared<Shape>();
    Graphics& g = s->graphics();
    g.lineStyle(kOutlineWidth, palette::kOutline);
    g.beginFill(palette::kSun);
    g.drawCircle(0, 0, 26);
    g.endFill();
    g.lineStyle(3, palette::kOutline);
    g.beginFill(palette::kOrange);
    g.drawRoundRect(-13, 0, 26, 14, 5);
    g.endFill();
    g.beginFill(palette::kWhite);
    g.moveTo(-4, -17);
    g.lineTo(4, -17);
    g.lineTo(4, -6);
    g.lineTo(10, -6);
    g.lineTo(0, 5);
    g.lineTo(-10, -6);
    g.lineTo(-4, -6);
    g.lineTo(-4, -17);
    g.endFill();
    s->setPosition(kLeft + 12, kTop + 10);
    return s;
}

}

std::shared_ptr<platform::MovieClip> msgbox::create()
{
    auto clip = std::make_shared<platform::MovieClip>();
    clip->setName(kSymbol);
    clip->stop();

    Graphics& g = clip->graphics();
    art::drawPanel(g, kLeft, kTop, kWidth, kHeight, kCorner * 2, palette::kCream, kOutlineWidth, { 4, 9, 0.22 });
    // The sky band at the top keeps the outline.
    g.lineStyle(kOutlineWidth, palette::kOutline);
    g.beginFill(palette::kSky);
    topRoundedBox(g, kLeft, kTop, kWidth, kBandHeight, kCorner);
    g.endFill();
    // Three dots in the corner across from the badge, the panel's small flourish.
    g.lineStyle(2.5, palette::kOutline);
    const std::uint32_t dots[] = { palette::kPink, palette::kSun, palette::kGrass };
    for (int i = 0; i < 3; ++i) {
        g.beginFill(dots[i]);
        g.drawCircle(kLeft + kWidth - 24 - i * 14, kTop + kHeight - 16, 5);
        g.endFill();
    }

    auto title
        = clip->addChild(textField("titletxt", kLeft + 36, kTop + 8, kWidth - 50, 32, 15, true, palette::kOutline));
    title->setText("Asset Installation");
    auto body = clip->addChild(textField("bodytxt", kLeft + 14, kTop + kBandHeight + 14, kWidth - 28,
        kGaugeY - (kTop + kBandHeight + 14) - 4, 11.5, false, palette::kOutline));
    body->setWordWrap(true);
    body->setMultiline(true);
    body->setText("Please wait...");

    clip->addChild(gauge());
    clip->addChild(button("okbut", "OK", palette::kGreen, palette::kWhite, kLeftButtonX));
    clip->addChild(button("retrybut", "Retry", palette::kSun, palette::kOutline, kLeftButtonX));
    clip->addChild(button("cancelbut", "Cancel", palette::kCoral, palette::kWhite, kRightButtonX));
    clip->addChild(badge());
    return clip;
}

void msgbox::registerSymbol(platform::Library& library)
{
    library.addClip(kSymbol, [] { return create(); });
}

namespace {
// The panel is a shared symbol: every module finds it by name through its library's fallback
// on the global one, the intro included.
[[maybe_unused]] const bool kRegistered = (msgbox::registerSymbol(), true);
}

} // namespace vk
