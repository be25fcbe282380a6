#pragma once

#include "activities/denke/PuzzleGrid.h"

#include "support/ModuleFixture.h"
#include "support/TempFolder.h"

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Runtime.h"
#include "vk/ActivityModule.h"
#include "vk/ResultPanelMobile.h"
#include "vk/navigateBar.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace denke::test {

// The real thinking module, loaded by path the way the host loads an activity, into a fake host
// on a harness stage at 40 frames a second with the recording sound back end, and the content
// folder the build made.
class ThinkingModuleTest : public vk::test::ModuleTest {
protected:
    void start(const std::string& lang = "a")
    {
        startHarness();
        auto folder = installModule(dir.path(), "denke", VK_ACTIVITY_MODULE);
        loadModule(folder / "denke.so", std::make_shared<vk::test::FakeHost>(VK_CONTENT_STAGE, lang));
    }
    vk::ActivityModule& activity() { return dynamic_cast<vk::ActivityModule&>(root()); }

    // The start button, then a level; the deal begins.
    void chooseLevel(int level)
    {
        tap(find("startbut"));
        advance(kStep);
        tap(activity().nav_bar->levelOption(level));
        m_level = level;
        m_grid.emplace(levelSettings(level).columns, levelSettings(level).rows,
            platform::Point { find("canvas")->x(), find("canvas")->y() });
    }
    // Until the last block has glided in: 0.5 s and a tenth more for every block after the first.
    void dealt() { advance(500 + 100 * (m_grid->blockCount() - 1) + 2 * kStep); }
    // A long wait in which nothing that counts frames matters (the clock runs on its timer), at a
    // frame every ten seconds so the test does not draw thousands of frames.
    void waitLong(double ms)
    {
        auto& runtime = platform::Runtime::instance();
        runtime.setFrameRate(0.1);
        advance(ms);
        runtime.setFrameRate(40);
    }

    const PuzzleGrid& grid() const { return *m_grid; }
    std::shared_ptr<platform::Sprite> block(int b) { return find<platform::Sprite>(m_grid->blockName(b)); }
    platform::Point at(int b)
    {
        auto s = block(b);
        return { s->x(), s->y() };
    }
    // The cell block `b` stands in, as (column, row); (-1, -1) when it stands in none.
    std::pair<int, int> cellOf(int b)
    {
        platform::Point p = at(b);
        for (int c = 0; c < m_grid->columns(); ++c)
            for (int r = 0; r < m_grid->rows(); ++r)
                if (PuzzleGrid::sameCell(p, m_grid->cell(c, r)))
                    return { c, r };
        return { -1, -1 };
    }
    bool atHome(int b) { return PuzzleGrid::sameCell(at(b), m_grid->posxy(b)); }
    int blocksAtHome()
    {
        int n = 0;
        for (int b = 0; b < m_grid->blockCount(); ++b)
            n += atHome(b);
        return n;
    }
    // The block that stands in cell (c, r).
    int blockIn(int c, int r)
    {
        for (int b = 0; b < m_grid->blockCount(); ++b)
            if (cellOf(b) == std::pair { c, r })
                return b;
        return -1;
    }

    // Presses block `b` where a finger would, moves it so its corner lands at `corner` and lifts.
    void press(int b)
    {
        platform::Point p = at(b);
        // Whole pixels, so the corner lands exactly where the test puts it.
        m_grip = { std::floor(40 + (m_grid->blockWidth() - 80) * 0.37),
            std::floor(40 + (m_grid->blockHeight() - 80) * 0.61) };
        m_corner = p;
        harness->pointerDown(p.x + m_grip.x, p.y + m_grip.y);
    }
    void moveTo(platform::Point corner)
    {
        harness->pointerMove(corner.x + m_grip.x, corner.y + m_grip.y);
        m_corner = corner;
    }
    void lift() { harness->pointerUp(m_corner.x + m_grip.x, m_corner.y + m_grip.y); }
    void dropAt(int b, platform::Point corner)
    {
        press(b);
        advance(kStep);
        moveTo({ (at(b).x + corner.x) / 2, (at(b).y + corner.y) / 2 });
        moveTo(corner);
        lift();
    }
    // A drop onto a cell, then the 0.2 s glides.
    void dropInto(int b, int c, int r)
    {
        dropAt(b, m_grid->cell(c, r));
        advance(250);
    }

    // Moves blocks home one by one until `left` blocks (not counting any that a move brings home
    // by chance) are still away; the last move of a full solve is the solving drop.
    void solveAllBut(int left)
    {
        for (int b = 0; b < m_grid->blockCount() && m_grid->blockCount() - blocksAtHome() > left; ++b)
            if (!atHome(b))
                dropInto(b, b / m_grid->rows(), b % m_grid->rows());
    }

    // The colour of a pixel of a block's own picture.
    std::uint32_t pixel(int b, int x, int y)
    {
        auto bmp = std::dynamic_pointer_cast<platform::Bitmap>(block(b)->getChildAt(0));
        return bmp->bitmapData()->getPixel32(x, y);
    }
    // A fingerprint of everything the blocks show.
    std::uint64_t picture()
    {
        std::uint64_t h = 1469598103934665603ull;
        for (int b = 0; b < m_grid->blockCount(); ++b)
            for (int y = 0; y < m_grid->blockHeight(); y += 3)
                for (int x = 0; x < m_grid->blockWidth(); x += 3)
                    h = (h ^ pixel(b, x, y)) * 1099511628211ull;
        return h;
    }

    vk::test::TempFolder dir;
    int m_level = 1;
    std::optional<PuzzleGrid> m_grid;
    platform::Point m_grip, m_corner;
};

} // namespace denke::test
