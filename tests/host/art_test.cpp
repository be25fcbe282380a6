/*
 * Draws host art off the manual clock and judges it by pixel colours: the permission panel, the
 * copy animation and the closing circle. Each test brings the stage to a known moment and then
 * builds a Picture, which renders once in its constructor. A Picture therefore keeps that moment
 * while the stage moves on, and comparing two of them point by point shows whether anything moved.
 */
#include "HostFixture.h"

#include "host/HostArt.h"
#include "host/permissionhandler.h"
#include "platform/Library.h"
#include "platform/Render.h"
#include "vk/Palette.h"

#include <cairo.h>

#include <set>

using namespace hosttest;

namespace {

// The stage as drawn, for reading pixels; each screenshot is also written out to be looked at.
class Picture {
public:
    Picture(platform::Stage& stage, platform::Harness& harness, const std::string& name)
    {
        m_renderer.render(stage);
        harness.screenshot(std::string(VK_TEST_HOST_SCREENSHOTS) + "/" + name + ".png");
    }
    std::uint32_t at(int x, int y) const
    {
        // Cairo wants a flush before its pixel memory is read directly. The stride counts bytes,
        // so the row offset is added to the byte pointer before the cast to 32-bit pixels. The
        // mask drops the top byte, which lets results compare with plain 0xRRGGBB values.
        cairo_surface_t* s = m_renderer.surface();
        cairo_surface_flush(s);
        auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    }
    // How many distinct colours a grid over the picture finds: blank art finds one or two.
    int colours() const
    {
        std::set<std::uint32_t> seen;
        for (int y = 0; y < 768; y += 8)
            for (int x = 0; x < 1024; x += 8)
                seen.insert(at(x, y));
        return int(seen.size());
    }

private:
    platform::StageRenderer m_renderer;
};

}

TEST_F(HostTest, GatePanelArt)
{
    host::registerHostLibrary(platform::Library::global());
    platform::StoragePermission::setScript({ platform::PermissionStatus::Denied, {} });
    auto gate = stage().addChild(std::make_shared<host::permissionhandler>());
    Picture picture(stage(), *harness, "gate_denied");
    EXPECT_EQ(picture.at(4, 4), vk::palette::kSky);
    EXPECT_EQ(picture.at(512, 700), vk::palette::kCream) << "the card fills the middle";
    EXPECT_GT(picture.colours(), 12);
    ASSERT_NE(gate->txt(), nullptr);
    EXPECT_LT(gate->txt()->numLines(), 5) << "the longest text still fits its field";
    gate->txt()->setText(host::permissionhandler::kFailedText);
    EXPECT_LE(gate->txt()->textHeight(), gate->txt()->height());
    Picture(stage(), *harness, "gate_failed");
}

TEST_F(HostTest, CopyBusyArtMoves)
{
    auto busy = stage().addChild(host::makeCopyBusy());
    harness->frames(3);
    Picture first(stage(), *harness, "copybusy");
    EXPECT_GT(first.colours(), 12);
    harness->frames(7);
    Picture later(stage(), *harness, "copybusy_later");
    // The grid has 106 columns and 120 rows, 12,720 points, of which more than 50 must differ.
    int changed = 0;
    for (int x = 300; x < 724; x += 4)
        for (int y = 140; y < 620; y += 4)
            changed += first.at(x, y) != later.at(x, y);
    EXPECT_GT(changed, 50) << "the rays turn and the dots hop";
    // Five frames pass while it is hidden. It is made visible again before the render, since a
    // hidden clip would not be drawn and the comparison with the later picture would fail.
    busy->setVisible(false);
    harness->frames(5);
    busy->setVisible(true);
    Picture still(stage(), *harness, "copybusy_still");
    int moved = 0;
    for (int x = 300; x < 724; x += 4)
        for (int y = 140; y < 620; y += 4)
            moved += later.at(x, y) != still.at(x, y);
    EXPECT_EQ(moved, 0) << "hidden, it stands still";
}

TEST_F(HostTest, ClosingCircleShowsTheModuleInsideAndBlackOutside)
{
    startToIntro();
    call("closeapp");
    advance(1600);
    ASSERT_DOUBLE_EQ(host->closingCircle().radius(), 200);
    Picture picture(stage(), *harness, "closing_circle");
    EXPECT_EQ(picture.at(10, 10), 0x000000u);
    // The circle is centred on (512, 384) with radius 200, so 260 to the right lies outside it and
    // 180 to the right lies inside.
    EXPECT_EQ(picture.at(512 + 260, 384), 0x000000u);
    EXPECT_EQ(picture.at(512, 384), 0xFFD23Fu) << "the intro shows through the circle";
    EXPECT_NE(picture.at(512 + 180, 384), 0x000000u);
}
