/*
 * Holds the puzzle's state as two lists of cell corners indexed by block number: where each block
 * belongs and where it stands now. The second starts as a copy of the first, and scramble and drop
 * only exchange its entries, so every cell keeps exactly one block. Cells are compared by position
 * with a small tolerance, both when looking up a cell's block and when counting the solved ones.
 */
#include "activities/denke/PuzzleGrid.h"

#include "activities/denke/BugPaths.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace denke {

using platform::Point;

namespace {

constexpr LevelSettings kLevels[3] = {
    { 3, 3, "ladybug", 0.65, 4, 1, 1 },
    { 3, 4, "ant", 0.5, 3, 1, 2 },
    { 4, 4, "butterfly", 0.45, 3, 0, 0 },
};

// int(n x random), kept inside 0 .. n - 1 even for a source that gives 1.
int draw(int n, const PuzzleGrid::Random& random) { return std::clamp(int(n * random()), 0, n - 1); }

}

const LevelSettings& levelSettings(int level) { return kLevels[level >= 1 && level <= 3 ? level - 1 : 0]; }

int pathForLevel(const LevelSettings& level, const std::function<double()>& random)
{
    if (level.path)
        return level.path;
    // A draw of 0.3 gives int(0.6) + 1 = 1 and 0.5 gives int(1.0) + 1 = 2. A draw of exactly 1
    // would give 3 and is held at 2.
    return std::clamp(int(numPaths * random()) + 1, 1, numPaths);
}

PuzzleGrid::PuzzleGrid(int columns, int rows, Point board)
    // A grid of one column or one row cannot be scrambled by the rule below; the levels use 3 and 4.
    : m_columns(std::clamp(columns, 2, kPicture))
    , m_rows(std::clamp(rows, 2, kPicture))
    , m_board(board)
{
    // Rows must be the inner loop, so that position c * rows + r in the list matches index().
    for (int c = 0; c < m_columns; ++c)
        for (int r = 0; r < m_rows; ++r)
            m_home.push_back(cell(c, r));
    m_current = m_home;
}

std::string PuzzleGrid::blockName(int block) const
{
    return std::to_string(block / m_rows) + "_" + std::to_string(block % m_rows);
}

platform::Rect PuzzleGrid::tile(int block) const
{
    int c = block / m_rows, r = block % m_rows;
    return { double(c * tileWidth()), double(r * tileHeight()), double(blockWidth()), double(blockHeight()) };
}

Point PuzzleGrid::cell(int c, int r) const
{
    // Cells are one pixel further apart than tiles, which leaves the gap: with three columns they
    // start at 0, 201 and 402 from the board's corner, while tile() cuts at 0, 200 and 400.
    return { m_board.x + c * (tileWidth() + 1), m_board.y + r * (tileHeight() + 1) };
}

bool PuzzleGrid::sameCell(Point a, Point b) { return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1; }

void PuzzleGrid::scramble(const Random& random)
{
    // The random source has to vary: one stuck on a single number would swap a cell with itself
    // and never leave this loop.
    do {
        int c1 = draw(m_columns, random), r1 = draw(m_rows, random);
        int c2 = draw(m_columns, random), r2 = draw(m_rows, random);
        std::swap(m_current[std::size_t(index(c1, r1))], m_current[std::size_t(index(c2, r2))]);
    } while (!checkifScrambled());
}

bool PuzzleGrid::checkifScrambled() const
{
    for (int c = 0; c < m_columns; ++c)
        for (int r = 1; r < m_rows; ++r)
            if (std::abs(posxy_scrambled(index(c, r)).x - posxy_scrambled(index(c, r - 1)).x) < 1)
                return false;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 1; c < m_columns; ++c)
            if (std::abs(posxy_scrambled(index(c, r)).y - posxy_scrambled(index(c - 1, r)).y) < 1)
                return false;
    return true;
}

std::optional<Point> PuzzleGrid::cellWithinReach(Point p) const
{
    // In the levels' grids cells lie at least 151 apart, so at most one can be within 35 of a
    // point.
    for (const Point& cell : m_home)
        if (std::abs(cell.x - p.x) < kDropReach && std::abs(cell.y - p.y) < kDropReach)
            return cell;
    return std::nullopt;
}

int PuzzleGrid::blockInCell(Point cell) const
{
    for (int b = 0; b < blockCount(); ++b)
        if (sameCell(m_current[std::size_t(b)], cell))
            return b;
    return -1;
}

PuzzleGrid::Drop PuzzleGrid::drop(int block, Point shown)
{
    Drop result;
    if (block < 0 || block >= blockCount())
        return result;
    // Whole pixels, cut towards zero.
    Point p { std::trunc(shown.x), std::trunc(shown.y) };
    auto target = cellWithinReach(p);
    if (!target)
        return result;
    result.target = *target;
    // A reference into the list, so the other block must receive this cell before the last
    // assignment overwrites it.
    Point& own = m_current[std::size_t(block)];
    if (sameCell(own, *target)) {
        result.kind = Drop::Kind::OwnCell;
        return result;
    }
    result.kind = Drop::Kind::Swap;
    result.other = blockInCell(*target);
    if (result.other >= 0)
        m_current[std::size_t(result.other)] = own;
    own = *target;
    return result;
}

int PuzzleGrid::correctCount() const
{
    int n = 0;
    for (int b = 0; b < blockCount(); ++b)
        n += sameCell(m_home[std::size_t(b)], m_current[std::size_t(b)]);
    return n;
}

} // namespace denke
