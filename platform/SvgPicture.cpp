/*
 * Turns SVG text into pictures and draws them with librsvg, either into cached bitmaps or straight
 * into a cairo context. fromFile() checks the size and reads the bytes, then fromString() parses
 * them, settles the picture's size and hashes the text into its key. rasterise() joins that key
 * with the rounded scale, asks RasterCache first, and draws and inserts only on a miss.
 * drawVector() goes past the cache and draws anew on each call. The cache is shared by all
 * pictures and trims itself when a raster is added or the budget is set.
 */
#include "platform/SvgPicture.h"

#include "platform/BitmapData.h"
#include "platform/Log.h"
#include "platform/Sha256.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

namespace platform {

namespace {
// Larger art files than this are not art.
constexpr std::size_t kMaxSvgFileBytes = 32u << 20;
// A raster larger than this (in pixels) is refused rather than allocated: it would come from a
// runaway scale or a picture that claims an absurd size.
constexpr double kMaxRasterPixels = 16.0 * 1024 * 1024;
// Scales are keyed as whole multiples of 1/4096, so values that differ only by rounding share a
// raster: 1 and 1.0001 both give key 4096.
constexpr double kScaleKeySteps = 4096;

class RasterCache {
public:
    static RasterCache& instance()
    {
        // Never deleted, so the cache stays usable while other static objects are torn down at
        // exit.
        static RasterCache* cache = new RasterCache;
        return *cache;
    }

    std::shared_ptr<BitmapData> find(const std::string& source, std::int64_t scale)
    {
        auto it = m_items.find({ source, scale });
        if (it == m_items.end())
            return nullptr;
        it->second.lastUse = ++m_useClock;
        return it->second.raster;
    }

    void insert(const std::string& source, std::int64_t scale, std::shared_ptr<BitmapData> raster)
    {
        // Four bytes a pixel, so 100 x 50 counts as 20000. Worked out before the raster is moved
        // into its item below.
        std::size_t bytes = std::size_t(raster->width()) * std::size_t(raster->height()) * 4;
        auto [it, added] = m_items.insert_or_assign({ source, scale }, Item { std::move(raster), ++m_useClock, bytes });
        // An item that replaces another under the same key is already counted.
        if (added)
            m_bytes += bytes;
        // rasterise() still holds the new raster here, so its use count is above 1 and it cannot
        // be its own victim.
        trim();
    }

    // Lets go of the least recently used rasters that nobody else shows until the cache fits
    // its budget again; rasters still on the screen stay whatever the budget says.
    void trim()
    {
        while (m_bytes > m_budget) {
            auto victim = m_items.end();
            for (auto it = m_items.begin(); it != m_items.end(); ++it) {
                // A use count of 1 means the cache is the only holder; among those, the lowest
                // clock value is the oldest use.
                if (it->second.raster.use_count() == 1
                    && (victim == m_items.end() || it->second.lastUse < victim->second.lastUse))
                    victim = it;
            }
            // Everything left is held elsewhere, so the cache stays over budget until a later
            // trim.
            if (victim == m_items.end())
                return;
            m_bytes -= victim->second.bytes;
            m_items.erase(victim);
        }
    }

    void clear()
    {
        m_items.clear();
        m_bytes = 0;
    }
    void setBudget(std::size_t bytes)
    {
        m_budget = bytes;
        trim();
    }
    std::size_t count() const { return m_items.size(); }
    std::size_t bytes() const { return m_bytes; }

private:
    struct Item {
        std::shared_ptr<BitmapData> raster;
        std::uint64_t lastUse;
        std::size_t bytes;
    };
    std::map<std::pair<std::string, std::int64_t>, Item> m_items;
    std::uint64_t m_useClock = 0;
    std::size_t m_bytes = 0;
    // Rasters that nothing shows any more are kept up to this much, for a picture shown again
    // soon or at a scale it had before; rasters on the screen are kept whatever it says.
    std::size_t m_budget = 16u << 20;
};

bool intrinsicSize(RsvgHandle* handle, double& width, double& height)
{
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 && height > 0)
        return true;
    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength w, h;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
    // Written as !(x > 0) so that NaN is turned down too.
    if (!hasViewBox || !(viewBox.width > 0) || !(viewBox.height > 0))
        return false;
    width = viewBox.width;
    height = viewBox.height;
    return true;
}
}

// Takes over the caller's reference to the handle; the destructor gives it back.
SvgPicture::SvgPicture(RsvgHandle* handle, std::string key, double width, double height)
    : m_handle(handle)
    , m_key(std::move(key))
    , m_width(width)
    , m_height(height)
{
}

SvgPicture::~SvgPicture() { g_object_unref(m_handle); }

std::shared_ptr<SvgPicture> SvgPicture::fromString(std::string_view svg)
{
    GError* error = nullptr;
    // Without a base file librsvg resolves no external references at all.
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        platform::logf("svg: cannot read picture: %s", error ? error->message : "unknown error");
        if (error)
            g_error_free(error);
        return nullptr;
    }
    // Has to come before the size is read: physical units convert through it, so a width of 1in
    // gives 96 pixels.
    rsvg_handle_set_dpi(handle, 96);
    double width = 0, height = 0;
    if (!intrinsicSize(handle, width, height) || !std::isfinite(width) || !std::isfinite(height)) {
        platform::log("svg: picture has no size (neither width and height nor a view box)");
        g_object_unref(handle);
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<SvgPicture>(new SvgPicture(handle, Sha256::hex(svg.data(), svg.size()), width, height));
}

std::shared_ptr<SvgPicture> SvgPicture::fromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platform::logf("svg: cannot open %s", path.c_str());
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    // tellg() gives -1 on failure, and the limit is checked before the text is allocated.
    if (size < 0 || std::size_t(size) > kMaxSvgFileBytes) {
        platform::logf("svg: %s is too large or unreadable", path.c_str());
        return nullptr;
    }
    in.seekg(0);
    std::string text(std::size_t(size), '\0');
    if (!in.read(text.data(), size)) {
        platform::logf("svg: cannot read %s", path.c_str());
        return nullptr;
    }
    return fromString(text);
}

std::shared_ptr<BitmapData> SvgPicture::rasterise(double scale) const
{
    if (!(scale > 0) || !std::isfinite(scale))
        return nullptr;
    auto& cache = RasterCache::instance();
    std::int64_t scaleKey = std::llround(scale * kScaleKeySteps);
    if (auto raster = cache.find(m_key, scaleKey))
        return raster;

    // The tolerance keeps a product a hair too large from adding a pixel: 100.0000000001 gives
    // 100, while 100.2 gives 101.
    double w = std::ceil(m_width * scale - 1e-9), h = std::ceil(m_height * scale - 1e-9);
    // Tested as doubles, before the casts to int below could overflow. A raster of 4096 x 4096 is
    // exactly at the limit and still passes.
    if (w < 1 || h < 1 || w * h > kMaxRasterPixels) {
        platform::logf("svg: refusing a raster of %.0f x %.0f pixels", w, h);
        return nullptr;
    }
    auto raster = std::make_shared<BitmapData>(int(w), int(h), true, 0x00000000);
    cairo_t* cr = cairo_create(raster->surface());
    // The unrounded size, so the art keeps its proportions; rounding up only leaves part of the
    // last column or row uncovered.
    RsvgRectangle viewport { 0, 0, m_width * scale, m_height * scale };
    GError* error = nullptr;
    bool drawn = rsvg_handle_render_document(m_handle, cr, &viewport, &error);
    cairo_destroy(cr);
    cairo_surface_flush(raster->surface());
    raster->touch();
    if (!drawn) {
        // What librsvg managed to draw stays: a picture with one bad element still shows the rest.
        platform::logf("svg: drawing failed: %s", error ? error->message : "unknown error");
        if (error)
            g_error_free(error);
    }
    // A partly failed drawing is cached as well, so it is not tried and logged again while it
    // stays there.
    cache.insert(m_key, scaleKey, raster);
    return raster;
}

bool SvgPicture::drawVector(cairo_t* cr) const
{
    RsvgRectangle viewport { 0, 0, m_width, m_height };
    GError* error = nullptr;
    cairo_save(cr);
    bool drawn = rsvg_handle_render_document(m_handle, cr, &viewport, &error);
    cairo_restore(cr);
    if (!drawn) {
        platform::logf("svg: drawing failed: %s", error ? error->message : "unknown error");
        if (error)
            g_error_free(error);
    }
    return drawn;
}

std::size_t SvgPicture::cachedRasterCount() { return RasterCache::instance().count(); }
std::size_t SvgPicture::cachedBytes() { return RasterCache::instance().bytes(); }
void SvgPicture::setCacheBudget(std::size_t bytes) { RasterCache::instance().setBudget(bytes); }
void SvgPicture::clearCache() { RasterCache::instance().clear(); }

} // namespace platform
