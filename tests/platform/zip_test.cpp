/*
 * Feeds ZipArchive archives whose contents are known beforehand and compares what comes back.
 * makeZip builds the bytes in memory with libzip; the empty archive and some of the broken ones
 * are written out by hand, and other tests cut, flip or relabel bytes after building and before
 * opening. The bytes then go to ZipArchive::open, or through a real file to openFile, and the
 * results of entry, read and readChunks are held against the TestEntry list they came from.
 * Entries keep the order in which they were added, so a position in that list is also the archive
 * index.
 */
#include "platform/Sha256.h"
#include "platform/ZipArchive.h"
#include "support/TempFolder.h"
#include "support/ZipClaims.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include <zip.h>

using platform::ZipArchive;

namespace {

// One entry to put in an archive. The tests fill it by position, so the order of the fields
// matters: { "intro.txt", "hallo", false, true } is a stored file, not a folder.
struct TestEntry {
    std::string name;
    std::string content;
    // The content of a folder is ignored: makeZip adds only its name.
    bool folder = false;
    bool stored = false; // no compression, so the content can be found in the archive's bytes
    bool link = false; // stored with a Unix mode of a symbolic link
};

// An archive made in memory with libzip itself, the way the package builder makes them.
std::vector<std::uint8_t> makeZip(const std::vector<TestEntry>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_close gives up the archive's own reference to the source. This extra one keeps the
    // finished bytes alive so that they can be read back below.
    zip_source_keep(target);
    // ZIP_TRUNCATE starts from an empty archive; without it the empty buffer would have to be a
    // valid archive already.
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const TestEntry& e : entries) {
        zip_int64_t index;
        if (e.folder) {
            index = zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The last argument, 0, leaves ownership of the content with the caller. libzip reads
            // it only in zip_close, so the entries have to live until then.
            zip_source_t* data = zip_source_buffer(archive, e.content.data(), e.content.size(), 0);
            index = zip_file_add(archive, e.name.c_str(), data, ZIP_FL_ENC_UTF_8);
            if (e.stored)
                zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
            // On Unix the upper 16 bits of the external attributes hold the file mode, so 0120777
            // becomes 0xA1FF0000. The entry's content is then the target of the link.
            if (e.link)
                zip_file_set_external_attributes(
                    archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
        }
        EXPECT_GE(index, 0) << e.name;
    }
    // Nothing is compressed or written before this call, so a bad source or entry can also show up
    // here.
    EXPECT_EQ(zip_close(archive), 0);

    std::vector<std::uint8_t> bytes;
    zip_source_open(target);
    // The size is found by going to the end and asking for the position. The source has to be
    // wound back to 0 before the read, or nothing would be read.
    zip_source_seek(target, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(zip_source_tell(target)));
    zip_source_seek(target, 0, SEEK_SET);
    zip_source_read(target, bytes.data(), bytes.size());
    zip_source_close(target);
    // Gives back the reference taken by zip_source_keep.
    zip_source_free(target);
    return bytes;
}

// Copies by range rather than as a C string, so zero bytes stay in the text.
std::string text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

} // namespace

// Each entry has to come back under the index it was added at, folders and empty files included.
TEST(ZipArchive, GivesNamesRawAndContentsUncompressed)
{
    const std::vector<TestEntry> entries = {
        { "sounds/", "", true },
        { "sounds/afr/woord.mp3", std::string(5000, 'w') },
        { "intro.txt", "hallo", false, true },
        // Hostile names come back exactly as stored: checking them is the installer's job.
        { "../../x", "up" },
        { "/etc/x", "root" },
        { "a\\..\\x", "backslash" },
        { "C:/x", "drive" },
        { "empty.dat", "" },
    };
    auto archive = ZipArchive::open(makeZip(entries));
    ASSERT_TRUE(archive);
    ASSERT_EQ(archive->entryCount(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TestEntry& e = entries[i];
        platform::ZipEntry info = archive->entry(i);
        EXPECT_EQ(info.name, e.name);
        EXPECT_EQ(info.isDirectory, e.folder) << e.name;
        EXPECT_EQ(info.size, e.content.size()) << e.name;
        auto bytes = archive->read(i);
        // An entry of no bytes, such as the folder or empty.dat, gives an empty vector; nullopt is
        // kept for a refusal.
        ASSERT_TRUE(bytes) << e.name;
        EXPECT_EQ(text(*bytes), e.content) << e.name;
    }
    // 5000 equal letters deflate to far less, which shows that compressedSize is not simply a copy
    // of size.
    EXPECT_LT(archive->entry(1).compressedSize, 5000u);
}

// The first entry is added as a folder without a slash and libzip appends it. The second is added
// as a plain file, and its closing backslash alone makes it a folder.
TEST(ZipArchive, FolderEntriesEndInASeparator)
{
    auto archive = ZipArchive::open(makeZip({ { "a/b", "", true }, { "win\\dir\\", "" }, { "NOTES", "" } }));
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->entry(0).name, "a/b/");
    EXPECT_TRUE(archive->entry(0).isDirectory);
    EXPECT_TRUE(archive->entry(1).isDirectory);
    EXPECT_FALSE(archive->entry(2).isDirectory) << "a name without an extension is still a file entry";
}

TEST(ZipArchive, EmptyArchiveIsValid)
{
    // Only the end-of-directory record: 22 bytes.
    std::vector<std::uint8_t> bytes = { 'P', 'K', 5, 6 };
    // The 4 signature bytes are followed by 18 zeros, so the record announces no entries and no
    // directory.
    bytes.resize(22, 0);
    auto archive = ZipArchive::open(bytes);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->entryCount(), 0u);
}

TEST(ZipArchive, RefusesWhatIsNoArchive)
{
    std::vector<std::uint8_t> good = makeZip({ { "a.txt", std::string(2000, 'a') }, { "b.txt", "bbb" } });
    // Takes 10 bytes off the 22 of the end record, so its signature is there but the record is
    // incomplete.
    std::vector<std::uint8_t> noEnd(good.begin(), good.end() - 10);
    // The directory and the end record lie at the back of an archive, so this half has entry data
    // only.
    std::vector<std::uint8_t> firstHalf(good.begin(), good.begin() + good.size() / 2);
    std::vector<std::uint8_t> headOnly(good.begin(), good.begin() + 4);
    std::string prose = "Hierdie is nie 'n argief nie.";
    // A record of the full 22 bytes, but unlike the one of the empty archive it announces entries,
    // and nothing stands before it.
    std::vector<std::uint8_t> endOnly = { 'P', 'K', 5, 6, 0, 0, 0, 0, 5, 0, 5, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0 };

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        { "no bytes", {} },
        { "text", std::vector<std::uint8_t>(prose.begin(), prose.end()) },
        { "end record cut off", noEnd },
        { "first half of an archive", firstHalf },
        { "just the signature", headOnly },
        { "a directory that is not there", endOnly },
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ZipArchive::open(c.bytes)) << c.what;
}

TEST(ZipArchive, DamagedEntryIsRefusedOnRead)
{
    // bad.txt is stored without compression so that its text stands literally in the archive and
    // can be searched for.
    std::vector<std::uint8_t> bytes
        = makeZip({ { "ok.txt", "goed genoeg" }, { "bad.txt", "SOME STORED CONTENT", false, true } });
    const std::string marker = "SOME STORED CONTENT";
    auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    ASSERT_NE(at, bytes.end());
    // Turns the second S into a small s. The length stays the same and the directory is untouched,
    // so the archive still opens and only reading this entry can find the damage.
    at[5] ^= 0x20; // the checksum no longer matches

    auto archive = ZipArchive::open(bytes);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->read(1), std::nullopt);
    // Read after the refusal on purpose: one bad entry must not spoil the others.
    auto ok = archive->read(0);
    ASSERT_TRUE(ok);
    EXPECT_EQ(text(*ok), "goed genoeg");
}

TEST(ZipArchive, LimitsAndIndexes)
{
    auto archive = ZipArchive::open(makeZip({ { "big.bin", std::string(4096, 'x') } }));
    ASSERT_TRUE(archive);
    // The limit is inclusive: 4096 bytes are refused under a limit of 4095 and given under one of
    // 4096.
    EXPECT_EQ(archive->read(0, 4095), std::nullopt) << "larger than allowed";
    EXPECT_TRUE(archive->read(0, 4096));
    // Index 1 is just past the only entry. read answers nullopt and entry a blank record, so
    // neither needs a check by the caller first.
    EXPECT_EQ(archive->read(1), std::nullopt);
    EXPECT_EQ(archive->entry(1).name, "");
}

TEST(ZipArchive, ReadsInChunksAndRefusesAnEntryThatLiesAboutItsSize)
{
    // 204800 bytes, all of which have to reach the sink in pieces no larger than kChunkSize.
    const std::string big(200 * 1024, 'b');
    auto zip = text(makeZip({ { "big.bin", big }, { "more.txt", std::string(1000, 'm') },
        { "fewer.txt", std::string(1000, 'f') }, { "stored.txt", std::string(1000, 's'), false, true } }));
    // Holds more than it claims; claims (far) more than it holds, compressed and stored.
    ASSERT_TRUE(testsupport::claimSize(zip, "more.txt", 100));
    ASSERT_TRUE(testsupport::claimSize(zip, "fewer.txt", 300000000u));
    ASSERT_TRUE(testsupport::claimSize(zip, "stored.txt", 5000));
    auto archive = ZipArchive::open(std::vector<std::uint8_t>(zip.begin(), zip.end()));
    ASSERT_TRUE(archive);

    // What readChunks should do with one entry: its result, the bytes passed on, and how its
    // reason begins.
    struct Case {
        std::size_t index;
        bool ok;
        std::size_t handed; // bytes handed to the sink before the lie shows
        const char* why; // the start of the reason
    };
    // An entry holding more than it claims is refused before a chunk is handed over. One holding
    // less hands over its 1000 bytes first, so a sink must be ready to throw away what it got when
    // the result is false.
    for (Case c : { Case { 0, true, big.size(), "" }, Case { 1, false, 0, "holds more bytes" },
             Case { 2, false, 1000, "holds 1000 bytes, not the 300000000" }, Case { 3, false, 0, "is damaged" } }) {
        SCOPED_TRACE(c.index);
        std::size_t handed = 0, largest = 0;
        std::string why;
        bool ok = archive->readChunks(
            c.index,
            [&](std::span<const std::uint8_t> chunk) {
                handed += chunk.size();
                largest = std::max(largest, chunk.size());
                return true;
            },
            ZipArchive::kDefaultMaxEntrySize, &why);
        EXPECT_EQ(ok, c.ok);
        if (c.index != 3) { // a stored entry may stop anywhere in its bytes
            EXPECT_EQ(handed, c.handed);
        }
        EXPECT_LE(largest, ZipArchive::kChunkSize);
        // rfind from position 0 tests for a beginning. An empty expected reason fits any text, so
        // for the honest entry it is the next check that demands an empty one.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        EXPECT_EQ(ok, why.empty()) << "a refusal says why, and never \"No error\": " << why;
        EXPECT_EQ(why.find("No error"), std::string::npos);
    }
    // Read whole, the lie costs no more than what the entry really holds.
    EXPECT_EQ(archive->read(2), std::nullopt);
    // A sink that stops the read: no reason, since nothing was wrong.
    std::string why = "unchanged";
    // why starts as "unchanged" to prove that the call clears it, rather than leaving an old
    // reason standing.
    EXPECT_FALSE(archive->readChunks(
        0, [](auto) { return false; }, ZipArchive::kDefaultMaxEntrySize, &why));
    EXPECT_EQ(why, "");
}

TEST(ZipArchive, SurvivesBeingMoved)
{
    auto archive = ZipArchive::open(makeZip({ { "a.txt", "abc" } }));
    ASSERT_TRUE(archive);
    ZipArchive moved = std::move(*archive);
    // Destroys the object that was moved from. The new one must own all it reads from and keep no
    // pointer into the old one.
    archive.reset();
    auto bytes = moved.read(0);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(text(*bytes), "abc");
}

TEST(ZipArchive, ReadsAFileFromTheBytesItDigested)
{
    vk::test::TempFolder folder("vk-zip");
    const auto first = makeZip({ { "a.txt", "first" }, { "link", "../../etc/passwd", false, false, true } });
    const auto second = makeZip({ { "a.txt", "other" } });
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when write returns. An existing file is replaced.
    auto write = [](const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    const auto path = folder.path() / "package.zip";
    write(path, first);

    platform::Sha256 digest;
    auto archive = ZipArchive::openFile(path.string(), &digest);
    ASSERT_TRUE(archive);
    // The digest was fed by openFile and has to equal that of the bytes written, from the first to
    // the last.
    EXPECT_EQ(digest.finishHex(), platform::Sha256::hex(first.data(), first.size()));
    // Another archive put in its place afterwards changes nothing that is read.
    write(folder.path() / "other.zip", second);
    // The rename puts a different file under the same name. It has one entry against two and
    // "other" against "first", so a second look at the path would show in the checks below.
    std::filesystem::rename(folder.path() / "other.zip", path);
    ASSERT_EQ(archive->entryCount(), 2u);
    auto bytes = archive->read(0);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(text(*bytes), "first");
    EXPECT_FALSE(archive->entry(0).isSymbolicLink);
    EXPECT_TRUE(archive->entry(1).isSymbolicLink);

    // A file that is no archive is still digested whole, so its refusal can say which it was;
    // a missing file digests nothing.
    const std::vector<std::uint8_t> junk(3000, 'j');
    write(path, junk);
    platform::Sha256 junkDigest;
    EXPECT_FALSE(ZipArchive::openFile(path.string(), &junkDigest));
    EXPECT_EQ(junkDigest.finishHex(), platform::Sha256::hex(junk.data(), junk.size()));
    platform::Sha256 none;
    EXPECT_FALSE(ZipArchive::openFile((folder.path() / "missing.zip").string(), &none));
    // A digest that was never fed equals the digest of zero bytes.
    EXPECT_EQ(none.finishHex(), platform::Sha256::hex("", 0));
}
