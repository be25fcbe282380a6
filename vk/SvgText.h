#pragma once

#include "vk/Palette.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

// Small helpers for writing SVG art in code: numbers and colours into text.
namespace vk::svg {

namespace detail {
// Every number reaches the format as a double, so the art writes them all with %g (or %.1f),
// and texts as C strings.
inline double arg(double v) { return v; }
inline const char* arg(const char* s) { return s; }
inline const char* arg(const std::string& s) { return s.c_str(); }

// Kept out of line: inlined, GCC takes the first, short try for a truncation.
template <class... Args> __attribute__((noinline)) std::string print(const char* format, Args... args)
{
    char small[512];
    int n = std::snprintf(small, sizeof small, format, args...);
    if (n < 0)
        return {};
    if (std::size_t(n) < sizeof small)
        return std::string(small, std::size_t(n));
    std::string big(std::size_t(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, args...);
    big.resize(std::size_t(n));
    return big;
}
}

// printf into a string, with numbers written as %g and texts as %s.
template <class... Args> std::string format(const char* pattern, const Args&... values)
{
    return detail::print(pattern, detail::arg(values)...);
}

// "#RRGGBB" of a palette colour.
inline std::string hex(std::uint32_t rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", unsigned(rgb & 0xFFFFFF));
    return text;
}

// The opening and closing of a picture of the given size in pixels.
inline std::string open(double width, double height)
{
    return format("<svg xmlns='http://www.w3.org/2000/svg' width='%g' height='%g' viewBox='0 0 %g %g' "
                  "stroke-linejoin='round' stroke-linecap='round'>",
        width, height, width, height);
}
inline std::string close() { return "</svg>"; }

// The palette's colours by the names SVG texts use for them, so that a drawing says "{outline}"
// where it means the house outline and the palette stays the one place its colours are set.
inline constexpr std::array<std::pair<std::string_view, std::uint32_t>, 14> kPaletteNames { {
    { "outline", palette::kOutline },
    { "white", palette::kWhite },
    { "cream", palette::kCream },
    { "sky", palette::kSky },
    { "skyDeep", palette::kSkyDeep },
    { "grass", palette::kGrass },
    { "grassDeep", palette::kGrassDeep },
    { "sun", palette::kSun },
    { "orange", palette::kOrange },
    { "coral", palette::kCoral },
    { "green", palette::kGreen },
    { "purple", palette::kPurple },
    { "pink", palette::kPink },
    { "brown", palette::kBrown },
} };

// The SVG text with every "{name}" of a palette colour replaced by its "#RRGGBB". Braces around
// anything else (a style sheet's rules, say) are left as they are.
inline std::string paint(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t open = text.find('{', at);
        if (open == std::string_view::npos)
            break;
        std::size_t end = text.find('}', open);
        if (end == std::string_view::npos)
            break;
        out.append(text, at, open - at);
        std::string_view name = text.substr(open + 1, end - open - 1);
        bool known = false;
        for (const auto& [key, rgb] : kPaletteNames)
            if (key == name) {
                out += hex(rgb);
                known = true;
                break;
            }
        if (known) {
            at = end + 1;
        } else {
            out += '{';
            at = open + 1;
        }
    }
    out.append(text, at, std::string_view::npos);
    return out;
}

} // namespace vk::svg
