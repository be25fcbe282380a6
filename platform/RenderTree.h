#pragma once

#include "platform/DisplayObject.h"
#include "platform/Render.h"
#include "platform/RenderCache.h"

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
};

// How the root of a pass is drawn.
enum RootFlag : unsigned {
    kRootIgnoresVisibility = 1,
    kRootIgnoresMatrix = 2,
    kRootIgnoresColor = 4, // alpha, colour transform and blend mode
    kRootIgnoresFilters = 8,
};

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

private:
    struct MaskPlan {
        const DisplayObject* mask = nullptr;
        bool rect = false; // a plain rectangle: a clip is enough
        Rect rectDevice;
        IntRect bounds; // device pixels the mask can let through
        Matrix parentToDevice;
    };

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
    bool planMask(const DisplayObject& mask, MaskPlan& plan);
    RenderNode& bounds(const DisplayObject& o);
    void analyse(const DisplayObject& o, RenderNode& n);
    void addDep(const RenderDep& d);
    void setUp(cairo_t* cr) const;

    StageQuality m_quality;
    Matrix m_topToDevice;
    bool m_smoothBitmaps = false;
    int m_maskDepth = 0;
    std::vector<RenderDep> m_passDeps;
    std::vector<std::vector<RenderDep>*> m_collectors;
};

} // namespace platform
