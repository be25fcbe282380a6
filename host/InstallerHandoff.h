#pragma once

#include "platform/DisplayObjectContainer.h"
#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Timer.h"

#include <functional>
#include <memory>
#include <string>

namespace vk {
class StatusUpdateEvt;
}

namespace host {

// What the host hands the content installer when it makes one.
struct InstallerRequest {
    std::string downloadURL;
    std::string destinationBaseFolder;
    std::string systemdatafolder;
    std::string contentzipfile;
    int correctsize = 0;
    std::string contentID;
};

// Makes the content installer: a display object that reports by StatusUpdateEvt STATUS and
// DOWNLOAD and a plain CANCEL event, all sent on itself.
using InstallerFactory = std::function<std::shared_ptr<platform::DisplayObject>(const InstallerRequest&)>;

// The way into the first activity of a run, through the content installer. Until the installer
// has reported the content installed, an opening asks for it instead of opening the activity:
// 100 ms later the installer is made with what the host names and shown as the topmost child of
// the host. Any STATUS it sends takes it away; "available" or "downloadcomplete", in any letter
// case, marks the content installed for the rest of the run and opens the activity asked for
// last. Its CANCEL hands the way back to the host.
class InstallerHandoff : public platform::LifetimeToken {
public:
    static constexpr double kCheckDelayMs = 100;

    // Shows the installer as a child of `parent`; `retire` keeps an object alive until the current
    // event is over, since the installer is taken away while it reports. `request` names what the
    // installer is given, asked when it is made. `installed` opens the activity asked for once the
    // content is installed; `cancelled` runs after the installer was cancelled and taken away.
    InstallerHandoff(platform::DisplayObjectContainer& parent, std::function<void(std::shared_ptr<void>)> retire,
        std::function<InstallerRequest()> request, std::function<void(int activityid)> installed,
        std::function<void()> cancelled);
    InstallerHandoff(const InstallerHandoff&) = delete;
    InstallerHandoff& operator=(const InstallerHandoff&) = delete;

    // The start values of the application: nothing installed, no activity asked for, a fresh delay.
    void reset();
    // Asks for the installer on the way to activity n, which it remembers as the one to open. The
    // delay already running is not started again, so two asks within it make one installer, which
    // opens the activity of the later ask. An installer shown already is raised to the top.
    void checkForAssets(int n);
    // Stops the delay and takes the installer away, if shown, without opening anything; what was
    // reported installed stays installed.
    void drop();

    // Replaces the content installer, vk::AssetDownloader (tests give a stand-in).
    void setInstallerFactory(InstallerFactory factory) { m_installerFactory = std::move(factory); }

    // The content was reported installed in this run.
    bool assetsinstalled() const { return m_assetsinstalled; }
    // The activity of the last ask.
    int activityid() const { return m_activityid; }
    // The installer while it is shown, or null.
    const std::shared_ptr<platform::DisplayObject>& assetloader() const { return m_assetloader; }

private:
    void onCheckForAssets(platform::TimerEvent&);
    void onInstallerStatus(vk::StatusUpdateEvt& event);
    void onInstallerCancel(platform::Event&);
    void removeInstaller();
    void raiseInstaller();

    platform::DisplayObjectContainer& m_parent;
    std::function<void(std::shared_ptr<void>)> m_retire;
    std::function<InstallerRequest()> m_request;
    std::function<void(int)> m_installed;
    std::function<void()> m_cancelled;
    InstallerFactory m_installerFactory;

    bool m_assetsinstalled = false;
    int m_activityid = 0;
    std::shared_ptr<platform::Timer> m_checkforassetstimer;
    std::shared_ptr<platform::DisplayObject> m_assetloader;
};

} // namespace host
