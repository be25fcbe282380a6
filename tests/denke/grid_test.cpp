#include "activities/denke/PuzzleGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace denke;
using platform::Point;

namespace {

constexpr Point kBoard { 60, 58 };

// Puts every block into the cell that `cellOf` names for it, by drops alone, and checks that
// the drops did it.
template <class CellOf> void arrange(PuzzleGrid& grid, CellOf cellOf)
{
    for (int b = 0; b < grid.blockCount(); ++b) {
        auto [c, r] = cellOf(b / grid.rows(), b % grid.rows());
        grid.drop(b, grid.cell(c, r));
    }
    for (int b = 0; b < grid.blockCount(); ++b) {
        auto [c, r] = cellOf(b / grid.rows(), b % grid.rows());
        ASSERT_EQ(grid.posxy_scrambled(b), grid.cell(c, r)) << grid.blockName(b);
    }
}

TEST(PuzzleGrid, BlockGeometryOfEveryGrid)
{
    struct Case {
        int columns, rows;
        int w, h, blockW, blockH;
        double bgW, bgH;
        int block; // one block to look at closely
        const char* name;
        platform::Rect tile;
        Point cell;
    };
    const Case cases[] = {
        { 3, 3, 200, 200, 199, 199, 602, 602, 7, "2_1", { 400, 200, 199, 199 }, { 60 + 402, 58 + 201 } },
        { 3, 4, 200, 150, 199, 149, 602, 603, 7, "1_3", { 200, 450, 199, 149 }, { 60 + 201, 58 + 453 } },
        { 4, 4, 150, 150, 149, 149, 603, 603, 15, "3_3", { 450, 450, 149, 149 }, { 60 + 453, 58 + 453 } },
    };
    for (const Case& c : cases) {
        PuzzleGrid grid(c.columns, c.rows, kBoard);
        const std::string g = std::to_string(c.columns) + "x" + std::to_string(c.rows);
        EXPECT_EQ(grid.blockCount(), c.columns * c.rows) << g;
        EXPECT_EQ(grid.tileWidth(), c.w) << g;
        EXPECT_EQ(grid.tileHeight(), c.h) << g;
        EXPECT_EQ(grid.blockWidth(), c.blockW) << g;
        EXPECT_EQ(grid.blockHeight(), c.blockH) << g;
        EXPECT_EQ(grid.backdropWidth(), c.bgW) << g;
        EXPECT_EQ(grid.backdropHeight(), c.bgH) << g;
        EXPECT_EQ(grid.blockName(c.block), c.name) << g;
        auto t = grid.tile(c.block);
        EXPECT_EQ(t.x, c.tile.x) << g;
        EXPECT_EQ(t.y, c.tile.y) << g;
        EXPECT_EQ(t.width, c.tile.width) << g;
        EXPECT_EQ(t.height, c.tile.height) << g;
        EXPECT_EQ(grid.posxy(c.block), c.cell) << g;
        // Every tile lies inside the picture and leaves its last column and row to no block.
        for (int b = 0; b < grid.blockCount(); ++b) {
            auto r = grid.tile(b);
            EXPECT_LE(r.x + r.width, 600) << g << " " << grid.blockName(b);
            EXPECT_LE(r.y + r.height, 600) << g << " " << grid.blockName(b);
            EXPECT_EQ(std::fmod(r.x + r.width + 1, c.w), 0) << g;
            EXPECT_EQ(std::fmod(r.y + r.height + 1, c.h), 0) << g;
        }
        EXPECT_TRUE(grid.solved()) << g << ": before the deal every block is at home";
    }
}

TEST(PuzzleGrid, ScrambledMeansNoPictureNeighboursStandInLine)
{
    PuzzleGrid grid(3, 3, kBoard);
    EXPECT_FALSE(grid.checkifScrambled()) << "solved";
    // Turned over its diagonal: no neighbours meet, although three blocks stay at home.
    arrange(grid, [](int c, int r) { return std::pair { r, c }; });
    EXPECT_TRUE(grid.checkifScrambled());
    EXPECT_EQ(grid.correctCount(), 3);
    // Blocks 0_0 and 0_1, one above the other, now in the same board column.
    arrange(grid, [](int c, int r) {
        return c == 0 && r == 1 ? std::pair { 0, 2 } : c == 2 && r == 0 ? std::pair { 1, 0 } : std::pair { r, c };
    });
    EXPECT_FALSE(grid.checkifScrambled());
    // Blocks 0_0 and 1_0, side by side, in the same board row.
    arrange(grid, [](int c, int r) {
        return c == 1 && r == 0 ? std::pair { 2, 0 } : c == 0 && r == 2 ? std::pair { 0, 1 } : std::pair { r, c };
    });
    EXPECT_FALSE(grid.checkifScrambled());
}

// Many deals of every level's grid: each ends, is a true shuffle of the cells, is scrambled, and
// now and then leaves a single block at home.
TEST(PuzzleGrid, EveryDealEndsScrambledAndSometimesLeavesABlockHome)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    for (int level = 1; level <= 3; ++level) {
        const LevelSettings& s = levelSettings(level);
        int dealsWithABlockHome = 0;
        for (int deal = 0; deal < 300; ++deal) {
            PuzzleGrid grid(s.columns, s.rows, kBoard);
            grid.scramble([&] { return u(rng); });
            ASSERT_TRUE(grid.checkifScrambled()) << "level " << level;
            EXPECT_FALSE(grid.solved());
            std::set<std::pair<double, double>> cells;
            for (int b = 0; b < grid.blockCount(); ++b)
                cells.insert({ grid.posxy_scrambled(b).x, grid.posxy_scrambled(b).y });
            std::set<std::pair<double, double>> home;
            for (int b = 0; b < grid.blockCount(); ++b)
                home.insert({ grid.posxy(b).x, grid.posxy(b).y });
            ASSERT_EQ(cells, home) << "level " << level << ": every cell holds one block";
            dealsWithABlockHome += grid.correctCount() > 0;
        }
        EXPECT_GT(dealsWithABlockHome, 0) << "level " << level;
    }
}

// The block's corner, cut to whole pixels, must come less than 35 pixels from a cell's corner in
// both directions.
TEST(PuzzleGrid, DropsLandWithinReachOrGoBack)
{
    using Kind = PuzzleGrid::Drop::Kind;
    struct Case {
        const char* name;
        Point offset; // from the corner of cell (1, 0), or of the block's own cell (0, 0)
        bool ownCell;
        Kind kind;
    };
    const Case cases[] = {
        { "on the corner", { 0, 0 }, false, Kind::Swap },
        { "34 right and 34 down", { 34, 34 }, false, Kind::Swap },
        { "34.9 right: cut to 34", { 34.9, 0 }, false, Kind::Swap },
        { "35 right", { 35, 0 }, false, Kind::Back },
        { "35 down", { 0, 35 }, false, Kind::Back },
        { "34 left and up", { -34, -34 }, false, Kind::Swap },
        { "34.5 left: cut to 35 away", { -34.5, 0 }, false, Kind::Back },
        { "between two cells", { -100, 100 }, false, Kind::Back },
        { "own cell", { 10, -20 }, true, Kind::OwnCell },
    };
    for (const Case& c : cases) {
        PuzzleGrid grid(3, 3, kBoard);
        Point corner = c.ownCell ? grid.cell(0, 0) : grid.cell(1, 0);
        auto drop = grid.drop(0, { corner.x + c.offset.x, corner.y + c.offset.y });
        EXPECT_EQ(drop.kind, c.kind) << c.name;
        int moved = 0;
        for (int b = 0; b < grid.blockCount(); ++b)
            moved += !PuzzleGrid::sameCell(grid.posxy(b), grid.posxy_scrambled(b));
        if (c.kind == Kind::Swap) {
            EXPECT_EQ(drop.other, grid.index(1, 0)) << c.name;
            EXPECT_EQ(drop.target, grid.cell(1, 0)) << c.name;
            EXPECT_EQ(grid.posxy_scrambled(0), grid.cell(1, 0)) << c.name;
            EXPECT_EQ(grid.posxy_scrambled(drop.other), grid.cell(0, 0)) << c.name;
            EXPECT_EQ(moved, 2) << c.name << ": only the two blocks change cells";
        } else {
            EXPECT_EQ(moved, 0) << c.name;
        }
    }
}

TEST(PuzzleGrid, LevelsAndTheirPaths)
{
    struct Case {
        int level, columns, rows;
        const char* insect;
        double scale;
        int speed, background;
    };
    const Case cases[] = { { 1, 3, 3, "ladybug", 0.65, 4, 1 }, { 2, 3, 4, "ant", 0.5, 3, 2 },
        { 3, 4, 4, "butterfly", 0.45, 3, 0 }, { 0, 3, 3, "ladybug", 0.65, 4, 1 } };
    for (const Case& c : cases) {
        const LevelSettings& s = levelSettings(c.level);
        EXPECT_EQ(s.columns, c.columns) << c.level;
        EXPECT_EQ(s.rows, c.rows) << c.level;
        EXPECT_STREQ(s.insect, c.insect) << c.level;
        EXPECT_EQ(s.scale, c.scale) << c.level;
        EXPECT_EQ(s.speed, c.speed) << c.level;
        EXPECT_EQ(s.background, c.background) << c.level;
    }
    // Levels 1 and 2 keep path 1; level 3 draws 1 or 2 with even chance.
    for (double r : { 0.0, 0.49, 0.5, 0.99 }) {
        EXPECT_EQ(pathForLevel(levelSettings(1), [r] { return r; }), 1);
        EXPECT_EQ(pathForLevel(levelSettings(2), [r] { return r; }), 1);
        EXPECT_EQ(pathForLevel(levelSettings(3), [r] { return r; }), r < 0.5 ? 1 : 2) << r;
    }
}

} // namespace
