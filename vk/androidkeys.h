#pragma once

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Export.h"
#include "platform/Keys.h"
#include "platform/Shape.h"

namespace vk {

// The back-key adapter that every module after the intro adds to itself. From its first addition
// to the display tree until its first removal it takes the application's back and menu keys
// before anyone else, keeps them from the platform and from every later key handler, and sends
// them on as androidkeysEvent BACKBUTTON and MENUBUTTON from itself. It keeps the screen awake
// meanwhile (with `keepawake`) and gives back the idle mode it found when it was made.
class VK_API androidkeys : public platform::Sprite {
public:
    explicit androidkeys(bool keepawake = true);
    ~androidkeys() override;

    bool listening() const { return m_keyListener != 0; }

private:
    void onAddedToStage(platform::Event&);
    void onRemovedFromStage(platform::Event&);
    void onKeyDown(platform::KeyboardEvent& event);

    bool m_keepawake;
    platform::SystemIdleMode m_sysidlemode;
    platform::ListenerId m_addedListener = 0;
    platform::ListenerId m_removedListener = 0;
    platform::ListenerId m_keyListener = 0;
};

} // namespace vk
