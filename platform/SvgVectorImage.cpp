/*
 * Puts a picture on the display list without keeping a raster: renderContent() hands the context
 * to drawVector(), and contentBounds() gives the picture's size, or an empty rectangle while none
 * is set.
 */
#include "platform/SvgVectorImage.h"

#include "platform/Render.h"

namespace platform {

SvgVectorImage::SvgVectorImage(std::shared_ptr<SvgPicture> picture)
    : m_picture(std::move(picture))
{
}

SvgVectorImage::~SvgVectorImage() = default;

void SvgVectorImage::setPicture(std::shared_ptr<SvgPicture> picture)
{
    m_picture = std::move(picture);
    invalidateContent();
}

Rect SvgVectorImage::contentBounds() const
{
    return m_picture ? Rect { 0, 0, m_picture->width(), m_picture->height() } : Rect {};
}

void SvgVectorImage::renderContent(RenderContext& ctx) const
{
    if (m_picture)
        m_picture->drawVector(ctx.cr);
}

} // namespace platform
