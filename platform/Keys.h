#pragma once

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Export.h"

#include <cstdint>
#include <memory>

namespace platform {

class Stage;

// Whether the device may dim and lock its screen while the application runs.
enum class SystemIdleMode { Normal, KeepAwake };

// Escape and the device's back key are both the back key; the menu key and key code 95 are the
// menu key. Keys arrive at the input layer already folded onto Keyboard::BACK and Keyboard::MENU.
VK_API std::uint32_t normalizeKeyCode(std::uint32_t code);
VK_API bool isBackKey(std::uint32_t code);
VK_API bool isMenuKey(std::uint32_t code);

// The application as a whole, beside the display tree: the first to hear every key, the sender of
// activate and deactivate, the keeper of the exit request and of the screen's idle mode.
//
// Key-down and key-up listeners registered here run in the order of registration, before any
// listener on the display tree. A listener that calls stopImmediatePropagation keeps the key from
// every later listener here and from the display tree (stopPropagation only from the display
// tree); preventDefault keeps the platform's own action, which for the back key is leaving the
// application.
//
// There is one per runtime: a fresh runtime (as every test makes) gets a fresh application.
class VK_API NativeApplication final : public EventDispatcher {
public:
    static NativeApplication& instance();

    NativeApplication();
    ~NativeApplication() override;

    bool isActive() const { return m_active; }
    // Called by the shell when the window gains or loses the focus; sends activate or deactivate
    // here and on the stage, only when the state changes.
    void setActive(bool active);

    // Asks the shell to end the application with `code` once the current event has been handled.
    void exit(int code = 0);
    bool exitRequested() const { return m_exitRequested; }
    int exitCode() const { return m_exitCode; }

    SystemIdleMode systemIdleMode() const { return m_idleMode; }
    void setSystemIdleMode(SystemIdleMode mode) { m_idleMode = mode; }

private:
    std::weak_ptr<Stage> m_stage;
    bool m_active = true;
    bool m_exitRequested = false;
    int m_exitCode = 0;
    SystemIdleMode m_idleMode = SystemIdleMode::Normal;
};

} // namespace platform
