/*
 * Turns pointer input into pixel changes on one bitmap, and shows that bitmap under an overlay in
 * a view that can be zoomed and panned. An edit flushes the surface, has the history preserve the
 * tiles it will touch, writes the pixels, commits, and reports the changed box so the screen is
 * redrawn. A stroke spreads this over many pointer moves and commits once in endPress, which the
 * history calls and whole-drawing changes also run first so that no step is left half made. The
 * overlay is rasterised when first needed, and that raster serves the cheap display, the fill's
 * walls and the export.
 */
#include "platform/DrawingCanvas.h"

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/FloodFill.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "platform/Tween.h"

#include <cairo.h>

namespace platform {

namespace {
constexpr std::uint32_t kPaper = 0xFFFFFFFF;

// The stride is turned from bytes into 32-bit pixels. Nothing is flushed here, so callers that
// read after cairo has drawn must flush first.
PixelPlane planeOf(const BitmapData& data)
{
    cairo_surface_t* s = data.surface();
    return { reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s)), data.width(), data.height(),
        cairo_image_surface_get_stride(s) / 4 };
}
}

PixelPlane pixelPlane(const BitmapData& data)
{
    // Cairo may hold drawing back; flushing brings the memory up to date before it is read or
    // written directly.
    cairo_surface_flush(data.surface());
    return planeOf(data);
}

void pixelsChanged(BitmapData& data, const PixelBox& box)
{
    if (box.empty())
        return;
    // Cairo must be told of pixels written behind its back, or it may go on using what it had
    // cached of them.
    cairo_surface_mark_dirty_rectangle(data.surface(), box.x0, box.y0, box.width(), box.height());
    data.touch();
}

DrawingCanvas::DrawingCanvas(int width, int height, int historyLevels)
    : m_width(std::max(1, width))
    , m_height(std::max(1, height))
    , m_drawing(std::make_shared<BitmapData>(m_width, m_height, true, kPaper))
    , m_history(planeOf(*m_drawing), historyLevels)
    , m_stroke(m_width, m_height)
{
    setName("drawingcanvas");
    // The canvas takes every press on what it shows, whichever of its parts draws there.
    setMouseChildren(false);
    m_view = addChild(std::make_shared<Sprite>());
    m_drawingBitmap = m_view->addChild(std::make_shared<Bitmap>(m_drawing, true));
    m_overlayHolder = m_view->addChild(std::make_shared<Sprite>());
    m_overlayBitmap = m_view->addChild(std::make_shared<Bitmap>(nullptr, false));
    m_overlayBitmap->setVisible(false);

    on(MouseEvent::MOUSE_DOWN, this, &DrawingCanvas::onMouseDown);
    on(Event::REMOVED_FROM_STAGE, this, &DrawingCanvas::onRemovedFromStage);
}

DrawingCanvas::~DrawingCanvas()
{
    listenToStage(false);
    if (m_zoomTween)
        m_zoomTween->stop();
}

PixelPlane DrawingCanvas::plane() const
{
    cairo_surface_flush(m_drawing->surface());
    return planeOf(*m_drawing);
}

void DrawingCanvas::changed(PixelBox box)
{
    if (box.empty())
        return;
    pixelsChanged(*m_drawing, box);
    Runtime::instance().requestRender();
}

void DrawingCanvas::setActiveTool(std::shared_ptr<DrawingTool> tool) { m_tool = std::move(tool); }

void DrawingCanvas::setPanMode(bool on)
{
    // Leaving pan mode in mid-drag ends the drag, but a stroke under way goes on.
    if (!on && m_press == Press::Pan)
        endPress();
    m_panMode = on;
}

// Zoom and pan.

void DrawingCanvas::placeView(double zoom, double x, double y)
{
    // The zoomed drawing always covers the canvas: its edges never come inside the canvas's.
    x = std::clamp(x, m_width - m_width * zoom, 0.0);
    // A canvas 400 high at zoom 2 may stand at y from -400 to 0; at zoom 1 the only place is 0. A
    // zoom below 1 would turn the range round, which std::clamp does not allow.
    y = std::clamp(y, m_height - m_height * zoom, 0.0);
    m_view->setScale(zoom);
    m_view->setPosition(x, y);
}

void DrawingCanvas::setZoom(double zoom)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // The point in the middle of the canvas stays where it is.
    const double cx = m_width / 2.0, cy = m_height / 2.0;
    // The drawing's point under the middle, found with the old zoom, so m_zoom must change only
    // afterwards. For a width of 400 going from zoom 1 at x 0 to zoom 2, dx is 200 and the new x
    // is 200 - 400 = -200. At the edges placeView's clamp may still shift the point.
    const double dx = (cx - m_view->x()) / m_zoom, dy = (cy - m_view->y()) / m_zoom;
    m_zoom = zoom;
    placeView(zoom, cx - dx * zoom, cy - dy * zoom);
}

std::shared_ptr<Tween> DrawingCanvas::animateZoom(double target, double seconds)
{
    // Two tweens at once would both drive setZoom and pull the view to and fro.
    if (m_zoomTween)
        m_zoomTween->stop();
    m_zoomTween = Tween::create([this](double z) { setZoom(z); }, lifetime(), easing::Regular::easeOut, m_zoom,
        std::clamp(target, kMinZoom, kMaxZoom), seconds, true);
    return m_zoomTween;
}

void DrawingCanvas::setSmoothing(bool on)
{
    m_smoothing = on;
    m_drawingBitmap->setSmoothing(on);
    showOverlay();
}

// The overlay.

void DrawingCanvas::setOverlay(std::shared_ptr<DisplayObject> picture)
{
    // The picture may have been moved to another parent since it was set; then it is left there.
    if (m_overlay && m_overlay->parent() == m_overlayHolder.get())
        m_overlayHolder->removeChild(m_overlay.get());
    m_overlay = std::move(picture);
    // Both caches were made from the former picture. An overlay that changes its looks while set
    // does not reset them; setting it again does.
    m_overlayRaster.reset();
    m_walls.clear();
    if (m_overlay) {
        m_overlay->setMouseEnabled(false);
        m_overlayHolder->addChild(m_overlay);
    }
    showOverlay();
}

void DrawingCanvas::showOverlay()
{
    // While the view animates or is being moved, the line art shows from its raster at the
    // drawing's size, which costs a plain copy per frame; standing still it is drawn sharp.
    const bool raster = m_overlay && (!m_smoothing || m_press == Press::Pan);
    // The holder shows the live picture and the bitmap its raster, so at most one of them is
    // visible.
    m_overlayHolder->setVisible(m_overlay && !raster);
    m_overlayBitmap->setBitmapData(raster ? overlayRaster() : nullptr);
    m_overlayBitmap->setSmoothing(m_smoothing);
    m_overlayBitmap->setVisible(raster);
}

std::shared_ptr<BitmapData> DrawingCanvas::overlayRaster() const
{
    if (!m_overlayRaster && m_overlay) {
        m_overlayRaster = std::make_shared<BitmapData>(m_width, m_height, true, 0);
        // The picture's own matrix is applied, so the raster lines up with the drawing pixel for
        // pixel, whatever the view's zoom.
        m_overlayRaster->draw(*m_overlay, m_overlay->matrix(), true);
    }
    return m_overlayRaster;
}

const std::uint8_t* DrawingCanvas::walls() const
{
    auto raster = overlayRaster();
    if (!raster)
        return nullptr;
    // One byte of alpha per pixel, in rows of exactly m_width with no padding, so pixel (x, y) is
    // at y * m_width + x.
    if (m_walls.empty()) {
        const PixelPlane p = planeOf(*raster);
        m_walls.resize(std::size_t(m_width) * std::size_t(m_height));
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                m_walls[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] = std::uint8_t(p.at(x, y) >> 24);
    }
    return m_walls.data();
}

std::shared_ptr<BitmapData> DrawingCanvas::exportDrawing() const
{
    auto out = m_drawing->clone();
    if (auto raster = overlayRaster()) {
        // The drawing was cloned first, so the overlay is laid on the copy and the drawing stays
        // without it.
        cairo_t* cr = cairo_create(out->surface());
        cairo_set_source_surface(cr, raster->surface(), 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(out->surface());
        out->touch();
    }
    return out;
}

Point DrawingCanvas::toDrawing(Point stagePoint) const { return m_view->globalToLocal(stagePoint); }

// The history and whole-drawing changes.

void DrawingCanvas::historyBack()
{
    // A stroke under way is committed first, so going back undoes that stroke and not the step
    // before it.
    endPress();
    // Called for its flush alone: the history is about to copy and overwrite the pixels directly.
    plane();
    changed(m_history.back());
}

void DrawingCanvas::historyForward()
{
    endPress();
    plane();
    changed(m_history.forward());
}

void DrawingCanvas::clearHistory()
{
    endPress();
    m_history.clear();
}

void DrawingCanvas::clearDrawing()
{
    endPress();
    const PixelPlane p = plane();
    m_history.preserve(p.box());
    m_drawing->fillRect(m_drawing->rect(), kPaper);
    // Flushes the fill, so that commit compares the finished pixels with the preserved ones.
    plane();
    m_history.commit();
    changed(p.box());
}

void DrawingCanvas::drawObject(const DisplayObject& source, const Matrix& matrix, DrawInto how)
{
    endPress();
    const PixelPlane p = plane();
    if (how == DrawInto::Step)
        m_history.preserve(p.box());
    m_drawing->draw(source, matrix, true);
    plane();
    if (how == DrawInto::Step)
        m_history.commit();
    else
        m_history.clear();
    changed(p.box());
}

// Pointer input.

void DrawingCanvas::listenToStage(bool on)
{
    // The old listeners go first, so calling this twice does not leave two sets. The stage is held
    // weakly and may be gone by now.
    if (auto st = m_listenedStage.lock()) {
        st->removeEventListener(MouseEvent::MOUSE_MOVE, m_stageMove);
        st->removeEventListener(MouseEvent::MOUSE_UP, m_stageUp);
    }
    m_listenedStage.reset();
    if (!on)
        return;
    Stage* st = stage();
    if (!st)
        return;
    m_stageMove = st->on(MouseEvent::MOUSE_MOVE, this, &DrawingCanvas::onStageMove);
    m_stageUp = st->on(MouseEvent::MOUSE_UP, this, &DrawingCanvas::onStageUp);
    m_listenedStage = st->sharedFromThis();
}

void DrawingCanvas::onMouseDown(MouseEvent& e)
{
    if (m_press != Press::None)
        return;
    const Point s { e.stageX(), e.stageY() };
    if (m_panMode) {
        // Set before showOverlay, which reads m_press to choose the raster for the drag.
        m_press = Press::Pan;
        m_panFrom = s;
        m_viewFrom = { m_view->x(), m_view->y() };
        showOverlay();
        listenToStage(true);
        return;
    }
    if (auto* brush = dynamic_cast<PaintBrush*>(m_tool.get())) {
        m_press = Press::Stroke;
        beginStroke(*brush, toDrawing(s));
        listenToStage(true);
    } else if (auto* bucket = dynamic_cast<FillBucket*>(m_tool.get())) {
        // A fill is done within the press itself, so m_press stays None and no stage listeners are
        // needed.
        fillAt(*bucket, toDrawing(s));
    }
}

void DrawingCanvas::onStageMove(MouseEvent& e)
{
    const Point s { e.stageX(), e.stageY() };
    if (m_press == Press::Stroke) {
        paintStroke(m_stroke.add(toDrawing(s)));
    } else if (m_press == Press::Pan) {
        // Measured from where the press began rather than from the last move, so dragging past an
        // edge and back brings the view back with the pointer.
        placeView(m_zoom, m_viewFrom.x + s.x - m_panFrom.x, m_viewFrom.y + s.y - m_panFrom.y);
        Runtime::instance().requestRender();
    }
}

void DrawingCanvas::onStageUp(MouseEvent& e)
{
    // The release may come at a point that no move reported, so it is added to the stroke before
    // it ends.
    if (m_press == Press::Stroke)
        paintStroke(m_stroke.add(toDrawing({ e.stageX(), e.stageY() })));
    endPress();
}

// Leaving the stage ends a press as a release does: what was painted of a stroke is kept as a
// step.
void DrawingCanvas::onRemovedFromStage(Event&) { endPress(); }

void DrawingCanvas::beginStroke(const PaintBrush& brush, Point p) { paintStroke(m_stroke.begin(brush, p)); }

void DrawingCanvas::paintStroke(PixelBox box)
{
    if (box.empty())
        return;
    // The flush in plane() must come before preserve, which copies the raw pixels.
    const PixelPlane p = plane();
    m_history.preserve(box);
    // Each pixel is painted over its colour from before the stroke, which the history kept.
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1;) {
            // The history's old pixels lie together only within one tile, so a row is cut at tile
            // ends: were a tile to end at x 100, a row from 90 to 130 would start with 90 to 100
            // and look up before() again at 100.
            const int end = std::min(m_history.tileEnd(x), box.x1);
            m_stroke.paintRow(y, x, end, m_history.before(x, y), p.row(y) + x);
            x = end;
        }
    changed(box);
}

void DrawingCanvas::endPress()
{
    const Press was = m_press;
    // Reset before the work below, since showOverlay must no longer see a pan. With no press under
    // way the whole call changes nothing in the drawing.
    m_press = Press::None;
    listenToStage(false);
    if (was == Press::Stroke) {
        paintStroke(m_stroke.end());
        // All tiles touched since the press began become a single step.
        m_history.commit();
    } else if (was == Press::Pan) {
        showOverlay();
    }
}

void DrawingCanvas::fillAt(const FillBucket& bucket, Point p)
{
    // Rounding down keeps points outside the drawing outside: -0.3 becomes -1, where a plain cast
    // would give column 0.
    const PixelPlane plane = this->plane();
    const FillRegion region = FloodFill::find(plane, bucket.boundedByOverlay ? walls() : nullptr, int(std::floor(p.x)),
        int(std::floor(p.y)), bucket.tolerance, bucket.underEdges);
    if (region.empty())
        return;
    // Preserved after the search and before the painting, so only tiles that the region's bounds
    // touch are copied.
    m_history.preserve(region.bounds);
    FloodFill::paint(plane, region, bucket.fillColor);
    m_history.commit();
    changed(region.bounds);
}

} // namespace platform
