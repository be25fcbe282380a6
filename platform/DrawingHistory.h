#pragma once

#include "platform/DrawingPixels.h"
#include "platform/Export.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace platform {

// The undo history of a drawing. A step keeps only the tiles of the drawing that it changed, and
// keeps them packed (runs of one colour take one word or two), so a typical stroke costs a few
// kilobytes instead of a copy of the whole drawing.
//
// The history is a row of states: state 0 is the oldest kept, each step leads to the next, and
// the position is the state the drawing shows. At most `levels` steps are kept, so the child can
// go back `levels` times; a newer step drops the oldest. A new step made after going back drops
// the steps that were undone.
//
// A step is built while the drawing changes: before pixels change, preserve() keeps the tiles
// they lie in as they are; commit() closes the step. Going back or forward swaps a step's tiles
// with the drawing's, so one copy of each tile serves both directions.
class VK_API DrawingHistory {
public:
    static constexpr int kTile = 64;

    // `drawing` is the plane whose changes are kept; it must outlive the history.
    DrawingHistory(PixelPlane drawing, int levels);

    void preserve(PixelBox box);
    // The pixel at (x, y) as it was when the step under way began, and the pixels after it to the
    // right edge of its tile (at most tileEnd(x) - x of them).
    const std::uint32_t* before(int x, int y) const;
    int tileEnd(int x) const { return std::min(m_plane.width, (x / kTile + 1) * kTile); }
    bool pending() const { return !m_pending.empty(); }
    // Closes the step under way. Tiles that ended as they began are dropped; a step that changed
    // nothing records nothing, and false comes back.
    bool commit();
    // Puts back the pixels of the step under way and drops it.
    PixelBox rollback();

    // Each returns the pixels it changed; nothing when the position is at its end.
    PixelBox back();
    PixelBox forward();
    int position() const { return m_position; }
    int length() const { return int(m_steps.size()) + 1; }
    int levels() const { return m_levels; }
    // The drawing as it stands becomes state 0, the only one.
    void clear();

    // The bytes the kept steps hold.
    std::size_t bytes() const;

private:
    struct Tile {
        int index;
        std::vector<std::uint32_t> pixels; // packed, or raw while the step is under way
    };
    using Step = std::vector<Tile>;

    PixelBox tileBox(int index) const;
    void copyOut(int index, std::vector<std::uint32_t>& raw) const;
    void copyIn(int index, const std::vector<std::uint32_t>& raw);
    PixelBox swap(Step& step);

    PixelPlane m_plane;
    int m_levels;
    int m_cols;
    int m_rows;
    std::deque<Step> m_steps;
    int m_position = 0;
    Step m_pending;
    std::vector<int> m_pendingSlot; // per tile: its place in m_pending, or -1
};

// Packs pixels as runs: a header word whose top bit tells a run (one pixel follows, repeated) from
// a literal stretch (that many pixels follow), with the count below it.
VK_API std::vector<std::uint32_t> packPixels(const std::uint32_t* pixels, std::size_t count);
// Unpacks into `out`, which must have room for the count packed; false for words that do not
// unpack to exactly that many pixels.
VK_API bool unpackPixels(const std::vector<std::uint32_t>& packed, std::uint32_t* out, std::size_t count);

} // namespace platform
