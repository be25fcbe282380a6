/*
 * Tests how one word and a level become a question: cells with gaps, flags for those gaps and
 * seven letters to choose from. Rules that must hold for any draw are run over many seeds. The
 * exact order of the draws is pinned by a scripted random source, where each number picks a known
 * letter. A change in how many draws makeQuestion takes, or in their order, therefore breaks the
 * scripted test even if the questions still look right.
 */
#include "activities/spelling/SpellingQuestion.h"
#include "spelling/SpellingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace spelling;
using spelling::test::pick;
using spelling::test::scripted;
using spelling::test::seeded;

namespace {

// A set drops duplicates, so comparing its size with seven shows that all options differ.
std::set<std::string> asSet(const std::vector<std::string>& v) { return { v.begin(), v.end() }; }

bool contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The index of a letter in a pool, as a draw that picks it.
double letter(std::string_view pool, char c) { return pick(pool.find(c), pool.size()); }

}

// Level n empties the first n cells. Levels outside 1 to 3 go to the nearest end: 0 acts as 1 and
// 7 as 3.
TEST(SpellingQuestion, GapsPerLevel)
{
    struct Case {
        int level;
        Cells cells;
        std::array<bool, 3> gaps;
    };
    const Case cases[] = {
        { 1, { " ", "a", "t" }, { true, false, false } },
        { 2, { " ", " ", "t" }, { true, true, false } },
        { 3, { " ", " ", " " }, { true, true, true } },
        { 0, { " ", "a", "t" }, { true, false, false } },
        { 7, { " ", " ", " " }, { true, true, true } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Gaps depend on the level alone, so every seed must give the same cells.
        for (unsigned seed = 0; seed < 20; ++seed) {
            SpellingQuestion q = makeQuestion("kat", c.level, seeded(seed));
            EXPECT_EQ(q.twords, c.cells);
            EXPECT_EQ(q.gaps, c.gaps);
        }
    }
}

TEST(SpellingQuestion, SevenDifferentOptionsHoldingEveryMissingLetter)
{
    // The words cover different shapes: a vowel in front, a doubled vowel, the same consonant
    // twice and a "y".
    for (const char* word : { "kat", "hen", "uil", "oog", "pop", "aap", "yak" })
        for (int level = 1; level <= 3; ++level)
            for (unsigned seed = 0; seed < 40; ++seed) {
                SCOPED_TRACE(std::string(word) + " level " + std::to_string(level));
                SpellingQuestion q = makeQuestion(word, level, seeded(seed));
                ASSERT_EQ(q.letoptions.size(), 7u);
                EXPECT_EQ(asSet(q.letoptions).size(), 7u);
                // The first cells are the missing ones, so this loop visits just the gaps: for
                // "hen" at level 2 it asks for "h" and "e".
                for (int cell = 0; cell < level; ++cell)
                    EXPECT_TRUE(contains(q.letoptions, std::string(1, word[cell])));
            }
}

TEST(SpellingQuestion, EachMissingLetterBringsOneMoreOfItsKind)
{
    // Draws in order: one same-kind letter per missing letter, then letters of the alphabet until
    // seven, then the shuffle (all zeros: it swaps the first option with itself).
    const std::string_view abc = kAlphabet;
    std::vector<double> vowelFill
        = { letter(abc, 'e'), letter(abc, 'i'), letter(abc, 'o'), letter(abc, 'u'), letter(abc, 'y') };
    // The long run of zeros spares the script from counting how many draws the shuffle takes.
    std::vector<double> shuffle(100, 0.0);

    // Level 1 of "kat": "k" is a consonant, so the next letter comes from the consonants.
    std::vector<double> draws = { letter(kConsonants, 'n') };
    // At level 1 the "a" of "kat" is shown, not missing, so it is not among the options yet and
    // may still be drawn as a filler.
    draws.insert(draws.end(), { letter(abc, 'a') });
    // The last filler is left out: "k", "n", "a" and four more already make seven. A further
    // letter would be read as the first draw of the shuffle and change the order.
    draws.insert(draws.end(), vowelFill.begin(), vowelFill.end() - 1);
    draws.insert(draws.end(), shuffle.begin(), shuffle.end());
    SpellingQuestion consonant = makeQuestion("kat", 1, scripted(draws));
    EXPECT_EQ(consonant.letoptions, (std::vector<std::string> { "k", "n", "a", "e", "i", "o", "u" }));

    // Level 1 of "uil": "u" is a vowel; a vowel already among the options is drawn again.
    draws = { letter(kVowels, 'u'), letter(kVowels, 'o') };
    // The repeated "u" adds nothing, so "u" and "o" stand there and five fillers complete the
    // seven.
    draws.insert(
        draws.end(), { letter(abc, 'b'), letter(abc, 'c'), letter(abc, 'd'), letter(abc, 'f'), letter(abc, 'g') });
    draws.insert(draws.end(), shuffle.begin(), shuffle.end());
    SpellingQuestion vowel = makeQuestion("uil", 1, scripted(draws));
    EXPECT_EQ(vowel.letoptions, (std::vector<std::string> { "u", "o", "b", "c", "d", "f", "g" }));

    // Level 2 of "kat": one consonant for "k" and one vowel for "a", in that order.
    draws = { letter(kConsonants, 'z'), letter(kVowels, 'y') };
    // Two missing letters and one of the same kind for each make four, which leaves room for three
    // fillers.
    draws.insert(draws.end(), { letter(abc, 'b'), letter(abc, 'c'), letter(abc, 'd') });
    draws.insert(draws.end(), shuffle.begin(), shuffle.end());
    SpellingQuestion two = makeQuestion("kat", 2, scripted(draws));
    // Both missing letters come first, then the letters drawn for them, then the fillers.
    EXPECT_EQ(two.letoptions, (std::vector<std::string> { "k", "a", "z", "y", "b", "c", "d" }));
}

TEST(SpellingQuestion, ALetterThatStandsTwiceIsOfferedOnce)
{
    for (unsigned seed = 0; seed < 20; ++seed) {
        SpellingQuestion q = makeQuestion("pop", 3, seeded(seed));
        // One "p" serves both gaps of "pop", because putting a letter in a cell does not use it
        // up.
        EXPECT_EQ(std::count(q.letoptions.begin(), q.letoptions.end(), "p"), 1);
        EXPECT_EQ(std::count(q.letoptions.begin(), q.letoptions.end(), "o"), 1);
        EXPECT_EQ(q.letoptions.size(), 7u);
    }
}

TEST(SpellingQuestion, TheShuffleMovesTheMissingLetter)
{
    std::set<std::size_t> places;
    for (unsigned seed = 0; seed < 100; ++seed) {
        SpellingQuestion q = makeQuestion("kat", 1, seeded(seed));
        // The distance from the start is the button index, 0 to 6. If "k" were missing, find would
        // return the end and add the place 7.
        places.insert(std::find(q.letoptions.begin(), q.letoptions.end(), "k") - q.letoptions.begin());
    }
    EXPECT_EQ(places.size(), 7u) << "the missing letter can stand on any of the seven buttons";
}

TEST(SpellingQuestion, CapitalsAndShortEntriesKeepTheirForm)
{
    // The missing letter is offered in the form it has in the entry, since grading compares
    // capitals too.
    SpellingQuestion capital = makeQuestion("Kat", 1, seeded(3));
    EXPECT_TRUE(contains(capital.letoptions, "K"));
    EXPECT_EQ(asSet(capital.letoptions).size(), 7u);

    SpellingQuestion shortEntry = makeQuestion("ab", 3, seeded(3));
    // A space marks a gap, while an empty string marks a cell for which the word has no letter.
    // Level 3 asks for three gaps, but "ab" can only give two, and the third flag stays false.
    EXPECT_EQ(shortEntry.twords, (Cells { " ", " ", "" }));
    EXPECT_EQ(shortEntry.gaps, (std::array<bool, 3> { true, true, false }));
    EXPECT_EQ(shortEntry.letoptions.size(), 7u);

    // With no letter missing there is nothing to start from, yet the buttons still get their seven
    // letters.
    SpellingQuestion empty = makeQuestion("", 1, seeded(3));
    EXPECT_EQ(empty.twords, (Cells { "", "", "" }));
    EXPECT_EQ(empty.letoptions.size(), 7u);
}
