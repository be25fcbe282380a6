#include "platform/RenderDamage.h"

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/RenderTree.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace platform {

namespace {

std::uint64_t mixDouble(std::uint64_t h, double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return hashMix(h, bits);
}

std::uint64_t mixPointer(std::uint64_t h, const void* p) { return hashMix(h, reinterpret_cast<std::uintptr_t>(p)); }

// What an object's own drawing depends on outside the tree: the pixels of the bitmaps it shows
// and the trees its content draws by itself.
std::uint64_t contentOutside(const RenderNode& n)
{
    std::uint64_t h = 0;
    if (n.kind == RenderNode::Kind::Bitmap) {
        const auto& data = n.bitmap->bitmapData();
        h = mixPointer(h, data.get());
        if (data)
            h = hashMix(h, data->revision());
    }
    for (const auto& weak : n.fillBitmaps) {
        auto data = weak.lock();
        h = hashMix(mixPointer(h, data.get()), data ? data->revision() : 0);
    }
    for (const RenderDep& d : n.contentDeps) {
        if (d.kind == RenderDep::Kind::DrawnTree)
            h = hashMix(mixPointer(h, d.object), d.objectAlive.expired() ? ~0ULL : d.object->treeRevision());
        else if (d.kind == RenderDep::Kind::BitmapPixels) {
            auto data = d.bitmap.lock();
            h = hashMix(h, data ? data->revision() : ~0ULL);
        } else {
            h = hashMix(h, d.stillHolds() ? 1 : 2);
        }
    }
    return h;
}

// Where a mask stands on the screen and what it draws.
std::uint64_t maskOutside(const DisplayObject& mask)
{
    std::uint64_t h = mixPointer(0, &mask);
    Matrix m = mask.concatenatedMatrix();
    for (double v : { m.a, m.b, m.c, m.d, m.tx, m.ty })
        h = mixDouble(h, v);
    return hashMix(h, subtreeSignature(mask));
}

// Whether the object's own drawing depends on anything its tree revision does not tell.
bool hasOwnOutside(const DisplayObject& o, const RenderNode& n)
{
    return o.mask() || n.kind == RenderNode::Kind::Bitmap || n.kind == RenderNode::Kind::Button
        || !n.fillBitmaps.empty() || !n.contentDeps.empty();
}

// What that is now: what its drawing depends on, its mask, and the picture its button shows.
// A button's picture, which is no child of the button, and where it stands in its revisions.
std::uint64_t mixButtonPicture(std::uint64_t h, const RenderNode& n)
{
    if (!n.button)
        return h;
    const DisplayObject* picture = n.button->currentState().get();
    h = mixPointer(h, picture);
    return picture ? hashMix(h, picture->treeRevision()) : h;
}

std::uint64_t ownOutside(const DisplayObject& o, const RenderNode& n)
{
    std::uint64_t h = contentOutside(n);
    if (o.mask())
        h = hashMix(h, maskOutside(*o.mask()));
    return mixButtonPicture(h, n);
}

// The same, told more cheaply for the check of a frame in which nothing may have changed, and a
// little more often changed: anything in the tree a mask belongs to, its ancestors' transforms
// included, moves the revision of that tree's root. A button's picture is no child of it.
std::uint64_t noteStamp(const DisplayObject& o, const RenderNode& n)
{
    std::uint64_t h = contentOutside(n);
    if (const DisplayObject* mask = o.mask().get()) {
        const DisplayObject* top = mask;
        while (top->parent())
            top = top->parent();
        h = hashMix(mixPointer(mixPointer(h, mask), top), top->treeRevision());
        if (renderNodeOf(*mask).button)
            h = hashMix(h, subtreeSignature(*mask));
    }
    return mixButtonPicture(h, n);
}

bool hasOutside(const DisplayObject& o)
{
    RenderNode& n = renderBounds(o);
    const std::uint64_t epoch = outsideDependencyEpoch();
    if (n.outsideRevision == o.treeRevision() && n.outsideEpoch == epoch)
        return n.subtreeOutside;
    bool outside = hasOwnOutside(o, n);
    forEachDrawnChild(o, n, [&](const DisplayObject& child) { outside = hasOutside(child) || outside; });
    n.outsideRevision = o.treeRevision();
    n.outsideEpoch = epoch;
    n.subtreeOutside = outside;
    return outside;
}

// Everything in a subtree that its tree revisions do not tell: what its drawings depend on, its
// masks, and the pictures its buttons show now. The objects that have such things of their own
// are noted in `found`.
std::uint64_t subtreeOutside(const DisplayObject& o, std::vector<OutsideNote>& found)
{
    if (!hasOutside(o))
        return 0;
    RenderNode& n = renderNodeOf(o);
    std::uint64_t h = 0;
    if (hasOwnOutside(o, n)) {
        h = ownOutside(o, n);
        found.push_back({ &o, o.lifetime(), noteStamp(o, n) });
    }
    forEachDrawnChild(o, n, [&](const DisplayObject& child) { h = hashMix(h, subtreeOutside(child, found)); });
    return h;
}

// What a renderer's last walk found, so that a frame in which nothing changed can be told by
// its root's tree revision and the few objects that depend on things outside the tree, without
// a walk. Frames are walked on one thread at a time; a few renderers are remembered.
struct LastWalk {
    std::uint64_t owner = 0;
    const DisplayObject* root = nullptr;
    std::weak_ptr<const void> rootAlive;
    std::uint64_t treeRevision = 0;
    std::uint64_t epoch = 0;
    IntRect screen;
    std::vector<OutsideNote> outside;
    std::uint64_t used = 0;
};

std::vector<LastWalk>& lastWalks()
{
    thread_local std::vector<LastWalk> walks;
    return walks;
}

LastWalk& lastWalkOf(std::uint64_t owner)
{
    constexpr std::size_t kRemembered = 8;
    thread_local std::uint64_t clock = 0;
    std::vector<LastWalk>& walks = lastWalks();
    LastWalk* found = nullptr;
    for (LastWalk& w : walks)
        if (w.owner == owner)
            found = &w;
    if (!found) {
        if (walks.size() < kRemembered) {
            found = &walks.emplace_back();
        } else {
            found = &*std::min_element(
                walks.begin(), walks.end(), [](const LastWalk& a, const LastWalk& b) { return a.used < b.used; });
            *found = {};
        }
        found->owner = owner;
    }
    found->used = ++clock;
    return *found;
}

// Whether the tree under `root` would show exactly what the last walk saw.
bool nothingChanged(const LastWalk& last, const DisplayObject& root, const IntRect& screen)
{
    if (last.root != &root || last.rootAlive.expired() || last.treeRevision != root.treeRevision()
        || last.epoch != outsideDependencyEpoch() || last.screen != screen)
        return false;
    for (const OutsideNote& note : last.outside)
        if (note.alive.expired() || noteStamp(*note.object, renderNodeOf(*note.object)) != note.stamp)
            return false;
    return true;
}

bool sameObject(const ShownRecord::Child& c, const DisplayObject& o) { return c.object == &o && !c.alive.expired(); }

} // namespace

DamageWalk::DamageWalk(std::uint64_t owner, const IntRect& screen, bool everything)
    : m_owner(owner)
    , m_screen(screen)
    , m_everything(everything)
{
}

void DamageWalk::walk(const DisplayObject& root)
{
    LastWalk& last = lastWalkOf(m_owner);
    if (!m_everything && nothingChanged(last, root, m_screen))
        return;
    if (m_everything)
        add(m_screen);
    m_outside.clear();
    visit(root, Matrix(), 1, m_screen, m_everything, false);
    last.root = &root;
    last.rootAlive = root.lifetime();
    last.treeRevision = root.treeRevision();
    last.epoch = outsideDependencyEpoch();
    last.screen = m_screen;
    last.outside = std::move(m_outside);
}

void DamageWalk::add(const IntRect& r)
{
    IntRect shown = r.intersected(m_screen);
    if (!shown.empty())
        m_damage.push_back(shown);
}

std::vector<IntRect> DamageWalk::takeDamage() { return mergeDamage(std::move(m_damage), m_screen); }

IntRect DamageWalk::visit(
    const DisplayObject& o, const Matrix& parent, double alpha, const IntRect& clip, bool covered, bool fresh)
{
    RenderNode& n = renderBounds(o);
    ShownRecord& rec = n.shown;
    if (rec.owner != m_owner || fresh) {
        rec = {};
        rec.owner = m_owner;
    }
    DrawPlan p;
    if (!planDraw(o, parent, alpha, 0, nullptr, false, true, Matrix(), p)) {
        // A mask that hides everything now may let something through later.
        if (hasOwnOutside(o, n))
            m_outside.push_back({ &o, o.lifetime(), noteStamp(o, n) });
        if (rec.drawn && !covered)
            add(rec.bounds);
        rec.drawn = false;
        rec.bounds = rec.contentBounds = {};
        rec.children.clear();
        return {};
    }
    const IntRect inner = p.mask.mask ? clip.intersected(p.mask.bounds) : clip;
    const IntRect bounds = p.bounds.intersected(inner);
    const std::uint64_t mask = o.mask() ? maskOutside(*o.mask()) : 0;
    const bool sameOwn = rec.drawn && rec.matrix == p.matrix && rec.alpha == p.alpha && rec.color == p.color
        && rec.blend == p.blend && rec.picture == p.picture && rec.clip == clip && rec.maskOutside == mask;
    const bool sameTree = rec.treeRevision == o.treeRevision();

    auto remember = [&] {
        rec.drawn = true;
        rec.picture = p.picture;
        rec.treeRevision = o.treeRevision();
        rec.contentRevision = o.contentRevision();
        rec.maskOutside = mask;
        rec.matrix = p.matrix;
        rec.alpha = p.alpha;
        rec.color = p.color;
        rec.blend = p.blend;
        rec.clip = clip;
        rec.bounds = bounds;
    };

    if (p.picture) {
        // Filters spread, masks cut and group alpha mixes across the whole picture: any change
        // inside it changes all of it.
        const std::uint64_t outside = subtreeOutside(o, m_outside);
        if (!(sameOwn && sameTree && rec.subtreeOutside == outside && rec.bounds == bounds) && !covered) {
            add(rec.bounds);
            add(bounds);
        }
        remember();
        rec.subtreeOutside = outside;
        rec.contentBounds = {};
        rec.children.clear();
        return bounds;
    }

    if (hasOwnOutside(o, n))
        m_outside.push_back({ &o, o.lifetime(), noteStamp(o, n) });
    if (sameOwn && sameTree && !hasOutside(o))
        return rec.bounds;
    if (!sameOwn && !covered) {
        // Moved, faded, tinted or masked anew: everything it drew and draws now.
        add(rec.bounds);
        add(bounds);
        covered = true;
    }

    const IntRect contentBounds
        = n.hasContent ? deviceRect(p.matrix, n.contentLocal, n.contentPad).intersected(inner) : IntRect {};
    const std::uint64_t content = contentOutside(n);
    if (!covered
        && (rec.contentRevision != o.contentRevision() || rec.contentOutside != content
            || rec.contentBounds != contentBounds)) {
        add(rec.contentBounds);
        add(contentBounds);
    }

    // The children now, matched against the ones drawn last time. Children that kept their
    // place among each other are compared one by one; a change of order changes everything
    // where they overlap, so it counts as a change of the whole.
    std::vector<const DisplayObject*> now;
    forEachDrawnChild(o, n, [&](const DisplayObject& child) { now.push_back(&child); });
    std::vector<char> kept(rec.children.size(), 0);
    std::vector<int> match(now.size(), -1);
    if (!rec.children.empty()) {
        std::unordered_map<const DisplayObject*, int> index;
        index.reserve(rec.children.size());
        for (int i = 0; i < int(rec.children.size()); ++i)
            index.emplace(rec.children[i].object, i);
        int last = -1;
        bool reordered = false;
        for (std::size_t i = 0; i < now.size(); ++i) {
            auto it = index.find(now[i]);
            if (it == index.end() || !sameObject(rec.children[it->second], *now[i]) || kept[it->second])
                continue;
            match[i] = it->second;
            kept[it->second] = 1;
            reordered = reordered || it->second < last;
            last = it->second;
        }
        if (reordered && !covered) {
            add(rec.bounds);
            add(bounds);
            covered = true;
        }
    }
    std::vector<ShownRecord::Child> children;
    children.reserve(now.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        IntRect childBounds = visit(*now[i], p.matrix, p.alpha, inner, covered, match[i] < 0);
        children.push_back({ now[i], now[i]->lifetime(), childBounds });
    }
    // A child that is gone took its record with it; where it was is kept here.
    if (!covered)
        for (std::size_t i = 0; i < rec.children.size(); ++i)
            if (!kept[i])
                add(rec.children[i].bounds);
    remember();
    rec.contentOutside = content;
    rec.contentBounds = contentBounds;
    rec.children = std::move(children);
    return bounds;
}

std::vector<IntRect> mergeDamage(std::vector<IntRect> rects, const IntRect& screen, std::size_t limit)
{
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const IntRect& r) { return r.empty(); }), rects.end());
    if (rects.empty())
        return rects;
    auto unite = [](const IntRect& a, const IntRect& b) {
        int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
        int r = std::max(a.right(), b.right()), btm = std::max(a.bottom(), b.bottom());
        return IntRect { l, t, r - l, btm - t };
    };
    // Many small changes (a field of stars) are cheaper to show as the area around them.
    if (rects.size() > 64) {
        IntRect all = rects.front();
        for (const IntRect& r : rects)
            all = unite(all, r);
        return { all };
    }
    // Joining two rectangles costs the pixels their union adds; pairs that overlap or touch add
    // few, and each rectangle shown costs a call of its own. A union that adds less than this
    // many pixels, or less than half of what the two cover, is always taken.
    constexpr long long kCheap = 32 * 32;
    for (;;) {
        long long best = -1, bestCovered = 0;
        std::size_t bi = 0, bj = 0;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                IntRect u = unite(rects[i], rects[j]);
                long long covered = rects[i].area() + rects[j].area() - rects[i].intersected(rects[j]).area();
                long long added = u.area() - covered;
                if (best < 0 || added < best) {
                    best = added;
                    bestCovered = covered;
                    bi = i;
                    bj = j;
                }
            }
        if (best < 0 || (best > kCheap && best * 2 > bestCovered && rects.size() <= limit))
            break;
        rects[bi] = unite(rects[bi], rects[bj]);
        rects.erase(rects.begin() + bj);
    }
    long long area = 0;
    for (const IntRect& r : rects)
        area += r.area();
    if (area * 4 >= screen.area() * 3)
        return { screen };
    return rects;
}

} // namespace platform
