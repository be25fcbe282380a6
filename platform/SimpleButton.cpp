/*
 * Shows one of three pictures depending on the pointer, and tests hits against a picture chosen
 * separately. Pointer events pass through dispatchEvent, which updates the over and pressed flags.
 * showState then derives the state from those flags and the enabled flag, and invalidates the
 * content when it changes. Bounds and drawing both follow currentState.
 */
#include "platform/SimpleButton.h"

#include "platform/DisplayObjectContainer.h"
#include "platform/Render.h"

namespace platform {

namespace {
// Bounds of a picture and everything below it, mapped by `toButton`.
Rect treeBounds(const DisplayObject& o, const Matrix& toButton)
{
    // Matrices are composed on the way down: with plain moves, a child at x 10 in a picture at x 5
    // is measured at x 15.
    Rect r = toButton.mapRect(o.contentBounds());
    if (auto* c = o.asContainer())
        for (auto& child : c->children())
            r = r.united(treeBounds(*child, child->matrix().then(toButton)));
    return r;
}

// Whether a point in the space around `o` falls on what `o` or anything below it draws.
// Visibility does not count: a hit picture is often an invisible shape.
bool treeHit(const DisplayObject& o, Point around)
{
    // The point goes down the tree through inverted matrices, the reverse of treeBounds: for a
    // picture moved to x 20, a point at 25 becomes 5.
    Point local = o.matrix().inverted().apply(around);
    if (o.hitTestContent(local))
        return true;
    if (auto* c = o.asContainer())
        for (auto& child : c->children())
            if (treeHit(*child, local))
                return true;
    return false;
}
}

SimpleButton::SimpleButton(std::shared_ptr<DisplayObject> upState, std::shared_ptr<DisplayObject> overState,
    std::shared_ptr<DisplayObject> downState, std::shared_ptr<DisplayObject> hitTestState)
    : m_up(std::move(upState))
    , m_over(std::move(overState))
    , m_down(std::move(downState))
    , m_hit(std::move(hitTestState))
{
}

SimpleButton::~SimpleButton() = default;

void SimpleButton::setUpState(std::shared_ptr<DisplayObject> o)
{
    m_up = std::move(o);
    invalidateContent();
}

void SimpleButton::setOverState(std::shared_ptr<DisplayObject> o)
{
    m_over = std::move(o);
    invalidateContent();
}

void SimpleButton::setDownState(std::shared_ptr<DisplayObject> o)
{
    m_down = std::move(o);
    invalidateContent();
}

// Needs no invalidation, since this picture is neither drawn nor counted in contentBounds.
void SimpleButton::setHitTestState(std::shared_ptr<DisplayObject> o) { m_hit = std::move(o); }

void SimpleButton::setEnabled(bool v)
{
    m_enabled = v;
    // Forgetting the press means that a button enabled again under the pointer shows its over
    // state, not its down state.
    if (!v)
        m_pressed = false;
    showState();
}

// A state without a picture gives null, with no fallback to the up picture; callers must check.
const std::shared_ptr<DisplayObject>& SimpleButton::currentState() const
{
    switch (m_state) {
    case State::Over:
        return m_over;
    case State::Down:
        return m_down;
    case State::Up:
        break;
    }
    return m_up;
}

void SimpleButton::showState()
{
    State s = State::Up;
    // A press shows only while the pointer is over the button, and a disabled button stays on its
    // up state.
    if (m_enabled && m_pointerOver)
        s = m_pressed ? State::Down : State::Over;
    if (s == m_state)
        return;
    m_state = s;
    invalidateContent();
}

bool SimpleButton::dispatchEvent(Event& event)
{
    const std::string& type = event.type();
    auto* mouse = dynamic_cast<MouseEvent*>(&event);
    if (type == MouseEvent::MOUSE_OVER) {
        m_pointerOver = true;
        // A press that was let go elsewhere no longer counts.
        m_pressed = m_pressed && mouse && mouse->buttonDown();
        showState();
    } else if (type == MouseEvent::MOUSE_OUT) {
        // The press is kept here, so dragging back in with the button still held shows the down
        // state again.
        m_pointerOver = false;
        showState();
    } else if (type == MouseEvent::MOUSE_DOWN) {
        m_pointerOver = true;
        m_pressed = m_enabled;
        showState();
    } else if (type == MouseEvent::MOUSE_UP) {
        m_pressed = false;
        showState();
    } else if (type == MouseEvent::RELEASE_OUTSIDE) {
        m_pressed = false;
        m_pointerOver = false;
        showState();
    }
    // Listeners are called last, so they already find the button in its new state.
    return DisplayObject::dispatchEvent(event);
}

Rect SimpleButton::contentBounds() const
{
    auto& s = currentState();
    return s ? treeBounds(*s, s->matrix()) : Rect {};
}

bool SimpleButton::hitTestContent(Point local) const
{
    // Not tied to the current state, so the area that reacts stays the same when the over or down
    // picture has another shape.
    auto& area = m_hit ? m_hit : m_up;
    return area && treeHit(*area, local);
}

void SimpleButton::renderContent(RenderContext& ctx) const
{
    auto& s = currentState();
    if (s && s->visible())
        renderDisplayObject(ctx.cr, *s, ctx.matrix, ctx.quality, ctx.alpha, ctx.color);
}

} // namespace platform
