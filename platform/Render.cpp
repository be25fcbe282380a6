#include "platform/Render.h"

#include "platform/RenderDamage.h"
#include "platform/RenderTree.h"

#include <algorithm>
#include <cairo.h>

namespace platform {

namespace {
// The device pixels that a context's clip leaves, in the device space of its target.
IntRect clipExtents(cairo_t* cr)
{
    double x1, y1, x2, y2;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_restore(cr);
    return IntRect::covering({ x1, y1, x2 - x1, y2 - y1 });
}
}

void renderDisplayObject(cairo_t* cr, const DisplayObject& object, const Matrix& matrix, StageQuality quality,
    double alpha, const ColorTransform& color)
{
    RenderPass pass(quality, object.parent() ? object.parent()->concatenatedMatrix().inverted().then(matrix) : matrix);
    const IntRect clip = clipExtents(cr);
    RenderTarget target { cr, 0, 0, clip, false, clip };
    pass.draw(target, object, matrix, alpha, color, kRootIgnoresVisibility);
    if (auto* outer = contentDependencies()) {
        // Drawn as part of another object's content: that object's picture lasts only as long
        // as this tree and what it depended on stay as they are.
        outer->push_back(RenderDep::forDrawnTree(object));
        for (auto& d : pass.takeDeps())
            outer->push_back(std::move(d));
    }
}

StageRenderer::StageRenderer()
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(Stage::kDesignWidth), int(Stage::kDesignHeight)))
{
    static std::uint64_t renderers = 0;
    m_id = ++renderers;
}

StageRenderer::~StageRenderer() { cairo_surface_destroy(m_surface); }

void StageRenderer::drawInto(unsigned char* pixels, int stride)
{
    if (pixels == m_pixels && (!pixels || stride == m_stride))
        return;
    const int w = int(Stage::kDesignWidth), h = int(Stage::kDesignHeight);
    cairo_surface_t* next = pixels ? cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, w, h, stride)
                                   : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(next) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(next);
        return;
    }
    cairo_surface_destroy(m_surface);
    m_surface = next;
    m_pixels = pixels;
    m_stride = stride;
    m_drawn = false;
}

void StageRenderer::setBackground(std::uint32_t rgb)
{
    if (rgb != m_background)
        m_drawn = false;
    m_background = rgb;
}

bool StageRenderer::render(Stage& stage)
{
    const IntRect screen { 0, 0, int(Stage::kDesignWidth), int(Stage::kDesignHeight) };
    // Without caches every frame is the reference drawing, made whole from the vector data.
    const bool everything = !m_drawn || !m_partial || !renderCachingEnabled() || &stage != m_drawnStage
        || m_drawnStageAlive.expired() || stage.quality() != m_drawnQuality;
    DamageWalk walk(m_id, screen, everything);
    walk.walk(stage);
    std::vector<IntRect> damage = walk.takeDamage();
    if (damage.empty()) {
        renderCounters().framesSkipped++;
        return false;
    }
    m_damage = std::move(damage);

    cairo_t* cr = cairo_create(m_surface);
    IntRect around = m_damage.front();
    for (const IntRect& r : m_damage) {
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        int left = std::min(around.x, r.x), top = std::min(around.y, r.y);
        around = { left, top, std::max(around.right(), r.right()) - left, std::max(around.bottom(), r.bottom()) - top };
    }
    cairo_clip(cr);
    RenderPass pass(stage.quality(), Matrix());
    RenderTarget target { cr, 0, 0, around, false, screen };
    // Draws the frame from `cover` on, or everything over the background without one.
    auto draw = [&](const DisplayObject* cover) {
        if (!cover) {
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_rgb(cr, ((m_background >> 16) & 255) / 255.0, ((m_background >> 8) & 255) / 255.0,
                (m_background & 255) / 255.0);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
        // A text draw leaves a current point behind; no frame starts from it.
        cairo_new_path(cr);
        pass.drawFrom(cover);
        pass.draw(target, stage, Matrix(), 1, {}, 0);
    };
    // Where an opaque picture hides all that changed (a screen's own backdrop), the background
    // and what lies beneath it are not drawn at all. A cover the draw never came to would have
    // left the frame unfinished: it is drawn whole.
    const DisplayObject* cover = renderCachingEnabled() ? pass.findCover(stage, around) : nullptr;
    draw(cover);
    if (cover && !pass.reachedCover())
        draw(nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(m_surface);
    m_drawn = true;
    m_drawnStage = &stage;
    m_drawnStageAlive = stage.lifetime();
    m_drawnQuality = stage.quality();
    return true;
}

bool StageRenderer::writePng(const std::string& path) const
{
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

RenderStats renderStats()
{
    const RenderCounters& c = renderCounters();
    RenderStats s;
    s.contentRasterised = c.contentRasterised;
    s.contentBlits = c.contentBlits;
    s.directDraws = c.directDraws;
    s.picturesRendered = c.picturesRendered;
    s.pictureBlits = c.pictureBlits;
    s.framesSkipped = c.framesSkipped;
    s.cacheBytes = CacheBudget::instance().bytes();
    return s;
}

void resetRenderStats() { renderCounters() = {}; }

void setRenderCaching(bool enabled)
{
    renderCachingEnabled() = enabled;
    if (!enabled)
        CacheBudget::instance().releaseAll();
}

void setRenderCacheBudget(std::size_t bytes) { CacheBudget::instance().setLimit(bytes); }

std::size_t renderCacheBudget() { return CacheBudget::instance().limit(); }

void clearRenderCaches() { CacheBudget::instance().releaseAll(); }

} // namespace platform
