/*
 * Checks which addresses may be opened in the browser and how the storage permission reports its
 * status. One browser test only looks at accepted and refused addresses, while the other sets a
 * small shell script as the browser command and reads back the arguments it received. The
 * permission tests begin with real folders and go on to scripted answers, whose delays are played
 * out by advancing the manual clock. The list of opened addresses, the script and the request
 * count start afresh with a new runtime, so several tests reset it halfway.
 */
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/StoragePermission.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace platform;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

struct TempFolder : vk::test::TempFolder {
    TempFolder()
        : vk::test::TempFolder("vum-device")
    {
    }
};

// A file that cannot be opened gives an empty string instead of an error, so output that never
// appeared shows up as a failed comparison.
std::string readAll(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

class Browser : public RuntimeTest { };

TEST_F(Browser, TakesOnlyWebAddresses)
{
    // The scheme may be in capitals and a port or query is fine. Refused are other schemes, a
    // missing host, a blank or line break inside the address, and anything before the scheme, such
    // as a dash that a command could take for an option.
    const std::pair<const char*, bool> cases[] = {
        { "https://www.example.org/afrikaans/", true },
        { "HTTP://example.org", true },
        { "http://127.0.0.1:8080/a?b=1&c=%20", true },
        { "https://example.org/$(reboot);x", true }, // harmless: no shell ever reads it
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "mailto:a@example.org", false },
        { "http://", false },
        { "https:///path", false },
        { "http://exa mple.org", false },
        { "http://example.org/\n--new-window", false },
        { "-http://example.org", false },
        { "", false },
    };
    // Kept in table order, because the list of opened addresses is compared entry by entry.
    std::vector<std::string> accepted;
    for (auto& [url, ok] : cases) {
        EXPECT_EQ(Device::openInBrowser(url), ok) << url;
        if (ok)
            accepted.push_back(url);
    }
    // Under the manual clock nothing is started; the addresses are only kept.
    EXPECT_EQ(Device::openedUrls(), accepted);
    // The fixture's pointer has to follow the new runtime, which starts with no opened addresses.
    runtime = &Runtime::reset(std::make_unique<ManualClock>());
    EXPECT_TRUE(Device::openedUrls().empty());
}

TEST_F(Browser, StartsTheOpenerWithTheAddressAsItsOneArgument)
{
    TempFolder dir;
    fs::path out = dir.path() / "args";
    fs::path opener = dir.path() / "opener";
    {
        // The inner block closes the stream before the script is run. Until then the text may
        // still sit in the buffer, and Linux refuses to execute a file that is open for writing.
        std::ofstream script(opener);
        // The script writes the number of its arguments, a bar and the first argument. It writes
        // to a .tmp name and then renames, so the waiting loop below cannot find a half-written
        // file under the final name.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".tmp' && mv '" << out.string()
               << ".tmp' '" << out.string() << "'\n";
    }
    // Without the execute bit the script could not be started.
    fs::permissions(opener, fs::perms::owner_all);
    Device::setBrowserCommand(opener.string());
    // A shell would split this at the semicolon and the ampersand and would run the two id
    // commands. Coming back unchanged with a count of 1 shows that it was passed as a single plain
    // argument.
    const std::string url = "https://example.org/?q=a;b&c=$(id)|`id`";
    ASSERT_TRUE(Device::openInBrowser(url));
    // The opener is a separate process, so this waits in real time and not on the manual clock.
    // After five seconds the loop gives up and the comparison fails, so the test cannot hang here.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fs::exists(out) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readAll(out), "1|" + url);

    // The address is fine this time; the false comes from a command that cannot be started.
    Device::setBrowserCommand((dir.path() / "no-such-opener").string());
    EXPECT_FALSE(Device::openInBrowser("https://example.org/"));
}

class Permission : public RuntimeTest {
protected:
    std::vector<std::string> events;
    // Logs each status event as the time and the status name, such as "50 denied". The cast relies
    // on this event type being sent as a PermissionEvent.
    void listen(StoragePermission& p)
    {
        p.addEventListener(PermissionEvent::PERMISSION_STATUS, [this](Event& e) {
            events.push_back(
                std::to_string(getTimer()) + " " + permissionStatusName(static_cast<PermissionEvent&>(e).status()));
        });
    }
};

TEST_F(Permission, OnTheDesktopItIsGrantedWhenTheFolderCanBeWritten)
{
    TempFolder dir;
    // Neither docs nor below exists yet; by the time the status has been read, both have been
    // made.
    StoragePermission writable((dir.path() / "docs" / "below").string());
    EXPECT_EQ(writable.status(), PermissionStatus::Granted);
    EXPECT_TRUE(fs::is_directory(dir.path() / "docs" / "below"));
    EXPECT_TRUE(fs::is_empty(dir.path() / "docs" / "below")); // the probe file is gone again

    // Below a plain file no folder can be made, whoever runs the test.
    std::ofstream(dir.path() / "plain") << "x";
    StoragePermission blocked((dir.path() / "plain" / "docs").string());
    EXPECT_EQ(blocked.status(), PermissionStatus::Denied);

    listen(writable);
    listen(blocked);
    // True means that the request was made, not that it was granted: the blocked folder gives true
    // as well.
    EXPECT_TRUE(writable.request());
    EXPECT_TRUE(blocked.request());
    EXPECT_TRUE(events.empty()); // answers come on a later turn
    // Gives the runtime a turn without moving the time, so both entries carry the stamp 0.
    advance(0);
    EXPECT_THAT(events, ElementsAre("0 granted", "0 denied"));
    EXPECT_EQ(StoragePermission::requestCount(), 2);

    // Without a folder of its own it asks about the documents folder.
    setDocumentsDirectoryPath((dir.path() / "plain" / "documents").string());
    EXPECT_EQ(StoragePermission().status(), PermissionStatus::Denied);
    setDocumentsDirectoryPath((dir.path() / "documents").string());
    EXPECT_EQ(StoragePermission().folder(), (dir.path() / "documents").string());
    EXPECT_EQ(StoragePermission().status(), PermissionStatus::Granted);
    // The setting is process-wide and would otherwise still point into the removed temporary
    // folder in later tests.
    setDocumentsDirectoryPath("");
}

TEST_F(Permission, ScriptedAnswers)
{
    using Answer = PermissionScript::Answer;
    using K = Answer::Kind;
    struct Case {
        const char* what;
        // A starting status, then the answers in order, each with a kind, a status and a delay in
        // milliseconds. The last answer serves for further requests too: one refusal after 50
        // meets requests at 0, 100 and 200 and gives events at 50, 150 and 250.
        PermissionScript script;
        int requests; // made at 0, 100, 200, ...
        PermissionStatus before;
        // False comes only from the answer that raises an error; a silent one still gives true but
        // sends no event.
        std::vector<bool> requestResults;
        std::vector<std::string> events;
        PermissionStatus after;
    };
    const Case cases[] = {
        { "granted at start", { PermissionStatus::Granted, {} }, 0, PermissionStatus::Granted, {}, {},
            PermissionStatus::Granted },
        { "not yet asked, then refused",
            { PermissionStatus::NotYetAsked, { { K::Status, PermissionStatus::Denied, 0 } } }, 1,
            PermissionStatus::NotYetAsked, { true }, { "0 denied" }, PermissionStatus::Denied },
        { "refused again and again", { PermissionStatus::Denied, { { K::Status, PermissionStatus::Denied, 50 } } }, 3,
            PermissionStatus::Denied, { true, true, true }, { "50 denied", "150 denied", "250 denied" },
            PermissionStatus::Denied },
        { "granted in the system dialog later",
            { PermissionStatus::Denied,
                { { K::Status, PermissionStatus::Denied, 10 }, { K::Status, PermissionStatus::Granted, 2000 } } },
            2, PermissionStatus::Denied, { true, true }, { "10 denied", "2100 granted" }, PermissionStatus::Granted },
        { "a request that raises an error", { PermissionStatus::Denied, { { K::Error } } }, 1, PermissionStatus::Denied,
            { false }, {}, PermissionStatus::Denied },
        { "never answered", { PermissionStatus::NotYetAsked, { { K::Silent } } }, 2, PermissionStatus::NotYetAsked,
            { true, true }, {}, PermissionStatus::NotYetAsked },
    };
    for (auto& c : cases) {
        runtime = &Runtime::reset(std::make_unique<ManualClock>());
        events.clear();
        StoragePermission::setScript(c.script);
        // With a script set, the folder does not decide: the first case is Granted with this same
        // path.
        StoragePermission permission("/nowhere/that/can/be/written");
        listen(permission);
        EXPECT_EQ(permission.status(), c.before) << c.what;
        std::vector<bool> results;
        for (int i = 0; i < c.requests; ++i) {
            // The callbacks refer to locals of this loop pass, so they must have run before it
            // ends. The last request is made at 200 and the latest answer comes at 2100, both well
            // within the 5000 below.
            runtime->callLater(100.0 * i, [&] { results.push_back(permission.request()); });
        }
        advance(5000);
        EXPECT_EQ(results, c.requestResults) << c.what;
        EXPECT_EQ(events, c.events) << c.what;
        EXPECT_EQ(permission.status(), c.after) << c.what;
        EXPECT_EQ(StoragePermission::requestCount(), c.requests) << c.what;
    }
}

TEST_F(Permission, TheSystemCanAnnounceAChangeToEveryListener)
{
    // The silent answer leaves the request of the first permission open, so the two events below
    // can only come from the announcement. The second permission hears it without having asked.
    StoragePermission::setScript({ PermissionStatus::Denied, { { PermissionScript::Answer::Kind::Silent } } });
    StoragePermission first("/a"), second("/b");
    listen(first);
    listen(second);
    EXPECT_TRUE(first.request());
    advance(1500);
    StoragePermission::announce(PermissionStatus::Granted);
    EXPECT_THAT(events, ElementsAre("1500 granted", "1500 granted"));
    EXPECT_EQ(first.status(), PermissionStatus::Granted);

    // An answer still on its way to a permission that has gone is dropped with it.
    StoragePermission::setScript(
        { PermissionStatus::Denied, { { PermissionScript::Answer::Kind::Status, PermissionStatus::Denied, 100 } } });
    {
        StoragePermission gone("/c");
        listen(gone);
        gone.request();
    }
    // Goes past the delay of 100, so a pending answer would have arrived by now; the log still
    // holds just the two announcements.
    advance(200);
    EXPECT_EQ(events.size(), 2u);

    // A fresh runtime has no script: the desktop rule applies again.
    runtime = &Runtime::reset(std::make_unique<ManualClock>());
    // No folder can be made under /proc, not even by root, so the probe has to fail.
    EXPECT_EQ(StoragePermission("/proc/no-such-folder").status(), PermissionStatus::Denied);
}
