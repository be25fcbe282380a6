#pragma once

#include "platform/DisplayObject.h"
#include "platform/SvgPicture.h"

namespace platform {

class BitmapData;

// Shows an SvgPicture, drawn from a raster of the scale at which it stands on the screen, so it
// stays sharp when scaled up and costs a bitmap blit per frame. Scales are rounded up to steps of
// an eighth of an octave (1 itself is a step): a scale tween makes a handful of rasters, not one
// per frame, and each is drawn down by at most 9%.
class VK_API SvgImage : public DisplayObject {
public:
    explicit SvgImage(std::shared_ptr<SvgPicture> picture = nullptr);
    ~SvgImage() override;

    const std::shared_ptr<SvgPicture>& picture() const { return m_picture; }
    void setPicture(std::shared_ptr<SvgPicture> picture);

    Rect contentBounds() const override;
    // A point hits where the picture is not transparent.
    bool hitTestContent(Point local) const override;
    void renderContent(RenderContext& ctx) const override;

    // The raster scale used for a picture drawn at `scale`.
    static double rasterScaleFor(double scale);

private:
    std::shared_ptr<BitmapData> rasterAt(double rasterScale) const;

    std::shared_ptr<SvgPicture> m_picture;
    // The last raster drawn, so a picture standing still asks the cache nothing.
    mutable std::shared_ptr<BitmapData> m_raster;
    mutable double m_rasterScale = 0;
};

} // namespace platform
