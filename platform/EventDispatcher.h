#pragma once

#include "platform/Event.h"
#include "platform/Export.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

// Something whose lifetime a listener can be tied to. `lifetime()` is valid from the start of
// construction, so objects can tie listeners to themselves in their constructors; once the
// object is gone its listeners are dropped instead of called.
class VK_API LifetimeToken {
public:
    LifetimeToken();
    LifetimeToken(const LifetimeToken&);
    LifetimeToken& operator=(const LifetimeToken&) { return *this; }
    virtual ~LifetimeToken();
    std::weak_ptr<const void> lifetime() const { return m_token; }

private:
    std::shared_ptr<const void> m_token;
};

class VK_API EventDispatcher : public LifetimeToken, public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    // Registers `fn` for events of `type`. With an owner the listener is weak: it is dropped once
    // the owner is gone. Higher priorities run first; equal priorities in registration order.
    ListenerId addEventListener(const std::string& type, Listener fn, std::weak_ptr<const void> owner = {},
        bool useCapture = false, int priority = 0);

    // A member function of `self` as a weak listener; the event is cast to the handler's type and
    // events of another type are ignored.
    template <class T, class E>
    ListenerId on(const std::string& type, T* self, void (T::*handler)(E&), int priority = 0)
    {
        return addEventListener(
            type,
            [self, handler](Event& e) {
                if (auto* typed = dynamic_cast<E*>(&e))
                    (self->*handler)(*typed);
            },
            self->lifetime(), false, priority);
    }

    // Removing during a dispatch is safe: a removed listener is not called again, not even by
    // the dispatch under way.
    bool removeEventListener(const std::string& type, ListenerId id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    // Drops every listener tied to `owner` (what a weak listener's owner does when it goes).
    void removeListenersOwnedBy(const std::weak_ptr<const void>& owner);

    bool hasEventListener(const std::string& type) const;
    bool willTrigger(const std::string& type) const;

    // Sends the event; returns false when a listener prevented its default action.
    virtual bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

    std::shared_ptr<EventDispatcher> sharedDispatcher() { return weak_from_this().lock(); }

protected:
    // Calls the listeners of one object for the phase the event is in.
    void notifyListeners(Event& event, bool capture);

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        std::weak_ptr<const void> owner;
        bool weak;
        bool capture;
        int priority;
        bool removed = false;
    };
    std::map<std::string, std::vector<std::shared_ptr<Entry>>, std::less<>> m_listeners;
    bool m_inFrameRegistry = false;
};

} // namespace platform
