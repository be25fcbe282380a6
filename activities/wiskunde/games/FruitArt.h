#pragma once

#include "platform/SvgPicture.h"

#include <cstdint>
#include <memory>

// The pictures of the fruit-maths games, drawn once and shared by every instance: flat fruit with
// a bold outline, wicker baskets, bowls and dishes, and the marks and tags of the counting. Every
// picture is parsed once per process.
namespace fruitmaths::art {

// A fruit of a kind (2 apple .. 6 pear), 64 x 64 with the fruit in the middle; null for any other.
std::shared_ptr<platform::SvgPicture> fruit(int kind);
inline constexpr double kFruitSize = 64;

// The orchard behind the games, 1024 x 768.
std::shared_ptr<platform::SvgPicture> background();

// The ribbons that name the baskets of the addition game.
enum class Ribbon { Red, Blue, Green };
// A wicker basket with its ribbon, kBasketWidth x kBasketHeight, to be placed with its centre at
// the basket's origin.
std::shared_ptr<platform::SvgPicture> basket(Ribbon ribbon);
inline constexpr double kBasketWidth = 360;
inline constexpr double kBasketHeight = 220;

// A glass fruit bowl of the subtraction game, kBowlWidth x kBowlHeight, centred like the basket.
enum class BowlColour { Blue, Purple, Orange };
std::shared_ptr<platform::SvgPicture> bowl(BowlColour colour);
inline constexpr double kBowlWidth = 460;
inline constexpr double kBowlHeight = 340;

// The grouping game's big bowl and its small dishes.
std::shared_ptr<platform::SvgPicture> bigBowl();
inline constexpr double kBigBowlWidth = 330;
inline constexpr double kBigBowlHeight = 280;
std::shared_ptr<platform::SvgPicture> dish();
inline constexpr double kDishWidth = 280;
inline constexpr double kDishHeight = 150;

// The tick and the cross, kMarkSize square.
std::shared_ptr<platform::SvgPicture> tick();
std::shared_ptr<platform::SvgPicture> cross();
inline constexpr double kMarkSize = 64;

// The counting arrow's tag, a round label kArrowSize across laid on the fruit it counts.
std::shared_ptr<platform::SvgPicture> arrowTag();
inline constexpr double kArrowSize = 52;

// The round badge on which a right count blinks, kBadgeSize square.
std::shared_ptr<platform::SvgPicture> badge();
inline constexpr double kBadgeSize = 96;

// The counting note: a sheet of notepaper with a strip of tape, kNoteWidth x kNoteHeight. It is
// low enough that under a dish of the front row (72 below the dish's centre at y 577) it still
// ends on the screen, shadow and all.
std::shared_ptr<platform::SvgPicture> note();
inline constexpr double kNoteWidth = 240;
inline constexpr double kNoteHeight = 116;

} // namespace fruitmaths::art
