/*
 * Checks the sentence exercise from raw text line to graded pick. A line is parsed into code,
 * sentence and an options string, five entries are drawn by code, and the answers are then blanked
 * out of the chosen sentence by word index. That index links the stages: the list of blanks, the
 * words and the lookup of options use the same numbering from 0. Chance is replaced by scripted
 * number sources, so draws and shuffles have exact results. The last suite runs the same parser
 * and blanking over the real sentence files.
 */
#include "activities/lees/RoundBlanks.h"
#include "activities/lees/SentenceList.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <set>
#include <sstream>

using namespace lees;

namespace {

// A random source that gives the numbers it was handed, then keeps giving the last.
RandomSource scripted(std::deque<double> numbers)
{
    // The queue sits behind a shared pointer so that copies of the returned source advance one
    // common sequence. It needs at least one number, because the source reads the front without
    // checking.
    auto queue = std::make_shared<std::deque<double>>(std::move(numbers));
    return [queue] {
        double r = queue->front();
        if (queue->size() > 1)
            queue->pop_front();
        return r;
    };
}

// The random number that picks entry `index` of `count`.
double picking(int index, int count) { return (index + 0.5) / count; }

std::string readSource(const std::string& relative)
{
    // Binary mode keeps the carriage returns that the line-end check looks for. A file that cannot
    // be opened yields an empty string.
    std::ifstream in(std::string(VK_TEST_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(SentenceFile, ParsesAnEntryIntoCodeSentenceAndOptions)
{
    auto list = SentenceList::parse("E1 The  cat   sat on the mat. ~dog/sun/cup~ *cat* ^ran/hid/dug^ #sat#\r\n");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.allsoundcode[0], "E1");
    // Runs of spaces become one, and the space before the first "~" stays as a trailing space.
    EXPECT_EQ(list.allsentences[0], "The cat sat on the mat. ");
    // Each group starts with its answer, followed by its three distractors. The first group joins
    // the word between the stars to the list between the tildes, the second joins the word between
    // the hashes to the list between the carets.
    EXPECT_EQ(list.alloptions[0], "*cat,dog,sun,cup#*sat,ran,hid,dug");
    auto words = splitWords(list.allsentences[0]);
    // Six words plus an empty seventh, which the trailing space leaves behind.
    ASSERT_EQ(words.size(), 7u);
    EXPECT_EQ(words.back(), "");
}

TEST(SentenceFile, SkipsShortLinesAndLinesWithoutTheirFields)
{
    const std::string text = "\r\n"
                             "1234567890\r\n" // ten characters: skipped
                             "E1 A b. ~x/y/z~ *a* ^p/q/r^ #b#\r\n"
                             "E2 no fields at all in this line\r\n"
                             "E3 Ek sê. ~x/y/z~ *ek* ^p/q/r^ #sê#\n" // a bare line feed ends a line too
                             "ëëëëëëëëëë\r\n" // ten letters, twenty bytes: still skipped
                             "E4 Dit is. ~a/b/c~ *dit* ^d/e/f^ #is#";
    auto list = SentenceList::parse(text);
    // E1, E3 and E4 remain; E4 counts although no line end follows it.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.allsoundcode, (std::vector<std::string> { "E1", "E3", "E4" }));
    EXPECT_EQ(list.allsentences[1], "Ek sê. ");
}

TEST(SentenceDraw, RefusesCodesContainedInAnEarlierCode)
{
    SentenceList list;
    for (std::string code : { "E1", "E2", "E12", "E3", "E4", "E5" })
        list.append({ code, "s ", "*a,b,c,d#*e,f,g,h" });
    const int n = 6;
    // The half step aims at the middle of an entry's share, so rounding cannot tip it into a
    // neighbour: e(2) is 2.5 / 6, about 0.417, between 2/6 and 3/6.
    auto e = [n](int index) { return picking(index, n); };
    // E12 first; E1 and E12 are then refused, E2 is not; a later E2 is refused by the first.
    auto drawn = list.select5sentences(scripted({ e(2), e(0), e(2), e(1), e(3), e(1), e(4), e(5) }));
    EXPECT_EQ(drawn, (std::vector<int> { 2, 1, 3, 4, 5 }));

    // A code is never refused for holding an earlier one: E12 may follow E1.
    drawn = list.select5sentences(scripted({ e(0), e(2), e(1), e(3), e(4) }));
    EXPECT_EQ(drawn, (std::vector<int> { 0, 2, 1, 3, 4 }));
}

TEST(SentenceDraw, ATooShortFileStillGivesFiveRounds)
{
    SentenceList list;
    list.append({ "A1", "s ", "*a,b,c,d#*e,f,g,h" });
    list.append({ "A2", "t ", "*a,b,c,d#*e,f,g,h" });
    // Once 0.1 and 0.9 have drawn both entries, the source repeats 0.1 for ever. A draw that
    // insisted on unused codes would never end here.
    auto drawn = list.select5sentences(scripted({ 0.1, 0.1, 0.9, 0.1 }));
    ASSERT_EQ(drawn.size(), 5u);
    // Both sentences must come up before either is repeated.
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.begin() + 2), (std::set<int> { 0, 1 }));
    EXPECT_TRUE(SentenceList().select5sentences(scripted({ 0.5 })).empty());
}

// The blanks are word indexes from 0, listed by group first and by position within a group, so
// they need not ascend. The number of words is how many groups get blanked.
struct BlankCase {
    const char* what;
    const char* sentence;
    const char* options;
    int nwords;
    std::vector<int> blanks;
    const char* shown;
};

class Blanks : public ::testing::TestWithParam<BlankCase> { };

TEST_P(Blanks, AreMadeWhereTheAnswerStands)
{
    const BlankCase& c = GetParam();
    auto round = RoundBlanks::removewords(c.sentence, c.options, c.nwords);
    EXPECT_EQ(round.fillwordidx, c.blanks);
    // Joining keeps the empty last word, hence the trailing space in the expected text.
    EXPECT_EQ(joinWords(round.words), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Levels, Blanks,
    ::testing::Values(BlankCase { "level 1 blanks the first group only", "The cat sat on the mat. ",
                          "*cat,a,b,c#*sat,d,e,f", 1, { 1 }, "The ? sat on the mat. " },
        BlankCase { "levels 2 and 3 blank both, the first group first", "The cat sat on the mat. ",
            "*sat,a,b,c#*cat,d,e,f", 2, { 2, 1 }, "The ? ? on the mat. " },
        BlankCase { "a trailing full stop and a capital are not part of the word", "Dogs dig in the mud. ",
            "*dogs,a,b,c#*mud,d,e,f", 2, { 0, 4 }, "? dig in the ? " },
        BlankCase { "an answer twice gives two blanks of one group", "A big big dog. ", "*big,a,b,c#*dog,d,e,f", 2,
            { 1, 2, 3 }, "A ? ? ? " },
        BlankCase { "an answer with a capital finds no word", "The Cat sat. ", "*Cat,a,b,c#*sat,d,e,f", 2, { 2 },
            "The Cat ? " },
        BlankCase { "an answer with a full stop or a space finds no word", "The cat sat. ", "*sat.,a,b,c#*the cat,d", 2,
            {}, "The cat sat. " },
        BlankCase { "a word blanked by the first group is not matched again", "Run run. ", "*run,a,b,c#*run,d,e,f", 2,
            { 0, 1 }, "? ? " },
        BlankCase { "beyond the twelfth word there is no blank", "a b c d e f g h i j k l m. ", "*m,x,y,z#*l,p,q,r", 2,
            { 11 }, "a b c d e f g h i j k ? m. " },
        BlankCase { "an empty answer finds no word, not even the empty last one", "The cat. ", "*,a,b,c#*cat,d,e,f", 2,
            { 1 }, "The ? " }),
    [](const auto& info) {
        // The test framework accepts only letters, digits and underscores in these names and needs
        // them unique, so descriptions must still differ after the replacement.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(Blanks, OfferTheirGroupAndAreGradedOnTheLastPick)
{
    auto round = RoundBlanks::removewords("Dogs dig in the mud. ", "*dogs,cats,pigs,cows#*mud,sand,snow,rain", 2);
    EXPECT_EQ(round.fillwordidxText(), "0,4");
    // The argument is the word's index in the sentence, not the number of the blank: word 4 is
    // "mud", from the second group.
    EXPECT_EQ(round.getoptions(4), (std::vector<std::string> { "mud", "sand", "snow", "rain" }));
    EXPECT_FALSE(round.isRight(0)) << "a blank never filled holds ? and is wrong";
    round.words[0] = "Cats";
    round.words[0] = "Dogs.";
    EXPECT_TRUE(round.isRight(0)) << "picked words are compared without full stop and capitals";
    round.words[4] = "sand";
    EXPECT_FALSE(round.isRight(4));
    // With no blanks at all the text is "-1" instead of an empty string.
    EXPECT_EQ(RoundBlanks::removewords("No match here. ", "*x,a,b,c#*y,d,e,f", 2).fillwordidxText(), "-1");
}

TEST(Blanks, ShuffleSwapsTheFirstWordAHundredTimes)
{
    std::vector<std::string> list { "a", "b", "c", "d" };
    // Every swap with the element at index 2: an even number of swaps leaves the list as it was.
    RoundBlanks::setoptions(list, [] { return 0.6; });
    EXPECT_EQ(list, (std::vector<std::string> { "a", "b", "c", "d" }));
    int swaps = 0;
    // Calls 1 to 99 give 0.0 and swap the first word with itself. Call 100 gives 0.3, and 0.3 * 4
    // = 1.2 selects index 1, so "a" and "b" change places only if the hundredth swap happens.
    RoundBlanks::setoptions(list, [&swaps] { return ++swaps == 100 ? 0.3 : 0.0; });
    EXPECT_EQ(list, (std::vector<std::string> { "b", "a", "c", "d" }));
}

TEST(Stripdot, RemovesFullStopsAndLowersCapitals)
{
    EXPECT_EQ(stripdot("Dogs."), "dogs");
    // Full stops go from inside the text too, and accented capitals, which take two bytes each in
    // UTF-8, are lowered as well.
    EXPECT_EQ(stripdot("Ék.Sê."), "éksê");
    EXPECT_EQ(stripdot("?"), "?");
}

// The shipped files: every entry makes one blank for each group at level 2, among the first 12
// words; three distractors per group; no separator inside a word; and no code is contained in
// another, so that the no-repeat draw never runs out.
class ShippedSentences : public ::testing::TestWithParam<const char*> { };

TEST_P(ShippedSentences, AreWellFormed)
{
    std::string text = readSource(std::string("activities/lees/") + GetParam());
    ASSERT_FALSE(text.empty());
    // The first line feed must be the second half of the first CR LF pair.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "lines end in CR LF";
    auto list = SentenceList::parse(text);
    EXPECT_GE(list.size(), 30u);
    std::set<std::string> codes(list.allsoundcode.begin(), list.allsoundcode.end());
    EXPECT_EQ(codes.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list.allsoundcode[i] + " " + list.allsentences[i]);
        for (std::size_t j = 0; j < list.size(); ++j)
            EXPECT_TRUE(i == j || list.allsoundcode[j].find(list.allsoundcode[i]) == std::string::npos);
        auto round = RoundBlanks::removewords(list.allsentences[i], list.alloptions[i], 2);
        // Stops the test here on a wrong count, since the next lines index both blanks.
        ASSERT_EQ(round.fillwordidx.size(), 2u);
        EXPECT_NE(round.optionmatrix[round.fillwordidx[0]], round.optionmatrix[round.fillwordidx[1]]);
        EXPECT_LT(round.fillwordidx[1], 12);
        for (int blank : round.fillwordidx) {
            auto options = round.getoptions(blank);
            ASSERT_EQ(options.size(), 4u);
            // A repeated word would shrink the set below four.
            EXPECT_EQ(std::set<std::string>(options.begin(), options.end()).size(), 4u);
            for (const std::string& word : options) {
                EXPECT_EQ(word, stripdot(word)) << "options are lower-case words";
                // These characters delimit fields and words in the source line or the options
                // string, so one inside a word would split it wrongly.
                EXPECT_EQ(word.find_first_of(";,# .*~^/"), std::string::npos) << word;
            }
        }
        EXPECT_EQ(list.allsentences[i].find_first_of(";,#"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShippedSentences, ::testing::Values("sinne_a.txt", "sinne_e.txt"));
