#pragma once

#include "platform/Event.h"
#include "platform/Keys.h"
#include "platform/Shape.h"

// The screen's back-key adapter: while it is on the stage it takes the device's back and menu
// keys before anything else hears them and tells of them with BACKBUTTON and MENUBUTTON, and it
// keeps the screen awake. It stands in for the shared adapter of the host's classes and follows
// its rules: registered once, at its first addition to the stage, and done for good once
// removed.
namespace names {

class BackKeys final : public platform::Sprite {
public:
    static constexpr const char* BACKBUTTON = "AndroidKeysBACKBUTTON";
    static constexpr const char* MENUBUTTON = "AndroidKeysMENUBUTTON";

    explicit BackKeys(bool keepawake = true);
    ~BackKeys() override;

private:
    void onAdded(platform::Event& e);
    void onRemoved(platform::Event& e);
    void onKey(platform::Event& e);

    bool m_keepawake;
    platform::SystemIdleMode m_sysidlemode;
    bool m_registered = false;
    bool m_done = false;
    platform::ListenerId m_keyListener = 0;
};

}
