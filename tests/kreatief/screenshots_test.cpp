#include "kreatief/DrawingFixture.h"

#include <filesystem>

using namespace platform;
using namespace kreatief::test;

namespace {

// Pictures of the activity at work, written to the build folder to be looked at.
class DrawingScreenshots : public DrawingModuleTest {
protected:
    void shot(const std::string& name)
    {
        std::filesystem::create_directories(VK_ACTIVITY_SHOTS);
        EXPECT_TRUE(harness->screenshot(std::string(VK_ACTIVITY_SHOTS) + "/" + name + ".png")) << name;
    }
    void pick(int pot)
    {
        press("colorselect");
        settleSlides();
        tap(find("c" + std::to_string(pot), panel("colorpicker").get()));
        settleSlides();
    }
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
    shot("01_start_a");

    // The fill bucket: sky, grass, roof, walls, door and sun.
    pick(6);
    fillAt(300, 80);
    pick(4);
    fillAt(60, 720);
    fillAt(900 - 150, 700);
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
    advance(200);
    shot("08_zoom_animating_a");
}

TEST_F(DrawingScreenshots, EnglishToolbar)
{
    start("e");
    press("brushesbut");
    settleSlides();
    shot("11_brush_panel_e");
}
