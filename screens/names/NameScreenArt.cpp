/*
 * Builds the whole static picture of a 1024 by 768 screen out of SVG text, text fields and drawn
 * rectangles, and attaches no behaviour to it. Each SVG template goes through picture(), which
 * fills in its colours and parses it into an image. label(), button() and musicButton() wrap such
 * images and texts into display objects, and helpPanel() combines them into one box.
 * addNameScreenArt() adds the results to the caller's container in painting order, so a later
 * child covers an earlier one. Nothing is kept here afterwards: outside code reaches the pieces by
 * their instance names, which therefore have to stay stable.
 */
#include "NameScreenArt.h"

#include "platform/Filters.h"
#include "platform/MovieClip.h"
#include "platform/SimpleButton.h"
#include "platform/SvgImage.h"
#include "platform/SvgPicture.h"
#include "platform/TextField.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"
#include "vk/SvgText.h"

#include <string_view>

// A sunny hillside with a wooden name board in the middle: the child's name goes on the board,
// Mibo stands on the hill to its right. Round, outlined buttons with pictures instead of words
// where a picture says it (back, music on and off, help), and one big green OK.

namespace names {

using namespace platform;
namespace pal = vk::palette;

namespace {

// The hint's brown, a shade deeper than the palette's, to read at 6 : 1 on the cream board.
constexpr std::uint32_t kHintBrown = 0x7A4E2D;
// White words on the coloured buttons and the help panel's purple header read by the art's
// dark line around them.
const GlowFilter kWhiteWordOutline { pal::kOutline, 1, 6, 6, 16, 2 };

// Names in braces, such as {sky}, are not SVG, so this text is only usable after vk::svg::paint.
// Elements paint in order: the posts start at y 500 and the board ends at 522, so the board hides
// their tops. The cream area spans x 210 to 750 and y 300 to 504, and the title and hint are
// placed by those numbers in addNameScreenArt; moving the board means moving them too.
constexpr std::string_view kBackgroundSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="768">
<defs>
  <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="{sky}"/><stop offset="1" stop-color="#D4F0FF"/>
  </linearGradient>
</defs>
<rect width="1024" height="768" fill="url(#sky)"/>
<g transform="translate(214,156)" stroke="{outline}" stroke-width="5" stroke-linecap="round">
  <g stroke="{sun}" stroke-width="9">
    <line x1="0" y1="-66" x2="0" y2="-86"/><line x1="0" y1="66" x2="0" y2="86"/>
    <line x1="-66" y1="0" x2="-86" y2="0"/><line x1="66" y1="0" x2="86" y2="0"/>
    <line x1="47" y1="47" x2="61" y2="61"/><line x1="-47" y1="47" x2="-61" y2="61"/>
    <line x1="47" y1="-47" x2="61" y2="-61"/><line x1="-47" y1="-47" x2="-61" y2="-61"/>
  </g>
  <circle r="52" fill="{sun}"/>
  <circle cx="-17" cy="-8" r="5" fill="{outline}" stroke="none"/>
  <circle cx="17" cy="-8" r="5" fill="{outline}" stroke="none"/>
  <path d="M-20 14 Q0 32 20 14" fill="none"/>
</g>
<g fill="{white}" stroke="{outline}" stroke-width="4" stroke-linejoin="round">
  <path transform="translate(560,60)" d="M20 60 a20 20 0 0 1 5 -38 a30 30 0 0 1 55 -12 a26 26 0 0 1 48 14 a22 22 0 0 1 2 36 z"/>
  <path transform="translate(22,250) scale(0.8)" d="M20 60 a20 20 0 0 1 5 -38 a30 30 0 0 1 55 -12 a26 26 0 0 1 48 14 a22 22 0 0 1 2 36 z"/>
  <path transform="translate(770,150) scale(0.7)" d="M20 60 a20 20 0 0 1 5 -38 a30 30 0 0 1 55 -12 a26 26 0 0 1 48 14 a22 22 0 0 1 2 36 z"/>
</g>
<path d="M-10 598 C170 530 380 560 540 590 C700 620 860 520 1040 548 L1040 780 L-10 780 Z"
  fill="#5FB040" stroke="{outline}" stroke-width="5" stroke-linejoin="round"/>
<path d="M-10 660 C200 600 420 640 600 630 C780 620 900 560 1040 580 L1040 780 L-10 780 Z"
  fill="{grass}" stroke="{outline}" stroke-width="5" stroke-linejoin="round"/>
<ellipse cx="884" cy="580" rx="104" ry="13" fill="#000000" opacity="0.16"/>
<g stroke="{outline}" stroke-width="4">
  <rect x="266" y="500" width="30" height="130" rx="6" fill="{brown}"/>
  <rect x="664" y="500" width="30" height="130" rx="6" fill="{brown}"/>
  <rect x="192" y="282" width="576" height="240" rx="22" fill="{brown}" stroke-width="5"/>
  <rect x="210" y="300" width="540" height="204" rx="14" fill="{cream}"/>
</g>
<g fill="#7A4A2E">
  <circle cx="201" cy="291" r="4"/><circle cx="759" cy="291" r="4"/>
  <circle cx="201" cy="513" r="4"/><circle cx="759" cy="513" r="4"/>
</g>
<g stroke="{outline}" stroke-width="3">
  <g transform="translate(90,690)"><line x1="0" y1="0" x2="0" y2="34" stroke="{grassDeep}" stroke-width="5"/>
    <circle r="13" fill="{pink}"/><circle r="5" fill="{sun}"/></g>
  <g transform="translate(150,718)"><line x1="0" y1="0" x2="0" y2="34" stroke="{grassDeep}" stroke-width="5"/>
    <circle r="11" fill="{white}"/><circle r="4" fill="{sun}"/></g>
  <g transform="translate(820,684)"><line x1="0" y1="0" x2="0" y2="34" stroke="{grassDeep}" stroke-width="5"/>
    <circle r="13" fill="{orange}"/><circle r="5" fill="{sun}"/></g>
  <g transform="translate(960,700)"><line x1="0" y1="0" x2="0" y2="34" stroke="{grassDeep}" stroke-width="5"/>
    <circle r="12" fill="{pink}"/><circle r="4" fill="{sun}"/></g>
  <g transform="translate(40,640)"><line x1="0" y1="0" x2="0" y2="30" stroke="{grassDeep}" stroke-width="5"/>
    <circle r="10" fill="{purple}"/><circle r="4" fill="{sun}"/></g>
</g>
</svg>)svg";

// Round button faces, 84 × 84 with the circle's centre at (42, 42).
constexpr std::string_view kBackSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84">
<circle cx="42" cy="42" r="38" fill="{coral}" stroke="{outline}" stroke-width="5"/>
<g fill="none" stroke-linecap="round" stroke-linejoin="round">
  <path d="M60 42 H26 M40 27 L25 42 L40 57" stroke="{outline}" stroke-width="16"/>
  <path d="M60 42 H26 M40 27 L25 42 L40 57" stroke="{white}" stroke-width="8"/>
</g>
</svg>)svg";

// A fragment, not a document: it has neither an opening nor a closing svg tag. musicButton() puts
// the opening tag before it and one of the two endings below after it.
constexpr std::string_view kSpeakerSvg = R"svg(
<circle cx="42" cy="42" r="38" fill="{skyDeep}" stroke="{outline}" stroke-width="5"/>
<path d="M20 34 H30 L44 22 V62 L30 50 H20 Z" fill="{white}" stroke="{outline}" stroke-width="4"
  stroke-linejoin="round"/>)svg";

// Carries the closing svg tag for the joined text. The waves are drawn twice, 11 wide in the
// outline colour and then 5 wide in white, which leaves a dark rim of (11 - 5) / 2 = 3 on each
// side.
constexpr std::string_view kMusicOnSvg = R"svg(
<g fill="none" stroke-linecap="round">
  <path d="M52 32 Q59 42 52 52 M58 24 Q71 42 58 60" stroke="{outline}" stroke-width="11"/>
  <path d="M52 32 Q59 42 52 52 M58 24 Q71 42 58 60" stroke="{white}" stroke-width="5"/>
</g>
</svg>)svg";

// The other ending, also with the closing tag. The cross gets the same 3 px rim from widths 13 and
// 7.
constexpr std::string_view kMusicOffSvg = R"svg(
<g fill="none" stroke-linecap="round">
  <path d="M52 32 L68 52 M68 32 L52 52" stroke="{outline}" stroke-width="13"/>
  <path d="M52 32 L68 52 M68 32 L52 52" stroke="{coral}" stroke-width="7"/>
</g>
</svg>)svg";

constexpr std::string_view kHelpSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<circle cx="32" cy="32" r="28" fill="{purple}" stroke="{outline}" stroke-width="5"/>
</svg>)svg";

// A stroke lies half inside and half outside its shape, so the rectangle is inset by 2.5: 2.5 + 83
// + 2.5 = 88 fills the width exactly and the outline is not cut off.
constexpr std::string_view kOkSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="88" height="66">
<rect x="2.5" y="2.5" width="83" height="61" rx="18" fill="{green}" stroke="{outline}" stroke-width="5"/>
<path d="M16 14 Q44 8 72 14" fill="none" stroke="{white}" stroke-width="5" stroke-linecap="round" opacity="0.45"/>
</svg>)svg";

// The header path repeats the card's top corners, radius 30 at an inset of 3, so both outlines
// coincide. It ends at y 84, and the panel's title has to fit above that.
constexpr std::string_view kPanelSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="680" height="500">
<rect x="3" y="3" width="674" height="494" rx="30" fill="{cream}" stroke="{outline}" stroke-width="6"/>
<path d="M3 84 V33 Q3 3 33 3 H647 Q677 3 677 33 V84 Z" fill="{purple}" stroke="{outline}" stroke-width="6"
  stroke-linejoin="round"/>
</svg>)svg";

constexpr std::string_view kChipSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="280" height="52">
<rect x="2" y="2" width="276" height="48" rx="12" fill="{white}" stroke="{outline}" stroke-width="3"/>
</svg>)svg";

// textsFor() fills these by position, so the order of the fields must match the order of the
// strings in both languages.
struct Texts {
    std::string title;
    std::string hint;
    std::string helpTitle;
    std::string removeOne;
    std::string removeAll;
};

Texts textsFor(const std::string& lang)
{
    // The no-break space ties the star to the word before it, so a wrapped line can't begin with a
    // lone star.
    if (lang == "a")
        return { "Wat is jou naam?", "Tik jou naam in, of kies dit uit die lys.", "Name uitvee",
            "Om een naam uit te vee, tik die naam met 'n\u00A0* agteraan en druk OK. Byvoorbeeld:",
            "Om al die name uit te vee, tik dit en druk OK:" };
    return { "What is your name?", "Type your name, or pick it from the list.", "Removing names",
        "To remove one name, type the name with a\u00A0* at the end and tap OK. For example:",
        "To remove all names, type this and tap OK:" };
}

// Makes a new image at each call, so the same template can be shown twice, as the chip is in the
// help panel.
std::shared_ptr<SvgImage> picture(std::string_view svg)
{
    return std::make_shared<SvgImage>(SvgPicture::fromString(vk::svg::paint(svg)));
}

// With `wrap` the width is a fixed column and the text runs over several lines; without it the
// text stays on one line.
std::shared_ptr<TextField> label(const std::string& text, double size, std::uint32_t color, bool bold, double x,
    double y, double width, TextFormatAlign align = TextFormatAlign::Center, bool wrap = false)
{
    auto t = std::make_shared<TextField>();
    TextFormat f("IslandFont", size, color, bold);
    f.align = align;
    t->setDefaultTextFormat(f);
    t->setEmbedFonts(true);
    t->setSelectable(false);
    // Labels lie over button faces and the board, and must not become the target of a tap
    // themselves.
    t->setMouseEnabled(false);
    t->setWordWrap(wrap);
    t->setMultiline(wrap);
    t->setPosition(x, y);
    t->setWidth(width);
    t->setText(text);
    // Comes after the width and the text, because callers read height() straight away to place
    // things by it. A wrapped label takes Left even when its lines are centred; the centring of
    // the lines comes from the format.
    t->setAutoSize(align == TextFormatAlign::Center && !wrap ? TextFieldAutoSize::Center : TextFieldAutoSize::Left);
    return t;
}

// One picture of a button: its face, and a label over it when it has one.
std::shared_ptr<DisplayObject> buttonState(std::string_view svg, const std::string& text, double textSize)
{
    auto state = std::make_shared<Sprite>();
    auto face = state->addChild(picture(svg));
    if (!text.empty()) {
        double w = face->width(), h = face->height();
        auto t = state->addChild(label(text, textSize, pal::kWhite, true, 0, 0, w));
        t->setFilters({ kWhiteWordOutline });
        // Centres the label on the face and lifts it by 1. With a face 66 high and a text 40 high,
        // y is (66 - 40) / 2 - 1 = 12.
        t->setY((h - t->height()) / 2 - 1);
    }
    return state;
}

// A button in the application's one look, made from its face; its origin is the face's top-left
// corner.
std::shared_ptr<SimpleButton> button(
    const std::string& name, std::string_view svg, double x, double y, const std::string& text = {}, double size = 0)
{
    // makeButton gets a builder instead of a finished sprite, so each call yields a separate face
    // and label. The captures are references to this function's parameters and must not be used
    // after it returns.
    auto b = vk::art::makeButton([&] { return buttonState(svg, text, size); });
    b->setName(name);
    b->setPosition(x, y);
    return b;
}

// The music buttons are clips that act as buttons: a speaker that says the music is on (tap to
// mute) or off (tap to unmute).
std::shared_ptr<MovieClip> musicButton(const std::string& name, bool musicOn)
{
    auto clip = std::make_shared<MovieClip>();
    clip->setName(name);
    std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="84" height="84">)svg";
    svg += kSpeakerSvg;
    svg += musicOn ? kMusicOnSvg : kMusicOffSvg;
    clip->addChild(picture(svg));
    clip->setButtonMode(true);
    // Makes the clip itself the target of a tap, not the picture inside it.
    clip->setMouseChildren(false);
    // Both music buttons share this place. 916 + 84 = 1000 leaves 24 to the right edge, the same
    // margin the back button has on the left.
    clip->setPosition(916, 24);
    return clip;
}

// The box stays at (0, 0), so its children are placed in screen coordinates.
std::shared_ptr<Sprite> helpPanel(const Texts& texts)
{
    auto box = std::make_shared<Sprite>();
    box->setName("msgbox");
    // The whole screen dims behind the panel and takes the taps that miss it.
    box->graphics().beginFill(0x000000, 0.35);
    box->graphics().drawRect(0, 0, 1024, 768);
    box->graphics().endFill();

    // The panel is 680 wide, and (1024 - 680) / 2 = 172 centres it across the screen.
    constexpr double left = 172, top = 130;
    box->addChild(picture(kPanelSvg))->setPosition(left, top);
    box->addChild(label(texts.helpTitle, 38, pal::kWhite, true, left, top + 18, 680))
        ->setFilters({ kWhiteWordOutline });
    auto one = box->addChild(
        label(texts.removeOne, 28, pal::kOutline, false, left + 44, top + 108, 592, TextFormatAlign::Center, true));
    // The rest of the column follows the measured height of the text, which differs by language. A
    // text 70 high starting at 238 puts the chip at 320 and the next text at 392, 20 below the 52
    // high chip.
    double chipY = one->y() + one->height() + 12;
    box->addChild(picture(kChipSvg))->setPosition(372, chipY);
    // The two samples are the same in both languages; only the sentences around them are
    // translated.
    box->addChild(label("ANNA*", 30, pal::kOutline, true, 372, chipY + 5, 280));
    auto all = box->addChild(
        label(texts.removeAll, 28, pal::kOutline, false, left + 44, chipY + 72, 592, TextFormatAlign::Center, true));
    chipY = all->y() + all->height() + 12;
    box->addChild(picture(kChipSvg))->setPosition(372, chipY);
    box->addChild(label("DELETE ALL", 30, pal::kOutline, true, 372, chipY + 5, 280));
    // This button is fixed at y 544 while the column above it grows. The second chip ends at 386
    // plus the heights of both texts, so together they may take 158 before it touches the button.
    box->addChild(button("okbut", kOkSvg, 468, top + 500 - 86, "OK", 34));
    return box;
}

}

void addNameScreenArt(DisplayObjectContainer& screen, const std::string& lang)
{
    Texts texts = textsFor(lang);

    auto bg = screen.addChild(std::make_shared<MovieClip>());
    bg->setName("bg");
    bg->addChild(picture(kBackgroundSvg));
    bg->addChild(label(texts.title, 46, pal::kOutline, true, 210, 318, 540));
    bg->addChild(label(texts.hint, 24, kHintBrown, false, 210, 378, 540));

    // The help and OK faces differ in height, 64 and 66, so their y differs by 1 to put both
    // centres at 458.
    screen.addChild(button("delbut", kHelpSvg, 258, 426, "?", 40));
    screen.addChild(button("okbut", kOkSvg, 670, 425, "OK", 34));
    screen.addChild(button("backbut", kBackSvg, 24, 24));
    screen.addChild(musicButton("mutebut", true));
    screen.addChild(musicButton("unmutebut", false));
    screen.addChild(helpPanel(texts));

    // Added last so that it covers the help panel as well.
    auto black = screen.addChild(std::make_shared<MovieClip>());
    black->setName("blackscreen");
    black->graphics().beginFill(0x000000);
    black->graphics().drawRect(0, 0, 1024, 768);
    black->graphics().endFill();
    // A shape over the whole screen would otherwise take the taps meant for the buttons beneath
    // it.
    black->setMouseEnabled(false);
    black->setMouseChildren(false);
}

}
