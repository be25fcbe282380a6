/*
 * Plays the rules of the spelling game directly, with no display. A helper builds a game from five
 * words with a fixed seed, and the tests then put letters, empty cells and read back the answer,
 * the cursor and the grade. Rounds count from 0 but cells from 1, and a cursor of -1 means that no
 * cell is empty. Each test builds its own game, while the steps inside a test depend on the ones
 * before.
 */
#include "activities/spelling/SpellingGame.h"
#include "spelling/SpellingTestSupport.h"

#include <gtest/gtest.h>

using namespace spelling;
using spelling::test::seeded;

namespace {

// The words are played in the order given, so round 0 is "kat" and round 3 is "uil". The fixed
// seed makes the offered letters the same on every run.
SpellingGame gameAt(int level, const char* words = "kat,pop,hen,uil,vos")
{
    SpellingGame game;
    game.setwordstospell(words, level, seeded(5));
    return game;
}

}

TEST(SpellingGameRules, TakesTheWordsAndStartsFromTheQuestions)
{
    SpellingGame game = gameAt(2);
    ASSERT_EQ(game.wordCount(), 5);
    EXPECT_EQ(game.word(3), "uil");
    // The cells being played start out equal to the question's cells; at level 2 "kat" has lost
    // its first two letters.
    for (int round = 0; round < 5; ++round)
        EXPECT_EQ(game.qwords[round], game.question(round).twords);
    EXPECT_EQ(game.qwords[0], (Cells { " ", " ", "t" }));
}

TEST(SpellingGameRules, LettersFillTheCursorCellFromTheLeft)
{
    SpellingGame game = gameAt(3);
    // Round 1 is "pop", and at level 3 all its cells are empty, so the cursor starts at cell 1.
    EXPECT_EQ(game.populateWord(1), 1);
    EXPECT_TRUE(game.putLetter(1, "p"));
    EXPECT_EQ(game.cursorpos, 2);
    // A letter is not used up: the same one fills the last gap too.
    EXPECT_TRUE(game.putLetter(1, "o"));
    EXPECT_TRUE(game.putLetter(1, "p"));
    EXPECT_EQ(game.cursorpos, -1);
    EXPECT_EQ(game.answer(1), "pop");
    EXPECT_TRUE(game.isRight(1));
    // All three filled: a further letter changes nothing.
    EXPECT_FALSE(game.putLetter(1, "x"));
    EXPECT_EQ(game.answer(1), "pop");
}

TEST(SpellingGameRules, TappingACellEmptiesAGapAndLeavesAGivenLetter)
{
    // Level 2 of "kat" gives only the "t". Filling in "k" and "o" makes a full but wrong word, so
    // the cursor is gone before the first tap.
    SpellingGame game = gameAt(2);
    game.putLetter(0, "k");
    game.putLetter(0, "o");
    ASSERT_EQ(game.answer(0), "kot");
    ASSERT_EQ(game.cursorpos, -1);

    EXPECT_FALSE(game.clearCell(0, 3)) << "the third letter was given";
    EXPECT_EQ(game.answer(0), "kot");
    EXPECT_EQ(game.cursorpos, -1);

    // Cell 2 is the "o"; emptying it leaves a space in the answer, and the cursor comes back to
    // that place.
    EXPECT_TRUE(game.clearCell(0, 2));
    EXPECT_EQ(game.answer(0), "k t");
    EXPECT_EQ(game.cursorpos, 2);
    EXPECT_TRUE(game.clearCell(0, 1));
    EXPECT_EQ(game.cursorpos, 1) << "the cursor goes to the leftmost empty cell";
    // Tapping an empty gap leaves it empty.
    EXPECT_TRUE(game.clearCell(0, 1));
    EXPECT_EQ(game.answer(0), "  t");
    EXPECT_TRUE(game.putLetter(0, "k"));
    // Cell 1 is filled again, so cell 2 is now the leftmost empty one.
    EXPECT_EQ(game.cursorpos, 2);
}

TEST(SpellingGameRules, AnEmptyCellGradesWrongAndOnlyTheWholeWordIsRight)
{
    // An empty cell counts as a space in the answer, so "k t" cannot equal "kat".
    SpellingGame game = gameAt(2);
    game.putLetter(0, "k");
    EXPECT_EQ(game.answer(0), "k t");
    EXPECT_FALSE(game.isRight(0));
    game.putLetter(0, "a");
    EXPECT_TRUE(game.isRight(0));

    // At level 1 the gap is the capital "K". A small "k" makes "kat", which differs from the entry
    // "Kat".
    SpellingGame capital = gameAt(1, "Kat,hen,vos,uil,ram");
    capital.putLetter(0, "k");
    EXPECT_FALSE(capital.isRight(0)) << "the answer must match the entry exactly";
}

TEST(SpellingGameRules, LetterSoundRule)
{
    struct Step {
        bool allowed;
        const char* letter;
        bool sounds;
    };
    const Step steps[] = {
        { false, "k", false }, // before the letters are enabled
        { true, "k", true }, { true, "k", false }, // the same letter twice in a row
        { true, "a", true }, { true, "k", true }, // another letter came between
        { false, "t", false }, // after grading
        { true, "k", false }, // the last sounded letter is still "k"
    };
    // One game goes through all the steps, since each result depends on the letter that sounded
    // before.
    SpellingGame game = gameAt(1);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.letter);
        game.canplayletsound = s.allowed;
        EXPECT_EQ(game.playletsound(s.letter), s.sounds);
    }
    // Sounds are still allowed from the last step, so only the reset can make the repeated "k"
    // sound again.
    game.resetLetterSounds();
    EXPECT_TRUE(game.playletsound("k")) << "each round's banner forgets the last letter";
}
