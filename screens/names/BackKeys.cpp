/*
 * Turns key presses heard by the application object into events of this sprite. Joining the stage
 * starts the listening and leaving it ends it; m_registered and m_done together let that happen
 * once.
 */
#include "BackKeys.h"

namespace names {

using namespace platform;

// The idle mode is read here, not on joining the stage, and onRemoved puts this value back.
BackKeys::BackKeys(bool keepawake)
    : m_keepawake(keepawake)
    , m_sysidlemode(NativeApplication::instance().systemIdleMode())
{
    on(Event::ADDED_TO_STAGE, this, &BackKeys::onAdded);
    on(Event::REMOVED_FROM_STAGE, this, &BackKeys::onRemoved);
}

// The key listener is tied to the adapter's lifetime and goes with it.
BackKeys::~BackKeys() = default;

void BackKeys::onAdded(Event&)
{
    if (m_registered || m_done)
        return;
    m_registered = true;
    auto& app = NativeApplication::instance();
    if (m_keepawake)
        app.setSystemIdleMode(SystemIdleMode::KeepAwake);
    m_keyListener = app.addEventListener(
        KeyboardEvent::KEY_DOWN, [this](Event& e) { onKey(e); }, lifetime());
}

void BackKeys::onRemoved(Event&)
{
    if (!m_registered)
        return;
    m_registered = false;
    m_done = true;
    auto& app = NativeApplication::instance();
    app.removeEventListener(KeyboardEvent::KEY_DOWN, m_keyListener);
    app.setSystemIdleMode(m_sysidlemode);
}

void BackKeys::onKey(Event& e)
{
    auto* key = dynamic_cast<KeyboardEvent*>(&e);
    if (!key)
        return;
    // Other keys return below untouched, so later listeners still get them.
    const char* type = isBackKey(key->keyCode()) ? BACKBUTTON : isMenuKey(key->keyCode()) ? MENUBUTTON : nullptr;
    if (!type)
        return;
    e.preventDefault();
    e.stopImmediatePropagation();
    // A handler may drop the last outside reference to this adapter; keep holds it alive until
    // dispatchEvent returns.
    auto keep = sharedFromThis();
    dispatchEvent(Event(type, true));
}

}
