/*
 * Builds the drawn parts of the maths menu: the room, the curtain, the captions and the back
 * buttons. Each make function returns a new display object that the caller places, shows and
 * hides, and no state is kept here between calls. The room and the button face are SVG texts with
 * colour names in braces, which pass through vk::svg::paint before they are parsed. Captions are
 * drawn with graphics calls instead and come out without words, so setCaption has to follow
 * makeCaption before there is anything to read.
 */
#include "activities/wiskunde/menu/MathsMenuArt.h"

#include "platform/Shape.h"
#include "platform/SimpleButton.h"
#include "platform/Stage.h"
#include "platform/SvgImage.h"
#include "platform/SvgPicture.h"
#include "platform/TextField.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"
#include "vk/SvgText.h"

#include <cstdio>

namespace wiskunde::art {

namespace {

namespace pal = vk::palette;

// The room: a striped wall under a string of flags, a picture of shapes and a clock on the wall,
// the key rack across the middle (its pegs are drawn apart, where the tags hang), and on the floor
// an abacus, a basket of fruit and a stack of counting blocks.
const char* const kRoom
    = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="768" stroke-linejoin="round" stroke-linecap="round">
<defs>
<pattern id="stripes" width="80" height="620" patternUnits="userSpaceOnUse">
<rect x="22" y="0" width="36" height="620" fill="#FFE49A" opacity="0.55"/>
</pattern>
</defs>
<rect width="1024" height="620" fill="#FFF1C4"/>
<rect width="1024" height="620" fill="url(#stripes)"/>

<path d="M210 30 Q600 96 1030 34" fill="none" stroke="{outline}" stroke-width="4"/>
<circle cx="210" cy="30" r="6" fill="#D7DBE3" stroke="{outline}" stroke-width="3"/>
<g stroke="{outline}" stroke-width="4">
<path d="M250 36 L296 42 L268 84 Z" fill="{coral}"/>
<path d="M330 47 L376 53 L346 94 Z" fill="{sun}"/>
<path d="M410 55 L456 59 L428 101 Z" fill="{green}"/>
<path d="M492 60 L538 62 L512 105 Z" fill="{skyDeep}"/>
<path d="M574 62 L620 62 L596 106 Z" fill="{purple}"/>
<path d="M656 61 L702 59 L680 103 Z" fill="{pink}"/>
<path d="M738 57 L784 53 L764 97 Z" fill="{orange}"/>
<path d="M820 50 L866 45 L848 89 Z" fill="{coral}"/>
<path d="M902 42 L948 36 L932 80 Z" fill="{sun}"/>
<path d="M984 34 L1024 29 L1016 72 Z" fill="{green}"/>
</g>

<g transform="translate(44 250)">
<rect x="6" y="10" width="132" height="156" rx="10" fill="#000000" opacity="0.15"/>
<rect x="0" y="0" width="132" height="156" rx="10" fill="#B87A4B" stroke="{outline}" stroke-width="5"/>
<rect x="14" y="14" width="104" height="128" rx="4" fill="{white}" stroke="{outline}" stroke-width="3.5"/>
<path d="M40 30 L62 66 L18 66 Z" fill="{coral}" stroke="{outline}" stroke-width="4"/>
<rect x="70" y="30" width="36" height="36" rx="4" fill="{skyDeep}" stroke="{outline}" stroke-width="4"/>
<circle cx="42" cy="104" r="20" fill="{sun}" stroke="{outline}" stroke-width="4"/>
<path d="M88 82 L108 104 L88 126 L68 104 Z" fill="{green}" stroke="{outline}" stroke-width="4"/>
</g>

<g transform="translate(918 316)">
<circle cx="5" cy="9" r="62" fill="#000000" opacity="0.15"/>
<circle r="62" fill="{coral}" stroke="{outline}" stroke-width="5"/>
<circle r="49" fill="{white}" stroke="{outline}" stroke-width="3.5"/>
<g stroke="{outline}" stroke-width="4">
<path d="M0 -42 L0 -34 M0 42 L0 34 M-42 0 L-34 0 M42 0 L34 0"/>
<path d="M21 -36.4 L18.5 -32 M36.4 -21 L32 -18.5 M36.4 21 L32 18.5 M21 36.4 L18.5 32 M-21 36.4 L-18.5 32 M-36.4 21 L-32 18.5 M-36.4 -21 L-32 -18.5 M-21 -36.4 L-18.5 -32" stroke-width="3"/>
<path d="M0 0 L0 -30" stroke-width="5"/>
<path d="M0 0 L20 8" stroke-width="5"/>
</g>
<circle r="5" fill="{outline}"/>
<path d="M-32 -30 Q-20 -44 -4 -46" stroke="{white}" stroke-width="4" fill="none" opacity="0.6"/>
</g>

<rect x="236" y="188" width="576" height="48" rx="12" fill="#000000" opacity="0.15"/>
<rect x="230" y="180" width="576" height="48" rx="12" fill="#B87A4B" stroke="{outline}" stroke-width="5"/>
<path d="M252 194 L420 194 M460 214 L640 214 M600 192 L784 192 M300 216 L400 216 M690 216 L780 216" stroke="#8E5A34" stroke-width="3" fill="none"/>
<g stroke="{outline}" stroke-width="3">
<circle cx="252" cy="204" r="7" fill="#D7DBE3"/><path d="M247 204 L257 204"/>
<circle cx="784" cy="204" r="7" fill="#D7DBE3"/><path d="M779 204 L789 204"/>
</g>

<rect x="0" y="612" width="1024" height="24" fill="{white}" stroke="{outline}" stroke-width="4"/>
<rect x="0" y="636" width="1024" height="132" fill="#E3A869"/>
<path d="M0 680 L1024 680 M0 726 L1024 726 M180 636 L180 680 M520 636 L520 680 M860 636 L860 680 M90 680 L90 726 M400 680 L400 726 M730 680 L730 726 M250 726 L250 768 M610 726 L610 768 M950 726 L950 768" stroke="#C68A4E" stroke-width="3.5" fill="none"/>
<path d="M0 636 L1024 636" stroke="{outline}" stroke-width="4"/>

<g transform="translate(54 476)">
<ellipse cx="104" cy="196" rx="100" ry="10" fill="#000000" opacity="0.15"/>
<path d="M20 150 L6 194 M188 150 L202 194" stroke="{outline}" stroke-width="14" fill="none"/>
<path d="M20 150 L6 194 M188 150 L202 194" stroke="#B87A4B" stroke-width="7" fill="none"/>
<g stroke="#8D99AE" stroke-width="4"><path d="M22 34 L186 34 M22 66 L186 66 M22 98 L186 98 M22 130 L186 130"/></g>
<g stroke="{outline}" stroke-width="3.5">
<g fill="{coral}"><circle cx="36" cy="34" r="12"/><circle cx="60" cy="34" r="12"/><circle cx="84" cy="34" r="12"/><circle cx="148" cy="34" r="12"/><circle cx="172" cy="34" r="12"/></g>
<g fill="{sun}"><circle cx="36" cy="66" r="12"/><circle cx="60" cy="66" r="12"/><circle cx="124" cy="66" r="12"/><circle cx="148" cy="66" r="12"/><circle cx="172" cy="66" r="12"/></g>
<g fill="{green}"><circle cx="36" cy="98" r="12"/><circle cx="60" cy="98" r="12"/><circle cx="84" cy="98" r="12"/><circle cx="108" cy="98" r="12"/><circle cx="172" cy="98" r="12"/></g>
<g fill="{skyDeep}"><circle cx="36" cy="130" r="12"/><circle cx="124" cy="130" r="12"/><circle cx="148" cy="130" r="12"/><circle cx="172" cy="130" r="12"/><circle cx="100" cy="130" r="12"/></g>
</g>
<rect x="6" y="8" width="196" height="148" rx="14" fill="none" stroke="{outline}" stroke-width="17"/>
<rect x="6" y="8" width="196" height="148" rx="14" fill="none" stroke="#B87A4B" stroke-width="9"/>
</g>

<g transform="translate(512 0)">
<ellipse cx="0" cy="690" rx="92" ry="10" fill="#000000" opacity="0.15"/>
<path d="M-58 600 Q-46 548 4 560 Q-10 580 -58 600 Z" fill="{sun}" stroke="{outline}" stroke-width="4"/>
<circle cx="-40" cy="602" r="27" fill="{coral}" stroke="{outline}" stroke-width="4"/>
<path d="M-40 576 Q-38 566 -32 562" stroke="{outline}" stroke-width="4" fill="none"/>
<path d="M-34 570 Q-22 560 -14 568 Q-24 578 -34 570 Z" fill="{grass}" stroke="{outline}" stroke-width="3"/>
<path d="M40 572 Q56 572 58 596 Q66 612 56 624 Q42 636 28 624 Q18 612 26 596 Q26 574 40 572 Z" fill="#A8D65B" stroke="{outline}" stroke-width="4"/>
<path d="M40 572 Q42 562 48 558" stroke="{outline}" stroke-width="4" fill="none"/>
<circle cx="4" cy="596" r="29" fill="{orange}" stroke="{outline}" stroke-width="4"/>
<path d="M-8 584 Q-4 576 4 574" stroke="{white}" stroke-width="4" fill="none" opacity="0.6"/>
<path d="M-86 612 L86 612 L70 684 L-70 684 Z" fill="#C98B52" stroke="{outline}" stroke-width="5"/>
<path d="M-82 632 L82 632 M-78 652 L78 652 M-74 670 L74 670" stroke="#A36A36" stroke-width="3.5" fill="none"/>
<path d="M-92 604 L92 604 L92 620 L-92 620 Z" fill="#B87A4B" stroke="{outline}" stroke-width="5"/>
</g>

<g transform="translate(790 504)" stroke="{outline}" stroke-width="4">
<ellipse cx="90" cy="182" rx="96" ry="10" fill="#000000" opacity="0.15" stroke="none"/>
<rect x="0" y="118" width="58" height="58" rx="8" fill="{coral}"/>
<rect x="62" y="118" width="58" height="58" rx="8" fill="{skyDeep}"/>
<rect x="124" y="118" width="58" height="58" rx="8" fill="{green}"/>
<rect x="31" y="58" width="58" height="58" rx="8" fill="{sun}"/>
<rect x="93" y="58" width="58" height="58" rx="8" fill="{purple}"/>
<rect x="62" y="-2" width="58" height="58" rx="8" fill="{orange}"/>
<g fill="{white}" stroke="none" opacity="0.45">
<rect x="8" y="124" width="40" height="7" rx="3.5"/><rect x="70" y="124" width="40" height="7" rx="3.5"/><rect x="132" y="124" width="40" height="7" rx="3.5"/>
<rect x="39" y="64" width="40" height="7" rx="3.5"/><rect x="101" y="64" width="40" height="7" rx="3.5"/><rect x="70" y="4" width="40" height="7" rx="3.5"/>
</g>
<g fill="{outline}" stroke="none">
<circle cx="29" cy="151" r="5"/>
<circle cx="80" cy="140" r="5"/><circle cx="102" cy="162" r="5"/>
<circle cx="138" cy="136" r="5"/><circle cx="153" cy="151" r="5"/><circle cx="168" cy="166" r="5"/>
<circle cx="49" cy="78" r="5"/><circle cx="71" cy="78" r="5"/><circle cx="49" cy="100" r="5"/><circle cx="71" cy="100" r="5"/>
<circle cx="108" cy="76" r="5"/><circle cx="136" cy="76" r="5"/><circle cx="122" cy="90" r="5"/><circle cx="108" cy="104" r="5"/><circle cx="136" cy="104" r="5"/>
<circle cx="77" cy="14" r="5"/><circle cx="77" cy="27" r="5"/><circle cx="77" cy="40" r="5"/><circle cx="105" cy="14" r="5"/><circle cx="105" cy="27" r="5"/><circle cx="105" cy="40" r="5"/>
</g>
</g>
{pegs}
</svg>)svg";

// One peg of the key rack, where a tag's upper hole rests on it.
std::string peg(double x, double y)
{
    // With coordinates of the stage's size the two circles take fewer than 200 characters. A
    // longer text would be cut off by snprintf, leaving a broken tag in the room's SVG, so enlarge
    // this when adding to the peg.
    char text[400];
    // The shadow comes first because SVG paints in document order. It is slightly larger than the
    // outlined peg and lies 1.5 to the right and 3 down, so its edge shows beneath the peg.
    std::snprintf(text, sizeof text,
        "<circle cx='%.2f' cy='%.2f' r='6' fill='#000000' fill-opacity='0.2'/>"
        "<circle cx='%.2f' cy='%.2f' r='4.6' fill='{sun}' stroke='{outline}' stroke-width='2.5'/>",
        x + 1.5, y + 3, x, y);
    return text;
}

// The back button's face: an orange pill with a white arrow, room on the right for its word.
const char* const kBackFace
    = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="178" height="76" stroke-linejoin="round" stroke-linecap="round">
<rect x="6" y="12" width="166" height="60" rx="30" fill="#000000" opacity="0.2"/>
<rect x="3" y="3" width="166" height="60" rx="30" fill="{orange}" stroke="{outline}" stroke-width="5"/>
<path d="M22 15 Q30 9 46 8" stroke="{white}" stroke-width="5" fill="none" opacity="0.5"/>
<path d="M42 19 L27 33 L42 47" stroke="{outline}" stroke-width="15" fill="none"/>
<path d="M42 19 L27 33 L42 47" stroke="{white}" stroke-width="7" fill="none"/>
</svg>)svg";
// The arrow's outline ends at 42 + 7.5 = 49.5, so a word starting at 56 clears it. The word's box
// ends at 56 + 106 = 162, inside the pill's right edge at 169.
constexpr double kBackWordLeft = 56;
constexpr double kBackWordWidth = 106;
// The height of the pill alone, without the shadow, which reaches further down to 72.
constexpr double kBackHeight = 60;

} // namespace

// tagX has to hold the same x positions that the menu gives the tags, since the pegs are placed
// from them. Taking a reference to an array of three makes a call with any other number of tags
// fail to compile.
std::shared_ptr<platform::DisplayObject> makeBackground(const double (&tagX)[3])
{
    std::string pegs;
    // The peg sits in the top of the hole: a little below the point the tag hangs from.
    static constexpr double kIntoTheHole = 4.4;
    // The pegs become part of the room's picture, so a tag moved later would leave its peg behind.
    for (double x : tagX)
        pegs += peg(x + kHangingPoint.x, kTagTop + kHangingPoint.y + kIntoTheHole);
    std::string svg = kRoom;
    // Six is the length of the {pegs} marker. The marker must stay in kRoom, because without it
    // find returns npos and replace throws. It stands last in the drawing so that the pegs are
    // painted over the rack.
    svg.replace(svg.find("{pegs}"), 6, pegs);
    // Painting waits until the pegs are in, because they carry {sun} and {outline} marks of their
    // own that need colours too.
    auto image = std::make_shared<platform::SvgImage>(platform::SvgPicture::fromString(vk::svg::paint(svg)));
    image->setName("room");
    return image;
}

// Draws the curtain fully black; the caller does the fading through its alpha and hides it when
// the menu is open to choices.
std::shared_ptr<platform::Sprite> makeCurtain()
{
    auto curtain = std::make_shared<platform::Sprite>();
    curtain->setName("darkpanel");
    curtain->graphics().beginFill(0x000000);
    // The rectangle has the stage's design size and starts at the origin, so the curtain covers
    // everything only while it stays unmoved and unscaled.
    curtain->graphics().drawRect(0, 0, platform::Stage::kDesignWidth, platform::Stage::kDesignHeight);
    curtain->graphics().endFill();
    // The curtain takes no pointer events itself. Turning taps away while it shows is left to the
    // menu, which tests whether it is visible.
    curtain->setMouseEnabled(false);
    return curtain;
}

// Everything is laid out around x = 0, so the caller places a caption by the middle of its top
// edge and needs no knowledge of its width.
std::shared_ptr<platform::Sprite> makeCaption()
{
    auto caption = std::make_shared<platform::Sprite>();
    auto& g = caption->graphics();
    vk::art::drawPanel(g, -kCaptionWidth / 2, 0, kCaptionWidth, kCaptionHeight, 22, pal::kCream, 5);
    g.beginFill(pal::kBrown);
    // The two dots mirror each other, each 14 in from its side and 14 down from the top.
    g.drawCircle(-kCaptionWidth / 2 + 14, 14, 4);
    g.drawCircle(kCaptionWidth / 2 - 14, 14, 4);
    g.endFill();
    // The 28 taken off the width is a margin of 14 on each side, which goes with the x set below;
    // change them together or the text sits off centre.
    auto txt = vk::art::label(25, pal::kOutline, kCaptionWidth - 28, kCaptionHeight);
    // setCaption looks the field up by this name. If the two differ, it returns quietly and the
    // caption stays blank.
    txt->setName("txt");
    // Lets a long caption such as "Groepering & Deling" run on to a second line instead of past
    // the panel.
    txt->setWordWrap(true);
    txt->setMultiline(true);
    txt->setX(-kCaptionWidth / 2 + 14);
    caption->addChild(txt);
    // A pointer over the words meets the caption as a whole, not the text field inside it.
    caption->setMouseChildren(false);
    return caption;
}

// Can be called again on the same caption, as each call replaces the words and centres them
// afresh.
void setCaption(platform::Sprite& caption, const std::string& text)
{
    // The result is null when there is no child of that name and also when that child is not a
    // text field; either way the caption is left as it was.
    auto txt = std::dynamic_pointer_cast<platform::TextField>(caption.getChildByName("txt"));
    if (!txt)
        return;
    txt->setText(text);
    // Centring comes after the text is set, because one line and two lines need different offsets
    // within the panel.
    vk::art::centreVertically(*txt, 0, kCaptionHeight);
}

// The menu makes one button for each wording at the same spot and shows the one for its language,
// so both words have to fit the same face.
std::shared_ptr<platform::SimpleButton> makeBackButton(const std::string& word)
{
    // Parsed once, outside the builder below, so that every box it makes shares this one picture.
    auto face = platform::SvgPicture::fromString(vk::svg::paint(kBackFace));
    // The builder makes a new box and label on each call, since a display object can have only one
    // parent. It captures face and word by reference, so it must not be kept and called after this
    // function has returned.
    return vk::art::makeButton([&]() -> std::shared_ptr<platform::DisplayObject> {
        auto box = std::make_shared<platform::Sprite>();
        // Added before the label so that the word lies on top of the pill.
        box->addChild(std::make_shared<platform::SvgImage>(face));
        auto label = vk::art::label(30, pal::kOutline, kBackWordWidth, kBackHeight);
        label->setText(word);
        label->setX(kBackWordLeft);
        // The 3 is the top of the pill within the picture, so the word is centred on the pill and
        // not on the picture with its shadow.
        vk::art::centreVertically(*label, 3, kBackHeight);
        box->addChild(label);
        return box;
    });
}

} // namespace wiskunde::art
