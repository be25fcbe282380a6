/*
 * Checks the loader's events and data for local files and for network addresses. Local loads read
 * files from a temporary application directory, and their events arrive only once the test lets
 * the runtime settle. Network loads go to a fake transport that keeps the callbacks it was given,
 * so the test itself decides when progress, completion or failure is reported. The application
 * directory and the transport are process-wide settings, which is why they are put back after use.
 */
#include "platform/Files.h"
#include "platform/Loader.h"
#include "platform/LoaderThreads.h"
#include "support/LoaderFixture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Keeps what a dispatcher reports, one line per event.
class Recorder {
public:
    // The listeners hold `this`, so the recorder must be alive whenever the target dispatches one
    // of these events.
    void listen(EventDispatcher& target)
    {
        target.addEventListener(ProgressEvent::PROGRESS, [this](Event& e) {
            auto& p = static_cast<ProgressEvent&>(e);
            // The casts make the counts print as whole numbers whatever numeric type the event
            // uses; a double would give "17.000000".
            log.push_back("progress " + std::to_string(std::uint64_t(p.bytesLoaded())) + "/"
                + std::to_string(std::uint64_t(p.bytesTotal())));
        });
        target.addEventListener(Event::COMPLETE, [this](Event&) { log.push_back("complete"); });
        target.addEventListener(ErrorEvent::IO_ERROR, [this](Event&) { log.push_back("ioError"); });
    }
    std::vector<std::string> log;
};

// A network transport that does nothing by itself: the test plays the server.
struct FakeNetwork {
    // Stands for a transfer under way. Its only act is to set the flag when destroyed, which is
    // how a test sees that the loader has let go of it.
    struct Transfer : RemoteTransfer {
        explicit Transfer(bool* ended)
            : ended(ended)
        {
        }
        ~Transfer() override { *ended = true; }
        bool* ended;
    };
    std::vector<URLRequest> requests;
    LoadReports reports;
    bool ended = false;

    void install()
    {
        URLLoader::setRemoteTransport([this](const URLRequest& r, LoadReports rep) {
            requests.push_back(r);
            // Only the newest load's callbacks are kept; a test that wants to use older ones has
            // to copy them first.
            reports = std::move(rep);
            ended = false;
            return std::make_unique<Transfer>(&ended);
        });
    }
};

class Loading : public LoaderTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        m_dir = m_temp.str();
        // Relative and app: addresses are resolved against this directory, so the tests can name
        // their files without a full path.
        setApplicationDirectoryPath(m_dir);
    }
    void TearDown() override
    {
        // Waiting comes first, so that no worker is still busy with a load when the transport and
        // the application directory are reset.
        LoaderThreads::waitIdle();
        // The installed transport refers to a FakeNetwork local to the test body, which is already
        // gone here; clearing it keeps later loads from calling it.
        URLLoader::setRemoteTransport({});
        setApplicationDirectoryPath({});
        LoaderTest::TearDown();
    }
    File appFile(std::string_view relative) const { return File(m_dir).resolvePath(relative); }

    vk::test::TempFolder m_temp { "vk-loader" };
    std::string m_dir;
};

} // namespace

TEST_F(Loading, ReadsLocalFilesByPathOrAddress)
{
    ASSERT_TRUE(appFile("contentinfo_afr.cif").writeText("zipfile=vum.zip\r\n"));
    const std::string absolute = appFile("contentinfo_afr.cif").nativePath();
    // Five spellings of one file: relative, with a leading dot, app:, native path and file URL.
    // Each must give the same events and text.
    const std::string addresses[] = { "contentinfo_afr.cif", "./contentinfo_afr.cif", "app:/contentinfo_afr.cif",
        absolute, appFile("contentinfo_afr.cif").url() };
    for (const std::string& address : addresses) {
        auto loader = std::make_shared<URLLoader>();
        Recorder events;
        events.listen(*loader);
        loader->load(URLRequest(address));
        EXPECT_TRUE(loader->loading());
        EXPECT_THAT(events.log, IsEmpty()) << "nothing is reported during load itself";
        settle();
        // "zipfile=vum.zip" is 15 bytes and the line ending 2 more, hence 17. A small file gives
        // one progress event, already at the full size, before complete.
        EXPECT_THAT(events.log, ElementsAre("progress 17/17", "complete")) << address;
        EXPECT_EQ(loader->text(), "zipfile=vum.zip\r\n") << address;
        EXPECT_EQ(loader->bytesLoaded(), 17u);
        EXPECT_EQ(loader->bytesTotal(), 17u);
        EXPECT_FALSE(loader->loading());
    }
}

TEST_F(Loading, MissingFileReportsAnError)
{
    auto loader = std::make_shared<URLLoader>();
    Recorder events;
    events.listen(*loader);
    loader->load(URLRequest("modules/none.so"));
    settle();
    // Failure is reported through the event alone, with neither progress nor complete, and the
    // data stays empty.
    EXPECT_THAT(events.log, ElementsAre("ioError"));
    EXPECT_FALSE(loader->loading());
    EXPECT_EQ(loader->data().length(), 0u);
}

TEST_F(Loading, TextLosesItsByteOrderMarkButDataKeepsIt)
{
    // The literal is split after \xBF because the D of "Die" is a hex digit and would otherwise be
    // read as part of the escape.
    ASSERT_TRUE(appFile("sinne_a.txt")
                    .writeText("\xEF\xBB\xBF"
                               "Die kat sit."));
    auto loader = std::make_shared<URLLoader>();
    loader->setDataFormat(URLLoaderDataFormat::Binary);
    loader->load(URLRequest("sinne_a.txt"));
    settle();
    EXPECT_EQ(loader->text(), "Die kat sit.");
    // 3 bytes of mark and 12 of text. Only text() drops the mark; the binary data still begins
    // with 0xEF.
    EXPECT_EQ(loader->data().length(), 15u);
    EXPECT_EQ(loader->data()[0], 0xEF);
    // Reading the text must not move the read position of the data.
    EXPECT_EQ(loader->data().position(), 0u);
}

TEST_F(Loading, ClosedReloadedOrDestroyedLoadersReportNothing)
{
    ASSERT_TRUE(appFile("a.txt").writeText("first"));
    ASSERT_TRUE(appFile("b.txt").writeText("second"));

    auto closed = std::make_shared<URLLoader>();
    Recorder closedEvents;
    closedEvents.listen(*closed);
    closed->load(URLRequest("a.txt"));
    closed->close();

    auto reloaded = std::make_shared<URLLoader>();
    Recorder reloadedEvents;
    reloadedEvents.listen(*reloaded);
    reloaded->load(URLRequest("a.txt"));
    // The second load replaces the first before anything is delivered. "second" has 6 bytes, so a
    // 5/5 in the log would have come from the abandoned "first".
    reloaded->load(URLRequest("b.txt"));

    bool heard = false;
    auto dropped = std::make_shared<URLLoader>();
    dropped->addEventListener(Event::COMPLETE, [&](Event&) { heard = true; });
    dropped->load(URLRequest("a.txt"));
    // Drops the last owner while the load is under way; the pending result must neither reach the
    // listener nor touch the dead loader.
    dropped.reset();

    settle();
    EXPECT_THAT(closedEvents.log, IsEmpty());
    EXPECT_THAT(reloadedEvents.log, ElementsAre("progress 6/6", "complete"));
    EXPECT_EQ(reloaded->text(), "second");
    EXPECT_FALSE(heard);
}

TEST_F(Loading, ListenerMayLoadAgainFromComplete)
{
    ASSERT_TRUE(appFile("a.txt").writeText("first"));
    ASSERT_TRUE(appFile("b.txt").writeText("second"));
    auto loader = std::make_shared<URLLoader>();
    std::vector<std::string> texts;
    loader->addEventListener(Event::COMPLETE, [&](Event&) {
        texts.push_back(loader->text());
        // Without this guard each completion would start another load of b.txt, without end.
        if (texts.size() == 1)
            loader->load(URLRequest("b.txt"));
    });
    loader->load(URLRequest("a.txt"));
    // One settle for each load, as the second begins only while the first one's complete event is
    // being delivered.
    settle();
    settle();
    EXPECT_THAT(texts, ElementsAre("first", "second"));
}

TEST_F(Loading, NetworkAddressesGoToTheTransport)
{
    FakeNetwork network;
    network.install();
    auto loader = std::make_shared<URLLoader>();
    Recorder events;
    events.listen(*loader);
    URLRequest request("https://content.example/apps-zolt/getzipfilesize.php");
    request.method = "POST";
    request.variables = { { "filename", "vum.zip" }, { "random", "42" } };
    loader->load(request);
    // The transport is called within load() itself, so no settling is needed before the request is
    // read.
    ASSERT_EQ(network.requests.size(), 1u);
    EXPECT_EQ(network.requests[0].method, "POST");
    EXPECT_EQ(network.requests[0].variables, request.variables);

    network.reports.progress(512, 2048);
    network.reports.progress(2048, 2048);
    network.reports.complete(ByteArray::fromString("ZIPSIZE=2048"));
    // Events from the transport are passed on at once, in the order they are reported.
    EXPECT_THAT(events.log, ElementsAre("progress 512/2048", "progress 2048/2048", "complete"));
    EXPECT_EQ(loader->text(), "ZIPSIZE=2048");

    // Closing ends the transfer, and whatever it still says is not heard.
    loader->load(URLRequest("http://content.example/vum.zip"));
    // Copied before the close, so the test can still call them once the transfer is over.
    LoadReports late = network.reports;
    loader->close();
    EXPECT_TRUE(network.ended);
    late.error("connection reset");
    // Still the three events of the first load: the late error added nothing.
    EXPECT_EQ(events.log.size(), 3u);
}

TEST_F(Loading, TransportErrorsAndNoNetwork)
{
    auto loader = std::make_shared<URLLoader>();
    Recorder events;
    events.listen(*loader);
    loader->load(URLRequest("http://content.example/vum.zip"));
    EXPECT_THAT(events.log, IsEmpty());
    // With no transport the load fails too, but not from inside load(): the error waits for the
    // runtime's next turn.
    advance(0);
    EXPECT_THAT(events.log, ElementsAre("ioError")) << "no transport installed";

    FakeNetwork network;
    network.install();
    // The capital scheme must still be recognised as a network address, or the request would not
    // reach the transport.
    loader->load(URLRequest("HTTPS://content.example/vum.zip"));
    ASSERT_EQ(network.requests.size(), 1u);
    network.reports.error("host not found");
    EXPECT_THAT(events.log, ElementsAre("ioError", "ioError"));
}

// A remote address has no local path, and an empty one gives an empty path, not the application
// directory. The app: forms with one and three slashes are equal, and a file URL is
// percent-decoded, so "a%20b.txt" becomes "a b.txt".
TEST(URLLoaderAddresses, TellsLocalFromRemote)
{
    setApplicationDirectoryPath("/app");
    struct Case {
        std::string_view url;
        bool remote;
        std::string path;
    };
    const Case cases[] = {
        { "http://x/y", true, "" },
        { "HTTPS://x/y", true, "" },
        { "modules/Naam_a.so", false, "/app/modules/Naam_a.so" },
        { "app:/music/intro.mp3", false, "/app/music/intro.mp3" },
        { "app:///music/intro.mp3", false, "/app/music/intro.mp3" },
        { "file:///docs/a%20b.txt", false, "/docs/a b.txt" },
        { "/abs/file.txt", false, "/abs/file.txt" },
        { "", false, "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(URLLoader::isRemote(c.url), c.remote) << c.url;
        EXPECT_EQ(URLLoader::localPath(c.url), c.path) << c.url;
    }
    // This test has no fixture to clean up after it, so it clears the process-wide directory
    // itself.
    setApplicationDirectoryPath({});
}
