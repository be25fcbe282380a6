#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

enum class TextFormatAlign { Left, Center, Right, Justify };

// The look of a run of text. Every property may be left unset: applying a format to text changes
// only what the format sets, and the default format of a field fills in the rest.
//
// Sizes are in pixels of the field's own coordinates. The paragraph properties (align, leading,
// the margins and the indent) act on the whole field, taken from the format of its first
// character.
struct VK_API TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color; // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextFormatAlign> align;
    std::optional<double> leading; // extra pixels between lines
    std::optional<double> letterSpacing; // extra pixels after every character
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent; // first line of each paragraph

    TextFormat() = default;
    TextFormat(std::optional<std::string> font, std::optional<double> size = {},
        std::optional<std::uint32_t> color = {}, std::optional<bool> bold = {}, std::optional<bool> italic = {},
        std::optional<bool> underline = {}, std::optional<TextFormatAlign> align = {})
        : font(std::move(font))
        , size(size)
        , color(color)
        , bold(bold)
        , italic(italic)
        , underline(underline)
        , align(align)
    {
    }

    // This format with every property that `over` sets taken from `over`.
    TextFormat mergedWith(const TextFormat& over) const
    {
        TextFormat r = *this;
        auto take = [](auto& mine, const auto& theirs) {
            if (theirs)
                mine = theirs;
        };
        take(r.font, over.font);
        take(r.size, over.size);
        take(r.color, over.color);
        take(r.bold, over.bold);
        take(r.italic, over.italic);
        take(r.underline, over.underline);
        take(r.align, over.align);
        take(r.leading, over.leading);
        take(r.letterSpacing, over.letterSpacing);
        take(r.leftMargin, over.leftMargin);
        take(r.rightMargin, over.rightMargin);
        take(r.indent, over.indent);
        return r;
    }

    // The format a new field starts with: the device sans face, 12 pixels, black, left aligned.
    static TextFormat defaults()
    {
        TextFormat f("_sans", 12.0, 0x000000u, false, false, false, TextFormatAlign::Left);
        f.leading = 0;
        f.letterSpacing = 0;
        f.leftMargin = 0;
        f.rightMargin = 0;
        f.indent = 0;
        return f;
    }

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

// Reads an alignment name as the art and the chart descriptions write it: "center", "right" and
// "justify"; any other text means left.
inline TextFormatAlign textFormatAlignFromName(const std::string& name)
{
    if (name == "center")
        return TextFormatAlign::Center;
    if (name == "right")
        return TextFormatAlign::Right;
    if (name == "justify")
        return TextFormatAlign::Justify;
    return TextFormatAlign::Left;
}

} // namespace platform
