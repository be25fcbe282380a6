/*
 * Drives the drawing activity through its own buttons and writes a PNG at chosen moments, checking
 * at each one that the text on the stage is readable. The helpers open a panel, tap an item and
 * let the slides settle, so a test reads as a list of steps. Within a test the page, colour, tool,
 * brush and zoom carry over from step to step, so moving a step changes the pictures after it. The
 * last test skips the activity and lays the page art straight on a bare stage.
 */
#include "kreatief/DrawingFixture.h"
#include "support/ButtonLook.h"

#include "support/TextContrast.h"

#include <filesystem>

using namespace platform;
using namespace kreatief::test;

namespace {

// Pictures of the activity at work, written to the build folder to be looked at.
class DrawingScreenshots : public DrawingModuleTest {
protected:
    // Both checks are EXPECTs, so a bad picture is reported under its name and the later ones are
    // still written. The contrast check runs after the PNG is saved, which leaves a picture to
    // look at when it fails.
    void shot(const std::string& name)
    {
        std::filesystem::create_directories(VK_ACTIVITY_SHOTS);
        EXPECT_TRUE(harness->screenshot(std::string(VK_ACTIVITY_SHOTS) + "/" + name + ".png")) << name;
        EXPECT_EQ(testsupport::unreadable(testsupport::quickTextContrasts(harness->stage(), harness->stage())), "")
            << name;
    }
    void pick(int pot)
    {
        press("colorselect");
        settleSlides();
        tap(find("c" + std::to_string(pot), panel("colorpicker").get()));
        settleSlides();
    }
    // Numbers follow the preset formula: 3 is big, hard and round, 6 is 3 with blur, and 15 is 3
    // with the diamond tip.
    void preset(int n)
    {
        press("brushesbut");
        settleSlides();
        tap(find("s" + std::to_string(n), panel("brushpanel").get()));
        settleSlides();
    }
    void fillAt(double x, double y)
    {
        harness->tap(x, y);
        advance(kStep);
    }
    // Needs at least one point, since the first and last are read unconditionally. The press lands
    // on the first point, each later one is a move followed by 10 ms of clock, and the release
    // repeats the last.
    void stroke(std::initializer_list<Point> points)
    {
        auto it = points.begin();
        harness->pointerDown(it->x, it->y);
        for (++it; it != points.end(); ++it) {
            harness->pointerMove(it->x, it->y);
            advance(10);
        }
        harness->pointerUp((points.end() - 1)->x, (points.end() - 1)->y);
        advance(400);
    }
};

}

TEST_F(DrawingScreenshots, APageColouredWithEachTool)
{
    start("a");
    // The gallery's three pages, then the house.
    press("gallerybut");
    settleSlides();
    auto gallery = panel("gallery");
    shot("21_gallery_page1_a");
    tap(find("nextbut", gallery.get()));
    advance(kStep);
    shot("22_gallery_page2_a");
    tap(find("nextbut", gallery.get()));
    advance(kStep);
    shot("23_gallery_page3_a");
    tap(find("prevbut", gallery.get()));
    tap(find("prevbut", gallery.get()));
    advance(kStep);
    // Searched for inside page1 because the brush panel names its items s1, s2 and so on as well.
    tap(find("s1", find<DisplayObjectContainer>("page1").get()));
    settleSlides();
    shot("01_start_a");

    // The fill bucket: sky, grass, roof, walls, door and sun.
    pick(6);
    fillAt(300, 80);
    pick(4);
    fillAt(60, 720);
    // Both points stay left of the toolbar, which rests at x = 843.
    fillAt(820, 720);
    pick(2);
    fillAt(420, 700);
    pick(1);
    fillAt(405, 330);
    pick(3);
    fillAt(300, 540);
    fillAt(120, 112);
    pick(10);
    fillAt(410, 560);
    fillAt(715, 540);
    pick(5);
    fillAt(720, 380);
    shot("02_fill_a");

    // The brush: a soft purple line and a diamond pink one.
    press("brushtool");
    pick(8);
    preset(6);
    stroke({ { 60, 300 }, { 100, 330 }, { 150, 300 }, { 190, 330 } });
    pick(9);
    preset(15);
    stroke({ { 600, 200 }, { 640, 250 }, { 700, 230 }, { 760, 270 }, { 800, 240 } });
    preset(3);
    pick(1);
    stroke({ { 80, 470 }, { 110, 500 }, { 140, 470 }, { 170, 500 } });
    shot("03_brush_a");

    // The eraser through the red line.
    press("erasetool");
    // Cuts the second leg of the red zigzag near (116, 494).
    stroke({ { 95, 440 }, { 130, 530 } });
    shot("04_eraser_a");

    press("colorselect");
    settleSlides();
    shot("05_colour_picker_a");
    press("brushesbut");
    settleSlides();
    shot("06_brush_panel_a");
    tap(find("okbut", panel("brushpanel").get()));
    settleSlides();

    // Zoomed in twice, the view moved with the move tool.
    press("zoominbut");
    settleSlides();
    press("zoominbut");
    settleSlides();
    press("movetool");
    harness->drag({ 500, 400 }, { 300, 250 }, 8);
    advance(400);
    shot("07_zoomed_move_a");
    // Half way through a zoom animation.
    press("zoomoutbut");
    // A fixed 200 ms rather than settleSlides, which would let the animation run out before the
    // picture.
    advance(200);
    shot("08_zoom_animating_a");
    settleSlides();
    // The second step out matches the second step in, so the save dialog is pictured over the page
    // at its starting zoom.
    press("zoomoutbut");
    settleSlides();

    // The save dialog, and what it says when the picture cannot be written.
    press("savebut");
    shot("31_save_dialog_a");
    // A plain file now holds the path the save needs as a folder, so the write fails and the
    // dialog stays up with its message.
    vk::test::writeFile(documents.path() / "mypics", "in the way");
    tap(find("okbut", panel("savedialog").get()));
    advance(kStep);
    shot("32_save_failed_a");
}

TEST_F(DrawingScreenshots, EnglishGalleryAndSaveDialog)
{
    start("e");
    press("gallerybut");
    settleSlides();
    shot("24_gallery_page1_e");
    tap(find("s12", find<DisplayObjectContainer>("page1").get()));
    settleSlides();
    press("savebut");
    shot("33_save_dialog_e");
    vk::test::writeFile(documents.path() / "mypics", "in the way");
    tap(find("okbut", panel("savedialog").get()));
    advance(kStep);
    shot("34_save_failed_e");
}

TEST_F(DrawingScreenshots, EnglishToolbar)
{
    start("e");
    press("brushesbut");
    settleSlides();
    shot("11_brush_panel_e");
    // Run while the brush panel is open, so that its buttons are on show along with the toolbar's.
    expectEveryButtonWearsTheOneLook(harness->stage());
}

#include "activities/kreatief/PageArt.h"
#include "platform/SvgImage.h"

// The colouring pages four to a picture at half size, and the 36 on one sheet, six to a row.
TEST_F(DrawingScreenshots, TheColouringPages)
{
    startHarness();
    auto sheet = harness->stage().addChild(std::make_shared<platform::Sprite>());
    // Added after the sheet, so it covers the sheet whenever it is visible.
    auto quad = harness->stage().addChild(std::make_shared<platform::Sprite>());
    auto paper = [](platform::Graphics& g, double x, double y, double w, double h) {
        g.beginFill(0xFFFFFF);
        g.drawRect(x, y, w, h);
        g.endFill();
    };
    sheet->graphics().beginFill(0xDDE3EA);
    sheet->graphics().drawRect(0, 0, 1024, 768);
    sheet->graphics().endFill();
    for (int n = 1; n <= 36; ++n) {
        auto art = kreatief::pageArt(n);
        ASSERT_TRUE(art) << n;
        const int k = n - 1;
        // Every fourth page starts a new picture. The graphics must be cleared along with the
        // children, because the white papers are drawn into them.
        if (k % 4 == 0) {
            quad->removeChildren();
            quad->graphics().clear();
            quad->graphics().beginFill(0xC03030);
            quad->graphics().drawRect(0, 0, 1024, 768);
            quad->graphics().endFill();
        }
        // Two by two, with a 2 pixel red gap between papers: n = 7 gives k = 6, so column 0, row
        // 1, at (0, 385).
        const double qx = (k % 2) * 513, qy = ((k % 4) / 2) * 385;
        paper(quad->graphics(), qx, qy, 511, 383);
        auto half = quad->addChild(std::make_shared<platform::SvgImage>(art));
        half->setScale(0.5);
        half->setPosition(qx, qy);
        if (k % 4 == 3) {
            quad->setVisible(true);
            shot("pages_" + std::to_string(n - 3) + "_to_" + std::to_string(n));
            // Hidden again so that the contact sheet is uncovered at the end; 36 is a multiple of
            // 4, so the last round leaves it hidden.
            quad->setVisible(false);
        }

        // The last page, k = 35, lands at (860, 642) and ends at (1020, 762), just inside the 1024
        // by 768 stage.
        const double w = 160, h = 120, x = 20 + (k % 6) * (w + 8), y = 12 + (k / 6) * (h + 6);
        paper(sheet->graphics(), x, y, w, h);
        auto thumb = sheet->addChild(std::make_shared<platform::SvgImage>(art));
        thumb->setScale(w / 1024);
        thumb->setPosition(x, y);
    }
    shot("contact_sheet");
}
