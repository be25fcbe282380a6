#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace charts {

// What a pie-chart description holds: the chart's configuration, its text paragraphs and its
// series, in description order. Missing attributes read as 0, "" or true (for flags).
struct PieConfig {
    double radius = 0;
    double x = 0;
    double y = 0;

    struct Legend {
        bool visible = true;
        double x = 0, y = 0, width = 0, square = 0;
        std::uint32_t textSize = 0, textColor = 0;
        std::uint32_t backColor = 0;
        double backAlpha = 0;
        std::uint32_t borderColor = 0;
        double borderThick = 0, borderAlpha = 0;
        std::uint32_t legendBackColor = 0;
    } legend;

    struct Tooltip {
        std::uint32_t size = 0;
        bool showName = true;
        bool showPercent = true;
        double xmargin = 0, ymargin = 0;
        std::uint32_t valueDecimals = 0, percentDecimals = 0;
    } tooltip;

    struct TagSettings {
        std::uint32_t size = 0;
        double distance = 0;
        std::uint32_t valueDecimals = 0;
    } tag;

    struct Animation {
        double openTime = 0;
        double moveTime = 0;
        bool synchronized = true;
    } animation;
};

struct PieParagraph {
    std::string align;
    bool bold = true;
    std::uint32_t size = 0, color = 0;
    double x = 0, y = 0, width = 0;
    std::string text;
};

struct PieSerie {
    std::string name;
    std::uint32_t borderColor = 0, innerColor = 0, outerColor = 0;
    std::uint32_t tooltipBackColor = 0, tooltipTextColor = 0, tagColor = 0;
    double value = 0;
};

struct PieDescription {
    PieConfig config;
    std::vector<PieParagraph> paragraphs;
    std::vector<PieSerie> series;
};

// Reads a description. The root element's name is free; an XML declaration may stand in front.
// Nothing for a text that is not XML at all.
std::optional<PieDescription> parsePieDescription(std::string_view text);

} // namespace charts
