#pragma once

#include "platform/BrushStroke.h"
#include "platform/DrawingHistory.h"
#include "platform/DrawingTools.h"
#include "platform/Shape.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Bitmap;
class BitmapData;
class MouseEvent;
class Tween;

// A sheet a child draws on with a finger: a drawing of fixed size, painted by the active tool as
// the pointer moves over the canvas, with an undo history, zoom and pan, and an overlay picture
// (a colouring page's line art) shown above the drawing.
//
// The drawing is opaque white paper. The eraser paints the paper back and clearing makes the
// whole sheet white, so the drawing, and a picture exported from it, always shows what the child
// saw, with no transparent holes. The overlay is never part of the drawing: nothing paints over
// it or erases it, and it bounds the fill bucket.
//
// The canvas lies at its own origin and covers the drawing's size at the smallest zoom, 1, where
// the whole drawing is in view. Zooming scales the view about the middle of the canvas, up to
// kMaxZoom; panning moves the zoomed view, never so far that the drawing leaves a gap at an edge.
//
// Pointer input: a press on the canvas starts a stroke of the brush (or fills with the bucket, or
// starts moving the view in pan mode); the stroke follows the pointer wherever it goes until it
// is released, even over other objects, and each change asks for the screen to be shown at once.
// The canvas's own pointer events reach its listeners as those of any sprite do.
class VK_API DrawingCanvas : public Sprite {
public:
    static constexpr double kMinZoom = 1;
    static constexpr double kMaxZoom = 4;

    // A drawing of `width` x `height` pixels whose history keeps `historyLevels` steps.
    DrawingCanvas(int width, int height, int historyLevels);
    ~DrawingCanvas() override;

    int drawingWidth() const { return m_width; }
    int drawingHeight() const { return m_height; }

    // The tool that presses on the canvas use: a PaintBrush or a FillBucket.
    const std::shared_ptr<DrawingTool>& activeTool() const { return m_tool; }
    void setActiveTool(std::shared_ptr<DrawingTool> tool);
    // While on, dragging moves the zoomed view instead of drawing.
    bool panMode() const { return m_panMode; }
    void setPanMode(bool on);

    double zoom() const { return m_zoom; }
    // Sets the zoom at once, clamped to the smallest and largest.
    void setZoom(double zoom);
    // Moves the zoom to `target` over `seconds` with a quadratic ease-out, from the zoom it has now;
    // a zoom animation already running stops where it is. The tween sends its finish as usual.
    std::shared_ptr<Tween> animateZoom(double target, double seconds);
    double minZoom() const { return kMinZoom; }
    double maxZoom() const { return kMaxZoom; }
    // Smoothing of the zoomed view. Off, the drawing and its line art are shown from plain pixels,
    // as cheaply as a frame can be drawn (for a zoom animation); on, the drawing is smoothed and the
    // line art drawn sharp at the zoom it stands at.
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool on);

    // The history (see DrawingHistory): position 0 is the oldest state kept.
    void historyBack();
    void historyForward();
    int historyPosition() const { return m_history.position(); }
    int historyLength() const { return m_history.length(); }
    void clearHistory();
    std::size_t historyBytes() const { return m_history.bytes(); }

    // Makes the whole drawing white paper again, as one step of the history.
    void clearDrawing();
    // How a picture drawn into the drawing counts: as a step that can be undone, or as the new
    // starting point, the history beginning again from the drawing as it then stands.
    enum class DrawInto { Step, Base };
    // Draws a display object (and its subtree, on the display tree or not) into the drawing,
    // transformed by `matrix` from its own coordinates.
    void drawObject(const DisplayObject& source, const Matrix& matrix = {}, DrawInto how = DrawInto::Step);

    // The picture shown above the drawing, at the drawing's origin in the view; null removes it.
    void setOverlay(std::shared_ptr<DisplayObject> picture);
    void removeOverlay() { setOverlay(nullptr); }
    const std::shared_ptr<DisplayObject>& overlay() const { return m_overlay; }

    // A copy of the drawing with the overlay picture, when one is set, laid over it.
    std::shared_ptr<BitmapData> exportDrawing() const;
    // The drawing itself, which the canvas shows; its pixels change as the child draws.
    const std::shared_ptr<BitmapData>& drawing() const { return m_drawing; }
    // The point of the drawing under a point of the stage.
    Point toDrawing(Point stagePoint) const;
    // Whether a stroke or a pan is under way.
    bool pressed() const { return m_press != Press::None; }

private:
    enum class Press { None, Stroke, Pan };

    void onMouseDown(MouseEvent& e);
    void onStageMove(MouseEvent& e);
    void onStageUp(MouseEvent& e);
    void onRemovedFromStage(Event& e);
    void listenToStage(bool on);
    void beginStroke(const PaintBrush& brush, Point p);
    void paintStroke(PixelBox box);
    void endPress();
    void fillAt(const FillBucket& bucket, Point p);
    void changed(PixelBox box);
    void placeView(double zoom, double x, double y);
    void showOverlay();
    std::shared_ptr<BitmapData> overlayRaster() const;
    const std::uint8_t* walls() const;
    PixelPlane plane() const;

    int m_width;
    int m_height;
    std::shared_ptr<BitmapData> m_drawing;
    DrawingHistory m_history;
    BrushStroke m_stroke;

    std::shared_ptr<Sprite> m_view;
    std::shared_ptr<Bitmap> m_drawingBitmap;
    std::shared_ptr<Sprite> m_overlayHolder;
    std::shared_ptr<Bitmap> m_overlayBitmap;
    std::shared_ptr<DisplayObject> m_overlay;
    // The overlay drawn at the drawing's size, and its alpha as the fill's walls; made when first
    // needed after the overlay changes.
    mutable std::shared_ptr<BitmapData> m_overlayRaster;
    mutable std::vector<std::uint8_t> m_walls;

    std::shared_ptr<DrawingTool> m_tool;
    bool m_panMode = false;
    bool m_smoothing = true;
    double m_zoom = kMinZoom;
    std::shared_ptr<Tween> m_zoomTween;

    Press m_press = Press::None;
    Point m_panFrom;
    Point m_viewFrom;
    ListenerId m_stageMove = 0;
    ListenerId m_stageUp = 0;
    std::weak_ptr<DisplayObject> m_listenedStage;
};

} // namespace platform
