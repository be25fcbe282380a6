#include "NameScreenFixture.h"
#include "support/ButtonLook.h"

#include "platform/Render.h"
#include "support/TextContrast.h"
#include "vk/Load_Module.h"
#include "vk/Palette.h"

#include <cairo.h>

using namespace platform;
using names::test::NameScreenFixture;

namespace {

// The screen as the child sees it, written as PNG files to look at (in the build folder's
// screenshots/names/), with a few pixels checked so that a screen that draws nothing, or
// stays black, fails.
class NameScreenPictureTest : public NameScreenFixture {
protected:
    std::uint32_t pixel(int x, int y)
    {
        renderer.render(h.stage());
        cairo_surface_t* s = renderer.surface();
        cairo_surface_flush(s);
        auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    }
    void save(const std::string& name)
    {
        std::filesystem::path dir = std::filesystem::path(VK_TEST_APP_DIR).parent_path() / "screenshots" / "names";
        std::filesystem::create_directories(dir);
        renderer.render(h.stage());
        EXPECT_TRUE(renderer.writePng((dir / (name + ".png")).string()));
    }

    // Every text that shows reads at 4.5 : 1 or better against what is around it.
    void expectReadable(const std::string& what)
    {
        auto readings = testsupport::textContrasts(h.stage(), h.stage());
        EXPECT_FALSE(readings.empty()) << what;
        EXPECT_EQ(testsupport::unreadable(readings), "") << what;
    }

    StageRenderer renderer;
};

TEST_F(NameScreenPictureTest, EmptyTypedListOpenMutedAndHelp)
{
    seed({ "ANNA", "BEN", "LERATO", "PIETER", "SIPHO", "THANDI", "ZOË" });
    for (std::string lang : { "a", "e" }) {
        open(lang);
        h.advance(2000);
        EXPECT_EQ(pixel(500, 458), 0xFFFFFFu) << "the white name box on the board";
        EXPECT_EQ(pixel(230, 470), 0xFFF6E0u) << "the board's cream face, no longer under the cover";
        save("name_" + lang + "_empty");
        expectEveryButtonWearsTheOneLook(h.stage());
        expectReadable("name_" + lang + "_empty");

        type(lang == "a" ? "Thandi" : "Sipho");
        save("name_" + lang + "_typed");

        tap(*list()->child<Sprite>("box")->getChildByName("but"));
        h.advance(100);
        ASSERT_TRUE(list()->isListOpen());
        save("name_" + lang + "_list");
        expectReadable("name_" + lang + "_list");
        tap(*list()->child<Sprite>("box")->getChildByName("but"));

        tap("mutebut");
        save("name_" + lang + "_muted");

        tap("delbut");
        EXPECT_EQ(pixel(200, 196), 0x9B5DE5u) << "the help panel's purple header";
        save("name_" + lang + "_help");
        auto help = h.findShown("msgbox");
        ASSERT_TRUE(help);
        EXPECT_EQ(testsupport::unreadable(testsupport::textContrasts(h.stage(), *help)), "") << "help " << lang;
    }
}

}

namespace {

// Mibo while it waits, at rest, looking out at the child, in a blink and with its hand up, as
// pictures of the corner it stands in (screenshots/names/mibo_waits_<frame>.png).
TEST_F(NameScreenPictureTest, MiboWhileItWaits)
{
    open("a");
    h.advance(2000);
    auto mascot = std::dynamic_pointer_cast<DisplayObjectContainer>(part("bg"))->child<vk::Load_Module>("mascot");
    ASSERT_TRUE(mascot && mascot->ldr->content());
    auto mibo = mascot->ldr->content();
    std::filesystem::path dir = std::filesystem::path(VK_TEST_APP_DIR).parent_path() / "screenshots" / "names";
    std::filesystem::create_directories(dir);
    for (int frame : { 46, 58, 71, 118 }) {
        mibo->gotoAndStop(frame);
        EXPECT_EQ(pixel(836, 394), vk::palette::kPurple) << "Mibo's body at frame " << frame;
        cairo_surface_t* corner = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 360, 420);
        cairo_t* cr = cairo_create(corner);
        cairo_set_source_surface(cr, renderer.surface(), -660, -200);
        cairo_paint(cr);
        cairo_destroy(cr);
        EXPECT_EQ(cairo_surface_write_to_png(corner, (dir / ("mibo_waits_" + std::to_string(frame) + ".png")).c_str()),
            CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(corner);
    }
}

}
