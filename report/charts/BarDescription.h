#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace charts {

// The plain lists a bar chart is made from: one value and one x label per bar, and the y marks,
// each of which is both a mark's label and its value.
struct BarData {
    std::vector<double> values;
    std::vector<std::string> xlabels;
    std::vector<std::string> ylabels;
};

// What a bar-chart description holds, in description order.
struct BarDescription {
    struct Settings {
        double barSpacing = 0;
        double barWidth = 0;
        std::string displayXLabels;
        std::string title;
        std::string subtitle;
        std::string ylabel;
    } settings;

    struct Bar {
        // The value as written, which the tooltip shows, and as a number (0 when it is none).
        std::string valueText;
        double value = 0;
        std::uint32_t color = 0;
        double width = 0;
        std::string xLabel = " ";
    };
    std::vector<Bar> bars;

    struct Mark {
        std::string label;
        double value = 0;
    };
    std::vector<Mark> marks;

    bool showsXLabels() const { return settings.displayXLabels == "yes" || settings.displayXLabels == "Yes"; }
};

// Writes a description of the data: bars in `color` (a colour as text, "0x" hexadecimal or
// decimal), `spacing` apart and `width` wide, each value in the shortest form that reads back.
// Every text is escaped, so labels and titles with markup characters or line breaks arrive as
// they were given.
std::string writeBarDescription(const std::string& title, const std::string& subtitle, const std::string& ylabel,
    const BarData& data, const std::string& color = "0xff0000", int spacing = 5, int width = 30);

// Reads a description; a bar without a width of its own takes `barWidth`, one without an x label
// gets a single space. Nothing for a text that is not XML.
std::optional<BarDescription> parseBarDescription(std::string_view text);

} // namespace charts
