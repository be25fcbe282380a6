#pragma once

#include "platform/DisplayObject.h"
#include "platform/SvgPicture.h"

#include <memory>

namespace platform {

// Shows an SvgPicture drawn from its vectors wherever the renderer draws it, rather than from a
// raster of the whole picture as SvgImage does. The renderer keeps what it drew for each scale and
// draws only the part of the picture in view, so line art zoomed several times over stays sharp
// without a raster of the whole picture at that size. It costs a vector drawing per new scale, so
// it suits pictures that stand still at a few scales, not ones that scale every frame.
class VK_API SvgVectorImage : public DisplayObject {
public:
    explicit SvgVectorImage(std::shared_ptr<SvgPicture> picture = nullptr);
    ~SvgVectorImage() override;

    const std::shared_ptr<SvgPicture>& picture() const { return m_picture; }
    void setPicture(std::shared_ptr<SvgPicture> picture);

    Rect contentBounds() const override;
    bool hitTestContent(Point local) const override { return contentBounds().contains(local.x, local.y); }
    void renderContent(RenderContext& ctx) const override;

private:
    std::shared_ptr<SvgPicture> m_picture;
};

} // namespace platform
