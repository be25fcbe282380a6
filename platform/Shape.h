#pragma once

#include "platform/DisplayObjectContainer.h"
#include "platform/Graphics.h"

namespace platform {

// A display object that only draws: no children, never a pointer target itself.
class VK_API Shape : public DisplayObject {
public:
    Shape();
    ~Shape() override;
    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    Rect contentBounds() const override { return m_graphics.bounds(); }
    bool hitTestContent(Point local) const override { return m_graphics.hitTest(local); }
    void renderContent(RenderContext& ctx) const override;

private:
    Graphics m_graphics;
};

// A container that draws, the usual building block of art and widgets.
class VK_API Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;
    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    // Shows the hand cursor over the sprite (buttonMode and useHandCursor together).
    bool buttonMode() const { return m_buttonMode; }
    void setButtonMode(bool v) { m_buttonMode = v; }
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool v) { m_useHandCursor = v; }

    // When set, pointer hits are tested against this object instead of the sprite's own art.
    const std::shared_ptr<DisplayObject>& hitArea() const { return m_hitArea; }
    void setHitArea(std::shared_ptr<DisplayObject> area) { m_hitArea = std::move(area); }

    // The sprite follows the pointer, keeping the offset at which it was touched (or with its
    // origin under the pointer when lockCenter), until stopDrag.
    void startDrag(bool lockCenter = false);
    void stopDrag();
    static Sprite* dragged();
    // Moves the dragged sprite after a pointer move (called by the input layer).
    static void updateDrag(double stageX, double stageY);

    Rect contentBounds() const override { return m_graphics.bounds(); }
    bool hitTestContent(Point local) const override { return m_graphics.hitTest(local); }
    void renderContent(RenderContext& ctx) const override;

private:
    Graphics m_graphics;
    bool m_buttonMode = false;
    bool m_useHandCursor = true;
    std::shared_ptr<DisplayObject> m_hitArea;
};

} // namespace platform
