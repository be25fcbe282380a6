#pragma once

#include "platform/Export.h"
#include "platform/Files.h"
#include "platform/MovieClip.h"
#include "platform/Runtime.h"
#include "platform/Shape.h"
#include "platform/ZipArchive.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vk {

class AssetDownloaderNetwork;
class AssetDownloaderTransfer;

// The content installer. Added to the display tree, it dims the screen and reads the
// installation marker: when the content is installed it reports "AVAILABLE" at once; otherwise it
// tests the storage, then unpacks an archive of the expected size that is already stored, or
// offers to download one (asking the content server for its size when none is known), and
// unpacks that. Everything it tells the child is shown in one panel, the `msgbox` clip.
//
// It reports with bubbling events on itself: StatusUpdateEvt DOWNLOAD ("") when it shows its
// panel, StatusUpdateEvt STATUS with "AVAILABLE", "DOWNLOADCOMPLETE" or, when it closes itself,
// the marker read afresh (normally "NOTINSTALLED"), and a plain Event::CANCEL right after that
// STATUS when it was closed by Cancel or by a reply code of the size query. The host removes it
// on every STATUS; taken off the display tree it stops everything it started.
//
// An archive is unpacked only when its bytes match the integrity value the application carries
// (contentinfo_afr.sha256 in the application folder), when what its entries claim to hold fits
// both kMaxUnpackedBytes and the free space of the documents folder, and no entry is ever written
// outside the content folder. Each entry is written through a temporary file a chunk at a time,
// no larger than it claims; an archive of which no entry could be unpacked at all is refused.
class VK_API AssetDownloader : public platform::Sprite {
public:
    static constexpr const char* kAvailable = "AVAILABLE";
    static constexpr const char* kNotInstalled = "NOTINSTALLED";
    static constexpr const char* kDownloadComplete = "DOWNLOADCOMPLETE";
    static constexpr const char* kMarkerSuffix = "assetstatus.dat";
    static constexpr const char* kStorageTestFile = "testrw.dat";
    static constexpr const char* kIntegrityFile = "contentinfo_afr.sha256";
    // Entries unpacked per display frame, and the pause before an archive is read.
    static constexpr int kEntriesPerFrame = 3;
    static constexpr double kUnpackDelayMs = 500;
    // The most that the entries of an archive may claim to hold together, far above the content
    // package and far below what a small archive of repeated bytes can unpack to.
    static constexpr std::uint64_t kMaxUnpackedBytes = 1ull << 30;
    // Room the documents folder keeps beyond the unpacked content, for the learner data.
    static constexpr std::uint64_t kFreeSpaceReserve = 16ull << 20;

    // How many bytes the folder's file system can still take; nothing when that cannot be told.
    using FreeSpaceQuery = std::function<std::optional<std::uint64_t>(const platform::File& folder)>;
    // Replaces the file system's answer (tests); an empty query restores it.
    static void setFreeSpaceQuery(FreeSpaceQuery query);

    // What the panel shows. Start: dimmed, no panel yet; Closed and Done: the installer has
    // reported its end.
    enum class State {
        Start,
        InstallWait,
        Offer,
        AccessDenied,
        DownloadStart,
        Downloading,
        Unable,
        DownloadError,
        InvalidArchive,
        Unpacking,
        Done,
        Closed,
    };

    // `destinationBaseFolder` is the content folder relative to the documents folder, ending in
    // "/"; `systemdatafolder` the absolute pre-installed content folder; a negative
    // `correctsize` asks the content server for the archive's size.
    AssetDownloader(std::string downloadURL, std::string destinationBaseFolder, std::string systemdatafolder,
        std::string contentzipfile, int correctsize, std::string contentID = "");
    ~AssetDownloader() override;

    State state() const { return m_state; }

    // Writes "testrw.dat" at the top of the documents folder, reads it back and deletes it:
    // storage is usable when the text read back is the text written.
    static bool hasReadWriteAccess();
    // The installation marker in the content folder.
    static platform::File markerFile(const std::string& destinationBaseFolder, const std::string& contentID);
    // The marker's text: from the content folder when the marker is there, else from the
    // pre-installed folder; "NOTINSTALLED" when neither can be read.
    static std::string readStatus(
        const std::string& destinationBaseFolder, const std::string& systemdatafolder, const std::string& contentID);
    // Writes the marker with "AVAILABLE"; false when it could not be written.
    static bool saveStatus(const std::string& destinationBaseFolder, const std::string& contentID);

private:
    void onAddedToStage(platform::Event& e);
    void onRemovedFromStage(platform::Event& e);
    void onOk(platform::Event& e);
    void onRetry(platform::Event& e);
    void onCancel(platform::Event& e);
    void onEnterFrame(platform::Event& e);

    void makePanel();
    void layout();
    void show(State state);
    void showGauge(const char* bar, double fraction);
    void showButtons(bool ok, bool retry, bool cancel);
    void setTexts(const std::string& title, const std::string& body);

    platform::File contentFolder() const;
    platform::File storedArchive() const;
    bool fileexists() const;
    void downloadzip();
    void getZIPsize();
    void onSizeReply(const std::string& reply);
    void handle_loadzip();
    void onProgress(std::uint64_t loaded, std::uint64_t total);
    void onComplete(std::vector<std::uint8_t> bytes);
    void onTransferFailed(const std::string& reason);
    void scheduleUnpack();
    void loadzipfile();
    bool fitsUnpacked() const;
    void refuseArchive();
    void installnextfile();
    bool passesIntegrityCheck(const std::string& digest) const;
    void closeInstaller(bool sendCancel);
    void stopWork();

    std::string m_downloadURL;
    std::string m_destinationBaseFolder;
    std::string m_systemdatafolder;
    std::string m_contentzipfile;
    int m_correctsize;
    std::string m_contentID;

    State m_state = State::Start;
    std::shared_ptr<platform::Shape> m_bg;
    std::shared_ptr<platform::MovieClip> m_mbox;
    std::shared_ptr<AssetDownloaderNetwork> m_network;
    std::unique_ptr<AssetDownloaderTransfer> m_dataloader;
    std::unique_ptr<AssetDownloaderTransfer> m_download;
    platform::TaskId m_loadziptimer = 0;
    platform::ListenerId m_enterFrame = 0;

    std::optional<platform::ZipArchive> m_zip;
    std::size_t m_entries = 0;
    std::size_t m_index = 0;
    std::size_t m_count = 0;
    // Entries that reached the content folder: files written and folders made.
    std::size_t m_kept = 0;
    // Set once a stored archive was refused, so that Retry fetches a fresh one instead of
    // reading the same bytes again.
    bool m_refuseStored = false;
    std::mt19937 m_random;
};

} // namespace vk
