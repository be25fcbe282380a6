/*
 * Draws a tree of display objects through cairo and keeps rendered pixels from one frame to the
 * next. A pass walks down from the root, and planDraw settles for each object whether it goes
 * straight onto the target or first into a picture of its own, to which filters, colour and mask
 * are then applied. Both routes use the same content and child drawing, so pictures can nest. Kept
 * pixels live in the object's RenderNode under a key of what they were made from. What a key
 * cannot see is recorded as dependencies, handed to the innermost collector and from there to the
 * pictures around it.
 */
#include "platform/RenderTree.h"

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/FilterRender.h"
#include "platform/Graphics.h"
#include "platform/SimpleButton.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace platform {

namespace {
// Pictures larger than this are not kept: twice the design screen.
constexpr long long kMaxCacheArea = 2LL * 1024 * 768;

void setMatrix(cairo_t* cr, const Matrix& m)
{
    // cairo names these fields xx, yx, xy, yy, x0, y0, so the order here gives x' = a*x + c*y + tx
    // and y' = b*x + d*y + ty.
    cairo_matrix_t cm { m.a, m.b, m.c, m.d, m.tx, m.ty };
    cairo_set_matrix(cr, &cm);
}

// The part of `bounds` worth keeping in a cached picture: what is visible and a margin around it
// for later movement, as much margin as the size limit allows. `extra` pixels around the window
// are drawn as well (what filters near its edge read) and count towards the limit.
IntRect cacheWindow(const IntRect& bounds, const IntRect& visible, int extra)
{
    // Margins are tried from the largest down and the first that fits wins. With a 1024x768 view,
    // huge bounds and no extra, 512 gives 2048x1792 and 256 gives 1536x1280, both above the limit
    // of 1572864, while 96 gives 1216x960 and is taken. If even margin 0 is too large, that window
    // is returned all the same, so callers test the area again.
    IntRect r;
    for (int margin : { 512, 256, 96, 0 }) {
        r = bounds.intersected(visible.inflated(margin + extra, margin + extra));
        if (r.inflated(extra, extra).area() <= kMaxCacheArea)
            break;
    }
    return r;
}

// The part of a picture that later frames can rely on. Where a window reaches the edge of what
// it holds, nothing lies beyond that edge, so that side is open: a shifted copy whose rounded
// bounds come out a pixel wider still finds everything there.
IntRect validPart(const IntRect& window, const IntRect& bounds)
{
    // Large enough to lie beyond real coordinates, yet the width between two open sides, 1 << 29,
    // still fits an int. A window from 0 to 100 in bounds from 0 to 300 is open on the left and
    // ends at 100 on the right.
    constexpr int kOpen = 1 << 28;
    int l = window.x <= bounds.x ? -kOpen : window.x;
    int t = window.y <= bounds.y ? -kOpen : window.y;
    int r = window.right() >= bounds.right() ? kOpen : window.right();
    int b = window.bottom() >= bounds.bottom() ? kOpen : window.bottom();
    return { l, t, r - l, b - t };
}

// Draws an object's content, collecting what trees it draws on its own depend on.
void drawOwnContent(const DisplayObject& o, RenderContext& ctx, std::vector<RenderDep>& deps)
{
    // The list is replaced, not added to, and the collecting pointer is put back afterwards
    // because content may itself draw objects that collect. The epoch moves when the object goes
    // from having such dependencies to having none, or the other way round; a mere change in which
    // ones it has leaves it alone.
    const bool had = !deps.empty();
    deps.clear();
    std::vector<RenderDep>*& current = contentDependencies();
    std::vector<RenderDep>* outer = current;
    current = &deps;
    o.renderContent(ctx);
    current = outer;
    if (had != !deps.empty())
        outsideDependencyEpoch()++;
}

// Normal and Layer both end in OVER: a layer's effect comes from being drawn as a picture first.
// DEST_OUT and DEST_IN change the alpha already in the target, which is why planDraw lets Erase
// and Alpha through on layers alone.
cairo_operator_t operatorFor(BlendMode b)
{
    switch (b) {
    case BlendMode::Multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen:
        return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Add:
        return CAIRO_OPERATOR_ADD;
    case BlendMode::Erase:
        return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::Alpha:
        return CAIRO_OPERATOR_DEST_IN;
    default:
        return CAIRO_OPERATOR_OVER;
    }
}

// Whether a colour transform does nothing but scale alpha, which a composite can do.
bool onlyScalesAlpha(const ColorTransform& ct)
{
    return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 && ct.redOffset == 0
        && ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0;
}

bool isIntegral(double v) { return v == std::floor(v); }

// The second case is a quarter turn, with or without mirroring. In both, a rectangle maps to a
// rectangle, so mapRect gives its exact shape and not just a box around it.
bool axisAligned(const Matrix& m) { return (m.b == 0 && m.c == 0) || (m.a == 0 && m.d == 0); }

// What a Graphics drawing holds that the renderer wants to know, for one content revision.
void analyse(const DisplayObject& o, RenderNode& n);

// Where a mask lets pixels through; false when it lets none through.
bool planMask(const DisplayObject& mask, const Matrix& topToDevice, MaskPlan& plan);
}

// The pad is in device pixels, so it is added after mapping and does not grow with the object's
// scale. Empty input returns early, or padding would turn nothing into a small visible area.
IntRect deviceRect(const Matrix& m, const Rect& local, double pad)
{
    if (local.isEmpty())
        return {};
    int p = int(std::ceil(pad));
    return IntRect::covering(m.mapRect(local)).inflated(p, p);
}

RenderPass::RenderPass(StageQuality quality, const Matrix& topToDevice)
    : m_quality(quality)
    , m_topToDevice(topToDevice)
{
}

// Needed for each new cairo context, since one starts with cairo's defaults. The tolerance is how
// far, in device pixels, a flattened curve may stray from the true one: smaller values give
// smoother curves made of more segments.
void RenderPass::setUp(cairo_t* cr) const
{
    switch (m_quality) {
    case StageQuality::Low:
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_tolerance(cr, 0.5);
        break;
    case StageQuality::Medium:
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
        cairo_set_tolerance(cr, 0.25);
        break;
    case StageQuality::High:
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
        cairo_set_tolerance(cr, 0.1);
        break;
    case StageQuality::Best:
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
        cairo_set_tolerance(cr, 0.05);
        break;
    }
}

// Draws one tree onto the target. The colour transform and root flags apply to the root itself;
// children are drawn with neither, though the root's alpha is passed on to them.
void RenderPass::draw(RenderTarget& target, const DisplayObject& root, const Matrix& parentToDevice, double alpha,
    const ColorTransform& color, unsigned rootFlags)
{
    // A pass started from inside another (content that draws a tree of its own) belongs to it:
    // pictures the outer pass is still using must not be taken back.
    static int depth = 0;
    if (depth++ == 0)
        CacheBudget::instance().beginPass();
    // The bottom collector takes what is drawn outside any picture, so when the pass ends
    // m_passDeps holds the dependencies of the whole result.
    m_collectors.assign(1, &m_passDeps);
    cairo_save(target.cr);
    cairo_identity_matrix(target.cr);
    cairo_new_path(target.cr);
    setUp(target.cr);
    drawObject(target, root, parentToDevice, alpha, rootFlags, color.isIdentity() ? nullptr : &color);
    cairo_restore(target.cr);
    m_collectors.clear();
    depth--;
}

// Looks for an object whose own content hides everything beneath it in `area`. If several do, the
// one drawn last is returned, since it hides the others too.
const DisplayObject* RenderPass::findCover(const DisplayObject& root, const IntRect& area) const
{
    const DisplayObject* found = nullptr;
    if (!area.empty())
        findCoverIn(root, Matrix(), area, found);
    return found;
}

void RenderPass::findCoverIn(
    const DisplayObject& o, const Matrix& parent, const IntRect& area, const DisplayObject*& found) const
{
    DrawPlan p;
    // Planned as for a target that is no layer, with masks in force. Alpha 1 is right for each
    // level because the walk turns back at the first faded ancestor.
    if (!planDraw(o, parent, 1, 0, nullptr, false, true, m_topToDevice, p))
        return;
    // Only what is drawn straight onto the target at full alpha hides what lies beneath.
    if (p.picture || p.mask.mask || p.alpha < 1 || p.blend != BlendMode::Normal || !p.bounds.contains(area))
        return;
    // Own content is tested before the children, which are drawn over it, and each later match
    // replaces the earlier one. That keeps the walk in drawing order and leaves the topmost cover
    // in `found`.
    if (renderNodeOf(o).hasContent && o.opaqueDevicePixels(p.matrix).contains(area))
        found = &o;
    if (auto* c = o.asContainer())
        for (auto& child : c->children())
            findCoverIn(*child, p.matrix, area, found);
}

// Stores the cover first and its ancestors after it, up to the root. To be called before draw,
// which uses the path up as it reaches the cover; a null cover leaves the path empty and
// everything is drawn.
void RenderPass::drawFrom(const DisplayObject* cover)
{
    m_coverPath.clear();
    for (const DisplayObject* o = cover; o; o = o->parent())
        m_coverPath.push_back(o);
}

// Goes to the innermost picture being rendered, which passes its list outwards when it is done.
// Outside a pass there is no collector and the dependency is dropped.
void RenderPass::addDep(const RenderDep& d)
{
    if (!m_collectors.empty())
        m_collectors.back()->push_back(d);
}

namespace {
// Reads the drawing's operations once per content revision and notes how far strokes reach, which
// bitmaps fill it, and whether it is nothing but one opaque rectangle. planMask turns such a
// rectangle into a plain clip.
void analyse(const DisplayObject& o, RenderNode& n)
{
    if (n.kind != RenderNode::Kind::Graphic || n.analysisRevision == o.contentRevision())
        return;
    n.analysisRevision = o.contentRevision();
    n.strokeLocalPad = n.strokeDevicePad = 0;
    n.fillBitmaps.clear();
    n.isRectangle = false;
    using Op = Graphics::Op;
    const auto& ops = n.graphics->ops();
    std::vector<Point> rectPoints;
    int fills = 0;
    bool plainSequence = true;
    for (const Op& op : ops) {
        switch (op.kind) {
        case Op::Kind::Line:
            if (op.line.visible()) {
                plainSequence = false;
                const LineStyle& l = op.line;
                // Lines thinner than one unit count as one wide. The reach is how far a corner or
                // cap may stick out, in half widths: up to the miter limit for mitred joints, 1.5
                // for square caps (a diagonal needs about 1.42), otherwise 1.
                double half = std::max(l.thickness, 1.0) / 2;
                double reach = l.joints == JointStyle::Miter ? std::max(1.0, l.miterLimit)
                    : l.caps == CapsStyle::Square            ? 1.5
                                                             : 1.0;
                // Hairlines and unscaled lines keep their width in device pixels, so their full
                // reach is padded after mapping. Scaled lines add just what lies past half the
                // thickness, in local units: thickness 10 with miter limit 3 gives 5 * (3 - 1) =
                // 10.
                if (l.thickness <= 0 || !l.scaleWithObject)
                    n.strokeDevicePad = std::max(n.strokeDevicePad, half * reach);
                else
                    n.strokeLocalPad = std::max(n.strokeLocalPad, half * (reach - 1));
            }
            break;
        case Op::Kind::Fill:
            fills++;
            if (op.fill.kind == Fill::Kind::Bitmap && op.fill.bitmap)
                n.fillBitmaps.push_back(op.fill.bitmap);
            // A fill set after the first point also rules the rectangle out, so the one fill has
            // to come before the outline.
            if (op.fill.kind != Fill::Kind::Solid || op.fill.alpha < 1 || !rectPoints.empty())
                plainSequence = false;
            break;
        case Op::Kind::Move:
        case Op::Kind::LineTo:
            // Holds the outline to a single Move as its first point with LineTos after it. A
            // second Move or a leading LineTo ends the plain sequence.
            if ((op.kind == Op::Kind::Move) != rectPoints.empty())
                plainSequence = false;
            rectPoints.push_back({ op.v[0], op.v[1] });
            break;
        case Op::Kind::EndFill:
            break;
        default:
            plainSequence = false;
            break;
        }
    }
    // The fifth point must return to the first exactly. (0,0) (10,0) (10,5) (0,5) (0,0) passes
    // `hv`; points 0 and 2 are opposite corners and give the rectangle 0, 0, 10, 5, whichever way
    // round it was drawn.
    if (plainSequence && fills == 1 && rectPoints.size() == 5 && rectPoints[4] == rectPoints[0]) {
        // Four edges that alternate between horizontal and vertical.
        auto& p = rectPoints;
        bool hv = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[4].x;
        bool vh = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[4].y;
        if (hv || vh) {
            double l = std::min(p[0].x, p[2].x), t = std::min(p[0].y, p[2].y);
            n.rectangle = { l, t, std::abs(p[2].x - p[0].x), std::abs(p[2].y - p[0].y) };
            n.isRectangle = !n.rectangle.isEmpty();
        }
    }
}

}

// Works out the local bounds and device padding of an object and all it draws, and keeps them
// until the tree revision or the button's picture changes. Children go through the same check, so
// unchanged branches cost little. The hasContent, contentLocal and subtree fields of a node can be
// relied on only after this call.
RenderNode& renderBounds(const DisplayObject& o)
{
    RenderNode& n = renderNodeOf(o);
    const DisplayObject* picture = buttonPicture(n);
    // A button's picture is no child: its changes do not reach the button's revision.
    const std::uint64_t pictureStamp
        = picture ? hashMix(reinterpret_cast<std::uintptr_t>(picture), picture->treeRevision()) : 0;
    if (n.boundsRevision == o.treeRevision() && n.boundsPicture == pictureStamp)
        return n;
    analyse(o, n);
    Rect content = o.contentBounds();
    double pad = 2;
    // A button has no content of its own here: what it shows is its picture, which is counted
    // below as a drawn child.
    if (n.kind == RenderNode::Kind::Button) {
        content = {};
    } else if (n.kind == RenderNode::Kind::Graphic) {
        if (n.graphics->empty())
            content = {};
        content = content.inflated(n.strokeLocalPad, n.strokeLocalPad);
        pad = 1 + n.strokeDevicePad;
    } else if (n.kind == RenderNode::Kind::Bitmap) {
        pad = 1;
    }
    n.hasContent = !content.isEmpty();
    n.contentLocal = n.hasContent ? content : Rect {};
    n.contentPad = pad;
    Rect local = n.contentLocal;
    double subtreePad = n.hasContent ? pad : 0;
    // Child bounds are brought into this object's space through the child's matrix. Pads are
    // device pixels, which no matrix scales, so the largest one covers all and they need not be
    // summed.
    forEachDrawnChild(o, n, [&](const DisplayObject& child) {
        if (!child.visible())
            return;
        RenderNode& cn = renderBounds(child);
        if (cn.subtreeLocal.isEmpty())
            return;
        local = local.united(child.matrix().mapRect(cn.subtreeLocal));
        subtreePad = std::max(subtreePad, cn.subtreePad);
    });
    // Filters spread what is already padded, so their reach is added on top. Best quality is
    // assumed because the result is kept without regard to the pass's quality.
    if (!o.filters().empty())
        subtreePad += filterPadding(o.filters(), StageQuality::Best).largest();
    n.subtreeLocal = local;
    n.subtreePad = subtreePad;
    n.boundsRevision = o.treeRevision();
    n.boundsPicture = pictureStamp;
    return n;
}

namespace {
// Works out the mask's device position from its own parents, as it need not sit near the object it
// masks. An empty area or a matrix that flattens the mask returns false, and planDraw then drops
// the masked object.
bool planMask(const DisplayObject& mask, const Matrix& topToDevice, MaskPlan& plan)
{
    plan.mask = &mask;
    plan.parentToDevice = (mask.parent() ? mask.parent()->concatenatedMatrix() : Matrix()).then(topToDevice);
    Matrix mm = mask.matrix().then(plan.parentToDevice);
    RenderNode& mn = renderBounds(mask);
    auto* container = mask.asContainer();
    bool childless = !container || container->numChildren() == 0;
    if (mn.kind == RenderNode::Kind::Graphic && childless && mn.isRectangle && axisAligned(mm)
        && mask.filters().empty()) {
        // A lone upright rectangle can be applied as a clip, with no coverage picture. The clip
        // keeps its fractional edges, while `bounds` is rounded outwards to whole pixels.
        plan.rect = true;
        plan.rectDevice = mm.mapRect(mn.rectangle);
        plan.bounds = IntRect::covering(plan.rectDevice);
    } else {
        plan.bounds = deviceRect(mm, mn.subtreeLocal, mn.subtreePad);
    }
    return !plan.bounds.empty() && std::abs(mm.determinant()) > 0;
}

}

// Decides how an object would be drawn without drawing it, so that drawObject and the search for a
// cover agree. On false nothing is to be drawn, and the plan may be untouched or half filled.
bool planDraw(const DisplayObject& o, const Matrix& parent, double alpha, unsigned rootFlags,
    const ColorTransform* extraColor, bool layer, bool masksApply, const Matrix& topToDevice, DrawPlan& plan)
{
    if (!(rootFlags & kRootIgnoresVisibility) && (!o.visible() || o.isMask()))
        return false;
    const Matrix m = (rootFlags & kRootIgnoresMatrix) ? parent : o.matrix().then(parent);
    // Written as "not greater than zero" so that a NaN is turned away along with a flattened
    // matrix. The alpha test below works the same way.
    if (!(std::abs(m.determinant()) > 0))
        return false;
    const bool useColor = !(rootFlags & kRootIgnoresColor);
    double a = alpha * (useColor ? o.alpha() : 1.0);
    ColorTransform ct = useColor ? o.colorTransform() : ColorTransform {};
    if (extraColor)
        ct = ct.then(*extraColor);
    // Folding a pure fade into the alpha can spare the object a picture: alpha 0.5 with an alpha
    // multiplier of 0.5 becomes 0.25 and an identity transform.
    if (onlyScalesAlpha(ct)) {
        a *= ct.alphaMultiplier;
        ct = {};
    }
    if (!(a > 0))
        return false;
    // With neither multiplier nor offset above zero, no pixel can end up with any alpha.
    if (!ct.isIdentity() && ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0)
        return false;
    const BlendMode blend = useColor ? o.blendMode() : BlendMode::Normal;
    if ((blend == BlendMode::Erase || blend == BlendMode::Alpha) && !layer)
        return false;

    // Brings the node up to date first; the bounds, the count of drawables below and the drawing
    // that follows all read it.
    RenderNode& n = renderBounds(o);
    plan.matrix = m;
    plan.alpha = a;
    plan.color = ct;
    plan.blend = blend;
    plan.bounds = deviceRect(m, n.subtreeLocal, n.subtreePad);
    plan.mask = {};
    if (masksApply && o.mask() && !planMask(*o.mask(), topToDevice, plan.mask))
        return false;

    // Counts the pieces that could overlap. Faded one by one, two opaque pieces at alpha 0.5 would
    // cover 0.75 where they overlap; drawn into a picture and faded once, they cover 0.5
    // throughout. A single piece needs no picture for that.
    int drawables = n.hasContent ? 1 : 0;
    bool hasChildren = false;
    forEachDrawnChild(o, n, [&](const DisplayObject& child) {
        hasChildren = true;
        drawables += child.visible() ? 1 : 0;
    });
    plan.useFilters = !(rootFlags & kRootIgnoresFilters) && !o.filters().empty();
    // A rectangular mask is missing from the reasons because a clip does its work. A blend mode
    // forces a picture only where there are children; lone content is blended as it is painted.
    plan.picture = plan.useFilters || !ct.isIdentity() || (plan.mask.mask && !plan.mask.rect)
        || blend == BlendMode::Layer || (hasChildren && (o.cacheAsBitmap() || blend != BlendMode::Normal))
        || (a < 1 && drawables > 1);
    return true;
}

// Draws one object and everything below it, either straight onto the target or by way of a
// picture, after cutting the work down to the pixels that can show.
void RenderPass::drawObject(RenderTarget& t, const DisplayObject& o, const Matrix& parent, double alpha,
    unsigned rootFlags, const ColorTransform* extraColor)
{
    // Until the cover is reached only its ancestors are gone into: everything else drawn before
    // it lies beneath it.
    bool beneathCover = false;
    // With cover C in P in the root, the root and P are entered but their own content is left out,
    // and siblings before C return at once. Reaching C empties the path, so C and all that follows
    // is drawn in full.
    if (!m_coverPath.empty()) {
        if (&o == m_coverPath.front())
            m_coverPath.clear();
        else if (std::find(m_coverPath.begin(), m_coverPath.end(), &o) == m_coverPath.end())
            return;
        else
            beneathCover = true;
    }
    DrawPlan p;
    if (!planDraw(o, parent, alpha, rootFlags, extraColor, t.layer, m_maskDepth == 0, m_topToDevice, p))
        return;
    IntRect needed = p.bounds.intersected(t.visible);
    if (p.mask.mask)
        needed = needed.intersected(p.mask.bounds);
    if (needed.empty())
        return;
    // Recorded before either route is taken, so a picture around this object learns that it
    // depends on the mask as well.
    if (p.mask.mask)
        addDep(RenderDep::forMask(o, *o.mask()));

    RenderNode& n = renderNodeOf(o);
    const Matrix& m = p.matrix;
    if (p.picture) {
        drawPicture(t, o, n, m, p.alpha, p.color, p.blend, p.useFilters, p.mask, needed);
        return;
    }

    // Same context, smaller visible area: content and children then skip whatever the mask or the
    // bounds rule out.
    RenderTarget inner = t;
    inner.visible = needed;
    const MaskPlan& plan = p.mask;
    if (plan.rect) {
        cairo_save(t.cr);
        cairo_rectangle(
            t.cr, plan.rectDevice.x - t.ox, plan.rectDevice.y - t.oy, plan.rectDevice.width, plan.rectDevice.height);
        cairo_clip(t.cr);
    }
    if (n.hasContent && !beneathCover)
        drawContent(inner, o, n, m, p.alpha, p.blend);
    drawChildren(inner, o, n, m, p.alpha);
    if (plan.rect)
        cairo_restore(t.cr);
}

// `alpha` is the product of all fades so far, and each child multiplies in its own. Children come
// in list order, the first one lowest.
void RenderPass::drawChildren(
    RenderTarget& t, const DisplayObject& o, const RenderNode& n, const Matrix& m, double alpha)
{
    if (auto* c = o.asContainer())
        for (auto& child : c->children())
            drawObject(t, *child, m, alpha, 0, nullptr);
    if (const DisplayObject* picture = buttonPicture(n)) {
        // The picture has no parent, so nothing tells the button's ancestors when it changes.
        addDep(RenderDep::forDrawnTree(*picture));
        drawObject(t, *picture, m, alpha, 0, nullptr);
    }
}

// Paints the object's own content without its children. Bitmaps go straight to the target; other
// content is copied from kept pixels if they still fit, else rendered into a kept copy, else drawn
// directly.
void RenderPass::drawContent(
    RenderTarget& t, const DisplayObject& o, RenderNode& n, const Matrix& m, double alpha, BlendMode blend)
{
    if (n.kind == RenderNode::Kind::Bitmap) {
        drawBitmap(t, n, m, alpha, blend);
        return;
    }
    IntRect bounds = deviceRect(m, n.contentLocal, n.contentPad);
    IntRect needed = bounds.intersected(t.visible);
    if (needed.empty())
        return;

    // The translation is left out of the key, so an object that merely moves still matches and its
    // copy is shifted. Scale, rotation and quality are in it because they change the pixels.
    ContentKey key { o.contentRevision(), 0, m.a, m.b, m.c, m.d, m_quality, true };
    for (auto& weak : n.fillBitmaps)
        if (auto data = weak.lock()) {
            // A bitmap used as a fill can change without the drawing's own revision changing, so
            // its identity and revision are mixed in. Bitmaps that no longer exist are passed
            // over.
            key.extra = hashMix(hashMix(key.extra, reinterpret_cast<std::uintptr_t>(data.get())), data->revision());
            addDep(RenderDep::forBitmap(data));
        }
    // Trees the content drew on its own last time (a button's picture) count as part of it.
    const bool depsHold
        = std::all_of(n.contentDeps.begin(), n.contentDeps.end(), [](auto& d) { return d.stillHolds(); });
    // lastContentKey is what was asked for last time, contentKey what the kept pixels show.
    // Comparing with the former tracks change even while nothing is kept.
    const bool changed = !(key == n.lastContentKey) || !depsHold;
    n.contentChanges.note(changed);
    if (changed)
        n.lastContentKey = key;

    // Content that is a picture the object keeps itself, shown as it is, is painted straight from
    // it: a kept copy would cost the same to paint and hold its pixels twice. Not when it is
    // faded or blended, which drawn straight takes a layer of its own.
    const bool ownPixels = alpha >= 1 && blend == BlendMode::Normal && o.drawsOwnPixelsAsTheyAre(m);
    if (n.content.hasPixels() && n.contentKey == key && depsHold && !ownPixels) {
        // Copies move by whole pixels: made at tx 10 and wanted at 14.4, the shift is 4. The
        // needed area is moved back by the same amount to compare it with what the copy holds, and
        // a copy that falls short is rendered anew below.
        int dx = int(std::lround(m.tx - n.content.tx)), dy = int(std::lround(m.ty - n.content.ty));
        if (n.content.valid.contains(needed.translated(-dx, -dy))) {
            n.content.markUsed();
            // A copy skips the drawing that would have reported these, so they are passed on here.
            // Without that, a picture around it would miss later changes.
            for (auto& d : n.contentDeps)
                addDep(d);
            blit(t, n.content, dx, dy, alpha, blend);
            renderCounters().contentBlits++;
            return;
        }
    }

    // Content that keeps changing is not worth a copy, unless the object asks for one with
    // cacheAsBitmap. If the window is too large or the allocation fails, control falls through to
    // direct drawing.
    if (renderCachingEnabled() && !ownPixels && (!n.contentChanges.changing || o.cacheAsBitmap())) {
        IntRect r = cacheWindow(bounds, t.screen, 0);
        if (r.area() <= kMaxCacheArea && n.content.allocate(r.w, r.h, CAIRO_FORMAT_ARGB32, false)) {
            cairo_t* cr = cairo_create(n.content.surface());
            setUp(cr);
            // Moves the window's corner to pixel 0, 0 of the new surface.
            Matrix mm = m.then(Matrix::translation(-r.x, -r.y));
            setMatrix(cr, mm);
            cairo_new_path(cr);
            RenderContext ctx { cr, mm, 1, {}, m_quality };
            drawOwnContent(o, ctx, n.contentDeps);
            for (auto& d : n.contentDeps)
                addDep(d);
            cairo_destroy(cr);
            // Records where the pixels stand and the translation they were drawn at, from which a
            // later frame works out its shift.
            n.content.rect = r;
            n.content.valid = validPart(r, bounds);
            n.content.tx = m.tx;
            n.content.ty = m.ty;
            n.contentKey = key;
            renderCounters().contentRasterised++;
            blit(t, n.content, 0, 0, alpha, blend);
            return;
        }
    }
    // The old copy no longer matches or is not wanted, so its memory is given back and its key
    // cleared before drawing directly.
    n.content.release();
    n.contentKey = {};
    drawDirect(t, o, n, m, alpha, blend, needed);
    renderCounters().directDraws++;
}

void RenderPass::drawDirect(RenderTarget& t, const DisplayObject& o, RenderNode& n, const Matrix& m, double alpha,
    BlendMode blend, const IntRect& area)
{
    cairo_t* cr = t.cr;
    cairo_save(cr);
    // Content may consist of overlapping parts, so a fade or blend has to act on the finished
    // result: it is drawn into a group first and put down once.
    const bool group = alpha < 1 || blend != BlendMode::Normal;
    if (group) {
        // The group is only as large as the clip, so it is kept to the object's pixels.
        cairo_rectangle(cr, area.x - t.ox, area.y - t.oy, area.w, area.h);
        cairo_clip(cr);
        cairo_push_group(cr);
    }
    Matrix mm = m.then(Matrix::translation(-t.ox, -t.oy));
    setMatrix(cr, mm);
    cairo_new_path(cr);
    RenderContext ctx { cr, mm, 1, {}, m_quality };
    drawOwnContent(o, ctx, n.contentDeps);
    for (auto& d : n.contentDeps)
        addDep(d);
    // cairo does not save the path with the rest of its state, so anything the content left behind
    // is dropped by hand.
    cairo_new_path(cr);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_identity_matrix(cr);
        cairo_set_operator(cr, operatorFor(blend));
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

// Paints a bitmap object from its own surface, which already holds its pixels, so no copy is kept.
void RenderPass::drawBitmap(RenderTarget& t, const RenderNode& n, const Matrix& m, double alpha, BlendMode blend)
{
    const auto& data = n.bitmap->bitmapData();
    if (!data || !data->surface())
        return;
    // Noted before the visibility test, so a picture being rendered also depends on a bitmap that
    // lies outside its visible area.
    addDep(RenderDep::forBitmap(data));
    if (deviceRect(m, n.contentLocal, n.contentPad).intersected(t.visible).empty())
        return;
    cairo_t* cr = t.cr;
    cairo_save(cr);
    Matrix mm = m.then(Matrix::translation(-t.ox, -t.oy));
    const bool smooth = (n.bitmap->smoothing() || m_smoothBitmaps) && m_quality != StageQuality::Low;
    const bool unscaled = mm.a == 1 && mm.b == 0 && mm.c == 0 && mm.d == 1;
    if (unscaled && !smooth) {
        // Unsmoothed pictures stand on whole pixels, as they would with nearest sampling.
        mm.tx = std::round(mm.tx);
        mm.ty = std::round(mm.ty);
    }
    setMatrix(cr, mm);
    cairo_set_source_surface(cr, data->surface(), 0, 0);
    cairo_pattern_t* p = cairo_get_source(cr);
    // When bitmap and device pixels line up one to one, smoothing would change nothing and the
    // cheaper nearest filter serves. A smoothed bitmap at x 10 takes it; at 10.5 it is
    // interpolated.
    const bool exact = unscaled && isIntegral(mm.tx) && isIntegral(mm.ty);
    cairo_filter_t filter = CAIRO_FILTER_NEAREST;
    if (smooth && !exact)
        filter = m_quality == StageQuality::Best ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR;
    cairo_pattern_set_filter(p, filter);
    // Interpolation reads just past the edge. Padding repeats the border pixels there, where
    // transparent ones would fade the rim, and the rectangle below stops the padding from showing.
    if (filter != CAIRO_FILTER_NEAREST)
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    if (blend != BlendMode::Normal)
        cairo_set_operator(cr, operatorFor(blend));
    cairo_rectangle(cr, 0, 0, data->width(), data->height());
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
    renderCounters().directDraws++;
}

// Copies kept pixels to the target, shifted by whole pixels so that nothing is resampled. It
// expects the identity matrix and the OVER operator on the context, and leaves OVER behind.
void RenderPass::blit(RenderTarget& t, CacheEntry& e, int dx, int dy, double alpha, BlendMode blend)
{
    cairo_t* cr = t.cr;
    // From device coordinates to the target's own pixels, whose corner stands at ox, oy.
    const int x = e.rect.x + dx - t.ox, y = e.rect.y + dy - t.oy;
    const cairo_operator_t op = operatorFor(blend);
    if (op != CAIRO_OPERATOR_OVER)
        cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, e.surface(), x, y);
    if (op == CAIRO_OPERATOR_DEST_IN) {
        // Unbounded: what the picture does not cover is cleared as well.
        cairo_paint_with_alpha(cr, alpha);
    } else if (alpha >= 1) {
        cairo_rectangle(cr, x, y, e.rect.w, e.rect.h);
        cairo_fill(cr);
    } else {
        cairo_save(cr);
        cairo_rectangle(cr, x, y, e.rect.w, e.rect.h);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }
    if (op != CAIRO_OPERATOR_OVER)
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Renders an object with its subtree into a picture, applies filters, colour and mask to it, and
// composites the result; a kept picture that still fits is composited straight away.
void RenderPass::drawPicture(RenderTarget& t, const DisplayObject& o, RenderNode& n, const Matrix& m, double alpha,
    const ColorTransform& color, BlendMode blend, bool useFilters, const MaskPlan& plan, const IntRect& needed)
{
    PictureKey key;
    key.signature = subtreeSignature(o);
    key.a = m.a;
    key.b = m.b;
    key.c = m.c;
    key.d = m.d;
    key.quality = m_quality;
    // A mask that is not a rectangle is cut into the pixels and so belongs in the key. The
    // rectangular clip, the alpha and the blend mode are applied when compositing, so they can
    // change while the picture stays valid.
    key.flags = (m_smoothBitmaps ? 1 : 0) | (plan.mask && !plan.rect ? 2 : 0);
    if (useFilters)
        key.filters = o.filters();
    key.color = color;
    key.set = true;
    const bool changed = !(key == n.lastPictureKey);
    n.pictureChanges.note(changed);
    if (changed)
        n.lastPictureKey = key;

    auto composite = [&](CacheEntry& e, int dx, int dy) {
        if (plan.rect) {
            cairo_save(t.cr);
            cairo_rectangle(t.cr, plan.rectDevice.x - t.ox, plan.rectDevice.y - t.oy, plan.rectDevice.width,
                plan.rectDevice.height);
            cairo_clip(t.cr);
        }
        blit(t, e, dx, dy, alpha, blend);
        if (plan.rect)
            cairo_restore(t.cr);
    };

    if (n.picture.hasPixels() && n.pictureKey == key) {
        // The key covers the subtree; things outside it, such as the mask or bitmap data, are
        // checked through the dependencies.
        bool holds = true;
        for (auto& d : n.pictureDeps)
            holds = holds && d.stillHolds();
        int dx = int(std::lround(m.tx - n.picture.tx)), dy = int(std::lround(m.ty - n.picture.ty));
        if (holds && n.picture.valid.contains(needed.translated(-dx, -dy))) {
            n.picture.markUsed();
            for (auto& d : n.pictureDeps)
                addDep(d);
            composite(n.picture, dx, dy);
            renderCounters().pictureBlits++;
            return;
        }
    }

    const FilterPad fp = useFilters ? filterPadding(o.filters(), m_quality) : FilterPad {};
    const int spread = fp.largest();
    IntRect subtree = deviceRect(m, n.subtreeLocal, n.subtreePad);
    IntRect shown = plan.mask ? subtree.intersected(plan.bounds) : subtree;
    // The window is what may be shown again, `r` what is rendered. With a spread of 8, a window
    // from 100 to 300 is rendered from 92 to 308 where the subtree reaches that far.
    IntRect valid = cacheWindow(shown, t.screen, spread);
    // Filters near the window's edge need what lies just beyond it.
    IntRect r = valid.inflated(spread, spread).intersected(subtree);
    if (r.empty())
        return;
    const bool keep
        = renderCachingEnabled() && (!n.pictureChanges.changing || o.cacheAsBitmap()) && r.area() <= kMaxCacheArea;
    CacheEntry& e = n.picture;
    if (!e.allocate(r.w, r.h, CAIRO_FORMAT_ARGB32, true))
        return;

    std::vector<RenderDep> deps;
    if (plan.mask)
        deps.push_back(RenderDep::forMask(o, *plan.mask));
    // From here on, dependencies go to this picture. The pop after drawing must match, or those of
    // later siblings would land here too.
    m_collectors.push_back(&deps);
    cairo_t* cr = cairo_create(e.surface());
    setUp(cr);
    // Marked as a layer, so Erase and Alpha children act on this picture alone. The real screen is
    // passed on, so nested copies choose their windows by it. Content is drawn at full alpha
    // because compositing applies the fade.
    RenderTarget inner { cr, r.x, r.y, r, true, t.screen };
    if (n.hasContent)
        drawContent(inner, o, n, m, 1, BlendMode::Normal);
    drawChildren(inner, o, n, m, 1);
    cairo_destroy(cr);
    m_collectors.pop_back();
    cairo_surface_flush(e.surface());
    e.rect = r;
    // The rim rendered for the filters is left out, as its filtered pixels lack neighbours and may
    // be wrong.
    e.valid = validPart(valid, shown);
    e.tx = m.tx;
    e.ty = m.ty;

    // Order matters: the colour transform also tints what filters add, such as a shadow, and the
    // mask comes last, so it cuts their spread as well and its edge is not itself filtered.
    if (useFilters)
        applyFilters(e.surface(), o.filters(), m_quality);
    if (!color.isIdentity())
        applyColorTransform(e.surface(), color);
    if (plan.mask && !plan.rect)
        applyMask(e, plan, deps);
    renderCounters().picturesRendered++;
    // Whatever surrounds this picture depends on the same things. Done before the list is moved
    // into the node.
    for (auto& d : deps)
        addDep(d);
    composite(e, 0, 0);
    if (keep) {
        n.pictureKey = std::move(key);
        n.pictureDeps = std::move(deps);
    } else {
        // An empty key stops these pixels from being taken for a valid picture later. The surface
        // itself is given up only when it is above the size limit.
        n.pictureKey = {};
        n.pictureDeps.clear();
        if (r.area() > kMaxCacheArea)
            e.release();
    }
}

void RenderPass::applyMask(CacheEntry& picture, const MaskPlan& plan, std::vector<RenderDep>& deps)
{
    // The mask is drawn as coverage over the picture's pixels, in the same device space, and the
    // picture keeps only what it covers.
    const IntRect& r = picture.rect;
    cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, r.w, r.h);
    cairo_t* mc = cairo_create(coverage);
    setUp(mc);
    m_collectors.push_back(&deps);
    // While the depth is above zero, planDraw ignores masks set on objects inside the mask.
    m_maskDepth++;
    RenderTarget mt { mc, r.x, r.y, r, true, r };
    // The flags let an invisible mask, or one normally left out as a mask, be drawn here. Its own
    // alpha, colour, blend mode and filters are ignored, so a mask faded to 0.3 still lets its
    // whole shape through.
    drawObject(mt, *plan.mask, plan.parentToDevice, 1, kRootIgnoresVisibility | kRootIgnoresColor | kRootIgnoresFilters,
        nullptr);
    m_maskDepth--;
    m_collectors.pop_back();
    cairo_destroy(mc);
    cairo_t* pc = cairo_create(picture.surface());
    // Multiplies each picture pixel by the coverage: 0 clears it, 0.25 on a soft edge leaves a
    // quarter. Both surfaces start at the same device pixel, so no offset is needed.
    cairo_set_operator(pc, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(pc, coverage, 0, 0);
    cairo_paint(pc);
    cairo_destroy(pc);
    cairo_surface_destroy(coverage);
}

} // namespace platform
