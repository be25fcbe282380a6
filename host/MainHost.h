#pragma once

#include "host/ClosingCircle.h"
#include "host/HostMusic.h"
#include "host/InstallerHandoff.h"
#include "host/ModuleRing.h"
#include "platform/Event.h"
#include "platform/Files.h"
#include "platform/Loader.h"
#include "platform/ModuleScope.h"
#include "platform/MovieClip.h"
#include "platform/Sound.h"
#include "platform/Tween.h"
#include "vk/HostInterface.h"
#include "vk/Load_Module.h"
#include "vk/StudentDatabase.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vk {
class StatusUpdateEvt;
}

namespace host {

class permissionhandler;

// The application host: the only module the platform starts. It passes the storage-permission
// gate, shows the splash, reads the content-info file, copies the packaged content archive, keeps
// the module ring that every screen and activity is loaded into, hands the first opening of an
// activity in a run to the content installer, plays the music, keeps the learner records store
// and ends the application with the closing circle. Loaded modules reach
// it through vk::HostInterface on the root of the display tree.
//
// Everything starts in the script of its first frame, so the host must be on the stage.
class MainHost : public platform::MovieClip, public vk::HostInterface {
public:
    // The rate of the host's own frames: the gate, the splash and the first intro run at it.
    static constexpr double kFrameRate = 24;
    // The modules' frame rates.
    static constexpr int kScreenFps = 24;
    static constexpr int kMathsMenuFps = 60;
    static constexpr int kReportFps = 60;

    MainHost();
    ~MainHost() override;

    // The host interface.
    void loadContentInfo() override;
    void selectLanguage(const std::string& lang) override;
    void setStudentID(int id) override;
    int getStudentID() const override;
    std::string getlanguage() const override;
    std::string assetsnativepath() const override;
    vk::StudentDatabase& dbase() override;
    void storeResult(int sectionid, int correct, int total, int level, int elapsed) override;
    void mutemusic() override;
    void unmutemusic() override;
    void loadmenu(const std::string& lang) override;
    void openprogram(int n) override;
    void showreport() override;
    void closeapp() override;
    void goback(const std::string& place) override;
    std::string modulespath(const std::string& name) override;
    bool moduleloadfrombytearray() const override;
    void loadswf(const std::string& path, int fps = 8, bool frombytes = false) override;

    // The steps that start the visible application, and start it again after goback("LOGINPAGE").
    void runapp(int mute);
    void copyAssetsZipFile();
    void startmovie();
    void destroyeverything();
    // Plays a file of the content folder's "sounds/" on the host's own channel.
    void playmp3(const std::string& file);

    // Replaces the content installer, vk::AssetDownloader (tests give a stand-in).
    void setInstallerFactory(InstallerFactory factory) { m_installer.setInstallerFactory(std::move(factory)); }
    // The source of the random fraction in [0, 1) that picks the first menu track.
    void setRandomSource(std::function<double()> random) { m_music.setRandomSource(std::move(random)); }

    // State, for the tests and for diagnostics.
    // The ring; without slots before runapp and after destroyeverything.
    const ModuleRing& ring() const { return m_ring; }
    // The module in the current slot, or null.
    std::shared_ptr<vk::Load_Module> currentModule() const;
    const std::string& contentID() const { return m_contentID; }
    const std::string& installzipfile() const { return m_installzipfile; }
    int installzipfilesize() const { return m_installzipfilesize; }
    const std::string& intromovie() const { return m_intromovie; }
    const std::string& contentdownloadURL() const { return m_contentdownloadURL; }
    const std::shared_ptr<platform::Sprite>& copybusy() const { return m_copybusy; }
    const std::shared_ptr<platform::Sprite>& darkpanel() const { return m_darkpanel; }
    const std::shared_ptr<permissionhandler>& permission_handler() const { return m_permission_handler; }
    const std::shared_ptr<vk::Load_Module>& splashMovie() const { return m_splashMovie; }
    bool hostKeysRegistered() const { return m_hostKeyListener != 0; }
    bool closing() const { return m_closing; }
    // The closing circle, with its radius and shape.
    const ClosingCircle& closingCircle() const { return m_circle; }
    // The music, with its levels and channels.
    const HostMusic& music() const { return m_music; }

    // The folders and files of the content, as the host names them.
    platform::File contentFolder() const;
    platform::File installationMarker() const;
    // The pre-installed content folder: the part of the content that the application folder
    // carries (the learner-name screen's instruction, the menu's ambient sounds, the goodbye), so
    // that the first start is not silent before the content package is installed. It never
    // holds an installation marker. The native path, without a trailing separator.
    std::string systemdatapath() const;
    static constexpr const char* kPreinstalledFolder = "preinstalled";

private:
    // Modules call the host interface from their own code, which runs in the module's scope
    // (platform/ModuleScope.h). What the host starts from there (its music, the next module, its
    // timers) is the host's own: it must not be stopped with the module that asked for it.
    struct AsHost : platform::ModuleScope::Enter {
        AsHost()
            : Enter(nullptr)
        {
        }
    };

    void setup();
    void addHostKeys();
    void removeHostKeys();
    void onHostKeyDown(platform::KeyboardEvent& event);
    void onGateStatus(vk::StatusUpdateEvt& event);
    void onContentInfoLoaded(platform::Event&);
    void onContentInfoFailed(platform::Event&);
    void dropContentInfoLoader();
    void onCopyFinished(platform::Event&);
    void watchRingLoad(const std::shared_ptr<vk::Load_Module>& clip, const std::string& path);
    void raiseToTop(const std::shared_ptr<platform::DisplayObject>& child);
    void fadeCurtain();
    InstallerRequest installerRequest() const;
    void onInstallerCancelled();
    void loadScreen(const std::string& name, const std::string& lang);
    // Keeps objects alive until the current event is over: a module that calls the host may be
    // discarded by that very call, and must not be destroyed under its own feet.
    void retire(std::shared_ptr<void> object);

    platform::File appFile(const std::string& path) const;

    void quitNow();

    // Start values.
    std::string m_language = "e";
    int m_SID = vk::StudentDatabase::kNoStudent;
    const std::string m_swfbasefolder = "modules/";
    const std::string m_assetbasefolder = "Android/data/air.com.kestrum.tavio.vum/files/";
    const std::string m_splashmoviefile = "splash_afr";
    const std::string m_contentinfofilename = "contentinfo_afr.cif";
    std::string m_contentID;
    std::string m_installzipfile;
    int m_installzipfilesize = 0;
    std::string m_intromovie;
    std::string m_contentdownloadURL;
    std::unique_ptr<vk::StudentDatabase> m_dbase;
    bool m_moduleloadfrombytearray = false;

    ModuleRing m_ring { *this, [this](std::shared_ptr<void> object) { retire(std::move(object)); } };

    std::shared_ptr<permissionhandler> m_permission_handler;
    std::shared_ptr<vk::Load_Module> m_splashMovie;
    std::shared_ptr<platform::URLLoader> m_contentinfo_loader;
    std::unique_ptr<platform::FileCopy> m_copy;
    InstallerHandoff m_installer { *this, [this](std::shared_ptr<void> object) { retire(std::move(object)); },
        [this] { return installerRequest(); }, [this](int activityid) { openprogram(activityid); },
        [this] { onInstallerCancelled(); } };

    HostMusic m_music;

    ClosingCircle m_circle { [this] { return currentModule(); }, [this] { quitNow(); } };
    bool m_closing = false;

    // Art.
    std::shared_ptr<platform::Sprite> m_copybusy;
    std::shared_ptr<platform::Sprite> m_darkpanel;
    std::shared_ptr<platform::Tween> m_curtainTween;

    platform::ListenerId m_hostKeyListener = 0;
    platform::ListenerId m_gateListener = 0;
    std::vector<std::shared_ptr<void>> m_retired;
    bool m_releaseScheduled = false;
};

} // namespace host
