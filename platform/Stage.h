#pragma once

#include "platform/DisplayObjectContainer.h"

#include <memory>

namespace platform {

enum class StageQuality { Low, Medium, High, Best };
enum class StageScaleMode { ExactFit, NoScale, ShowAll, NoBorder };

// The root of the display tree: a design screen of fixed size that the shell stretches to the
// window. Pointer positions reach it already mapped into design coordinates.
class VK_API Stage final : public DisplayObjectContainer {
public:
    static constexpr double kDesignWidth = 1024;
    static constexpr double kDesignHeight = 768;

    Stage();
    ~Stage() override;

    double stageWidth() const { return kDesignWidth; }
    double stageHeight() const { return kDesignHeight; }

    double frameRate() const;
    void setFrameRate(double fps);

    StageQuality quality() const { return m_quality; }
    void setQuality(StageQuality q);
    StageScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(StageScaleMode m) { m_scaleMode = m; }
    // "TL" (top-left) is the only alignment the system uses; kept for modules that set it.
    const std::string& align() const { return m_align; }
    void setAlign(std::string a) { m_align = std::move(a); }

    // The object that receives typed keys and text; null clears the focus.
    std::shared_ptr<InteractiveObject> focus() const { return m_focus.lock(); }
    void setFocus(const std::shared_ptr<InteractiveObject>& object);

    // The last pointer position in design coordinates (kept by the input layer).
    double mouseX() const { return m_mouseX; }
    double mouseY() const { return m_mouseY; }
    void setPointerPosition(double x, double y)
    {
        m_mouseX = x;
        m_mouseY = y;
    }

    // The window's size in pixels, for mapping pointer positions and for the resize event.
    double windowWidth() const { return m_windowWidth; }
    double windowHeight() const { return m_windowHeight; }
    void setWindowSize(double w, double h);

private:
    StageQuality m_quality = StageQuality::High;
    StageScaleMode m_scaleMode = StageScaleMode::ExactFit;
    std::string m_align = "TL";
    std::weak_ptr<InteractiveObject> m_focus;
    double m_mouseX = 0;
    double m_mouseY = 0;
    double m_windowWidth = kDesignWidth;
    double m_windowHeight = kDesignHeight;
};

} // namespace platform
