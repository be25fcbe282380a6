#pragma once

#include "platform/DisplayObject.h"

#include <vector>

namespace platform {

// A display object with ordered children; the last child is drawn on top.
class VK_API DisplayObjectContainer : public InteractiveObject {
public:
    ~DisplayObjectContainer() override;

    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }

    // Adding a child that has a parent moves it. Returns the child, typed as given.
    template <class T> std::shared_ptr<T> addChild(std::shared_ptr<T> child)
    {
        addChildAtImpl(child, static_cast<int>(m_children.size()));
        return child;
    }
    template <class T> std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index)
    {
        addChildAtImpl(child, index);
        return child;
    }
    // Returns the removed child (null when it was not a child of this container).
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child)
    {
        return removeChild(child.get());
    }
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren(int begin = 0, int end = -1);

    int numChildren() const { return static_cast<int>(m_children.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return m_children; }
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    // The named child, cast to the type asked for (null when missing or of another type).
    template <class T> std::shared_ptr<T> child(std::string_view name) const
    {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // True for the container itself and everything below it.
    bool contains(const DisplayObject* object) const;

    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool v) { m_mouseChildren = v; }

private:
    void addChildAtImpl(std::shared_ptr<DisplayObject> child, int index);
    std::vector<std::shared_ptr<DisplayObject>> m_children;
    bool m_mouseChildren = true;
};

// Sends the added-to-stage or removed-from-stage event to an object and all below it.
VK_API void broadcastStageEvent(DisplayObject& object, const char* type);

} // namespace platform
