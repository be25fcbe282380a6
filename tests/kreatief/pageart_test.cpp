#include "activities/kreatief/PageArt.h"

#include "support/RuntimeFixture.h"

#include "platform/BitmapData.h"
#include "platform/DrawingPixels.h"
#include "platform/FloodFill.h"
#include "platform/SvgImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace platform;

namespace {

class PageArtTest : public RuntimeTest { };

// The line art of a page as the canvas's fill sees it: one byte of wall per pixel.
std::vector<std::uint8_t> wallsOf(int n)
{
    BitmapData raster(1024, 768, true, 0);
    SvgImage image(kreatief::pageArt(n));
    raster.draw(image);
    const PixelPlane p = pixelPlane(raster);
    std::vector<std::uint8_t> walls(1024 * 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            walls[std::size_t(y) * 1024 + std::size_t(x)] = std::uint8_t(p.at(x, y) >> 24);
    return walls;
}

}

// Every page as a fill sees it (walls where the line art covers at least half a pixel, regions
// joined side by side): the sheet round the picture is one open region from its corner, no region
// hides wholly under the toolbar's resting place, there are regions enough to colour, and few
// pockets too small for a finger.
class EveryPage : public PageArtTest, public ::testing::WithParamInterface<int> { };

TEST_P(EveryPage, IsMadeOfRegionsAChildCanFill)
{
    constexpr int kW = 1024, kH = 768;
    constexpr int kToolbarLeft = 850;
    const int n = GetParam();
    ASSERT_TRUE(kreatief::pageArt(n));
    EXPECT_EQ(kreatief::pageArt(n)->width(), kW);
    EXPECT_EQ(kreatief::pageArt(n)->height(), kH);
    const auto walls = wallsOf(n);
    ASSERT_LT(walls[6 * kW + 6], FloodFill::kWall) << "the corner is open";

    std::vector<int> label(std::size_t(kW) * kH, 0);
    std::vector<std::size_t> queue;
    int regions = 0, pockets = 0;
    long background = 0;
    for (std::size_t start = 0; start < label.size(); ++start) {
        if (label[start] || walls[start] >= FloodFill::kWall)
            continue;
        label[start] = ++regions;
        queue.assign(1, start);
        int minX = kW;
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const std::size_t i = queue[q];
            const int x = int(i % kW), y = int(i / kW);
            minX = std::min(minX, x);
            auto visit = [&](bool inside, std::size_t j) {
                if (inside && !label[j] && walls[j] < FloodFill::kWall) {
                    label[j] = regions;
                    queue.push_back(j);
                }
            };
            visit(x > 0, i - 1);
            visit(x + 1 < kW, i + 1);
            visit(y > 0, i - kW);
            visit(y + 1 < kH, i + kW);
        }
        const long area = long(queue.size());
        if (regions == 1)
            background = area;
        pockets += area < 60;
        EXPECT_LT(minX, kToolbarLeft) << "a region under the toolbar from " << start % kW << "," << start / kW;
    }
    EXPECT_GT(background, kW * kH / 5) << "the sheet round the picture";
    EXPECT_GE(regions, 8);
    EXPECT_LE(pockets, 8);
}

INSTANTIATE_TEST_SUITE_P(Pages, EveryPage, ::testing::Range(1, 37));
