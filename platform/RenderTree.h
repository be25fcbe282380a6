#pragma once

#include "platform/DisplayObject.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/Render.h"
#include "platform/RenderCache.h"
#include "platform/SimpleButton.h"

#include <vector>

namespace platform {

// Where a pass draws: a Cairo context (its transform left at the identity) on a surface whose
// pixel (0, 0) lies at device point (ox, oy). Device space is the space of the outermost target,
// so cached pictures can be drawn into any picture of the same pass.
struct RenderTarget {
    cairo_t* cr = nullptr;
    int ox = 0;
    int oy = 0;
    IntRect visible; // device pixels that can show; nothing outside is drawn
    bool layer = false; // a picture of its own, on which erase and alpha blends act
    // The device pixels that cached pictures are kept for. It is wider than `visible` when a
    // frame redraws only the parts of the screen that changed: pictures are still cut to the
    // whole screen, so the next frame finds them whole.
    IntRect screen;
};

// How a mask applies to the object it masks.
struct MaskPlan {
    const DisplayObject* mask = nullptr;
    bool rect = false; // a plain rectangle: a clip is enough
    Rect rectDevice;
    IntRect bounds; // device pixels the mask can let through
    Matrix parentToDevice;
};

// How one object is drawn in a frame, as the walk over the tree decides it.
struct DrawPlan {
    Matrix matrix; // the object's own space to device space
    double alpha = 1;
    ColorTransform color; // what is left of the colour transform after alpha was taken out
    BlendMode blend = BlendMode::Normal;
    bool useFilters = false;
    MaskPlan mask;
    // The subtree is drawn into a picture of its own and composited as one (filters, masks,
    // colour transforms, group alpha, blend modes of groups).
    bool picture = false;
    IntRect bounds; // device pixels the subtree can paint, before any clip or mask
};

// How the root of a pass is drawn.
enum RootFlag : unsigned {
    kRootIgnoresVisibility = 1,
    kRootIgnoresMatrix = 2,
    kRootIgnoresColor = 4, // alpha, colour transform and blend mode
    kRootIgnoresFilters = 8,
};

// Whether `o` draws anything under `parent` (its parent's space to device space) and how; false
// when it draws nothing (hidden, a mask, transparent, flattened, or an erase outside a layer).
// `layer` tells whether it is drawn into a picture of its own, `masksApply` whether masks are
// honoured (not while a mask itself is drawn).
bool planDraw(const DisplayObject& o, const Matrix& parent, double alpha, unsigned rootFlags,
    const ColorTransform* extraColor, bool layer, bool masksApply, const Matrix& topToDevice, DrawPlan& plan);

// The renderer's bounds of what an object's subtree paints, kept per tree revision.
RenderNode& renderBounds(const DisplayObject& o);

// The device pixels of a rectangle in an object's space, grown by `pad` pixels.
IntRect deviceRect(const Matrix& m, const Rect& local, double pad);

// Calls `f` with each object drawn in `o`'s coordinates after its own content: its children, or
// a button's picture.
template <class F> void forEachDrawnChild(const DisplayObject& o, const RenderNode& n, F f)
{
    if (auto* c = o.asContainer())
        for (auto& child : c->children())
            f(*child);
    if (n.button && n.button->currentState())
        f(*n.button->currentState());
}

// One walk over a display tree into a target. Vector content is drawn through per-object cached
// pictures (one per linear transform and quality), so that objects that only move are copied,
// not rasterised again; subtrees with filters, masks, colour transforms, group alpha or blend
// modes are drawn into pictures of their own, which are cached as well.
class RenderPass {
public:
    // `topToDevice` maps the space of the tree's topmost object (the stage) to device space; masks
    // are placed through it.
    RenderPass(StageQuality quality, const Matrix& topToDevice);

    // Bitmaps are smoothed even when they do not ask for it (a draw into a bitmap with smoothing).
    void setSmoothBitmaps(bool v) { m_smoothBitmaps = v; }
    void draw(RenderTarget& target, const DisplayObject& root, const Matrix& parentToDevice, double alpha,
        const ColorTransform& color, unsigned rootFlags);
    // What outside the tree's revisions the pass's pictures depended on.
    std::vector<RenderDep> takeDeps() { return std::move(m_passDeps); }
    // The object drawn last of those whose own opaque pixels hide all of `area` when the tree of
    // `root` is drawn, or null. Only objects drawn straight onto the target count: not inside a
    // picture of its own, a mask, a fade or a blend.
    const DisplayObject* findCover(const DisplayObject& root, const IntRect& area) const;
    // The next draw passes over everything drawn before `cover` (which hides it), the content of
    // the cover's ancestors included. Whether the last draw reached the cover.
    void drawFrom(const DisplayObject* cover);
    bool reachedCover() const { return m_coverPath.empty(); }

private:
    void drawObject(RenderTarget& t, const DisplayObject& o, const Matrix& parent, double alpha, unsigned rootFlags,
        const ColorTransform* extraColor);
    void drawChildren(RenderTarget& t, const DisplayObject& o, const RenderNode& n, const Matrix& m, double alpha);
    void drawContent(
        RenderTarget& t, const DisplayObject& o, RenderNode& n, const Matrix& m, double alpha, BlendMode blend);
    void drawBitmap(RenderTarget& t, const RenderNode& n, const Matrix& m, double alpha, BlendMode blend);
    void drawDirect(RenderTarget& t, const DisplayObject& o, RenderNode& n, const Matrix& m, double alpha,
        BlendMode blend, const IntRect& area);
    void drawPicture(RenderTarget& t, const DisplayObject& o, RenderNode& n, const Matrix& m, double alpha,
        const ColorTransform& color, BlendMode blend, bool useFilters, const MaskPlan& plan, const IntRect& needed);
    void applyMask(CacheEntry& picture, const MaskPlan& plan, std::vector<RenderDep>& deps);
    void blit(RenderTarget& t, CacheEntry& e, int dx, int dy, double alpha, BlendMode blend);
    void addDep(const RenderDep& d);
    void setUp(cairo_t* cr) const;
    void findCoverIn(
        const DisplayObject& o, const Matrix& parent, const IntRect& area, const DisplayObject*& found) const;

    StageQuality m_quality;
    Matrix m_topToDevice;
    bool m_smoothBitmaps = false;
    int m_maskDepth = 0;
    std::vector<RenderDep> m_passDeps;
    std::vector<std::vector<RenderDep>*> m_collectors;
    // While not empty: the cover, then its ancestors up to the root of the draw.
    std::vector<const DisplayObject*> m_coverPath;
};

} // namespace platform
