/*
 * Checks the visible parts of the activity one by one, without the game that normally drives them.
 * Parts that must react to taps are put on the harness stage and tapped at their middle; the
 * others are built alone and asked for their state. Handlers set by the tests record what a part
 * reports.
 */
#include "activities/spelling/InfoPanel.h"
#include "activities/spelling/LetterButton.h"
#include "activities/spelling/PictureFrame.h"
#include "activities/spelling/RoundBanner.h"
#include "activities/spelling/SpellingArt.h"
#include "activities/spelling/WordStrip.h"
#include "platform/Harness.h"
#include "platform/Stage.h"
#include "platform/SvgImage.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace spelling;
using namespace platform;

namespace {

// The test framework builds a new fixture for each test, so no part placed on the stage is left
// over for the next one.
class SpellingParts : public ::testing::Test {
protected:
    // The tap goes to the middle of the object's bounds, so the object must be on the stage and in
    // position before this is called.
    void tap(const std::shared_ptr<DisplayObject>& o)
    {
        auto b = o->getBounds(nullptr);
        harness.tap(b.x + b.width / 2, b.y + b.height / 2);
    }

    Harness harness;
};

}

TEST_F(SpellingParts, WordStripShowsCellsAndReportsTapsOnlyInARound)
{
    auto strip = harness.stage().addChild(std::make_shared<WordStrip>());
    strip->setPosition(100, 100);
    std::vector<int> taps;
    strip->onCellTap = [&](int cell) { taps.push_back(cell); };

    strip->setWord("kat");
    EXPECT_EQ(strip->text(1)->text(), "k");
    EXPECT_EQ(strip->text(3)->text(), "t");
    tap(strip->cell(2));
    EXPECT_TRUE(taps.empty()) << "a whole word takes no taps";
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(strip->cursor(i)->visible());

    // Showing cells instead of a whole word is what lets the strip take taps, and the second
    // argument names the cell with the cursor.
    strip->showCells({ "k", " ", " " }, 2);
    EXPECT_TRUE(strip->cursor(2)->visible());
    EXPECT_FALSE(strip->cursor(1)->visible());
    EXPECT_FALSE(strip->cursor(3)->visible());
    // Cell 1 holds a letter and cell 3 is empty, yet both taps are reported. The strip does not
    // judge whether a cell may be emptied; the game's clearCell does that.
    tap(strip->cell(1));
    tap(strip->cell(3));
    EXPECT_EQ(taps, (std::vector<int> { 1, 3 }));

    // This is the value the game's cursor has once no cell is empty, so it can be handed on as it
    // is.
    strip->showCells({ "k", "a", "t" }, -1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(strip->cursor(i)->visible());
}

TEST_F(SpellingParts, CursorFadesOutAndInBySteps)
{
    WordStrip strip;
    strip.showCells({ " ", "a", "t" }, 1);
    auto mark = strip.cursor(1);
    EXPECT_DOUBLE_EQ(mark->alpha(), 1);
    std::vector<double> seen;
    // Forty steps make one full fade out and in, and two more show that it turns again. Entry n
    // holds the alpha after call n + 1, so entry 19 belongs to the twentieth step.
    for (int frame = 0; frame < 42; ++frame) {
        strip.pulseCursor();
        seen.push_back(mark->alpha());
    }
    // A step of 0.05 has no exact binary form, so values between the ends are compared with a
    // tolerance.
    EXPECT_NEAR(seen[0], 0.95, 1e-9);
    // Twenty steps down reach 0 exactly, twenty up reach 1 exactly, and it turns at both ends.
    EXPECT_DOUBLE_EQ(seen[19], 0);
    EXPECT_NEAR(seen[20], 0.05, 1e-9);
    EXPECT_DOUBLE_EQ(seen[39], 1);
    EXPECT_NEAR(seen[40], 0.95, 1e-9);
    // Rounding errors that add up must not carry the alpha past either end.
    for (double a : seen)
        EXPECT_TRUE(a >= 0 && a <= 1);

    // A new round's cells start the pulse again from full, fading out.
    strip.showCells({ "k", " ", "t" }, 2);
    EXPECT_DOUBLE_EQ(strip.cursor(2)->alpha(), 1);
    // Minus one is the fading-out direction; without this reset the new cursor could start in the
    // middle of a fade.
    EXPECT_EQ(strip.cursordir(), -1);
}

TEST_F(SpellingParts, LetterButtonTellsItsLetter)
{
    // The index counts from 0 but the name from 1, so index 3 becomes "let4".
    auto button = harness.stage().addChild(std::make_shared<LetterButton>(3));
    button->setPosition(300, 300);
    EXPECT_EQ(button->name(), "let4");
    button->setLetter("k");
    std::string tapped;
    button->onTap = [&](const std::string& l) { tapped = l; };
    tap(button);
    EXPECT_EQ(tapped, "k");
    EXPECT_EQ(button->text()->text(), "k");
}

TEST_F(SpellingParts, PictureFrameKeepsOnePictureCentredInItsSquare)
{
    PictureFrame frame;
    auto first = std::make_shared<Sprite>();
    auto second = std::make_shared<Sprite>();
    frame.showPicture(first);
    EXPECT_EQ(frame.picture(), first);
    // 200 is half the side of the 400 by 400 pictures that the content tests demand. The empty
    // sprite has no size of its own to shift it.
    EXPECT_EQ(first->x(), 200);
    EXPECT_EQ(first->y(), 200);
    frame.showPicture(second);
    EXPECT_EQ(frame.bmp()->numChildren(), 1) << "no earlier picture shows around the new one";
    EXPECT_EQ(first->parent(), nullptr);
    // Null takes the picture away but leaves its holder in the frame, ready for the next picture.
    frame.showPicture(nullptr);
    EXPECT_EQ(frame.picture(), nullptr);
    EXPECT_EQ(frame.img()->getChildByName("bmp"), frame.bmp());
    for (const char* part : { "img", "okbut", "replaybut", "correct", "wrong", "word" })
        EXPECT_NE(frame.getChildByName(part), nullptr) << part;
}

TEST_F(SpellingParts, BannerTextsByLanguage)
{
    // The round number is printed as given, so callers pass 1 to 5. A language other than "a",
    // such as "x" below, gets the English text.
    EXPECT_EQ(RoundBanner::questionText("a", 2), "Vraag\r2 van 5");
    EXPECT_EQ(RoundBanner::questionText("e", 5), "Question\r5 of 5");
    EXPECT_EQ(RoundBanner::questionText("x", 1), "Question\r1 of 5");
}
