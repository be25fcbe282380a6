/*
 * Builds the host's full-screen panels in code, with no image files. The pictures are SVG strings
 * coloured from the palette through hex(), which picture() turns into display objects that ignore
 * the pointer. The factories stack these pictures with text fields and plain shapes, and the order
 * of adding is the order of drawing, back to front. CopyBusy is the one panel that moves, driven
 * by the frame event. registerHostLibrary() puts the factories behind symbol names, so a panel can
 * also be made by name.
 */
#include "host/HostArt.h"

#include "platform/Event.h"
#include "platform/SvgImage.h"
#include "platform/SvgPicture.h"
#include "platform/TextField.h"
#include "platform/TextFormat.h"
#include "vk/Palette.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace host {

namespace {

namespace pal = vk::palette;

// Turns a palette number into an SVG colour, padded to six digits: 0x00FF7F gives "#00FF7F".
std::string hex(std::uint32_t rgb)
{
    // Holds '#', six digits and the closing null, eight characters in all; the mask below keeps a
    // value with higher bits set from needing more digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", unsigned(rgb & 0xFFFFFF));
    return buf;
}

std::shared_ptr<platform::SvgImage> picture(const std::string& svg, double x = 0, double y = 0)
{
    auto image = std::make_shared<platform::SvgImage>(platform::SvgPicture::fromString(svg));
    image->setPosition(x, y);
    image->setMouseEnabled(false);
    return image;
}

// The sky with two rolling hills, full screen.
std::string landscapeSvg()
{
    // Both hills run from x -20 to 1044 and down to y 790, so the outline along their sides and
    // bottom falls outside the 1024 x 768 view and only the crest shows a line. The darker hill
    // comes second and covers the foot of the first.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='1024' height='768' viewBox='0 0 1024 768'>"
           "<defs><linearGradient id='sky' x1='0' y1='0' x2='0' y2='1'>"
           "<stop offset='0' stop-color='"
        + hex(pal::kSkyDeep) + "'/><stop offset='1' stop-color='" + hex(pal::kSky)
        + "'/></linearGradient></defs>"
          "<rect width='1024' height='768' fill='url(#sky)'/>"
          "<g stroke='"
        + hex(pal::kOutline)
        + "' stroke-width='6' stroke-linejoin='round'>"
          "<path d='M-20 640 C 180 540 380 560 560 630 C 720 690 880 600 1044 560 L1044 790 L-20 790 Z' fill='"
        + hex(pal::kGrass)
        + "'/>"
          "<path d='M-20 700 C 220 640 420 660 620 720 C 760 760 900 700 1044 690 L1044 790 L-20 790 Z' fill='"
        + hex(pal::kGrassDeep)
        + "'/></g>"
          "<g fill='"
        + hex(pal::kWhite) + "' stroke='" + hex(pal::kOutline)
        + "' stroke-width='5'>"
          "<path d='M130 170 a40 40 0 0 1 70 -20 a50 50 0 0 1 90 10 a36 36 0 0 1 20 66 h-170 a32 32 0 0 1 -10 -56z'/>"
          "<path d='M760 120 a34 34 0 0 1 60 -16 a44 44 0 0 1 78 10 a30 30 0 0 1 16 56 h-148 a28 28 0 0 1 -6 -50z'/>"
          "</g></svg>";
}

// Twelve rays around the origin, alternately orange and yellow.
std::string raysSvg()
{
    // The view box is centred on the origin, so a plain rotate() turns each ray about the middle
    // of the picture. The tips reach 164, or 167 with half the stroke, which stays inside the 170
    // limit; a longer ray or a thicker stroke needs a larger box here and a matching offset in
    // CopyBusy.
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='340' height='340' viewBox='-170 -170 340 340'>"
                      "<g stroke='"
        + hex(pal::kOutline) + "' stroke-width='6' stroke-linejoin='round'>";
    // Twelve steps of 30 degrees make the full 360; even rays take the sun colour and odd ones
    // orange. The count must stay even for the colours to alternate all the way round.
    for (int i = 0; i < 12; ++i)
        svg += "<path d='M-22 -112 L0 -164 L22 -112 Z' fill='" + hex(i % 2 ? pal::kOrange : pal::kSun)
            + "' transform='rotate(" + std::to_string(i * 30) + ")'/>";
    return svg + "</g></svg>";
}

// The sun's face: a round, smiling, rosy-cheeked sun with happy closed eyes.
std::string sunFaceSvg()
{
    std::string o = hex(pal::kOutline);
    // Drawn about the origin like the rays. The radius of 112 is where the rays have their base,
    // so the face, laid over them, meets them without a gap; with half the stroke it reaches 115.5
    // of the 120 available.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='240' viewBox='-120 -120 240 240'>"
           "<circle r='112' fill='"
        + hex(pal::kSun) + "' stroke='" + o
        + "' stroke-width='7'/>"
          "<circle cx='-58' cy='22' r='18' fill='"
        + hex(pal::kPink) + "' opacity='0.55'/><circle cx='58' cy='22' r='18' fill='" + hex(pal::kPink)
        + "' opacity='0.55'/>"
          "<g fill='none' stroke='"
        + o
        + "' stroke-width='8' stroke-linecap='round'>"
          "<path d='M-56 -18 q18 -22 36 0'/><path d='M20 -18 q18 -22 36 0'/>"
          "<path d='M-40 30 q40 44 80 0'/></g></svg>";
}

// A folder with a face, holding a padlock: the picture of the permission panel.
std::string permissionCardSvg()
{
    // One outline colour serves the strokes as well as the pupils and the keyhole.
    std::string o = hex(pal::kOutline);
    // The folder and padlock keep between about y 172 and 438, which leaves room for the title (74
    // to 146) and the text (486 to 696) that makePermissionPanel() lays over the card; move one
    // and the others have to follow. The shackle is one path drawn twice, 16 wide in the outline
    // colour and then 4 wide in white, which leaves a 6 wide edge on both sides. The lock's body
    // comes after it and hides its open ends.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='1024' height='768' viewBox='0 0 1024 768'>"
           "<rect width='1024' height='768' fill='"
        + hex(pal::kSky)
        + "'/>"
          "<g fill='"
        + hex(pal::kWhite) + "' opacity='0.45'><circle cx='90' cy='700' r='120'/><circle cx='960' cy='90' r='140'/>"
        + "<circle cx='980' cy='720' r='70'/><circle cx='60' cy='80' r='50'/></g>"
          "<rect x='62' y='36' width='900' height='696' rx='44' fill='"
        + hex(pal::kCream) + "' stroke='" + o
        + "' stroke-width='8'/>"
          // The folder: back with its tab, then the front, then the face.
          "<g stroke='"
        + o
        + "' stroke-width='7' stroke-linejoin='round' stroke-linecap='round'>"
          "<path d='M322 200 h100 l24 -28 h92 l24 28 h96 a14 14 0 0 1 14 14 v210 a14 14 0 0 1 -14 14 h-336 a14 14 0 "
          "0 1 -14 -14 v-210 a14 14 0 0 1 14 -14z' fill='"
        + hex(pal::kOrange)
        + "'/>"
          "<path d='M300 240 h380 a12 12 0 0 1 12 14 l-18 170 a16 16 0 0 1 -16 14 h-336 a16 16 0 0 1 -16 -14 "
          "l-18 -170 a12 12 0 0 1 12 -14z' fill='"
        + hex(pal::kSun) + "'/>" + "<circle cx='430' cy='318' r='22' fill='" + hex(pal::kWhite)
        + "'/><circle cx='550' cy='318' r='22' fill='" + hex(pal::kWhite)
        + "'/>"
          "<path d='M448 368 q42 34 84 0' fill='none'/></g>"
          "<circle cx='434' cy='322' r='10' fill='"
        + o + "'/><circle cx='554' cy='322' r='10' fill='" + o
        + "'/>"
          "<circle cx='392' cy='362' r='14' fill='"
        + hex(pal::kPink) + "' opacity='0.5'/><circle cx='588' cy='362' r='14' fill='" + hex(pal::kPink)
        + "' opacity='0.5'/>"
          // The padlock at the folder's side.
          "<g stroke='"
        + o
        + "' stroke-width='7' stroke-linejoin='round' stroke-linecap='round'>"
          "<path d='M660 330 v-34 a40 40 0 0 1 80 0 v34' fill='none' stroke-width='16'/>"
          "<path d='M660 330 v-34 a40 40 0 0 1 80 0 v34' fill='none' stroke='"
        + hex(pal::kWhite) + "' stroke-width='4'/>" + "<rect x='636' y='326' width='128' height='104' rx='18' fill='"
        + hex(pal::kGreen) + "'/>" + "<circle cx='700' cy='368' r='14' fill='" + o
        + "'/><path d='M700 374 v28' stroke-width='10'/></g>"
          // A few sparkles for cheer.
          "<g fill='"
        + hex(pal::kPink) + "' stroke='" + o
        + "' stroke-width='4' stroke-linejoin='round'>"
          "<path d='M250 210 l10 22 l22 10 l-22 10 l-10 22 l-10 -22 l-22 -10 l22 -10z'/>"
          "<path d='M800 200 l8 18 l18 8 l-18 8 l-8 18 l-8 -18 l-18 -8 l18 -8z' fill='"
        + hex(pal::kPurple) + "'/></g></svg>";
}

// Makes a centred, wrapping, read-only text box that takes no pointer input. Text is centred
// within w, so a box is centred on the screen when its margins match: x 112 with w 800 leaves 112
// on the right of 1024.
std::shared_ptr<platform::TextField> label(
    const std::string& text, double size, bool bold, double x, double y, double w, double h)
{
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format("Tahoma", size, vk::palette::kOutline, bold);
    format.align = platform::TextFormatAlign::Center;
    // Set before the text, so that the text takes this format when it arrives.
    field->setDefaultTextFormat(format);
    field->setEmbedFonts(true);
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setSelectable(false);
    field->setPosition(x, y);
    field->setWidth(w);
    field->setHeight(h);
    field->setText(text);
    field->setMouseEnabled(false);
    return field;
}

// The busy indicator: the turning rays and the hopping dots move on every frame while shown.
class CopyBusy : public platform::Sprite {
public:
    CopyBusy()
    {
        addChild(picture(landscapeSvg()));
        // The rays get a sprite of their own because a rotation turns about the sprite's origin.
        // With that origin at (512, 330) and the 340 wide picture shifted by -170 both ways, they
        // spin in place round the sun's centre.
        m_rays = addChild(std::make_shared<platform::Sprite>());
        m_rays->setPosition(512, 330);
        m_rays->addChild(picture(raysSvg(), -170, -170));
        // Half of the face's 240 is taken off each way, which puts its centre on the rays' centre.
        // It is a sibling of the rays, not their child, so it stays upright while they turn.
        addChild(picture(sunFaceSvg(), 512 - 120, 330 - 120));
        const std::uint32_t colours[] = { pal::kCoral, pal::kGreen, pal::kPurple };
        for (int i = 0; i < 3; ++i) {
            auto dot = addChild(std::make_shared<platform::Shape>());
            dot->graphics().lineStyle(5, pal::kOutline);
            dot->graphics().beginFill(colours[i]);
            // Drawn round the shape's own origin, so the position set below, and the y that step()
            // sets, are those of the dot's centre.
            dot->graphics().drawCircle(0, 0, 26);
            dot->graphics().endFill();
            // Gives x 432, 512 and 592, a row centred on the screen's middle.
            dot->setPosition(432 + 80 * i, kDotsY);
            m_dots[i] = dot;
        }
        setMouseChildren(false);
        on(platform::Event::ENTER_FRAME, this, &CopyBusy::step);
    }

private:
    // The dots' resting height; step() only lifts them above it.
    static constexpr double kDotsY = 560;

    void step(platform::Event&)
    {
        // The frame count stands still while the panel is hidden or off the stage, so the movement
        // resumes where it left off.
        if (!visible() || !onStage())
            return;
        ++m_frame;
        // Three degrees a frame is a full turn in 120 frames; fmod keeps the angle below 360
        // however long the copy takes.
        m_rays->setRotation(std::fmod(m_frame * 3.0, 360.0));
        for (int i = 0; i < 3; ++i) {
            // Each dot runs 0.9 behind the one before it, which is five frames at 0.18 a frame,
            // and a whole cycle takes about 35 frames.
            double phase = m_frame * 0.18 - i * 0.9;
            // The negative half of the sine is cut to 0, so a dot rests for half of its cycle. At
            // frame 9 the phases are 1.62, 0.72 and -0.18: the first dot is near its top at y 534,
            // the second is at about 543 and the third still rests at 560.
            double hop = std::max(0.0, std::sin(phase));
            m_dots[i]->setY(kDotsY - 26 * hop);
        }
    }

    std::shared_ptr<platform::Sprite> m_rays;
    std::shared_ptr<platform::Shape> m_dots[3];
    long m_frame = 0;
};

}

std::shared_ptr<platform::Sprite> makeCopyBusy()
{
    auto busy = std::make_shared<CopyBusy>();
    busy->setName("copybusy");
    return busy;
}

// The rectangle leaves about 1000 units to the left and above the 1024 x 768 screen, 976 to the
// right and 732 below, so the edges stay black when the stage shows more than the design area.
std::shared_ptr<platform::Sprite> makeDarkPanel()
{
    auto panel = std::make_shared<platform::Sprite>();
    panel->setName("darkpanel");
    panel->graphics().beginFill(0x000000);
    panel->graphics().drawRect(-1000, -1000, 3000, 2500);
    panel->graphics().endFill();
    panel->setMouseEnabled(false);
    panel->setMouseChildren(false);
    return panel;
}

// The card goes in first because it is opaque and would cover the labels.
std::shared_ptr<platform::Sprite> makePermissionPanel()
{
    auto panel = std::make_shared<platform::Sprite>();
    panel->setName("permpanel");
    // The card art is exactly the design screen, so the panel's own size is 1024 x 768 and
    // sizing it to the stage keeps its scale at 1.
    panel->addChild(picture(permissionCardSvg()));
    panel->addChild(label("Storage permission", 52, true, 112, 74, 800, 72));
    auto txt = label("This app keeps the children's names and marks on this device, so it needs to use the "
                     "device's storage. Please allow it.",
        32, false, 102.4, 486, 819.2, 210);
    // The name lets other code find this field among the children and replace its text.
    txt->setName("txt");
    panel->addChild(txt);
    return panel;
}

// Each factory call builds a new sprite, so no two users share one. The symbol "permissionpanel"
// differs from the instance name "permpanel" that the sprite carries.
void registerHostLibrary(platform::Library& library)
{
    library.addClip("permissionpanel", [] { return makePermissionPanel(); });
    library.addClip("copybusy", [] { return makeCopyBusy(); });
    library.addClip("darkpanel", [] { return makeDarkPanel(); });
}

} // namespace host
