#pragma once

#include "platform/DrawingPixels.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace canvas::test {

inline constexpr std::uint32_t kWhite = 0xFFFFFFFF;
inline constexpr std::uint32_t kRed = 0xFFFF0000;
inline constexpr std::uint32_t kBlue = 0xFF0000FF;

// A small white drawing of its own, the size a test needs.
struct Sheet {
    Sheet(int w, int h, std::uint32_t fill = kWhite)
        : pixels(std::size_t(w) * std::size_t(h), fill)
        , plane { pixels.data(), w, h, w }
    {
    }
    std::vector<std::uint32_t> pixels;
    platform::PixelPlane plane;
    std::uint32_t at(int x, int y) const { return plane.at(x, y); }
};

inline std::string hex(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

inline int channel(std::uint32_t v, int shift) { return int((v >> shift) & 255u); }

// Line art for a fill to stay inside: the alpha of an anti-aliased ring, `width` pixels wide
// about the circle of `radius` round (cx, cy), as a renderer would give the rim of a line.
inline std::vector<std::uint8_t> ringWalls(int w, int h, double cx, double cy, double radius, double width)
{
    std::vector<std::uint8_t> walls(std::size_t(w) * std::size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::abs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius);
            const double cover = std::clamp(width / 2 + 0.5 - d, 0.0, 1.0);
            walls[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t(std::lround(cover * 255));
        }
    return walls;
}

} // namespace canvas::test
