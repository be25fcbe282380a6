/*
 * Tests the log of the words played: where it is written, how its text is encoded and what is
 * refused. Each test points the documents directory at its own temporary folder, writes through
 * logdata and reads the bytes back.
 */
#include "activities/spelling/WordsLog.h"
#include "platform/Files.h"
#include "spelling/SpellingTestSupport.h"

#include <gtest/gtest.h>

using namespace spelling;
using spelling::test::readFile;
using spelling::test::TempFolder;

class WordsLogTest : public ::testing::Test {
protected:
    // The documents path is global to the platform, so it is set before each test and cleared
    // afterwards. The temporary folder is a member and outlives both calls.
    void SetUp() override { platform::setDocumentsDirectoryPath(documents.path().string()); }
    void TearDown() override { platform::setDocumentsDirectoryPath(""); }
    std::string logged() { return readFile(documents.path() / "sotrel" / kWordsLogFile); }

    TempFolder documents;
};

TEST_F(WordsLogTest, WritesTheWordsAsLatin1ReplacingTheLastLog)
{
    ASSERT_TRUE(logdata(kWordsLogFile, "kat,hen,vos,uil,ram"));
    EXPECT_EQ(logged(), "kat,hen,vos,uil,ram");
    ASSERT_TRUE(logdata(kWordsLogFile, "sê,één,kat"));
    // Each accented letter takes two bytes in UTF-8 but one in Latin-1: "ê" becomes 0xEA.
    EXPECT_EQ(logged(), "s\xEA,\xE9\xE9n,kat");
}

TEST_F(WordsLogTest, CharactersBeyondLatin1AndBrokenBytesBecomeQuestionMarks)
{
    // The literal is split because "b" is a hex digit and would otherwise join the escape before
    // it. The three bytes of the euro sign give a single question mark.
    EXPECT_EQ(toLatin1("a\xE2\x82\xAC"
                       "b"),
        "a?b");
    EXPECT_EQ(toLatin1("\xF0\x9F\x90\xB1"), "?");
    EXPECT_EQ(toLatin1("x\xC3"), "x?");
    EXPECT_EQ(toLatin1("\x80z"), "?z");
}

TEST_F(WordsLogTest, OnlyPlainNamesInTheLearnerFolder)
{
    for (const char* name : { "", "..", "../escape.txt", "a/b.txt", "/tmp/x.txt" })
        EXPECT_FALSE(logdata(name, "kat")) << name;
    // From the learner folder, "../escape.txt" would land here.
    EXPECT_FALSE(std::filesystem::exists(documents.path() / "escape.txt"));
}

TEST_F(WordsLogTest, AFolderThatCannotBeWrittenIsToldNotThrown)
{
    // A file where the learner folder should be: nothing can be written below it.
    spelling::test::writeFile(documents.path() / "sotrel", "not a folder");
    EXPECT_FALSE(logdata(kWordsLogFile, "kat"));
}
