/*
 * Turns numbers and labels into the text that charts write and show. Each function stands alone
 * and returns a new value; the number functions answer "0" for input that is not finite, so
 * callers need no check of their own.
 */
#include "report/charts/ChartText.h"

#include "vk/Palette.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace charts {

std::string shortestNumber(double value)
{
    if (!std::isfinite(value))
        return "0";
    if (value == 0)
        return "0"; // also for -0, which would read back the same but looks odd in a label
    // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of
    // room and its error code needs no test.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string fixedDecimals(double value, unsigned decimals)
{
    if (!std::isfinite(value))
        return "0";
    if (decimals > 15)
        decimals = 15;
    double scale = std::pow(10.0, double(decimals));
    // For 1.236 and 2 decimals: 123.6 + 0.5 gives 124.1, the floor is 124, and the result 1.24.
    double rounded = std::floor(value * scale + 0.5) / scale;
    if (rounded == 0)
        rounded = 0; // no "-0"
    // A double has up to 309 digits before the point; with a sign, the point and 15 decimals it
    // still fits.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", int(decimals), rounded);
    return buffer;
}

std::string xmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\r':
            out += "&#13;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\t':
            out += "&#9;";
            break;
        // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 text, would
        // otherwise compare as negative and be dropped.
        default:
            // Other control characters have no place in XML at all; they are left out.
            if (static_cast<unsigned char>(c) >= 0x20)
                out += c;
        }
    }
    return out;
}

std::string breakLabel(std::string_view label)
{
    std::string out;
    out.reserve(label.size());
    for (std::size_t i = 0; i < label.size(); ++i) {
        // The bound is tested before the next character is read, so a backslash at the very end is
        // kept as it is.
        if (label[i] == '\\' && i + 1 < label.size() && label[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += label[i];
        }
    }
    return out;
}

platform::GlowFilter readableHalo()
{
    platform::GlowFilter halo;
    halo.color = vk::palette::kOutline;
    halo.alpha = 1;
    halo.blurX = 6;
    halo.blurY = 6;
    halo.strength = 16;
    halo.quality = 2;
    return halo;
}

} // namespace charts
