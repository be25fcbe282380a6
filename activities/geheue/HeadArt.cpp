/*
 * Builds the SVG text of a character's head, and of the shaded head with a question mark that
 * stands in for it. Small helpers return the markup of single features in coordinates measured
 * from the bottom of the neck, with y negative upwards. headSvg joins these strings back to front,
 * and since later SVG shapes paint over earlier ones, the order of joining decides what covers
 * what. The silhouette reuses the neck, ears, face oval and canvas, so it lines up with a real
 * head placed at the same spot.
 */
#include "activities/geheue/CharacterArt.h"

#include "activities/geheue/CharacterLooks.h"
#include "activities/geheue/HairStyles.h"
#include "activities/geheue/MemoryRules.h"
#include "activities/geheue/SvgShapes.h"

namespace geheue::art {

namespace {

using namespace svg;

constexpr std::uint32_t kMouthInside = 0x8C2F39;
constexpr std::uint32_t kTongue = 0xFF7F8A;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kInk = vk::palette::kOutline;

std::string faceOval(std::uint32_t skin) { return ellipse(0, kFaceCy, kFaceRx, kFaceRy, skin); }

// Must be painted before the face oval, which hides the inner half of the ears and the top of the
// neck. Ordinary ears reach out to 140 + 32 = 172 and big ones to 146 + 44 = 190, against a face
// half width of 140.
std::string neckAndEars(std::uint32_t skin, bool ears, bool big)
{
    std::string s = path("M -40 -80 L -40 4 Q 0 18 40 4 L 40 -80 Z", skin);
    if (ears) {
        const double r = big ? 44 : 32, x = big ? 146 : 140;
        for (double side : { -1.0, 1.0 }) {
            s += circle(side * x, -182, r, skin);
            s += line("M " + num(side * (x - 2)) + " -198 Q " + num(side * (x + r * 0.4)) + " -182 "
                    + num(side * (x - 2)) + " -166",
                darker(skin, 0.3), 8);
        }
    }
    return s;
}

std::string eyes(bool lashes)
{
    std::string s;
    for (double side : { -1.0, 1.0 }) {
        const double x = side * 52;
        s += ellipse(x, -192, 28, 32, kWhite, 8);
        // The pupil and its highlight shift by a fixed amount, not multiplied by side, so both
        // eyes look the same way instead of mirroring each other.
        s += circle(x + 3, -186, 16, kInk, 0);
        s += circle(x + 9, -194, 6, kWhite, 0);
        if (lashes)
            s += line("M " + num(side * 74) + " -212 L " + num(side * 88) + " -224 M " + num(side * 80) + " -200 L "
                    + num(side * 96) + " -206",
                kInk, 7);
    }
    return s;
}

std::string brows(std::uint32_t colour)
{
    return line("M -80 -244 Q -54 -262 -28 -248 M 28 -248 Q 54 -262 80 -244", colour, 11);
}

std::string mouth(Mouth m)
{
    switch (m) {
    case Mouth::Smile:
        return outlineLine("M -48 -114 Q 0 -68 48 -114", 10);
    case Mouth::Grin:
        return path("M -54 -118 Q 0 -56 54 -118 Z", kWhite, 9) + outlineLine("M -40 -106 Q 0 -96 40 -106", 6);
    case Mouth::Open:
        return path("M -44 -120 Q 0 -48 44 -120 Z", kMouthInside, 9) + spot(0, -84, 21, 11, kTongue, 1);
    case Mouth::GapTooth:
        // The teeth end at x -6 and start again at x 6, so a strip 12 wide of the dark mouth shows
        // between them.
        return path("M -52 -118 Q 0 -56 52 -118 Z", kMouthInside, 9)
            + path("M -26 -116 L -26 -96 L -6 -96 L -6 -116 Z M 6 -116 L 6 -96 L 26 -96 L 26 -116 Z", kWhite, 5);
    }
    // Reached only by a value outside the four cases; the head is then drawn without a mouth.
    return {};
}

std::string glasses(Glasses kind, std::uint32_t frame)
{
    if (kind == Glasses::None)
        return {};
    std::string lens;
    // Two arcs of radius 40 close each circle about (-52, -192) and (52, -192), the same centres
    // eyes() uses, so moving the eyes means moving the lenses too.
    if (kind == Glasses::Round)
        lens = "M -92 -192 A 40 40 0 1 0 -12 -192 A 40 40 0 1 0 -92 -192 Z M 12 -192 A 40 40 0 1 0 92 -192 A 40 40 0 1 "
               "0 12 "
               "-192 Z";
    else
        lens = "M -96 -222 L -14 -222 L -14 -160 L -96 -160 Z M 14 -222 L 96 -222 L 96 -160 L 14 -160 Z";
    return fill(lens, kWhite, 0.25) + "<path d=\"" + lens + "\" fill=\"none\" stroke=\"" + hex(frame)
        + "\" stroke-width=\"12\" stroke-linejoin=\"round\"/>\n"
        + line("M -14 -200 Q 0 -212 14 -200 M -94 -200 L -138 -208 M 94 -200 L 138 -208", frame, 11);
}

std::string freckles(std::uint32_t skin)
{
    std::string s;
    for (double side : { -1.0, 1.0 })
        for (auto [x, y] : { std::pair { 68.0, -150.0 }, { 88.0, -142.0 }, { 80.0, -162.0 }, { 98.0, -158.0 } })
            s += circle(side * x, y, 5.5, darker(skin, 0.35), 0);
    return s;
}

}

std::string headSvg(int pictureId)
{
    const HeadLook& look = headLook(pictureId);
    const HairLayers hair = drawHair(look);
    const bool girl = !isMale(pictureId);

    std::string s = hair.back;
    s += neckAndEars(look.skin, hair.ears, hair.bigEars);
    // The shadow the chin throws on the neck.
    s += spot(0, -40, 34, 10, darker(look.skin, 0.3), 0.45);
    // The oval ends at -185 + 148 = -37 while the shadow spans -50 to -30, so just its lower edge
    // stays visible under the chin.
    s += faceOval(look.skin);
    // Red is the top byte of the colour, so this comparison in effect tests how much red the skin
    // has; skins at or below the limit get the stronger blush.
    s += spot(-90, -128, 26, 16, 0xFF5C7A, look.skin > 0x900000 ? 0.32 : 0.42);
    s += spot(90, -128, 26, 16, 0xFF5C7A, look.skin > 0x900000 ? 0.32 : 0.42);
    if (look.freckles)
        s += freckles(look.skin);
    s += eyes(girl);
    s += brows(darker(look.hairColour, 0.35));
    s += line("M -13 -152 Q 0 -138 13 -152", darker(look.skin, 0.4), 8);
    s += mouth(look.mouth);
    s += glasses(look.glasses, look.accent);
    s += hair.front;
    return document(kHeadCanvas.width, kHeadCanvas.height, kHeadCanvas.originX, kHeadCanvas.originY, s);
}

std::string silhouetteSvg()
{
    constexpr std::uint32_t kShade = 0x5C6078;
    std::string s = neckAndEars(kShade, true, false);
    s += faceOval(kShade);
    s += path("M -146 -170 C -168 -300 -100 -378 0 -378 C 100 -378 168 -300 146 -170 C 138 -236 110 -268 0 -272 C -110 "
              "-268 -138 -236 -146 -170 Z",
        darker(kShade, 0.2));
    s += line("M -38 -220 C -38 -262 38 -262 38 -222 C 38 -186 2 -186 2 -148", kWhite, 24);
    s += circle(2, -104, 15, kWhite, 0);
    return document(kHeadCanvas.width, kHeadCanvas.height, kHeadCanvas.originX, kHeadCanvas.originY, s);
}

} // namespace geheue::art
