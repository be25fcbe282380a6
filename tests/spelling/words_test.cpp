/*
 * Covers the way from the text of a word list to the five words of a game. The text is split at
 * commas, then five entries are drawn through a random source passed in as a function returning
 * numbers. Seeds test what must hold for any draw, a script fixes one exact course, and a source
 * stuck at zero shows that the draw still ends. The last test covers the small helpers for
 * characters and names.
 */
#include "activities/spelling/SpellingWords.h"
#include "spelling/SpellingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace spelling;
using spelling::test::pick;
using spelling::test::scripted;
using spelling::test::seeded;

// Spaces, line breaks and empty entries are kept as they stand, so a list has to be written
// without them if they are not wanted.
TEST(SpellingWordList, SplitsAtEveryCommaAndNothingElse)
{
    struct Case {
        const char* text;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        { "kat,hen,vos", { "kat", "hen", "vos" } },
        { "\xEF\xBB\xBFkat,hen", { "kat", "hen" } },
        { "kat, hen,vos\r\n", { "kat", " hen", "vos\r\n" } },
        { "kat,,hen,", { "kat", "", "hen", "" } },
        { "kat\nhen", { "kat\nhen" } },
        { "", { "" } },
        // A mark in the middle is text like any other; only a leading one is taken away.
        { "kat,\xEF\xBB\xBFhen", { "kat", "\xEF\xBB\xBFhen" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitWordList(c.text), c.entries);
    }
    // Empty text still splits into one empty entry, so the size of the list cannot tell whether
    // there is anything to play.
    EXPECT_FALSE(hasPlayableEntry(splitWordList("")));
    EXPECT_FALSE(hasPlayableEntry(splitWordList(",,")));
    EXPECT_TRUE(hasPlayableEntry(splitWordList(",kat")));
}

TEST(SpellingWordList, DrawsFiveDifferentWords)
{
    const std::vector<std::string> list = splitWordList("kat,hen,vos,uil,ram,aap,bok,lam,rob,vis");
    std::map<std::string, int> seen;
    // Two hundred games of five words make a thousand picks from ten words, enough for each to
    // turn up.
    for (unsigned seed = 0; seed < 200; ++seed) {
        auto words = select5Words(list, seeded(seed));
        ASSERT_TRUE(words);
        ASSERT_EQ(words->size(), 5u);
        EXPECT_EQ(std::set<std::string>(words->begin(), words->end()).size(), 5u) << joinWords(*words);
        for (const auto& w : *words) {
            EXPECT_NE(std::find(list.begin(), list.end(), w), list.end());
            seen[w]++;
        }
    }
    EXPECT_EQ(seen.size(), list.size()) << "every word of the list turns up sooner or later";
}

TEST(SpellingWordList, ExactlyFiveDifferentEntriesGiveAllFiveWhateverStandsTwice)
{
    // Eight entries hold only five different words, so each result must contain the same five, in
    // an order that varies.
    const std::vector<std::string> list = splitWordList("kat,kat,hen,vos,kat,uil,ram,hen");
    std::set<std::string> firsts;
    for (unsigned seed = 0; seed < 100; ++seed) {
        auto words = select5Words(list, seeded(seed));
        ASSERT_TRUE(words);
        EXPECT_EQ(std::set<std::string>(words->begin(), words->end()),
            (std::set<std::string> { "kat", "hen", "vos", "uil", "ram" }));
        firsts.insert(words->front());
    }
    EXPECT_GT(firsts.size(), 1u) << "the order is drawn, not the list's";
}

TEST(SpellingWordList, DrawRetriesUntilTheWordIsNew)
{
    const std::vector<std::string> list = { "kat", "hen", "vos", "uil", "ram", "aap" };
    // The second and third draws hit "kat" again and must be drawn anew.
    auto words = select5Words(list,
        scripted({ pick(0, 6), pick(0, 6), pick(0, 6), pick(2, 6), pick(2, 6), pick(5, 6), pick(1, 6), pick(4, 6) }));
    ASSERT_TRUE(words);
    // The index always runs over all six entries, as drawn words are not taken out. The draws 0,
    // 0, 0, 2, 2, 5, 1, 4 lose two to "kat" and one to "vos", which leaves entries 0, 2, 5, 1 and
    // 4.
    EXPECT_EQ(joinWords(*words), "kat,vos,aap,hen,ram");
}

TEST(SpellingWordList, FewerThanFiveDifferentWordsStillFillFivePlaces)
{
    for (unsigned seed = 0; seed < 50; ++seed) {
        // "kat" stands twice but counts as one word, so two different words must fill five places.
        // Places 0 and 1 form a pair, as do 2 and 3; the fifth has no partner.
        auto words = select5Words({ "kat", "hen", "kat" }, seeded(seed));
        ASSERT_TRUE(words);
        ASSERT_EQ(words->size(), 5u);
        // Every different word once before any comes again: kat and hen alternate in pairs.
        for (std::size_t pass = 0; pass + 1 < 5; pass += 2)
            EXPECT_NE((*words)[pass], (*words)[pass + 1]) << joinWords(*words);
    }
    auto single = select5Words({ "kat" }, seeded(1));
    ASSERT_TRUE(single);
    EXPECT_EQ(joinWords(*single), "kat,kat,kat,kat,kat");
    // With no entries there is nothing to repeat, so the result is empty instead of five blank
    // words.
    EXPECT_FALSE(select5Words({}, seeded(1)));
}

TEST(SpellingWordList, AStuckRandomSourceCannotHangTheDraw)
{
    // Zero picks the first entry every time, so redrawing alone would never find a second word.
    auto words = select5Words({ "kat", "hen", "vos", "uil", "ram" }, [] { return 0.0; });
    ASSERT_TRUE(words);
    EXPECT_EQ(std::set<std::string>(words->begin(), words->end()).size(), 5u);
}

TEST(SpellingWordList, CharactersAndNames)
{
    EXPECT_EQ(splitCharacters("kat"), (std::vector<std::string> { "k", "a", "t" }));
    // The two bytes of "ê" stay together as one character, so the result has three entries, not
    // four.
    EXPECT_EQ(splitCharacters("sê!"), (std::vector<std::string> { "s", "\xC3\xAA", "!" }));
    // A cut sequence is taken byte by byte rather than swallowing what follows.
    EXPECT_EQ(splitCharacters("a\xC3"), (std::vector<std::string> { "a", "\xC3" }));
    EXPECT_EQ(lowerCased("Kat"), "kat");
    EXPECT_EQ(wordListFileName("a"), "wordlist_a.txt");
}
