/*
 * Runs the part of an activity that does not depend on its content, from set-up to closing. Frame
 * 1 calls setup, which leads through setlanguage, and the data file if there is one, to initapp;
 * that builds the bar, whose events then drive the game. A chosen level resets the counters and
 * starts play, and showresult ends it with a panel that leads to another game or to closegame.
 * m_closing is the shared latch that stops late events from starting anything new once closing has
 * begun.
 */
#include "vk/ActivityModule.h"
#include "platform/AsciiCase.h"

#include "platform/Files.h"
#include "platform/Loader.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Timer.h"
#include "platform/Tween.h"
#include "vk/HostInterface.h"
#include "vk/ResultPanelEvent.h"
#include "vk/ResultPanelMobile.h"
#include "vk/StatusUpdateEvt.h"
#include "vk/androidkeys.h"
#include "vk/navBarEvent.h"
#include "vk/navigateBar.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>

namespace vk {

using namespace platform;

namespace {

constexpr double kCloseDelayMs = 500;

// A plain file name: no folder, nothing that climbs out of the folder it is looked for in.
bool plainName(const std::string& name)
{
    // The two dot names hold no separator, so they need tests of their own; "../a.txt" already
    // fails on its slash.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "."
        && name != "..";
}

std::function<double()> defaultRandom()
{
    // The engine is held by pointer so that copies of the returned function go on with one
    // sequence instead of each repeating it.
    auto engine = std::make_shared<std::mt19937>(std::random_device {}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

}

ActivityModule::ActivityModule(ActivityParams params, Library& library)
    : m_params(std::move(params))
    , m_library(&library)
    , m_random(defaultRandom())
{
    // Set-up waits for frame 1 because it calls virtual hooks, which would not reach the derived
    // activity from this constructor, and because it looks for the host and the loader among the
    // clip's parents.
    addFrameScript(1, [this] { setup(); });
}

ActivityModule::~ActivityModule()
{
    if (closetimer)
        closetimer->stop();
}

HostInterface* ActivityModule::hostInterface() const { return host(*this); }

void ActivityModule::setup()
{
    // The module's library stays as long as the module may make widgets from it.
    for (DisplayObject* p = parent(); p; p = p->parent())
        if (auto* loader = dynamic_cast<ModuleLoader*>(p)) {
            // Only the nearest loader is asked, and its library is kept only if it is the very one
            // this module was given; m_library itself is a plain pointer and keeps nothing alive.
            if (loader->library().get() == m_library)
                m_libraryKeep = loader->library();
            break;
        }

    m_dataLoader = std::make_shared<URLLoader>();
    m_dataLoader->setDataFormat(URLLoaderDataFormat::Binary);
    m_dataLoader->on(Event::COMPLETE, this, &ActivityModule::onDataLoaded);
    m_dataLoader->on(ErrorEvent::IO_ERROR, this, &ActivityModule::onDataFailed);

    st1 = st3 = st4 = SoundTransform(1);

    // Without a host basepath stays empty and lang keeps its starting value.
    if (auto* h = hostInterface()) {
        basepath = h->assetsnativepath();
        lang = h->getlanguage();
    } else {
        platform::log("activity: not on a host's display tree; no content folder and no language");
    }

    // Made here but started only by closegame.
    closetimer = std::make_shared<Timer>(kCloseDelayMs);

    androidkeyhandle = std::make_shared<androidkeys>(true);
    androidkeyhandle->on(androidkeysEvent::BACKBUTTON, this, &ActivityModule::onBackButton_Pressed);
    addChild(androidkeyhandle);

    Stage& stage = Runtime::instance().stage();
    stage.setQuality(m_params.quality);
    stage.setAlign("TL");
    stage.setScaleMode(StageScaleMode::ExactFit);

    // The activity's clips must be ready before setlanguage, which can run straight through
    // initapp to showInfo in the same call.
    setupActivity();
    setlanguage(platform::asciiLower(lang));
}

// An unscored activity ends here with just its language set. A scored one without a data file goes
// on to initapp at once; with one, initapp waits for onDataLoaded.
void ActivityModule::setlanguage(const std::string& language)
{
    lang = platform::asciiLower(language);
    if (!m_params.scored)
        return;
    if (!m_params.dataFile) {
        initapp(basepath, lang);
        return;
    }
    std::string name = m_params.dataFile(lang);
    // A refused name leaves the activity without a bar, as a failed load does.
    if (!plainName(name)) {
        platform::logf("activity: refused the data file name %s", name.c_str());
        return;
    }
    if (m_dataLoader)
        m_dataLoader->load(File(dataFolder()).resolvePath(name).nativePath());
}

std::string ActivityModule::dataFolder() const
{
    // Beside the module file: the folder of the address the module was loaded from; for a module
    // loaded from its bytes (the installed copy), its folder in the content folder, else in the
    // application folder.
    for (DisplayObject* p = parent(); p; p = p->parent())
        if (auto* loader = dynamic_cast<ModuleLoader*>(p)) {
            // An empty address means the module came from bytes, so the search leaves the loop for
            // the folders below. With basepath "/c" and module folder "lees" the first one tried
            // is "/c/modules/lees".
            if (!loader->url().empty())
                return File(URLLoader::localPath(loader->url())).parent().nativePath();
            break;
        }
    std::string folder = "modules/" + m_params.moduleFolder;
    if (!basepath.empty()) {
        File installed = File(basepath).resolvePath(folder);
        if (installed.isDirectory())
            return installed.nativePath();
    }
    return File::applicationDirectory().resolvePath(folder).nativePath();
}

void ActivityModule::onDataLoaded(Event&)
{
    // The file may arrive during the closing delay, when no bar or narration may start any more.
    if (m_closing)
        return;
    // The activity gets its data before initapp, whose hooks may already need it.
    dataLoaded(m_dataLoader->text());
    initapp(basepath, lang);
}

void ActivityModule::onDataFailed(Event&)
{
    // The activity stays where it is, without a bar; the back key still closes it.
    platform::log("activity: the data file did not load");
}

void ActivityModule::initapp(const std::string& base_path, const std::string& language)
{
    lang = platform::asciiLower(language);
    // A further setlanguage call leads here again, so the old bar is taken off before its
    // replacement is added.
    if (nav_bar && nav_bar->parent() == this)
        removeChild(nav_bar.get());
    nav_bar = std::make_shared<navigateBar>("BOTTOMRIGHT", lang, m_params.timelimitEasy, m_params.timelimitMedium,
        m_params.timelimitHard, base_path + "/sounds/", "MOBILE", *m_library);
    nav_bar->on(navBarEvent::LEVEL, this, &ActivityModule::onNavBarLevelSelect);
    nav_bar->on(navBarEvent::CLOSEBUT, this, &ActivityModule::onNavBarCloseBut);
    nav_bar->on(navBarEvent::STARTBUT, this, &ActivityModule::onNavBarStartBut);
    nav_bar->on(navBarEvent::TIMEOUT, this, &ActivityModule::onClockTimeout);
    nav_bar->setPosition(810, 704);
    addChild(nav_bar);

    std::string infotext = m_params.description.in(lang) + "\r\n"
        + (lang == "a" ? "Kliek op die Groen 'SPEEL' knoppie om te begin..."
                       : "Click on the Green 'PLAY' button to start...");
    // No welcome name means no narration. The false keeps its end from calling onMp3SoundComplete.
    if (!m_params.welcome.in(lang).empty())
        playmp3(m_params.welcome.in(lang), false);
    showInfo(infotext, m_params.houseTitle.in(lang), m_params.bannerTitle.in(lang));
}

void ActivityModule::onNavBarStartBut(navBarEvent&) { stopmp3(); }

void ActivityModule::onNavBarCloseBut(navBarEvent&) { closegame(); }

void ActivityModule::onNavBarLevelSelect(navBarEvent& event)
{
    if (m_closing)
        return;
    levelofdifficulty = event.number();
    roundcount = 0;
    correctcount = 0;
    totalscore = 0;
    // An info panel still moving in would otherwise work against the positions startLevel gives
    // the panels.
    if (infoTween && infoTween->isPlaying())
        infoTween->stop();
    startLevel();
}

void ActivityModule::onClockTimeout(navBarEvent& event)
{
    gameenabled = false;
    gradeTimeout(event.number());
}

void ActivityModule::showresult()
{
    exitPlayArea();
    const int total = resultTotal();
    // Both counts are held at 0 or above because a negative number turned unsigned would become
    // huge. The host below gets them unchanged.
    respanel = std::make_shared<ResultPanelMobile>(
        unsigned(std::max(correctcount, 0)), unsigned(std::max(total, 0)), lang, basepath + "/sounds/", *m_library);
    respanel->on(ResultPanelEvent::YESBUT, this, &ActivityModule::onResultPanelButton);
    respanel->on(ResultPanelEvent::NOBUT, this, &ActivityModule::onResultPanelButton);
    respanel->setPosition(512, 368);
    addChild(respanel);

    int elapsed = nav_bar ? nav_bar->getTimelapsed() : 0;
    if (auto* h = hostInterface())
        h->storeResult(sectionid(), correctcount, total, levelofdifficulty, elapsed);
}

void ActivityModule::onResultPanelButton(ResultPanelEvent& event)
{
    // The panel goes away even while closing; only the answer is ignored then.
    if (respanel) {
        if (respanel->parent())
            respanel->parent()->removeChild(respanel.get());
        respanel.reset();
    }
    if (m_closing)
        return;
    std::string answer = event.text();
    if (answer == "YESBUT") {
        // The counters are left alone here; they return to 0 when a level is chosen.
        if (nav_bar)
            nav_bar->newGame();
    } else if (answer == "NOBUT") {
        closegame();
    }
}

void ActivityModule::onBackButton_Pressed(androidkeysEvent&) { closegame(); }

void ActivityModule::closegame()
{
    if (m_closing)
        return;
    // Set before anything else, so a second press of the back key or close button cannot add
    // another listener or restart the delay.
    m_closing = true;
    removeFrameHandler();
    if (closetimer) {
        closetimer->on(TimerEvent::TIMER, this, &ActivityModule::onCloseTimer);
        closetimer->start();
    }
    // The volumes go to 0 before the stops, as stopChannel applies them to the channels. A sound
    // started during the delay also plays silently, since play takes its volume from the same
    // fields.
    st1 = st3 = st4 = SoundTransform(0);
    stopmp3();
    stopsoundfx();
    stopsoundfx2();
    // The bar's level prompt and its clock's alarm are the bar's own channels; they stop too.
    if (nav_bar)
        nav_bar->silence();
}

void ActivityModule::onCloseTimer(TimerEvent&)
{
    if (closetimer) {
        closetimer->stop();
        // Stopping the timer and dropping its listener keeps goback to a single call.
        closetimer->removeEventListeners(TimerEvent::TIMER);
    }
    // Stopped again because a sound may have started since closegame.
    stopmp3();
    stopsoundfx();
    stopsoundfx2();
    if (auto* h = hostInterface())
        h->goback(m_params.place);
}

// Overwrites both references without stopping what they held, so callers stop the channel first.
void ActivityModule::play(std::shared_ptr<SoundChannel>& channel, std::shared_ptr<Sound>& sound,
    const std::string& path, const SoundTransform& volume)
{
    sound = std::make_shared<Sound>("file://" + path);
    channel = sound->play(0, 0, volume);
}

// Shared by the three channels. Empty pointers are skipped and both are cleared afterwards, so
// stopping twice does no harm.
void ActivityModule::stopChannel(
    std::shared_ptr<SoundChannel>& channel, std::shared_ptr<Sound>& sound, const SoundTransform& volume)
{
    if (channel) {
        channel->setSoundTransform(volume);
        channel->stop();
        channel.reset();
    }
    if (sound) {
        sound->close();
        sound.reset();
    }
}

void ActivityModule::playmp3(const std::string& filename, bool eventComplete)
{
    stopmp3();
    // With basepath "/c" and language "e", "Hello.MP3" becomes "/c/sounds/eng/hello.mp3".
    play(mp3channel, mp3sound, basepath + "/sounds/" + (lang == "a" ? "afr/" : "eng/") + platform::asciiLower(filename),
        st1);
    if (eventComplete && mp3channel)
        mp3channel->on(Event::SOUND_COMPLETE, this, &ActivityModule::onMp3SoundComplete);
}

void ActivityModule::onMp3SoundComplete(Event&) { }

void ActivityModule::stopmp3() { stopChannel(mp3channel, mp3sound, st1); }

void ActivityModule::playsoundfx(const std::string& filename)
{
    stopsoundfx();
    play(sfxchannel, sfxsound, basepath + "/soundfx/mp3/" + platform::asciiLower(filename), st3);
}

void ActivityModule::stopsoundfx() { stopChannel(sfxchannel, sfxsound, st3); }

void ActivityModule::playsoundfx2(const std::string& filename)
{
    stopsoundfx2();
    play(sfxchannel2, sfxsound2, basepath + "/soundfx/mp3/" + platform::asciiLower(filename), st4);
}

void ActivityModule::stopsoundfx2() { stopChannel(sfxchannel2, sfxsound2, st4); }

// Gives 1 to n + 1, not 1 to n. For n = 2, a random 0.2 gives 1, 0.25 gives 2 and 0.75 gives 3, so
// the two ends come up half as often as the middle.
int ActivityModule::pick(int n) { return int(std::floor(m_random() * n + 0.5)) + 1; }

// Passing 2 therefore reaches three files. The second effects channel is used, so a sound on the
// first plays on.
void ActivityModule::playcorrect() { playsoundfx2("correct" + std::to_string(pick(2)) + ".mp3"); }

void ActivityModule::playwrong() { playsoundfx2("wrong" + std::to_string(pick(4)) + ".mp3"); }

} // namespace vk
