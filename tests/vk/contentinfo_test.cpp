/*
 * Checks how parseContentInfo turns key=value text into fields, first on a complete sample and
 * then on a table of single rules. Each row is parsed into a fresh result, so nothing carries over
 * between rows.
 */
#include "vk/ContentInfo.h"

#include <gtest/gtest.h>

using vk::parseContentInfo;

TEST(ContentInfo, ReadsThePackagedFile)
{
    auto info = parseContentInfo("zipfile=vum.zip\r\nsize=1234\r\ncontentid=vum1\r\ndownloadbaseurl=https://x/y/\r\n"
                                 "intromovie=modules/intro\r\n\r\n");
    EXPECT_EQ(info.zipfile, "vum.zip");
    EXPECT_EQ(info.size, 1234);
    EXPECT_EQ(info.contentid, "vum1");
    EXPECT_EQ(info.downloadbaseurl, "https://x/y/");
    EXPECT_EQ(info.intromovie, "modules/intro");
    // Presence is reported apart from the text of the value.
    EXPECT_TRUE(info.hasZipfile && info.hasIntromovie);
}

TEST(ContentInfo, LineRules)
{
    // An empty string or 0 in a row also asserts that the field was left alone. So
    // "zipfilesize=100" must set the size, since it contains "size=", but not the zipfile, since
    // "zipfile=" is not in it. The 32-bit row is 2^32 + 1, whose low 32 bits are 1.
    struct Case {
        const char* name;
        const char* text;
        std::string zipfile;
        int size;
        std::string contentid;
    } cases[] = {
        { "keys in any case, values keep theirs", "ZipFile=Big.ZIP\r\nSIZE=7\r\nContentID=AbC\r\n", "Big.ZIP", 7,
            "AbC" },
        { "zipfilesize holds size= only", "zipfilesize=100\r\n", "", 100, "" },
        { "zipfile= wins over size= in one line", "zipfile=a.zip size=5\r\n", "a.zip size=5", 0, "" },
        { "key anywhere in the line", "  # zipfile=b.zip\r\n", "b.zip", 0, "" },
        { "trailing spaces kept", "zipfile=c.zip  \r\ncontentid= id \r\n", "c.zip  ", 0, " id " },
        { "size with letters after the digits", "size=12ab\r\n", "", 0, "" },
        { "size with spaces around", "size=  42 \r\n", "", 42, "" },
        { "negative size", "size=-1\r\n", "", -1, "" },
        { "size cut to 32 bits", "size=4294967297\r\n", "", 1, "" },
        { "size that is no number", "size=\r\n", "", 0, "" },
        { "empty line ends the reading", "contentid=a\r\n\r\nzipfile=late.zip\r\n", "", 0, "a" },
        { "later line replaces", "contentid=a\r\ncontentid=b\r\n", "", 0, "b" },
        { "unknown keys and keyless lines skipped", "colour=red\r\nhello\r\nsize=3\r\n", "", 3, "" },
        { "bare LF lines and a last line without end", "size=9\ncontentid=z", "", 9, "z" },
    };
    for (auto& c : cases) {
        auto info = parseContentInfo(c.text);
        EXPECT_EQ(info.zipfile, c.zipfile) << c.name;
        EXPECT_EQ(info.size, c.size) << c.name;
        // The row's name goes into the message because a failed EXPECT does not stop the loop.
        EXPECT_EQ(info.contentid, c.contentid) << c.name;
    }
}
