#pragma once

#include "platform/Event.h"
#include "platform/Keys.h"
#include "platform/Shape.h"

namespace menu {

// The hardware back key as an event of the menu's own display tree. While it is on the display
// tree it hears the application's keys before anything else and keeps the back and menu keys
// from the platform, sending BACKBUTTON ("AndroidKeysBACKBUTTON") or MENUBUTTON, bubbling; it
// keeps the screen awake meanwhile and gives the idle mode back when it leaves.
//
// This follows the shared back-key adapter of the modules; the menu carries its own until that
// one is part of libvk.
class BackKeys : public platform::Sprite {
public:
    static constexpr const char* BACKBUTTON = "AndroidKeysBACKBUTTON";
    static constexpr const char* MENUBUTTON = "AndroidKeysMENUBUTTON";

    explicit BackKeys(bool keepawake = true);
    ~BackKeys() override;

private:
    void onAdded(platform::Event& event);
    void onRemoved(platform::Event& event);
    void onKey(platform::KeyboardEvent& event);

    bool m_keepawake;
    platform::SystemIdleMode m_sysidlemode;
    bool m_registered = false;
    bool m_used = false;
    platform::ListenerId m_keyListener = 0;
};

} // namespace menu
