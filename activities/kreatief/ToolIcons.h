#pragma once

#include <memory>

namespace platform {
class SvgPicture;
}

// The pictures on the toolbar's buttons, 56 x 56 each.
namespace kreatief::icons {

enum class Icon {
    Fill,
    Brush,
    Eraser,
    Move,
    ZoomIn,
    ZoomOut,
    Undo,
    Redo,
    Palette,
    Brushes,
    Clear,
    Gallery,
    Save,
    Back
};

// Parsed once per process.
std::shared_ptr<platform::SvgPicture> picture(Icon icon);

} // namespace kreatief::icons
