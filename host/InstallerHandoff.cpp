/*
 * Puts a content installer between a request for an activity and its opening. A request records
 * the activity number and starts a timer; the timer's handler builds the installer through the
 * factory and adds it to the parent; the installer's events then take it down and call back to the
 * owner. reset() must run before the first request, because it creates the timer that leads to an
 * installer.
 */
#include "host/InstallerHandoff.h"
#include "platform/AsciiCase.h"

#include "platform/Log.h"
#include "vk/AssetDownloader.h"
#include "vk/StatusUpdateEvt.h"

namespace host {

InstallerHandoff::InstallerHandoff(platform::DisplayObjectContainer& parent,
    std::function<void(std::shared_ptr<void>)> retire, std::function<InstallerRequest()> request,
    std::function<void(int activityid)> installed, std::function<void()> cancelled)
    : m_parent(parent)
    , m_retire(std::move(retire))
    , m_request(std::move(request))
    , m_installed(std::move(installed))
    , m_cancelled(std::move(cancelled))
    , m_installerFactory([](const InstallerRequest& r) {
        return std::make_shared<vk::AssetDownloader>(
            r.downloadURL, r.destinationBaseFolder, r.systemdatafolder, r.contentzipfile, r.correctsize, r.contentID);
    })
{
}

void InstallerHandoff::reset()
{
    m_assetsinstalled = false;
    m_activityid = 0;
    m_checkforassetstimer = std::make_shared<platform::Timer>(kCheckDelayMs, 0);
    m_checkforassetstimer->on(platform::TimerEvent::TIMER, this, &InstallerHandoff::onCheckForAssets);
}

void InstallerHandoff::checkForAssets(int n)
{
    m_activityid = n;
    if (m_checkforassetstimer)
        m_checkforassetstimer->start();
    raiseInstaller();
}

void InstallerHandoff::drop()
{
    // An installer asked for just before would otherwise open over whatever the host shows next.
    if (m_checkforassetstimer)
        m_checkforassetstimer->stop();
    removeInstaller();
}

void InstallerHandoff::raiseInstaller()
{
    if (m_assetloader && m_assetloader->parent() == &m_parent)
        m_parent.setChildIndex(m_assetloader.get(), m_parent.numChildren() - 1);
}

void InstallerHandoff::onCheckForAssets(platform::TimerEvent&)
{
    // Stopping here gives each ask a single tick and leaves the timer ready for the next start.
    m_checkforassetstimer->stop();
    // One installer at a time: a second opening while it shows goes to the one already there,
    // which then opens the activity asked for last.
    if (m_assetloader) {
        raiseInstaller();
        return;
    }
    InstallerRequest request = m_request ? m_request() : InstallerRequest {};
    std::shared_ptr<platform::DisplayObject> installer = m_installerFactory ? m_installerFactory(request) : nullptr;
    if (!installer) {
        platform::log("host: no content installer to start");
        return;
    }
    // Stored before the installer is added, so that a STATUS sent while it is being added already
    // passes the target check in onInstallerStatus.
    m_assetloader = installer;
    installer->on(vk::StatusUpdateEvt::STATUS, this, &InstallerHandoff::onInstallerStatus);
    installer->addEventListener(
        vk::StatusUpdateEvt::DOWNLOAD, [](platform::Event&) {}, lifetime());
    installer->on(platform::Event::CANCEL, this, &InstallerHandoff::onInstallerCancel);
    m_parent.addChild(installer);
}

void InstallerHandoff::removeInstaller()
{
    // Emptying the member first makes a repeated call harmless: a CANCEL that follows a STATUS
    // finds nothing left to remove.
    auto installer = std::move(m_assetloader);
    if (!installer)
        return;
    if (installer->parent() == &m_parent)
        m_parent.removeChild(installer);
    if (m_retire)
        m_retire(std::move(installer));
}

void InstallerHandoff::onInstallerStatus(vk::StatusUpdateEvt& event)
{
    // The installer sends its CANCEL right after this STATUS, so its listeners stay.
    if (event.target() != m_assetloader.get())
        return;
    removeInstaller();
    std::string status = platform::asciiLower(event.text());
    if (status == "available" || status == "downloadcomplete") {
        // Set before the callback, because openprogram reads this flag and would otherwise ask for
        // the installer again. Other statuses open nothing.
        m_assetsinstalled = true;
        if (m_installed)
            m_installed(m_activityid);
    }
}

void InstallerHandoff::onInstallerCancel(platform::Event&)
{
    removeInstaller();
    if (m_cancelled)
        m_cancelled();
}

} // namespace host
