#include "denke/ThinkingModuleFixture.h"

#include "platform/Event.h"
#include "platform/Runtime.h"
#include "platform/TextField.h"
#include "vk/StudentDatabase.h"
#include "vk/TimeoutClock1.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

using namespace denke;
using namespace denke::test;
using platform::Point;
using ::testing::ElementsAre;

namespace {

class ThinkingActivityTest : public ThinkingModuleTest {
protected:
    double alphaOf(const std::string& name) { return find(name)->alpha(); }
    std::vector<std::string> soundsSince(double t) { return playedFiles(t); }

    // Drops blocks, each time the drop that brings the number of blocks at home nearest `want`,
    // until it is `want`.
    void arrangeHome(int want)
    {
        const int n = grid().blockCount();
        for (int guard = 0; guard < 40 && blocksAtHome() != want; ++guard) {
            std::vector<std::pair<int, int>> cells;
            for (int b = 0; b < n; ++b)
                cells.push_back(cellOf(b));
            int bestBlock = -1, bestCell = -1, bestGap = 1 << 20;
            for (int b = 0; b < n; ++b)
                for (int t = 0; t < n; ++t) {
                    auto target = std::pair { t / grid().rows(), t % grid().rows() };
                    if (target == cells[std::size_t(b)])
                        continue;
                    int home = 0;
                    for (int o = 0; o < n; ++o) {
                        auto cell = o == b                    ? target
                            : cells[std::size_t(o)] == target ? cells[std::size_t(b)]
                                                              : cells[std::size_t(o)];
                        home += cell == std::pair { o / grid().rows(), o % grid().rows() };
                    }
                    if (std::abs(home - want) < bestGap) {
                        bestGap = std::abs(home - want);
                        bestBlock = b;
                        bestCell = t;
                    }
                }
            dropInto(bestBlock, bestCell / grid().rows(), bestCell % grid().rows());
        }
        ASSERT_EQ(blocksAtHome(), want);
    }
};

TEST_F(ThinkingActivityTest, StartsWithTheRulesFadingInAndNoBoard)
{
    start("a");
    EXPECT_THAT(playedFiles(), ElementsAre("6_welkom.mp3"));
    EXPECT_LT(alphaOf("infopanel"), 0.1);
    EXPECT_EQ(find<platform::TextField>("titletxt")->text(), "Huis van Denke");
    const std::string rules = find<platform::TextField>("infotxt")->text();
    EXPECT_EQ(rules.rfind("In hierdie interessante speletjie", 0), 0u);
    EXPECT_NE(rules.find("16 blokkies.\r\nKliek op die Groen 'SPEEL' knoppie om te begin..."), std::string::npos);
    EXPECT_EQ(alphaOf("darkpanel"), 0);
    EXPECT_FALSE(find("smiley")->visible());
    EXPECT_FALSE(find("smiley_time")->visible());
    EXPECT_EQ(find("0_0"), nullptr);
    advance(2000);
    EXPECT_DOUBLE_EQ(alphaOf("infopanel"), 1);

    EXPECT_FALSE(activity().gameenabled);
}

// Every level deals its own grid: the blocks fly in one after another from above the screen into
// a scramble, the rules fade away, the garden darkens and the narration follows the last block.
TEST_F(ThinkingActivityTest, EveryLevelDealsItsGridScrambled)
{
    struct Case {
        int level;
        int blocks;
        double blockW, blockH, bgW, bgH;
        double lastArrivesMs;
        const char* narration;
        const char* lang;
    };
    const Case cases[] = {
        { 1, 9, 199, 199, 602, 602, 1300, "6_plaas blokkies.mp3", "a" },
        { 2, 12, 199, 149, 602, 603, 1600, "6_place pieces.mp3", "e" },
        { 3, 16, 149, 149, 603, 603, 2000, "6_place pieces.mp3", "e" },
    };
    for (const Case& c : cases) {
        start(c.lang);
        advance(500);
        chooseLevel(c.level);
        const double chosen = now();
        ASSERT_EQ(grid().blockCount(), c.blocks);
        for (int b = 0; b < c.blocks; ++b) {
            auto s = block(b);
            ASSERT_TRUE(s) << grid().blockName(b);
            auto bmp = std::dynamic_pointer_cast<platform::Bitmap>(s->getChildAt(0));
            EXPECT_EQ(bmp->bitmapData()->width(), c.blockW) << c.level;
            EXPECT_EQ(bmp->bitmapData()->height(), c.blockH) << c.level;
        }
        auto bg = find("bg")->getBounds(find("canvas").get());
        EXPECT_EQ(bg.width, c.bgW) << c.level;
        EXPECT_EQ(bg.height, c.bgH) << c.level;
        EXPECT_TRUE(activity().gameenabled) << "blocks can be grabbed while they come in";

        // Mid-deal the first block is home and the last still on its way.
        advance(600);
        EXPECT_NE(cellOf(0), std::pair(-1, -1)) << c.level;
        EXPECT_EQ(cellOf(c.blocks - 1), std::pair(-1, -1)) << c.level;
        advance(c.lastArrivesMs - 700);
        EXPECT_FALSE(vk::test::played(*rec, c.narration)) << c.level;
        advance(150);
        EXPECT_THAT(playedFiles(chosen), ::testing::Contains(c.narration)) << c.level;

        // Every cell holds one block, and no picture neighbours stand next to each other.
        std::set<std::pair<int, int>> cells;
        for (int b = 0; b < c.blocks; ++b)
            cells.insert(cellOf(b));
        EXPECT_EQ(int(cells.size()), c.blocks) << c.level;
        EXPECT_FALSE(cells.count({ -1, -1 })) << c.level;
        const int rows = grid().rows();
        for (int b = 0; b < c.blocks; ++b) {
            if (b % rows) {
                EXPECT_NE(cellOf(b).first, cellOf(b - 1).first) << c.level << " " << grid().blockName(b);
            }
            if (b >= rows) {
                EXPECT_NE(cellOf(b).second, cellOf(b - rows).second) << c.level << " " << grid().blockName(b);
            }
        }
        EXPECT_EQ(alphaOf("infopanel"), 0) << c.level;
        EXPECT_DOUBLE_EQ(alphaOf("darkpanel"), 0.65) << c.level;

        // The blocks show the moving board, frame after frame.
        auto before = picture();
        advance(4 * kStep);
        EXPECT_NE(picture(), before) << c.level;
        TearDown();
    }
}

// A drop lands in a cell when the block's corner comes within 34 pixels of it in both directions;
// from 35 pixels off, or between cells, the block glides back to where it stood.
TEST_F(ThinkingActivityTest, DropsLandWithinThirtyFourPixelsOrGoBack)
{
    start("a");
    chooseLevel(1);
    dealt();
    struct Case {
        const char* name;
        bool ownCell;
        Point offset;
        bool lands;
        const char* sound;
    };
    const Case cases[] = {
        { "34 right and below another cell", false, { 34, 34 }, true, "pong1.mp3" },
        { "35 right of another cell", false, { 35, 0 }, false, "woosh3.mp3" },
        { "35 below another cell", false, { 0, 35 }, false, "woosh3.mp3" },
        { "between cells", false, { 100, 100 }, false, "woosh3.mp3" },
        { "its own cell", true, { 20, -10 }, true, "pong1.mp3" },
    };
    for (const Case& c : cases) {
        const int held = 4;
        const auto from = cellOf(held);
        // A neighbouring cell, so the block that gives it up passes no other cell on its way.
        const std::pair target = c.ownCell ? from : std::pair { from.first == 2 ? 1 : from.first + 1, from.second };
        const int other = c.ownCell ? -1 : blockIn(target.first, target.second);
        std::vector<std::pair<int, int>> before;
        for (int b = 0; b < 9; ++b)
            before.push_back(cellOf(b));
        const Point corner = grid().cell(target.first, target.second);
        const double t = now();
        const int renders = harness->immediateRenders();

        press(held);
        advance(kStep);
        moveTo({ corner.x + c.offset.x / 2, corner.y + c.offset.y / 2 });
        moveTo({ corner.x + c.offset.x, corner.y + c.offset.y });
        // The block follows the finger at once, keeping where it was touched, above the blocks
        // but below the navigation bar.
        EXPECT_EQ(at(held).x, corner.x + c.offset.x) << c.name;
        EXPECT_EQ(at(held).y, corner.y + c.offset.y) << c.name;
        EXPECT_EQ(harness->immediateRenders(), renders + 2) << c.name;
        EXPECT_EQ(root().getChildAt(root().numChildren() - 1), activity().nav_bar) << c.name;
        EXPECT_EQ(root().getChildAt(root().numChildren() - 2), block(held)) << c.name;
        EXPECT_EQ(find("selframe")->parent(), block(held).get()) << c.name;
        lift();
        advance(100);
        EXPECT_THAT(playedFiles(t), ElementsAre("puzzleup.mp3", c.sound)) << c.name;
        if (c.lands && !c.ownCell) {
            // Halfway through their 0.2 s glides, both blocks are between cells.
            EXPECT_EQ(cellOf(held), std::pair(-1, -1)) << c.name;
            EXPECT_EQ(cellOf(other), std::pair(-1, -1)) << c.name;
        }
        advance(150);
        for (int b = 0; b < 9; ++b) {
            auto want = b == held && c.lands ? target : b == other && c.lands ? from : before[std::size_t(b)];
            EXPECT_EQ(cellOf(b), want) << c.name << " " << grid().blockName(b);
        }
        // Moving the pointer with nothing held asks for no extra render.
        harness->pointerMove(10, 10);
        EXPECT_EQ(harness->immediateRenders(), renders + 2) << c.name;
    }
    EXPECT_TRUE(host->results.empty());
}

// The solving drop sounds only the fanfare and stops the clock; the solved smiley rises and fades,
// and 4 s later the result panel shows and the result is stored. The board goes on moving under
// all of it, and a second game deals a fresh grid.
TEST_F(ThinkingActivityTest, ASolveShowsTheResultFourSecondsLaterAndASecondGameDealsAfresh)
{
    start("e");
    chooseLevel(1);
    dealt();
    advance(1000);
    solveAllBut(2);
    ASSERT_EQ(blocksAtHome(), 7);
    int away = 0;
    while (atHome(away))
        ++away;
    const double t = now();
    dropAt(away, grid().posxy(away));
    EXPECT_THAT(playedFiles(t), ElementsAre("puzzleup.mp3", "woop1.mp3"));
    EXPECT_FALSE(activity().gameenabled);
    const int elapsed = activity().nav_bar->getTimelapsed();
    EXPECT_GT(elapsed, 0);

    auto smiley = find("smiley");
    EXPECT_TRUE(smiley->visible());
    EXPECT_FALSE(find("smiley_time")->visible());
    advance(500);
    EXPECT_LT(smiley->y(), 420);
    EXPECT_LT(smiley->alpha(), 1);
    EXPECT_EQ(blocksAtHome(), 9);

    // Nothing can be grabbed any more.
    const double t2 = now();
    press(0);
    advance(kStep);
    lift();
    EXPECT_TRUE(playedFiles(t2).empty());

    auto picture1 = picture();
    advance(1300);
    EXPECT_FALSE(smiley->visible()) << "faded out";
    EXPECT_NE(picture(), picture1) << "the insect keeps moving";
    EXPECT_EQ(activity().nav_bar->getTimelapsed(), elapsed) << "the clock stopped at the solve";

    advance(t + 3950 - now());
    EXPECT_EQ(activity().respanel, nullptr);
    EXPECT_TRUE(host->results.empty());
    advance(100);
    ASSERT_NE(activity().respanel, nullptr);
    EXPECT_EQ(activity().respanel->score(), 100);
    EXPECT_THAT(
        host->results, ElementsAre(vk::test::StoredResult { vk::StudentDatabase::vum_denke, 9, 9, 1, elapsed }));
    advance(kStep);
    EXPECT_EQ(root().getChildAt(root().numChildren() - 1), activity().nav_bar) << "the bar stays on top";
    auto picture2 = picture();
    advance(4 * kStep);
    EXPECT_NE(picture(), picture2);

    // Yes, then another level: a new grid, the garden still dark and the rules still away.
    advance(1500);
    tap(activity().respanel->yesButton());
    advance(kStep);
    EXPECT_EQ(activity().respanel, nullptr);
    EXPECT_NE(find("0_0"), nullptr) << "the finished puzzle stays until a level is chosen";
    tap(activity().nav_bar->levelOption(2));
    m_grid.emplace(3, 4, Point { find("canvas")->x(), find("canvas")->y() });
    advance(1000);
    EXPECT_NE(find("2_3"), nullptr);
    int blocks = 0;
    for (int i = 0; i < root().numChildren(); ++i)
        blocks += root().getChildAt(i)->name().find('_') == 1;
    EXPECT_EQ(blocks, 12) << "the old blocks are gone";
    EXPECT_DOUBLE_EQ(alphaOf("darkpanel"), 0.65);
    EXPECT_EQ(alphaOf("infopanel"), 0);
    EXPECT_EQ(host->results.size(), 1u);
}

// When the ten minutes run out, a block still held goes back to its cell and counts there; the
// result is the blocks at home, measured by the clock's final reading after its alarm.
TEST_F(ThinkingActivityTest, ATimeOutStoresTheBlocksAtHomeWithAHeldBlockBackInItsCell)
{
    start("a");
    chooseLevel(1);
    dealt();
    arrangeHome(3);
    int held = 0;
    while (!atHome(held))
        ++held;
    press(held);
    advance(kStep);
    moveTo({ at(held).x + 90, at(held).y + 120 });

    waitLong(599000 - activity().nav_bar->getTimelapsed());
    EXPECT_TRUE(activity().gameenabled);
    const double t = now();
    ASSERT_TRUE(advanceUntil([&] { return !activity().gameenabled; }, 2000));
    advance(250);
    EXPECT_THAT(playedFiles(t), ::testing::Contains("woosh3.mp3"));
    EXPECT_TRUE(atHome(held)) << "the held block went back to its cell";
    EXPECT_TRUE(find("smiley_time")->visible());
    EXPECT_FALSE(find("smiley")->visible());
    // The finger lifted later lets go of nothing.
    lift();

    waitLong(3500);
    ASSERT_TRUE(advanceUntil([&] { return activity().respanel != nullptr; }, 1000));
    EXPECT_EQ(activity().respanel->score(), 33);
    ASSERT_EQ(host->results.size(), 1u);
    const auto& r = host->results[0];
    EXPECT_EQ(r.sectionid, vk::StudentDatabase::vum_denke);
    EXPECT_EQ(r.correct, 3);
    EXPECT_EQ(r.total, 9);
    EXPECT_EQ(r.level, 1);
    EXPECT_GE(r.elapsed, 602000);
    EXPECT_LE(r.elapsed, 602800);
}

// Closing (the back key, the close button) ends everything the game runs: the frame handler, the
// glides, a held block, the narration after the deal and the pending result.
TEST_F(ThinkingActivityTest, AfterTheCloseNothingOfTheGameMovesOrFires)
{
    enum class When { Dealing, Holding, WaitingForResult };
    struct Case {
        const char* name;
        When when;
        bool backKey;
    };
    const Case cases[] = {
        { "during the deal", When::Dealing, false },
        { "holding a block", When::Holding, true },
        { "waiting for the result", When::WaitingForResult, true },
    };
    for (const Case& c : cases) {
        start("a");
        chooseLevel(1);
        if (c.when == When::Dealing) {
            advance(300);
        } else {
            dealt();
        }
        if (c.when == When::Holding) {
            press(3);
            advance(kStep);
            moveTo({ at(3).x + 50, at(3).y + 50 });
        }
        if (c.when == When::WaitingForResult) {
            solveAllBut(0);
            ASSERT_FALSE(activity().gameenabled);
        }
        std::vector<Point> where;
        for (int b = 0; b < 9; ++b)
            where.push_back(at(b));
        const double closed = now();
        if (c.backKey)
            harness->key(platform::Keyboard::BACK);
        else
            tap(find("closebut"));
        auto frozen = picture();
        auto smileyY = find("smiley")->y();
        harness->pointerMove(700, 700);
        harness->pointerUp(700, 700);
        advance(5000);
        EXPECT_EQ(host->places, std::vector<std::string> { "GAME" }) << c.name;
        EXPECT_TRUE(host->results.empty()) << c.name;
        EXPECT_EQ(activity().respanel, nullptr) << c.name;
        EXPECT_EQ(picture(), frozen) << c.name << ": the picture froze";
        EXPECT_EQ(find("smiley")->y(), smileyY) << c.name;
        for (int b = 0; b < 9; ++b)
            EXPECT_EQ(at(b), where[std::size_t(b)]) << c.name << " " << grid().blockName(b);
        for (const auto& file : playedFiles(closed))
            EXPECT_EQ(file.find("6_"), std::string::npos) << c.name << ": " << file;
        EXPECT_FALSE(activity().nav_bar->clock()->ticking()) << c.name;
        TearDown();
    }
}

// Every narration and effect the activity can play is made by the content build.
TEST(ThinkingContent, EverySoundItPlaysIsThere)
{
    for (const char* path : { "sounds/afr/6_welkom.mp3", "sounds/eng/6_welcome.mp3", "sounds/afr/6_plaas blokkies.mp3",
             "sounds/eng/6_place pieces.mp3", "soundfx/mp3/puzzleup.mp3", "soundfx/mp3/woosh3.mp3",
             "soundfx/mp3/pong1.mp3", "soundfx/mp3/woop1.mp3" })
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(VK_CONTENT_STAGE) / path)) << path;
}

} // namespace
