/*
 * Checks content packages from two sides. Some tests run the pack tool as a separate process on a
 * small stage folder in a temporary directory, then compare the archive, the cif text and the
 * SHA-256 file with what went in. The others read the application folder the build laid out,
 * taking the archive's name from the first line of its cif and looking for it under data_afr. The
 * tool and that folder are given by the macros VK_PACK_TOOL and VK_TEST_APP_DIR.
 */
#include "platform/Sha256.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps \r\n and archive bytes as they are. A file that cannot be opened gives an
// empty string, not an error.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the tool runs.
    std::ofstream(p, std::ios::binary) << bytes;
}

// Returns the status from std::system, which is 0 on success; the tests compare it only with 0,
// since other values need not be the tool's plain exit code. The manifest is passed only when one
// is given, and the tool's output is discarded.
int pack(const fs::path& stage, const fs::path& zip, const fs::path& cif, const fs::path& manifest = {})
{
    std::string cmd = std::string(VK_PACK_TOOL) + " '" + stage.string() + "' '" + zip.string() + "' '" + cif.string()
        + "' vum_test https://host.invalid/base/ modules/intro.so"
        + (manifest.empty() ? "" : " '" + manifest.string() + "'") + " > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

std::vector<std::string> entryNames(const fs::path& zip)
{
    std::vector<std::string> names;
    int err = 0;
    zip_t* z = zip_open(zip.c_str(), ZIP_RDONLY, &err);
    // An archive that cannot be opened gives no names, which then fails the caller's comparison.
    if (!z)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        names.push_back(zip_get_name(z, zip_uint64_t(i), 0));
    zip_close(z);
    return names;
}

} // namespace

TEST(ContentPackage, ArchiveCifAndIntegrityValueAgree)
{
    vk::test::TempFolder dir { "vk-pack" };
    fs::path stage = dir.path() / "stage";
    spit(stage / "modules/lees.so", std::string(5000, 'm'));
    spit(stage / "sounds/afr/kat.mp3", "ID3 fake sound");
    spit(stage / "piclib_a/kat.jpg", "jpeg bytes");
    ASSERT_EQ(pack(stage, dir.path() / "out/pkg.zip", dir.path() / "contentinfo_afr.cif"), 0);

    std::string zipBytes = slurp(dir.path() / "out/pkg.zip");
    std::string cif = slurp(dir.path() / "contentinfo_afr.cif");
    // The whole text is compared, so the order of the keys, the \r\n endings and the closing blank
    // line are all fixed. The archive appears by its bare name, without the "out/" folder.
    EXPECT_EQ(cif,
        "zipfile=pkg.zip\r\nsize=" + std::to_string(zipBytes.size())
            + "\r\ncontentid=vum_test\r\ndownloadbaseurl=https://host.invalid/base/\r\nintromovie=modules/"
              "intro.so\r\n\r\n");
    // The integrity file takes the cif's name with the ending .sha256 and holds the hex digest of
    // the complete archive plus a newline.
    EXPECT_EQ(
        slurp(dir.path() / "contentinfo_afr.sha256"), platform::Sha256::hex(zipBytes.data(), zipBytes.size()) + "\n");

    int err = 0;
    zip_t* z = zip_open((dir.path() / "out/pkg.zip").c_str(), ZIP_RDONLY, &err);
    ASSERT_NE(z, nullptr);
    std::map<std::string, zip_uint64_t> entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        entries[st.name] = st.size;
    }
    zip_close(z);
    // Every folder has an entry of its own, with a trailing slash and size 0, including parents
    // such as "sounds/" that hold only another folder. The file sizes are the uncompressed ones:
    // "jpeg bytes" is 10 characters.
    std::map<std::string, zip_uint64_t> expected { { "modules/", 0 }, { "modules/lees.so", 5000 }, { "piclib_a/", 0 },
        { "piclib_a/kat.jpg", 10 }, { "sounds/", 0 }, { "sounds/afr/", 0 }, { "sounds/afr/kat.mp3", 14 } };
    EXPECT_EQ(entries, expected);

    // The same content gives the same bytes, so the integrity value is stable across builds.
    ASSERT_EQ(pack(stage, dir.path() / "again.zip", dir.path() / "again.cif"), 0);
    EXPECT_EQ(slurp(dir.path() / "again.zip"), zipBytes);
}

TEST(ContentPackage, EmptyStageGivesAValidEmptyArchive)
{
    vk::test::TempFolder dir { "vk-pack" };
    fs::create_directories(dir.path() / "stage");
    // A stage without files is no error: the tool must succeed and leave an archive that opens and
    // has no entries.
    ASSERT_EQ(pack(dir.path() / "stage", dir.path() / "empty.zip", dir.path() / "c.cif"), 0);
    int err = 0;
    zip_t* z = zip_open((dir.path() / "empty.zip").c_str(), ZIP_RDONLY, &err);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(zip_get_num_entries(z, 0), 0);
    zip_close(z);
}

TEST(ContentPackage, BuildLaidOutTheApplicationFolder)
{
    fs::path app = VK_TEST_APP_DIR;
    for (const char* f :
        { "contentinfo_afr.cif", "contentinfo_afr.sha256", "music/intro.mp3", "music/music1.mp3", "music/music5.mp3" })
        EXPECT_TRUE(fs::exists(app / f)) << f;
    std::string cif = slurp(app / "contentinfo_afr.cif");
    // "zipfile=" is 8 characters long, so the name runs from there to the first line end. With
    // "zipfile=pkg.zip" the line end is at 15, which leaves 7 characters.
    std::string zipName = cif.substr(8, cif.find("\r\n") - 8);
    EXPECT_TRUE(fs::exists(app / "data_afr" / zipName)) << zipName;
}

TEST(ContentPackage, TheApplicationFolderCarriesWhatTheFirstStartPlays)
{
    // The pre-installed content folder: the sounds heard before the content is installed, the
    // same files as the package's, and no installation marker that would pass it off as installed.
    fs::path app = VK_TEST_APP_DIR;
    fs::path preinstalled = app / "preinstalled";
    std::string cif = slurp(app / "contentinfo_afr.cif");
    std::string zipName = cif.substr(8, cif.find("\r\n") - 8);
    int err = 0;
    zip_t* z = zip_open((app / "data_afr" / zipName).c_str(), ZIP_RDONLY, &err);
    ASSERT_NE(z, nullptr);
    for (const char* sound : { "sounds/typename_a.mp3", "sounds/typename_e.mp3", "sounds/ambient1.mp3",
             "sounds/ambient2.mp3", "sounds/funworking_a.mp3", "sounds/funworking_e.mp3" }) {
        SCOPED_TRACE(sound);
        std::string carried = slurp(preinstalled / sound);
        // This also catches a missing file, because slurp gives an empty string for one.
        ASSERT_FALSE(carried.empty());
        zip_stat_t st;
        ASSERT_EQ(zip_stat(z, sound, 0, &st), 0);
        // Compares uncompressed sizes, not contents.
        EXPECT_EQ(st.size, carried.size()) << "the package's file";
    }
    zip_close(z);
    // Searches at every depth, for any name that merely contains the marker's word.
    for (const auto& entry : fs::recursive_directory_iterator(preinstalled))
        EXPECT_EQ(entry.path().filename().string().find("assetstatus"), std::string::npos) << entry.path();
}

// Looks the folders up as entries of their own, by their names with the trailing slash;
// zip_name_locate gives -1 for a name that is not there.
TEST(ContentPackage, BuiltPackageHoldsTheStandardFolders)
{
    fs::path app = VK_TEST_APP_DIR;
    std::string cif = slurp(app / "contentinfo_afr.cif");
    std::string zipName = cif.substr(8, cif.find("\r\n") - 8);
    int err = 0;
    zip_t* z = zip_open((app / "data_afr" / zipName).c_str(), ZIP_RDONLY, &err);
    ASSERT_NE(z, nullptr);
    // The folders the activities look in are there before any content fills them.
    for (const char* folder : { "modules/", "sounds/afr/", "sounds/eng/", "soundfx/mp3/", "piclib_a/", "piclib_e/" })
        EXPECT_GE(zip_name_locate(z, folder, 0), 0) << folder;
    zip_close(z);
}

TEST(ContentPackage, ManifestKeepsWhatTheBuildNoLongerMakesOut)
{
    vk::test::TempFolder dir { "vk-pack" };
    fs::path stage = dir.path() / "stage";
    spit(stage / "modules/lees/lees.so", "module");
    // Lies on the stage but is not in the manifest, so it must not reach the archive.
    spit(stage / "soundfx/mp3/old.mp3", "left by an earlier build");
    fs::create_directories(stage / "piclib_a");
    // One entry per line. A file may be given by its full path or relative to the stage, and a
    // trailing slash names a folder, which is packed even when empty.
    spit(dir.path() / "manifest.txt", (stage / "modules/lees/lees.so").string() + "\npiclib_a/\n");
    ASSERT_EQ(pack(stage, dir.path() / "pkg.zip", dir.path() / "c.cif", dir.path() / "manifest.txt"), 0);
    // The parents "modules/" and "modules/lees/" are added although the manifest does not list
    // them. The vector comparison fixes the order of the entries too.
    EXPECT_EQ(entryNames(dir.path() / "pkg.zip"),
        (std::vector<std::string> { "modules/", "modules/lees/", "modules/lees/lees.so", "piclib_a/" }));

    // A listed file that is not there fails the build instead of shipping a package without it.
    spit(dir.path() / "missing.txt", "sounds/afr/kat.mp3\n");
    EXPECT_NE(pack(stage, dir.path() / "pkg2.zip", dir.path() / "c2.cif", dir.path() / "missing.txt"), 0);
    // A path that climbs out of the stage must make the tool fail as well.
    spit(dir.path() / "outside.txt", "../elsewhere.mp3\n");
    EXPECT_NE(pack(stage, dir.path() / "pkg3.zip", dir.path() / "c3.cif", dir.path() / "outside.txt"), 0);
}
