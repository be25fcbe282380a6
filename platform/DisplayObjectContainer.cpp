/*
 * Keeps an ordered list of children in step with their parent pointers and tells listeners when
 * the tree changes. Additions go through addChildAtImpl, which takes the child from its former
 * parent, inserts it, then dispatches the added events; removals go through removeChildAt, which
 * dispatches first and erases afterwards. Since listeners run in the middle of both, the list and
 * the child's parent are looked at again after dispatching.
 */
#include "platform/DisplayObjectContainer.h"

#include "platform/Stage.h"

#include <algorithm>
#include <cassert>

namespace platform {

DisplayObjectContainer::~DisplayObjectContainer()
{
    // Children outlive their parent only when someone else holds them; they must not point
    // back at a container that is gone.
    for (auto& c : m_children)
        c->setParent(nullptr);
}

void broadcastStageEvent(DisplayObject& object, const char* type)
{
    // Collected first: a listener may change the subtree while the event goes round.
    std::vector<std::shared_ptr<DisplayObject>> all;
    std::vector<DisplayObject*> stack { &object };
    // Children are pushed last to first, so they pop in list order: a parent comes before its
    // children, and a child's whole subtree before its next sibling.
    while (!stack.empty()) {
        DisplayObject* o = stack.back();
        stack.pop_back();
        if (auto sp = o->sharedFromThis())
            all.push_back(sp);
        if (auto* c = o->asContainer())
            for (auto it = c->children().rbegin(); it != c->children().rend(); ++it)
                stack.push_back(it->get());
    }
    for (auto& o : all) {
        Event e(type);
        o->dispatchEvent(e);
    }
}

void DisplayObjectContainer::addChildAtImpl(std::shared_ptr<DisplayObject> child, int index)
{
    if (!child || child.get() == this)
        return;
    assert(!(child->asContainer() && child->asContainer()->contains(this)) && "a container cannot hold its ancestor");
    // With asserts compiled out the call is dropped here, because a ring of parents could keep the
    // walk in contains() going for ever.
    if (child->asContainer() && child->asContainer()->contains(this))
        return;
    if (auto* old = child->parent()) {
        if (old == this) {
            // The child still counts here, so the last valid index is one less than the size:
            // addChild on a list of 3 passes 3, which becomes 2. No events are sent for such a
            // reorder.
            setChildIndex(child.get(), std::min(index, numChildren() - 1));
            return;
        }
        old->removeChild(child.get());
    }
    // Clamped only now, since removal from the old parent ran listeners that may have changed this
    // list.
    index = std::clamp(index, 0, numChildren());
    m_children.insert(m_children.begin() + index, child);
    child->setParent(this);
    invalidateTree();
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // A listener to the added event may already have taken the child away again.
    if (stage() && child->parent() == this)
        broadcastStageEvent(*child, Event::ADDED_TO_STAGE);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child)
{
    int index = getChildIndex(child);
    if (index < 0)
        return nullptr;
    return removeChildAt(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index)
{
    if (index < 0 || index >= numChildren())
        return nullptr;
    // This copy keeps the child alive through the listeners and the erase.
    auto child = m_children[index];
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (stage())
        broadcastStageEvent(*child, Event::REMOVED_FROM_STAGE);
    // Listeners may have moved the child meanwhile; take it out from wherever it is now here.
    auto pos = std::find(m_children.begin(), m_children.end(), child);
    if (pos != m_children.end()) {
        m_children.erase(pos);
        child->setParent(nullptr);
        invalidateTree();
    }
    return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end)
{
    if (end < 0 || end >= numChildren())
        end = numChildren() - 1;
    // Both ends are inclusive. Going backwards keeps the lower indices valid, and the size is read
    // again because listeners may remove children too.
    for (int i = end; i >= begin && i < numChildren(); --i)
        removeChildAt(i);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const
{
    if (index < 0 || index >= numChildren())
        return nullptr;
    return m_children[index];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const
{
    for (auto& c : m_children)
        if (c->name() == name)
            return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const
{
    for (int i = 0; i < numChildren(); ++i)
        if (m_children[i].get() == child)
            return i;
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index)
{
    int from = getChildIndex(child);
    if (from < 0)
        return;
    // The index is the place after the move: in A, B, C, moving A to 2 gives B, C, A.
    index = std::clamp(index, 0, numChildren() - 1);
    auto keep = m_children[from];
    m_children.erase(m_children.begin() + from);
    m_children.insert(m_children.begin() + index, keep);
    invalidateTree();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b)
{
    // An object that is not a child gives -1, which swapChildrenAt ignores.
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b)
{
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren())
        return;
    std::swap(m_children[a], m_children[b]);
    invalidateTree();
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const
{
    // Walks up from the object, so the cost is its depth and not the size of this subtree; null
    // gives false.
    for (const DisplayObject* p = object; p; p = p->parent())
        if (p == this)
            return true;
    return false;
}

} // namespace platform
