#include "platform/FloodFill.h"

#include <cstdlib>

namespace platform {

namespace {

bool near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int s : { 16, 8, 0 })
        if (std::abs(int((a >> s) & 255u) - int((b >> s) & 255u)) > tolerance)
            return false;
    return true;
}

}

FillRegion FloodFill::find(
    PixelPlane drawing, const std::uint8_t* walls, int seedX, int seedY, int tolerance, bool underEdges)
{
    FillRegion region;
    const int w = drawing.width, h = drawing.height;
    if (seedX < 0 || seedY < 0 || seedX >= w || seedY >= h)
        return region;
    auto index = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };
    if (walls && walls[index(seedX, seedY)] >= kWall)
        return region;

    region.mask.assign(std::size_t(w) * std::size_t(h), 0);
    std::uint8_t* mask = region.mask.data();
    const std::uint32_t seed = drawing.at(seedX, seedY);
    auto open = [&](int x, int y) {
        const std::size_t i = index(x, y);
        return !mask[i] && !(walls && walls[i] >= kWall) && near(drawing.at(x, y), seed, tolerance);
    };

    // Scanline filling: each popped point opens the whole run of its row, and the rows above and
    // below get one seed per run of open pixels along it.
    PixelBox bounds { seedX, seedY, seedX + 1, seedY + 1 };
    std::vector<std::pair<int, int>> stack { { seedX, seedY } };
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        if (!open(x, y))
            continue;
        int left = x, right = x;
        while (left > 0 && open(left - 1, y))
            --left;
        while (right + 1 < w && open(right + 1, y))
            ++right;
        std::fill(mask + index(left, y), mask + index(right, y) + 1, 1);
        bounds = bounds.united({ left, y, right + 1, y + 1 });
        for (int ny : { y - 1, y + 1 }) {
            if (ny < 0 || ny >= h)
                continue;
            bool inRun = false;
            for (int nx = left; nx <= right; ++nx) {
                const bool o = open(nx, ny);
                if (o && !inRun)
                    stack.push_back({ nx, ny });
                inRun = o;
            }
        }
    }

    if (underEdges && walls) {
        // Grows into the walls one ring a pass: a wall pixel joins when a side neighbour joined
        // in an earlier pass.
        for (std::uint8_t pass = 2; pass < 2 + kUnderEdge; ++pass) {
            const PixelBox area = bounds.inflated(1).intersected(drawing.box());
            PixelBox grown = bounds;
            for (int y = area.y0; y < area.y1; ++y)
                for (int x = area.x0; x < area.x1; ++x) {
                    const std::size_t i = index(x, y);
                    if (mask[i] || walls[i] < kWall)
                        continue;
                    auto earlier = [&](std::size_t j) { return mask[j] != 0 && mask[j] < pass; };
                    if ((x > 0 && earlier(i - 1)) || (x + 1 < w && earlier(i + 1)) || (y > 0 && earlier(i - w))
                        || (y + 1 < h && earlier(i + w))) {
                        mask[i] = pass;
                        grown = grown.united({ x, y, x + 1, y + 1 });
                    }
                }
            bounds = grown;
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
        const std::uint8_t* m = region.mask.data() + std::size_t(y) * std::size_t(drawing.width);
        std::uint32_t* row = drawing.row(y);
        for (int x = b.x0; x < b.x1; ++x)
            if (m[x])
                row[x] = c;
    }
}

} // namespace platform
