/*
 * Runs the question generator and the basket filler of the addition game over many seeds, with no
 * stage or game object in play. Questions come from createAdditionQuestions, while
 * additionFruitList gets baskets built by hand, so a test can set the count directly. Each call
 * gets its own seeded source, so a failing draw comes back on the next run. Rules about one draw
 * are checked inside the seed loops; rules about variety collect results in a set and check its
 * size.
 */
#include "fruitmaths/FruitTestSupport.h"

#include "activities/wiskunde/games/AdditionQuestions.h"

#include <gtest/gtest.h>

#include <set>

using namespace fruittest;

namespace {

// Every level over many games: the baskets of a question, their kinds and counts, and five
// different totals within the level's bound.
TEST(AdditionQuestions, EveryLevelAsksWhatItShould)
{
    struct Case {
        int level;
        std::size_t baskets;
        int maxtotal;
    };
    for (Case c : { Case { 1, 2, 15 }, Case { 2, 2, 20 }, Case { 3, 3, 30 } }) {
        for (unsigned seed = 0; seed < 300; ++seed) {
            // The offset gives each level seeds of its own: 1000 to 1299, 2000 to 2299 and 3000 to
            // 3299.
            auto questions = createAdditionQuestions(c.level, seeded(seed + 1000 * unsigned(c.level)));
            ASSERT_EQ(questions.size(), 5u);
            std::set<int> totals, firstKinds;
            for (const auto& q : questions) {
                // An assert, not an expect: baskets[0] and baskets[1] are read below, so a short
                // list must end the test first.
                ASSERT_EQ(q.baskets.size(), c.baskets) << "level " << c.level;
                int sum = 0;
                for (const auto& b : q.baskets) {
                    EXPECT_GE(b.qty, 1);
                    EXPECT_LE(b.qty, 10);
                    sum += b.qty;
                    if (c.level == 3) {
                        EXPECT_EQ(b.fruit, FruitKind::kMixed);
                    } else {
                        EXPECT_TRUE(b.fruit >= FruitKind::kFirst && b.fruit <= FruitKind::kLast);
                    }
                }
                EXPECT_EQ(q.total, sum);
                EXPECT_LE(q.total, c.maxtotal) << "level " << c.level;
                totals.insert(q.total);
                firstKinds.insert(q.baskets[0].fruit);
                if (c.level == 1) {
                    EXPECT_EQ(q.baskets[0].fruit, q.baskets[1].fruit) << "easy: one kind for both baskets";
                }
                if (c.level == 2) {
                    EXPECT_NE(q.baskets[0].fruit, q.baskets[1].fruit) << "medium: a kind per basket";
                }
            }
            // A set drops repeats, so totals of 7, 9, 7, 12 and 4 would leave four entries and
            // fail.
            EXPECT_EQ(totals.size(), 5u) << "level " << c.level << ": the totals differ";
            if (c.level <= 2) {
                EXPECT_EQ(firstKinds.size(), 5u) << "level " << c.level << ": the five kinds, one each";
            }
        }
    }
}

// What a basket shows: the asked fruit exactly `qty` times, a few fruit of other kinds (none
// beside ten, at most one beside one or two), never more than ten; mixed fruit adds nothing.
TEST(AdditionQuestions, BasketsHoldTheCountAndAFewOthers)
{
    for (int qty = 1; qty <= 10; ++qty) {
        std::set<int> extrasSeen;
        for (unsigned seed = 0; seed < 200; ++seed) {
            BasketQuestion basket { FruitKind::kOrange, qty, 0 };
            // As qty stays below 13, no two pairs share a seed: seed 1 with qty 3 gives 16, which
            // no other pair gives.
            auto list = additionFruitList(basket, seeded(seed * 13 + unsigned(qty)));
            int asked = int(std::count(list.begin(), list.end(), FruitKind::kOrange));
            int extras = int(list.size()) - asked;
            EXPECT_EQ(asked, qty);
            EXPECT_LE(list.size(), 10u);
            for (int kind : list)
                EXPECT_TRUE(kind >= FruitKind::kFirst && kind <= FruitKind::kLast);
            if (qty == 10) {
                EXPECT_EQ(extras, 0);
            }
            if (qty <= 2) {
                EXPECT_LE(extras, 1) << qty;
            }
            if (qty >= 3 && qty <= 6) {
                EXPECT_GE(extras, 1) << qty;
            }
            extrasSeen.insert(extras);

            BasketQuestion mixed { FruitKind::kMixed, qty, 0 };
            auto all = additionFruitList(mixed, seeded(seed));
            EXPECT_EQ(int(all.size()), qty);
            for (int kind : all)
                EXPECT_TRUE(kind >= FruitKind::kFirst && kind <= FruitKind::kLast);
        }
        // At 9 there is room for one extra at most and at 10 for none, so variation is asked only
        // up to 8.
        if (qty < 9) {
            EXPECT_GT(extrasSeen.size(), 1u) << qty << ": the number of extra fruit varies";
        }
    }
}

TEST(AdditionQuestions, TheAskedFruitLandsInDifferentPlaces)
{
    std::set<int> firstPlaces;
    for (unsigned seed = 0; seed < 100; ++seed) {
        auto list = additionFruitList({ FruitKind::kPear, 3, 0 }, seeded(seed));
        // A list that put its three pears in front would give 0 for each seed and leave a single
        // entry in the set.
        firstPlaces.insert(int(std::find(list.begin(), list.end(), FruitKind::kPear) - list.begin()));
    }
    EXPECT_GT(firstPlaces.size(), 2u);
}

} // namespace
