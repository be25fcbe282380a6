/*
 * Checks installer rules that can be tested without running an installer: progress texts and
 * fractions, the escaped file name of the size query, the reading of its reply, the handling of
 * archive entry names, the settings taken from the environment and the named parts of the panel.
 * Several tests walk a table of inputs and expected results and print the input of a failing row.
 * The settings test changes the process environment and clears its variables at the end.
 */
#include "vk/AssetDownloaderText.h"
#include "vk/ContentSettings.h"
#include "vk/msgbox.h"

#include "platform/SimpleButton.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vk::assetdownloader;

TEST(InstallerProgress, TextsAtTheUnitBoundaries)
{
    struct Case {
        std::uint64_t loaded, total;
        const char* text;
    };
    // The unit is chosen by the byte count before rounding: 1048575 bytes are still KB and round
    // to 1024KB, one byte more gives 1.0MB. The percentage rounds on its own, so both rows show
    // 50%.
    for (const Case& c : {
             Case { 524288, 2097152, "25% complete\r512KB of 2.0MB" },
             Case { 1048575, 2097152, "50% complete\r1024KB of 2.0MB" },
             Case { 1048576, 2097152, "50% complete\r1.0MB of 2.0MB" }, Case { 0, 1000, "0% complete\r0KB of 1KB" },
             Case { 1000, 1000, "100% complete\r1KB of 1KB" },
             Case { 5, 1000, "1% complete\r0KB of 1KB" }, // 0.5 % goes up
             Case { 1572864, 1048576, "100% complete\r1.5MB of 1.0MB" }, // never above 100 %
             Case { 1101005, 10485760, "11% complete\r1.1MB of 10.0MB" }, // halves of a tenth go up
             Case { 524288, 0, "0% complete\r512KB received" }, // the server gave no length
         })
        EXPECT_EQ(downloadProgressText(c.loaded, c.total), c.text) << c.loaded << " of " << c.total;
    EXPECT_DOUBLE_EQ(downloadFraction(524288, 2097152), 0.25);
    EXPECT_DOUBLE_EQ(downloadFraction(10, 0), 0);
    EXPECT_DOUBLE_EQ(downloadFraction(20, 10), 1);
}

TEST(InstallerProgress, UnpackingShareOfFilesWritten)
{
    EXPECT_EQ(unpackProgressText(90, 100), "90% of asset files installed.");
    EXPECT_EQ(unpackProgressText(1, 8), "13% of asset files installed."); // 12.5 goes up
    EXPECT_EQ(unpackProgressText(0, 7), "0% of asset files installed.");
    // An archive without entries is wholly installed, not a division by zero.
    EXPECT_EQ(unpackProgressText(0, 0), "100% of asset files installed.");
    // A total of 0 means finished here, whereas downloadFraction takes it as unknown and returns
    // 0.
    EXPECT_DOUBLE_EQ(unpackFraction(0, 0), 1);
    EXPECT_DOUBLE_EQ(unpackFraction(9, 10), 0.9);
}

// Escapes by code point, not by UTF-8 byte: C3 A9 decodes to U+00E9 and gives the single %E9, and
// a value above FF takes the %u form with four digits. U+1F600 less 10000 hex is F600; its upper
// ten bits, 3D, are added to D800 and its lower ten, 200, to DC00.
TEST(InstallerSizeQuery, FileNameEscape)
{
    EXPECT_EQ(escapeFileName("vumcontent_afr.zip"), "vumcontent_afr.zip");
    EXPECT_EQ(escapeFileName("a-b+c@d*e/f.zip"), "a-b+c@d*e/f.zip");
    EXPECT_EQ(escapeFileName("my file&x=1.zip"), "my%20file%26x%3D1.zip");
    EXPECT_EQ(escapeFileName("caf\xC3\xA9.zip"), "caf%E9.zip"); // é is U+00E9
    EXPECT_EQ(escapeFileName("\xE2\x82\xAC.zip"), "%u20AC.zip"); // €
    EXPECT_EQ(escapeFileName("\xF0\x9F\x98\x80"), "%uD83D%uDE00"); // beyond U+FFFF: two halves
    EXPECT_EQ(escapeFileName("bad\xFFname"), "bad%FFname"); // not UTF-8: byte by byte
    EXPECT_EQ(escapeFileName("~!"), "%7E%21");
}

TEST(InstallerSizeQuery, ReplyNumbers)
{
    struct Case {
        const char* reply;
        std::optional<std::int32_t> number;
    };
    // Without the exact text ZIPSIZE= there is no number at all, which the installer treats as a
    // failed query. With it, whatever follows the first equals sign must be a number as a whole,
    // or the result is 0: 12abc gives 0, not 12. Spaces around the number are ignored and a
    // fraction is cut off.
    for (const Case& c : {
             Case { "ZIPSIZE=2097152", 2097152 },
             Case { "ZIPSIZE= 2097152 \r\n", 2097152 },
             Case { "ZIPSIZE=101", 101 },
             Case { "ZIPSIZE=99", 99 },
             Case { "ZIPSIZE=110", 110 },
             Case { "ZIPSIZE=1234.9", 1234 },
             Case { "ZIPSIZE=abc", 0 },
             Case { "ZIPSIZE=12abc", 0 },
             Case { "ZIPSIZE=", 0 },
             Case { "ZIPSIZE=99999999999", 0 }, // no 32-bit size
             Case { "ZIPSIZE=-5", -5 },
             // The number starts after the first "=" of the whole reply.
             Case { "note=x ZIPSIZE=5", 0 },
             Case { "<b>ZIPSIZE=77", 77 },
             Case { "zipsize=5", std::nullopt },
             Case { "ERROR=no such file", std::nullopt },
             Case { "", std::nullopt },
         })
        EXPECT_EQ(parseSizeReply(c.reply), c.number) << c.reply;
}

struct SplitCase {
    const char* name;
    const char* folder;
    const char* file;
};

TEST(InstallerEntryNames, FolderAndFileSplit)
{
    // The expected split falls after the last separator before the first dot. In pics/a.b/c.png
    // the first dot is in a.b, so the folder is pics/ and the rest is the file. Without a dot the
    // whole name counts as a folder, except for a name of one character.
    for (const SplitCase& c : {
             SplitCase { "sounds/afr/woord.mp3", "sounds/afr/", "woord.mp3" },
             SplitCase { "sounds/afr/", "sounds/afr/", "" },
             SplitCase { "modules/README", "modules/README", "" },
             SplitCase { "intro.txt", "", "intro.txt" },
             SplitCase { "NOTES", "NOTES", "" },
             SplitCase { "x", "", "x" },
             SplitCase { "pics/a.b/c.png", "pics/", "a.b/c.png" },
             SplitCase { "old.pics/a.png", "", "old.pics/a.png" },
             SplitCase { "sounds\\eng\\cat.mp3", "sounds\\eng\\", "cat.mp3" },
             // A separator at the very start never ends the folder part.
             SplitCase { "/etc.d/x", "", "/etc.d/x" },
         }) {
        auto place = splitEntryName(c.name);
        EXPECT_EQ(place.folder, c.folder) << c.name;
        EXPECT_EQ(place.file, c.file) << c.name;
    }
}

TEST(InstallerEntryNames, PartsThatWouldLeaveTheContentFolder)
{
    // Two dots matter only as a whole path component, with either slash as separator, so a..b.txt
    // passes and a\..\x does not. A colon, a control character or a leading separator is refused
    // as well.
    for (const char* safe : { "", "sounds/afr/", "woord.mp3", "a.b/c.png", "modules\\lees\\", "a..b.txt", "./x.txt" })
        EXPECT_TRUE(isSafeEntryPart(safe)) << safe;
    for (const char* hostile : { "/etc/passwd", "\\windows\\x", "../x", "a/../../x", "a\\..\\x", "..", "C:/x", "C:\\x",
             "c:x.txt", "stream.txt:hidden", "bad\nname", "tab\tname" })
        EXPECT_FALSE(isSafeEntryPart(hostile)) << hostile;
}

TEST(InstallerEntryNames, LoggedNamesCannotForgeOrHideALine)
{
    struct Case {
        std::string name, shown;
    };
    // The backslash itself is doubled, so a name that contains a backslash and an n can be told
    // from one with a line break. The name with a zero byte is built with a length of 5, as a
    // plain literal would end at the zero.
    for (const Case& c :
        { Case { "sounds/afr/woord.mp3", "sounds/afr/woord.mp3" }, Case { "a\nb\rc\td", "a\\nb\\rc\\td" },
            Case { "\x1b[2Jx", "\\x1b[2Jx" }, Case { std::string("n\0ul\x7f", 5), "n\\x00ul\\x7f" },
            Case { "q\"u\\o", "q\\\"u\\\\o" }, Case { "w\xC3\xB6rd", "w\xC3\xB6rd" } })
        EXPECT_EQ(printableName(c.name), c.shown);
}

TEST(InstallerSettings, DefaultsNameNoRealServerAndTheEnvironmentWins)
{
    unsetenv("VUM_CONTENT_SERVER");
    unsetenv("VUM_EDITION_PAGE_101");
    vk::ContentSettings defaults = vk::ContentSettings::current();
    EXPECT_EQ(defaults.sizeQueryUrl(), "https://content.example.org/apps-zolt/getzipfilesize.php");
    for (int code = 100; code <= 103; ++code)
        EXPECT_NE(defaults.editionPage(code).find(".example.org/"), std::string::npos) << code;
    EXPECT_EQ(defaults.editionPage(104), "");
    EXPECT_EQ(defaults.editionPage(99), "");

    setenv("VUM_CONTENT_SERVER", "http://127.0.0.1:8123/", 1);
    setenv("VUM_EDITION_PAGE_101", "https://pages.example.net/this-edition", 1);
    vk::ContentSettings set = vk::ContentSettings::current();
    EXPECT_EQ(set.sizeQueryUrl(), "http://127.0.0.1:8123/apps-zolt/getzipfilesize.php");
    EXPECT_EQ(set.editionPage(101), "https://pages.example.net/this-edition");
    EXPECT_EQ(set.editionPage(100), defaults.editionPage(100));
    // The environment belongs to the whole process; variables left set would reach later tests.
    unsetenv("VUM_CONTENT_SERVER");
    unsetenv("VUM_EDITION_PAGE_101");
}

TEST(InstallerPanel, IsASharedLibrarySymbolWithItsNamedParts)
{
    auto clip = platform::Library::global().make<platform::MovieClip>(vk::msgbox::kSymbol);
    ASSERT_TRUE(clip);
    for (const char* part : { "titletxt", "bodytxt", "gauge", "okbut", "retrybut", "cancelbut" })
        EXPECT_TRUE(clip->getChildByName(part)) << part;
    auto gauge = clip->child<platform::DisplayObjectContainer>("gauge");
    ASSERT_TRUE(gauge);
    for (const char* bar : { "bar", "installbar", "errorbar" })
        EXPECT_TRUE(gauge->getChildByName(bar)) << bar;
    // Two buttons stand 100 units apart, each a large target for a small finger.
    auto ok = clip->child<platform::SimpleButton>("okbut");
    ASSERT_TRUE(ok);
    // Bounds are taken in the panel's own coordinates, so the limits are design units before the
    // panel is scaled to the stage.
    auto r = ok->getBounds(clip.get());
    EXPECT_GE(r.width, 80);
    EXPECT_GE(r.height, 40);
    // The panel fits the 480-unit design width it is scaled from.
    EXPECT_LE(clip->width(), 480);
}
