/*
 * Listens to the application's key presses while on the display tree and sends the menu and back
 * keys on as bubbling events of its own. Being added arms it once; being removed drops the key
 * listener. The idle mode read in the constructor is the one put back then.
 */
#include "screens/menu/BackKeys.h"

namespace menu {

using platform::NativeApplication;

BackKeys::BackKeys(bool keepawake)
    : m_keepawake(keepawake)
    , m_sysidlemode(NativeApplication::instance().systemIdleMode())
{
    on(platform::Event::ADDED_TO_STAGE, this, &BackKeys::onAdded);
}

BackKeys::~BackKeys()
{
    // Covers destruction while still registered; onRemoved clears the flag, so the listener is not
    // removed twice.
    if (m_registered)
        NativeApplication::instance().removeEventListener(platform::KeyboardEvent::KEY_DOWN, m_keyListener);
}

void BackKeys::onAdded(platform::Event&)
{
    // Only the first time: once it has left the display tree an adapter is done with.
    if (m_used)
        return;
    m_used = true;
    on(platform::Event::REMOVED_FROM_STAGE, this, &BackKeys::onRemoved);
    NativeApplication& app = NativeApplication::instance();
    if (m_keepawake)
        app.setSystemIdleMode(platform::SystemIdleMode::KeepAwake);
    m_keyListener = app.on(platform::KeyboardEvent::KEY_DOWN, this, &BackKeys::onKey);
    m_registered = true;
}

void BackKeys::onRemoved(platform::Event& event)
{
    // Another object's removal can't disarm the adapter.
    if (event.target() != this)
        return;
    removeEventListeners(platform::Event::REMOVED_FROM_STAGE);
    NativeApplication& app = NativeApplication::instance();
    if (m_registered)
        app.removeEventListener(platform::KeyboardEvent::KEY_DOWN, m_keyListener);
    m_registered = false;
    app.setSystemIdleMode(m_sysidlemode);
}

void BackKeys::onKey(platform::KeyboardEvent& event)
{
    const char* type = nullptr;
    if (platform::isMenuKey(event.keyCode()))
        type = MENUBUTTON;
    else if (platform::isBackKey(event.keyCode()))
        type = BACKBUTTON;
    if (!type)
        return;
    // Other keys have returned by now and stay with the platform.
    event.preventDefault();
    event.stopImmediatePropagation();
    // The key may take the menu (and this adapter) off the display tree.
    auto self = sharedFromThis();
    platform::Event out(type, true, false);
    dispatchEvent(out);
}

} // namespace menu
