/*
 * Gives the installer tests their surroundings: a temporary folder tree, a stage, ZIP packages
 * built on demand and a network whose transfers finish only when the test says so. A test can call
 * carry() to lay down the expected hash, start() to put an installer on the stage, then the reply
 * methods and tap() to move it on, and read the outcome as short strings from title(), buttons(),
 * gauge() and joined(). Folder paths and the current network are global, so SetUp() sets them and
 * TearDown() clears them.
 */
#pragma once

#include "platform/Files.h"
#include "platform/Harness.h"
#include "platform/Runtime.h"
#include "platform/Sha256.h"
#include "platform/SimpleButton.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "support/TempFolder.h"
#include "vk/AssetDownloader.h"
#include "vk/AssetDownloaderNetwork.h"
#include "vk/StatusUpdateEvt.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace installertest {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, the same as an empty file; makeZip() relies
// on this.
inline std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the missing parent folders and replaces an existing file. The stream is a temporary, so
// it is closed, and the bytes are written out, before the function returns.
inline void spit(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

struct Entry {
    std::string name;
    std::string data;
    // With the default, { "a.txt", "text" } is a plain file. For a Link the data is the path it
    // points to; for a Folder it is ignored.
    enum Kind { File, Folder, Link } kind = File;
};

// A ZIP archive with exactly these entries, in this order, with their names as given (libzip
// stores hostile names as they are).
inline std::string makeZip(const std::vector<Entry>& entries)
{
    static int count = 0;
    // The process id keeps test processes running side by side apart, and the counter keeps calls
    // within one process apart.
    fs::path path = fs::temp_directory_path() / ("vk-zip-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_NE(z, nullptr);
    // libzip doesn't copy these buffers and reads them only in zip_close(), so they must live
    // until then. The vector gets its full size at once because growing it could move short
    // strings and leave libzip with stale pointers.
    std::vector<std::string> keep(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        zip_int64_t index;
        if (e.kind == Entry::Folder) {
            index = zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_RAW);
        } else {
            keep[i] = e.data;
            zip_source_t* src = zip_source_buffer(z, keep[i].data(), keep[i].size(), 0);
            index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_RAW);
        }
        EXPECT_GE(index, 0) << e.name << ": " << zip_strerror(z);
        if (e.kind == Entry::Link)
            zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    EXPECT_EQ(zip_close(z), 0);
    std::string bytes = slurp(path);
    fs::remove(path);
    if (bytes.empty()) // libzip writes no file for an archive without entries
        bytes = std::string("PK\5\6", 4) + std::string(18, '\0');
    return bytes;
}

inline std::string sha256(const std::string& bytes) { return platform::Sha256::hex(bytes.data(), bytes.size()); }

// A network whose replies the test gives by hand.
class FakeNetwork : public vk::AssetDownloaderNetwork {
public:
    // One recorded call. A POST fills only the text replies and a GET only the byte replies, so
    // the reply method a test uses must match the kind of the last request.
    struct Request {
        std::string method;
        std::string url;
        Fields fields;
        TextReplies text;
        ByteReplies bytes;
        // Shared with the Transfer handed to the installer. It turns false when that transfer is
        // destroyed, which is how the fake learns that the request was dropped; a reply alone
        // doesn't change it.
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };

    std::unique_ptr<vk::AssetDownloaderTransfer> postForm(
        const std::string& url, const Fields& fields, TextReplies replies) override
    {
        requests.push_back({ "POST", url, fields, std::move(replies), {} });
        return std::make_unique<Transfer>(requests.back().alive);
    }
    std::unique_ptr<vk::AssetDownloaderTransfer> getBytes(const std::string& url, ByteReplies replies) override
    {
        requests.push_back({ "GET", url, {}, {}, std::move(replies) });
        return std::make_unique<Transfer>(requests.back().alive);
    }
    bool openPage(const std::string& url) override
    {
        pages.push_back(url);
        return true;
    }

    // Needs at least one request; lastAlive() is the one that copes with none.
    Request& last() { return requests.back(); }
    bool lastAlive() const { return !requests.empty() && *requests.back().alive; }
    std::size_t count(const std::string& method) const
    {
        std::size_t n = 0;
        for (auto& r : requests)
            n += r.method == method;
        return n;
    }

    // Each reply goes to the last request if the installer still holds it.
    void replyText(const std::string& text)
    {
        // A copy, because the callback may make the installer send its next request. That grows
        // the vector and could move or destroy the very callback being run.
        auto r = last();
        if (*r.alive)
            r.text.done(text);
    }
    void failText(const std::string& reason = "connection refused")
    {
        auto r = last();
        if (*r.alive)
            r.text.failed(reason);
    }
    void progress(std::uint64_t loaded, std::uint64_t total)
    {
        auto r = last();
        if (*r.alive)
            r.bytes.progress(loaded, total);
    }
    void deliver(const std::string& bytes)
    {
        // Hands over the whole body at once without reporting progress; a test that wants the
        // gauge to move calls progress() first.
        auto r = last();
        if (*r.alive)
            r.bytes.done(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    void failBytes(const std::string& reason = "connection reset")
    {
        auto r = last();
        if (*r.alive)
            r.bytes.failed(reason);
    }

    std::vector<Request> requests;
    std::vector<std::string> pages;

private:
    struct Transfer : vk::AssetDownloaderTransfer {
        explicit Transfer(std::shared_ptr<bool> a)
            : alive(std::move(a))
        {
        }
        // Letting go of the transfer is the cancellation, so there is no separate call for it.
        ~Transfer() override { *alive = false; }
        std::shared_ptr<bool> alive;
    };
};

// A harness with its own documents, application and pre-installed folders, a fake network,
// and the installer's reports recorded in order ("STATUS:AVAILABLE", "DOWNLOAD:", "CANCEL").
class InstallerTest : public ::testing::Test {
protected:
    static constexpr const char* kBase = "Android/data/air.com.kestrum.tavio.vum/files/";
    static constexpr const char* kZip = "vumcontent_afr.zip";
    static constexpr const char* kId = "vum_afr_1";

    // No installer is created here, so a test can still lay out files or change removeOnStatus
    // before it calls start().
    void SetUp() override
    {
        temp = std::make_unique<vk::test::TempFolder>("vk-installer");
        root = temp->path();
        fs::create_directories(root / "documents");
        fs::create_directories(root / "app");
        fs::create_directories(root / "system");
        platform::setDocumentsDirectoryPath((root / "documents").string());
        platform::setApplicationDirectoryPath((root / "app").string());
        harness = std::make_unique<platform::Harness>();
        network = std::make_shared<FakeNetwork>();
        vk::AssetDownloaderNetwork::setCurrent(network);
    }

    void TearDown() override
    {
        // The installer and the stage go before the network and the paths are withdrawn, and the
        // folder is deleted last.
        installer.reset();
        harness.reset();
        vk::AssetDownloaderNetwork::setCurrent(nullptr);
        platform::setDocumentsDirectoryPath("");
        platform::setApplicationDirectoryPath("");
        temp.reset();
    }

    fs::path documents() const { return root / "documents"; }
    fs::path content() const { return root / "documents" / kBase; }
    // The id runs straight into the suffix: vum_afr_1assetstatus.dat.
    fs::path marker() const { return content() / (std::string(kId) + "assetstatus.dat"); }

    // The package the application carries the integrity value of.
    void carry(const std::string& package)
    {
        // Writes the hash in hex with a line end. Carrying one package and delivering another
        // gives a mismatch.
        spit(root / "app" / vk::AssetDownloader::kIntegrityFile, sha256(package) + "\n");
    }

    std::shared_ptr<vk::AssetDownloader> start(
        int size, const std::string& url = "https://cdn.invalid/vum/vumcontent_afr.zip")
    {
        // The size is passed on as given and not worked out from a package, so a test can announce
        // a size that differs from what it delivers.
        installer = std::make_shared<vk::AssetDownloader>(url, kBase, (root / "system").string(), kZip, size, kId);
        for (const char* type : { vk::StatusUpdateEvt::STATUS, vk::StatusUpdateEvt::DOWNLOAD })
            installer->addEventListener(type, [this, type](platform::Event& e) {
                auto& s = static_cast<vk::StatusUpdateEvt&>(e);
                reports.push_back(
                    std::string(type == std::string(vk::StatusUpdateEvt::STATUS) ? "STATUS:" : "DOWNLOAD:") + s.text());
                // As the host does: every STATUS takes the installer off the display tree.
                if (removeOnStatus && type == std::string(vk::StatusUpdateEvt::STATUS) && installer->parent())
                    installer->parent()->removeChild(installer.get());
            });
        installer->addEventListener(platform::Event::CANCEL, [this](platform::Event&) { reports.push_back("CANCEL"); });
        // Comes after the listeners, so that reports raised on entering the stage are recorded
        // too.
        harness->stage().addChild(installer);
        return installer;
    }

    std::shared_ptr<platform::MovieClip> panel() const { return installer->child<platform::MovieClip>("mbox"); }
    std::string text(const char* name) const
    {
        auto p = panel();
        auto t = p ? p->child<platform::TextField>(name) : nullptr;
        return t ? t->text() : "<none>";
    }
    std::string title() const { return text("titletxt"); }
    std::string body() const { return text("bodytxt"); }

    // The buttons that show, each with its place: "retrybut@-50 cancelbut@50".
    std::string buttons() const
    {
        std::string out;
        auto p = panel();
        // The order is that of this list and not of the places on the screen. Positions lose their
        // fraction: -50.5 reads as -50.
        for (const char* name : { "okbut", "retrybut", "cancelbut" }) {
            auto b = p ? p->child<platform::DisplayObject>(name) : nullptr;
            if (b && b->visible())
                out += (out.empty() ? "" : " ") + std::string(name) + "@" + std::to_string(int(b->x()));
        }
        return out;
    }

    // The bar that shows and its scale ("bar 0.25"), "empty" when the gauge shows no bar (every
    // bar at 0), or "hidden" when the gauge is hidden.
    std::string gauge() const
    {
        auto p = panel();
        auto g = p ? p->child<platform::DisplayObjectContainer>("gauge") : nullptr;
        // A missing panel or gauge also reads as "hidden".
        if (!g || !g->visible())
            return "hidden";
        std::string out;
        for (const char* name : { "bar", "installbar", "errorbar" }) {
            auto b = g->child<platform::DisplayObject>(name);
            if (b && b->visible()) {
                std::ostringstream s;
                s << (out.empty() ? "" : " ") << name << " " << b->scaleX();
                out += s.str();
            }
        }
        return out.empty() ? "empty" : out;
    }

    // Taps a button of the panel at its centre, as a finger would.
    void tap(const char* name)
    {
        auto p = panel();
        // A failed ASSERT ends only tap(); the calling test goes on unless it checks for the
        // failure itself.
        ASSERT_TRUE(p) << "no panel to tap " << name;
        auto b = p->child<platform::DisplayObject>(name);
        ASSERT_TRUE(b && b->visible()) << name << " does not show";
        // Bounds in stage coordinates, since the tap is given in them: x 100 and width 40 put the
        // finger at 120.
        auto r = b->getBounds(&harness->stage());
        harness->tap(r.x + r.width / 2, r.y + r.height / 2);
    }

    // Gives the reports in order with a space between them, such as "DOWNLOAD: STATUS:AVAILABLE",
    // or an empty string if there were none.
    std::string joined() const
    {
        std::string out;
        for (auto& r : reports)
            out += (out.empty() ? "" : " ") + r;
        return out;
    }

    std::unique_ptr<vk::test::TempFolder> temp;
    fs::path root;
    std::unique_ptr<platform::Harness> harness;
    std::shared_ptr<FakeNetwork> network;
    std::shared_ptr<vk::AssetDownloader> installer;
    // start() doesn't clear this, so a second installer in the same test adds to the first one's
    // reports.
    std::vector<std::string> reports;
    // Set to false to leave the installer on the stage after a STATUS, so that its panel can still
    // be tapped.
    bool removeOnStatus = true;
};

} // namespace installertest
