#include "canvas/CanvasTestSupport.h"

#include "platform/DrawingHistory.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace canvas::test;

namespace {

// A sheet of several tiles, on which step k paints a small square of its own colour at its own
// place, so each state of the sheet can be told from every other.
class HistoryTest : public ::testing::Test {
protected:
    static constexpr int kW = 300, kH = 200;

    static std::uint32_t colourOf(int k) { return 0xFF000000u | std::uint32_t(k * 0x050301); }
    static PixelBox squareOf(int k)
    {
        return { (k * 37) % 280, (k * 23) % 180, (k * 37) % 280 + 12, (k * 23) % 180 + 12 };
    }

    void step(int k)
    {
        const PixelBox b = squareOf(k);
        history.preserve(b);
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                sheet.plane.at(x, y) = colourOf(k);
        ASSERT_TRUE(history.commit()) << k;
    }
    // The sheet as it is after steps 1 to k, drawn afresh.
    std::vector<std::uint32_t> stateAfter(int k)
    {
        Sheet fresh(kW, kH);
        for (int i = 1; i <= k; ++i) {
            const PixelBox b = squareOf(i);
            for (int y = b.y0; y < b.y1; ++y)
                for (int x = b.x0; x < b.x1; ++x)
                    fresh.plane.at(x, y) = colourOf(i);
        }
        return fresh.pixels;
    }

    Sheet sheet { kW, kH };
    DrawingHistory history { sheet.plane, 25 };
};

}

// Thirty steps into a history of 25: the five oldest are dropped, so going all the way back
// reaches the sheet after step 5; going forward again reaches every later state in turn.
TEST_F(HistoryTest, BackAndForwardAcrossThirtySteps)
{
    for (int k = 1; k <= 30; ++k)
        step(k);
    EXPECT_EQ(history.length(), 26);
    EXPECT_EQ(history.position(), 25);
    for (int k = 29; k >= 5; --k) {
        EXPECT_FALSE(history.back().empty());
        ASSERT_EQ(sheet.pixels, stateAfter(k)) << "back to step " << k;
    }
    EXPECT_EQ(history.position(), 0);
    EXPECT_TRUE(history.back().empty()) << "nothing older than the oldest kept";
    EXPECT_EQ(sheet.pixels, stateAfter(5));
    for (int k = 6; k <= 30; ++k) {
        EXPECT_FALSE(history.forward().empty());
        ASSERT_EQ(sheet.pixels, stateAfter(k)) << "forward to step " << k;
    }
    EXPECT_TRUE(history.forward().empty());
    EXPECT_EQ(history.position(), 25);
}

// A step made after going back replaces the steps that were undone; a step that changed nothing
// records nothing; a cleared history starts from the sheet as it stands.
TEST_F(HistoryTest, NewStepsCommitsAndClear)
{
    for (int k = 1; k <= 4; ++k)
        step(k);
    history.back();
    history.back();
    step(7);
    EXPECT_EQ(history.length(), 4);
    EXPECT_EQ(history.position(), 3);
    EXPECT_TRUE(history.forward().empty());
    history.back();
    EXPECT_EQ(sheet.pixels, stateAfter(2));

    history.preserve({ 0, 0, kW, kH });
    EXPECT_FALSE(history.commit()) << "nothing changed";
    EXPECT_EQ(history.length(), 4);

    history.clear();
    EXPECT_EQ(history.length(), 1);
    EXPECT_EQ(history.position(), 0);
    EXPECT_TRUE(history.back().empty());
    EXPECT_EQ(sheet.pixels, stateAfter(2));
}

// A step under way can be rolled back, and `before` gives its pixels as they were.
TEST_F(HistoryTest, PendingStepKeepsWhatWasThere)
{
    history.preserve({ 10, 10, 20, 20 });
    sheet.plane.at(12, 12) = kRed;
    EXPECT_EQ(*history.before(12, 12), kWhite);
    EXPECT_EQ(*history.before(150, 150), kWhite) << "a tile not kept reads from the sheet";
    EXPECT_FALSE(history.rollback().empty());
    EXPECT_EQ(sheet.at(12, 12), kWhite);
    EXPECT_FALSE(history.pending());
}

// Packed tiles come back exactly, whatever mix of runs and single pixels they hold; words that do
// not unpack to the right count are refused.
TEST(PackPixels, RoundTripsAndRefusesBadWords)
{
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < 500; ++i)
        pixels.push_back(i < 200 ? kWhite : (i < 260 ? std::uint32_t(i) : ((i / 20) % 2 ? kRed : kBlue)));
    const auto packed = packPixels(pixels.data(), pixels.size());
    EXPECT_LT(packed.size(), pixels.size() / 2);
    std::vector<std::uint32_t> out(pixels.size());
    ASSERT_TRUE(unpackPixels(packed, out.data(), out.size()));
    EXPECT_EQ(out, pixels);

    EXPECT_FALSE(unpackPixels(packed, out.data(), out.size() - 1));
    auto cut = packed;
    cut.pop_back();
    EXPECT_FALSE(unpackPixels(cut, out.data(), out.size()));
    EXPECT_FALSE(unpackPixels({ 0 }, out.data(), out.size()));
}
