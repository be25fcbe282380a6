/*
 * Runs the installer against a real HTTP server on the local machine, so that the size query, the
 * download and its failures pass through actual sockets. The fixture builds a package, places it
 * in the server's folder and gives the application its integrity value. A test then calls serve(),
 * start() and a tap on OK, in that order, because the download address contains the port that the
 * server reports once it is up. Replies arrive in real time, so until() pumps the runtime until a
 * condition holds.
 */
#include "InstallerTestSupport.h"

#include "platform/Device.h"
#include "vk/AssetDownloaderText.h"
#include "vk/ContentSettings.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace installertest;
using State = vk::AssetDownloader::State;

namespace {

// tools/contentserver.py on 127.0.0.1, started for one test and stopped by it (it also stops by
// itself after a minute).
class ContentServer {
public:
    // Leaves the port at 0 when the pipe, the fork or the server's start fails; serve() turns that
    // 0 into a test failure.
    ContentServer(const fs::path& root, const fs::path& log, std::vector<std::string> options)
    {
        std::vector<std::string> args { "python3", VK_CONTENT_SERVER_TOOL, "--root", root.string(), "--log",
            log.string(), "--lifetime", "60" };
        args.insert(args.end(), options.begin(), options.end());
        int out[2];
        if (pipe(out) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        // With the parent's write end closed, a child that dies early ends the pipe: read returns
        // 0 and the loop stops at once instead of waiting out the timeout.
        close(out[1]);
        // The first line is the port; a server that says nothing within 10 s has failed.
        std::string line;
        pollfd p { out[0], POLLIN, 0 };
        char c;
        while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0 && read(out[0], &c, 1) == 1)
            line += c;
        close(out[0]);
        m_port = std::atoi(line.c_str());
    }
    ~ContentServer()
    {
        // A pid of -1 must not reach kill, which would then signal every process it may. Waiting
        // reaps the child, so the server is gone when the destructor returns.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    int port() const { return m_port; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

} // namespace

class InstallerOverHttp : public InstallerTest {
protected:
    void SetUp() override
    {
        InstallerTest::SetUp();
        // With no test network set, the requests leave the process; the first test finds them in
        // the server's log.
        vk::AssetDownloaderNetwork::setCurrent(nullptr);
        fs::create_directories(root / "server");
        // Bytes that do not compress, so the package is large enough to come in many parts.
        std::string noise(600000, '\0');
        // A xorshift generator with a fixed seed gives the same package on every run. The seed
        // must not be 0, since shifts and xors of 0 stay 0.
        std::uint32_t x = 2463534242u;
        for (char& c : noise) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            c = char(x);
        }
        pkg = makeZip({ { "modules/", "", Entry::Folder }, { "modules/lees.so", noise },
            { "sounds/afr/kat.mp3", noise.substr(0, 150000) }, { "intro.txt", "hallo" } });
        spit(root / "server" / kZip, pkg);
        carry(pkg);
    }
    void TearDown() override
    {
        unsetenv("VUM_CONTENT_SERVER");
        server.reset();
        InstallerTest::TearDown();
    }

    // Points the size query at a new server, which starts before the assignment destroys the
    // previous one. A failed assertion leaves this helper alone, not the test that called it.
    void serve(std::vector<std::string> options = {})
    {
        server = std::make_unique<ContentServer>(root / "server", root / "server.log", std::move(options));
        ASSERT_GT(server->port(), 0) << "the content server did not start";
        setenv("VUM_CONTENT_SERVER", server->base().c_str(), 1);
    }

    std::string url() const { return server->base() + "/vum/" + kZip; }

    // Runs the loop until `done` holds or 15 s have passed on the wall clock.
    bool until(const std::function<bool()>& done)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // The condition is tested before the deadline, so one that already holds returns true
        // without a wait.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            harness->runtime().runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::string pkg;
    std::unique_ptr<ContentServer> server;
};

TEST_F(InstallerOverHttp, SizeQueryDownloadAndInstall)
{
    serve();
    // The size -1 means unknown, which makes the installer ask the server before it downloads.
    start(-1, url());
    tap("okbut");
    ASSERT_TRUE(until([&] { return fs::exists(content() / kZip); })) << title() << ": " << body();
    EXPECT_EQ(body(),
        "100% complete\r" + vk::assetdownloader::sizeText(pkg.size()) + " of "
            + vk::assetdownloader::sizeText(pkg.size()));
    EXPECT_EQ(slurp(content() / kZip), pkg);
    harness->advance(500);
    harness->frames(3);
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE");
    EXPECT_EQ(fs::file_size(content() / "modules/lees.so"), 600000u);

    std::string log = slurp(root / "server.log");
    EXPECT_NE(log.find("\"method\": \"POST\", \"path\": \"/apps-zolt/getzipfilesize.php\", \"fields\": {\"filename\": "
                       "\"vumcontent_afr.zip\", \"random\": \""),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("\"path\": \"/vum/vumcontent_afr.zip?random="), std::string::npos) << log;
}

TEST_F(InstallerOverHttp, ReplyCodeOpensTheEditionPageAndCloses)
{
    // A reply of 101 lies in the range of codes 100 to 109, so it is not taken as a size and the
    // installer closes.
    serve({ "--code", "101" });
    start(-1, url());
    tap("okbut");
    ASSERT_TRUE(until([&] { return installer->state() == State::Closed; }));
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:NOTINSTALLED CANCEL");
    EXPECT_EQ(
        platform::Device::openedUrls(), std::vector<std::string> { vk::ContentSettings::current().editionPage(101) });
}

TEST_F(InstallerOverHttp, ServerWithoutALengthStillShowsProgress)
{
    serve({ "--no-length" });
    start(int(pkg.size()), url());
    tap("okbut");
    ASSERT_TRUE(until([&] { return fs::exists(content() / kZip); }));
    EXPECT_EQ(installer->state(), State::Downloading);
    EXPECT_EQ(body(),
        "100% complete\r" + vk::assetdownloader::sizeText(pkg.size()) + " of "
            + vk::assetdownloader::sizeText(pkg.size()));
}

TEST_F(InstallerOverHttp, FailuresOfTheTransfer)
{
    struct Case {
        const char* what;
        std::vector<std::string> options;
        int size;
        State state;
    };
    // A transfer that is refused or breaks off ends in Unable; a complete one of the wrong length
    // ends in DownloadError. The last two cases serve the whole package but expect one byte fewer
    // or more.
    for (const Case& c : {
             Case { "refused by the server", { "--get-status", "500" }, int(pkg.size()), State::Unable },
             Case { "cut short", { "--truncate", "100000" }, int(pkg.size()), State::Unable },
             Case { "longer than expected", {}, int(pkg.size()) - 1, State::DownloadError },
             Case { "shorter than expected", {}, int(pkg.size()) + 1, State::DownloadError },
         }) {
        harness->stage().removeChildren();
        fs::remove_all(content());
        serve(c.options);
        start(c.size, url());
        tap("okbut");
        EXPECT_TRUE(until([&] { return installer->state() == c.state; })) << c.what << ": " << title();
        EXPECT_FALSE(fs::exists(content() / kZip)) << c.what;
    }
    // Nothing answers on a port whose server has gone.
    int port = server->port();
    // The port was copied above because server is null from here on, which also rules out url().
    server.reset();
    harness->stage().removeChildren();
    fs::remove_all(content());
    start(int(pkg.size()), "http://127.0.0.1:" + std::to_string(port) + "/vum/" + kZip);
    tap("okbut");
    EXPECT_TRUE(until([&] { return installer->state() == State::Unable; }));
}
