#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace denke {

// What a level of the puzzle is made of.
struct LevelSettings {
    int columns;
    int rows;
    const char* insect;
    double scale;
    // Frames per path point.
    int speed;
    // 1 or 2; 0 when the path is drawn afresh at every level choice.
    int path;
    // 0 none, 1 leaf, 2 wood.
    int background;
};

// The settings of level 1 to 3 (anything else is taken as level 1).
const LevelSettings& levelSettings(int level);
// The path a level plays this time: its own, or 1 or 2 with even chance when it has none.
int pathForLevel(const LevelSettings& level, const std::function<double()>& random);

// The rules of the puzzle, apart from any drawing: the 600 x 600 picture cut into columns x rows
// tiles, the cells on the screen where blocks stand, and which block stands in which cell. Blocks
// are numbered column by column: block (c, r) is number c * rows + r.
class PuzzleGrid {
public:
    using Random = std::function<double()>;

    static constexpr int kPicture = 600;
    // A block dropped with its corner less than this many pixels from a cell's corner, in both
    // directions, lands in that cell.
    static constexpr double kDropReach = 35;

    // `board` is the top-left corner of the cells on the screen.
    PuzzleGrid(int columns, int rows, platform::Point board);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int blockCount() const { return m_columns * m_rows; }
    int index(int c, int r) const { return c * m_rows + r; }
    // The name of block (c, r): its column, "_" and its row.
    std::string blockName(int block) const;

    // The width and height of a tile in the picture; a block shows one pixel less of each, so
    // that blocks stand apart with a gap between them.
    int tileWidth() const { return kPicture / m_columns; }
    int tileHeight() const { return kPicture / m_rows; }
    int blockWidth() const { return tileWidth() - 1; }
    int blockHeight() const { return tileHeight() - 1; }
    // The rectangle of the picture that block `block` shows.
    platform::Rect tile(int block) const;
    // The backdrop behind the cells, gaps included.
    double backdropWidth() const { return tileWidth() * m_columns + m_columns - 1; }
    double backdropHeight() const { return tileHeight() * m_rows + m_rows - 1; }

    // Where a block stands in cell (c, r): its top-left corner on the screen.
    platform::Point cell(int c, int r) const;
    // The block's home cell and the cell it stands in now.
    platform::Point posxy(int block) const { return m_home[std::size_t(block)]; }
    platform::Point posxy_scrambled(int block) const { return m_current[std::size_t(block)]; }

    // Swaps the current cells of random pairs of blocks, at least once, until checkifScrambled
    // holds.
    void scramble(const Random& random);
    // No two blocks that are neighbours in the picture stand as neighbours in the same order:
    // blocks one above the other stand in different board columns, blocks side by side in
    // different board rows.
    bool checkifScrambled() const;

    // What a drop of `block` with its corner at `shown` does.
    struct Drop {
        enum class Kind {
            Back, // no cell within reach: the block returns to its cell
            OwnCell, // dropped on its own cell: nothing changes
            Swap, // the block takes the target cell and `other` takes the block's cell
        } kind
            = Kind::Back;
        platform::Point target;
        int other = -1;
    };
    // Applies the drop to the cells and says what happened. The block that gives up the target
    // cell is the one whose cell it is, wherever it is shown at the moment.
    Drop drop(int block, platform::Point shown);

    // The number of blocks in their home cells, and whether that is all of them.
    int correctCount() const;
    bool solved() const { return correctCount() == blockCount(); }

    // Whether two positions name the same cell.
    static bool sameCell(platform::Point a, platform::Point b);

private:
    std::optional<platform::Point> cellWithinReach(platform::Point p) const;
    int blockInCell(platform::Point cell) const;

    int m_columns;
    int m_rows;
    platform::Point m_board;
    std::vector<platform::Point> m_home;
    std::vector<platform::Point> m_current;
};

} // namespace denke
