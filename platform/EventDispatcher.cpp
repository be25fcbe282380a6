/*
 * Keeps an object's listeners by event type, in priority order, and calls them when an event is
 * sent. A dispatch walks a copy of the list, but the entries in it are shared, so the `removed`
 * flag is how a removal reaches a pass already under way; code that takes an entry out must set
 * it. Weak listeners watch their owner's lifetime token: once it expires they are skipped, and the
 * pass that finds them prunes them.
 */
#include "platform/EventDispatcher.h"

#include "platform/ModuleScope.h"
#include "platform/Runtime.h"

#include <algorithm>

namespace platform {

// The char is never read; only the ownership of the pointer matters, as weak pointers to it expire
// with this object.
LifetimeToken::LifetimeToken()
    : m_token(std::make_shared<char>(0))
{
}

// A copy is a new object with a lifetime of its own.
LifetimeToken::LifetimeToken(const LifetimeToken&)
    : m_token(std::make_shared<char>(0))
{
}

LifetimeToken::~LifetimeToken() = default;

namespace {
ListenerId nextListenerId()
{
    // One counter serves all dispatchers. It is raised before use, so the first id is 1 and
    // callers can take 0 to mean no listener.
    static ListenerId next = 0;
    return ++next;
}

bool ownerIs(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b)
{
    // Compares which object is owned, not the address. This still works after the owner has
    // expired, when lock() would give null for any owner.
    return !a.owner_before(b) && !b.owner_before(a);
}
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    if (m_inFrameRegistry)
        Runtime::instance().unregisterFrameDispatcher(this);
}

ListenerId EventDispatcher::addEventListener(
    const std::string& type, Listener fn, std::weak_ptr<const void> owner, bool useCapture, int priority)
{
    // Must be worked out before `owner` is moved from below. An owner that has already expired
    // still counts as weak; only an empty pointer makes a lasting listener.
    bool weak = !ownerIs(owner, std::weak_ptr<const void>());
    // A module's listener runs in the module's scope, whoever sends the event.
    auto entry = std::make_shared<Entry>(
        Entry { nextListenerId(), ModuleScope::bind(std::move(fn)), std::move(owner), weak, useCapture, priority });
    auto& list = m_listeners[type];
    // Inserts before the first lower priority, so equals keep their order. With priorities 5, 0, 0
    // in the list, a new 3 goes second and a new 0 goes last.
    auto pos = std::find_if(list.begin(), list.end(), [&](auto& e) { return e->priority < priority; });
    list.insert(pos, entry);
    // Registers once per dispatcher. The flag stays set when listeners are removed, so
    // unregistering is left to the destructor.
    if (type == Event::ENTER_FRAME && !m_inFrameRegistry) {
        m_inFrameRegistry = true;
        Runtime::instance().registerFrameDispatcher(this);
    }
    return entry->id;
}

bool EventDispatcher::removeEventListener(const std::string& type, ListenerId id)
{
    auto it = m_listeners.find(type);
    if (it == m_listeners.end())
        return false;
    auto& list = it->second;
    auto pos = std::find_if(list.begin(), list.end(), [&](auto& e) { return e->id == id; });
    if (pos == list.end())
        return false;
    (*pos)->removed = true;
    list.erase(pos);
    if (list.empty())
        m_listeners.erase(it);
    return true;
}

void EventDispatcher::removeEventListeners(const std::string& type)
{
    auto it = m_listeners.find(type);
    if (it == m_listeners.end())
        return;
    // Erasing the list alone would not stop a running dispatch, which holds these entries in its
    // own copy.
    for (auto& e : it->second)
        e->removed = true;
    m_listeners.erase(it);
}

void EventDispatcher::removeAllEventListeners()
{
    for (auto& [type, list] : m_listeners)
        for (auto& e : list)
            e->removed = true;
    m_listeners.clear();
}

void EventDispatcher::removeListenersOwnedBy(const std::weak_ptr<const void>& owner)
{
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        auto& list = it->second;
        std::erase_if(list, [&](auto& e) {
            // Listeners without an owner never match, not even when `owner` is empty.
            bool match = e->weak && ownerIs(e->owner, owner);
            if (match)
                e->removed = true;
            return match;
        });
        it = list.empty() ? m_listeners.erase(it) : std::next(it);
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const
{
    auto it = m_listeners.find(type);
    if (it == m_listeners.end())
        return false;
    // Weak listeners whose owner is gone may still be in the list until a dispatch prunes them, so
    // they are not counted.
    return std::any_of(it->second.begin(), it->second.end(), [](auto& e) { return !e->weak || !e->owner.expired(); });
}

bool EventDispatcher::willTrigger(const std::string& type) const { return hasEventListener(type); }

bool EventDispatcher::dispatchEvent(Event& event)
{
    // Holds the object until the send ends, in case a listener drops the last reference to it. It
    // is null when no shared_ptr owns the object.
    auto keepAlive = weak_from_this().lock();
    event.beginDispatch(this);
    notifyListeners(event, false);
    return !event.isDefaultPrevented();
}

void EventDispatcher::notifyListeners(Event& event, bool capture)
{
    auto it = m_listeners.find(event.type());
    if (it == m_listeners.end())
        return;
    // A snapshot, so listeners added or removed by a listener do not disturb this pass.
    auto snapshot = it->second;
    bool pruned = false;
    for (auto& entry : snapshot) {
        if (entry->removed || entry->capture != capture)
            continue;
        if (entry->weak && entry->owner.expired()) {
            entry->removed = true;
            pruned = true;
            continue;
        }
        // The snapshot keeps the entry, and so its function, alive even if the listener removes it.
        entry->fn(event);
        if (event.immediatePropagationStopped())
            break;
    }
    if (pruned) {
        // Looked up afresh because a listener may have erased this type's list, which would leave
        // `it` dangling.
        auto again = m_listeners.find(event.type());
        if (again != m_listeners.end()) {
            std::erase_if(again->second, [](auto& e) { return e->removed; });
            if (again->second.empty())
                m_listeners.erase(again);
        }
    }
}

} // namespace platform
