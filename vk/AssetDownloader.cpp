/*
 * Takes the child from a missing content package to a stored archive that is ready to unpack, with
 * one panel showing each step. Being added to the stage starts it: the marker is read, then
 * storage and any stored archive are checked, and the outcome picks the first state. Both OK and
 * Retry lead through downloadzip, which asks for the size if it is unknown and then uses the
 * stored archive or fetches a new one. show() sets m_state together with the panel, and the button
 * and progress handlers test that state before they act. Network replies and the timer are tied to
 * the object's lifetime, and stopWork drops whatever is still pending.
 */
#include "vk/AssetDownloader.h"

#include "platform/Log.h"
#include "platform/SimpleButton.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "vk/AssetDownloaderNetwork.h"
#include "vk/AssetDownloaderText.h"
#include "vk/ContentSettings.h"
#include "vk/StatusUpdateEvt.h"
#include "vk/msgbox.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace vk {

using platform::Event;
using platform::File;

namespace {

// The stage width at which the panel has scale 1; a stage 960 wide shows it at 960 / 480 = 2.
constexpr double kPanelDesignWidth = 480;

constexpr const char* kBodyOffer = "This application requires an additional download for it's assets and other content "
                                   "resources. It is recommended that you use a Wi-Fi connection to download. Select "
                                   "OK to start or Cancel to quit.";
constexpr const char* kBodyAccessDenied = "Access to the SD-card is denied. The SD-card is either not mounted or the "
                                          "device is connected to a computer in USB storage mode. Disconnect the "
                                          "cable from the device or insert the SD-card and then retry.";

// A name used as a file name in a folder of ours must be one plain name.
bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos
        && name.find('\0') == std::string::npos;
}

// Does nothing when the settings hold no page for the code.
void openEditionPage(int code)
{
    std::string page = ContentSettings::current().editionPage(code);
    if (!page.empty())
        AssetDownloaderNetwork::current()->openPage(page);
}

}

AssetDownloader::AssetDownloader(std::string downloadURL, std::string destinationBaseFolder,
    std::string systemdatafolder, std::string contentzipfile, int correctsize, std::string contentID)
    : m_downloadURL(std::move(downloadURL))
    , m_destinationBaseFolder(std::move(destinationBaseFolder))
    , m_systemdatafolder(std::move(systemdatafolder))
    , m_contentzipfile(std::move(contentzipfile))
    , m_correctsize(correctsize)
    , m_contentID(std::move(contentID))
    , m_random(std::random_device {}())
{
    // A refused name is emptied and the installer carries on. An empty name means there is no
    // archive file: storedArchive finds nothing and onComplete writes nothing.
    if (!isPlainFileName(m_contentzipfile)) {
        platform::LogLine() << "installer: the archive name \"" << m_contentzipfile << "\" is not a plain file name";
        m_contentzipfile.clear();
    }
    on(Event::ADDED_TO_STAGE, this, &AssetDownloader::onAddedToStage);
}

AssetDownloader::~AssetDownloader() { stopWork(); }

File AssetDownloader::contentFolder() const { return File::documentsDirectory().resolvePath(m_destinationBaseFolder); }

void AssetDownloader::onAddedToStage(Event&)
{
    // The events sent below may make a listener let go of this object, so a reference is held
    // until the method ends.
    auto self = sharedFromThis();
    // The start runs once: an installer that is taken off the stage and added again does not begin
    // anew.
    removeEventListeners(Event::ADDED_TO_STAGE);
    on(Event::REMOVED_FROM_STAGE, this, &AssetDownloader::onRemovedFromStage);

    m_bg = addChild(std::make_shared<platform::Shape>());
    m_bg->setName("bg");
    layout();

    std::string status = readStatus(m_destinationBaseFolder, m_systemdatafolder, m_contentID);
    if (status == kAvailable) {
        // Set before the event goes out, so that a listener asking for state() already sees the
        // end.
        m_state = State::Done;
        dispatchEvent(StatusUpdateEvt(StatusUpdateEvt::STATUS, std::string(kAvailable), true));
        return;
    }
    // A marker that says anything else was not written by this installer; the content is then
    // treated as not installed, and a finished installation writes a good marker over it.
    if (status != kNotInstalled)
        platform::LogLine() << "installer: the installation marker reads \"" << status << "\"; installing again";
    dispatchEvent(StatusUpdateEvt(StatusUpdateEvt::DOWNLOAD, std::string(), true));
    // A listener to DOWNLOAD may have taken the installer off the stage. Building the panel then
    // would start work after the removal handler had already cleaned up.
    if (!onStage() || m_state != State::Start)
        return;
    makePanel();
    // Storage is tested first, because both unpacking and downloading need to write to it.
    if (!hasReadWriteAccess()) {
        show(State::AccessDenied);
    } else if (fileexists()) {
        show(State::InstallWait);
        scheduleUnpack();
    } else {
        show(State::Offer);
    }
}

void AssetDownloader::onRemovedFromStage(Event&)
{
    removeEventListeners(Event::REMOVED_FROM_STAGE);
    stopWork();
    // Either may be null here: the panel if the content was already installed, and both after
    // closeInstaller has run.
    if (m_mbox)
        removeChild(m_mbox);
    if (m_bg)
        removeChild(m_bg);
    m_mbox.reset();
    m_bg.reset();
}

// Everything that could still call back: requests, the pause before unpacking, the frame
// handler, the archive.
void AssetDownloader::stopWork()
{
    // Each handle and id is emptied as it is dropped, so a repeated call finds nothing left to do.
    // closeInstaller, the removal from the stage and the destructor can all reach this for the
    // same object.
    m_dataloader.reset();
    m_download.reset();
    if (m_loadziptimer)
        platform::clearTimeout(m_loadziptimer);
    m_loadziptimer = 0;
    if (m_enterFrame)
        removeEventListener(Event::ENTER_FRAME, m_enterFrame);
    m_enterFrame = 0;
    m_zip.reset();
}

void AssetDownloader::makePanel()
{
    m_mbox = addChild(msgbox::create());
    m_mbox->setName("mbox");
    // Buttons are found by their names in the clip, and a name that is not there is skipped. All
    // three are wired once; show() later decides which of them can be seen.
    for (auto [name, handler] :
        { std::pair { "okbut", &AssetDownloader::onOk }, std::pair { "retrybut", &AssetDownloader::onRetry },
            std::pair { "cancelbut", &AssetDownloader::onCancel } })
        if (auto b = m_mbox->child<platform::DisplayObject>(name))
            b->on(platform::MouseEvent::CLICK, this, handler);
    layout();
}

// Runs once for the dimmed background alone and again when the panel exists, so it handles either
// being absent. Without a stage it falls back to the design size.
void AssetDownloader::layout()
{
    platform::Stage* s = stage();
    double w = s ? s->stageWidth() : platform::Stage::kDesignWidth;
    double h = s ? s->stageHeight() : platform::Stage::kDesignHeight;
    if (m_bg) {
        auto& g = m_bg->graphics();
        // Without this the second run would lay another half-black rectangle over the first, and
        // the screen would keep 25% of its light instead of 50%.
        g.clear();
        g.beginFill(0x000000, 0.5);
        g.drawRect(0, 0, w, h);
        g.endFill();
    }
    if (m_mbox) {
        m_mbox->setScale(w / kPanelDesignWidth);
        m_mbox->setPosition(w / 2, h / 2);
    }
}

void AssetDownloader::setTexts(const std::string& title, const std::string& body)
{
    if (!m_mbox)
        return;
    if (auto t = m_mbox->child<platform::TextField>("titletxt"))
        t->setText(title);
    if (auto t = m_mbox->child<platform::TextField>("bodytxt"))
        t->setText(body);
}

// Shows the gauge with only `bar` visible at `fraction`; a null bar hides the gauge.
void AssetDownloader::showGauge(const char* bar, double fraction)
{
    auto gauge = m_mbox ? m_mbox->child<platform::Sprite>("gauge") : nullptr;
    if (!gauge)
        return;
    gauge->setVisible(bar != nullptr);
    for (const char* name : { "bar", "installbar", "errorbar" }) {
        if (auto b = gauge->child<platform::DisplayObject>(name)) {
            // Compared as text, since equal string literals need not share one address. Only the
            // chosen bar gets a new scale; the others keep theirs and are hidden.
            bool shown = bar && std::string_view(name) == bar;
            if (shown)
                b->setScaleX(std::clamp(fraction, 0.0, 1.0));
            // A bar at nothing is hidden rather than drawn through a zero scale, which leaves no
            // picture to draw and a transform that cannot be inverted.
            b->setVisible(shown && b->scaleX() > 0);
        }
    }
}

void AssetDownloader::showButtons(bool ok, bool retry, bool cancel)
{
    if (!m_mbox)
        return;
    // OK and Retry share the left place, so a caller may show only one of them. Cancel stands on
    // the right beside either, and moves to the lone place when neither is shown.
    auto place = [&](const char* name, bool shown, double x) {
        if (auto b = m_mbox->child<platform::DisplayObject>(name)) {
            b->setVisible(shown);
            b->setX(x);
        }
    };
    place("okbut", ok, msgbox::kLeftButtonX);
    place("retrybut", retry, msgbox::kLeftButtonX);
    place("cancelbut", cancel, ok || retry ? msgbox::kRightButtonX : msgbox::kLoneButtonX);
}

void AssetDownloader::show(State state)
{
    // The state changes even when there is no panel, because the text, gauge and button helpers
    // each return quietly without one.
    m_state = state;
    switch (state) {
    case State::InstallWait:
        setTexts("Installing Assets...", "Please wait...");
        showGauge("installbar", 0);
        showButtons(false, false, false);
        break;
    case State::Offer:
        setTexts("Asset Installation", kBodyOffer);
        showGauge(nullptr, 0);
        showButtons(true, false, true);
        break;
    case State::AccessDenied:
        setTexts("Access Denied", kBodyAccessDenied);
        showGauge(nullptr, 0);
        showButtons(false, true, true);
        break;
    case State::DownloadStart:
        // Cancel stays available for the whole download: a slow or stalled connection must not
        // hold the child in front of a panel that cannot be left.
        setTexts("Downloading Assets...", "");
        showGauge("bar", 0);
        showButtons(false, false, true);
        break;
    // The texts are left alone here, as onProgress writes them right after this state is shown.
    case State::Downloading:
        showGauge("bar", 0);
        showButtons(false, false, true);
        break;
    case State::Unable:
        setTexts("Unable to download assets.",
            "Please check your internet connection or retry later if it is a server issue.");
        showGauge(nullptr, 0);
        showButtons(false, true, true);
        break;
    case State::DownloadError:
        setTexts("Download Error", "An unexpected error occurred during the download process. Please retry.");
        showGauge("errorbar", 1);
        showButtons(false, true, true);
        break;
    case State::InvalidArchive:
        setTexts("Error detected - Invalid data file.",
            "The data file got corrupted during the download process. Please retry.");
        showGauge("errorbar", 1);
        showButtons(false, true, true);
        break;
    // The texts and the gauge stay as the step before left them; only the buttons go, so unpacking
    // cannot be cancelled from the panel.
    case State::Unpacking:
        showButtons(false, false, false);
        break;
    case State::Start:
    case State::Done:
    case State::Closed:
        break;
    }
}

void AssetDownloader::onOk(Event&)
{
    // The first click moves the state on to DownloadStart or further, so a second one does not
    // start another download.
    if (m_state == State::Offer)
        downloadzip();
}

void AssetDownloader::onRetry(Event&)
{
    switch (m_state) {
    case State::AccessDenied:
        // Once access is back the child gets the offer, even if an archive is already stored. With
        // a known size, OK still finds that archive through handle_loadzip and downloads nothing.
        show(hasReadWriteAccess() ? State::Offer : State::AccessDenied);
        break;
    case State::Unable:
    case State::DownloadError:
    case State::InvalidArchive:
        downloadzip();
        break;
    default:
        break;
    }
}

void AssetDownloader::onCancel(Event&)
{
    // The states left out are those in which show() hides Cancel or the installer has already
    // ended.
    switch (m_state) {
    case State::Offer:
    case State::AccessDenied:
    case State::DownloadStart:
    case State::Downloading:
    case State::Unable:
    case State::DownloadError:
    case State::InvalidArchive:
        closeInstaller(true);
        break;
    default:
        break;
    }
}

// Looks in the content folder first, then at the top of the documents folder. It returns an empty
// File when neither has the archive, and leaves the size check to fileexists.
File AssetDownloader::storedArchive() const
{
    if (m_contentzipfile.empty())
        return {};
    File inContent = contentFolder().resolvePath(m_contentzipfile);
    if (inContent.exists())
        return inContent;
    File atTop = File::documentsDirectory().resolvePath(m_contentzipfile);
    return atTop.exists() ? atTop : File();
}

// Whether an archive of exactly the expected size is stored. The copy in the content folder
// decides when it exists, whatever its size.
bool AssetDownloader::fileexists() const
{
    // A negative size means it is not known yet, so no stored file can be matched against it.
    if (m_correctsize < 0)
        return false;
    File stored = storedArchive();
    if (stored.empty())
        return false;
    auto size = stored.size();
    return size && *size == std::uint64_t(m_correctsize);
}

void AssetDownloader::downloadzip()
{
    show(State::DownloadStart);
    // onSizeReply keeps the size it learns in m_correctsize, so a Retry after that goes straight
    // to the archive.
    if (m_correctsize < 0)
        getZIPsize();
    else
        handle_loadzip();
}

void AssetDownloader::getZIPsize()
{
    m_dataloader.reset();
    // Held as a member declared before the two transfers, so the network object is destroyed after
    // them.
    m_network = AssetDownloaderNetwork::current();
    // The number makes repeated requests differ, so a cache is unlikely to answer with an earlier
    // reply.
    std::uniform_int_distribution<int> pick(0, 99999);
    AssetDownloaderNetwork::Fields fields { { "filename", assetdownloader::escapeFileName(m_contentzipfile) },
        { "random", std::to_string(pick(m_random)) } };
    AssetDownloaderNetwork::TextReplies replies;
    // The callbacks hold a bare this. Once the object is gone the token has expired, and a late
    // reply is dropped before it touches any member.
    std::weak_ptr<const void> alive = lifetime();
    replies.done = [this, alive](std::string text) {
        if (!alive.expired())
            onSizeReply(text);
    };
    replies.failed = [this, alive](std::string reason) {
        if (!alive.expired())
            onTransferFailed(reason);
    };
    m_dataloader = m_network->postForm(ContentSettings::current().sizeQueryUrl(), fields, std::move(replies));
}

void AssetDownloader::onSizeReply(const std::string& reply)
{
    auto self = sharedFromThis();
    m_dataloader.reset();
    auto number = assetdownloader::parseSizeReply(reply);
    if (!number) {
        platform::LogLine() << "installer: the size query's reply holds no size";
        show(State::Unable);
        return;
    }
    // Replies from 100 to 109 are codes and not sizes: 105 closes the installer, while 110 is
    // taken as an archive of 110 bytes. A code above kLastPageCode closes it without opening a
    // page.
    if (*number >= 100 && *number <= 109) {
        if (*number <= ContentSettings::kLastPageCode)
            openEditionPage(*number);
        // The menu below faded itself out when it asked for the activity; Cancel's report makes
        // the host put a fresh one in place, instead of leaving the child on a dark screen.
        closeInstaller(true);
        return;
    }
    m_correctsize = *number;
    handle_loadzip();
}

void AssetDownloader::handle_loadzip()
{
    m_zip.reset();
    // A stored archive of the right size is read at once, with no download. After a refusal that
    // copy is passed over, or Retry would meet the same bytes again.
    if (!m_refuseStored && fileexists()) {
        loadzipfile();
        return;
    }
    m_download.reset();
    m_network = AssetDownloaderNetwork::current();
    std::uniform_real_distribution<double> pick(0, 100000);
    char random[32];
    std::snprintf(random, sizeof random, "%.6f", pick(m_random));
    // An address that already has a query gets "&random=...", any other gets "?random=...".
    std::string url = m_downloadURL + (m_downloadURL.find('?') == std::string::npos ? "?" : "&") + "random=" + random;

    AssetDownloaderNetwork::ByteReplies replies;
    std::weak_ptr<const void> alive = lifetime();
    replies.progress = [this, alive](std::uint64_t loaded, std::uint64_t total) {
        if (!alive.expired())
            onProgress(loaded, total);
    };
    replies.done = [this, alive](std::vector<std::uint8_t> bytes) {
        if (!alive.expired())
            onComplete(std::move(bytes));
    };
    replies.failed = [this, alive](std::string reason) {
        if (!alive.expired())
            onTransferFailed(reason);
    };
    m_download = m_network->getBytes(url, std::move(replies));
}

void AssetDownloader::onProgress(std::uint64_t loaded, std::uint64_t total)
{
    // Progress that arrives after the download has failed or been closed must not bring the
    // download display back.
    if (m_state != State::DownloadStart && m_state != State::Downloading)
        return;
    // More bytes than the archive has can only end in a wrong length; stop now rather than hold
    // a reply of any size in memory.
    if (m_correctsize >= 0 && loaded > std::uint64_t(m_correctsize)) {
        platform::LogLine() << "installer: the download is longer than the expected " << m_correctsize << " bytes";
        m_download.reset();
        show(State::DownloadError);
        return;
    }
    // A server that gives no length still downloads the archive whose size we know.
    if (total == 0 && m_correctsize > 0)
        total = std::uint64_t(m_correctsize);
    // Showing this state sets the gauge back to 0, so the real fraction has to be set after it.
    show(State::Downloading);
    setTexts("Downloading Assets...", assetdownloader::downloadProgressText(loaded, total));
    showGauge("bar", assetdownloader::downloadFraction(loaded, total));
}

void AssetDownloader::onComplete(std::vector<std::uint8_t> bytes)
{
    m_download.reset();
    // The length must match exactly; a shorter or longer reply is not stored.
    if (m_correctsize < 0 || bytes.size() != std::size_t(m_correctsize)) {
        platform::LogLine() << "installer: the download brought " << bytes.size() << " bytes, not " << m_correctsize;
        show(State::DownloadError);
        return;
    }
    File folder = contentFolder();
    if (!folder.isDirectory())
        folder.createDirectory();
    // Stored copies are accepted again only once the new bytes have been written in the content
    // folder, the place storedArchive looks first.
    if (!m_contentzipfile.empty() && folder.resolvePath(m_contentzipfile).writeAll(bytes))
        m_refuseStored = false;
    else
        platform::LogLine() << "installer: the download could not be stored";
    bytes.clear();
    bytes.shrink_to_fit();
    scheduleUnpack();
}

// Serves both the size query and the archive download, so it drops both handles. Retry then goes
// through downloadzip again.
void AssetDownloader::onTransferFailed(const std::string& reason)
{
    platform::LogLine() << "installer: " << reason;
    m_dataloader.reset();
    m_download.reset();
    show(State::Unable);
}

void AssetDownloader::scheduleUnpack()
{
    // At most one unpacking is pending. The id is set to 0 when the timer fires, so that stopWork
    // does not try to clear one that is spent.
    if (m_loadziptimer)
        platform::clearTimeout(m_loadziptimer);
    m_loadziptimer = platform::setTimeout(
        [this] {
            m_loadziptimer = 0;
            loadzipfile();
        },
        kUnpackDelayMs, lifetime());
}

void AssetDownloader::closeInstaller(bool sendCancel)
{
    // The host may remove the installer while it handles STATUS. This reference keeps the object
    // alive to send CANCEL afterwards.
    auto self = sharedFromThis();
    stopWork();
    m_state = State::Closed;
    // Read from the marker again, so the report gives what is installed now and not what was found
    // at the start.
    std::string status = readStatus(m_destinationBaseFolder, m_systemdatafolder, m_contentID);
    dispatchEvent(StatusUpdateEvt(StatusUpdateEvt::STATUS, status, true));
    // If STATUS led to removal from the stage, onRemovedFromStage has already dropped both
    // children, hence the null checks.
    if (m_mbox)
        removeChild(m_mbox);
    if (m_bg)
        removeChild(m_bg);
    m_mbox.reset();
    m_bg.reset();
    if (sendCancel)
        dispatchEvent(Event(Event::CANCEL, true));
}

} // namespace vk
