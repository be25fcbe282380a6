#pragma once

#include "platform/TextFormat.h"

#include <string>
#include <vector>

namespace platform {
class TextField;
}

namespace charts {

// The two helpers the chart classes share.
class CommonFunctions {
public:
    // Fills a field that shows text: not selectable, wrapped over several lines when `multiline`,
    // `width` wide, advanced anti-aliasing, `format` (with the alignment named "center", "right"
    // or anything else for left) over the whole text; then the field fits itself to its text,
    // keeping the side the alignment names (or its centre) in place.
    static void fillText(platform::TextField& field, const std::string& text, const platform::TextFormat& format,
        double width = 100, bool multiline = false, const std::string& alignment = "left");

    static double sumArray(const std::vector<double>& numbers);
};

} // namespace charts
