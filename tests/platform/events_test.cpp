/*
 * Checks how an event travels through nested objects and how a dispatcher keeps its listeners. The
 * path tests dispatch from the leaf of a three-level tree and log who heard the event and in which
 * phase. The others use a lone dispatcher and look at priority, at adding and removing listeners
 * while a dispatch is running, and at listeners that end with their owner. Dispatch runs at once
 * inside the call, so results are checked straight after it without advancing any clock.
 */
#include "platform/DisplayObjectContainer.h"
#include "platform/Shape.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// Three nested sprites that are not on the stage, so an event from the leaf meets only these. The
// tree holds its own pointer to each, which keeps the leaf alive after a listener has removed it
// from its parent.
struct Tree {
    std::shared_ptr<Sprite> top = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> middle = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> leaf = std::make_shared<Sprite>();
    Tree()
    {
        top->setName("top");
        middle->setName("middle");
        leaf->setName("leaf");
        top->addChild(middle);
        middle->addChild(leaf);
    }
};

std::string phaseName(EventPhase p)
{
    switch (p) {
    case EventPhase::Capturing:
        return "capture";
    case EventPhase::AtTarget:
        return "target";
    case EventPhase::Bubbling:
        return "bubble";
    default:
        return "none";
    }
}

} // namespace

class Events : public RuntimeTest { };

TEST_F(Events, CaptureTargetAndBubbleInOrder)
{
    Tree t;
    std::vector<std::string> log;
    for (auto* o : { t.top.get(), t.middle.get(), t.leaf.get() }) {
        auto* obj = o;
        // Each object gets two listeners, one for capture, asked for by the last argument, and one
        // without it. The leaf still appears once in the expected log, because its capture
        // listener is not called when it is itself the target.
        o->addEventListener(
            "ping", [&log, obj](Event& e) { log.push_back(obj->name() + ":" + phaseName(e.eventPhase())); }, {}, true);
        o->addEventListener(
            "ping", [&log, obj](Event& e) { log.push_back(obj->name() + ":" + phaseName(e.eventPhase())); });
    }
    // Kept in a variable, and not passed as a temporary, so that its target can be read after the
    // dispatch.
    Event e("ping", true);
    t.leaf->dispatchEvent(e);
    EXPECT_THAT(log, ElementsAre("top:capture", "middle:capture", "leaf:target", "middle:bubble", "top:bubble"));
    EXPECT_EQ(e.target(), t.leaf.get());
}

TEST_F(Events, StoppingPropagation)
{
    // Either way the event never reaches top. The difference shows in the second listener on
    // middle, which is still called after a plain stop but not after an immediate one.
    struct Case {
        const char* name;
        bool immediate;
        std::vector<std::string> expected;
    };
    for (const Case& c :
        { Case { "stop", false, { "middle:1", "middle:2" } }, Case { "stopImmediate", true, { "middle:1" } } }) {
        Tree t;
        std::vector<std::string> log;
        t.middle->addEventListener("ping", [&](Event& e) {
            log.push_back("middle:1");
            c.immediate ? e.stopImmediatePropagation() : e.stopPropagation();
        });
        t.middle->addEventListener("ping", [&](Event&) { log.push_back("middle:2"); });
        t.top->addEventListener("ping", [&](Event&) { log.push_back("top"); });
        Event e("ping", true);
        t.leaf->dispatchEvent(e);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(Events, NonBubblingEventStaysAtTarget)
{
    Tree t;
    int heard = 0;
    // Top is an ancestor of the target and listens without capture, so it could hear the event
    // only by bubbling.
    t.top->addEventListener("ping", [&](Event&) { heard++; });
    Event e("ping", false);
    t.leaf->dispatchEvent(e);
    EXPECT_EQ(heard, 0);
}

TEST_F(Events, PreventDefaultOnlyWhenCancelable)
{
    EventDispatcher d;
    d.addEventListener("x", [](Event& e) { e.preventDefault(); });
    // The last two arguments are bubbling and cancelable. A false result says that a listener
    // prevented the default; the same call on an event that is not cancelable has no effect, and
    // the result stays true.
    EXPECT_FALSE(d.dispatchEvent(Event("x", false, true)));
    EXPECT_TRUE(d.dispatchEvent(Event("x", false, false)));
}

TEST_F(Events, PriorityThenRegistrationOrder)
{
    EventDispatcher d;
    std::vector<int> order;
    d.addEventListener("x", [&](Event&) { order.push_back(1); });
    // Priority 5 puts this listener first although it was added second. The other two share the
    // default priority and keep the order in which they were added.
    d.addEventListener(
        "x", [&](Event&) { order.push_back(2); }, {}, false, 5);
    d.addEventListener("x", [&](Event&) { order.push_back(3); });
    d.dispatchEvent(Event("x"));
    EXPECT_THAT(order, ElementsAre(2, 1, 3));
}

TEST_F(Events, RemovingDuringDispatchIsSafeAndTakesEffectAtOnce)
{
    EventDispatcher d;
    std::vector<int> order;
    // Declared before the first listener, which refers to it, and filled in after the second is
    // added. It is read only during a dispatch, when the id is known.
    ListenerId second = 0;
    d.addEventListener("x", [&](Event&) {
        order.push_back(1);
        // Takes effect within the running dispatch: the second listener was due next and is not
        // called.
        d.removeEventListener("x", second);
        d.addEventListener("x", [&](Event&) { order.push_back(4); });
    });
    second = d.addEventListener("x", [&](Event&) { order.push_back(2); });
    d.dispatchEvent(Event("x"));
    EXPECT_THAT(order, ElementsAre(1)); // the one added during the dispatch waits for the next
    order.clear();
    d.dispatchEvent(Event("x"));
    // The first listener runs again here. Removing the same id once more does nothing, and the
    // further listener it adds waits in turn, so 4 appears only once.
    EXPECT_THAT(order, ElementsAre(1, 4));
}

TEST_F(Events, ListenerThatRemovesItselfAndAllOthers)
{
    EventDispatcher d;
    int calls = 0;
    d.addEventListener("x", [&](Event&) {
        calls++;
        // Removes the very listener that is running as well as the one still to come.
        d.removeAllEventListeners();
    });
    // Adds 10 so that a call from here would stand out: one stray call would make the total 11,
    // not 1.
    d.addEventListener("x", [&](Event&) { calls += 10; });
    d.dispatchEvent(Event("x"));
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST_F(Events, WeakListenerIsDroppedWithItsOwner)
{
    struct Owner : EventDispatcher {
        int heard = 0;
        void onPing(Event&) { heard++; }
    };
    EventDispatcher source;
    auto owner = std::make_unique<Owner>();
    // Names the owner along with its method, so no removal call is needed: the listener goes when
    // the owner does.
    source.on("ping", owner.get(), &Owner::onPing);
    source.dispatchEvent(Event("ping"));
    EXPECT_EQ(owner->heard, 1);
    owner.reset();
    source.dispatchEvent(Event("ping")); // would touch freed memory if still called
    // Asked after a dispatch, so this does not settle whether the entry goes at once with the
    // owner or at the next dispatch.
    EXPECT_FALSE(source.hasEventListener("ping"));
}

TEST_F(Events, TypedHandlerIgnoresOtherEventClasses)
{
    struct Owner : EventDispatcher {
        // Starts at -1 to tell "not called" from a real coordinate.
        double x = -1;
        void onMouse(MouseEvent& e) { x = e.stageX(); }
    };
    EventDispatcher source;
    Owner owner;
    source.on(MouseEvent::CLICK, &owner, &Owner::onMouse);
    // The type name matches but the object is a plain Event without a stage position. The handler
    // takes a MouseEvent, so the call is skipped, not made with the wrong class.
    source.dispatchEvent(Event(MouseEvent::CLICK));
    EXPECT_EQ(owner.x, -1);
    MouseEvent m(MouseEvent::CLICK, true, 12, 34);
    source.dispatchEvent(m);
    EXPECT_EQ(owner.x, 12);
}

TEST_F(Events, PathIsFixedBeforeListenersRun)
{
    Tree t;
    std::vector<std::string> log;
    // Runs at the target, before bubbling begins. Middle and top are still called, because the
    // path was worked out when the dispatch started and not step by step from the current parents.
    t.leaf->addEventListener("ping", [&](Event&) { t.middle->removeChild(t.leaf); });
    t.middle->addEventListener("ping", [&](Event&) { log.push_back("middle"); });
    t.top->addEventListener("ping", [&](Event&) { log.push_back("top"); });
    Event e("ping", true);
    t.leaf->dispatchEvent(e);
    EXPECT_THAT(log, ElementsAre("middle", "top"));
    EXPECT_EQ(t.leaf->parent(), nullptr);
}
