#include "platform/Render.h"

#include "platform/DisplayObjectContainer.h"

#include <cairo.h>

namespace platform {

namespace {
    void setMatrix(cairo_t* cr, const Matrix& m)
    {
        cairo_matrix_t cm { m.a, m.b, m.c, m.d, m.tx, m.ty };
        cairo_set_matrix(cr, &cm);
    }

    void drawTree(cairo_t* cr, const DisplayObject& o, const Matrix& parent, StageQuality quality, double alpha,
        const ColorTransform& color, bool isRoot);

    void drawChildren(cairo_t* cr, const DisplayObject& o, const Matrix& m, StageQuality quality, double alpha,
        const ColorTransform& color)
    {
        RenderContext ctx { cr, m, alpha, color, quality };
        cairo_save(cr);
        setMatrix(cr, m);
        cairo_new_path(cr);
        o.renderContent(ctx);
        cairo_restore(cr);
        if (auto* c = o.asContainer())
            for (auto& child : c->children())
                drawTree(cr, *child, m, quality, alpha, color, false);
    }

    void drawTree(cairo_t* cr, const DisplayObject& o, const Matrix& parent, StageQuality quality, double alpha,
        const ColorTransform& color, bool isRoot)
    {
        if (!isRoot && (!o.visible() || o.isMask()))
            return;
        double a = alpha * o.alpha();
        if (a <= 0)
            return;
        Matrix m = o.matrix().then(parent);
        ColorTransform ct = o.colorTransform().then(color);
        bool group = a < 1 || o.mask();
        if (!group) {
            drawChildren(cr, o, m, quality, 1, ct);
            return;
        }
        cairo_push_group(cr);
        drawChildren(cr, o, m, quality, 1, ct);
        cairo_pattern_t* content = cairo_pop_group(cr);
        if (auto& mask = o.mask()) {
            // The mask draws where it stands on the stage (or in its own space when off the tree).
            cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
            Matrix maskParent = mask->parent() ? mask->parent()->concatenatedMatrix() : Matrix();
            drawTree(cr, *mask, maskParent, quality, 1, {}, true);
            cairo_pattern_t* clip = cairo_pop_group(cr);
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_push_group(cr);
            cairo_set_source(cr, content);
            cairo_mask(cr, clip);
            cairo_pattern_t* masked = cairo_pop_group(cr);
            cairo_set_source(cr, masked);
            cairo_paint_with_alpha(cr, a);
            cairo_pattern_destroy(masked);
            cairo_restore(cr);
            cairo_pattern_destroy(clip);
        } else {
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_set_source(cr, content);
            cairo_paint_with_alpha(cr, a);
            cairo_restore(cr);
        }
        cairo_pattern_destroy(content);
    }
}

void renderDisplayObject(cairo_t* cr, const DisplayObject& object, const Matrix& matrix, StageQuality quality,
    double alpha, const ColorTransform& color)
{
    cairo_save(cr);
    cairo_set_antialias(cr, quality == StageQuality::Low ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
    drawTree(cr, object, matrix, quality, alpha, color, true);
    cairo_restore(cr);
}

StageRenderer::StageRenderer()
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(Stage::kDesignWidth), int(Stage::kDesignHeight)))
{
}

StageRenderer::~StageRenderer() { cairo_surface_destroy(m_surface); }

void StageRenderer::render(Stage& stage)
{
    cairo_t* cr = cairo_create(m_surface);
    cairo_set_source_rgb(
        cr, ((m_background >> 16) & 255) / 255.0, ((m_background >> 8) & 255) / 255.0, (m_background & 255) / 255.0);
    cairo_paint(cr);
    cairo_new_path(cr);
    renderDisplayObject(cr, stage, Matrix(), stage.quality());
    cairo_destroy(cr);
    cairo_surface_flush(m_surface);
}

bool StageRenderer::writePng(const std::string& path) const
{
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace platform
