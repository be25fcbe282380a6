#pragma once

#include "platform/DisplayObject.h"
#include "platform/SvgPicture.h"

namespace platform {

class BitmapData;

// Shows an SvgPicture, drawn from a raster of the scale at which it stands on the screen, so it
// stays sharp when scaled up and costs a bitmap blit per frame. Scales are rounded up to steps of
// an eighth of an octave (1 itself is a step): a scale tween makes a handful of rasters, not one
// per frame, and each is drawn down by at most 9%. Only the part of the raster that holds art is
// painted: the parts of a figure are often drawn on one canvas each, mostly transparent, and a
// figure whose parts move is painted afresh every frame.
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
    // At a raster's own scale on whole pixels, the raster is what is painted, pixel for pixel.
    bool drawsOwnPixelsAsTheyAre(const Matrix& m) const override;

    // The raster scale used for a picture drawn at `scale`.
    static double rasterScaleFor(double scale);

private:
    // The raster at `rasterScale`, turned over left to right when `mirrored`.
    std::shared_ptr<BitmapData> rasterAt(double rasterScale, bool mirrored = false) const;
    // The pixels of the last raster that are not transparent.
    IntRect artPart() const;

    std::shared_ptr<SvgPicture> m_picture;
    // The last raster drawn, so a picture standing still asks the cache nothing.
    mutable std::shared_ptr<BitmapData> m_raster;
    mutable double m_rasterScale = 0;
    mutable bool m_rasterMirrored = false;
    // Where the last raster holds art, found once per raster.
    mutable bool m_artKnown = false;
    mutable IntRect m_art;
};

} // namespace platform
