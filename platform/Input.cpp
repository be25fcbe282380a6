/*
 * Finds which display object lies under a pointer position and turns raw pointer, wheel, key and
 * text input into dispatched events. The search runs from the topmost child down and keeps the
 * point in stage coordinates, carrying it into an object's own space only for the content test.
 * Each pointer handler searches once, holds the target with a shared pointer, updates hover state,
 * sends its events, and ends with finishEvent. The press target and hover chain live between calls
 * as weak references, so input never keeps a removed object alive.
 */
#include "platform/Input.h"

#include "platform/Event.h"
#include "platform/Keys.h"
#include "platform/Runtime.h"
#include "platform/Shape.h"
#include "platform/Stage.h"

#include <algorithm>

namespace platform {

// Defined here so that the vtable and type information, which the dynamic_cast in cursorFor relies
// on, are emitted in this library.
CursorHint::~CursorHint() = default;

namespace {
Matrix placeOf(const DisplayObject& o)
{
    // A mask or hit area off the display tree stands in its own coordinates, as it is drawn.
    return o.parent() ? o.matrix().then(o.parent()->concatenatedMatrix()) : o.matrix();
}

// Declared ahead because drawsAt and maskContains call each other: a mask may itself be masked.
bool maskContains(const DisplayObject& mask, Point p);

// Whether the point falls on anything the object or its subtree draws. `self` is false for an
// object used as a mask or hit area, which counts even when it is not itself shown.
bool drawsAt(const DisplayObject& o, const Matrix& concat, Point p, bool self = true)
{
    // Only the root of the test can be exempt. The recursion below leaves `self` at true, so a
    // hidden child of a hit area still does not count.
    if (self && (!o.visible() || o.isMask()))
        return false;
    if (o.mask() && !maskContains(*o.mask(), p))
        return false;
    // Content is tested in local coordinates. With an object moved by (100, 50), stage point (110,
    // 60) is tested as (10, 10).
    if (o.hitTestContent(concat.inverted().apply(p)))
        return true;
    if (auto* c = o.asContainer()) {
        for (auto it = c->children().rbegin(); it != c->children().rend(); ++it)
            if (drawsAt(**it, (*it)->matrix().then(concat), p))
                return true;
    }
    return false;
}

bool maskContains(const DisplayObject& mask, Point p) { return drawsAt(mask, placeOf(mask), p, false); }

InteractiveObject* findTarget(DisplayObject& o, const Matrix& concat, Point p)
{
    // The isInteractive test also guards the static_cast to InteractiveObject below.
    if (!o.visible() || o.isMask() || !o.isInteractive())
        return nullptr;
    if (o.mask() && !maskContains(*o.mask(), p))
        return nullptr;
    auto* self = static_cast<InteractiveObject*>(&o);
    auto* sprite = dynamic_cast<Sprite*>(&o);
    const DisplayObject* hitArea = sprite ? sprite->hitArea().get() : nullptr;
    auto ownHit = [&] {
        if (!o.mouseEnabled())
            return false;
        return hitArea ? drawsAt(*hitArea, placeOf(*hitArea), p, false) : drawsAt(o, concat, p);
    };

    auto* container = o.asContainer();
    // With mouseChildren off the children are never offered the point. It goes to this object or
    // to nobody, and drawsAt covers the whole subtree.
    if (container && !container->mouseChildren())
        return ownHit() ? self : nullptr;
    if (container) {
        // A child may remove others from a listener, but no listener runs during a search.
        for (auto it = container->children().rbegin(); it != container->children().rend(); ++it) {
            DisplayObject& child = **it;
            // A hit area that is also a child is judged once, after the loop, so what it draws is
            // not taken for ordinary content.
            if (&child == hitArea)
                continue;
            Matrix childConcat = child.matrix().then(concat);
            if (child.isInteractive()) {
                // A child that returns null does not end the search; siblings beneath it still get
                // their turn.
                if (auto* t = findTarget(child, childConcat, p))
                    return t;
            } else if (!hitArea && o.mouseEnabled() && drawsAt(child, childConcat, p)) {
                return self;
            }
        }
    }
    if (!o.mouseEnabled())
        return nullptr;
    if (hitArea)
        return drawsAt(*hitArea, placeOf(*hitArea), p, false) ? self : nullptr;
    // Own content is tested last because it lies beneath the children. Null lets the caller go on
    // to whatever is under this object.
    return o.hitTestContent(concat.inverted().apply(p)) ? self : nullptr;
}

// The object under the pointer and the containers around it up to (not including) the stage.
std::vector<std::shared_ptr<DisplayObject>> chainOf(DisplayObject* target)
{
    // Strong references, so that the objects outlive listeners that remove them from the tree. A
    // null target gives an empty chain.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* o = target; o && !dynamic_cast<Stage*>(o); o = o->parent())
        if (auto sp = o->sharedFromThis())
            chain.push_back(std::move(sp));
    return chain;
}

bool holds(const std::vector<std::shared_ptr<DisplayObject>>& chain, const DisplayObject* o)
{
    return std::any_of(chain.begin(), chain.end(), [o](auto& c) { return c.get() == o; });
}

Cursor cursorFor(const DisplayObject* target)
{
    // Ancestors count too, so a label inside a button shows the button's hand.
    for (const DisplayObject* o = target; o; o = o->parent()) {
        if (auto* s = dynamic_cast<const Sprite*>(o); s && s->buttonMode() && s->useHandCursor())
            return Cursor::Hand;
        if (auto* hint = dynamic_cast<const CursorHint*>(o); hint && hint->showsHandCursor())
            return Cursor::Hand;
    }
    return Cursor::Arrow;
}
}

InteractiveObject* findPointerTarget(DisplayObjectContainer& root, Point stagePoint)
{
    return findTarget(root, root.concatenatedMatrix(), stagePoint);
}

Input::Input(Stage& stage)
    : m_stage(stage)
{
}

Input::~Input() = default;

InteractiveObject* Input::targetAt(double x, double y)
{
    InteractiveObject* t = findPointerTarget(m_stage, { x, y });
    // Empty space belongs to the stage, so callers can use the result without a null check.
    return t ? t : &m_stage;
}

void Input::movePointer(double x, double y)
{
    // Listeners asking for a render before this event do not get one because of it.
    Runtime::instance().takeRenderRequest();
    m_stage.setPointerPosition(x, y);
}

void Input::sendMouse(
    InteractiveObject* target, const char* type, bool bubbles, double x, double y, DisplayObject* related)
{
    // A listener may drop the last other reference to the target during the dispatch.
    auto keep = target->sharedFromThis();
    MouseEvent e(type, bubbles, x, y, m_down);
    e.setRelatedObject(related);
    target->dispatchEvent(e);
}

void Input::updateHover(InteractiveObject* target, double x, double y)
{
    // The stage counts as no object for hovering, so it gets no over, out or roll events of its
    // own.
    DisplayObject* now = target == &m_stage ? nullptr : target;
    std::vector<std::shared_ptr<DisplayObject>> before;
    for (auto& w : m_hoverChain)
        if (auto sp = w.lock())
            before.push_back(std::move(sp));
    std::shared_ptr<DisplayObject> previous = m_hoverChain.empty() ? nullptr : m_hoverChain.front().lock();
    // When nothing is under the pointer and the old innermost object has died, both sides are null
    // although the chain is not empty. The work must go on then, so that surviving containers get
    // their ROLL_OUT.
    if (previous.get() == now && (now || m_hoverChain.empty()))
        return;

    auto after = chainOf(now);
    // Stored before any event goes out, so a listener that causes further pointer input is
    // compared with the new chain. Moving from A to C inside the same container B gives before {A,
    // B} and after {C, B}: A rolls out, C rolls over, and B gets no roll event.
    m_hoverChain.assign(after.begin(), after.end());
    // Objects taken off this stage since the last pointer event get no out events.
    auto onStage = [this](const DisplayObject& o) { return o.stage() == &m_stage; };

    // Out of the old object first, then over the new one; roll events go to each container that
    // the pointer left (innermost first) or entered (outermost first).
    if (previous && previous->isInteractive() && onStage(*previous))
        sendMouse(static_cast<InteractiveObject*>(previous.get()), MouseEvent::MOUSE_OUT, true, x, y, now);
    for (auto& o : before)
        if (!holds(after, o.get()) && o->isInteractive() && onStage(*o))
            sendMouse(static_cast<InteractiveObject*>(o.get()), MouseEvent::ROLL_OUT, false, x, y, now);
    for (auto it = after.rbegin(); it != after.rend(); ++it)
        if (!holds(before, it->get()))
            sendMouse(static_cast<InteractiveObject*>(it->get()), MouseEvent::ROLL_OVER, false, x, y, previous.get());
    if (now)
        sendMouse(target, MouseEvent::MOUSE_OVER, true, x, y, previous.get());
}

void Input::finishEvent()
{
    // The request is taken first, so it is used up even when no render callback is set.
    if (Runtime::instance().takeRenderRequest() && m_renderNow)
        m_renderNow();
}

void Input::pointerDown(double x, double y)
{
    movePointer(x, y);
    InteractiveObject* target = targetAt(x, y);
    auto keep = target->sharedFromThis();
    // Hover comes before m_down is set, so over and out events still report the button as up. A
    // press with no earlier move also gets its over events here.
    updateHover(target, x, y);
    m_down = true;
    m_downTarget = keep;
    sendMouse(target, MouseEvent::MOUSE_DOWN, true, x, y);
    // Read after the dispatch, so a listener's change to the button mode shows at once.
    m_cursor = cursorFor(target);
    finishEvent();
}

void Input::pointerMove(double x, double y)
{
    movePointer(x, y);
    // The dragged sprite moves before the search, so the target is found with the sprite in its
    // new place.
    Sprite::updateDrag(x, y);
    InteractiveObject* target = targetAt(x, y);
    auto keep = target->sharedFromThis();
    updateHover(target, x, y);
    sendMouse(target, MouseEvent::MOUSE_MOVE, true, x, y);
    m_cursor = cursorFor(target);
    finishEvent();
}

void Input::wheel(double notches)
{
    // A wheel turn carries no position, so the one stored by the last movePointer is used.
    double x = m_stage.mouseX(), y = m_stage.mouseY();
    Runtime::instance().takeRenderRequest();
    InteractiveObject* target = targetAt(x, y);
    auto keep = target->sharedFromThis();
    MouseWheelEvent e(x, y, notches, m_down);
    target->dispatchEvent(e);
    finishEvent();
}

void Input::pointerUp(double x, double y)
{
    movePointer(x, y);
    Sprite::updateDrag(x, y);
    InteractiveObject* target = targetAt(x, y);
    auto keep = target->sharedFromThis();
    updateHover(target, x, y);
    // The press state is copied and cleared before MOUSE_UP, so its listeners already see the
    // button up. A release without a press has wasDown false and gives no click.
    auto pressed = m_downTarget.lock();
    bool wasDown = m_down;
    m_down = false;
    m_downTarget.reset();
    sendMouse(target, MouseEvent::MOUSE_UP, true, x, y);
    if (wasDown && pressed) {
        // A click needs the press and the release on the same object; a release elsewhere tells
        // the pressed object, if it is still shown, that the pointer let go of it outside.
        if (pressed.get() == target)
            sendMouse(target, MouseEvent::CLICK, true, x, y);
        else if (pressed->isInteractive() && pressed->stage() == &m_stage)
            sendMouse(static_cast<InteractiveObject*>(pressed.get()), MouseEvent::RELEASE_OUTSIDE, false, x, y);
    }
    m_cursor = cursorFor(target);
    finishEvent();
}

void Input::sendKey(const char* type, std::uint32_t keyCode, std::uint32_t charCode)
{
    Runtime::instance().takeRenderRequest();
    // Folded before the event is built, so listeners see Escape as Keyboard::BACK.
    std::uint32_t code = normalizeKeyCode(keyCode);
    KeyboardEvent e(type, code, charCode);
    NativeApplication& app = NativeApplication::instance();
    // Keeps the application alive if a listener starts a fresh runtime, which makes instance()
    // replace it.
    auto keepApp = app.sharedDispatcher();
    app.dispatchEvent(e);
    if (!e.propagationStopped()) {
        std::shared_ptr<DisplayObject> target = m_stage.focus();
        // Focus on an object that has left this stage counts as no focus, and the key goes to the
        // stage. The same event object is passed on, so preventDefault from either dispatch counts
        // below.
        if (!target || target->stage() != &m_stage)
            target = m_stage.sharedFromThis();
        target->dispatchEvent(e);
    }
    // The back key's own action, unless someone prevented it, is to leave the application.
    if (type == KeyboardEvent::KEY_DOWN && code == Keyboard::BACK && !e.isDefaultPrevented())
        app.exit(0);
    // exit only records the request, so a render that a listener asked for still happens.
    finishEvent();
}

void Input::keyDown(std::uint32_t keyCode, std::uint32_t charCode)
{
    sendKey(KeyboardEvent::KEY_DOWN, keyCode, charCode);
}

void Input::keyUp(std::uint32_t keyCode, std::uint32_t charCode) { sendKey(KeyboardEvent::KEY_UP, keyCode, charCode); }

void Input::textInput(const std::string& utf8)
{
    auto focus = m_stage.focus();
    // Unlike keys, text has no fallback to the stage.
    if (utf8.empty() || !focus || focus->stage() != &m_stage)
        return;
    Runtime::instance().takeRenderRequest();
    TextEvent e(TextEvent::TEXT_INPUT, utf8);
    focus->dispatchEvent(e);
    finishEvent();
}

} // namespace platform
