/*
 * Keeps undo steps as packed copies of just the tiles an edit changed. An edit calls preserve
 * before it writes pixels, as often as it likes, then commit to make a step or rollback to put the
 * old pixels back. Going back or forward swaps a step's tiles with the drawing's, so the same step
 * serves both ways and m_position separates the steps that are applied from those undone. Pending
 * tiles should be committed, rolled back or cleared before moving through the steps, because
 * moving does not look at them.
 */
#include "platform/DrawingHistory.h"

#include <cstring>

namespace platform {

namespace {
constexpr std::uint32_t kRunBit = 0x80000000u;
// Runs shorter than this are cheaper kept in a literal stretch.
constexpr std::size_t kShortestRun = 3;
}

// Writes stretches that start with a head word: with kRunBit set, a count and one pixel to repeat;
// without it, a count and that many pixels. For A A A A B C the result is kRunBit|4, A, 2, B, C.
std::vector<std::uint32_t> packPixels(const std::uint32_t* pixels, std::size_t count)
{
    std::vector<std::uint32_t> out;
    std::size_t i = 0, literalStart = 0;
    auto flushLiteral = [&](std::size_t end) {
        if (end > literalStart) {
            out.push_back(std::uint32_t(end - literalStart));
            out.insert(out.end(), pixels + literalStart, pixels + end);
        }
    };
    while (i < count) {
        std::size_t j = i + 1;
        while (j < count && pixels[j] == pixels[i])
            ++j;
        if (j - i >= kShortestRun) {
            flushLiteral(i);
            out.push_back(kRunBit | std::uint32_t(j - i));
            out.push_back(pixels[i]);
            literalStart = j;
        }
        // A run too short to pack is stepped over with literalStart unmoved, so it joins the
        // literal stretch written later.
        i = j;
    }
    flushLiteral(count);
    out.shrink_to_fit();
    return out;
}

bool unpackPixels(const std::vector<std::uint32_t>& packed, std::uint32_t* out, std::size_t count)
{
    std::size_t at = 0, i = 0;
    while (i < packed.size()) {
        const std::uint32_t head = packed[i++];
        const std::size_t n = head & ~kRunBit;
        // An empty stretch, or one longer than the room left, is refused before anything is
        // written past the output.
        if (n == 0 || n > count - at)
            return false;
        if (head & kRunBit) {
            if (i >= packed.size())
                return false;
            std::fill_n(out + at, n, packed[i++]);
        } else {
            if (n > packed.size() - i)
                return false;
            std::memcpy(out + at, packed.data() + i, n * sizeof(std::uint32_t));
            i += n;
        }
        at += n;
    }
    // The stretches must fill the output exactly. On failure it may be partly written, so callers
    // should unpack into a buffer they can throw away.
    return at == count;
}

DrawingHistory::DrawingHistory(PixelPlane drawing, int levels)
    : m_plane(drawing)
    , m_levels(std::max(0, levels))
    , m_cols((drawing.width + kTile - 1) / kTile)
    , m_rows((drawing.height + kTile - 1) / kTile)
    , m_pendingSlot(std::size_t(m_cols) * std::size_t(m_rows), -1)
{
}

PixelBox DrawingHistory::tileBox(int index) const
{
    const int tx = index % m_cols, ty = index / m_cols;
    // Edge tiles are cut to the drawing, so their rows may be shorter than kTile; the copies use
    // the box's own width as row length.
    return PixelBox { tx * kTile, ty * kTile, (tx + 1) * kTile, (ty + 1) * kTile }.intersected(m_plane.box());
}

void DrawingHistory::copyOut(int index, std::vector<std::uint32_t>& raw) const
{
    const PixelBox b = tileBox(index);
    raw.resize(std::size_t(b.area()));
    for (int y = b.y0; y < b.y1; ++y)
        std::memcpy(raw.data() + std::size_t(y - b.y0) * b.width(), m_plane.row(y) + b.x0,
            std::size_t(b.width()) * sizeof(std::uint32_t));
}

void DrawingHistory::copyIn(int index, const std::vector<std::uint32_t>& raw)
{
    const PixelBox b = tileBox(index);
    for (int y = b.y0; y < b.y1; ++y)
        std::memcpy(m_plane.row(y) + b.x0, raw.data() + std::size_t(y - b.y0) * b.width(),
            std::size_t(b.width()) * sizeof(std::uint32_t));
}

void DrawingHistory::preserve(PixelBox box)
{
    box = box.intersected(m_plane.box());
    if (box.empty())
        return;
    for (int ty = box.y0 / kTile; ty <= (box.y1 - 1) / kTile; ++ty)
        for (int tx = box.x0 / kTile; tx <= (box.x1 - 1) / kTile; ++tx) {
            const int index = ty * m_cols + tx;
            // The first copy wins: later calls in the same edit would otherwise store pixels the
            // edit has already painted.
            if (m_pendingSlot[std::size_t(index)] >= 0)
                continue;
            m_pendingSlot[std::size_t(index)] = int(m_pending.size());
            Tile t { index, {} };
            copyOut(index, t.pixels);
            m_pending.push_back(std::move(t));
        }
}

const std::uint32_t* DrawingHistory::before(int x, int y) const
{
    const int index = (y / kTile) * m_cols + x / kTile;
    const int slot = m_pendingSlot[std::size_t(index)];
    // A tile not preserved has not been changed by this edit, so its live pixels are the old ones.
    // Either way the pointer holds good only to the end of the tile's row, and a later preserve
    // may make it stale.
    if (slot < 0)
        return m_plane.row(y) + x;
    const PixelBox b = tileBox(index);
    return m_pending[std::size_t(slot)].pixels.data() + std::size_t(y - b.y0) * b.width() + (x - b.x0);
}

bool DrawingHistory::commit()
{
    Step step;
    std::vector<std::uint32_t> now;
    for (Tile& t : m_pending) {
        // Freed for unchanged tiles as well, or the next edit would take them for preserved.
        m_pendingSlot[std::size_t(t.index)] = -1;
        copyOut(t.index, now);
        if (now == t.pixels)
            continue;
        step.push_back({ t.index, packPixels(t.pixels.data(), t.pixels.size()) });
    }
    m_pending.clear();
    // An edit that changed no pixel makes no step and leaves the undone steps available.
    if (step.empty())
        return false;
    // A new step drops those that were undone: with 5 steps at position 3, the last two go and the
    // new one makes 4.
    m_steps.erase(m_steps.begin() + m_position, m_steps.end());
    m_steps.push_back(std::move(step));
    // The oldest step makes room. With no levels at all the new step itself goes, and the position
    // is 0.
    if (int(m_steps.size()) > m_levels)
        m_steps.pop_front();
    m_position = int(m_steps.size());
    return true;
}

PixelBox DrawingHistory::rollback()
{
    PixelBox changed;
    for (Tile& t : m_pending) {
        m_pendingSlot[std::size_t(t.index)] = -1;
        // Pending tiles are held unpacked, so they can be copied straight back.
        copyIn(t.index, t.pixels);
        changed = changed.united(tileBox(t.index));
    }
    m_pending.clear();
    return changed;
}

// Exchanges rather than restores: after going back the step holds the newer pixels, ready for
// going forward.
PixelBox DrawingHistory::swap(Step& step)
{
    PixelBox changed;
    std::vector<std::uint32_t> stored, now;
    for (Tile& t : step) {
        const PixelBox b = tileBox(t.index);
        stored.resize(std::size_t(b.area()));
        // Unpacked to a buffer first, so a tile that fails leaves both the drawing and the step as
        // they were.
        if (!unpackPixels(t.pixels, stored.data(), stored.size()))
            continue;
        copyOut(t.index, now);
        copyIn(t.index, stored);
        t.pixels = packPixels(now.data(), now.size());
        changed = changed.united(b);
    }
    return changed;
}

PixelBox DrawingHistory::back()
{
    if (m_position == 0)
        return {};
    // m_position counts the applied steps, so the last applied one is just below it: back lowers
    // it before the swap, while forward swaps first and raises it after.
    m_position--;
    return swap(m_steps[std::size_t(m_position)]);
}

PixelBox DrawingHistory::forward()
{
    if (m_position >= int(m_steps.size()))
        return {};
    PixelBox changed = swap(m_steps[std::size_t(m_position)]);
    m_position++;
    return changed;
}

void DrawingHistory::clear()
{
    // Only the records are dropped; the drawing keeps its pixels, including those of an edit not
    // yet committed.
    for (Tile& t : m_pending)
        m_pendingSlot[std::size_t(t.index)] = -1;
    m_pending.clear();
    m_steps.clear();
    m_position = 0;
}

std::size_t DrawingHistory::bytes() const
{
    std::size_t total = 0;
    for (const Step& s : m_steps) {
        // Counts the memory reserved, not just the part in use; pending tiles are left out.
        total += s.capacity() * sizeof(Tile);
        for (const Tile& t : s)
            total += t.pixels.capacity() * sizeof(std::uint32_t);
    }
    return total;
}

} // namespace platform
