/*
 * Sets up text fields in one fixed order for the chart classes, and adds up numbers. The field
 * gets its fixed width first and fits itself to the text last, once text and format are in place.
 */
#include "report/charts/CommonFunctions.h"

#include "platform/TextField.h"

#include <numeric>

namespace charts {

using namespace platform;

void CommonFunctions::fillText(TextField& field, const std::string& text, const TextFormat& format, double width,
    bool multiline, const std::string& alignment)
{
    field.setSelectable(false);
    field.setAutoSize(TextFieldAutoSize::None);
    if (multiline) {
        // These are only ever switched on: a field that was multiline before stays so when
        // `multiline` is false.
        field.setMultiline(true);
        field.setWordWrap(true);
    }
    field.setWidth(width);
    TextFormat applied = format;
    applied.align = textFormatAlignFromName(alignment);
    if (applied.align == TextFormatAlign::Justify)
        applied.align = TextFormatAlign::Left;
    // The format is given twice: as the default before the text goes in, and over the whole text
    // afterwards.
    field.setDefaultTextFormat(applied);
    field.setText(text);
    field.setAntiAliasType(AntiAliasType::Advanced);
    field.setTextFormat(applied);
    switch (*applied.align) {
    case TextFormatAlign::Center:
        field.setAutoSize(TextFieldAutoSize::Center);
        break;
    case TextFormatAlign::Right:
        field.setAutoSize(TextFieldAutoSize::Right);
        break;
    default:
        field.setAutoSize(TextFieldAutoSize::Left);
    }
}

double CommonFunctions::sumArray(const std::vector<double>& numbers)
{
    return std::accumulate(numbers.begin(), numbers.end(), 0.0);
}

} // namespace charts
