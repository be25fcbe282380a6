/*
 * Exercises pointer and keyboard input against a real display tree: which object a point hits,
 * which events follow from a press, move or key, and in what order they reach listeners. Tests
 * build named boxes on the stage, feed raw coordinates or key codes to Input, and compare a log of
 * event, target and current object. Hit testing is a table of cases over one fixed scene, calling
 * findPointerTarget directly. Key tests also involve the application singleton, whose listeners
 * run ahead of the display tree and which must start afresh with each new runtime.
 */
#include "platform/Bitmap.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Shape.h"
#include "support/RuntimeFixture.h"

#include <functional>
#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The art starts at the sprite's own origin and x, y place the sprite, so a child box's
// coordinates are relative to its parent. A box at (40, 40) inside one at (50, 50) covers the
// stage from 90 on.
std::shared_ptr<Sprite> box(const char* name, double x, double y, double w, double h)
{
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setPosition(x, y);
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// Here x and y go into the drawing and the shape itself stays at the origin, unlike box().
std::shared_ptr<Shape> rectShape(double x, double y, double w, double h)
{
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// A null pointer, or a dispatcher that is not a display object, gives "?" because the cast then
// yields null.
std::string nameOf(const EventDispatcher* d)
{
    auto* o = dynamic_cast<const DisplayObject*>(d);
    return o ? o->name() : "?";
}

class InputTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, since Input is built on the stage it provides.
        RuntimeTest::SetUp();
        input = std::make_unique<Input>(stage());
    }
    void TearDown() override
    {
        // Input goes before the base class tears down, so that it does not outlive the stage it
        // was given.
        input.reset();
        RuntimeTest::TearDown();
    }

    // Logs "type target@current" for each of the given pointer event types on each object.
    void record(std::initializer_list<DisplayObject*> objects, std::initializer_list<const char*> types)
    {
        // Every object gets a listener for every type, so one bubbling event logs a line at each
        // recorded ancestor. An event that does not bubble logs a line at its target alone.
        for (DisplayObject* o : objects)
            for (const char* t : types)
                o->addEventListener(t, [this](Event& e) {
                    log.push_back(e.type() + " " + nameOf(e.target()) + "@" + nameOf(e.currentTarget()));
                });
    }

    std::unique_ptr<Input> input;
    std::vector<std::string> log;
};

// Two overlapping sprites: "back" (0..200) under "front" (50..150); the probe point is inside
// both unless a case moves it.
struct Scene {
    std::shared_ptr<Sprite> back, front;
};

struct HitCase {
    // Also used as the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    // Runs after both sprites are on the stage and may change either of them or add more objects.
    std::function<void(Stage&, Scene&)> setup;
    Point probe;
    const char* expected; // "" for nothing
};

// GoogleTest finds this by argument type and prints the case name where it would otherwise dump
// the raw bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

} // namespace

class HitTesting : public InputTest, public ::testing::WithParamInterface<HitCase> { };

TEST_P(HitTesting, FindsTheExpectedTarget)
{
    const HitCase& c = GetParam();
    Scene s { box("back", 0, 0, 200, 200), box("front", 50, 50, 100, 100) };
    stage().addChild(s.back);
    // Added last, so front lies above back and wins wherever both are hit.
    stage().addChild(s.front);
    c.setup(stage(), s);
    InteractiveObject* hit = findPointerTarget(stage(), c.probe);
    EXPECT_EQ(hit ? hit->name() : "", c.expected);
}

// Most cases probe (100, 100), where both sprites have art, so "back" as the answer means front
// was passed over. Two cases rest on small numbers: the hit area that is a child covers 50 to 60
// and is probed at 55, yet front is reported, not the child; and a scale of 0.2 shrinks front to
// 50 to 70, so 100 misses it.
INSTANTIATE_TEST_SUITE_P(Rules, HitTesting,
    ::testing::Values(HitCase { "topmost", [](Stage&, Scene&) {}, { 100, 100 }, "front" },
        HitCase { "nothing", [](Stage&, Scene&) {}, { 500, 500 }, "" },
        HitCase { "invisible", [](Stage&, Scene& s) { s.front->setVisible(false); }, { 100, 100 }, "back" },
        HitCase { "invisibleParent",
            [](Stage&, Scene& s) {
                // The child keeps its own visible flag, so the result depends on the hidden parent
                // taking its whole subtree out.
                auto inner = s.front->addChild(box("inner", 0, 0, 100, 100));
                s.front->setVisible(false);
            },
            { 100, 100 }, "back" },
        HitCase { "mouseDisabledPassesThrough", [](Stage&, Scene& s) { s.front->setMouseEnabled(false); }, { 100, 100 },
            "back" },
        HitCase { "mouseDisabledKeepsInteractiveChildren",
            [](Stage&, Scene& s) {
                // The child covers 90 to 110 on the stage. Disabling the parent's mouse input must
                // leave the child reachable.
                s.front->addChild(box("inner", 40, 40, 20, 20));
                s.front->setMouseEnabled(false);
            },
            { 100, 100 }, "inner" },
        HitCase { "mouseDisabledChildFallsToParentArt",
            [](Stage&, Scene& s) { s.front->addChild(box("inner", 0, 0, 100, 100))->setMouseEnabled(false); },
            { 100, 100 }, "front" },
        HitCase { "childSprite", [](Stage&, Scene& s) { s.front->addChild(box("inner", 0, 0, 100, 100)); },
            { 100, 100 }, "inner" },
        HitCase { "mouseChildrenOffTakesSubtree",
            [](Stage&, Scene& s) {
                // The child covers 150 to 250 on the stage, so 180 lies outside front's own art.
                // Front can be found only through the child, which may not be the target itself.
                s.front->addChild(box("inner", 100, 100, 100, 100));
                s.front->setMouseChildren(false);
            },
            { 180, 180 }, "front" },
        HitCase { "mouseChildrenOffAndDisabled",
            [](Stage&, Scene& s) {
                s.front->addChild(box("inner", 0, 0, 100, 100));
                // With children off, a hit on the child would count for front, and front is
                // disabled too, so the search goes on to back.
                s.front->setMouseChildren(false);
                s.front->setMouseEnabled(false);
            },
            { 100, 100 }, "back" },
        HitCase { "shapePassesToParent",
            [](Stage&, Scene& s) {
                // Clearing front's own art leaves the shape as the one thing under the point. The
                // hit must then be credited to the sprite that holds it.
                s.front->graphics().clear();
                s.front->addChild(rectShape(0, 0, 100, 100));
            },
            { 100, 100 }, "front" },
        HitCase { "bitmapPassesToParent",
            [](Stage&, Scene& s) {
                s.front->graphics().clear();
                s.front->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(100, 100)));
            },
            { 100, 100 }, "front" },
        HitCase { "outsideMask",
            [](Stage& st, Scene& s) {
                // The mask leaves just 50 to 60 of front exposed, so the point falls through to
                // back.
                auto m = st.addChild(rectShape(0, 0, 60, 60));
                s.front->setMask(m);
            },
            { 100, 100 }, "back" },
        HitCase { "insideMask",
            [](Stage& st, Scene& s) {
                // The mask spans 90 to 110, around the probe.
                auto m = st.addChild(rectShape(90, 90, 20, 20));
                s.front->setMask(m);
            },
            { 100, 100 }, "front" },
        HitCase { "maskNeverHits",
            [](Stage& st, Scene& s) {
                // The mask is an ordinary sprite covering 0 to 300 and would be hit at 250 if it
                // were not a mask. Back ends at 200 and front is hidden, so the answer has to be
                // nothing.
                auto m = st.addChild(box("mask", 0, 0, 300, 300));
                s.back->setMask(m);
                s.front->setVisible(false);
            },
            { 250, 250 }, "" },
        HitCase { "hitAreaElsewhere",
            [](Stage& st, Scene& s) {
                // Once a hit area is set, front's own art no longer counts, even though the point
                // lies within it.
                auto area = st.addChild(box("area", 300, 300, 50, 50));
                area->setVisible(false);
                s.front->setHitArea(area);
            },
            { 100, 100 }, "back" },
        HitCase { "hitAreaReplacesArt",
            [](Stage& st, Scene& s) {
                auto area = st.addChild(box("area", 300, 300, 50, 50));
                // Hiding the area keeps it from being a target in its own right, yet its geometry
                // still works on front's behalf.
                area->setVisible(false);
                s.front->setHitArea(area);
            },
            { 320, 320 }, "front" },
        HitCase { "hitAreaChildIsNotATarget",
            [](Stage&, Scene& s) { s.front->setHitArea(s.front->addChild(box("area", 0, 0, 10, 10))); }, { 55, 55 },
            "front" },
        HitCase { "transformApplies", [](Stage&, Scene& s) { s.front->setScale(0.2); }, { 100, 100 }, "back" }),
    [](const auto& info) { return info.param.name; });

TEST_F(InputTest, ClickNeedsDownAndUpOnTheSameObject)
{
    auto parent = stage().addChild(box("parent", 0, 0, 400, 400));
    auto a = parent->addChild(box("a", 0, 0, 100, 100));
    auto b = parent->addChild(box("b", 200, 0, 100, 100));
    record({ parent.get(), a.get(), b.get() },
        { MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::RELEASE_OUTSIDE });

    // The two points differ but both lie on a, so it still counts as a click. Release comes before
    // click, and each event bubbles to the parent.
    input->pointerDown(50, 50);
    input->pointerUp(60, 60);
    EXPECT_THAT(log,
        ElementsAre(
            "mouseDown a@a", "mouseDown a@parent", "mouseUp a@a", "mouseUp a@parent", "click a@a", "click a@parent"));

    log.clear();
    input->pointerDown(50, 50);
    // The release lands on b, so b gets mouseUp and nobody gets a click. The pressed object hears
    // releaseOutside, which does not bubble: the parent logs no line for it.
    input->pointerUp(250, 50);
    EXPECT_THAT(log,
        ElementsAre("mouseDown a@a", "mouseDown a@parent", "mouseUp b@b", "mouseUp b@parent", "releaseOutside a@a"));

    // The pressed object leaving the tree before the release gets no click.
    log.clear();
    input->pointerDown(50, 50);
    // The listeners on a stay attached after removal, so the log would show a click or
    // releaseOutside if one were sent. The release hits the parent's own art instead.
    parent->removeChild(a);
    input->pointerUp(50, 50);
    EXPECT_THAT(log, ElementsAre("mouseDown a@a", "mouseDown a@parent", "mouseUp parent@parent"));
}

// Over and out events bubble, roll events do not. On entry the roll events go from the outer
// object to the inner one, and an ancestor shared by the old and new targets gets no roll event.
TEST_F(InputTest, OverOutAndRollSequences)
{
    auto parent = stage().addChild(box("parent", 0, 0, 400, 100));
    auto a = parent->addChild(box("a", 0, 0, 100, 100));
    auto b = parent->addChild(box("b", 200, 0, 100, 100));
    record({ parent.get(), a.get(), b.get() },
        { MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT });

    input->pointerMove(50, 50);
    EXPECT_THAT(log, ElementsAre("rollOver parent@parent", "rollOver a@a", "mouseOver a@a", "mouseOver a@parent"));

    log.clear();
    // Moving within the same object changes no target, so nothing is sent.
    input->pointerMove(60, 50);
    EXPECT_THAT(log, IsEmpty());

    input->pointerMove(250, 50);
    EXPECT_THAT(log,
        ElementsAre(
            "mouseOut a@a", "mouseOut a@parent", "rollOut a@a", "rollOver b@b", "mouseOver b@b", "mouseOver b@parent"));

    // Onto the parent's own art: the parent stays rolled over.
    log.clear();
    input->pointerMove(350, 50);
    EXPECT_THAT(log, ElementsAre("mouseOut b@b", "mouseOut b@parent", "rollOut b@b", "mouseOver parent@parent"));

    log.clear();
    // This point is outside everything, so the parent is finally rolled out as well.
    input->pointerMove(700, 700);
    EXPECT_THAT(log, ElementsAre("mouseOut parent@parent", "rollOut parent@parent"));
}

TEST_F(InputTest, RelatedObjectNamesTheOtherSide)
{
    auto a = stage().addChild(box("a", 0, 0, 100, 100));
    auto b = stage().addChild(box("b", 100, 0, 100, 100));
    std::vector<std::string> related;
    for (auto* o : { a.get(), b.get() })
        for (const char* t : { MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT })
            o->addEventListener(t, [&related](Event& e) {
                auto* r = static_cast<MouseEvent&>(e).relatedObject();
                related.push_back(e.type() + ":" + (r ? r->name() : "none"));
            });
    // The first move comes from nowhere, so there is no related object. On the second, a's
    // mouseOut names b, where the pointer went, and b's mouseOver names a, where it came from.
    input->pointerMove(50, 50);
    input->pointerMove(150, 50);
    EXPECT_THAT(related, ElementsAre("mouseOver:none", "mouseOut:b", "mouseOver:a"));
}

TEST_F(InputTest, DragKeepsTheTouchOffsetAndStopsOnRelease)
{
    auto piece = stage().addChild(box("piece", 100, 100, 100, 100));
    // The listeners capture piece by reference; a copied shared pointer would make the sprite hold
    // itself alive.
    piece->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { piece->startDrag(); });
    piece->addEventListener(MouseEvent::MOUSE_UP, [&](Event&) { piece->stopDrag(); });

    // The press is 20 right of and 30 below the piece's corner. The move to (300, 300) therefore
    // puts the corner at (280, 270).
    input->pointerDown(120, 130);
    input->pointerMove(300, 300);
    EXPECT_DOUBLE_EQ(piece->x(), 280);
    EXPECT_DOUBLE_EQ(piece->y(), 270);
    // The release moves the piece to its final place before the mouseUp listener stops the drag:
    // 400 - 20 = 380 and 310 - 30 = 280.
    input->pointerUp(400, 310);
    EXPECT_DOUBLE_EQ(piece->x(), 380);
    EXPECT_DOUBLE_EQ(piece->y(), 280);
    // The piece stays put, while the stage goes on tracking the pointer.
    input->pointerMove(10, 10);
    EXPECT_DOUBLE_EQ(piece->x(), 380);
    EXPECT_DOUBLE_EQ(stage().mouseX(), 10);
}

TEST_F(InputTest, RendersAtOnceOnlyWhenAListenerAsked)
{
    int renders = 0;
    // The callback just counts calls. It must fire for requests made by a listener during the
    // event, not for one that was already waiting.
    input->setRenderNow([&] { renders++; });
    auto canvas = stage().addChild(box("canvas", 0, 0, 500, 500));
    bool ask = false;
    canvas->addEventListener(MouseEvent::MOUSE_MOVE, [&](Event&) {
        if (ask)
            runtime->requestRender();
    });

    runtime->requestRender(); // asked outside any pointer event: not this event's business
    input->pointerMove(10, 10);
    EXPECT_EQ(renders, 0);
    ask = true;
    // Both moves ask for a render, and each must get its own; a request still pending from the
    // first may not hide the second.
    input->pointerMove(20, 10);
    input->pointerMove(30, 10);
    EXPECT_EQ(renders, 2);
}

TEST_F(InputTest, HandCursorOverButtons)
{
    auto button = stage().addChild(box("button", 0, 0, 100, 100));
    button->setButtonMode(true);
    // With its own art gone, the button is hit through the child shape, so the cursor depends on
    // the sprite that takes the hit.
    button->graphics().clear();
    button->addChild(rectShape(0, 0, 100, 100));
    auto plain = stage().addChild(box("plain", 200, 0, 100, 100));

    input->pointerMove(50, 50);
    EXPECT_EQ(input->cursor(), Cursor::Hand);
    input->pointerMove(250, 50);
    EXPECT_EQ(input->cursor(), Cursor::Arrow);
    // The setting changes while the pointer is elsewhere and is seen when the pointer returns.
    button->setUseHandCursor(false);
    input->pointerMove(50, 50);
    EXPECT_EQ(input->cursor(), Cursor::Arrow);
}

// Adds nothing to the fixture; it groups the keyboard and application tests under their own suite
// name.
class KeyChain : public InputTest { };

TEST_F(KeyChain, ApplicationHandlersRunInOrderBeforeTheDisplayTree)
{
    auto& app = NativeApplication::instance();
    auto field = stage().addChild(box("field", 0, 0, 10, 10));
    stage().setFocus(field);
    // Listeners on the application run in the order they were added. The key then goes to the
    // focused object and bubbles up to the stage.
    for (const char* n : { "first", "second", "third" })
        app.addEventListener(KeyboardEvent::KEY_DOWN, [this, n](Event&) { log.push_back(n); });
    record({ field.get(), &stage() }, { KeyboardEvent::KEY_DOWN });

    input->keyDown('A');
    EXPECT_THAT(log, ElementsAre("first", "second", "third", "keyDown field@field", "keyDown field@stage"));
}

TEST_F(KeyChain, AStoppingHandlerKeepsTheKeyFromLaterOnes)
{
    auto& app = NativeApplication::instance();
    std::vector<std::uint32_t> seen;
    app.addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        seen.push_back(k.keyCode());
        // The two calls do different jobs: preventDefault stops the back key from requesting an
        // exit, and stopImmediatePropagation keeps the key from later application listeners and
        // from the display tree.
        if (isBackKey(k.keyCode()) || isMenuKey(k.keyCode())) {
            e.preventDefault();
            e.stopImmediatePropagation();
        }
    });
    int later = 0;
    app.addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { later++; });
    stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { later++; });

    // Escape is the back key and 95 the menu key.
    input->keyDown(Keyboard::ESCAPE);
    input->keyDown(Keyboard::MENU_ALT);
    input->keyDown(Keyboard::BACK);
    // Listeners see the translated codes: escape arrives as BACK and the alternative menu key as
    // MENU.
    EXPECT_THAT(seen, ElementsAre(Keyboard::BACK, Keyboard::MENU, Keyboard::BACK));
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(app.exitRequested());

    // Enter is not stopped, so both later listeners count it, one on the application and one on
    // the stage.
    input->keyDown(Keyboard::ENTER);
    EXPECT_EQ(later, 2);
}

TEST_F(KeyChain, AnUnpreventedBackKeyLeavesTheApplication)
{
    auto& app = NativeApplication::instance();
    // Neither the menu key nor releasing the back key may request an exit; pressing back does,
    // with code 0.
    input->keyDown(Keyboard::MENU);
    input->keyUp(Keyboard::BACK);
    EXPECT_FALSE(app.exitRequested());
    input->keyDown(Keyboard::BACK);
    EXPECT_TRUE(app.exitRequested());
    EXPECT_EQ(app.exitCode(), 0);
}

TEST_F(KeyChain, KeysAndTextGoToTheFocusedObjectWhileItIsOnStage)
{
    auto field = stage().addChild(box("field", 0, 0, 10, 10));
    std::vector<std::string> typed;
    // The casts give the list a single element type. Each lambda keeps a raw pointer, which stays
    // valid after the removal below because field still holds the sprite.
    for (DisplayObject* o : { (DisplayObject*)field.get(), (DisplayObject*)&stage() })
        o->addEventListener(TextEvent::TEXT_INPUT,
            [&, o](Event& e) { typed.push_back(o->name() + ":" + static_cast<TextEvent&>(e).text()); });
    record({ &stage() }, { KeyboardEvent::KEY_UP });

    input->textInput("x"); // nothing has focus: the text goes nowhere
    stage().setFocus(field);
    input->textInput("\xC3\xAB"); // ë
    input->keyUp('B');
    EXPECT_THAT(typed, ElementsAre("field:\xC3\xAB", "stage:\xC3\xAB"));

    // Once the focused object has left the stage, keys fall back to the stage itself, but text is
    // dropped. That is why the second keyUp names the stage as its target and typed stays at 2
    // entries.
    stage().removeChild(field);
    input->keyUp('C');
    input->textInput("y");
    EXPECT_THAT(log, ElementsAre("keyUp field@stage", "keyUp stage@stage"));
    EXPECT_EQ(typed.size(), 2u);
}

TEST_F(KeyChain, ActivationEventsOnChangeOnly)
{
    auto& app = NativeApplication::instance();
    record({ &stage() }, { Event::ACTIVATE, Event::DEACTIVATE });
    int onApp = 0;
    app.addEventListener(Event::DEACTIVATE, [&](Event&) { onApp++; });
    app.setActive(false);
    // Repeating the current state sends nothing, so just one deactivation is counted. The
    // application must start out active for the first call to count as a change.
    app.setActive(false);
    app.setActive(true);
    EXPECT_EQ(onApp, 1);
    EXPECT_THAT(log, ElementsAre("deactivate stage@stage", "activate stage@stage"));
}

TEST_F(KeyChain, AFreshRuntimeHasAFreshApplication)
{
    NativeApplication::instance().addEventListener(KeyboardEvent::KEY_DOWN, [](Event&) {});
    // This records a request and does not end the process, so the test can go on and check that
    // the request is forgotten.
    NativeApplication::instance().exit(3);
    NativeApplication::instance().setSystemIdleMode(SystemIdleMode::KeepAwake);
    // Input was built on the old runtime's stage, so it is released before that runtime is
    // replaced. The fixture's pointer is then moved to the new runtime, and the application is
    // fetched again rather than kept from before.
    input.reset();
    runtime = &Runtime::reset(std::make_unique<ManualClock>());
    auto& app = NativeApplication::instance();
    EXPECT_FALSE(app.hasEventListener(KeyboardEvent::KEY_DOWN));
    EXPECT_FALSE(app.exitRequested());
    EXPECT_EQ(app.systemIdleMode(), SystemIdleMode::Normal);
}
