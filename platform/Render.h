#pragma once

#include "platform/Export.h"
#include "platform/Geometry.h"
#include "platform/Stage.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class DisplayObject;

// What an object's renderContent gets: a Cairo context whose transform maps the object's own
// coordinates to the target surface, and the alpha and colour transform it inherits.
struct RenderContext {
    cairo_t* cr = nullptr;
    Matrix matrix;
    double alpha = 1;
    ColorTransform color;
    StageQuality quality = StageQuality::High;
};

// Draws `object` and its subtree into `cr`, with `matrix` mapping the object's parent space to
// the target (use the identity to draw it where it stands in its parent). Masks, filters,
// alpha and colour transforms apply; the object's own visibility is ignored when `root` is
// drawn on its own (as a bitmap draw does).
VK_API void renderDisplayObject(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
    StageQuality quality = StageQuality::High, double alpha = 1, const ColorTransform& color = {});

// The stage drawn into an ARGB32 surface of the design size, over a background colour.
class VK_API StageRenderer {
public:
    StageRenderer();
    ~StageRenderer();
    StageRenderer(const StageRenderer&) = delete;
    StageRenderer& operator=(const StageRenderer&) = delete;

    void render(Stage& stage);
    cairo_surface_t* surface() const { return m_surface; }
    void setBackground(std::uint32_t rgb) { m_background = rgb; }
    // Writes the last rendered picture as a PNG file; false when it cannot.
    bool writePng(const std::string& path) const;

private:
    cairo_surface_t* m_surface;
    std::uint32_t m_background = 0xFFFFFF;
};

} // namespace platform
