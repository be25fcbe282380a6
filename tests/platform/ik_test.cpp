#include "platform/IkManager.h"
#include "platform/IkMover.h"
#include "platform/IkSolver.h"
#include "platform/Input.h"
#include "platform/Shape.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace platform;

namespace {

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Bones of 30, 20 and 10 lying along the x axis from the origin: it reaches 60 at most.
std::array<Point, 4> straightChain() { return { Point { 0, 0 }, { 30, 0 }, { 50, 0 }, { 60, 0 } }; }
constexpr std::array<double, 3> kLengths { 30, 20, 10 };

struct SolveCase {
    const char* name;
    Point target;
    bool reachable;
};

// Whatever the target, the root stays and no bone changes its length; a target within reach is
// reached, one beyond it leaves the chain stretched straight towards it as near as it gets.
TEST(IkSolver, ChainOfThreeKeepsItsBonesAndReachesWhatItCan)
{
    const SolveCase cases[] = {
        { "ahead, within reach", { 40, 10 }, true },
        { "behind the root", { -25, -20 }, true },
        { "close to the root", { 5, 3 }, true },
        { "on the far side, bent back", { 0, 45 }, true },
        { "straight on, out of reach", { 100, 0 }, false },
        { "above, out of reach", { 10, -200 }, false },
        { "just beyond the tip", { 60.5, 0 }, false },
    };
    for (const auto& c : cases) {
        auto joints = straightChain();
        IkSolveResult r = solveChain(joints, kLengths, c.target);
        EXPECT_EQ(joints[0], (Point { 0, 0 })) << c.name;
        for (std::size_t i = 0; i < kLengths.size(); ++i)
            EXPECT_NEAR(distance(joints[i], joints[i + 1]), kLengths[i], 1e-9) << c.name << ", bone " << i;
        EXPECT_EQ(r.reached, c.reachable) << c.name;
        EXPECT_LE(r.iterations, IkSolverLimits {}.maxIterations) << c.name;
        EXPECT_NEAR(r.distance, distance(joints[3], c.target), 1e-9) << c.name;
        if (c.reachable) {
            EXPECT_LE(r.distance, IkSolverLimits {}.tolerance) << c.name;
        } else {
            double d = distance({ 0, 0 }, c.target);
            EXPECT_NEAR(r.distance, d - 60, 1e-9) << c.name;
            // Every joint lies on the line from the root to the target.
            for (const Point& p : joints)
                EXPECT_NEAR(p.x * c.target.y - p.y * c.target.x, 0, 1e-6) << c.name;
        }
    }
}

// A request costs a bounded number of passes even when the tolerance cannot be met.
TEST(IkSolver, StopsAfterItsPasses)
{
    auto joints = straightChain();
    IkSolveResult r = solveChain(joints, kLengths, { 20, 20 }, { 3, 0 });
    EXPECT_EQ(r.iterations, 3);
    EXPECT_FALSE(r.reached);
    EXPECT_LT(r.distance, distance({ 60, 0 }, { 20, 20 }));
}

// Three parts standing in a container: a bar from (0, 0) down to (0, 100), a short link below it
// and a last bar whose tip is 50 further down.
struct ThreeParts {
    std::shared_ptr<Sprite> space = std::make_shared<Sprite>();
    std::array<std::shared_ptr<Sprite>, 3> parts;
    static constexpr std::array<Point, 3> kPivots { Point { 5, 0 }, Point { 2, 0 }, Point { 4, 0 } };
    static constexpr Point kTip { 4, 50 };

    explicit ThreeParts(const char* name = "three")
    {
        const double heights[3] = { 100, 20, 50 };
        double y = 0;
        for (int i = 0; i < 3; ++i) {
            auto p = std::make_shared<Sprite>();
            p->setName(std::string("part") + char('1' + i));
            p->graphics().beginFill(0x336699);
            p->graphics().drawRect(0, 0, kPivots[i].x * 2, heights[i]);
            p->graphics().endFill();
            // Each part's pivot sits at the end of the one before.
            p->setPosition(-kPivots[i].x, y);
            y += heights[i];
            parts[std::size_t(i)] = space->addChild(p);
        }
        m_name = name;
    }

    IkArmatureDefinition definition() const
    {
        IkArmatureDefinition d;
        d.name = m_name;
        for (int i = 0; i < 3; ++i)
            d.bones.push_back({ std::string("bone") + char('1' + i), parts[std::size_t(i)], kPivots[std::size_t(i)] });
        d.tip = kTip;
        return d;
    }

    // Where each part's transform puts its pivot and the last one's tip, against the joints.
    void expectPartsOnJoints(const IkArmature& arm) const
    {
        for (std::size_t i = 0; i < 3; ++i) {
            Point pivot = parts[i]->matrix().apply(kPivots[i]);
            EXPECT_NEAR(distance(pivot, arm.joint(i).position()), 0, 1e-9) << "part " << i;
        }
        EXPECT_NEAR(distance(parts[2]->matrix().apply(kTip), arm.joint(3).position()), 0, 1e-9) << "tip";
    }

private:
    const char* m_name;
};

class IkChainTest : public RuntimeTest { };

TEST_F(IkChainTest, BuildsFromTheDefinitionAndFindsBonesByName)
{
    ThreeParts three;
    auto arm = IkManager::instance().build(three.definition());
    ASSERT_EQ(arm->boneCount(), 3u);
    ASSERT_NE(arm->boneByName("bone3"), nullptr);
    EXPECT_EQ(arm->boneByName("bone3")->part(), three.parts[2]);
    EXPECT_EQ(arm->boneByName("nothing"), nullptr);
    IkJoint& end = arm->boneByName("bone3")->tailJoint();
    EXPECT_EQ(end.position(), (Point { 0, 170 }));
    EXPECT_EQ(&arm->boneByName("bone2")->tailJoint(), &arm->boneByName("bone3")->headJoint());
    EXPECT_EQ(arm->rootJoint().position(), (Point { 0, 0 }));
    EXPECT_EQ(arm->space(), three.space.get());
}

// The chain hangs from its root: a point within reach to the side is reached, and each part is
// turned about its own pivot so that it still meets the next one. Before it is registered the
// chain does not move.
TEST_F(IkChainTest, MoverTurnsThePartsAboutTheirPivots)
{
    ThreeParts three;
    stage().addChild(three.space);
    auto arm = IkManager::instance().build(three.definition());
    IkJoint& end = arm->joint(3);
    IkMover mover(end, { end.position().x, end.position().y + 47 });
    EXPECT_EQ(mover.target(), (Point { 0, 217 }));
    EXPECT_EQ(end.position(), (Point { 0, 170 })) << "a mover alone moves nothing";

    mover.moveTo({ 60, 120 });
    EXPECT_EQ(end.position(), (Point { 0, 170 })) << "not yet registered";

    ASSERT_TRUE(arm->registerElements(stage()));
    IkSolveResult r = mover.moveTo({ 60, 120 });
    EXPECT_TRUE(r.reached);
    EXPECT_LE(distance(end.position(), { 60, 120 }), 0.01);
    EXPECT_EQ(arm->rootJoint().position(), (Point { 0, 0 }));
    three.expectPartsOnJoints(*arm);

    // Far out of reach, the whole chain points at the target, every part turned the same way.
    r = mover.moveTo({ -400, 0 });
    EXPECT_FALSE(r.reached);
    EXPECT_NEAR(end.position().x, -170, 1e-9);
    EXPECT_NEAR(end.position().y, 0, 1e-9);
    for (const auto& p : three.parts)
        EXPECT_NEAR(p->rotation(), 90, 1e-9);
    three.expectPartsOnJoints(*arm);
}

// Moving a joint in the middle turns only the bones up to it; the last bone keeps its angle to
// the one before it.
TEST_F(IkChainTest, BonesBeyondAMovedJointTurnWithIt)
{
    ThreeParts three;
    stage().addChild(three.space);
    auto arm = IkManager::instance().build(three.definition());
    ASSERT_TRUE(arm->registerElements(stage()));
    IkMover tip(arm->joint(3), {});
    tip.moveTo({ 80, 100 });
    auto angle = [&](std::size_t bone) {
        Point a = arm->joint(bone).position(), b = arm->joint(bone + 1).position();
        return std::atan2(b.y - a.y, b.x - a.x);
    };
    double bend = angle(2) - angle(1);
    IkMover middle(arm->joint(2), {});
    middle.moveTo({ -50, 90 });
    EXPECT_LE(distance(arm->joint(2).position(), { -50, 90 }), 0.01);
    EXPECT_NEAR(std::remainder(angle(2) - angle(1) - bend, 2 * M_PI), 0, 1e-9);
    EXPECT_NEAR(distance(arm->joint(2).position(), arm->joint(3).position()), 50, 1e-9);
    three.expectPartsOnJoints(*arm);

    IkMover root(arm->rootJoint(), {});
    root.moveTo({ 300, 300 });
    EXPECT_EQ(arm->rootJoint().position(), (Point { 0, 0 })) << "the root stays put";
}

// Two living chains of one name: the first one built is the one found, until it is gone.
TEST_F(IkChainTest, ANameFindsTheFirstLivingChain)
{
    ThreeParts a("shared"), b("shared");
    auto first = IkManager::instance().build(a.definition());
    auto second = IkManager::instance().build(b.definition());
    EXPECT_EQ(IkManager::instance().armatureByName("shared"), first);
    first.reset();
    EXPECT_EQ(IkManager::instance().armatureByName("shared"), second);
    second.reset();
    EXPECT_EQ(IkManager::instance().armatureByName("shared"), nullptr);
    EXPECT_EQ(IkManager::instance().armatureByName("never built"), nullptr);
}

// With the stage given to the runtime, the pointer drags a tracked chain by the part it went down
// on: the end of that part follows the pointer in the chain's own (scaled, moved) coordinates,
// until the pointer comes up. An untracked chain, or a chain never registered, is not dragged.
TEST_F(IkChainTest, PointerDragsATrackedChainsParts)
{
    struct Case {
        const char* name;
        bool tracking;
        bool registered;
        bool follows;
    };
    for (Case c : { Case { "tracked", true, true, true }, Case { "not tracked", false, true, false },
             Case { "not registered", true, false, false } }) {
        Runtime::reset(std::make_unique<ManualClock>());
        Input input(Runtime::instance().stage());
        Stage& st = Runtime::instance().stage();
        ThreeParts three;
        three.space->setPosition(400, 100);
        three.space->setScale(0.5);
        st.addChild(three.space);
        auto arm = IkManager::instance().build(three.definition(), c.tracking);
        IkManager::instance().setStage(st);
        if (c.registered)
            arm->registerElements(st);

        // The middle of the last part, 20 down its 50: (400, 100 + 0.5 * 140).
        input.pointerDown(400, 170);
        EXPECT_EQ(IkManager::instance().dragging(), c.follows) << c.name;
        input.pointerMove(430, 160);
        Point end = arm->joint(3).position();
        Point wanted = three.space->globalToLocal({ 430, 160 });
        if (c.follows)
            EXPECT_LE(distance(end, wanted), 0.01) << c.name;
        else
            EXPECT_EQ(end, (Point { 0, 170 })) << c.name;
        input.pointerUp(430, 160);
        EXPECT_FALSE(IkManager::instance().dragging()) << c.name;
        input.pointerMove(380, 200);
        EXPECT_EQ(arm->joint(3).position(), end) << c.name << ": no drag after the pointer is up";
    }
}

} // namespace
