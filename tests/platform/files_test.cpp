/*
 * Checks paths, reading, writing and copying of files, together with the settings that name the
 * application and documents folders. Path tests are pure text work, while the others use real
 * files in a temporary folder of their own. Plain File calls report failure by a false or empty
 * result. A FileCopy works in the background and reports by events, which reach its listeners when
 * the test calls settle(). Several tests list the folder afterwards to see that no temporary file
 * remains.
 */
#include "platform/Files.h"
#include "platform/LoaderThreads.h"
#include "support/LoaderFixture.h"
#include "support/RuntimeFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;
using platform::ByteArray;
using platform::File;
using platform::FileCopy;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A fresh folder per test, removed afterwards, whose files are reached as File objects.
class TempFolder : public vk::test::TempFolder {
public:
    TempFolder()
        : vk::test::TempFolder("vk-files")
    {
    }
    // Without an argument this is the temporary folder itself.
    File file(std::string_view relative = {}) const { return File(str()).resolvePath(relative); }
};

using vk::test::ScopedEnv;

// The folder settings are process-wide; every test that changes them puts them back.
class FolderSettings : public ::testing::Test {
protected:
    void TearDown() override
    {
        platform::setApplicationDirectoryPath({});
        platform::setDocumentsDirectoryPath({});
    }
};

// Plays the part of a command line. Unlike a real argv the list has no null pointer after its last
// entry, so the count alone marks the end.
std::vector<std::string> applyArgs(std::vector<const char*> args)
{
    return platform::applyFolderArguments(static_cast<int>(args.size()), args.data());
}

} // namespace

TEST_F(FolderSettings, FlagsWinOverTheEnvironment)
{
    // Holds for the scope of the variable. The second path ends in a slash, which is gone when the
    // setting is read back.
    ScopedEnv app("VUM_APP_DIR", "/env/app");
    ScopedEnv docs("VUM_DOCUMENTS_DIR", "/env/docs/");
    EXPECT_EQ(platform::applicationDirectoryPath(), "/env/app");
    EXPECT_EQ(platform::documentsDirectoryPath(), "/env/docs");

    // A value may follow as the next argument or after an equals sign. Flags that were understood
    // are taken out together with their values; the program name and the rest stay in their order.
    auto rest = applyArgs({ "vum", "--fullscreen", "--app-dir", "/flag/app", "--documents-dir=/flag/docs", "x" });
    EXPECT_EQ(rest, (std::vector<std::string> { "vum", "--fullscreen", "x" }));
    EXPECT_EQ(platform::applicationDirectoryPath(), "/flag/app");
    EXPECT_EQ(platform::documentsDirectoryPath(), "/flag/docs");
    EXPECT_EQ(File::documentsDirectory().resolvePath("sotrel/vum_students.dat").nativePath(),
        "/flag/docs/sotrel/vum_students.dat");

    // Clearing a setting goes back to the environment.
    platform::setDocumentsDirectoryPath({});
    EXPECT_EQ(platform::documentsDirectoryPath(), "/env/docs");
}

TEST_F(FolderSettings, FlagsWithoutValuesAreIgnored)
{
    ScopedEnv app("VUM_APP_DIR", "/env/app");
    // One flag has an empty value and the other is last with nothing after it. Both still
    // disappear from the arguments, and the application folder goes on coming from the
    // environment.
    auto rest = applyArgs({ "vum", "--documents-dir=", "--app-dir" });
    EXPECT_EQ(rest, (std::vector<std::string> { "vum" }));
    EXPECT_EQ(platform::applicationDirectoryPath(), "/env/app");
}

TEST_F(FolderSettings, DocumentsDefaultFollowsXdg)
{
    // A null value unsets the variable. It has to be out of the way, since it would win over the
    // default tested here.
    ScopedEnv docs("VUM_DOCUMENTS_DIR", nullptr);
    ScopedEnv home("HOME", "/home/kind");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data");
        EXPECT_EQ(platform::documentsDirectoryPath(), "/data/vum");
    }
    {
        // The XDG rules accept only absolute paths, so a relative one counts as not set and the
        // folder below HOME is used.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(platform::documentsDirectoryPath(), "/home/kind/.local/share/vum");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(platform::documentsDirectoryPath(), "/home/kind/.local/share/vum");
    }
}

TEST_F(FolderSettings, ApplicationDefaultIsTheBuiltFolder)
{
    ScopedEnv app("VUM_APP_DIR", nullptr);
    // The expected path goes through File too, so that both sides are normalised in the same way
    // before they are compared.
    EXPECT_EQ(platform::applicationDirectoryPath(), File(VK_TEST_APP_DIR).nativePath());
}

TEST(File, ResolvesPaths)
{
    // Nothing here has to exist: the paths are resolved as text, without looking at the disk.
    const File base("/base/folder");
    struct Case {
        std::string_view relative;
        std::string expected;
    };
    // Doubled and trailing slashes and single dots vanish, and two dots go up one level. Four
    // steps up from /base/folder reach the root after two and stay there. An absolute path
    // replaces the base altogether.
    const Case cases[] = {
        { "a/b.txt", "/base/folder/a/b.txt" },
        { "", "/base/folder" },
        { "a/", "/base/folder/a" },
        { "./a//b", "/base/folder/a/b" },
        { "a/../b", "/base/folder/b" },
        { "..", "/base" },
        { "../../../..", "/" },
        { "/etc/x", "/etc/x" },
        // A backslash is an ordinary character in a name here.
        { "a\\..\\x", "/base/folder/a\\..\\x" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(base.resolvePath(c.relative).nativePath(), c.expected) << c.relative;
}

TEST(File, NamesAndAddresses)
{
    File f("/docs/my pics/tekening 1.png");
    EXPECT_EQ(f.name(), "tekening 1.png");
    EXPECT_EQ(f.extension(), "png");
    EXPECT_EQ(f.parent().nativePath(), "/docs/my pics");
    // Blanks become %20 in the address but slashes stay. Building a File from the address decodes
    // it again and gives an equal object.
    EXPECT_EQ(f.url(), "file:///docs/my%20pics/tekening%201.png");
    EXPECT_EQ(File(f.url()), f);
    EXPECT_EQ(File("file:///sounds/afr/woord.mp3").nativePath(), "/sounds/afr/woord.mp3");
    // The root has no parent, so the result is an empty File and not the root again.
    EXPECT_EQ(File("/").parent().nativePath(), "");
    EXPECT_TRUE(File().empty());
    EXPECT_FALSE(File().exists());
    // A relative path is completed with the current folder when the File is made.
    EXPECT_EQ(File("relative").nativePath(), (fs::current_path() / "relative").string());
}

TEST(File, TellsWhatIsThere)
{
    TempFolder dir;
    File file = dir.file("data.bin");
    File folder = dir.file("folder");
    File missing = dir.file("missing");
    ASSERT_TRUE(file.writeText("12345"));
    ASSERT_TRUE(folder.createDirectory());

    EXPECT_TRUE(file.exists());
    EXPECT_FALSE(file.isDirectory());
    EXPECT_EQ(file.size(), 5u);

    EXPECT_TRUE(folder.exists());
    EXPECT_TRUE(folder.isDirectory());
    // A folder has no size, and neither has a missing file. The empty optional keeps both apart
    // from a file of 0 bytes.
    EXPECT_EQ(folder.size(), std::nullopt);

    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(missing.isDirectory());
    EXPECT_EQ(missing.size(), std::nullopt);
}

TEST(File, CreatesFoldersWithParents)
{
    TempFolder dir;
    File deep = dir.file("Android/data/app/files/sounds/afr");
    EXPECT_TRUE(deep.createDirectory());
    EXPECT_TRUE(deep.isDirectory());
    EXPECT_TRUE(deep.createDirectory()) << "an existing folder is fine";

    ASSERT_TRUE(dir.file("plain").writeText("x"));
    // Something of that name exists but is not a folder, so this fails, unlike the repeated call
    // above.
    EXPECT_FALSE(dir.file("plain").createDirectory());
    EXPECT_FALSE(dir.file("plain/below").createDirectory());
}

TEST(File, DeletesFilesAndFolders)
{
    TempFolder dir;
    File file = dir.file("a.txt");
    File folder = dir.file("sub");
    ASSERT_TRUE(file.writeText("x"));
    // The folder inner does not exist yet; writing makes the missing folders. It also gives the
    // recursive delete below more than one level to clear.
    ASSERT_TRUE(folder.resolvePath("inner/b.txt").writeText("y"));

    EXPECT_FALSE(folder.deleteFile()) << "deleteFile leaves folders alone";
    EXPECT_FALSE(file.deleteDirectory()) << "deleteDirectory leaves files alone";
    EXPECT_FALSE(folder.deleteDirectory()) << "a folder with content needs deleteContents";
    EXPECT_TRUE(folder.exists());

    EXPECT_TRUE(file.deleteFile());
    EXPECT_FALSE(file.exists());
    // Deleting what is not there counts as a failure, so a caller who does not mind must check
    // first or ignore the result.
    EXPECT_FALSE(file.deleteFile()) << "nothing left to delete";

    EXPECT_TRUE(folder.deleteDirectory(true));
    EXPECT_FALSE(folder.exists());
}

TEST(File, ReadsWholeFiles)
{
    TempFolder dir;
    EXPECT_EQ(dir.file("missing").readAll(), std::nullopt);
    EXPECT_EQ(dir.file().readAll(), std::nullopt) << "a folder is not read";

    // An empty file gives a value of length 0, whereas a missing one gives no value, so callers
    // can tell the two apart.
    ASSERT_TRUE(dir.file("empty").writeAll(ByteArray()));
    auto empty = dir.file("empty").readAll();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->length(), 0u);

    // The pattern runs through all 256 byte values, zero included: byte 37 is 259 - 256 = 3.
    // Stopping at a zero or translating line ends would show up in the comparison.
    std::vector<std::uint8_t> big(300000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(dir.file("big").writeAll(big));
    auto read = dir.file("big").readAll();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bytes(), big);
    // The position is at the start, so the caller can begin reading without rewinding.
    EXPECT_EQ(read->position(), 0u);
}

TEST(File, WritesReplaceThroughATemporaryFile)
{
    TempFolder dir;
    File target = dir.file("sotrel/vum_profile.dat");
    // The first text is longer on purpose. Writing over it in place would leave "new content,
    // rather long"; a replaced file holds just "new".
    ASSERT_TRUE(target.writeText("old content, rather long"));
    ASSERT_TRUE(target.writeText("new"));
    EXPECT_EQ(target.readText(), "new");
    // Nothing is left beside it.
    EXPECT_EQ(target.parent().listDirectory(), std::vector<File> { target });
}

// A batch of files written without waiting for each on the disk is put in place all the same, and
// one wait for the whole file system follows; a path not made yet waits on the folder above it.
TEST(File, ABatchOfFilesIsWaitedForOnceAtTheEnd)
{
    TempFolder dir;
    const std::string chunks[] = { "first ", "second" };
    for (const char* name : { "pages/one.png", "pages/two.png" }) {
        File target = dir.file(name);
        ASSERT_TRUE(target.writeChunks(
            [&](const File::ChunkSink& sink) {
                // The sink says whether a piece was taken. Joining the calls with && stops at the
                // first piece that fails and hands that result back to writeChunks.
                return sink({ reinterpret_cast<const std::uint8_t*>(chunks[0].data()), chunks[0].size() })
                    && sink({ reinterpret_cast<const std::uint8_t*>(chunks[1].data()), chunks[1].size() });
            },
            File::Sync::Later));
        EXPECT_EQ(target.readText(), "first second");
    }
    EXPECT_EQ(dir.file("pages").listDirectory().size(), 2u) << "no temporary file is left beside them";
    EXPECT_TRUE(dir.file("pages").syncFileSystem());
    EXPECT_TRUE(dir.file("not/made/yet").syncFileSystem());
}

TEST(File, FailedWritesKeepTheOldContent)
{
    TempFolder dir;
    ASSERT_TRUE(dir.file("folder/inside").writeText("x"));
    ASSERT_TRUE(dir.file("plain").writeText("keep"));

    // Refused even though the path exists and its parent can be written; the folder must still be
    // there afterwards.
    EXPECT_FALSE(dir.file("folder").writeText("y")) << "a folder is not replaced by a file";
    EXPECT_TRUE(dir.file("folder").isDirectory());
    EXPECT_FALSE(dir.file("plain/below").writeText("y")) << "a file cannot hold files";
    EXPECT_EQ(dir.file("plain").readText(), "keep");
    // An empty File names no place, so there is nothing to write to.
    EXPECT_FALSE(File().writeText("y"));
}

TEST(File, Copies)
{
    TempFolder dir;
    File source = dir.file("data_afr/content.zip");
    File target = dir.file("docs/content.zip");
    ASSERT_TRUE(source.writeText("archive bytes"));

    // The folder docs does not exist before this; the copy makes it.
    EXPECT_TRUE(source.copyTo(target));
    EXPECT_EQ(target.readText(), "archive bytes");

    ASSERT_TRUE(source.writeText("newer bytes"));
    // The source now differs from the target, so the next line can tell a refused copy from one
    // that went ahead.
    EXPECT_FALSE(source.copyTo(target)) << "no overwrite unless asked";
    EXPECT_EQ(target.readText(), "archive bytes");
    EXPECT_TRUE(source.copyTo(target, true));
    EXPECT_EQ(target.readText(), "newer bytes");

    EXPECT_FALSE(dir.file("missing").copyTo(dir.file("other")));
    // A copy that fails at its source must not leave an empty target behind.
    EXPECT_FALSE(dir.file("other").exists());
    EXPECT_EQ(target.parent().listDirectory(), std::vector<File> { target });
}

namespace {

class AsyncCopy : public LoaderTest {
protected:
    // Clears the log so that a test can use it for one copy after another. The reason is not
    // cleared and keeps the text of the last failure, so it means something only when the log
    // shows an ioError.
    void listen(FileCopy& copy)
    {
        m_log.clear();
        copy.addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { m_log.push_back("complete"); });
        copy.addEventListener(platform::ErrorEvent::IO_ERROR, [this](platform::Event& e) {
            m_log.push_back("ioError");
            m_reason = static_cast<platform::ErrorEvent&>(e).text();
        });
    }

    TempFolder dir;
    std::vector<std::string> m_log;
    std::string m_reason;
};

} // namespace

TEST_F(AsyncCopy, ReportsCompletionOnTheLoop)
{
    std::string archive(3 << 20, 'z'); // a few blocks
    ASSERT_TRUE(dir.file("data_afr/vum.zip").writeText(archive));
    auto copy = std::make_shared<FileCopy>();
    listen(*copy);
    copy->start(dir.file("data_afr/vum.zip"), dir.file("docs/vum.zip"));
    // Start returns while the copy is still counted as running. The log is empty however fast the
    // work goes, because the result is delivered by the loop in settle() and not from inside
    // start.
    EXPECT_TRUE(copy->running());
    EXPECT_THAT(m_log, IsEmpty());
    settle();
    EXPECT_THAT(m_log, ElementsAre("complete"));
    EXPECT_FALSE(copy->running());
    EXPECT_EQ(dir.file("docs/vum.zip").size(), archive.size());
}

TEST_F(AsyncCopy, ReportsFailures)
{
    ASSERT_TRUE(dir.file("there.zip").writeText("new"));
    ASSERT_TRUE(dir.file("taken.zip").writeText("old"));
    struct Case {
        const char* what;
        const char* source;
        const char* destination;
    };
    // The empty source in the last case resolves to the temporary folder itself.
    const Case cases[] = {
        { "missing source", "missing.zip", "out.zip" },
        { "destination taken", "there.zip", "taken.zip" },
        { "source is a folder", "", "out.zip" },
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that the listeners of the one before cannot add a second
        // entry to the log.
        auto copy = std::make_shared<FileCopy>();
        listen(*copy);
        copy->start(dir.file(c.source), dir.file(c.destination));
        settle();
        EXPECT_THAT(m_log, ElementsAre("ioError")) << c.what;
        EXPECT_THAT(m_reason, ::testing::HasSubstr("cannot")) << c.what;
    }
    // Checked after all the cases: the occupied target kept its content, and neither failure aimed
    // at out.zip created it.
    EXPECT_EQ(dir.file("taken.zip").readText(), "old");
    EXPECT_FALSE(dir.file("out.zip").exists());
}

TEST_F(AsyncCopy, CancelledOrDroppedCopiesReportNothing)
{
    ASSERT_TRUE(dir.file("a.zip").writeText("bytes"));
    auto cancelled = std::make_shared<FileCopy>();
    listen(*cancelled);
    cancelled->start(dir.file("a.zip"), dir.file("b.zip"));
    // Cancelled right after the start, perhaps before any byte was copied. It counts as not
    // running at once, without waiting for the work to stop.
    cancelled->cancel();
    EXPECT_FALSE(cancelled->running());

    // A flag of its own, since calling listen again would clear the log that belongs to the
    // cancelled copy.
    bool heard = false;
    auto dropped = std::make_shared<FileCopy>();
    dropped->addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { heard = true; });
    dropped->start(dir.file("a.zip"), dir.file("c.zip"));
    // Gives up the test's pointer while the copy may still be under way; the listener must then
    // stay silent.
    dropped.reset();

    // Lets the work already started come to its end, so that a late report would be caught by the
    // checks below.
    settle();
    EXPECT_THAT(m_log, IsEmpty());
    EXPECT_FALSE(heard);
    // Whether the bytes got there before the cancel took hold, no part of a file is ever left.
    for (const File& f : dir.file().listDirectory())
        EXPECT_TRUE(f.name() == "a.zip" || f.readText() == "bytes") << f.name();
}
