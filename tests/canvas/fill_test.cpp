#include "canvas/CanvasTestSupport.h"

#include "platform/FloodFill.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace canvas::test;

namespace {

constexpr int kSize = 64;
constexpr double kMiddle = 32, kRadius = 20, kLine = 4;

double fromMiddle(int x, int y) { return std::hypot(x + 0.5 - kMiddle, y + 0.5 - kMiddle); }

void fill(Sheet& sheet, const std::vector<std::uint8_t>* walls, int x, int y, int tolerance, bool underEdges)
{
    auto region = FloodFill::find(sheet.plane, walls ? walls->data() : nullptr, x, y, tolerance, underEdges);
    FloodFill::paint(sheet.plane, region, 0x0000FF);
}

}

// A circle of anti-aliased line art on a white sheet: a fill inside stays inside, reaches under
// the line's soft inner rim so that no white shows between the colour and the line, and leaves
// everything beyond the line white. Without reaching under the edges, the rim keeps white.
TEST(FloodFill, StaysInsideTheLineArtWithNoSeamAtItsSoftEdge)
{
    const auto walls = ringWalls(kSize, kSize, kMiddle, kMiddle, kRadius, kLine);
    Sheet sheet(kSize, kSize);
    fill(sheet, &walls, 32, 32, 8, true);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double d = fromMiddle(x, y);
            if (d < kRadius - 0.5) {
                EXPECT_EQ(sheet.at(x, y), kBlue) << x << "," << y << " at " << d;
            } else if (d > kRadius + kLine / 2 + 0.5) {
                EXPECT_EQ(sheet.at(x, y), kWhite) << x << "," << y << " at " << d;
            }
        }

    Sheet seam(kSize, kSize);
    fill(seam, &walls, 32, 32, 8, false);
    int whiteUnderRim = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            whiteUnderRim += fromMiddle(x, y) < kRadius - 0.5 && seam.at(x, y) == kWhite;
    EXPECT_GT(whiteUnderRim, 0) << "the inner rim keeps white without the fill under the edges";

    // From outside, the inside stays as it was.
    Sheet outside(kSize, kSize);
    fill(outside, &walls, 1, 1, 8, true);
    EXPECT_EQ(outside.at(32, 32), kWhite);
    EXPECT_EQ(outside.at(62, 62), kBlue);
    EXPECT_EQ(outside.at(32, 1), kBlue);
}

// The region: what counts as the same colour, which neighbours join, and where nothing fills.
TEST(FloodFill, RegionRules)
{
    // White beside a light grey 15 levels darker: a tolerance of 8 keeps them apart, 20 does not.
    for (auto [tolerance, greyFilled] : { std::pair { 8, false }, std::pair { 20, true } }) {
        Sheet sheet(20, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 10; x < 20; ++x)
                sheet.plane.at(x, y) = 0xFFF0F0F0;
        fill(sheet, nullptr, 2, 2, tolerance, true);
        EXPECT_EQ(sheet.at(5, 5), kBlue) << tolerance;
        EXPECT_EQ(sheet.at(15, 5) == kBlue, greyFilled) << tolerance;
    }

    // A line of single pixels corner to corner is a wall: the fill does not slip through its
    // corners.
    std::vector<std::uint8_t> diagonal(16 * 16, 0);
    for (int i = 0; i < 16; ++i)
        diagonal[std::size_t(i * 16 + i)] = 255;
    Sheet sheet(16, 16);
    fill(sheet, &diagonal, 12, 2, 8, false);
    EXPECT_EQ(sheet.at(13, 2), kBlue);
    EXPECT_EQ(sheet.at(2, 13), kWhite);

    // A touch on the line itself, or off the sheet, fills nothing.
    const auto walls = ringWalls(kSize, kSize, kMiddle, kMiddle, kRadius, kLine);
    Sheet untouched(kSize, kSize);
    EXPECT_TRUE(FloodFill::find(untouched.plane, walls.data(), 52, 32, 8, true).empty());
    EXPECT_TRUE(FloodFill::find(untouched.plane, walls.data(), -1, 32, 8, true).empty());
    EXPECT_TRUE(FloodFill::find(untouched.plane, walls.data(), 32, kSize, 8, true).empty());
}
