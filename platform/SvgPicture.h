#pragma once

#include "platform/Export.h"
#include "platform/Geometry.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

typedef struct _RsvgHandle RsvgHandle;
typedef struct _cairo cairo_t;

namespace platform {

class BitmapData;

// A vector picture read from SVG text. It is drawn through librsvg into bitmaps, once per scale:
// the rasters are kept in one cache for the whole process, keyed by the SVG text and the scale,
// so two pictures made from the same text share their rasters.
class VK_API SvgPicture {
public:
    // Null, with one line on stderr, when librsvg cannot read the text or the file. External
    // files that the SVG refers to are never loaded: the art carries everything it shows.
    static std::shared_ptr<SvgPicture> fromString(std::string_view svg);
    static std::shared_ptr<SvgPicture> fromFile(const std::string& path);

    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    // The picture's own size in pixels at scale 1 (its width and height, else its view box).
    double width() const { return m_width; }
    double height() const { return m_height; }
    // The pixels of a raster that are not transparent.
    static IntRect artPixels(const BitmapData& raster);
    // SHA-256 of the SVG text, the picture's part of the cache key.
    const std::string& key() const { return m_key; }

    // The picture drawn `scale` times its own size, transparent around the art; the same
    // BitmapData for every call with the same text and scale while the cache keeps it. Null for
    // a scale that is not positive or would make a raster too large to hold. Rasters are shared:
    // clone one before drawing into it.
    std::shared_ptr<BitmapData> rasterise(double scale) const;
    // Draws the picture's vectors into `cr` at its own size, under the context's transform and
    // clip, with no raster in between: for a picture shown far larger than a raster of the whole
    // would allow, of which only the part in view is drawn. False when librsvg reports a failure
    // (what it managed to draw stays).
    bool drawVector(cairo_t* cr) const;

    // The cache keeps rasters up to a memory budget; beyond it, the least recently used rasters
    // that nothing else holds are let go.
    static std::size_t cachedRasterCount();
    static std::size_t cachedBytes();
    static void setCacheBudget(std::size_t bytes);
    static void clearCache();

private:
    SvgPicture(RsvgHandle* handle, std::string key, double width, double height);

    RsvgHandle* m_handle;
    std::string m_key;
    double m_width;
    double m_height;
};

} // namespace platform
