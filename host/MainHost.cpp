/*
 * Runs the application from its first frame to its exit. Start-up is a chain in which each step
 * begins the next: setup, the permission gate, the splash, the content-info file, the archive copy
 * and then the intro in the ring. After that the loaded modules steer the host through its
 * interface, and the calls that change the screen go through loadswf. These paths share the ring,
 * the curtain, the host key listener and the language. The gate, the splash and the reader are
 * handed to retire() when dropped, since their own events or calls may still be running.
 */
#include "host/MainHost.h"

#include "host/HostArt.h"
#include "host/permissionhandler.h"
#include "platform/Keys.h"
#include "platform/Library.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "vk/ActivityRegistry.h"
#include "vk/ContentInfo.h"
#include "vk/StatusUpdateEvt.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <random>

namespace host {

using platform::Event;
using platform::NativeApplication;

namespace {

platform::Stage& theStage() { return platform::Runtime::instance().stage(); }

// A name that stays in the folder it is put in: no separators, not "." or "..".
bool isPlainFileName(const std::string& name)
{
    // An embedded NUL is refused because a C string would end there and name a different file.
    // "a.zip" passes, "x/a.zip" does not.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos
        && name.find('\0') == std::string::npos;
}

// A relative path that cannot leave the folder it is taken from.
bool isContainedPath(const std::string& path)
{
    // POSIX paths are not split at a backslash, so "..\x" would count as one part and pass the
    // loop below; it has to be refused here.
    if (path.empty() || path.front() == '/' || path.find_first_of("\\:") != std::string::npos
        || path.find('\0') != std::string::npos)
        return false;
    // Whole parts are compared: "a/../b" is refused, while "a..b/c" passes.
    for (const auto& part : std::filesystem::path(path))
        if (part == "..")
            return false;
    return true;
}

}

MainHost::MainHost()
{
    setName("MainHost");
    // The host's background, which shows wherever no module draws (outside the closing circle).
    graphics().beginFill(0x000000);
    graphics().drawRect(0, 0, platform::Stage::kDesignWidth, platform::Stage::kDesignHeight);
    graphics().endFill();

    registerHostLibrary(platform::Library::global());
    m_copybusy = addChild(makeCopyBusy());
    m_darkpanel = addChild(makeDarkPanel());
    // The curtain shows only while an activity opens, which raises it at full opacity.
    m_darkpanel->setAlpha(0);
    addFrameScript(1, [this] {
        stop();
        setup();
    });
}

MainHost::~MainHost()
{
    // The application object is shared and not owned by the host, so the listener is taken off it
    // explicitly.
    if (m_hostKeyListener)
        NativeApplication::instance().removeEventListener(platform::KeyboardEvent::KEY_DOWN, m_hostKeyListener);
}

void MainHost::setup()
{
    m_language = "e";
    m_SID = vk::StudentDatabase::kNoStudent;
    m_contentID.clear();
    m_moduleloadfrombytearray = false;
    m_installer.reset();
    m_dbase = std::make_unique<vk::StudentDatabase>(
        "vum_students.dat", "vum_profile.dat", 12, std::filesystem::path(platform::documentsDirectoryPath()));

    platform::Stage& stage = theStage();
    stage.setAlign("TL");
    stage.setQuality(platform::StageQuality::Medium);
    stage.setScaleMode(platform::StageScaleMode::ExactFit);
    stage.setFrameRate(kFrameRate);

    NativeApplication& app = NativeApplication::instance();
    app.setSystemIdleMode(platform::SystemIdleMode::KeepAwake);
    addHostKeys();
    app.addEventListener(
        Event::DEACTIVATE, [](Event&) { platform::SoundMixer::setVolume(0); }, lifetime());
    app.addEventListener(
        Event::ACTIVATE, [](Event&) { platform::SoundMixer::setVolume(1); }, lifetime());

    m_copybusy->setVisible(false);
    // The curtain is raised above the modules and would otherwise take the clicks meant for them.
    m_darkpanel->setMouseEnabled(false);
    m_darkpanel->setPosition(0, 0);

    m_contentinfo_loader = std::make_shared<platform::URLLoader>();
    m_permission_handler = std::make_shared<permissionhandler>();
    // Listening starts before the gate is added, so an answer it gives while being added is not
    // missed.
    m_gateListener = m_permission_handler->on(vk::StatusUpdateEvt::STATUS, this, &MainHost::onGateStatus);
    addChild(m_permission_handler);
}

// The host's own back and menu keys, from start-up until the first ring load and again after
// every goback until its load.

void MainHost::addHostKeys()
{
    // A listener id of 0 means none is registered. The test keeps it to one listener when
    // addHostKeys runs twice without a removal between.
    if (!m_hostKeyListener)
        m_hostKeyListener
            = NativeApplication::instance().on(platform::KeyboardEvent::KEY_DOWN, this, &MainHost::onHostKeyDown);
}

void MainHost::removeHostKeys()
{
    if (m_hostKeyListener)
        NativeApplication::instance().removeEventListener(platform::KeyboardEvent::KEY_DOWN, m_hostKeyListener);
    m_hostKeyListener = 0;
}

void MainHost::onHostKeyDown(platform::KeyboardEvent& event)
{
    bool menu = platform::isMenuKey(event.keyCode());
    bool back = platform::isBackKey(event.keyCode());
    if (!menu && !back)
        return;
    // Both keys are consumed, which keeps the system's default handling and later listeners from
    // acting on them. The menu key then does nothing more.
    event.preventDefault();
    event.stopImmediatePropagation();
    if (back)
        closeapp();
}

// Start-up.

void MainHost::onGateStatus(vk::StatusUpdateEvt& event)
{
    if (event.text() != "GRANTED" || !m_permission_handler)
        return;
    // The gate is sending this very event, so the local pointer and then retire() keep it alive
    // until the event is over. With the member empty, a second GRANTED is ignored by the test
    // above.
    auto gate = std::move(m_permission_handler);
    gate->removeEventListener(vk::StatusUpdateEvt::STATUS, m_gateListener);
    removeChild(gate);
    retire(gate);
    m_splashMovie = addChild(std::make_shared<vk::Load_Module>(m_splashmoviefile));
}

void MainHost::loadContentInfo()
{
    AsHost asHost;
    // The splash asks once; the reader is gone after it has reported.
    if (!m_contentinfo_loader)
        return;
    if (m_splashMovie) {
        removeChild(m_splashMovie);
        retire(std::move(m_splashMovie));
    }
    m_contentinfo_loader->on(Event::COMPLETE, this, &MainHost::onContentInfoLoaded);
    m_contentinfo_loader->on(platform::ErrorEvent::IO_ERROR, this, &MainHost::onContentInfoFailed);
    m_contentinfo_loader->setDataFormat(platform::URLLoaderDataFormat::Text);
    m_contentinfo_loader->load(platform::URLRequest(m_contentinfofilename));
}

void MainHost::dropContentInfoLoader()
{
    auto loader = std::move(m_contentinfo_loader);
    if (!loader)
        return;
    loader->removeAllEventListeners();
    retire(loader);
}

void MainHost::onContentInfoFailed(Event&)
{
    platform::logf("host: cannot read %s; start-up ends here", m_contentinfofilename.c_str());
    dropContentInfoLoader();
}

void MainHost::onContentInfoLoaded(Event&)
{
    // The text is copied out first, because dropping the reader empties m_contentinfo_loader.
    std::string text = m_contentinfo_loader->text();
    dropContentInfoLoader();
    vk::ContentInfo info = vk::parseContentInfo(text);
    m_installzipfile = info.zipfile;
    m_installzipfilesize = info.size;
    m_contentID = info.contentid;
    m_intromovie = info.intromovie;
    m_contentdownloadURL = info.downloadbaseurl + info.zipfile;
    // The values name files; one that would reach outside its folder is not used.
    if (!m_installzipfile.empty() && !isPlainFileName(m_installzipfile)) {
        platform::logf("host: the content archive name %s is not a plain file name", m_installzipfile.c_str());
        // With an empty name copyAssetsZipFile skips the copy and goes straight to the intro.
        m_installzipfile.clear();
    }
    if (!m_contentID.empty() && !isPlainFileName(m_contentID)) {
        platform::logf("host: the content id %s is not a plain file name", m_contentID.c_str());
        m_contentID.clear();
    }
    if (!info.hasIntromovie || !isContainedPath(m_intromovie)) {
        platform::logf("host: %s names no usable intro; start-up ends here", m_contentinfofilename.c_str());
        m_intromovie.clear();
        return;
    }
    // A first start uses the factor 1; goback("LOGINPAGE") passes the music's current factor
    // instead, so the mute state carries over a restart.
    runapp(1);
}

platform::File MainHost::appFile(const std::string& path) const
{
    return platform::File::applicationDirectory().resolvePath(path);
}

platform::File MainHost::contentFolder() const
{
    return platform::File::documentsDirectory().resolvePath(m_assetbasefolder);
}

std::string MainHost::systemdatapath() const { return appFile(kPreinstalledFolder).nativePath(); }

platform::File MainHost::installationMarker() const
{
    // The content id is part of the name: "x1" gives "x1assetstatus.dat", so content with another
    // id counts as not installed.
    return contentFolder().resolvePath(m_contentID + "assetstatus.dat");
}

void MainHost::runapp(int mute)
{
    // The ring must be set up anew before startmovie puts the intro into it. The copy may delay
    // that step, but the music does not wait for it.
    m_ring.reset();
    m_music.start(mute);
    copyAssetsZipFile();
}

void MainHost::copyAssetsZipFile()
{
    platform::File documents = platform::File::documentsDirectory();
    if (m_installzipfile.empty()) {
        // Nothing to copy: the installer will offer the download.
        startmovie();
        return;
    }
    platform::File copy = documents.resolvePath(m_installzipfile);
    // The marker means the content is installed, so an archive left in the documents folder is no
    // longer needed and its space is given back.
    if (installationMarker().exists()) {
        if (copy.exists())
            copy.deleteFile();
        startmovie();
        return;
    }
    if (copy.exists()) {
        startmovie();
        return;
    }
    m_copybusy->setPosition(0, 0);
    m_copybusy->setVisible(true);
    raiseToTop(m_copybusy);
    m_copy = std::make_unique<platform::FileCopy>();
    m_copy->on(Event::COMPLETE, this, &MainHost::onCopyFinished);
    // A failed copy ends in the same handler as a finished one, so start-up goes on to the intro
    // either way.
    m_copy->on(platform::ErrorEvent::IO_ERROR, this, &MainHost::onCopyFinished);
    m_copy->start(appFile("data_afr/" + m_installzipfile), copy, true);
}

void MainHost::onCopyFinished(Event&)
{
    if (m_copy) {
        m_copy->removeAllEventListeners();
        // This runs inside an event of the copy itself. Destroying it here would pull the object
        // away under its own dispatch, so ownership passes to retire().
        retire(std::shared_ptr<platform::FileCopy>(std::move(m_copy)));
    }
    m_copybusy->setVisible(false);
    m_copybusy->setY(-800);
    startmovie();
}

void MainHost::startmovie() { m_ring.startWith(m_intromovie); }

std::shared_ptr<vk::Load_Module> MainHost::currentModule() const { return m_ring.current(); }

void MainHost::raiseToTop(const std::shared_ptr<platform::DisplayObject>& child)
{
    // The parent test skips a child that is not in the host's list, for which an index would have
    // no meaning.
    if (child && child->parent() == this)
        setChildIndex(child.get(), numChildren() - 1);
}

void MainHost::loadswf(const std::string& path, int fps, bool frombytes)
{
    AsHost asHost;
    removeHostKeys();
    theStage().setQuality(platform::StageQuality::Medium);
    auto clip = m_ring.load(path, frombytes);
    watchRingLoad(clip, path);
    theStage().setFrameRate(fps);
    // The focus could still rest on an object of the module that has just been replaced.
    theStage().setFocus(nullptr);
}

void MainHost::watchRingLoad(const std::shared_ptr<vk::Load_Module>& clip, const std::string& path)
{
    // A screen that cannot be loaded at all would leave the child on an empty screen with no
    // back key to leave it. Any module but the menus and the learner-name screens then returns
    // to the activity menu, as the report's way back does (which also restores the sound).
    bool isMenu = path.find("/menu_") != std::string::npos || path.find("/Naam_") != std::string::npos
        || path.rfind("menu_", 0) == 0 || path.rfind("Naam_", 0) == 0;
    // goback("REPORT") itself loads a menu, so a failing menu would be loaded again without end.
    // "modules/menu_e" contains "/menu_" and therefore gets no listener.
    if (isMenu || !clip || !clip->ldr)
        return;
    // The listener sits on the clip's own loader; a shared pointer in it would let the clip keep
    // itself alive.
    std::weak_ptr<vk::Load_Module> weakClip = clip;
    clip->ldr->addEventListener(
        platform::ErrorEvent::IO_ERROR,
        [this, weakClip](platform::Event&) {
            // Going back is put off until the loader's event is over. By then another module may
            // be current, so the clip is compared again before the screen is changed.
            platform::Runtime::instance().callLater(
                0,
                [this, weakClip] {
                    auto failed = weakClip.lock();
                    if (failed && m_ring.current() == failed)
                        goback("REPORT");
                },
                lifetime());
        },
        lifetime());
}

void MainHost::retire(std::shared_ptr<void> object)
{
    if (!object)
        return;
    m_retired.push_back(std::move(object));
    if (m_releaseScheduled)
        return;
    // Objects retired during the same event share one scheduled release.
    m_releaseScheduled = true;
    platform::Runtime::instance().callLater(
        0,
        [this] {
            // The flag is cleared and the list moved to a local before anything is destroyed. A
            // destructor that calls retire() then adds to the emptied member and schedules a new
            // release, instead of changing the list being cleared.
            m_releaseScheduled = false;
            auto retired = std::move(m_retired);
            m_retired.clear();
            retired.clear();
            // What a screen or activity leaves is mostly pictures; the holes they leave in the
            // heap go back to the system now rather than keeping the process at its largest.
            malloc_trim(0);
        },
        lifetime());
}

void MainHost::destroyeverything()
{
    if (m_copy) {
        // The listeners go before the cancel, so that no event from it can reach onCopyFinished
        // and start the intro in the middle of the teardown.
        m_copy->removeAllEventListeners();
        m_copy->cancel();
        m_copy.reset();
    }
    m_ring.discardAll();
    m_music.stop();
    // An installer asked for just before would otherwise open over the intro that follows.
    m_installer.drop();
    m_circle.drop();
}

std::string MainHost::modulespath(const std::string& name)
{
    // An installed module in the content folder wins over the packaged one and is loaded from
    // bytes. The packaged path is the fallback when the file is absent, is a folder or has a name
    // that could leave the content folder. The choice is also stored in m_moduleloadfrombytearray,
    // which holds only for the last name asked.
    platform::File file = contentFolder().resolvePath(m_swfbasefolder + vk::moduleFileName(name));
    if (isContainedPath(name) && file.exists() && !file.isDirectory()) {
        m_moduleloadfrombytearray = true;
        return file.nativePath();
    }
    m_moduleloadfrombytearray = false;
    return m_swfbasefolder + name;
}

bool MainHost::moduleloadfrombytearray() const { return m_moduleloadfrombytearray; }

std::string MainHost::assetsnativepath() const
{
    // Looked up on each call, so sounds come from the full content as soon as the marker exists,
    // without a restart.
    if (installationMarker().exists())
        return contentFolder().nativePath();
    return systemdatapath();
}

// The rest of the host interface.

void MainHost::setStudentID(int id) { m_SID = id; }

int MainHost::getStudentID() const { return m_SID; }

std::string MainHost::getlanguage() const { return m_language; }

vk::StudentDatabase& MainHost::dbase()
{
    // Covers a call made before setup(). The arguments must match those in setup(), or the records
    // would depend on who came first. setup() replaces the store, so a reference taken earlier
    // must not be kept.
    if (!m_dbase)
        m_dbase = std::make_unique<vk::StudentDatabase>(
            "vum_students.dat", "vum_profile.dat", 12, std::filesystem::path(platform::documentsDirectoryPath()));
    return *m_dbase;
}

void MainHost::storeResult(int sectionid, int correct, int total, int level, int elapsed)
{
    double timestamp = double(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    // The score is a percentage: 7 of 8 gives 87.5. Both counts become double first, since integer
    // division would give 0 here; a total of 0 scores 0 instead of dividing by zero.
    double score = total > 0 ? double(correct) / double(total) * 100 : 0;
    dbase().add_mark(m_SID, sectionid, score, correct, total, elapsed, level, timestamp);
}

void MainHost::loadScreen(const std::string& name, const std::string& lang)
{
    // "menu_" and "e" give "modules/menu_e". Screens do not go through modulespath, so they are
    // loaded by path and not from bytes.
    loadswf(m_swfbasefolder + name + lang, kScreenFps);
}

void MainHost::selectLanguage(const std::string& lang)
{
    AsHost asHost;
    // Kept because goback, the installer's cancel and closeapp build their screen and sound names
    // from it.
    m_language = lang;
    m_music.startMenuMusic();
    loadScreen("Naam_", lang);
    m_music.fadeOutIntroFrom(0.9);
}

void MainHost::loadmenu(const std::string& lang)
{
    AsHost asHost;
    loadScreen("menu_", lang);
}

void MainHost::fadeCurtain()
{
    raiseToTop(m_darkpanel);
    // Two running tweens would both write the alpha. The new one starts from the current alpha, so
    // a caller that wants the full fade sets 1 first.
    if (m_curtainTween)
        m_curtainTween->stop();
    m_curtainTween = platform::Tween::create(
        m_darkpanel, "alpha", platform::easing::Regular::easeOut, m_darkpanel->alpha(), 0, 0.6, true);
}

void MainHost::openprogram(int n)
{
    AsHost asHost;
    // Before the content is installed this only asks for the installer. Once it reports success,
    // the handoff calls openprogram again with the remembered number, and that call passes this
    // test.
    if (!m_installer.assetsinstalled()) {
        m_darkpanel->setAlpha(1);
        fadeCurtain();
        // An installer that shows already is raised above the curtain.
        m_installer.checkForAssets(n);
        return;
    }
    removeHostKeys();
    // A level to start from; the activity's own level replaces it below. If the number has no
    // entry, nothing is loaded and just the curtain fades.
    m_music.setMenuLevel(0.15);
    m_darkpanel->setAlpha(1);
    raiseToTop(m_darkpanel);
    if (const vk::ActivityEntry* a = vk::activityForHouse(n)) {
        m_music.setMenuLevel(a->musicLevel);
        // Fetched in a statement of its own, because modulespath sets the flag passed on the next
        // line and C++ does not fix the order in which arguments are evaluated.
        std::string path = modulespath(a->module);
        loadswf(path, a->fps, m_moduleloadfrombytearray);
    }
    // Comes after the load, so that the curtain is raised above the new module too.
    fadeCurtain();
}

InstallerRequest MainHost::installerRequest() const
{
    // The values are matched to the fields of InstallerRequest by position. Several are strings,
    // so a swapped pair would still compile.
    return { m_contentdownloadURL, m_assetbasefolder, systemdatapath(), m_installzipfile, m_installzipfilesize,
        m_contentID };
}

void MainHost::onInstallerCancelled()
{
    m_darkpanel->setAlpha(0);
    m_darkpanel->setVisible(false);
    loadScreen("menu_", m_language);
}

void MainHost::showreport()
{
    AsHost asHost;
    removeHostKeys();
    std::string path = modulespath("report");
    loadswf(path, kReportFps, m_moduleloadfrombytearray);
    // The sound stays off while the report shows; of the branches in goback, the REPORT one turns
    // it on again.
    platform::SoundMixer::setVolume(0);
}

void MainHost::goback(const std::string& place)
{
    AsHost asHost;
    // A module may have changed how the design screen fits the window; every way back restores it.
    theStage().setScaleMode(platform::StageScaleMode::ExactFit);
    // A branch that loads a screen takes these keys away again in loadswf. A place not named below
    // loads nothing, so they stay.
    addHostKeys();
    m_music.setMenuLevel(0.5);
    raiseToTop(m_darkpanel);
    if (place == "LOGINPAGE") {
        // The old ring has to be emptied before runapp builds a new one. setup() is not run again,
        // so the learner, the language and the installed mark survive the return to the start.
        destroyeverything();
        runapp(m_music.muteFactor());
    } else if (place == "MENU") {
        loadScreen("Naam_", m_language);
    } else if (place == "GAME" || place == "SUBMENU") {
        loadScreen("menu_", m_language);
    } else if (place == "REPORT") {
        loadScreen("menu_", m_language);
        platform::SoundMixer::setVolume(1);
    } else if (place == "WISKUNDE") {
        m_music.setMenuLevel(0.15);
        std::string path = modulespath("wiskunde/wiskunde");
        loadswf(path, kMathsMenuFps, m_moduleloadfrombytearray);
    }
}

// Closing.

void MainHost::closeapp()
{
    AsHost asHost;
    if (m_closing)
        return;
    // Never cleared here, so a second back key or a module's repeated call cannot start the circle
    // or the goodbye sound twice.
    m_closing = true;
    if (!currentModule()) {
        // Nothing is shown yet that the circle could close over (the gate, the splash, the copy):
        // the application ends at once.
        quitNow();
        return;
    }
    playmp3("funworking_" + m_language + ".mp3");
    // The application does not end here: the circle was given quitNow as a callback, and the sound
    // and the music's fade go on meanwhile.
    m_circle.start();
    m_music.fadeOutIntro();
}

void MainHost::mutemusic() { m_music.mute(); }

void MainHost::unmutemusic() { m_music.unmute(); }

void MainHost::playmp3(const std::string& file) { m_music.playEffect(assetsnativepath() + "/sounds/" + file); }

void MainHost::quitNow()
{
    // Stops the copy, the music, the installer and the circle first, so none of them is still at
    // work when the exit is asked for.
    destroyeverything();
    NativeApplication::instance().exit(0);
}

} // namespace host
