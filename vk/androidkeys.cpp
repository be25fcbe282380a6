#include "vk/androidkeys.h"

#include "vk/StatusUpdateEvt.h"

namespace vk {

using platform::NativeApplication;

androidkeys::androidkeys(bool keepawake)
    : m_keepawake(keepawake)
    , m_sysidlemode(NativeApplication::instance().systemIdleMode())
{
    m_addedListener = on(platform::Event::ADDED_TO_STAGE, this, &androidkeys::onAddedToStage);
}

androidkeys::~androidkeys()
{
    if (m_keyListener)
        NativeApplication::instance().removeEventListener(platform::KeyboardEvent::KEY_DOWN, m_keyListener);
}

void androidkeys::onAddedToStage(platform::Event&)
{
    // Only the first addition counts: an adapter taken off the tree stays deaf for good.
    removeEventListener(platform::Event::ADDED_TO_STAGE, m_addedListener);
    m_removedListener = on(platform::Event::REMOVED_FROM_STAGE, this, &androidkeys::onRemovedFromStage);
    NativeApplication& app = NativeApplication::instance();
    if (m_keepawake)
        app.setSystemIdleMode(platform::SystemIdleMode::KeepAwake);
    m_keyListener = app.on(platform::KeyboardEvent::KEY_DOWN, this, &androidkeys::onKeyDown);
}

void androidkeys::onRemovedFromStage(platform::Event&)
{
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, m_removedListener);
    NativeApplication& app = NativeApplication::instance();
    app.removeEventListener(platform::KeyboardEvent::KEY_DOWN, m_keyListener);
    m_keyListener = 0;
    app.setSystemIdleMode(m_sysidlemode);
}

void androidkeys::onKeyDown(platform::KeyboardEvent& event)
{
    const char* type = nullptr;
    if (platform::isMenuKey(event.keyCode()))
        type = androidkeysEvent::MENUBUTTON;
    else if (platform::isBackKey(event.keyCode()))
        type = androidkeysEvent::BACKBUTTON;
    if (!type)
        return;
    event.preventDefault();
    event.stopImmediatePropagation();
    // The module's answer may take this adapter off the tree (and the module with it); keep it
    // alive until the answer is done.
    auto self = sharedFromThis();
    dispatchEvent(androidkeysEvent(type));
}

} // namespace vk
