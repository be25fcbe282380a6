#pragma once

#include "platform/Export.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class DisplayObject;

// A picture in memory: premultiplied ARGB32, the same layout as Cairo's image surfaces.
// Colours given as 0xAARRGGBB are not premultiplied.
class VK_API BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    // Takes over a surface (for decoded pictures).
    explicit BitmapData(cairo_surface_t* adopted, bool transparent = true);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool transparent() const { return m_transparent; }
    Rect rect() const { return { 0, 0, double(m_width), double(m_height) }; }
    cairo_surface_t* surface() const { return m_surface; }

    void fillRect(const Rect& r, std::uint32_t argb);
    // Copies a rectangle of pixels as they are, no blending.
    void copyPixels(const BitmapData& source, const Rect& sourceRect, Point destination);
    // Draws a display object (and its subtree) over the current contents; the object need not be
    // on the display tree.
    void draw(
        const DisplayObject& source, const Matrix& matrix = {}, bool smoothing = false, const Rect* clip = nullptr);
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    std::shared_ptr<BitmapData> clone() const;
    void dispose();

    std::uint64_t revision() const { return m_revision; }
    void touch() { m_revision++; }

private:
    int m_width;
    int m_height;
    bool m_transparent;
    cairo_surface_t* m_surface;
    std::uint64_t m_revision = 0;
};

} // namespace platform
