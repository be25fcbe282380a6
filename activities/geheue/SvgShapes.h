#pragma once

#include "vk/Palette.h"
#include "vk/SvgText.h"

#include <cstdint>
#include <cstdio>
#include <string>

// Small writers of SVG elements, so that the drawings made from parameters read as drawings:
// every shape has the bold dark outline of the house unless it says otherwise.
namespace geheue::svg {

using vk::svg::hex;

inline const std::string kOutline = hex(vk::palette::kOutline);

// The colour `amount` (0 to 1) of the way towards black.
inline std::uint32_t darker(std::uint32_t rgb, double amount)
{
    auto part = [&](int shift) { return std::uint32_t(((rgb >> shift) & 0xFF) * (1 - amount) + 0.5) << shift; };
    return part(16) | part(8) | part(0);
}

// The colour `amount` (0 to 1) of the way towards white.
inline std::uint32_t lighter(std::uint32_t rgb, double amount)
{
    auto part = [&](int shift) {
        double v = double((rgb >> shift) & 0xFF);
        return std::uint32_t(v + (255 - v) * amount + 0.5) << shift;
    };
    return part(16) | part(8) | part(0);
}

inline std::string num(double v)
{
    char s[32];
    std::snprintf(s, sizeof s, "%.1f", v);
    return s;
}

// A filled path with the outline.
inline std::string path(const std::string& d, std::uint32_t fill, double outline = 12, bool evenodd = false)
{
    return "<path d=\"" + d + "\" fill=\"" + hex(fill) + "\" stroke=\"" + kOutline + "\" stroke-width=\"" + num(outline)
        + "\" stroke-linejoin=\"round\"" + (evenodd ? " fill-rule=\"evenodd\"" : "") + "/>\n";
}

// A filled path without an outline, at an opacity.
inline std::string fill(const std::string& d, std::uint32_t colour, double opacity = 1)
{
    return "<path d=\"" + d + "\" fill=\"" + hex(colour) + "\""
        + (opacity < 1 ? " opacity=\"" + num(opacity) + "\"" : "") + "/>\n";
}

// A line along a path, with round ends.
inline std::string line(const std::string& d, std::uint32_t colour, double width, double opacity = 1)
{
    return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + hex(colour) + "\" stroke-width=\"" + num(width)
        + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\""
        + (opacity < 1 ? " opacity=\"" + num(opacity) + "\"" : "") + "/>\n";
}

inline std::string outlineLine(const std::string& d, double width = 12)
{
    return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + kOutline + "\" stroke-width=\"" + num(width)
        + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
}

inline std::string ellipse(double cx, double cy, double rx, double ry, std::uint32_t fill, double outline = 12)
{
    return "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry)
        + "\" fill=\"" + hex(fill) + "\""
        + (outline > 0 ? std::string(" stroke=\"") + kOutline + "\" stroke-width=\"" + num(outline) + "\"" : "")
        + "/>\n";
}

inline std::string circle(double cx, double cy, double r, std::uint32_t fill, double outline = 12)
{
    return ellipse(cx, cy, r, r, fill, outline);
}

// A flat ellipse without outline, at an opacity: cheeks, shadows, shine.
inline std::string spot(double cx, double cy, double rx, double ry, std::uint32_t colour, double opacity)
{
    return "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry)
        + "\" fill=\"" + hex(colour) + "\" opacity=\"" + num(opacity) + "\"/>\n";
}

// A whole document of `width` x `height` whose drawing is written about the point (ox, oy).
inline std::string document(double width, double height, double ox, double oy, const std::string& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width) + "\" height=\"" + num(height)
        + "\">\n<g transform=\"translate(" + num(ox) + " " + num(oy) + ")\">\n" + body + "</g>\n</svg>\n";
}

} // namespace geheue::svg
