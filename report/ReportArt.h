#pragma once

#include "platform/Shape.h"
#include "platform/TextField.h"

#include <array>
#include <memory>
#include <string>

// The report's own art: the page behind everything, the three tab pages with their tabs and
// no-data panels, the close button's bar, the captions and the rows of the exercise log. Flat
// colours with the palette's dark outline; every text is drawn in the embedded face.
namespace report::art {

// The report's design size and where its tab pages stand.
inline constexpr double kPageX = 22;
inline constexpr double kPageY = 150;
// The body of a tab page, in the page's own coordinates.
inline constexpr double kBodyLeft = -12;
inline constexpr double kBodyWidth = 1004;
inline constexpr double kBodyHeight = 556;
inline constexpr double kTabWidth = 240;
inline constexpr double kTabHeight = 50;
inline constexpr double kTabGap = 12;

// The exercise log's columns: where each starts and how wide it is, on a row as wide as the
// scrolled area.
inline constexpr double kRowWidth = 981;
inline constexpr double kRowHeight = 34;
struct Column {
    double x;
    double width;
};
inline constexpr std::array<Column, 9> kColumns { { { 8, 236 }, { 248, 92 }, { 342, 60 }, { 404, 70 }, { 476, 80 },
    { 558, 100 }, { 660, 100 }, { 762, 98 }, { 862, 112 } } };

// The middle of tab `index`'s tab, where its name stands, in the page's coordinates.
platform::Point tabCentre(int index);
// Where the middle of the no-data text stands in its panel (beside the panel's picture).
inline constexpr double kNoDataTextX = 60;

// A field in the embedded face that takes no pointer and fits itself to its text.
std::shared_ptr<platform::TextField> makeText(const std::string& text, double size, bool bold, std::uint32_t color,
    platform::TextFormatAlign align = platform::TextFormatAlign::Left);

// The sky, the hills and the clouds behind the report.
std::shared_ptr<platform::Shape> makeBackground();

// `butbar`, holding the close button `closebut`.
std::shared_ptr<platform::Sprite> makeButbar();

// Tab page `index` (0 to 2): its body, its tab with the cover `but` and the name `tabtxt`, and the
// hidden no-data panel `nodatapanel` with its two-line text `txt`.
std::shared_ptr<platform::Sprite> makeTabPage(int index);

// The strip behind the log's column heads, at the top of the log on tab 3.
std::shared_ptr<platform::Shape> makeColumnStrip();

// One row of the log, `logsheetEntry`, with its texts `col1txt` to `col9txt`.
std::shared_ptr<platform::Sprite> makeLogsheetEntry();

} // namespace report::art
