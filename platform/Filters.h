#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace platform {

// A soft halo in one colour around (or inside) what an object draws.
struct GlowFilter {
    std::uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    friend bool operator==(const GlowFilter&, const GlowFilter&) = default;
};

// A blurred, offset copy of the object's shape in one colour, drawn beneath it.
struct DropShadowFilter {
    double distance = 4;
    double angle = 45; // degrees
    std::uint32_t color = 0;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;
    friend bool operator==(const DropShadowFilter&, const DropShadowFilter&) = default;
};

struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;
    friend bool operator==(const BlurFilter&, const BlurFilter&) = default;
};

using Filter = std::variant<GlowFilter, DropShadowFilter, BlurFilter>;
using FilterList = std::vector<Filter>;

} // namespace platform
