#include "activities/lees/BookArt.h"
#include "activities/lees/SentenceLayout.h"
#include "activities/lees/SentencePage.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace lees;

namespace {

struct Expected {
    double x;
    double y;
    bool shown = true;
};

struct LayoutCase {
    const char* what;
    std::vector<double> widths;
    std::vector<bool> blanks;
    std::vector<Expected> words;
};

} // namespace

class Layout : public ::testing::TestWithParam<LayoutCase> { };

TEST_P(Layout, PlacesAndCentresEveryLine)
{
    const LayoutCase& c = GetParam();
    auto placed = SentenceLayout::arrange(c.widths, c.blanks);
    ASSERT_EQ(placed.size(), c.words.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i].shown, c.words[i].shown);
        EXPECT_DOUBLE_EQ(placed[i].x, c.words[i].x);
        if (c.words[i].shown) {
            EXPECT_DOUBLE_EQ(placed[i].y, c.words[i].y);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, Layout,
    ::testing::Values(
        // 5, 38, 81 and the empty last word of a stored sentence at 104: the line ends at 108,
        // so it moves right by (176 - 108) / 2; then the empty word is hidden at x 0.
        LayoutCase {
            "one_line_centred", { 30, 40, 20, 4 }, {}, { { 39, -38 }, { 72, -38 }, { 115, -38 }, { 0, 0, false } } },
        // A narrow word on a line before the last is shown and takes its room.
        LayoutCase {
            "narrow_word_before_the_last_line", { 4, 100, 80 }, {}, { { 37, -38 }, { 44, -38 }, { 50.5, -12 } } },
        // The empty last word that does not fit starts a line of its own, hidden; the line
        // before it is centred by its own last word.
        LayoutCase {
            "empty_word_on_a_line_of_its_own", { 100, 68, 4 }, {}, { { 5, -38 }, { 108, -38 }, { 0, 0, false } } },
        // The second word would end at 188: it starts a line 26 lower; each line is centred on
        // its own last word, a single word included.
        LayoutCase { "line_break", { 100, 80 }, {}, { { 40.5, -38 }, { 50.5, -12 } } },
        // A word that ends exactly at 176 still fits.
        LayoutCase { "exact_fit", { 80, 88 }, {}, { { 5, -38 }, { 88, -38 } } },
        // A narrow blank takes 50, and its box is the line's right edge when it ends the line.
        LayoutCase { "narrow_blank", { 20, 10 }, { false, true }, { { 54, -38 }, { 77, -38 } } },
        LayoutCase { "three_lines", { 60, 60, 60, 60, 60 }, { false, false, true, false, false },
            { { 29, -38 }, { 92, -38 }, { 29, -12 }, { 92, -12 }, { 60.5, 14 } } }),
    [](const auto& info) { return std::string(info.param.what); });

class PageLayout : public RuntimeTest { };

TEST_F(PageLayout, ShowsTheWordsWithBoxesBehindTheBlanks)
{
    SentencePage page("sin_mc2");
    page.setsentence("The ? is on a big red mat ? ", "1,8");
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page.word(i).visible(), i < 9);
        EXPECT_EQ(page.marker(i).visible(), i == 1 || i == 8);
    }
    EXPECT_EQ(page.word(0).text(), "The");
    EXPECT_EQ(page.word(9).x(), 0) << "the empty last word is moved aside";
    // A "?" is narrower than a box: the field widens to 50 with its text in the middle.
    EXPECT_DOUBLE_EQ(page.word(1).width(), 50);
    EXPECT_EQ(page.word(1).getTextFormat().align, platform::TextFormatAlign::Center);
    EXPECT_DOUBLE_EQ(page.marker(1).boxWidth(), 50);
    EXPECT_EQ(page.marker(1).x(), page.word(1).x());
    EXPECT_EQ(page.marker(1).y(), page.word(1).y());
    EXPECT_FALSE(page.marker(1).correct().visible());
    EXPECT_FALSE(page.marker(1).wrong().visible());
    EXPECT_GT(page.word(8).y(), page.word(0).y()) << "nine words take more than one line";

    // A picked word wider than the box widens it.
    page.setsentence("The elephants is on a big red mat ? ", "1,8");
    EXPECT_GT(page.word(1).width(), 50);
    EXPECT_DOUBLE_EQ(page.marker(1).boxWidth(), page.word(1).width());
    EXPECT_EQ(page.word(1).getTextFormat().align, platform::TextFormatAlign::Left);

    // Words beyond the twelfth are dropped; an empty text clears the page.
    page.setsentence("a b c d e f g h i j k l m n ", "-1");
    EXPECT_TRUE(page.word(11).visible());
    EXPECT_EQ(page.word(11).text(), "l");
    page.setsentence("", "-1");
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(page.word(i).visible());
        EXPECT_FALSE(page.marker(i).visible());
    }
}

TEST_F(PageLayout, KeepsEverythingWithinItsSheet)
{
    // A blank at the end of a full line shows its tick beyond the box; the page is still as wide
    // as its sheet, which the page turn depends on.
    SentencePage page("sin_mc");
    page.setsentence("Kameelperde en olifante ? ", "3");
    page.marker(3).showMark(true);
    page.setsentence("Kameelperde en olifante eet ", "-1");
    auto bounds = page.getBounds(&page);
    EXPECT_DOUBLE_EQ(bounds.x, bookart::kSheetLeft);
    EXPECT_DOUBLE_EQ(bounds.width, SentencePage::kSheetWidth - bookart::kSheetLeft);
}
