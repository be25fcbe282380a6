#pragma once

#include <cstdint>

// The one palette of the application's art: flat, bright colours with a dark outline, chosen to
// read well for young children on a tablet. Art drawn in code and the SVG sources use these.
namespace vk::palette {

inline constexpr std::uint32_t kOutline = 0x2B2D42; // dark blue-grey outline and text
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kCream = 0xFFF6E0; // panel faces
inline constexpr std::uint32_t kSky = 0x7EC8F2;
inline constexpr std::uint32_t kSkyDeep = 0x3A9AD9;
inline constexpr std::uint32_t kGrass = 0x7BC950;
inline constexpr std::uint32_t kGrassDeep = 0x4E9A2E;
inline constexpr std::uint32_t kSun = 0xFFD23F;
inline constexpr std::uint32_t kOrange = 0xFF9F1C;
inline constexpr std::uint32_t kCoral = 0xFF6B6B; // "no", wrong, close
inline constexpr std::uint32_t kGreen = 0x3CB371; // "yes", right, start
inline constexpr std::uint32_t kPurple = 0x9B5DE5;
inline constexpr std::uint32_t kPink = 0xF15BB5;
inline constexpr std::uint32_t kBrown = 0x9C6644;
inline constexpr std::uint32_t kShadow = 0x000000; // drop shadows, at low alpha

} // namespace vk::palette
