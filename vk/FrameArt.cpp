#include "vk/FrameArt.h"

#include "platform/MovieClip.h"
#include "platform/SimpleButton.h"
#include "platform/SvgImage.h"
#include "platform/SvgPicture.h"
#include "platform/TextField.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"
#include "vk/SvgText.h"

#include <algorithm>
#include <map>
#include <string>

namespace vk::frameart {

using namespace platform;

namespace {

// The red of the clock's time-up word: as strong as an alarm, and dark enough to read at
// 5 : 1 on white.
constexpr std::uint32_t kAlarmRed = 0xD62839;

// A picture parsed once per process and shared by every instance made from it.
std::shared_ptr<SvgPicture> picture(const char* svg)
{
    // Keyed by the address of the text, which is one per drawing.
    static std::map<const char*, std::shared_ptr<SvgPicture>> parsed;
    auto& p = parsed[svg];
    if (!p)
        p = SvgPicture::fromString(vk::svg::paint(svg));
    return p;
}

// The picture with its own point (left, top) placed at the holder's origin, so that a symbol
// can have its origin where the widgets expect it (the centre of a button, of the clock).
std::shared_ptr<Sprite> placed(const char* svg, double left, double top)
{
    auto holder = std::make_shared<Sprite>();
    auto image = holder->addChild(std::make_shared<SvgImage>(picture(svg)));
    image->setPosition(left, top);
    return holder;
}

std::shared_ptr<TextField> label(
    double size, std::uint32_t color, double width, double height, TextFormatAlign align = TextFormatAlign::Left)
{
    auto t = std::make_shared<TextField>();
    TextFormat format("IslandFont", size, color, true);
    format.align = align;
    t->setDefaultTextFormat(format);
    t->setEmbedFonts(true);
    t->setSelectable(false);
    t->setWidth(width);
    t->setHeight(height);
    return t;
}

// A button in the application's one look whose face is the picture `svg`, placed as above.
std::shared_ptr<SimpleButton> button(const char* svg, double left, double top)
{
    return art::makeButton([=] { return placed(svg, left, top); });
}

// The round buttons of the bar, 60 x 60 with the centre at (30, 30).
const char* const kStart = R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60">
<circle cx="30" cy="32.5" r="25" fill="#000" opacity="0.2"/>
<circle cx="30" cy="30" r="25" fill="{green}" stroke="{outline}" stroke-width="3"/>
<path d="M13 24 A18 18 0 0 1 30 12" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity="0.45"/>
<path d="M24 17.5 L42 30 L24 42.5 Z" fill="#fff" stroke="{outline}" stroke-width="2.5" stroke-linejoin="round"/>
</svg>)";
// Greyed out and opaque, so that it hides the start button and takes its taps.
const char* const kStartCover = R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60">
<circle cx="30" cy="32.5" r="25" fill="#000" opacity="0.12"/>
<circle cx="30" cy="30" r="25" fill="#CBD0D8" stroke="#7D8494" stroke-width="3"/>
<path d="M24 17.5 L42 30 L24 42.5 Z" fill="#EEF0F3" stroke="#7D8494" stroke-width="2.5" stroke-linejoin="round"/>
</svg>)";
const char* const kBack = R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60">
<circle cx="30" cy="32.5" r="25" fill="#000" opacity="0.2"/>
<circle cx="30" cy="30" r="25" fill="{coral}" stroke="{outline}" stroke-width="3"/>
<path d="M13 24 A18 18 0 0 1 30 12" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity="0.45"/>
<path d="M15.5 30 L29 17.5 L29 24.5 L43 24.5 L43 35.5 L29 35.5 L29 42.5 Z" fill="#fff" stroke="{outline}" stroke-width="2.5" stroke-linejoin="round"/>
</svg>)";

// The bar's body, a cream pill whose left end the clock covers.
const char* const kBarBody = R"(<svg xmlns="http://www.w3.org/2000/svg" width="184" height="60">
<rect x="4" y="6" width="176" height="50" rx="25" fill="#000" opacity="0.18"/>
<rect x="3" y="3" width="176" height="50" rx="25" fill="{cream}" stroke="{outline}" stroke-width="3"/>
<rect x="40" y="9" width="132" height="8" rx="4" fill="#fff" opacity="0.8"/>
</svg>)";

// The level panel, 272 x 228, and its three options, 248 x 54.
const char* const kLevelPanel = R"(<svg xmlns="http://www.w3.org/2000/svg" width="276" height="232">
<rect x="5" y="6" width="268" height="224" rx="24" fill="#000" opacity="0.18"/>
<rect x="2" y="2" width="268" height="224" rx="24" fill="{cream}" stroke="{outline}" stroke-width="4"/>
<path d="M174 226 L190 240 L206 226" fill="{cream}" stroke="{outline}" stroke-width="4" stroke-linejoin="round"/>
<rect x="172" y="220" width="36" height="5" fill="{cream}"/>
</svg>)";
const char* const kOption1 = R"(<svg xmlns="http://www.w3.org/2000/svg" width="252" height="58">
<rect x="3" y="5" width="246" height="50" rx="18" fill="#000" opacity="0.18"/>
<rect x="2" y="2" width="246" height="50" rx="18" fill="{green}" stroke="{outline}" stroke-width="3"/>
<rect x="14" y="7" width="222" height="9" rx="4.5" fill="#fff" opacity="0.3"/>
<path id="s" d="M214 14 L218.7 23.5 L229 25 L221.5 32.3 L223.3 42.6 L214 37.7 L204.7 42.6 L206.5 32.3 L199 25 L209.3 23.5 Z" fill="{sun}" stroke="{outline}" stroke-width="2.5" stroke-linejoin="round"/>
</svg>)";
const char* const kOption2 = R"(<svg xmlns="http://www.w3.org/2000/svg" width="252" height="58">
<rect x="3" y="5" width="246" height="50" rx="18" fill="#000" opacity="0.18"/>
<rect x="2" y="2" width="246" height="50" rx="18" fill="{orange}" stroke="{outline}" stroke-width="3"/>
<rect x="14" y="7" width="222" height="9" rx="4.5" fill="#fff" opacity="0.3"/>
<g fill="{sun}" stroke="{outline}" stroke-width="2.5" stroke-linejoin="round">
<path d="M222 14 L226.7 23.5 L237 25 L229.5 32.3 L231.3 42.6 L222 37.7 L212.7 42.6 L214.5 32.3 L207 25 L217.3 23.5 Z"/>
<path d="M194 14 L198.7 23.5 L209 25 L201.5 32.3 L203.3 42.6 L194 37.7 L184.7 42.6 L186.5 32.3 L179 25 L189.3 23.5 Z"/>
</g>
</svg>)";
const char* const kOption3 = R"(<svg xmlns="http://www.w3.org/2000/svg" width="252" height="58">
<rect x="3" y="5" width="246" height="50" rx="18" fill="#000" opacity="0.18"/>
<rect x="2" y="2" width="246" height="50" rx="18" fill="{coral}" stroke="{outline}" stroke-width="3"/>
<rect x="14" y="7" width="222" height="9" rx="4.5" fill="#fff" opacity="0.3"/>
<g fill="{sun}" stroke="{outline}" stroke-width="2.5" stroke-linejoin="round">
<path d="M224 14 L228.7 23.5 L239 25 L231.5 32.3 L233.3 42.6 L224 37.7 L214.7 42.6 L216.5 32.3 L209 25 L219.3 23.5 Z"/>
<path d="M198 14 L202.7 23.5 L213 25 L205.5 32.3 L207.3 42.6 L198 37.7 L188.7 42.6 L190.5 32.3 L183 25 L193.3 23.5 Z"/>
<path d="M172 14 L176.7 23.5 L187 25 L179.5 32.3 L181.3 42.6 L172 37.7 L162.7 42.6 L164.5 32.3 L157 25 L167.3 23.5 Z"/>
</g>
</svg>)";

// A red alarm clock with two yellow bells, centred on (125, 130) of the drawing: the ring has
// a radius of 100 and the white face 80, so the pie of radius 70 leaves a white rim.
const char* const kClockFace
    = R"(<svg xmlns="http://www.w3.org/2000/svg" width="250" height="256" viewBox="-125 -130 250 256">
<g stroke="{outline}" stroke-linecap="round" stroke-linejoin="round">
<path d="M-58 76 L-74 100 M58 76 L74 100" stroke-width="18"/>
<path d="M-58 76 L-74 100 M58 76 L74 100" stroke="{coral}" stroke-width="6"/>
<path d="M-34 -110 Q0 -134 34 -110" fill="none" stroke-width="12"/>
<path d="M0 -100 L0 -120" stroke-width="12"/>
<circle cx="-68" cy="-80" r="34" fill="{sun}" stroke-width="9"/>
<circle cx="68" cy="-80" r="34" fill="{sun}" stroke-width="9"/>
<circle cx="0" cy="5" r="100" fill="#000" stroke="none" opacity="0.18"/>
<circle cx="0" cy="0" r="100" fill="{coral}" stroke-width="10"/>
<path d="M-72 -52 A86 86 0 0 1 -20 -86" fill="none" stroke="#fff" stroke-width="9" opacity="0.5"/>
<circle cx="0" cy="0" r="80" fill="{white}" stroke-width="6"/>
</g>
<g fill="{outline}">
<circle cx="0" cy="-75" r="3.5"/><circle cx="75" cy="0" r="3.5"/><circle cx="0" cy="75" r="3.5"/><circle cx="-75" cy="0" r="3.5"/>
</g>
</svg>)";

const char* const kYes = R"(<svg xmlns="http://www.w3.org/2000/svg" width="224" height="150">
<rect x="8" y="16" width="208" height="126" rx="40" fill="#000" opacity="0.2"/>
<rect x="6" y="8" width="208" height="126" rx="40" fill="{green}" stroke="{outline}" stroke-width="8"/>
<rect x="30" y="20" width="160" height="18" rx="9" fill="#fff" opacity="0.3"/>
<path d="M66 74 L98 104 L156 42" fill="none" stroke="{outline}" stroke-width="36" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M66 74 L98 104 L156 42" fill="none" stroke="#fff" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)";
const char* const kNo = R"(<svg xmlns="http://www.w3.org/2000/svg" width="224" height="150">
<rect x="8" y="16" width="208" height="126" rx="40" fill="#000" opacity="0.2"/>
<rect x="6" y="8" width="208" height="126" rx="40" fill="{coral}" stroke="{outline}" stroke-width="8"/>
<rect x="30" y="20" width="160" height="18" rx="9" fill="#fff" opacity="0.3"/>
<path d="M82 42 L138 98 M138 42 L82 98" fill="none" stroke="{outline}" stroke-width="36" stroke-linecap="round"/>
<path d="M82 42 L138 98 M138 42 L82 98" fill="none" stroke="#fff" stroke-width="20" stroke-linecap="round"/>
</svg>)";

// A four-pointed twinkle, centred on (26, 26).
const char* const kSparkle = R"(<svg xmlns="http://www.w3.org/2000/svg" width="52" height="52" viewBox="-26 -26 52 52">
<path d="M0 -23 C3.5 -7 7 -3.5 23 0 C7 3.5 3.5 7 0 23 C-3.5 7 -7 3.5 -23 0 C-7 -3.5 -3.5 -7 0 -23 Z" fill="{sun}" stroke="{outline}" stroke-width="2.5" stroke-linejoin="round"/>
<circle cx="0" cy="0" r="4.5" fill="#fff"/>
<circle cx="-3" cy="-11" r="1.8" fill="#fff" opacity="0.9"/>
</svg>)";

}

HintBackground::HintBackground() { draw(100); }

HintBackground::~HintBackground() = default;

void HintBackground::setWidth(double w) { draw(w < kHeight ? kHeight : w); }

void HintBackground::draw(double width)
{
    // Everything, outline and shadow included, stays inside 0..width, so that the tag is exactly
    // as wide as the bar asks.
    constexpr double kLine = 2.5;
    auto& g = graphics();
    g.clear();
    g.beginFill(palette::kShadow, 0.18);
    g.drawRoundRect(kLine, kLine + 2, width - kLine, kHeight - kLine, 18);
    g.endFill();
    g.lineStyle(kLine, palette::kOutline);
    g.beginFill(palette::kSun);
    g.drawRoundRect(kLine / 2, kLine / 2, width - kLine, kHeight - kLine - 2, 18);
    g.endFill();
}

std::shared_ptr<DisplayObject> makeNavPanel()
{
    auto bar = std::make_shared<MovieClip>();
    auto body = bar->addChild(std::make_shared<SvgImage>(picture(kBarBody)));
    body->setPosition(32, 7);
    body->setName("bg");

    auto start = bar->addChild(button(kStart, -30, -30));
    start->setName("startbut");
    start->setPosition(124, 35);
    auto cover = bar->addChild(placed(kStartCover, -30, -30));
    cover->setName("startbut_disabled");
    cover->setPosition(124, 35);
    auto back = bar->addChild(button(kBack, -30, -30));
    back->setName("closebut");
    back->setPosition(180, 35);

    auto levels = bar->addChild(std::make_shared<Sprite>());
    levels->setName("levelpanel");
    levels->setPosition(-66, -235);
    levels->addChild(std::make_shared<SvgImage>(picture(kLevelPanel)));
    auto title = levels->addChild(label(19, palette::kOutline, 268, 32, TextFormatAlign::Center));
    title->setName("title");
    title->setPosition(2, 9);
    title->setMouseEnabled(false);
    const char* options[] = { kOption1, kOption2, kOption3 };
    for (int i = 0; i < 3; ++i) {
        auto option = levels->addChild(std::make_shared<Sprite>());
        option->setName("option" + std::to_string(i + 1));
        option->setButtonMode(true);
        option->setPosition(12, 44 + 58 * i);
        option->addChild(std::make_shared<SvgImage>(picture(options[i])));
        auto text = option->addChild(label(26, palette::kWhite, 170, 40));
        text->setName("optiontxt");
        text->setPosition(16, 7);
        // A dark outline thick enough for the white word to read on the green, orange and red.
        text->setFilters({ GlowFilter { palette::kOutline, 1, 6, 6, 16, 2 } });
    }

    auto hint = bar->addChild(std::make_shared<Sprite>());
    hint->setName("hintpanel");
    hint->setMouseEnabled(false);
    hint->setMouseChildren(false);
    auto panel = hint->addChild(std::make_shared<HintBackground>());
    panel->setName("panel");
    auto txt = hint->addChild(label(20, palette::kOutline, 100, 30));
    txt->setName("txt");
    txt->setAutoSize(TextFieldAutoSize::Left);
    txt->setPosition(15, 2);
    return bar;
}

std::shared_ptr<DisplayObject> makeClockAlarm()
{
    auto clock = std::make_shared<MovieClip>();
    auto face = clock->addChild(std::make_shared<SvgImage>(picture(kClockFace)));
    face->setPosition(-125, -130);
    auto inner = clock->addChild(std::make_shared<Sprite>());
    inner->setName("inner");
    auto pie = inner->addChild(std::make_shared<Sprite>());
    pie->setName("greencircle");
    auto cap = inner->addChild(std::make_shared<Shape>());
    cap->graphics().lineStyle(4, palette::kOutline);
    cap->graphics().beginFill(palette::kSun);
    cap->graphics().drawCircle(0, 0, 11);
    cap->graphics().endFill();
    // Above the clock, large enough to read at the small scale the bar shows the clock at: alarm
    // red on a white halo, which a dark outline keeps apart from the sky.
    auto text = inner->addChild(label(88, kAlarmRed, 520, 116, TextFormatAlign::Center));
    text->setName("txt1");
    text->setPosition(-260, -250);
    text->setMouseEnabled(false);
    text->setFilters(
        { GlowFilter { palette::kWhite, 1, 12, 12, 16, 2 }, GlowFilter { palette::kOutline, 1, 5, 5, 16, 2 } });
    return clock;
}

std::shared_ptr<DisplayObject> makeYesButton() { return button(kYes, -110, -71); }

std::shared_ptr<DisplayObject> makeNoButton() { return button(kNo, -110, -71); }

std::shared_ptr<DisplayObject> makeSparkle()
{
    auto sparkle = std::make_shared<MovieClip>();
    auto image = sparkle->addChild(std::make_shared<SvgImage>(picture(kSparkle)));
    image->setPosition(-26, -26);
    sparkle->setMouseEnabled(false);
    return sparkle;
}

} // namespace vk::frameart
