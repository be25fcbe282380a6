#pragma once

#include <cstdint>
#include <string>

// The looks of the 38 characters: what tells each head and each body apart. A head is made from
// a hair style (or a hat or scarf), hair and skin colours, a mouth and a few extras; a body from
// its clothes. Every head of a set has a hair style of its own, so two heads differ in outline
// before any colour is looked at.
namespace geheue {

enum class Hair {
    // Boys.
    Crop,
    Spiky,
    Afro,
    CurlyTop,
    Swoop,
    Buzz,
    Mohawk,
    Shaggy,
    Cap,
    Beanie,
    Quiff,
    Twists,
    FlatTop,
    Headphones,
    Bowl,
    Sweatband,
    Crown,
    TightCurls,
    BucketHat,
    // Girls.
    Bunches,
    Ponytail,
    Bob,
    Long,
    Puffs,
    Plaits,
    TopBun,
    LongCurls,
    Pixie,
    Headscarf,
    SidePony,
    Bow,
    SunHat,
    BigAfro,
    FlowerCrown,
    AliceBand,
    CurlyBob,
    LowTails,
    CatEars,
};

enum class Mouth { Smile, Grin, Open, GapTooth };
enum class Glasses { None, Round, Square };

struct HeadLook {
    Hair hair;
    std::uint32_t hairColour;
    std::uint32_t skin;
    Mouth mouth;
    Glasses glasses = Glasses::None;
    // Frames, hats, bows, bands and scarves.
    std::uint32_t accent = 0;
    bool freckles = false;
};

enum class Top { Tee, Striped, Star, Dotted, Hoodie, Sweater, Dress, Pinafore, Overalls, Blouse };
enum class Bottom { Trousers, Shorts, Skirt, None };

struct BodyLook {
    Top top;
    std::uint32_t topColour;
    // Stripes, dots, the star, pockets and trim.
    std::uint32_t detail;
    Bottom bottom;
    std::uint32_t bottomColour;
    // Tights or socks under a skirt, a dress or shorts.
    std::uint32_t legs;
    std::uint32_t shoes;
};

// Picture ids 1 to 38 (1 to 19 boys, 20 to 38 girls); an id outside them gives the first.
const HeadLook& headLook(int pictureId);
const BodyLook& bodyLook(int pictureId);

// The library names of a picture id's body and head ("malebody7", "femaleface3").
std::string bodyName(int pictureId);
std::string faceName(int pictureId);

} // namespace geheue
