/*
 * Checks the display tree with small sprites and shapes: stage events, moving and ordering
 * children, object lifetime, coordinates and hit tests. Most trees are built off the stage, and
 * only tests that need stage events, frames or global coordinates attach theirs to stage().
 * Parents share ownership of their children, so an object lives on after its removal only while
 * something else holds it. The geometry tests work with round numbers that can be followed by
 * hand.
 */
#include "platform/DisplayObjectContainer.h"
#include "platform/Shape.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

class DisplayTree : public RuntimeTest { };

TEST_F(DisplayTree, AddedAndStageEventsReachTheWholeSubtree)
{
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto c = std::make_shared<Shape>();
    a->setName("a");
    b->setName("b");
    c->setName("c");
    a->addChild(b);
    b->addChild(c);
    std::vector<std::string> log;
    // The casts give the list one element type, since sprites and shapes are different classes.
    for (DisplayObject* o : { (DisplayObject*)a.get(), (DisplayObject*)b.get(), (DisplayObject*)c.get() }) {
        for (const char* type : { Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE })
            o->addEventListener(type, [&log, o, type](Event& e) {
                // Logs an event only at the object it was sent to, so one that passes through a
                // parent on its way is not counted twice.
                if (e.target() == o)
                    log.push_back(std::string(type) + ":" + o->name());
            });
    }
    stage().addChild(a);
    // The parent hears of it before its children, both on entering and on leaving the stage.
    EXPECT_THAT(log, ElementsAre("addedToStage:a", "addedToStage:b", "addedToStage:c"));
    EXPECT_EQ(c->stage(), &stage());
    log.clear();
    stage().removeChild(a);
    EXPECT_THAT(log, ElementsAre("removedFromStage:a", "removedFromStage:b", "removedFromStage:c"));
    EXPECT_EQ(c->stage(), nullptr);
}

TEST_F(DisplayTree, AddingAChildElsewhereMovesIt)
{
    auto p1 = std::make_shared<Sprite>(), p2 = std::make_shared<Sprite>();
    auto child = std::make_shared<Shape>();
    p1->addChild(child);
    // There is no removeChild before this; addChild itself takes the child out of its old parent.
    p2->addChild(child);
    EXPECT_EQ(p1->numChildren(), 0);
    EXPECT_EQ(child->parent(), p2.get());
}

TEST_F(DisplayTree, ChildOrderOperations)
{
    auto p = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<Shape>> kids;
    for (const char* n : { "a", "b", "c" }) {
        kids.push_back(std::make_shared<Shape>());
        kids.back()->setName(n);
        p->addChild(kids.back());
    }
    auto names = [&] {
        std::string s;
        for (auto& c : p->children())
            s += c->name();
        return s;
    };
    // The index counts after the child has been taken out: abc without a is bc, and a put in at 2
    // gives bca. Swapping b and a then gives acb.
    p->setChildIndex(kids[0].get(), 2);
    EXPECT_EQ(names(), "bca");
    p->swapChildren(kids[1].get(), kids[0].get());
    EXPECT_EQ(names(), "acb");
    p->addChildAt(std::make_shared<Shape>(), 0)->setName("z");
    EXPECT_EQ(names(), "zacb");
    EXPECT_EQ(p->getChildByName("c"), kids[2]);
    // Removing index 0 takes z away and leaves acb; removeChildren(1) then removes from index 1 to
    // the end.
    p->removeChildAt(0);
    p->removeChildren(1);
    EXPECT_EQ(names(), "a");
    // An index out of range gives a null pointer.
    EXPECT_EQ(p->getChildAt(5), nullptr);
}

TEST_F(DisplayTree, NothingKeepsARemovedObjectAlive)
{
    std::weak_ptr<Sprite> watch;
    {
        auto s = std::make_shared<Sprite>();
        watch = s;
        auto child = std::make_shared<Shape>();
        s->addChild(child);
        stage().addChild(s);
        // Both listeners are tied to the lifetime of the sprite. The second one sits on the stage,
        // which outlives it, so that tie must not keep the sprite alive.
        s->addEventListener(
            Event::ENTER_FRAME, [](Event&) {}, s->lifetime());
        stage().addEventListener(
            MouseEvent::CLICK, [](Event&) {}, s->lifetime());
        advance(100);
        stage().removeChild(s);
    }
    // The locals ended with the block, so a pointer that has not expired would mean that the
    // stage, the child or a listener still owns the sprite.
    EXPECT_TRUE(watch.expired());
    advance(100); // frames after the object is gone do not touch it
}

TEST_F(DisplayTree, ContainerCannotHoldItsAncestor)
{
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    a->addChild(b);
#ifdef NDEBUG
    // Tried only with NDEBUG defined, where assert is switched off: the call is then ignored and
    // the tree stays as it was. The two checks at the end hold in either build.
    b->addChild(a);
    EXPECT_EQ(a->parent(), nullptr);
#endif
    EXPECT_TRUE(a->contains(b.get()));
    EXPECT_FALSE(b->contains(a.get()));
}

TEST_F(DisplayTree, TransformsBoundsAndCoordinates)
{
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Shape>();
    inner->graphics().beginFill(0xFF0000);
    inner->graphics().drawRect(0, 0, 100, 50);
    outer->addChild(inner);
    stage().addChild(outer);
    outer->setPosition(10, 20);
    outer->setScale(2);
    inner->setX(5);

    // The inner x of 5 is doubled by the outer scale and moved by 10, giving 20; y is 0 doubled
    // plus 20. Going back, (220 - 20) / 2 is 100 and (120 - 20) / 2 is 50.
    EXPECT_EQ(inner->localToGlobal({ 0, 0 }), (Point { 20, 20 }));
    Point back = inner->globalToLocal({ 220, 120 });
    EXPECT_NEAR(back.x, 100, 1e-9);
    EXPECT_NEAR(back.y, 50, 1e-9);
    EXPECT_EQ(outer->getBounds(&stage()), (Rect { 20, 20, 200, 100 }));
    // Width is measured in the parent's coordinates, so an object's own scale counts and its
    // parent's does not: 200 for outer, still 100 for inner.
    EXPECT_DOUBLE_EQ(outer->width(), 200);
    EXPECT_DOUBLE_EQ(inner->width(), 100);

    outer->setWidth(100);
    EXPECT_DOUBLE_EQ(outer->scaleX(), 1); // own bounds are 5..105

    inner->setRotation(90);
    // A quarter turn about the shape's own origin puts the 50 units of height at x from -50 to 0,
    // and the position of 5 moves that to -45. Width and height change places.
    Rect r = inner->getBounds(outer.get());
    EXPECT_NEAR(r.x, -45, 1e-9);
    EXPECT_NEAR(r.width, 50, 1e-9);
    EXPECT_NEAR(r.height, 100, 1e-9);
    inner->setRotation(270);
    // Angles are reported in the half-turn range around zero, so 270 comes back as -90.
    EXPECT_DOUBLE_EQ(inner->rotation(), -90);
}

TEST_F(DisplayTree, ShearedMatrixIsKept)
{
    auto s = std::make_shared<Shape>();
    // The third value, 0.5, is a shear, which position, scale and rotation cannot express.
    // Rebuilding the matrix from those in setX would lose it, so only tx may change.
    Matrix m { 1, 0, 0.5, 1, 10, 0 };
    s->setMatrix(m);
    EXPECT_EQ(s->matrix(), m);
    s->setX(30);
    EXPECT_DOUBLE_EQ(s->matrix().c, 0.5);
    EXPECT_DOUBLE_EQ(s->matrix().tx, 30);
}

TEST_F(DisplayTree, HitTestPointByBoundsAndByShape)
{
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0);
    s->graphics().drawCircle(50, 50, 50);
    stage().addChild(s);
    // The circle fills a box from 0 to 100. The point 3,3 is in the box but about 66 from the
    // centre, beyond the radius of 50; 99,50 is 49 away and so inside both.
    struct Case {
        double x, y;
        bool bounds, shape;
    } cases[] = { { 50, 50, true, true }, { 3, 3, true, false }, { 150, 50, false, false }, { 99, 50, true, true } };
    for (auto& c : cases) {
        EXPECT_EQ(s->hitTestPoint(c.x, c.y, false), c.bounds) << c.x << "," << c.y;
        EXPECT_EQ(s->hitTestPoint(c.x, c.y, true), c.shape) << c.x << "," << c.y;
    }
}
