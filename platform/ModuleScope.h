#pragma once

#include "platform/Export.h"

#include <functional>
#include <memory>
#include <utility>

namespace platform {

// Which loaded module the code running now works for. A module loader opens a scope for each
// module it loads (within the scope of the module it is shown in, if any), and runs the module's
// start in it. Whatever code asks for later (event listeners, calls for later and so timers,
// frame scripts, tweens) runs in the scope that was current when it asked, so a module's scope
// follows everything the module set going. The host and the platform itself run in no scope; the
// host runs its interface in no scope too, since modules call it (vk::HostInterface).
//
// The sound layer notes the scope of every channel it opens, so that the owner of a module can
// stop every sound that module (and any module shown inside it) started: SoundMixer::stopScope.
class VK_API ModuleScope {
public:
    explicit ModuleScope(std::shared_ptr<ModuleScope> parent = nullptr);
    ~ModuleScope();
    ModuleScope(const ModuleScope&) = delete;
    ModuleScope& operator=(const ModuleScope&) = delete;

    // The scope of the code running now; null in the host and the platform.
    static const std::shared_ptr<ModuleScope>& current();

    const std::shared_ptr<ModuleScope>& parent() const { return m_parent; }
    // Whether this scope is `other` or lies within it.
    bool within(const ModuleScope& other) const;
    // A closed scope opens no more sounds; see SoundMixer::stopScope.
    bool closed() const;
    void close() { m_closed = true; }

    // Makes `scope` current until the end of this object's life (null: the host's own code).
    class VK_API Enter {
    public:
        explicit Enter(std::shared_ptr<ModuleScope> scope);
        ~Enter();
        Enter(const Enter&) = delete;
        Enter& operator=(const Enter&) = delete;

    private:
        std::shared_ptr<ModuleScope> m_previous;
    };

    // `fn`, made to run in the scope that is current now (no scope included), whatever scope is
    // current when it is called.
    template <class... Args> static std::function<void(Args...)> bind(std::function<void(Args...)> fn)
    {
        if (!fn)
            return fn;
        return [scope = current(), fn = std::move(fn)](Args... args) {
            Enter enter(scope);
            fn(std::forward<Args>(args)...);
        };
    }

private:
    std::shared_ptr<ModuleScope> m_parent;
    bool m_closed = false;
};

} // namespace platform
