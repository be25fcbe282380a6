/*
 * Walks the installer through its states with a recording network in place of a real one, and with
 * a clock and frames moved by hand. A test first puts markers and archives on disk, since start()
 * makes the installer look for them; then it taps buttons, lets the network answer and compares
 * state, texts, gauge, buttons and the joined reports. An archive of the expected size, found on
 * disk or just downloaded, leads to a 500 ms pause, a check and unpacking over frames. Loops reuse
 * one fixture, so what a round left behind is cleared before it can affect the next.
 */
#include "InstallerTestSupport.h"

#include "platform/ByteArray.h"
#include "vk/AssetDownloaderText.h"

#include <functional>

using namespace installertest;
using State = vk::AssetDownloader::State;

namespace {

// Builds a marker as the installer stores it: writeUTF puts a two-byte length, high byte first,
// before the text. AVAILABLE becomes 00 09 and nine letters, 11 bytes.
std::string prefixed(const std::string& text)
{
    platform::ByteArray b;
    b.writeUTF(text);
    return b.toString();
}

const std::string kOfferBody = "This application requires an additional download for it's assets and other content "
                               "resources. It is recommended that you use a Wi-Fi connection to download. Select OK "
                               "to start or Cancel to quit.";

// A small package of three files and a folder.
std::string package()
{
    return makeZip({ { "modules/", "", Entry::Folder }, { "modules/lees.so", std::string(3000, 'm') },
        { "sounds/afr/kat.mp3", "ID3 kat" }, { "intro.txt", "hallo" } });
}

} // namespace

class InstallerStates : public InstallerTest { };

TEST_F(InstallerStates, InstalledMarkerReportsAvailableAtOnce)
{
    // The same marker counts in the content folder and in the system folder. The status is
    // reported without a DOWNLOAD: before it, no panel is built and nothing is requested.
    for (bool inSystemFolder : { false, true }) {
        fs::remove_all(content());
        fs::remove_all(root / "system");
        spit(inSystemFolder ? root / "system" / "vum_afr_1assetstatus.dat" : marker(), prefixed("AVAILABLE"));
        reports.clear();
        start(100);
        EXPECT_EQ(joined(), "STATUS:AVAILABLE") << inSystemFolder;
        EXPECT_EQ(installer->numChildren() > 0 ? installer->getChildByName("mbox") : nullptr, nullptr);
        EXPECT_TRUE(network->requests.empty());
        EXPECT_FALSE(fs::exists(documents() / "testrw.dat"));
    }
}

TEST_F(InstallerStates, BrokenMarkerInTheContentFolderHidesTheGoodPreinstalledOne)
{
    // The literal is split because a hex escape takes every hex digit that follows: \x20 directly
    // before AVAIL would swallow the A. The explicit length keeps the leading zero byte.
    spit(marker(),
        std::string("\0\x20"
                    "AVAIL",
            7)); // says 32 bytes, holds 5
    spit(root / "system" / "vum_afr_1assetstatus.dat", prefixed("AVAILABLE"));
    start(100);
    // The content folder is read first, and a marker found there decides even when it cannot be
    // read.
    EXPECT_EQ(joined(), "DOWNLOAD:");
    EXPECT_EQ(installer->state(), State::Offer);
}

TEST_F(InstallerStates, EmptyContentIdReadsThePlainMarkerName)
{
    // An empty id drops the prefix from the file name, so this marker is found for the empty id
    // and not for kId. saveStatus writes AVAILABLE under the name that the id gives.
    spit(content() / "assetstatus.dat", prefixed("AVAILABLE"));
    EXPECT_EQ(vk::AssetDownloader::readStatus(kBase, (root / "system").string(), ""), "AVAILABLE");
    EXPECT_EQ(vk::AssetDownloader::readStatus(kBase, (root / "system").string(), kId), "NOTINSTALLED");
    EXPECT_TRUE(vk::AssetDownloader::saveStatus(kBase, kId));
    EXPECT_EQ(slurp(marker()),
        std::string("\0\x09"
                    "AVAILABLE",
            11));
}

TEST_F(InstallerStates, StorageTestWritesReadsBackAndDeletes)
{
    EXPECT_TRUE(vk::AssetDownloader::hasReadWriteAccess());
    EXPECT_FALSE(fs::exists(documents() / "testrw.dat"));
    // A documents folder below a plain file can never be written.
    spit(root / "plainfile", "x");
    platform::setDocumentsDirectoryPath((root / "plainfile" / "docs").string());
    EXPECT_FALSE(vk::AssetDownloader::hasReadWriteAccess());
}

TEST_F(InstallerStates, OfferWhenNothingIsStored)
{
    start(1000);
    EXPECT_EQ(joined(), "DOWNLOAD:");
    EXPECT_EQ(installer->state(), State::Offer);
    EXPECT_EQ(title(), "Asset Installation");
    EXPECT_EQ(body(), kOfferBody);
    EXPECT_EQ(gauge(), "hidden");
    // Buttons are listed with their x in panel units; a pair stands at -50 and 50, a lone one at
    // 0.
    EXPECT_EQ(buttons(), "okbut@-50 cancelbut@50");
    // The panel is scaled by the stage width over 480 and centred; the dim layer covers the stage.
    EXPECT_DOUBLE_EQ(panel()->scaleX(), 1024.0 / 480);
    EXPECT_DOUBLE_EQ(panel()->scaleY(), 1024.0 / 480);
    EXPECT_DOUBLE_EQ(panel()->x(), 512);
    EXPECT_DOUBLE_EQ(panel()->y(), 384);
    auto bg = installer->getChildByName("bg");
    ASSERT_TRUE(bg);
    EXPECT_DOUBLE_EQ(bg->width(), 1024);
    EXPECT_DOUBLE_EQ(bg->height(), 768);
    EXPECT_TRUE(network->requests.empty());
}

TEST_F(InstallerStates, AccessDeniedUntilRetryFindsStorageThenOffersEvenWithAStoredArchive)
{
    spit(root / "plainfile", "x");
    platform::setDocumentsDirectoryPath((root / "plainfile" / "docs").string());
    start(1000);
    EXPECT_EQ(installer->state(), State::AccessDenied);
    EXPECT_EQ(title(), "Access Denied");
    EXPECT_EQ(body(),
        "Access to the SD-card is denied. The SD-card is either not mounted or the device is connected to a "
        "computer in USB storage mode. Disconnect the cable from the device or insert the SD-card and then retry.");
    EXPECT_EQ(gauge(), "hidden");
    EXPECT_EQ(buttons(), "retrybut@-50 cancelbut@50");
    tap("retrybut");
    EXPECT_EQ(installer->state(), State::AccessDenied);

    platform::setDocumentsDirectoryPath(documents().string());
    // The file has exactly the 1000 bytes given to start(), which at startup would lead straight
    // to InstallWait. After AccessDenied the installer does not act on a stored archive and offers
    // the download.
    spit(documents() / kZip, std::string(1000, 'z'));
    tap("retrybut");
    EXPECT_EQ(installer->state(), State::Offer);
}

TEST_F(InstallerStates, RightSizedArchiveAtTheTopIsUnpackedWithoutAsking)
{
    std::string pkg = package();
    carry(pkg);
    spit(documents() / kZip, pkg);
    start(int(pkg.size()));
    EXPECT_EQ(installer->state(), State::InstallWait);
    EXPECT_EQ(title(), "Installing Assets...");
    EXPECT_EQ(body(), "Please wait...");
    EXPECT_EQ(gauge(), "empty");
    EXPECT_EQ(buttons(), "");
    // The pause ends at exactly 500 ms: at 499 nothing has happened yet, one more millisecond
    // starts unpacking.
    harness->advance(499);
    EXPECT_EQ(installer->state(), State::InstallWait);
    harness->advance(1);
    EXPECT_EQ(installer->state(), State::Unpacking);
    harness->frames(3);
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE");
    EXPECT_EQ(slurp(content() / "modules/lees.so"), std::string(3000, 'm'));
    EXPECT_EQ(slurp(content() / "intro.txt"), "hallo");
    EXPECT_EQ(slurp(marker()),
        std::string("\0\x09"
                    "AVAILABLE",
            11));
    EXPECT_TRUE(network->requests.empty());
    // The stored copy stays.
    EXPECT_TRUE(fs::exists(documents() / kZip));
}

TEST_F(InstallerStates, WrongSizedCopyInTheContentFolderHidesTheRightOneAtTheTop)
{
    std::string pkg = package();
    spit(documents() / kZip, pkg);
    // One byte too long. The content folder's copy is judged first and there is no fallback to the
    // copy at the top, so OK has to download.
    spit(content() / kZip, pkg + "x");
    start(int(pkg.size()));
    EXPECT_EQ(installer->state(), State::Offer);
    tap("okbut");
    ASSERT_EQ(network->count("GET"), 1u);
}

TEST_F(InstallerStates, DownloadShowsProgressStoresTheArchiveAndInstalls)
{
    std::string pkg = package();
    carry(pkg);
    start(int(pkg.size()), "https://cdn.invalid/vum/vumcontent_afr.zip");
    tap("okbut");
    EXPECT_EQ(installer->state(), State::DownloadStart);
    EXPECT_EQ(title(), "Downloading Assets...");
    EXPECT_EQ(body(), "");
    EXPECT_EQ(gauge(), "empty");
    EXPECT_EQ(buttons(), "cancelbut@0");
    ASSERT_EQ(network->requests.size(), 1u);
    const std::string& url = network->last().url;
    ASSERT_EQ(url.rfind("https://cdn.invalid/vum/vumcontent_afr.zip?random=", 0), 0u) << url;
    double random = std::stod(url.substr(url.find('=') + 1));
    EXPECT_GE(random, 0);
    EXPECT_LT(random, 100000);

    // Integer division: for an odd size n this is (n - 1) / 2, so the fraction stays just under a
    // half while the text rounds to 50%. With 601 bytes it would be 300 / 601 = 0.499. The gauge
    // check below needs package() to keep an odd size.
    network->progress(pkg.size() / 2, pkg.size());
    EXPECT_EQ(installer->state(), State::Downloading);
    EXPECT_EQ(body(),
        "50% complete\r" + vk::assetdownloader::sizeText(pkg.size() / 2) + " of "
            + vk::assetdownloader::sizeText(pkg.size()));
    EXPECT_EQ(gauge().substr(0, 8), "bar 0.49"); // half of an odd size
    network->deliver(pkg);
    EXPECT_EQ(slurp(content() / kZip), pkg);
    harness->advance(500);
    EXPECT_EQ(installer->state(), State::Unpacking);
    harness->frames(3);
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE");
    EXPECT_TRUE(fs::exists(marker()));
}

TEST_F(InstallerStates, ProgressWithoutATotalCountsAgainstTheExpectedSize)
{
    start(2097152);
    tap("okbut");
    network->progress(524288, 0);
    EXPECT_EQ(body(), "25% complete\r512KB of 2.0MB");
    EXPECT_EQ(gauge(), "bar 0.25");

    // Without any size to go by, the bytes received are shown.
    network->requests.clear();
    installer.reset();
    harness->stage().removeChildren();
    start(0);
    tap("okbut");
    // The expected size is 0 here, and bytes beyond the expected size are a download error, so the
    // progress call reports none.
    network->progress(0, 0);
    EXPECT_EQ(body(), "0% complete\r0KB received");
}

TEST_F(InstallerStates, SizeQueryAsksTheServerThenDownloadsThatSize)
{
    // Has to be set before the tap that sends the query. It is cleared right after the tap, so
    // that a failing assertion further down cannot leave it set for other tests.
    setenv("VUM_CONTENT_SERVER", "http://127.0.0.1:9/", 1);
    start(-1);
    tap("okbut");
    unsetenv("VUM_CONTENT_SERVER");
    EXPECT_EQ(installer->state(), State::DownloadStart);
    EXPECT_EQ(buttons(), "cancelbut@0");
    ASSERT_EQ(network->requests.size(), 1u);
    auto& post = network->last();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.url, "http://127.0.0.1:9/apps-zolt/getzipfilesize.php");
    ASSERT_EQ(post.fields.size(), 2u);
    EXPECT_EQ(post.fields[0], (std::pair<std::string, std::string>("filename", "vumcontent_afr.zip")));
    EXPECT_EQ(post.fields[1].first, "random");
    int random = std::stoi(post.fields[1].second);
    EXPECT_GE(random, 0);
    EXPECT_LT(random, 100000);

    network->replyText("ZIPSIZE=2097152");
    ASSERT_EQ(network->count("GET"), 1u);
    network->progress(1048576, 2097152);
    EXPECT_EQ(body(), "50% complete\r1.0MB of 2.0MB");
    // One byte short of the announced size, so the archive is refused although the transfer
    // succeeded.
    network->deliver(std::string(2097151, 'z'));
    EXPECT_EQ(installer->state(), State::DownloadError);
    // The size stays known: Retry downloads again without asking.
    tap("retrybut");
    EXPECT_EQ(network->count("POST"), 1u);
    EXPECT_EQ(network->count("GET"), 2u);
}

TEST_F(InstallerStates, ReplyCodesCloseTheInstaller)
{
    struct Case {
        int code;
        const char* page; // the edition page opened, "" for none
    };
    // Numbers from 100 to 109 are codes: the installer closes without a download. In this table
    // 100, 101 and 103 also open a page; 104, 105 and 109 do not.
    for (const Case& c : { Case { 100, "https://www.example.org/vum/editions/100" },
             Case { 101, "https://www.example.org/vum/editions/101" },
             Case { 103, "https://www.example.org/vum/editions/103" }, Case { 104, "" }, Case { 105, "" },
             Case { 109, "" } }) {
        reports.clear();
        network->pages.clear();
        start(-1);
        tap("okbut");
        network->replyText("ZIPSIZE=" + std::to_string(c.code));
        EXPECT_EQ(joined(), "DOWNLOAD: STATUS:NOTINSTALLED CANCEL") << c.code;
        EXPECT_EQ(network->pages, std::vector<std::string>(*c.page ? 1 : 0, c.page)) << c.code;
        EXPECT_EQ(installer->state(), State::Closed);
        EXPECT_EQ(installer->numChildren(), 0) << "panel and dim layer are gone";
        EXPECT_EQ(network->count("GET"), 0u);
        network->requests.clear();
    }
}

TEST_F(InstallerStates, NumbersOutsideTheCodesAreSizes)
{
    // 99 and 110 lie just outside the codes and abc parses as 0, so all three become expected
    // sizes and a download starts.
    for (const char* reply : { "ZIPSIZE=99", "ZIPSIZE=110", "ZIPSIZE=abc" }) {
        network->requests.clear();
        start(-1);
        tap("okbut");
        network->replyText(reply);
        ASSERT_EQ(network->count("GET"), 1u) << reply;
        // A non-empty archive is longer than 99, 110 or 0 bytes.
        network->progress(200, 200);
        EXPECT_EQ(installer->state(), State::DownloadError) << reply;
        EXPECT_FALSE(network->lastAlive()) << "the longer download is abandoned";
        EXPECT_EQ(title(), "Download Error");
        EXPECT_EQ(body(), "An unexpected error occurred during the download process. Please retry.");
        EXPECT_EQ(gauge(), "errorbar 1");
        EXPECT_EQ(buttons(), "retrybut@-50 cancelbut@50");
        harness->stage().removeChildren();
    }
}

TEST_F(InstallerStates, SizeQueryFailuresAreUnableAndRetryAsksAgain)
{
    start(-1);
    tap("okbut");
    // No ZIPSIZE= in the reply, so there is still no size and Retry must send the query again.
    network->replyText("ERROR=busy");
    EXPECT_EQ(installer->state(), State::Unable);
    EXPECT_EQ(title(), "Unable to download assets.");
    EXPECT_EQ(body(), "Please check your internet connection or retry later if it is a server issue.");
    EXPECT_EQ(gauge(), "hidden");
    EXPECT_EQ(buttons(), "retrybut@-50 cancelbut@50");
    tap("retrybut");
    EXPECT_EQ(network->count("POST"), 2u);
    network->failText();
    EXPECT_EQ(installer->state(), State::Unable);
}

TEST_F(InstallerStates, DownloadTransportErrorIsUnableAndRetryFetchesAgain)
{
    start(5000);
    tap("okbut");
    network->progress(100, 5000);
    network->failBytes();
    EXPECT_EQ(installer->state(), State::Unable);
    // The size was given to start(), so Retry goes straight to a second download without a query.
    tap("retrybut");
    EXPECT_EQ(installer->state(), State::DownloadStart);
    EXPECT_EQ(network->count("GET"), 2u);
}

TEST_F(InstallerStates, WrongSizedDownloadIsADownloadError)
{
    start(5000);
    tap("okbut");
    // The transfer itself succeeds, but the length is one byte short, and no archive is left in
    // the content folder.
    network->deliver(std::string(4999, 'z'));
    EXPECT_EQ(installer->state(), State::DownloadError);
    EXPECT_FALSE(fs::exists(content() / kZip));
}

TEST_F(InstallerStates, ArchivesThatFailTheirIntegrityValueAreRefused)
{
    std::string good = package();
    std::string tampered = good;
    // Flips one bit in the middle. The length stays right, so the size check passes and the
    // integrity value has to catch it.
    tampered[tampered.size() / 2] ^= 1;
    struct Case {
        const char* what;
        std::string carried; // the package whose value the application carries; "" for none
        std::string stored;
    };
    // A missing value refuses even a good archive. In the last case the value matches the stored
    // bytes, so the refusal comes from reading them as an archive.
    for (const Case& c : { Case { "tampered", good, tampered }, Case { "no value carried", "", good },
             Case { "not an archive", std::string(good.size(), 'q'), std::string(good.size(), 'q') } }) {
        // Carried values live under app; one left from the previous case would make a missing
        // value look present.
        fs::remove_all(root / "app");
        fs::remove_all(content());
        fs::create_directories(root / "app");
        if (!c.carried.empty())
            carry(c.carried);
        spit(documents() / kZip, c.stored);
        reports.clear();
        network->requests.clear();
        start(int(good.size()));
        harness->advance(500);
        EXPECT_EQ(installer->state(), State::InvalidArchive) << c.what;
        EXPECT_EQ(title(), "Error detected - Invalid data file.");
        EXPECT_EQ(body(), "The data file got corrupted during the download process. Please retry.");
        EXPECT_EQ(gauge(), "errorbar 1");
        EXPECT_EQ(buttons(), "retrybut@-50 cancelbut@50");
        harness->frames(5);
        EXPECT_EQ(joined(), "DOWNLOAD:") << c.what;
        EXPECT_FALSE(fs::exists(content() / "modules")) << c.what;
        EXPECT_FALSE(fs::exists(marker())) << c.what;
        harness->stage().removeChildren();
    }
}

TEST_F(InstallerStates, RetryAfterAnInvalidArchiveDownloadsAFreshOne)
{
    std::string good = package();
    std::string bad = good;
    bad[10] ^= 1;
    carry(good);
    spit(documents() / kZip, bad);
    start(int(good.size()));
    harness->advance(500);
    ASSERT_EQ(installer->state(), State::InvalidArchive);
    // The refused copy still has the right size, yet Retry downloads. The new archive goes to the
    // content folder, which is read before the top, so the old copy is not reached.
    tap("retrybut");
    ASSERT_EQ(network->count("GET"), 1u) << "the refused copy is not read again";
    network->deliver(good);
    harness->advance(500);
    harness->frames(3);
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE");
    EXPECT_EQ(slurp(content() / "intro.txt"), "hallo");
}

TEST_F(InstallerStates, StoredArchivesGoneWhenThePauseEndsIsAnInvalidArchive)
{
    std::string pkg = package();
    carry(pkg);
    spit(documents() / kZip, pkg);
    start(int(pkg.size()));
    // The size was right when the installer started; the file vanishes during the pause, before it
    // is read.
    fs::remove(documents() / kZip);
    harness->advance(500);
    EXPECT_EQ(installer->state(), State::InvalidArchive);
}

TEST_F(InstallerStates, TheContentFolderCopyIsReadBeforeTheTopOne)
{
    std::string inContent = package();
    carry(inContent);
    spit(content() / kZip, inContent);
    // Same length, wrong bytes: were this copy read first, its integrity check would fail and
    // nothing would install.
    spit(documents() / kZip, std::string(inContent.size(), 't'));
    start(int(inContent.size()));
    harness->advance(500);
    harness->frames(3);
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE");
}

TEST_F(InstallerStates, CancelWhereverItShowsClosesWithStatusThenCancel)
{
    struct Case {
        const char* where;
        std::function<void()> reach;
        State state;
    };
    auto denied = [this] {
        spit(root / "plainfile", "x");
        platform::setDocumentsDirectoryPath((root / "plainfile" / "docs").string());
    };
    for (const Case& c : {
             Case { "offer", [] {}, State::Offer },
             Case { "access denied", denied, State::AccessDenied },
             Case { "download start", [this] { tap("okbut"); }, State::DownloadStart },
             Case { "downloading",
                 [this] {
                     tap("okbut");
                     network->progress(10, 5000);
                 },
                 State::Downloading },
             Case { "unable",
                 [this] {
                     tap("okbut");
                     network->failBytes();
                 },
                 State::Unable },
             Case { "download error",
                 [this] {
                     tap("okbut");
                     network->deliver("short");
                 },
                 State::DownloadError },
         }) {
        reports.clear();
        network->requests.clear();
        // Broken storage has to be in place before the installer starts; the other steps need an
        // installer to tap.
        bool before = c.state == State::AccessDenied;
        if (before)
            c.reach();
        start(5000);
        if (!before)
            c.reach();
        ASSERT_EQ(installer->state(), c.state) << c.where;
        ASSERT_EQ(buttons().find("cancelbut") != std::string::npos, true) << c.where;
        tap("cancelbut");
        EXPECT_EQ(joined(), "DOWNLOAD: STATUS:NOTINSTALLED CANCEL") << c.where;
        EXPECT_EQ(installer->numChildren(), 0) << c.where;
        // A request under way is abandoned: a late reply changes nothing.
        if (!network->requests.empty()) {
            EXPECT_FALSE(network->lastAlive()) << c.where;
            // A late reply of the full expected size, which would be stored if it were still
            // handled.
            network->deliver(std::string(5000, 'z'));
        }
        harness->advance(1000);
        EXPECT_EQ(joined(), "DOWNLOAD: STATUS:NOTINSTALLED CANCEL") << c.where;
        EXPECT_FALSE(fs::exists(content() / kZip)) << c.where;
        // Restores the folder that the access denied case replaced, before the next case starts.
        platform::setDocumentsDirectoryPath(documents().string());
    }
}

TEST_F(InstallerStates, CancelAfterAnInvalidArchive)
{
    // Fifty bytes match the size given to start(), so the archive is taken for unpacking and then
    // refused, with no integrity value carried.
    spit(documents() / kZip, std::string(50, 'q'));
    start(50);
    harness->advance(500);
    ASSERT_EQ(installer->state(), State::InvalidArchive);
    tap("cancelbut");
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:NOTINSTALLED CANCEL");
}

TEST_F(InstallerStates, TakenOffTheTreeItStopsEverything)
{
    // Mid-download: the request is abandoned and its reply is not acted on.
    start(5000);
    tap("okbut");
    // Removal stops the work as Cancel does, but reports nothing: the two DOWNLOAD: at the end
    // come from the two starts.
    harness->stage().removeChild(installer.get());
    EXPECT_FALSE(network->lastAlive());
    EXPECT_EQ(installer->numChildren(), 0);

    // During the pause before unpacking and mid-unpacking: no more files and no marker.
    std::vector<Entry> entries;
    // Twelve files need more than one frame, so the removal after the first falls in the middle of
    // unpacking.
    for (int i = 0; i < 12; ++i)
        entries.push_back({ "f" + std::to_string(i) + ".txt", "x" });
    std::string pkg = makeZip(entries);
    carry(pkg);
    spit(documents() / kZip, pkg);
    start(int(pkg.size()));
    harness->advance(500);
    harness->frames(1);
    harness->stage().removeChild(installer.get());
    // Ten frames would suffice for the nine remaining files even at one a frame.
    harness->frames(10);
    int written = 0;
    for (auto& f : fs::directory_iterator(content()))
        written += f.path().extension() == ".txt";
    EXPECT_EQ(written, 3);
    EXPECT_FALSE(fs::exists(marker()));
    EXPECT_EQ(joined(), "DOWNLOAD: DOWNLOAD:");
}

TEST_F(InstallerStates, AnUnknownMarkerTextCountsAsNotInstalled)
{
    // The marker is well formed but its text is unknown. The installer offers the download, keeps
    // the text and reports it as the status on Cancel, where NOTINSTALLED stands otherwise.
    spit(marker(), prefixed("BROKEN"));
    start(5000);
    EXPECT_EQ(joined(), "DOWNLOAD:");
    EXPECT_EQ(installer->state(), State::Offer);
    tap("cancelbut");
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:BROKEN CANCEL");
}
