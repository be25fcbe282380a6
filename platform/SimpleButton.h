#pragma once

#include "platform/Input.h"

#include "platform/DisplayObject.h"

#include <memory>

namespace platform {

// A button made of four pictures: up (the pointer away), over (the pointer on it), down (pressed
// on it) and the hit area, which is never drawn. It shows the picture for where the pointer is
// and is itself the target of pointer events: nothing inside its pictures is. Pressing, leaving
// while pressed (up shows) and coming back while still pressed (down shows) behave as one
// expects of a button. A disabled button keeps its up picture; its listeners still hear the
// pointer (mouseEnabled is what makes a button deaf).
//
// The pictures are not children: they have no parent and are drawn as the button's own content,
// so each belongs to one button only and is measured and hit-tested in the button's coordinates.
class VK_API SimpleButton : public InteractiveObject, public CursorHint {
public:
    enum class State { Up, Over, Down };

    SimpleButton(std::shared_ptr<DisplayObject> upState = nullptr, std::shared_ptr<DisplayObject> overState = nullptr,
        std::shared_ptr<DisplayObject> downState = nullptr, std::shared_ptr<DisplayObject> hitTestState = nullptr);
    ~SimpleButton() override;

    const std::shared_ptr<DisplayObject>& upState() const { return m_up; }
    const std::shared_ptr<DisplayObject>& overState() const { return m_over; }
    const std::shared_ptr<DisplayObject>& downState() const { return m_down; }
    // What the pointer is tested against; the up picture when there is none.
    const std::shared_ptr<DisplayObject>& hitTestState() const { return m_hit; }
    void setUpState(std::shared_ptr<DisplayObject> o);
    void setOverState(std::shared_ptr<DisplayObject> o);
    void setDownState(std::shared_ptr<DisplayObject> o);
    void setHitTestState(std::shared_ptr<DisplayObject> o);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool v);
    bool useHandCursor() const { return m_useHandCursor; }
    bool showsHandCursor() const override { return m_useHandCursor && enabled(); }
    void setUseHandCursor(bool v) { m_useHandCursor = v; }

    State state() const { return m_state; }
    // The picture shown now (may be null).
    const std::shared_ptr<DisplayObject>& currentState() const;

    // Pointer over, out, down, up and release outside move the button between its pictures
    // before the listeners hear of them.
    bool dispatchEvent(Event& event) override;
    using DisplayObject::dispatchEvent;

    Rect contentBounds() const override;
    bool hitTestContent(Point local) const override;
    void renderContent(RenderContext& ctx) const override;

private:
    void showState();

    std::shared_ptr<DisplayObject> m_up, m_over, m_down, m_hit;
    bool m_enabled = true;
    bool m_useHandCursor = true;
    bool m_pointerOver = false;
    bool m_pressed = false;
    State m_state = State::Up;
};

} // namespace platform
