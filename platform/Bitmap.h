#pragma once

#include "platform/BitmapData.h"
#include "platform/DisplayObject.h"

namespace platform {

// Shows a BitmapData. Several bitmaps may show the same data; changes to the data show at the
// next render.
class VK_API Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
    ~Bitmap() override;

    const std::shared_ptr<BitmapData>& bitmapData() const { return m_data; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool v);

    Rect contentBounds() const override;
    bool hitTestContent(Point local) const override;
    void renderContent(RenderContext& ctx) const override;

private:
    std::shared_ptr<BitmapData> m_data;
    bool m_smoothing;
};

} // namespace platform
