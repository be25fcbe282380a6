#pragma once

#include <string>

// Where the drawing activity's parts rest and how fast they move, shared by its two source files.
namespace kreatief::layout {

inline constexpr int kDrawingWidth = 1024;
inline constexpr int kDrawingHeight = 768;
inline constexpr int kHistoryLevels = 25;
inline constexpr double kToolbarX = 843;
inline constexpr double kAwayX = 1500; // off the screen to the right
inline constexpr double kAway = 0.98; // the toolbar's alpha while it is away
inline constexpr double kPickerX = 613, kPickerY = 40;
inline constexpr double kBrushPanelX = 590, kBrushPanelY = 30;
inline constexpr double kSaveDialogY = 150;
inline constexpr double kPollMs = 50;
inline constexpr double kZoomSeconds = 0.5;
inline constexpr double kSlideIn = 0.5, kSlideOut = 0.3;
inline constexpr double kGalleryIn = 0.7, kGalleryOut = 0.4;
inline constexpr double kEraserAlpha = 0.9;
inline constexpr int kEraserExtraBlur = 2;

// The number at the end of a name ("s12" after "s" is 12); 0 when the name has another start.
inline int numberAfter(const std::string& name, const std::string& prefix)
{
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size())
        return 0;
    int n = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9' || n > 1000)
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace kreatief::layout
