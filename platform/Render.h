#pragma once

#include "platform/Export.h"
#include "platform/Geometry.h"
#include "platform/Stage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class DisplayObject;

// What an object's renderContent gets: a Cairo context whose transform maps the object's own
// coordinates to the target surface, and the alpha and colour transform it inherits. The
// renderer applies alpha and colour transforms to the finished picture itself, so it passes full
// opacity and no colour transform here; content draws with its own colours. Content is often
// drawn once into a cached picture and shown again in later frames: it must call
// invalidateContent whenever what it draws changes, and draw nothing outside contentBounds.
struct RenderContext {
    cairo_t* cr = nullptr;
    Matrix matrix;
    double alpha = 1;
    ColorTransform color;
    StageQuality quality = StageQuality::High;
};

// Draws `object` and its subtree into `cr`, with `matrix` mapping the object's parent space to
// the device space of cr's target (use the identity to draw it where it stands in its parent).
// Masks, filters, alpha and colour transforms apply; the object's own visibility is ignored, so
// that an object can be drawn on its own.
VK_API void renderDisplayObject(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
    StageQuality quality = StageQuality::High, double alpha = 1, const ColorTransform& color = {});

// The stage drawn into an ARGB32 surface of the design size, over a background colour. Each
// frame only the parts of the picture that changed since the last frame are drawn again, from
// the cached pictures, and those parts are told to whoever shows the surface.
class VK_API StageRenderer {
public:
    StageRenderer();
    ~StageRenderer();
    StageRenderer(const StageRenderer&) = delete;
    StageRenderer& operator=(const StageRenderer&) = delete;

    // Draws what changed on the stage; returns false (and leaves the surface as it was) when
    // nothing on it has changed since the last render.
    bool render(Stage& stage);
    // The design pixels the last render that returned true drew again: a few rectangles, the
    // whole screen after an invalidation.
    const std::vector<IntRect>& damage() const { return m_damage; }
    // Makes the next render draw everything even when nothing seems to have changed.
    void invalidate() { m_drawn = false; }
    // With partial redraws off every render that finds a change draws the whole screen; they
    // are on by default.
    void setPartialRedraws(bool enabled) { m_partial = enabled; }
    cairo_surface_t* surface() const { return m_surface; }
    // Draws from now on into `pixels` (the design size, four bytes a pixel, `stride` bytes a row)
    // instead of a picture of its own: a window's own pixels, which then need no copy. Null goes
    // back to a picture of its own. Whenever the pixels change the next render draws everything.
    void drawInto(unsigned char* pixels, int stride);
    void setBackground(std::uint32_t rgb);
    // Writes the last rendered picture as a PNG file; false when it cannot.
    bool writePng(const std::string& path) const;

private:
    cairo_surface_t* m_surface;
    unsigned char* m_pixels = nullptr; // not null while drawing into pixels it does not own
    int m_stride = 0;
    std::uint64_t m_id;
    std::uint32_t m_background = 0xFFFFFF;
    bool m_drawn = false;
    bool m_partial = true;
    const Stage* m_drawnStage = nullptr;
    std::weak_ptr<const void> m_drawnStageAlive;
    StageQuality m_drawnQuality = StageQuality::High;
    std::vector<IntRect> m_damage;
};

// What the renderer did since the counters were last reset, for tests and benchmarks.
struct RenderStats {
    std::uint64_t contentRasterised = 0; // an object's drawing rasterised into its cached picture
    std::uint64_t contentBlits = 0; // a cached drawing shown again
    std::uint64_t directDraws = 0; // drawn straight into the target, no cache
    std::uint64_t picturesRendered = 0; // a subtree drawn into a picture (filters, masks, groups)
    std::uint64_t pictureBlits = 0; // a cached subtree picture shown again
    std::uint64_t framesSkipped = 0; // stage renders that found nothing changed
    std::size_t cacheBytes = 0; // bytes of cached pictures held now
};
VK_API RenderStats renderStats();
VK_API void resetRenderStats();
// With caching off every frame is drawn from the vector data again (the reference the cached
// pictures are compared with); it is on by default.
VK_API void setRenderCaching(bool enabled);
// The most bytes cached pictures may hold; the ones used longest ago are dropped first.
VK_API void setRenderCacheBudget(std::size_t bytes);
VK_API std::size_t renderCacheBudget();
// Drops every cached picture.
VK_API void clearRenderCaches();

} // namespace platform
