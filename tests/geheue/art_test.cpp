#include "activities/geheue/CharacterArt.h"
#include "activities/geheue/CharacterLibrary.h"
#include "activities/geheue/CharacterLooks.h"
#include "activities/geheue/MemoryArt.h"
#include "activities/geheue/MemoryRules.h"

#include "support/TestFonts.h"

#include "platform/BitmapData.h"
#include "platform/Harness.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "platform/SvgPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace geheue;
using namespace platform;

namespace {

std::shared_ptr<SvgPicture> headPicture(int id) { return SvgPicture::fromString(art::headSvg(id)); }

// The fraction of pixels in which two rasters of the same size differ clearly.
double differing(const BitmapData& a, const BitmapData& b)
{
    int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height()), n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            int d = 0;
            for (int shift : { 0, 8, 16, 24 })
                d += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
            if (d > 120)
                ++n;
        }
    return double(n) / (w * h);
}

// Every drawing the game shows is read by the SVG reader: a fault in a generated path would
// otherwise show up only as a character without a head.
TEST(MemoryArt, EveryDrawingReads)
{
    for (int id = 1; id <= kPictureCount; ++id) {
        EXPECT_TRUE(headPicture(id)) << faceName(id);
        EXPECT_TRUE(SvgPicture::fromString(art::bodySvg(id))) << bodyName(id);
    }
    EXPECT_TRUE(SvgPicture::fromString(art::silhouetteSvg()));
    EXPECT_TRUE(SvgPicture::fromString(art::correctSignSvg()));
    EXPECT_TRUE(SvgPicture::fromString(art::wrongSignSvg()));
    EXPECT_TRUE(art::theatre());
    EXPECT_TRUE(art::pelmet());
    EXPECT_TRUE(art::beam());
}

// No two heads of the 38 look nearly alike at the size of the option panel, and none looks like
// the silhouette: any pair differs in a good share of its pixels.
TEST(MemoryArt, EveryHeadDiffersFromEveryOther)
{
    std::vector<std::shared_ptr<BitmapData>> rasters;
    for (int id = 1; id <= kPictureCount; ++id)
        rasters.push_back(headPicture(id)->rasterise(0.25));
    auto silhouette = SvgPicture::fromString(art::silhouetteSvg())->rasterise(0.25);
    double closest = 1;
    std::string pair;
    for (int i = 0; i < kPictureCount; ++i) {
        double s = differing(*rasters[std::size_t(i)], *silhouette);
        EXPECT_GT(s, 0.12) << faceName(i + 1) << " looks like the silhouette";
        for (int j = i + 1; j < kPictureCount; ++j) {
            double d = differing(*rasters[std::size_t(i)], *rasters[std::size_t(j)]);
            if (d < closest) {
                closest = d;
                pair = faceName(i + 1) + " and " + faceName(j + 1);
            }
        }
    }
    EXPECT_GT(closest, 0.09) << "the closest pair: " << pair;
}

// Contact sheets of the 38 characters and their heads, written to the build folder to be looked at.
TEST(MemoryArt, ContactSheets)
{
    Harness harness;
    vk::test::registerTestFonts();
    std::filesystem::create_directories(VK_ACTIVITY_SHOTS);
    auto sheet = [&](bool wholeCharacters, const std::string& file) {
        auto page = harness.stage().addChild(std::make_shared<Sprite>());
        page->graphics().beginFill(0xFFF6E0);
        page->graphics().drawRect(0, 0, Stage::kDesignWidth, Stage::kDesignHeight);
        page->graphics().endFill();
        for (int id = 1; id <= kPictureCount; ++id) {
            const int i = id - 1, col = i % 10, row = i / 10;
            auto holder = page->addChild(std::make_shared<Sprite>());
            if (wholeCharacters) {
                holder->addChild(std::make_shared<OriginPicture>(
                    SvgPicture::fromString(art::bodySvg(id)), art::kBodyCanvas.originX, art::kBodyCanvas.originY));
                holder->setScale(0.22);
                holder->setPosition(52 + col * 102, 112 + row * 190);
            } else {
                holder->setScale(0.3);
                holder->setPosition(52 + col * 102, 150 + row * 190);
            }
            holder->addChild(
                std::make_shared<OriginPicture>(headPicture(id), art::kHeadCanvas.originX, art::kHeadCanvas.originY));
        }
        EXPECT_TRUE(harness.screenshot(std::string(VK_ACTIVITY_SHOTS) + "/" + file));
        harness.stage().removeChild(page.get());
    };
    sheet(true, "00_characters_sheet.png");
    sheet(false, "00_heads_sheet.png");
}

} // namespace
