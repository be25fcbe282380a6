/*
 * Checks that the built content holds what the spelling activity loads at run time. The table of
 * languages drives most tests: each code leads to a word list in the content folder, and the words
 * of that list then name the pictures and recordings that must exist. Pictures are judged by their
 * header bytes, recordings by presence or size. The tests only read files and share nothing but
 * constants, so they run in any order, but the build must have filled both folders first.
 */
#include "activities/spelling/SpellingWords.h"
#include "spelling/SpellingTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using namespace spelling;
using spelling::test::readFile;

namespace {

const fs::path kStage = VK_CONTENT_STAGE;
const fs::path kApp = VK_TEST_APP_DIR;

// The code goes into names such as "wordlist_a.txt" and "piclib_a", the folder into the path below
// "sounds". A new language needs both.
struct Language {
    const char* code;
    const char* folder;
};
const Language kLanguages[] = { { "a", "afr" }, { "e", "eng" } };

// Reads the size from the header without decoding the picture. Data that is too short, lacks the
// JPEG signature or has no known frame header counts as a failure.
bool isJpegOf400(const fs::path& path)
{
    std::string bytes = readFile(path);
    if (bytes.size() < 4 || bytes.compare(0, 3, "\xFF\xD8\xFF") != 0)
        return false;
    // Walk the segments to the frame header, which holds the height and the width.
    std::size_t i = 2;
    // The farthest byte read below is i + 8, so this bound keeps every access inside the data.
    while (i + 9 < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) != 0xFF)
            return false;
        auto marker = static_cast<unsigned char>(bytes[i + 1]);
        // Lengths and sizes are stored high byte first: 0x01 0x90 gives 256 + 144 = 400. The casts
        // keep bytes above 0x7F from turning negative where char is signed.
        std::size_t length = (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
        // These markers are the baseline, extended and progressive frame headers. Marker, length
        // and precision take five bytes, so the height starts at i + 5 and the width at i + 7.
        if (marker >= 0xC0 && marker <= 0xC2) {
            int h = (static_cast<unsigned char>(bytes[i + 5]) << 8) | static_cast<unsigned char>(bytes[i + 6]);
            int w = (static_cast<unsigned char>(bytes[i + 7]) << 8) | static_cast<unsigned char>(bytes[i + 8]);
            return w == 400 && h == 400;
        }
        // The length counts its own two bytes but not the two of the marker. A first segment of
        // length 16 moves i from 2 to 20.
        i += 2 + length;
    }
    return false;
}

}

TEST(SpellingContent, WordListsAreOneLineOfDifferentLowerCaseThreeLetterWords)
{
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.code);
        std::string text = readFile(kStage / "modules/spelling" / wordListFileName(lang.code));
        EXPECT_EQ(text, readFile(kApp / "modules/spelling" / wordListFileName(lang.code)))
            << "the application folder and the content folder carry the same list";
        auto words = splitWordList(text);
        EXPECT_GE(words.size(), 30u);
        EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size());
        for (const std::string& w : words) {
            // The splitter keeps line breaks, so a trailing one would make the last word longer
            // than three and fail here.
            EXPECT_EQ(w.size(), 3u) << '"' << w << '"';
            for (char c : w)
                EXPECT_TRUE(c >= 'a' && c <= 'z') << '"' << w << '"';
        }
    }
}

TEST(SpellingContent, TheModuleLiesInThePackageAndTheApplicationFolder)
{
    EXPECT_TRUE(fs::exists(kStage / "modules/spelling/spelling.so"));
    EXPECT_TRUE(fs::exists(kApp / "modules/spelling/spelling.so"));
}

TEST(SpellingContent, EveryWordHasItsPictureAndItsRecording)
{
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.code);
        for (const std::string& w :
            splitWordList(readFile(kStage / "modules/spelling" / wordListFileName(lang.code)))) {
            EXPECT_TRUE(isJpegOf400(kStage / (std::string("piclib_") + lang.code) / (w + ".jpg"))) << w;
            EXPECT_GT(fs::file_size(kStage / "sounds" / lang.folder / (w + ".mp3")), 500u) << w;
        }
    }
}

TEST(SpellingContent, EveryLetterAndInstructionIsRecorded)
{
    for (const Language& lang : kLanguages)
        for (char c = 'a'; c <= 'z'; ++c) {
            // The std::string has to come first: adding a char to a plain literal would move the
            // pointer instead of joining text. For "k" in English this gives "sounds/eng/4_k.mp3".
            fs::path file = kStage / "sounds" / lang.folder / (std::string("4_") + c + ".mp3");
            // The existence test goes first because file_size throws on a missing file.
            EXPECT_TRUE(fs::exists(file) && fs::file_size(file) > 500) << file;
        }
    for (const char* name : { "afr/4_welkom.mp3", "eng/4_welcome.mp3", "afr/4_kyk nou mooi.mp3",
             "eng/4_look carefully.mp3", "afr/4_kliek op korrekte letter.mp3", "afr/4_kliek op korrekte letters.mp3",
             "eng/4_correct letter.mp3", "eng/4_correct letters.mp3" })
        EXPECT_TRUE(fs::exists(kStage / "sounds" / name)) << name;
}
