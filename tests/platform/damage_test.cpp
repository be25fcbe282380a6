/*
 * Draws small scenes, changes them, and compares the frame that redraws only the changed
 * rectangles with the same scene drawn whole. framesAgree does this in a fixed order: render the
 * change, keep its damage and a copy of the surface, invalidate, render again, compare. Several
 * tests then check the size or place of that damage, since a renderer that redrew everything would
 * pass the comparison as well. Further tests cover setters given a value already held, two
 * renderers on one stage, content hidden by an opaque picture, and the merging of rectangles.
 */
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Filters.h"
#include "platform/Render.h"
#include "platform/RenderDamage.h"
#include "platform/Shape.h"
#include "platform/SimpleButton.h"
#include "support/PixelCompare.h"
#include "support/RuntimeFixture.h"

#include <cairo.h>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using namespace platform;
using testsupport::copyOf;
using testsupport::Difference;
using testsupport::differenceOf;

// A frame that draws only what changed must show exactly what a frame drawn whole shows: a
// pixel left out of the changed parts shows what was there before.

namespace {

// The coordinates go into the drawing, not into the object's position, which a later setPosition
// adds to them: a box drawn at (100, 100) and set to (37, 12) shows at (137, 112).
std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t rgb)
{
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(3, 0x202020);
    s->graphics().beginFill(rgb);
    s->graphics().drawRoundRect(x, y, w, h, 12);
    return s;
}

std::shared_ptr<Shape> disc(double x, double y, double r, std::uint32_t rgb)
{
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawCircle(x, y, r);
    return s;
}

// Rectangles that overlap count twice, so the sum can exceed the pixels really touched but never
// falls below them.
long long areaOf(const std::vector<IntRect>& rects)
{
    long long area = 0;
    for (const IntRect& r : rects)
        area += r.area();
    return area;
}

// The right and bottom edges are exclusive: a rectangle at x 10 with width 50 covers columns 10 to
// 59.
bool covers(const std::vector<IntRect>& rects, int x, int y)
{
    for (const IntRect& r : rects)
        if (x >= r.x && y >= r.y && x < r.right() && y < r.bottom())
            return true;
    return false;
}

// 786,432 pixels; a case limit of 0.05 therefore allows 39,321.
constexpr long long kScreen = 1024LL * 768;

} // namespace

class Damage : public RuntimeTest {
protected:
    // Renders what changed, then the whole picture afresh, and tells whether the two agree.
    ::testing::AssertionResult framesAgree()
    {
        if (!renderer.render(stage()))
            return ::testing::AssertionFailure() << "the change drew nothing";
        // Taken before the whole redraw, so that it describes the change and not that redraw.
        damage = renderer.damage();
        // The second render draws to the renderer's surface again, so the first picture has to be
        // copied to be compared with it.
        cairo_surface_t* partial = copyOf(renderer.surface());
        renderer.invalidate();
        renderer.render(stage());
        Difference d = differenceOf(partial, renderer.surface());
        // The copy belongs to this function and is released before either return below.
        cairo_surface_destroy(partial);
        if (d.pixels)
            return ::testing::AssertionFailure()
                << d.pixels << " stale pixels, the first at (" << d.x << ", " << d.y << ")";
        return ::testing::AssertionSuccess();
    }

    StageRenderer renderer;
    // The rectangles of the change last drawn by framesAgree, kept for tests that check their size
    // or place.
    std::vector<IntRect> damage;
};

// Each case builds a scene, draws it, changes it, and says how much of the screen the change
// may draw again at most (small changes must stay small).
struct DamageCase {
    const char* name;
    // Builds the scene at once and returns the change to make later, so that a frame can be drawn
    // in between. The returned closures hold shared pointers by value, which keeps the objects
    // they change alive after build has returned.
    std::function<std::function<void()>(Stage&)> build;
    double mostOfScreen;
};

TEST_F(Damage, ChangedPartsMatchAWholeRedraw)
{
    const DamageCase cases[] = {
        { "a shape moves",
            [](Stage& s) {
                s.addChild(rect(0, 0, 1024, 768, 0x80C0FF));
                auto box = s.addChild(rect(100, 100, 120, 80, 0xFF4040));
                s.addChild(disc(230, 150, 40, 0x40A040));
                // The box covers 100 to 220 across before and 137 to 257 after. Both places
                // together span about 157 by 92 pixels plus the outline, well under the limit.
                return [box] { box->setPosition(37, 12); };
            },
            0.05 },
        { "a shape is hidden",
            [](Stage& s) {
                s.addChild(rect(0, 0, 1024, 768, 0x80C0FF));
                auto box = s.addChild(rect(300, 300, 200, 100, 0xFF4040));
                // Nothing is drawn for the box any more, so its old place must be remembered from
                // the last frame: 200 by 100 pixels, about 2.5% of the screen.
                return [box] { box->setVisible(false); };
            },
            0.05 },
        { "a hidden group is shown",
            [](Stage& s) {
                auto group = s.addChild(std::make_shared<Sprite>());
                group->addChild(rect(600, 100, 100, 100, 0xFFC000));
                group->addChild(disc(650, 250, 30, 0x4040FF));
                group->setVisible(false);
                return [group] { group->setVisible(true); };
            },
            0.05 },
        { "a child is removed",
            [](Stage& s) {
                auto group = s.addChild(std::make_shared<Sprite>());
                group->addChild(rect(0, 0, 1024, 768, 0xFFFFE0));
                auto gone = group->addChild(disc(500, 500, 50, 0xC000C0));
                return [group, gone] { group->removeChild(gone); };
            },
            0.05 },
        { "two overlapping children change places",
            [](Stage& s) {
                auto group = s.addChild(std::make_shared<Sprite>());
                auto a = group->addChild(rect(100, 100, 200, 200, 0xFF0000));
                group->addChild(rect(200, 200, 200, 200, 0x0000FF));
                group->addChild(rect(700, 500, 100, 100, 0x00FF00));
                // Neither square moves, only the order changes: the red one now comes after the
                // blue one and shows in the 100 by 100 pixels they share. The green square keeps
                // its place in the order.
                return [group, a] { group->setChildIndex(a.get(), 1); };
            },
            0.5 },
        { "a drawing changes",
            [](Stage& s) {
                auto box = s.addChild(rect(100, 100, 100, 100, 0xFF0000));
                // The old square starts at 100 and the new circle only at 120, so the old bounds
                // must be redrawn along with the new ones or the square's corner would stay.
                return [box] {
                    box->graphics().clear();
                    box->graphics().beginFill(0x00FF00);
                    box->graphics().drawCircle(180, 180, 60);
                };
            },
            0.05 },
        { "a circle mask moves over a group",
            [](Stage& s) {
                auto group = s.addChild(std::make_shared<Sprite>());
                group->addChild(rect(100, 100, 400, 300, 0xC03030));
                group->addChild(disc(300, 250, 80, 0x3030C0));
                // The mask is not added to the stage, so its move can be noticed only through the
                // group that uses it.
                auto mask = disc(250, 250, 90, 0);
                group->setMask(mask);
                return [mask] { mask->setPosition(60, 20); };
            },
            0.2 },
        { "a mask's drawing changes within its bounds",
            [](Stage& s) {
                auto group = s.addChild(std::make_shared<Sprite>());
                group->addChild(rect(100, 100, 400, 300, 0xC03030));
                auto mask = disc(250, 250, 90, 0);
                group->setMask(mask);
                // The circle of radius 90 around (250, 250) and the new square both span 160 to
                // 340, so comparing the mask's bounds would miss this change.
                return [mask] {
                    mask->graphics().clear();
                    mask->graphics().beginFill(0);
                    mask->graphics().drawRect(160, 160, 180, 180);
                };
            },
            0.2 },
        { "a part of a mask off the stage moves",
            [](Stage& s) {
                auto group = s.addChild(std::make_shared<Sprite>());
                group->addChild(rect(100, 100, 400, 300, 0xC03030));
                auto mask = std::make_shared<Sprite>();
                auto part = mask->addChild(disc(250, 250, 90, 0));
                group->setMask(mask);
                // The change is one step further away than in the cases above: neither the group
                // nor its mask is touched, only a child of the mask.
                return [part] { part->setPosition(70, 30); };
            },
            0.2 },
        { "a rectangle mask on the tree moves",
            [](Stage& s) {
                auto group = s.addChild(std::make_shared<Sprite>());
                group->addChild(rect(100, 100, 400, 300, 0xC03030));
                auto clip = s.addChild(std::make_shared<Shape>());
                clip->graphics().beginFill(0);
                clip->graphics().drawRect(150, 150, 100, 100);
                group->setMask(clip);
                // Here the mask is also a child of the stage. Its window goes from 150 to 250
                // across to 270 to 370, so one part of the group disappears and another appears,
                // 10,000 pixels each.
                return [clip] { clip->setX(120); };
            },
            0.1 },
        { "a landscape scrolls inside a clip",
            [](Stage& s) {
                s.addChild(rect(0, 0, 1024, 768, 0xE0F0FF));
                auto land = s.addChild(std::make_shared<Sprite>());
                // The boxes start at 40, 270, 500 and so on up to 2570, so only the first five
                // reach into the 1024 pixel wide stage.
                for (int i = 0; i < 12; ++i)
                    land->addChild(rect(40 + 230 * i, 300, 180, 200, 0x30A030 + 0x101000 * (i % 4)));
                auto clip = std::make_shared<Shape>();
                clip->graphics().beginFill(0);
                clip->graphics().drawRect(0, 250, 1024, 300);
                land->setMask(clip);
                // The clip shows 1024 by 300 pixels, 39% of the screen, which fits the limit of
                // 0.45. Damage that ignored the clip's top and bottom could still pass, as the
                // boxes are only 200 high.
                return [land] { land->setX(-43); };
            },
            0.45 },
        { "a child of nested transforms moves",
            [](Stage& s) {
                auto outer = s.addChild(std::make_shared<Sprite>());
                outer->setPosition(400, 300);
                outer->setRotation(30);
                auto inner = outer->addChild(std::make_shared<Sprite>());
                inner->setScale(1.5);
                inner->setPosition(50, 0);
                auto leaf = inner->addChild(rect(0, 0, 60, 40, 0xFF8000));
                inner->addChild(disc(-40, 30, 20, 0x8000FF));
                // The move is given in the leaf's own parent space; on the stage it is turned by
                // 30 degrees and 1.5 times as long, about 40 pixels instead of 27.
                return [leaf] { leaf->setPosition(10, 25); };
            },
            0.05 },
        { "an outer transform turns",
            [](Stage& s) {
                auto outer = s.addChild(std::make_shared<Sprite>());
                outer->setPosition(400, 300);
                auto inner = outer->addChild(std::make_shared<Sprite>());
                inner->setRotation(-20);
                inner->addChild(rect(0, 0, 120, 60, 0xFF8000));
                // The box and the inner group keep their own transforms, yet the box turns from
                // -20 to 25 degrees on the stage. A check of each object's own matrix alone would
                // miss the box.
                return [outer] { outer->setRotation(45); };
            },
            0.1 },
        { "a glowing group's child moves",
            [](Stage& s) {
                auto group = s.addChild(std::make_shared<Sprite>());
                group->addChild(rect(100, 100, 200, 120, 0x40C040));
                auto dot = group->addChild(disc(200, 160, 20, 0xFFFFFF));
                // The glow spreads beyond the shapes that cast it, so damage taken from the bare
                // shapes would be too small.
                group->setFilters({ GlowFilter { 0x000000, 1, 10, 10, 2, 2 } });
                return [dot] { dot->setX(60); };
            },
            0.1 },
        { "a faded group's child moves",
            [](Stage& s) {
                auto group = s.addChild(std::make_shared<Sprite>());
                group->addChild(rect(100, 100, 200, 120, 0x40C040));
                auto dot = group->addChild(disc(200, 160, 20, 0xFF00FF));
                group->setAlpha(0.5);
                // The dot stays inside the box, from y 160 to 200 with radius 20. The group is
                // faded as one picture, so the dot must not be blended with the box at half
                // strength on its own.
                return [dot] { dot->setY(40); };
            },
            0.1 },
        { "a bitmap's pixels change",
            [](Stage& s) {
                auto data = std::make_shared<BitmapData>(64, 64, false, 0xFF3366CC);
                auto holder = s.addChild(std::make_shared<Sprite>());
                holder->addChild(std::make_shared<Bitmap>(data))->setPosition(500, 200);
                // No setter of a display object is called; the change is in the pixel data the
                // bitmap shares. The whole bitmap is 4,096 pixels, about 0.5% of the screen.
                return [data] { data->fillRect({ 10, 10, 20, 20 }, 0xFFFFFF00); };
            },
            0.02 },
        { "a bitmap in a glowing group changes its pixels",
            [](Stage& s) {
                auto data = std::make_shared<BitmapData>(64, 64, false, 0xFF3366CC);
                auto group = s.addChild(std::make_shared<Sprite>());
                group->addChild(std::make_shared<Bitmap>(data))->setPosition(300, 500);
                group->setFilters({ GlowFilter { 0xFF0000, 1, 6, 6, 2, 1 } });
                // The same kind of change beneath a filter: a filtered picture kept from the last
                // frame has to be made again.
                return [data] { data->fillRect({ 0, 0, 64, 20 }, 0xFFFFFF00); };
            },
            0.02 },
        { "a button's picture changes inside",
            [](Stage& s) {
                auto up = std::make_shared<Sprite>();
                auto face = up->addChild(rect(0, 0, 100, 50, 0xFF0000));
                s.addChild(std::make_shared<SimpleButton>(up))->setPosition(100, 600);
                // The face is inside the sprite handed to the button, and nothing is called on the
                // button itself.
                return [face] { face->setX(20); };
            },
            0.02 },
        { "a tint changes",
            [](Stage& s) {
                auto group = s.addChild(std::make_shared<Sprite>());
                group->addChild(rect(700, 100, 150, 150, 0xFFFFFF));
                // Position, size and drawing stay as they were, so only the colour transform tells
                // that the 150 by 150 pixels must be drawn again.
                return [group] { group->setColorTransform({ 1, 0.5, 0.2, 1, 0, 0, 0, 0 }); };
            },
            0.05 },
        { "the whole screen changes",
            [](Stage& s) {
                auto sky = s.addChild(rect(0, 0, 1024, 768, 0x3080FF));
                s.addChild(disc(512, 384, 100, 0xFFFF00));
                return [sky] {
                    sky->graphics().clear();
                    sky->graphics().beginFill(0x102040);
                    sky->graphics().drawRect(0, 0, 1024, 768);
                };
            },
            1.0 },
        { "the quality changes",
            [](Stage& s) {
                s.addChild(disc(512, 384, 100, 0xFFFF00));
                // No object in the tree changes, only a setting of the stage. The stage is
                // captured by reference, which holds because the change runs before the next case
                // resets the runtime.
                return [&s] { s.setQuality(StageQuality::Low); };
            },
            1.0 },
    };
    for (const DamageCase& c : cases) {
        // The runtime is renewed for each case but the renderer is kept, so it must also notice
        // that it now faces a new tree.
        runtime = &Runtime::reset(std::make_unique<ManualClock>());
        auto change = c.build(stage());
        ASSERT_TRUE(renderer.render(stage())) << c.name;
        // Without this, a renderer that drew on every call would pass the checks on the change
        // below.
        EXPECT_FALSE(renderer.render(stage())) << c.name << ": nothing changed yet";
        change();
        EXPECT_TRUE(framesAgree()) << c.name;
        EXPECT_LE(areaOf(damage), c.mostOfScreen * kScreen) << c.name;
        // The change shows once; the frame after it draws nothing.
        EXPECT_FALSE(renderer.render(stage())) << c.name << ": drawn again";
    }
}

// A frame in which nothing changed is told from what the renderer saw last. Two renderers of
// one stage each compare with their own last frame, whichever of them drew in between.
TEST_F(Damage, EachRendererComparesWithItsOwnLastFrame)
{
    auto data = std::make_shared<BitmapData>(64, 64, false, 0xFF3366CC);
    stage().addChild(rect(0, 0, 1024, 768, 0xFFFFFF));
    auto box = stage().addChild(rect(100, 100, 50, 50, 0xFF0000));
    stage().addChild(std::make_shared<Bitmap>(data))->setPosition(500, 200);
    StageRenderer other;
    ASSERT_TRUE(renderer.render(stage()));
    ASSERT_TRUE(other.render(stage()));
    EXPECT_FALSE(renderer.render(stage()));
    EXPECT_FALSE(other.render(stage()));

    box->setX(40);
    // Both renders in framesAgree use the first renderer, so the second one has not yet seen the
    // move when it is asked below.
    ASSERT_TRUE(framesAgree());
    EXPECT_FALSE(renderer.render(stage())) << "drawn again";
    EXPECT_TRUE(other.render(stage())) << "the other renderer missed the move";
    EXPECT_FALSE(other.render(stage()));

    // Pixels are not in any tree revision.
    data->fillRect({ 0, 0, 10, 10 }, 0xFFFFFF00);
    // The order is reversed from the move above: now the second renderer draws first, and the
    // first one must still find the change.
    EXPECT_TRUE(other.render(stage()));
    ASSERT_TRUE(framesAgree());
    EXPECT_FALSE(renderer.render(stage()));
    EXPECT_FALSE(other.render(stage()));

    // A stage of its own is another tree.
    Stage second;
    second.addChild(rect(0, 0, 100, 100, 0x00FF00));
    // The two trees differ, so drawing only what changed would leave parts of the first stage on
    // the surface.
    EXPECT_TRUE(renderer.render(second));
    EXPECT_TRUE(renderer.render(stage())) << "the stage it drew before shows again";
}

TEST_F(Damage, TheOldAndTheNewPlaceOfAMoveAreBothDrawn)
{
    stage().addChild(rect(0, 0, 1024, 768, 0xFFFFFF));
    auto box = stage().addChild(rect(100, 100, 50, 50, 0xFF0000));
    renderer.render(stage());
    box->setPosition(500, 400);
    ASSERT_TRUE(framesAgree());
    EXPECT_TRUE(covers(damage, 120, 120)) << "where it was";
    // The drawing starts at (100, 100) and the position adds (500, 400), so the box now covers 600
    // to 650 across and 500 to 550 down.
    EXPECT_TRUE(covers(damage, 620, 520)) << "where it is";
    // This point lies inside the box that encloses both places, so joining the two into one
    // rectangle would fail here.
    EXPECT_FALSE(covers(damage, 400, 300)) << "between the two";
}

// Code that sets a whole pose every frame gives most setters the value they already hold. Such a
// frame changes nothing, so it draws nothing, also inside a picture drawn whole (a filter, a mask,
// group alpha) where any change would redraw all of it.
TEST_F(Damage, SettingTheValueAnObjectHoldsDrawsNothing)
{
    stage().addChild(rect(0, 0, 1024, 768, 0xFFFFFF));
    auto group = stage().addChild(std::make_shared<Sprite>());
    group->setFilters({ GlowFilter { 0x000000, 1, 8, 8, 2, 1 } });
    auto part = group->addChild(rect(100, 100, 200, 120, 0x3366CC));
    part->setPosition(20, 30);
    part->setScaleX(1.25);
    part->setScaleY(0.8);
    part->setRotation(12);
    part->setAlpha(0.9);
    ColorTransform tint;
    tint.redOffset = 40;
    part->setColorTransform(tint);
    const FilterList glow { GlowFilter { 0xFFCC00, 1, 4, 4, 2, 1 } };
    part->setFilters(glow);
    auto sheared = group->addChild(rect(400, 100, 100, 100, 0xCC3366));
    sheared->setMatrix({ 1, 0.2, 0.3, 1, 10, 10 });
    // Read back from the object, so that the matrix case sets exactly what the object holds.
    const Matrix shear = sheared->matrix();
    renderer.render(stage());

    // 372 degrees is 12 plus a full turn, so it must count as the same rotation. Visible, blend
    // mode and cache as bitmap were not set above; their cases rely on the defaults true, Normal
    // and false.
    const std::pair<const char*, std::function<void()>> cases[] = {
        { "position", [&] { part->setPosition(20, 30); } },
        { "scale x", [&] { part->setScaleX(1.25); } },
        { "scale y", [&] { part->setScaleY(0.8); } },
        { "rotation", [&] { part->setRotation(12); } },
        { "rotation a turn on", [&] { part->setRotation(372); } },
        { "alpha", [&] { part->setAlpha(0.9); } },
        { "visible", [&] { part->setVisible(true); } },
        { "colour transform", [&] { part->setColorTransform(tint); } },
        { "filters", [&] { part->setFilters(glow); } },
        { "blend mode", [&] { part->setBlendMode(BlendMode::Normal); } },
        { "cache as bitmap", [&] { part->setCacheAsBitmap(false); } },
        { "matrix", [&] { sheared->setMatrix(shear); } },
    };
    for (const auto& [name, set] : cases) {
        // Taken from the group, not from the part, so a setter that reports a change to its
        // parents is caught even if the picture would look the same.
        const std::uint64_t revision = group->treeRevision();
        set();
        EXPECT_EQ(group->treeRevision(), revision) << name;
        EXPECT_FALSE(renderer.render(stage())) << name << " drew again";
    }
    // A scale set on a sheared matrix is a change: the shear goes.
    sheared->setScaleX(sheared->scaleX());
    // The setter got the scale the object already reported, yet the matrix changed. A setter that
    // skips equal values must therefore not do so by comparing the scale alone.
    EXPECT_NE(sheared->matrix(), shear);
    EXPECT_TRUE(framesAgree());
}

// Many frames of many changes of every kind at once, on a tree of groups within groups.
TEST_F(Damage, RandomChangesOverManyFramesMatchAWholeRedraw)
{
    // The fixed seed makes a failing frame come up again on the next run. Adding or removing a
    // random call shifts everything after it; calls within one argument list have no fixed order,
    // so another compiler may build another tree.
    std::mt19937 random(20240611);
    // Gives 0 to n - 1; n must be above zero, because it is the divisor.
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    stage().addChild(rect(0, 0, 1024, 768, 0xF0F0E0));
    std::vector<std::shared_ptr<Sprite>> groups;
    std::vector<std::shared_ptr<DisplayObject>> all;
    // The lambda gets itself as a parameter because it cannot name itself while its type is
    // deduced. Two levels hold two groups and two shapes per parent and the third holds four
    // shapes, which makes 6 groups and 22 shapes.
    auto grow = [&](DisplayObjectContainer& parent, int depth, auto& self) -> void {
        for (int i = 0; i < 4; ++i) {
            if (depth < 2 && i % 2 == 0) {
                auto g = parent.addChild(std::make_shared<Sprite>());
                g->setPosition(pick(700), pick(500));
                // Added before the call goes deeper, so the order is depth first: groups[1] and
                // groups[2] are both children of groups[0].
                groups.push_back(g);
                all.push_back(g);
                self(*g, depth + 1, self);
            } else {
                auto s = parent.addChild(i % 3 ? rect(0, 0, 40 + pick(120), 30 + pick(90), random() & 0xFFFFFF)
                                               : disc(0, 0, 15 + pick(50), random() & 0xFFFFFF));
                s->setPosition(pick(300), pick(200));
                all.push_back(s);
            }
        }
    };
    grow(stage(), 0, grow);
    groups[1]->setFilters({ DropShadowFilter { 6, 45, 0, 0.5, 4, 4 } });
    // The mask is not in the list of objects to change; only case 5 below moves it.
    auto roundMask = disc(400, 300, 200, 0);
    groups[2]->setMask(roundMask);
    renderer.render(stage());

    for (int frame = 0; frame < 60; ++frame) {
        // One to four changes fall into one frame, and the same object can be picked more than
        // once.
        for (int change = pick(4) + 1; change > 0; --change) {
            auto& o = all[pick(int(all.size()))];
            switch (pick(7)) {
            case 0:
                // Moves by up to 30 pixels across and 20 down, in either direction, from wherever
                // the object is now.
                o->setPosition(o->x() + pick(61) - 30, o->y() + pick(41) - 20);
                break;
            case 1:
                o->setVisible(!o->visible());
                break;
            case 2:
                o->setRotation(o->rotation() + pick(40) - 20);
                break;
            case 3:
                // Two times in three the object is fully opaque, otherwise it is faded, so objects
                // keep going in and out of group alpha.
                o->setAlpha(pick(3) ? 1.0 : 0.6);
                break;
            case 4:
                // With a single child there is no other order to pick. On the stage, index 0 puts
                // an object behind the background.
                if (auto* parent = o->parent(); parent && parent->numChildren() > 1)
                    parent->setChildIndex(o.get(), pick(parent->numChildren()));
                break;
            case 5:
                // The object picked above is not used here; the mask gets an absolute place, so it
                // cannot drift away.
                roundMask->setPosition(pick(200) - 100, pick(200) - 100);
                break;
            case 6:
                // Absolute, from 0.5 to 1.4, so repeated changes cannot shrink or grow an object
                // without end.
                o->setScale(0.5 + pick(10) / 10.0);
                break;
            }
        }
        // The picked changes can add up to nothing, such as an alpha of 1.0 set on an opaque
        // object; then there is no new frame to compare.
        if (!renderer.render(stage()))
            continue;
        cairo_surface_t* partial = copyOf(renderer.surface());
        // The whole redraw is also the base for the next frame, so stale pixels do not carry over
        // and a failure names the frame that caused it.
        renderer.invalidate();
        renderer.render(stage());
        Difference d = differenceOf(partial, renderer.surface());
        cairo_surface_destroy(partial);
        // ASSERT_EQ leaves the test on failure, so it comes after the copy has been released.
        ASSERT_EQ(d.pixels, 0) << "frame " << frame << ", first at (" << d.x << ", " << d.y << ")";
    }
}

namespace {

// A card of one opaque colour that says which pixels it hides, and counts its draws; it is drawn
// straight each frame (it keeps no copy), so that every draw is counted.
class OpaqueCard : public DisplayObject {
public:
    OpaqueCard(double w, double h, std::uint32_t rgb)
        : m_w(w)
        , m_h(h)
        , m_rgb(rgb)
    {
    }
    Rect contentBounds() const override { return { 0, 0, m_w, m_h }; }
    void renderContent(RenderContext& ctx) const override
    {
        // Counting happens in a const method, which is why draws is mutable.
        ++draws;
        // Splits the colour into parts from 0 to 1: 0xFFCC00 gives 1, 204 / 255 = 0.8, and 0.
        cairo_set_source_rgb(ctx.cr, (m_rgb >> 16 & 255) / 255.0, (m_rgb >> 8 & 255) / 255.0, (m_rgb & 255) / 255.0);
        cairo_rectangle(ctx.cr, 0, 0, m_w, m_h);
        cairo_fill(ctx.cr);
    }
    bool drawsOwnPixelsAsTheyAre(const Matrix&) const override { return true; }
    IntRect opaqueDevicePixels(const Matrix& m) const override
    {
        // A turned or sheared card has slanting edges, so it claims no pixels at all. Claiming too
        // few only costs extra drawing; claiming a pixel it does not fill would leave out what
        // shows through there.
        return m.b == 0 && m.c == 0 ? IntRect::within(m.mapRect(contentBounds())) : IntRect {};
    }
    mutable int draws = 0;

private:
    double m_w, m_h;
    std::uint32_t m_rgb;
};

} // namespace

// Where an opaque picture hides everything that changed, what lies beneath it is not drawn, nor
// the stage's background; the frame still shows what a frame drawn whole from scratch shows.
TEST_F(Damage, WhatAnOpaquePictureHidesIsNotDrawn)
{
    struct CoverCase {
        const char* name;
        // The first function runs before the first frame and sets up the card; the second runs
        // after it and is the change under test.
        std::function<void(DisplayObject&card, DisplayObject&box)> before, change;
        bool beneathDrawn;
    };
    // The card covers 80 to 680 across on the stage and the box 200 to 280. Moved by 30 the box
    // stays over the card, moved by 600 it reaches 800 and leaves it. The card moved by 300
    // uncovers 80 to 380. At 80.4 it starts at 100.4, and the box still lies well inside.
    const CoverCase cases[] = {
        { "a box moves over the card", [](DisplayObject&, DisplayObject&) {},
            [](DisplayObject&, DisplayObject& box) { box.setX(box.x() + 30); }, false },
        { "the card moves off what it hid", [](DisplayObject&, DisplayObject&) {},
            [](DisplayObject& card, DisplayObject&) { card.setX(card.x() + 300); }, true },
        { "a box moves off the card's edge", [](DisplayObject&, DisplayObject&) {},
            [](DisplayObject&, DisplayObject& box) { box.setX(box.x() + 600); }, true },
        { "a faded card", [](DisplayObject& card, DisplayObject&) { card.setAlpha(0.6); },
            [](DisplayObject&, DisplayObject& box) { box.setX(box.x() + 30); }, true },
        { "a turned card", [](DisplayObject& card, DisplayObject&) { card.setRotation(3); },
            [](DisplayObject&, DisplayObject& box) { box.setX(box.x() + 30); }, true },
        { "a card at a fraction of a pixel", [](DisplayObject& card, DisplayObject&) { card.setX(80.4); },
            [](DisplayObject&, DisplayObject& box) { box.setX(box.x() + 30); }, false },
    };
    for (const CoverCase& c : cases) {
        runtime = &Runtime::reset(std::make_unique<ManualClock>());
        auto beneath = std::make_shared<OpaqueCard>(1024, 768, 0x3366CC);
        stage().addChild(beneath);
        stage().addChild(disc(300, 300, 80, 0xFF00FF));
        auto group = stage().addChild(std::make_shared<Sprite>());
        // The offset means the card's hidden area is right only if its parent's position is taken
        // into account.
        group->setPosition(20, 10);
        auto card = group->addChild(std::make_shared<OpaqueCard>(600, 500, 0xFFCC00));
        card->setPosition(60, 90);
        auto box = stage().addChild(rect(200, 200, 80, 60, 0x40A040));
        c.before(*card, *box);
        ASSERT_TRUE(renderer.render(stage())) << c.name;
        // The first frame draws the lower card as well, so only draws after this count belong to
        // the change.
        const int beneathDraws = beneath->draws;
        c.change(*card, *box);
        ASSERT_TRUE(renderer.render(stage())) << c.name;
        // Only whether it was drawn is compared; how often one frame draws it is left open.
        EXPECT_EQ(beneath->draws > beneathDraws, c.beneathDrawn) << c.name;
        // Comes after the count is checked, because a drawing made whole may draw the lower card
        // again.
        const Difference d = testsupport::differenceFromAWholeDrawing(renderer, stage());
        EXPECT_EQ(d.pixels, 0) << c.name << ", the first at (" << d.x << ", " << d.y << ")";
    }
}

TEST(DamageMerge, NearbyRectanglesJoinAndFarOnesStayApart)
{
    const IntRect screen { 0, 0, 1024, 768 };
    // Overlapping and touching ones become one.
    auto joined = mergeDamage({ { 10, 10, 50, 50 }, { 40, 40, 50, 50 }, { 90, 10, 20, 20 } }, screen);
    ASSERT_EQ(joined.size(), 1u);
    // The first two span 10 to 90 both ways. The third starts at x 90, just touching them, and
    // stretches the result to 110 across: 100 by 80.
    EXPECT_EQ(joined[0], (IntRect { 10, 10, 100, 80 }));
    // Two far corners stay two.
    EXPECT_EQ(mergeDamage({ { 0, 0, 50, 50 }, { 900, 700, 50, 50 } }, screen).size(), 2u);
    // Never more than the limit, and everything stays covered.
    std::vector<IntRect> many;
    // The squares are 10 wide and start 50 apart, so none of the 20 touch and only the limit of 8
    // forces them together.
    for (int i = 0; i < 20; ++i)
        many.push_back({ 50 * i, (i * 97) % 700, 10, 10 });
    auto few = mergeDamage(many, screen, 8);
    EXPECT_LE(few.size(), 8u);
    for (const IntRect& r : many) {
        bool inside = false;
        for (const IntRect& f : few)
            inside = inside || f.contains(r);
        // Each square must lie in one single result; being covered by several results together is
        // not enough.
        EXPECT_TRUE(inside) << r.x << "," << r.y;
    }
    // Most of the screen is the screen.
    EXPECT_EQ(mergeDamage({ { 0, 0, 1024, 700 } }, screen), (std::vector<IntRect> { screen }));
    // No damage must stay no damage and not turn into the whole screen.
    EXPECT_TRUE(mergeDamage({}, screen).empty());
}
