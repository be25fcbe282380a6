/*
 * Turns SVG text and files into bitmaps at a requested scale, then checks how the display object
 * draws, hits and caches them. Expected results come from hand-worked pixel positions or from a
 * second drawing made in a plainer way and compared pixel by pixel. Rasters sit in a static cache
 * reached through SvgPicture, so tests that count entries compare with a count taken beforehand
 * and use texts of their own. The last test goes through the whole stage renderer, with its own
 * caches switched on and then off. Settings changed on the way, such as the cache budget and
 * render caching, are set again before the test ends.
 */
#include "platform/BitmapData.h"
#include "platform/Render.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "platform/SvgImage.h"
#include "platform/SvgPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace platform;

namespace {

// 40 × 20: the left half opaque red, the right half empty.
constexpr const char* kHalfRed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
  <rect x="0" y="0" width="20" height="20" fill="#ff0000"/></svg>)";

std::string halfRedWithId(int id)
{
    // The comment goes in just before the rect, so the art stays the same while the text differs
    // for each id. Since rasters are cached by text, a test with its own id starts with none of
    // them cached.
    return std::string(kHalfRed).replace(std::string(kHalfRed).find("<rect"), 0, "<!-- " + std::to_string(id) + " -->");
}

TEST(SvgPicture, RasterisesAtTheScaleAsked)
{
    auto picture = SvgPicture::fromString(kHalfRed);
    ASSERT_TRUE(picture);
    EXPECT_DOUBLE_EQ(picture->width(), 40);
    EXPECT_DOUBLE_EQ(picture->height(), 20);

    struct Case {
        double scale;
        int width, height;
        // The sample points stand on either side of the red edge, which moves with the scale: at
        // 2.5 it lies at 20 × 2.5 = 50, between 45 and 55; at 0.5 it lies at 10, and 9 and 11
        // leave just one pixel of room.
        int redX, clearX, y;
    } cases[] = {
        { 1, 40, 20, 5, 30, 10 },
        { 2.5, 100, 50, 45, 55, 25 },
        { 0.5, 20, 10, 9, 11, 5 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.scale);
        auto raster = picture->rasterise(c.scale);
        ASSERT_TRUE(raster);
        EXPECT_EQ(raster->width(), c.width);
        EXPECT_EQ(raster->height(), c.height);
        EXPECT_EQ(raster->getPixel32(c.redX, c.y), 0xFFFF0000u);
        // Only the alpha byte is checked, because the colour of a fully transparent pixel has no
        // meaning.
        EXPECT_EQ(raster->getPixel32(c.clearX, c.y) >> 24, 0u);
    }
}

TEST(SvgPicture, TakesItsSizeFromTheViewBoxWhenItHasNoOther)
{
    auto picture = SvgPicture::fromString(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32"><circle cx="16" cy="16" r="16"/></svg>)");
    ASSERT_TRUE(picture);
    EXPECT_DOUBLE_EQ(picture->width(), 64);
    EXPECT_DOUBLE_EQ(picture->height(), 32);
}

TEST(SvgPicture, CachesRastersBySourceAndScale)
{
    auto text = halfRedWithId(1);
    auto picture = SvgPicture::fromString(text);
    auto twin = SvgPicture::fromString(text);
    auto other = SvgPicture::fromString(halfRedWithId(2));
    ASSERT_TRUE(picture && twin && other);
    // Rasters from earlier tests may still be cached, so the count is checked against this
    // starting point. Three are added below: scales 2 and 3 of the first text and scale 2 of the
    // other; the twin adds none.
    std::size_t before = SvgPicture::cachedRasterCount();

    auto raster = picture->rasterise(2);
    EXPECT_EQ(picture->rasterise(2), raster);
    EXPECT_EQ(twin->rasterise(2), raster) << "the same text shares its rasters";
    EXPECT_NE(picture->rasterise(3), raster);
    EXPECT_NE(other->rasterise(2), raster);
    EXPECT_EQ(SvgPicture::cachedRasterCount(), before + 3);
}

TEST(SvgPicture, BudgetLetsGoOfRastersNobodyHolds)
{
    auto picture = SvgPicture::fromString(halfRedWithId(3));
    ASSERT_TRUE(picture);
    auto held = picture->rasterise(1);
    // The result is dropped at once, leaving the cache as its sole holder. A budget of zero then
    // evicts it, while the raster in `held` has to survive and be handed out again.
    picture->rasterise(2);
    SvgPicture::setCacheBudget(0);
    EXPECT_EQ(SvgPicture::cachedRasterCount(), 1u) << "only the raster in use stays";
    // The raster at scale 1 takes four bytes a pixel: 40 × 20 × 4 = 3200. Both totals are
    // absolute, so rasters left by earlier tests must be gone too.
    EXPECT_EQ(SvgPicture::cachedBytes(), std::size_t(40 * 20 * 4));
    EXPECT_EQ(picture->rasterise(1), held);
    // The budget is static and would stay at zero for later tests, some of which count on rasters
    // staying cached; 128 << 20 is 128 MiB.
    SvgPicture::setCacheBudget(std::size_t(128) << 20);
}

TEST(SvgPicture, RefusesWhatItCannotDraw)
{
    EXPECT_EQ(SvgPicture::fromString("this is not svg"), nullptr);
    EXPECT_EQ(SvgPicture::fromString(""), nullptr);
    // Well-formed SVG is refused as well when it has neither a size nor a viewBox, as there is
    // nothing to scale from.
    EXPECT_EQ(SvgPicture::fromString(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"), nullptr);
    EXPECT_EQ(SvgPicture::fromFile("/nonexistent/art.svg"), nullptr);

    // Parsing succeeds, since the size matters first when pixels are needed: at scale 1 this would
    // take 100000 × 100000 × 4 bytes, about 40 GB. Callers therefore have to check the result of
    // rasterise() even for a valid picture.
    auto huge = SvgPicture::fromString(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"/>)");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->rasterise(1), nullptr);
    auto picture = SvgPicture::fromString(kHalfRed);
    EXPECT_EQ(picture->rasterise(0), nullptr);
    EXPECT_EQ(picture->rasterise(-1), nullptr);
    // NaN compares false with everything, so a bare test for a scale of zero or less would let it
    // through.
    EXPECT_EQ(picture->rasterise(std::nan("")), nullptr);
}

TEST(SvgPicture, ReadsAFile)
{
    auto path = std::filesystem::path(testing::TempDir()) / "half_red.svg";
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // fromFile() reads it.
    std::ofstream(path) << kHalfRed;
    auto picture = SvgPicture::fromFile(path.string());
    ASSERT_TRUE(picture);
    // The key follows from the content and not from the path, so a file and a string with the same
    // text count as one source.
    EXPECT_EQ(picture->key(), SvgPicture::fromString(kHalfRed)->key());
    std::filesystem::remove(path);
}

TEST(SvgImage, DrawsAtTheScaleItStandsAtAndRasterisesOncePerScale)
{
    auto picture = SvgPicture::fromString(halfRedWithId(4));
    // Drawing a bitmap leaves out the transform of the object drawn, so the scale sits one below.
    Sprite root;
    auto holder = root.addChild(std::make_shared<Sprite>());
    auto image = holder->addChild(std::make_shared<SvgImage>(picture));
    holder->setScale(2);
    // The position is scaled by the holder, so the picture starts at 5 × 2 = 10. Its red half
    // covers x from 10 to 50 and y from 0 to 40, which puts 11 and 49 just inside and 9 and 51
    // just outside.
    image->setPosition(5, 0);

    std::size_t before = SvgPicture::cachedRasterCount();
    BitmapData target(100, 40, true, 0);
    target.draw(root);
    EXPECT_EQ(target.getPixel32(11, 20), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(49, 39), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(51, 20) >> 24, 0u);
    EXPECT_EQ(target.getPixel32(9, 20) >> 24, 0u);
    EXPECT_EQ(SvgPicture::cachedRasterCount(), before + 1);
    EXPECT_EQ(picture->rasterise(2)->width(), 80) << "drawn from the raster of its own scale";

    target.draw(root);
    // In steps of an eighth of an octave, the one below 2 is 2^(7/8), about 1.83. As 1.95 lies
    // above that, it rounds up to the raster of scale 2 and adds no entry.
    holder->setScale(1.95); // drawn from the same raster, scaled down a little
    target.draw(root);
    EXPECT_EQ(SvgPicture::cachedRasterCount(), before + 1);
}

TEST(SvgImage, RasterScalesStepByAnEighthOfAnOctave)
{
    // A scale is rounded up to the next step, so a raster is shrunk and not enlarged: log2(0.75) ×
    // 8 is about -3.3, which goes up to -3 and gives 0.771. A scale a hair above a step, as
    // rounding errors produce, stays on that step. Zero has no logarithm and gives zero.
    struct Case {
        double scale, raster;
    } cases[] = {
        { 1, 1 },
        { 1 + 1e-12, 1 },
        { 2, 2 },
        { 0.5, 0.5 },
        { 0.75, std::exp2(-3.0 / 8) },
        { 1.01, std::exp2(1.0 / 8) },
        { 0, 0 },
    };
    for (auto& c : cases)
        EXPECT_NEAR(SvgImage::rasterScaleFor(c.scale), c.raster, 1e-9) << c.scale;
}

// Only the part of a raster that holds art is painted; every pixel must come out as it would
// with the whole raster painted, also where the picture is turned, mirrored or squashed flat.
TEST(SvgImage, PaintsOnlyItsArtWithNothingOfItCutOff)
{
    // A wide canvas with a ringed dot in one corner and a thin line near the opposite edge, one
    // whose art runs off its bottom edge, and one whose art ends a few pixels short of its right
    // and bottom edges (painted through the clip, its part ending at the canvas's edge).
    const std::pair<const char*, const char*> pictures[] = {
        { "", R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="160">
  <circle cx="40" cy="36" r="18" fill="#ffcc00" stroke="#202020" stroke-width="5"/>
  <path d="M150 140 L210 122" stroke="#3366cc" stroke-width="3"/></svg>)" },
        { ", at the edge", R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="160">
  <path d="M60 120 L90 170 L120 120 Z" fill="#cc3366" stroke="#202020" stroke-width="4"/></svg>)" },
        { ", near the edge", R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="160">
  <rect x="181" y="101" width="54" height="54" fill="#33aa66" stroke="#202020" stroke-width="2"/></svg>)" },
    };
    const std::pair<const char*, Matrix> cases[] = {
        { "in place", Matrix::translation(20.25, 10.5) },
        { "scaled down a little", Matrix::box(0.93, 0.93, 0, 31.4, 17.2) },
        { "mirrored", Matrix::box(-1.04, 1.03, 0, 280.6, 12.3) },
        { "turned", Matrix::box(1.1, 1.1, 0.5, 120.3, 4.7) },
        { "squashed flat", Matrix::box(1.02, 0.1, 0, 18.5, 90.2) },
        { "grown", Matrix::box(1.6, 1.6, -0.2, 5.1, 60.8) },
    };
    // One index runs through each pairing of 3 pictures and 6 matrices: the remainder picks the
    // matrix and the quotient the picture, so 7 is the second picture under the second matrix.
    for (std::size_t i = 0; i < std::size(pictures) * std::size(cases); ++i) {
        const auto& [name, m] = cases[i % std::size(cases)];
        const auto& [where, svg] = pictures[i / std::size(cases)];
        SCOPED_TRACE(std::string(name) + where);
        auto picture = SvgPicture::fromString(svg);
        ASSERT_TRUE(picture);
        SvgImage image(picture);
        // These are the lengths of the two unit axes after the transform. The longer one decides,
        // so the squashed case takes its raster for 1.02 and not for 0.1, and keeps its detail
        // across.
        const double scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        const double rasterScale = SvgImage::rasterScaleFor(scale);
        auto raster = picture->rasterise(rasterScale);
        ASSERT_TRUE(raster);
        auto draw = [&](bool whole) {
            auto target = std::make_shared<BitmapData>(420, 320, true, 0);
            cairo_t* cr = cairo_create(target->surface());
            cairo_matrix_t cm { m.a, m.b, m.c, m.d, m.tx, m.ty };
            cairo_set_matrix(cr, &cm);
            if (whole) {
                // The raster has `rasterScale` pixels to one unit of the picture. Dividing by it
                // brings the raster back to picture units, so that the matrix set above places it
                // correctly.
                cairo_scale(cr, 1 / rasterScale, 1 / rasterScale);
                cairo_set_source_surface(cr, raster->surface(), 0, 0);
                // The filter belongs to the source pattern, so it has to be set after the source;
                // setting another source would lose it.
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_rectangle(cr, 0, 0, raster->width(), raster->height());
                cairo_fill(cr);
            } else {
                // The matrix is passed along as well as being set on the cairo context, and the
                // two have to agree.
                RenderContext ctx { cr, m };
                image.renderContent(ctx);
            }
            // The context is finished and the surface flushed before getPixel32() reads its
            // memory, so that no drawing is still pending.
            cairo_destroy(cr);
            cairo_surface_flush(target->surface());
            return target;
        };
        auto painted = draw(false), reference = draw(true);
        int worst = 0;
        long long shown = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 420; ++x) {
                std::uint32_t a = painted->getPixel32(x, y), b = reference->getPixel32(x, y);
                // Counts the reference pixels that show something; without it, two empty bitmaps
                // would match and pass.
                shown += (b >> 24) != 0;
                // Compared as they are blended onto what lies behind (colour times alpha): a
                // nearly transparent pixel's own colour says little and rounds coarsely.
                for (int shift : { 0, 8, 16, 24 }) {
                    auto blended = [shift](std::uint32_t p) {
                        int v = int((p >> shift) & 255);
                        // With an alpha of 2, channel values of 200 and 100 become 1 and 0, so a
                        // large gap in colour counts for one step. Alpha itself is compared as it
                        // is.
                        return shift == 24 ? v : v * int(p >> 24) / 255;
                    };
                    worst = std::max(worst, std::abs(blended(a) - blended(b)));
                }
            }
        EXPECT_GT(shown, 100) << "the art shows";
        // Smoothing sums up in another order when less is painted: a step or two of rounding.
        EXPECT_LE(worst, 2);
    }
}

TEST(SvgImage, HitsWhereThePictureIsNotTransparent)
{
    SvgImage image(SvgPicture::fromString(kHalfRed));
    EXPECT_EQ(image.contentBounds(), (Rect { 0, 0, 40, 20 }));
    EXPECT_TRUE(image.hitTestContent({ 10, 10 }));
    EXPECT_FALSE(image.hitTestContent({ 30, 10 }));
    EXPECT_FALSE(image.hitTestContent({ -1, 10 }));
    // An image without a picture can be asked too, and hits nothing.
    EXPECT_FALSE(SvgImage().hitTestContent({ 1, 1 }));

    // Drawn mirrored, it keeps a raster turned over: the hit is still where the picture is red.
    Sprite root;
    auto holder = root.addChild(std::make_shared<Sprite>());
    auto mirrored = holder->addChild(std::make_shared<SvgImage>(SvgPicture::fromString(kHalfRed)));
    holder->setScaleX(-1);
    // Mirrored and moved by 40, x lands at 40 - x, so the red half shows from 20 to 40. The hit
    // test takes the image's own coordinates, where red is still from 0 to 20.
    holder->setX(40);
    BitmapData target(40, 20, true, 0);
    target.draw(root);
    EXPECT_EQ(target.getPixel32(30, 10), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(10, 10) >> 24, 0u);
    EXPECT_TRUE(mirrored->hitTestContent({ 10, 10 }));
    EXPECT_FALSE(mirrored->hitTestContent({ 30, 10 }));
}

} // namespace

// On the stage, a picture standing at its raster's own scale on whole pixels is painted straight
// from that raster, with no second copy in the renderer's cache; anywhere else the renderer keeps
// the picture it resampled. Either way the screen shows the same as when nothing is cached.
TEST(SvgImage, AtItsOwnScaleOnWholePixelsItIsNotCachedTwice)
{
    struct Case {
        const char* name;
        double x, y, scaleX, scaleY;
        bool copied;
    } cases[] = {
        { "at its size", 37, 21, 1, 1, false },
        { "mirrored at its size", 337, 21, -1, 1, false },
        { "at a raster step", 12, 40, 2, 2, false },
        { "between pixels", 37.5, 21.25, 1, 1, true },
        { "scaled between steps", 37, 21, 1.3, 1.3, true },
        { "squashed", 37, 21, 1, 0.8, true },
    };
    auto picture = SvgPicture::fromString(R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">
  <circle cx="60" cy="40" r="30" fill="#ffcc00" stroke="#202020" stroke-width="5"/></svg>)");
    ASSERT_TRUE(picture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        auto image = stage.addChild(std::make_shared<SvgImage>(picture));
        image->setPosition(c.x, c.y);
        image->setScaleX(c.scaleX);
        image->setScaleY(c.scaleY);
        // The caches are emptied first, so the bytes counted after rendering come from this case
        // alone.
        clearRenderCaches();
        StageRenderer renderer;
        renderer.render(stage);
        EXPECT_EQ(renderStats().cacheBytes > 0, c.copied);

        // Caching is switched off for the reference and on again straight after, as the switch is
        // global and the next case depends on it.
        setRenderCaching(false);
        StageRenderer reference;
        reference.render(stage);
        setRenderCaching(true);
        cairo_surface_t* a = renderer.surface();
        cairo_surface_t* b = reference.surface();
        // The comparison runs over whole rows, any padding included, and uses the first surface's
        // stride and height for both, so the two renderers must make surfaces of the same layout.
        const int stride = cairo_image_surface_get_stride(a);
        EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                      std::size_t(stride) * std::size_t(cairo_image_surface_get_height(a))),
            0);
        stage.removeChildren();
        clearRenderCaches();
    }
}
