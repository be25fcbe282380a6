/*
 * Runs the storage-permission gate as a chain of short timed steps that starts when the object
 * reaches the stage. The first check either reports the grant at once or queues a request half a
 * second later. From then on two sources can answer, the permission's own status event and a
 * one-second tick that polls the status, and both feed the same denial and retry counters. Those
 * counters end the loop by closing the application, and so does a grant that comes after the
 * asking began.
 */
#include "host/permissionhandler.h"

#include "platform/Files.h"
#include "platform/Keys.h"
#include "platform/Library.h"
#include "platform/Stage.h"
#include "vk/StatusUpdateEvt.h"

#include <cstdio>

namespace host {

using platform::PermissionStatus;

permissionhandler::permissionhandler()
{
    m_addedListener = on(platform::Event::ADDED_TO_STAGE, this, &permissionhandler::onAddedToStage);
    m_removedListener = on(platform::Event::REMOVED_FROM_STAGE, this, &permissionhandler::onRemovedFromStage);
}

permissionhandler::~permissionhandler() = default;

std::shared_ptr<platform::TextField> permissionhandler::txt() const
{
    return m_permpanel ? m_permpanel->child<platform::TextField>("txt") : nullptr;
}

void permissionhandler::onAddedToStage(platform::Event&)
{
    // The set-up runs for the first adding only; putting the object on a stage again does not
    // build a second panel or timer.
    removeEventListener(platform::Event::ADDED_TO_STAGE, m_addedListener);
    m_resizeListener = stage()->on(platform::Event::RESIZE, this, &permissionhandler::doResize);
    m_permf1 = std::make_shared<platform::StoragePermission>(platform::documentsDirectoryPath());
    m_permpanel = platform::Library::global().make<platform::Sprite>("permissionpanel");
    // Without the library symbol an empty sprite stands in, so the steps below can use the panel
    // without a null check.
    if (!m_permpanel)
        m_permpanel = std::make_shared<platform::Sprite>();
    addChild(m_permpanel);
    // The timer is only made here; doFilePermissionRequest starts it once a request has gone
    // through.
    m_permissionTimeOutTimer = std::make_shared<platform::Timer>(1000, 0);
    layout();
    doRuntimePermissionCheck();
}

void permissionhandler::onRemovedFromStage(platform::Event&)
{
    removeEventListener(platform::Event::ADDED_TO_STAGE, m_addedListener);
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, m_removedListener);
    // The resize listener sits on the stage, not on this object, so it has to be taken off there.
    if (auto* s = stage(); s && m_resizeListener)
        s->removeEventListener(platform::Event::RESIZE, m_resizeListener);
    m_resizeListener = 0;
    stopPermissionTimeOut();
    if (m_permpanel) {
        removeChild(m_permpanel);
        m_permpanel.reset();
    }
}

void permissionhandler::doResize(platform::Event&) { layout(); }

// Fits the panel to the stage and centres the text with a tenth of the width on each side: at a
// panel width of 1024 the field starts at 102.4 and is 819.2 wide.
void permissionhandler::layout()
{
    if (!m_permpanel || !stage())
        return;
    m_permpanel->setPosition(0, 0);
    m_permpanel->setWidth(stage()->stageWidth());
    m_permpanel->setHeight(stage()->stageHeight());
    if (auto field = txt()) {
        field->setX(m_permpanel->width() * 0.1);
        field->setWidth(m_permpanel->width() * 0.8);
    }
}

void permissionhandler::setText(const std::string& text)
{
    if (auto field = txt())
        field->setText(text);
}

void permissionhandler::later(double ms, void (permissionhandler::*step)())
{
    platform::setTimeout([this, step] { (this->*step)(); }, ms, lifetime());
}

void permissionhandler::terminateapp(double delayMs)
{
    // Not tied to the gate: once the end is announced it comes, whatever happens to the gate.
    auto quit = [] { platform::NativeApplication::instance().exit(0); };
    if (delayMs <= 0)
        quit();
    else
        platform::setTimeout(quit, delayMs);
}

void permissionhandler::doRuntimePermissionCheck()
{
    // The listener is in place before the first request, so an answer to that request finds it.
    m_statusListener
        = m_permf1->on(platform::PermissionEvent::PERMISSION_STATUS, this, &permissionhandler::onFilePermissionStatus);
    PermissionStatus status = m_permf1->status();
    if (status == PermissionStatus::Granted) {
        stopPermissionTimeOut();
        m_permpanel->setVisible(false);
        dispatchEvent(vk::StatusUpdateEvt(vk::StatusUpdateEvt::STATUS, std::string("GRANTED"), true, false));
        return;
    }
    // A status that is neither granted nor denied is not counted, but it leads to a request all
    // the same.
    if (status == PermissionStatus::Denied) {
        m_deniedcount++;
        setText(kDeniedText);
    }
    later(500, &permissionhandler::doFilePermissionRequest);
}

void permissionhandler::doFilePermissionRequest()
{
    if (m_deniedcount >= kDeniedLimit) {
        terminateapp(1000);
        return;
    }
    if (!m_permf1->request()) {
        setText(kFailedText);
        terminateapp(3500);
        return;
    }
    // The timer is null after a grant or after leaving the stage, and a step queued by later may
    // still arrive then.
    if (m_permissionTimeOutTimer) {
        // Requests repeat, so a listener id other than 0 keeps a second tick listener from being
        // added.
        if (!m_tickListener)
            m_tickListener = m_permissionTimeOutTimer->on(
                platform::TimerEvent::TIMER, this, &permissionhandler::onPermissionTimeout);
        if (!m_permissionTimeOutTimer->running())
            m_permissionTimeOutTimer->start();
    }
}

void permissionhandler::showRetryText()
{
    setText(kRetryText + std::to_string(m_permission_retrycount));
    m_permission_retrycount++;
}

// A grant that arrives after asking sends no GRANTED event: the panel asks for a restart and the
// application closes 3.5 seconds later.
void permissionhandler::showGranted()
{
    stopPermissionTimeOut();
    setText(kGrantedText);
    if (m_permpanel)
        m_permpanel->setVisible(true);
    terminateapp(3500);
}

void permissionhandler::onFilePermissionStatus(platform::PermissionEvent& event)
{
    if (event.status() == PermissionStatus::Granted) {
        showGranted();
        return;
    }
    if (event.status() == PermissionStatus::Denied) {
        m_deniedcount++;
        if (m_permission_retrycount > 0)
            showRetryText();
        else
            setText(kDeniedText);
    }
    later(500, &permissionhandler::doFilePermissionRequest);
}

void permissionhandler::onPermissionTimeout(platform::TimerEvent&)
{
    // A denied tick moves the counter twice, here and in showRetryText: from 0 the first shows
    // Retry=1 and leaves 2, the next shows Retry=3.
    m_permission_retrycount++;
    PermissionStatus status = m_permf1->status();
    if (status == PermissionStatus::Granted) {
        showGranted();
    } else if (status == PermissionStatus::Denied) {
        m_deniedcount++;
        showRetryText();
    }
    if (m_permission_retrycount > kRetryLimit)
        terminateapp(0);
    else
        doFilePermissionRequest();
}

// May be called repeatedly: once the timer is dropped, further calls return at the first test.
void permissionhandler::stopPermissionTimeOut()
{
    if (!m_permissionTimeOutTimer)
        return;
    if (m_tickListener)
        m_permissionTimeOutTimer->removeEventListener(platform::TimerEvent::TIMER, m_tickListener);
    m_tickListener = 0;
    m_permissionTimeOutTimer->stop();
    m_permissionTimeOutTimer.reset();
}

} // namespace host
