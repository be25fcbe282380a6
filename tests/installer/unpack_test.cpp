/*
 * Drives the asset installer through unpacking a zip and checks what ends up on disk, on the
 * screen and in the reports to the host. The synthetic tests build an archive in memory, store it
 * in the documents folder, start the installer and then step the harness clock frame by frame.
 * Unpacking handles three entries a frame and needs one frame more to write the marker and report,
 * so n entries take n/3 frames rounded up, plus one: 9 entries need 4 frames and 11 need 5. The
 * frame counts in the tests rest on this, and change with it.
 */
#include "InstallerTestSupport.h"
#include "support/ZipClaims.h"

using namespace installertest;
using State = vk::AssetDownloader::State;

class InstallerUnpack : public InstallerTest {
protected:
    void TearDown() override
    {
        // The query is static state of the downloader, so it would outlast the test that set it.
        // The one set below also captures a loop variable by reference, which is gone by the time
        // the next test runs.
        vk::AssetDownloader::setFreeSpaceQuery(nullptr);
        InstallerTest::TearDown();
    }

    // Stores the archive at the top of the documents folder, carries its value and lets the
    // installer start unpacking it (the frame handler runs from the next frame on).
    void unpack(const std::string& archive)
    {
        carry(archive);
        spit(documents() / kZip, archive);
        start(int(archive.size()));
        harness->advance(500);
        // ASSERT_EQ returns from the function it stands in and therefore needs a void one, so this
        // helper cannot hand back a value.
        ASSERT_EQ(installer->state(), State::Unpacking);
    }

    // Every file and folder below a folder, as relative paths, folders ending in "/".
    static std::vector<std::string> tree(const fs::path& folder)
    {
        // A folder that doesn't exist gives an empty list, which the refusal cases rely on after
        // they have removed the content folder. Iteration order is unspecified, hence the sort; it
        // goes by byte value, so capitals come first and an expected list has to be written in
        // that order, "NOTES/" before "intro.txt".
        std::vector<std::string> out;
        if (!fs::exists(folder))
            return out;
        for (auto& e : fs::recursive_directory_iterator(folder))
            out.push_back(e.path().lexically_relative(folder).generic_string() + (e.is_directory() ? "/" : ""));
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(InstallerUnpack, NamesAreSplitIntoFolderAndFile)
{
    removeOnStatus = false;
    // The last part of a name decides: without a dot it is taken as a folder, even when the entry
    // holds data, so "NOTES" and "modules/README" end up as empty folders. A dot earlier in the
    // path, as in "pics/a.b/c.png", doesn't make a file of that part. Backslashes separate like
    // slashes, and the one-character name "x" leaves nothing behind.
    unpack(makeZip({
        { "sounds/afr/", "", Entry::Folder },
        { "sounds/afr/woord.mp3", "woord" },
        { "modules/README", "read me" },
        { "intro.txt", "intro" },
        { "NOTES", "notes" },
        { "x", "one" },
        { "pics/a.b/c.png", "c" },
        { "old.pics/a.png", "a" },
        { "sounds\\eng\\cat.mp3", "cat" },
    }));
    harness->frames(4);
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE");
    std::vector<std::string> expected { "NOTES/", "intro.txt", "modules/", "modules/README/", "old.pics/",
        "old.pics/a.png", "pics/", "pics/a.b/", "pics/a.b/c.png", "sounds/", "sounds/afr/", "sounds/afr/woord.mp3",
        "sounds/eng/", "sounds/eng/cat.mp3", "vum_afr_1assetstatus.dat", "vumcontent_afr.zip" };
    auto found = tree(content());
    // The stored archive is at the top of the documents folder, not here.
    expected.erase(std::find(expected.begin(), expected.end(), "vumcontent_afr.zip"));
    EXPECT_EQ(found, expected);
    EXPECT_EQ(slurp(content() / "sounds/afr/woord.mp3"), "woord");
    EXPECT_EQ(slurp(content() / "pics/a.b/c.png"), "c");
    EXPECT_EQ(slurp(content() / "sounds/eng/cat.mp3"), "cat");
    // Written: woord.mp3, intro.txt, c.png, a.png, cat.mp3 of 9 entries.
    EXPECT_EQ(body(), "56% of asset files installed.");
}

TEST_F(InstallerUnpack, HostileNamesNeverLeaveTheContentFolder)
{
    // A folder beside the content folder that a link in it points to.
    fs::create_directories(root / "outside");
    fs::create_directories(content());
    fs::create_directory_symlink(root / "outside", content() / "escape");
    removeOnStatus = false;
    // The names cover absolute paths, climbing with either separator, drive prefixes with and
    // without a slash, a link entry, and a path through a link that is already on disk. Such
    // entries are skipped, not moved to a tamer place inside the content folder, and the rest of
    // the archive still installs.
    unpack(makeZip({
        { "/etc/evil.txt", "abs" },
        { "\\evil.txt", "abs" },
        { "../evil.txt", "up" },
        { "a/../../evil.txt", "up" },
        { "sub\\..\\..\\..\\evil.txt", "up" },
        { "C:/evil.txt", "drive" },
        { "C:\\evil.txt", "drive" },
        { "D:evil.txt", "drive" },
        { "link.txt", "../../../outside", Entry::Link },
        { "escape/evil.txt", "through a link" },
        { "good.txt", "good" },
    }));
    harness->frames(5);
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE");
    // Needs its own check because tree() would not show a file there: the directory iterator lists
    // a link to a folder but does not descend into it. For the same reason "escape/" appears alone
    // in the list below.
    EXPECT_TRUE(fs::is_empty(root / "outside"));
    EXPECT_FALSE(fs::exists(root / "evil.txt"));
    EXPECT_FALSE(fs::exists(documents() / "evil.txt"));
    EXPECT_FALSE(fs::exists(content() / "link.txt"));
    std::vector<std::string> expected { "escape/", "good.txt", "vum_afr_1assetstatus.dat" };
    // 1 of 11 entries was written, 9.1 percent. Skipped entries stay in the total, so a finished
    // install can show far less than 100.
    EXPECT_EQ(tree(content()), expected);
    // Only the good file counts.
    EXPECT_EQ(body(), "9% of asset files installed.");
    for (auto& e : fs::recursive_directory_iterator(root))
        EXPECT_EQ(e.path().filename().string().find("evil"), std::string::npos) << e.path();
}

TEST_F(InstallerUnpack, FolderEntriesCountInTheTotalButNeverAsWritten)
{
    // Ten entries in all, the folder first. Frames 1 to 4 bring the written count to 2, 5, 8 and
    // 9, and frame 5 reports, which is why three more frames follow the 50 percent check.
    std::vector<Entry> entries { { "pics/", "", Entry::Folder } };
    for (int i = 0; i < 9; ++i)
        entries.push_back({ "pics/p" + std::to_string(i) + ".jpg", "jpg" });
    removeOnStatus = false;
    unpack(makeZip(entries));
    harness->frames(1);
    EXPECT_EQ(body(), "20% of asset files installed."); // the first frame: a folder and two files
    harness->frames(1);
    EXPECT_EQ(body(), "50% of asset files installed.");
    harness->frames(3);
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE");
    EXPECT_EQ(body(), "90% of asset files installed.");
    EXPECT_EQ(gauge(), "installbar 0.9");
}

TEST_F(InstallerUnpack, ThreeEntriesAFrameAndTheMarkerOnTheFrameAfterTheLast)
{
    removeOnStatus = false;
    std::vector<Entry> entries;
    for (int i = 0; i < 7; ++i)
        entries.push_back({ "f" + std::to_string(i) + ".txt", "data" });
    unpack(makeZip(entries));
    // Starting to unpack writes nothing by itself: the gauge stays empty until the first frame has
    // run.
    EXPECT_EQ(gauge(), "empty");
    EXPECT_EQ(buttons(), "");
    // Seven entries take frames 1 to 3; the marker comes with frame 4.
    for (int frame = 1; frame <= 3; ++frame) {
        harness->frames(1);
        EXPECT_FALSE(fs::exists(marker())) << frame;
        EXPECT_EQ(installer->state(), State::Unpacking) << frame;
    }
    // All files being written is not yet the end of the install: the text reaches 100 percent a
    // frame before the marker exists.
    EXPECT_EQ(body(), "100% of asset files installed.");
    harness->frames(1);
    EXPECT_TRUE(fs::exists(marker()));
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE");
    harness->frames(3);
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE") << "reported once";
}

TEST_F(InstallerUnpack, AnArchiveWithoutEntriesIsInstalledOnTheFirstFrame)
{
    removeOnStatus = false;
    unpack(makeZip({}));
    harness->frames(1);
    EXPECT_TRUE(fs::exists(marker()));
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE");
    // With no entries the share would be 0 of 0, which has to come out as 100 percent. An empty
    // archive counts as installed, unlike one that has entries of which none could be written.
    EXPECT_EQ(body(), "100% of asset files installed.");
}

TEST_F(InstallerUnpack, FilesThatCannotBeWrittenAreSkippedAndTheMarkerIsStillWritten)
{
    // A plain file where a folder has to go.
    spit(content() / "sounds", "in the way");
    // The folder "sounds/afr" can't be made below a plain file, so the first entry fails. The
    // second one is written, and that is enough for the install to complete.
    unpack(makeZip({ { "sounds/afr/kat.mp3", "kat" }, { "intro.txt", "intro" } }));
    harness->frames(2);
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE");
    EXPECT_EQ(slurp(content() / "intro.txt"), "intro");
    EXPECT_EQ(slurp(content() / "sounds"), "in the way");
    EXPECT_TRUE(fs::exists(marker()));
}

TEST_F(InstallerUnpack, AnArchiveThatWouldNotFitIsRefusedBeforeAnythingIsWritten)
{
    // Three small entries that claim 400 MB each: more than an archive may unpack to.
    std::string tooMuch
        = makeZip({ { "sounds/a.mp3", "aaaa" }, { "sounds/b.mp3", "bbbb" }, { "sounds/c.mp3", "cccc" } });
    // Only the declared size changes, in place; the data stay four bytes long. The refusal
    // therefore has to come from adding up the claims before unpacking.
    for (const char* name : { "sounds/a.mp3", "sounds/b.mp3", "sounds/c.mp3" })
        ASSERT_TRUE(testsupport::claimSize(tooMuch, name, 400u << 20));
    // A small archive, for a documents folder that has room for it or not.
    std::string small = makeZip({ { "sounds/a.mp3", std::string(10000, 'a') } });
    // The 10000-byte file must fit on top of the reserve: reserve + 9999 is one byte short and is
    // refused, reserve + 10000 fits exactly. An empty optional means the free space is unknown,
    // and that does not stop an install.
    const std::uint64_t reserve = vk::AssetDownloader::kFreeSpaceReserve;
    struct Case {
        const char* what;
        const std::string& archive;
        std::optional<std::uint64_t> freeSpace;
        bool installs;
    };
    for (const Case& c : { Case { "claims over the limit", tooMuch, std::nullopt, false },
             Case { "no room", small, reserve + 9999, false }, Case { "room", small, reserve + 10000, true },
             Case { "room unknown", small, std::nullopt, true } }) {
        SCOPED_TRACE(c.what);
        vk::AssetDownloader::setFreeSpaceQuery([&](const platform::File& folder) {
            EXPECT_EQ(folder, platform::File::documentsDirectory());
            return c.freeSpace;
        });
        // Each case starts from nothing. Otherwise the file from the "room" case would still
        // satisfy the size check of the case after it, and old reports would show up in joined().
        fs::remove_all(content());
        reports.clear();
        removeOnStatus = false;
        carry(c.archive);
        spit(documents() / kZip, c.archive);
        start(int(c.archive.size()));
        harness->advance(500);
        harness->frames(3);
        if (c.installs) {
            EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE");
            EXPECT_EQ(fs::file_size(content() / "sounds/a.mp3"), 10000u);
        } else {
            EXPECT_EQ(installer->state(), State::InvalidArchive);
            EXPECT_EQ(title(), "Error detected - Invalid data file.");
            EXPECT_EQ(buttons(), "retrybut@-50 cancelbut@50");
            EXPECT_EQ(joined(), "DOWNLOAD:");
            EXPECT_TRUE(tree(content()).empty()) << "nothing was written";
        }
        // The next case starts an installer of its own, so this one leaves the stage first.
        harness->stage().removeChild(installer);
    }
}

TEST_F(InstallerUnpack, AnEntryThatLiesAboutItsSizeIsNeverPutInPlace)
{
    std::string archive = makeZip({ { "sounds/fewer.mp3", std::string(5000, 'f') },
        { "sounds/more.mp3", std::string(5000, 'm') }, { "sounds/true.mp3", std::string(5000, 't') } });
    // A claim of 300 MB is still under the limit for an archive, so this entry gets past the check
    // up front and the mismatch only shows while unpacking. The two claims err in opposite
    // directions: one entry holds less than it says, the other more.
    ASSERT_TRUE(testsupport::claimSize(archive, "sounds/fewer.mp3", 300u << 20));
    ASSERT_TRUE(testsupport::claimSize(archive, "sounds/more.mp3", 100));
    removeOnStatus = false;
    testing::internal::CaptureStderr();
    unpack(archive);
    harness->frames(2);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE");
    // Only the true entry is there; no part of the others, and no temporary file, is left.
    std::vector<std::string> expected { "sounds/", "sounds/true.mp3", "vum_afr_1assetstatus.dat" };
    EXPECT_EQ(tree(content()), expected);
    EXPECT_NE(log.find("\"sounds/fewer.mp3\": holds 5000 bytes, not the 314572800 it claims"), std::string::npos)
        << log;
    EXPECT_NE(log.find("\"sounds/more.mp3\": holds more bytes than the 100 it claims"), std::string::npos) << log;
    // A wrong size must be logged with its own reason, not with a library's "No error" text.
    EXPECT_EQ(log.find("No error"), std::string::npos) << log;
}

TEST_F(InstallerUnpack, AnArchiveOfWhichNothingCouldBeUnpackedIsInvalid)
{
    removeOnStatus = false;
    // All three are skipped in frame 1; frame 2, where the marker would otherwise be written,
    // finds that nothing was and turns the archive down.
    unpack(makeZip({ { "../evil.txt", "up" }, { "/etc/evil.txt", "abs" }, { "x", "one character" } }));
    harness->frames(2);
    EXPECT_EQ(installer->state(), State::InvalidArchive);
    EXPECT_EQ(joined(), "DOWNLOAD:") << "not reported installed";
    EXPECT_FALSE(fs::exists(marker()));
    EXPECT_EQ(buttons(), "retrybut@-50 cancelbut@50");
    // Retry fetches a fresh archive rather than reading the same one again.
    tap("retrybut");
    // The archive was put on disk by the test, so the one GET counted here comes from the retry.
    EXPECT_EQ(network->count("GET"), 1u);
}

TEST_F(InstallerUnpack, TheRealPackageOfTheBuildInstalls)
{
    fs::path app = VK_TEST_APP_DIR;
    std::string cif = slurp(app / "contentinfo_afr.cif");
    // The package name starts at offset 8 of the first line and runs to its CRLF: with the line
    // end at offset 30, the name is the 22 characters between.
    std::string zipName = cif.substr(8, cif.find("\r\n") - 8);
    std::string pkg = slurp(app / "data_afr" / zipName);
    ASSERT_FALSE(pkg.empty());
    // Checks that the build's checksum file matches its package, hex digest plus newline, before
    // that file is used below in place of a value from carry().
    ASSERT_EQ(slurp(app / "contentinfo_afr.sha256"), sha256(pkg) + "\n");
    spit(root / "app" / "contentinfo_afr.sha256", slurp(app / "contentinfo_afr.sha256"));
    spit(documents() / kZip, pkg);
    start(int(pkg.size()));
    harness->advance(500);
    // Three entries a frame: the package grows with the content, so frames run until the
    // installer reports, within a cap far above any real package.
    for (int frame = 0; frame < 20000 && joined().find("STATUS:") == std::string::npos; ++frame)
        harness->frames(1);
    // Also catches a run that hit the frame cap or ended with another status, as the whole text
    // must match.
    EXPECT_EQ(joined(), "DOWNLOAD: STATUS:DOWNLOADCOMPLETE");
    EXPECT_TRUE(fs::exists(content() / "sounds/funworking_a.mp3"));
    for (const char* folder : { "modules", "soundfx/mp3", "piclib_a", "piclib_e", "sounds/afr", "sounds/eng" })
        EXPECT_TRUE(fs::is_directory(content() / folder)) << folder;
}
