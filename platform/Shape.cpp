/*
 * Draws vector graphics as display objects and carries the single sprite drag that can be active
 * at a time. startDrag records the sprite and an offset in its parent's coordinates. updateDrag
 * adds that offset to each new pointer position until stopDrag or the sprite's destruction ends
 * the drag.
 */
#include "platform/Shape.h"

#include "platform/Render.h"
#include "platform/Runtime.h"

namespace platform {

namespace {
Sprite* s_dragged = nullptr;
std::weak_ptr<DisplayObject> s_draggedRef;
Point s_dragOffset;
}

Shape::Shape()
{
    m_graphics.setChangeCallback([this] { invalidateContent(); });
}

Shape::~Shape() = default;

void Shape::renderContent(RenderContext& ctx) const { m_graphics.render(ctx.cr); }

Sprite::Sprite()
{
    m_graphics.setChangeCallback([this] { invalidateContent(); });
}

Sprite::~Sprite()
{
    if (s_dragged == this)
        s_dragged = nullptr;
}

void Sprite::renderContent(RenderContext& ctx) const { m_graphics.render(ctx.cr); }

void Sprite::startDrag(bool lockCenter)
{
    s_dragged = this;
    s_draggedRef = sharedFromThis();
    s_dragOffset = {};
    if (!lockCenter && parent()) {
        // The offset between the pointer and the origin, in the parent's coordinates, stays.
        Stage& stage = Runtime::instance().stage();
        Point pointer = parent()->globalToLocal({ stage.mouseX(), stage.mouseY() });
        // With x at 100 and the pointer at 130 the offset is -30, so moving the pointer to 150
        // puts the sprite at 120.
        s_dragOffset = { x() - pointer.x, y() - pointer.y };
    } else if (parent()) {
        Stage& stage = Runtime::instance().stage();
        Point pointer = parent()->globalToLocal({ stage.mouseX(), stage.mouseY() });
        setPosition(pointer.x, pointer.y);
    }
}

void Sprite::stopDrag()
{
    if (s_dragged == this) {
        s_dragged = nullptr;
        s_draggedRef.reset();
    }
}

// The weak reference is checked first, so the raw pointer is handed out only while something still
// owns the sprite.
Sprite* Sprite::dragged() { return s_draggedRef.expired() ? nullptr : s_dragged; }

void Sprite::updateDrag(double stageX, double stageY)
{
    Sprite* s = dragged();
    if (!s || !s->parent())
        return;
    Point p = s->parent()->globalToLocal({ stageX, stageY });
    s->setPosition(p.x + s_dragOffset.x, p.y + s_dragOffset.y);
}

} // namespace platform
