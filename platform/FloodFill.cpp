/*
 * Finds the connected patch of like-coloured pixels around a seed, then paints it in a separate
 * step. The search writes a byte mask and half-open bounds and leaves the drawing untouched;
 * painting reads both back and overwrites the marked pixels. The search runs in two stages that
 * share the mask: a scanline fill bounded by colour and walls, then an optional growth into the
 * walls that fill touched.
 */
#include "platform/FloodFill.h"

#include <cstdlib>

namespace platform {

namespace {

// Alpha is masked off, so only the colour channels count. Each channel must pass alone: with a
// tolerance of 10, 0x80 matches 0x8A but not 0x8B.
bool near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    if (((a ^ b) & 0xFFFFFFu) == 0)
        return true;
    return std::abs(int((a >> 16) & 255u) - int((b >> 16) & 255u)) <= tolerance
        && std::abs(int((a >> 8) & 255u) - int((b >> 8) & 255u)) <= tolerance
        && std::abs(int(a & 255u) - int(b & 255u)) <= tolerance;
}

}

FillRegion FloodFill::find(
    PixelPlane drawing, const std::uint8_t* walls, int seedX, int seedY, int tolerance, bool underEdges)
{
    FillRegion region;
    const int w = drawing.width, h = drawing.height;
    if (seedX < 0 || seedY < 0 || seedX >= w || seedY >= h)
        return region;
    // Widened before multiplying, so the product cannot overflow int on a large drawing.
    auto index = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };
    if (walls && walls[index(seedX, seedY)] >= kWall)
        return region;

    region.mask.assign(std::size_t(w) * std::size_t(h), 0);
    std::uint8_t* mask = region.mask.data();
    const std::uint32_t seed = drawing.at(seedX, seedY);
    // Compares with the seed's colour, not the neighbour's, so a gradient cannot carry the fill
    // away step by step. The mask test keeps filled pixels from being opened again, which is what
    // ends the loop below.
    auto open = [&](int x, int y) {
        const std::size_t i = index(x, y);
        return !mask[i] && !(walls && walls[i] >= kWall) && near(drawing.at(x, y), seed, tolerance);
    };

    // Scanline filling: each popped point opens the whole run of its row, and the rows above and
    // below get one seed per run of open pixels along it. The walls met along the way are kept
    // for the fill under the edges.
    const bool edges = underEdges && walls;
    std::vector<std::size_t> frontier;
    auto wallAt = [&](std::size_t i) { return walls && walls[i] >= kWall; };
    PixelBox bounds { seedX, seedY, seedX + 1, seedY + 1 };
    std::vector<std::pair<int, int>> stack { { seedX, seedY } };
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        // A point can be stacked from several runs and be filled before its turn comes.
        if (!open(x, y))
            continue;
        int left = x, right = x;
        while (left > 0 && open(left - 1, y))
            --left;
        while (right + 1 < w && open(right + 1, y))
            ++right;
        std::fill(mask + index(left, y), mask + index(right, y) + 1, 1);
        bounds = bounds.united({ left, y, right + 1, y + 1 });
        if (edges) {
            if (left > 0 && wallAt(index(left - 1, y)))
                frontier.push_back(index(left - 1, y));
            if (right + 1 < w && wallAt(index(right + 1, y)))
                frontier.push_back(index(right + 1, y));
        }
        for (int ny : { y - 1, y + 1 }) {
            if (ny < 0 || ny >= h)
                continue;
            bool inRun = false;
            for (int nx = left; nx <= right; ++nx) {
                const bool o = open(nx, ny);
                if (o && !inRun)
                    stack.push_back({ nx, ny });
                else if (!o && edges && wallAt(index(nx, ny)))
                    frontier.push_back(index(nx, ny));
                // For a run from 3 to 9 with open pixels at 3, 4, 7, 8 and 9, only 3 and 7 are
                // stacked.
                inRun = o;
            }
        }
    }

    if (edges) {
        // Grows into the walls one ring a pass, from the walls the region touches.
        std::vector<std::size_t> next;
        // Marks wall pixels only, whatever their colour. The frontier may hold duplicates; the
        // mask test drops them.
        auto take = [&](std::size_t i, std::uint8_t pass) {
            if (mask[i] || walls[i] < kWall)
                return;
            mask[i] = pass;
            next.push_back(i);
            const int x = int(i % std::size_t(w)), y = int(i / std::size_t(w));
            bounds = bounds.united({ x, y, x + 1, y + 1 });
        };
        for (std::size_t i : frontier)
            take(i, 2);
        // The frontier was ring 2, so with kUnderEdge at 3 this runs passes 3 and 4, three rings
        // in all.
        for (std::uint8_t pass = 3; pass < 2 + kUnderEdge; ++pass) {
            const std::vector<std::size_t> ring = std::move(next);
            // A moved-from vector has unspecified contents, so it is emptied before reuse.
            next.clear();
            for (std::size_t i : ring) {
                const int x = int(i % std::size_t(w)), y = int(i / std::size_t(w));
                if (x > 0)
                    take(i - 1, pass);
                if (x + 1 < w)
                    take(i + 1, pass);
                if (y > 0)
                    take(i - std::size_t(w), pass);
                if (y + 1 < h)
                    take(i + std::size_t(w), pass);
            }
        }
    }
    region.bounds = bounds;
    return region;
}

void FloodFill::paint(PixelPlane drawing, const FillRegion& region, std::uint32_t color)
{
    const std::uint32_t c = opaque(color);
    const PixelBox b = region.bounds.intersected(drawing.box());
    for (int y = b.y0; y < b.y1; ++y) {
        // Rows of the mask are found by this drawing's width, so it must equal the width the
        // region was found with.
        const std::uint8_t* m = region.mask.data() + std::size_t(y) * std::size_t(drawing.width);
        std::uint32_t* row = drawing.row(y);
        for (int x = b.x0; x < b.x1; ++x)
            if (m[x])
                row[x] = c;
    }
}

} // namespace platform
