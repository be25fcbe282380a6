#pragma once

#include "platform/Export.h"
#include "platform/RenderCache.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class DisplayObject;

// An object whose drawing depends on something its tree revision does not tell, and what that
// was when the walk saw it.
struct OutsideNote {
    const DisplayObject* object = nullptr;
    std::weak_ptr<const void> alive;
    std::uint64_t stamp = 0;
};

// Finds the device pixels whose picture changed since the last frame a renderer drew: the old
// and the new bounds of whatever moved, appeared, disappeared, changed its drawing, its alpha,
// its colours, its filters, its mask or its place among its siblings. Each object keeps what the
// renderer showed of it (RenderNode::shown); subtrees whose tree revision did not move and that
// depend on nothing outside the tree are passed over without a look inside. A subtree drawn as
// one picture (filters, masks, group alpha) counts as changed whole when anything in it changed.
// A frame in which nothing changed is told without a walk: the root's tree revision is the one
// the renderer's last walk saw, and so is what the objects noted by that walk depend on outside
// the tree (the pixels of their bitmaps, their masks, their buttons' pictures).
class DamageWalk {
public:
    // `owner` names the renderer whose frames are compared; `screen` is what can show. With
    // `everything` the whole screen counts as changed (the first frame, after an invalidation),
    // and the walk only takes note of what is shown.
    DamageWalk(std::uint64_t owner, const IntRect& screen, bool everything);

    void walk(const DisplayObject& root);
    // The changed pixels as a few rectangles that do not overlap much; empty when nothing changed.
    std::vector<IntRect> takeDamage();

private:
    IntRect visit(
        const DisplayObject& o, const Matrix& parent, double alpha, const IntRect& clip, bool covered, bool fresh);
    void add(const IntRect& r);

    std::uint64_t m_owner;
    IntRect m_screen;
    bool m_everything;
    std::vector<IntRect> m_damage;
    std::vector<OutsideNote> m_outside;
};

// Joins rectangles into at most `limit` that cover them all, joining first the pairs whose union
// adds the fewest pixels, and any pair whose union adds almost nothing; the whole `screen` when
// they cover most of it.
VK_API std::vector<IntRect> mergeDamage(std::vector<IntRect> rects, const IntRect& screen, std::size_t limit = 8);

} // namespace platform
