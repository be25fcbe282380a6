/*
 * Holds the looks of the characters in two tables, one of heads and one of bodies, and turns a
 * picture id into a row or a library name. headLook and bodyLook share `index`, so one id picks
 * the same row in both tables and an id out of range falls back to the first row. bodyName and
 * faceName do not use the tables: they join a word for the set to the number within it.
 */
#include "activities/geheue/CharacterLooks.h"

#include "activities/geheue/MemoryRules.h"

#include <array>

namespace geheue {

namespace {

// Skin tones from very light to deep brown.
constexpr std::uint32_t kSkin1 = 0xFFE1C8;
constexpr std::uint32_t kSkin2 = 0xF6C9A0;
constexpr std::uint32_t kSkin3 = 0xE9AE82;
constexpr std::uint32_t kSkin4 = 0xD39A66;
constexpr std::uint32_t kSkin5 = 0xBC7E4A;
constexpr std::uint32_t kSkin6 = 0x9C6239;
constexpr std::uint32_t kSkin7 = 0x7A4829;
constexpr std::uint32_t kSkin8 = 0x5A341F;

// The hair colours. The strands drawn on the hair are lighter below a brightness of 0.35 and
// darker from there on. kAuburn, at about 0.348, and kBrown, at about 0.355, fall on opposite
// sides, so a slight change of shade can flip the strands.
constexpr std::uint32_t kBlack = 0x2E2A2B;
constexpr std::uint32_t kDarkBrown = 0x4E2F1E;
constexpr std::uint32_t kBrown = 0x80502C;
constexpr std::uint32_t kAuburn = 0xA53D1E;
constexpr std::uint32_t kGinger = 0xE2742C;
constexpr std::uint32_t kBlonde = 0xF2C14E;
constexpr std::uint32_t kPale = 0xF8E4A4;
constexpr std::uint32_t kHoney = 0xC58B4C;

constexpr std::uint32_t kRed = 0xE63946;
constexpr std::uint32_t kBlue = 0x3A86FF;
constexpr std::uint32_t kGreen = 0x3CB371;
constexpr std::uint32_t kYellow = 0xFFD23F;
constexpr std::uint32_t kOrange = 0xFF9F1C;
constexpr std::uint32_t kPurple = 0x9B5DE5;
constexpr std::uint32_t kPink = 0xF15BB5;
constexpr std::uint32_t kTeal = 0x2EC4B6;
constexpr std::uint32_t kNavy = 0x33508F;
constexpr std::uint32_t kDenim = 0x4A6FA5;
constexpr std::uint32_t kKhaki = 0xC9A66B;
constexpr std::uint32_t kGrey = 0x8D99AE;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kCharcoal = 0x4A4E69;
constexpr std::uint32_t kLime = 0x9BE15D;
constexpr std::uint32_t kBrownShoe = 0x8B5A2B;

using M = Mouth;
using G = Glasses;

// Row 0 is picture id 1, so moving a row changes who has which head. Fields are positional: a
// freckled head without glasses or accent still has to write G::None, 0 before the true. `accent`
// colours the frames as well as a hat, bow or band; no row with glasses has a hair style that
// draws in the accent, so the two uses do not meet. A row left out would still compile and leave
// the last id a Crop with hair and skin of colour 0.
const std::array<HeadLook, kPictureCount> kHeads { {
    // Boys, picture ids 1 to 19.
    { Hair::Crop, kBlack, kSkin1, M::Smile },
    { Hair::Spiky, kBlonde, kSkin1, M::Grin, G::None, 0, true },
    { Hair::Afro, kBlack, kSkin8, M::Open },
    { Hair::CurlyTop, kDarkBrown, kSkin5, M::Smile, G::Round, kRed },
    { Hair::Swoop, kGinger, kSkin2, M::Grin, G::None, 0, true },
    { Hair::Buzz, kBlonde, kSkin4, M::GapTooth },
    { Hair::Mohawk, kBrown, kSkin3, M::Open },
    { Hair::Shaggy, kHoney, kSkin2, M::Smile },
    { Hair::Cap, kBrown, kSkin4, M::Grin, G::None, kRed },
    { Hair::Beanie, kGinger, kSkin1, M::Open, G::None, kBlue, true },
    { Hair::Quiff, kDarkBrown, kSkin3, M::Smile, G::Square, kBlack },
    { Hair::Twists, kBlack, kSkin7, M::Grin },
    { Hair::FlatTop, kBlack, kSkin6, M::Open },
    { Hair::Headphones, kBrown, kSkin6, M::Smile, G::None, kPurple },
    { Hair::Bowl, kDarkBrown, kSkin3, M::Grin },
    { Hair::Sweatband, kDarkBrown, kSkin5, M::Open, G::None, kGreen },
    { Hair::Crown, kBlonde, kSkin3, M::Smile, G::None, kYellow },
    { Hair::TightCurls, kBlack, kSkin8, M::Smile, G::Round, kBlue },
    { Hair::BucketHat, kAuburn, kSkin2, M::GapTooth, G::None, kOrange, true },
    // Girls, picture ids 20 to 38.
    { Hair::Bunches, kGinger, kSkin1, M::Smile, G::None, kPink, true },
    { Hair::Ponytail, kBlonde, kSkin2, M::Grin, G::None, kPurple },
    { Hair::Bob, kBlack, kSkin4, M::Smile, G::Round, kPink },
    { Hair::Long, kDarkBrown, kSkin3, M::Open },
    { Hair::Puffs, kBlack, kSkin7, M::Grin, G::None, kYellow },
    { Hair::Plaits, kBrown, kSkin5, M::Smile, G::None, kRed },
    { Hair::TopBun, kBlack, kSkin6, M::Open, G::None, kTeal },
    { Hair::LongCurls, kAuburn, kSkin2, M::Smile },
    { Hair::Pixie, kPale, kSkin1, M::Grin, G::None, 0, true },
    { Hair::Headscarf, kBlack, kSkin4, M::Smile, G::None, kPurple },
    { Hair::SidePony, kBlack, kSkin8, M::Open, G::None, kOrange },
    { Hair::Bow, kHoney, kSkin3, M::Grin, G::None, kPink },
    { Hair::SunHat, kBlonde, kSkin2, M::Open, G::None, kYellow },
    { Hair::BigAfro, kDarkBrown, kSkin6, M::Smile, G::None, kYellow },
    { Hair::FlowerCrown, kBrown, kSkin7, M::Grin, G::None, kPink },
    { Hair::AliceBand, kBlack, kSkin5, M::GapTooth, G::None, kRed },
    { Hair::CurlyBob, kDarkBrown, kSkin8, M::Smile, G::Square, kTeal },
    { Hair::LowTails, kPale, kSkin4, M::Smile, G::None, kBlue },
    { Hair::CatEars, kGinger, kSkin3, M::Open, G::None, kPurple },
} };

// The columns are top, topColour, detail, bottom, bottomColour, legs and shoes. Which colours are
// drawn depends on the clothes: Bottom::None ignores bottomColour, hence the 0, and Trousers
// ignore the legs colour. Each Bottom::None row has a Dress or a Pinafore to supply the skirt, and
// each Overalls row repeats its `detail` as bottomColour so that bib and trousers match.
const std::array<BodyLook, kPictureCount> kBodies { {
    // Boys.
    { Top::Tee, kRed, kWhite, Bottom::Trousers, kDenim, kNavy, kWhite },
    { Top::Striped, kBlue, kWhite, Bottom::Shorts, kKhaki, kWhite, kRed },
    { Top::Star, kGreen, kYellow, Bottom::Trousers, kCharcoal, kCharcoal, kOrange },
    { Top::Hoodie, kOrange, kWhite, Bottom::Trousers, kNavy, kNavy, kWhite },
    { Top::Striped, kYellow, kRed, Bottom::Trousers, kDenim, kDenim, kBlack },
    { Top::Sweater, kPurple, kWhite, Bottom::Shorts, kNavy, kGrey, kBlue },
    { Top::Tee, kTeal, kWhite, Bottom::Shorts, kCharcoal, kWhite, kGreen },
    { Top::Overalls, kRed, kDenim, Bottom::Trousers, kDenim, kDenim, kBrownShoe },
    { Top::Dotted, kNavy, kYellow, Bottom::Trousers, kKhaki, kKhaki, kBrownShoe },
    { Top::Hoodie, kGreen, kLime, Bottom::Shorts, kGrey, kWhite, kBlack },
    { Top::Star, kBlue, kWhite, Bottom::Shorts, kRed, kYellow, kBlue },
    { Top::Sweater, kRed, kYellow, Bottom::Trousers, kGrey, kGrey, kBlack },
    { Top::Striped, kGreen, kNavy, Bottom::Trousers, kKhaki, kKhaki, kWhite },
    { Top::Tee, kYellow, kBlue, Bottom::Trousers, kGreen, kGreen, kRed },
    { Top::Dotted, kOrange, kWhite, Bottom::Shorts, kDenim, kOrange, kNavy },
    { Top::Overalls, kYellow, kGreen, Bottom::Trousers, kGreen, kGreen, kRed },
    { Top::Hoodie, kGrey, kRed, Bottom::Trousers, kBlack, kBlack, kRed },
    { Top::Striped, kRed, kNavy, Bottom::Shorts, kNavy, kRed, kWhite },
    { Top::Sweater, kTeal, kOrange, Bottom::Trousers, kBrownShoe, kBrownShoe, kBlack },
    // Girls.
    { Top::Dress, kPink, kWhite, Bottom::None, 0, kWhite, kRed },
    { Top::Striped, kPurple, kWhite, Bottom::Skirt, kDenim, kPink, kBlack },
    { Top::Pinafore, kRed, kWhite, Bottom::None, 0, kNavy, kBlack },
    { Top::Dotted, kTeal, kWhite, Bottom::Trousers, kNavy, kNavy, kPink },
    { Top::Dress, kYellow, kOrange, Bottom::None, 0, kGreen, kPurple },
    { Top::Hoodie, kPink, kPurple, Bottom::Trousers, kGrey, kGrey, kWhite },
    { Top::Blouse, kWhite, kRed, Bottom::Skirt, kRed, kWhite, kBlack },
    { Top::Dress, kGreen, kYellow, Bottom::None, 0, kYellow, kBrownShoe },
    { Top::Overalls, kYellow, kDenim, Bottom::Trousers, kDenim, kDenim, kRed },
    { Top::Star, kPurple, kYellow, Bottom::Skirt, kNavy, kPurple, kBlack },
    { Top::Dress, kOrange, kWhite, Bottom::None, 0, kTeal, kWhite },
    { Top::Sweater, kBlue, kWhite, Bottom::Skirt, kGrey, kBlue, kBlack },
    { Top::Pinafore, kPurple, kPink, Bottom::None, 0, kPink, kPurple },
    { Top::Dress, kRed, kYellow, Bottom::None, 0, kWhite, kRed },
    { Top::Tee, kLime, kPink, Bottom::Skirt, kPink, kWhite, kGreen },
    { Top::Dotted, kRed, kWhite, Bottom::Skirt, kDenim, kRed, kNavy },
    { Top::Dress, kTeal, kPink, Bottom::None, 0, kPink, kTeal },
    { Top::Striped, kPink, kWhite, Bottom::Trousers, kPurple, kPurple, kWhite },
    { Top::Blouse, kYellow, kBlue, Bottom::Skirt, kBlue, kYellow, kBlue },
} };

std::size_t index(int pictureId)
{
    // The range is tested before the cast, since id 0 would otherwise become a huge unsigned
    // index. Id 20 gives 19, the first girl; 0 and 39 both give 0.
    return pictureId >= 1 && pictureId <= kPictureCount ? std::size_t(pictureId - 1) : 0;
}

}

const HeadLook& headLook(int pictureId) { return kHeads[index(pictureId)]; }

const BodyLook& bodyLook(int pictureId) { return kBodies[index(pictureId)]; }

std::string bodyName(int pictureId)
{
    // The parentheses matter: without them the number would be joined to "femalebody" alone, and a
    // male id would give a bare "malebody". registerCharacterLibrary takes its names from here
    // too, so a change of format reaches the registered symbols as well. An id out of range is not
    // replaced by the first, as it is for the looks.
    return (isMale(pictureId) ? "malebody" : "femalebody") + std::to_string(numberInSet(pictureId));
}

std::string faceName(int pictureId)
{
    return (isMale(pictureId) ? "maleface" : "femaleface") + std::to_string(numberInSet(pictureId));
}

} // namespace geheue
