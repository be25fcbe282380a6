/*
 * Bends a chain of display objects by inverse kinematics: n bones have n + 1 joints, bone i
 * running from joint i to joint i + 1. The parts' present matrices are measured as the rest pose,
 * and registering with a stage measures them again and unlocks moving. A move solves the chain up
 * to the moved joint, swings the bones beyond it along and writes new matrices to the parts. Joint
 * positions are in the coordinates of the parts' shared parent.
 */
#include "platform/IkArmature.h"

#include "platform/DisplayObjectContainer.h"
#include "platform/Log.h"
#include "platform/Stage.h"

#include <cmath>

namespace platform {

namespace {
double angleOf(Point from, Point to) { return std::atan2(to.y - from.y, to.x - from.x); }
double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }
}

IkArmature::IkArmature(Token, IkArmatureDefinition definition, bool tracking)
    : m_name(std::move(definition.name))
    , m_tracking(tracking)
    , m_tip(definition.tip)
{
    for (std::size_t i = 0; i <= definition.bones.size(); ++i)
        m_joints.push_back(std::unique_ptr<IkJoint>(new IkJoint(*this, i)));
    for (std::size_t i = 0; i < definition.bones.size(); ++i) {
        auto bone = std::make_unique<IkBone>();
        bone->m_name = std::move(definition.bones[i].name);
        bone->m_part = std::move(definition.bones[i].part);
        bone->m_pivot = definition.bones[i].pivot;
        bone->m_head = m_joints[i].get();
        bone->m_tail = m_joints[i + 1].get();
        m_bones.push_back(std::move(bone));
    }
    // Sized before measure, which writes the lengths by index. A chain that fails to measure keeps
    // lengths of 0.
    m_lengths.assign(m_bones.size(), 0);
    measure();
}

IkArmature::~IkArmature() = default;

IkBone* IkArmature::boneByName(std::string_view name) const
{
    for (const auto& b : m_bones)
        if (b->m_name == name)
            return b.get();
    return nullptr;
}

DisplayObjectContainer* IkArmature::space() const
{
    return m_bones.empty() || !m_bones.front()->m_part ? nullptr : m_bones.front()->m_part->parent();
}

Stage* IkArmature::stage() const
{
    auto stage = m_stage.lock();
    return stage ? static_cast<Stage*>(stage.get()) : nullptr;
}

bool IkArmature::measure()
{
    if (m_bones.empty())
        return false;
    // The parts are checked before anything is written, so a failed measure leaves the old rest
    // pose intact.
    DisplayObjectContainer* parent = space();
    for (const auto& b : m_bones) {
        if (!b->m_part || b->m_part->parent() != parent) {
            platform::logf("ik: the parts of chain %s do not share one parent", m_name.c_str());
            return false;
        }
    }
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        IkBone& b = *m_bones[i];
        b.m_rest = b.m_part->matrix();
        b.m_restHead = b.m_rest.apply(b.m_pivot);
        m_joints[i]->m_position = b.m_restHead;
    }
    IkBone& last = *m_bones.back();
    // No further pivot ends the last bone, so its tail is the tip, given in that part's own
    // coordinates.
    m_joints.back()->m_position = last.m_rest.apply(m_tip);
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        IkBone& b = *m_bones[i];
        Point head = m_joints[i]->m_position, tail = m_joints[i + 1]->m_position;
        m_lengths[i] = distance(head, tail);
        // Joints at (0, 0) and (3, 4) give a length of 5 and an angle of atan2(4, 3), about 0.93
        // radians.
        b.m_restAngle = m_lengths[i] > 0 ? angleOf(head, tail) : 0;
        b.m_angle = b.m_restAngle;
    }
    return true;
}

bool IkArmature::registerElements(Stage& stage)
{
    if (!measure())
        return false;
    m_stage = stage.sharedFromThis();
    m_registered = true;
    return true;
}

IkSolveResult IkArmature::moveJoint(IkJoint& joint, Point target, IkSolverLimits limits)
{
    IkSolveResult result;
    std::size_t k = joint.m_index;
    if (&joint.armature() != this || k >= m_joints.size())
        return result;
    result.distance = distance(joint.m_position, target);
    // Joint 0 cannot be moved, and nothing moves before registerElements; the caller then gets
    // just the distance to the target.
    if (!m_registered || k == 0)
        return result;

    std::vector<Point> points;
    points.reserve(m_joints.size());
    for (const auto& j : m_joints)
        points.push_back(j->m_position);
    const Point oldEnd = points[k];
    const double oldAngle = m_bones[k - 1]->m_angle;
    // Joint k ends the first k bones, so the solver gets k + 1 points, which it changes in place,
    // and k lengths.
    result = solveChain(
        std::span<Point>(points.data(), k + 1), std::span<const double>(m_lengths.data(), k), target, limits);

    // The bones beyond the moved joint turn with the bone that ends there.
    double newAngle = m_lengths[k - 1] > 0 ? angleOf(points[k - 1], points[k]) : oldAngle;
    double turn = newAngle - oldAngle, co = std::cos(turn), si = std::sin(turn);
    for (std::size_t i = k + 1; i < points.size(); ++i) {
        // Turns each offset from the old end and adds it to the new one: with a quarter turn, an
        // offset of (2, 0) becomes (0, 2).
        double dx = m_joints[i]->m_position.x - oldEnd.x, dy = m_joints[i]->m_position.y - oldEnd.y;
        points[i] = { points[k].x + co * dx - si * dy, points[k].y + si * dx + co * dy };
    }
    for (std::size_t i = 0; i < points.size(); ++i)
        m_joints[i]->m_position = points[i];
    for (std::size_t i = 0; i < m_bones.size(); ++i)
        if (m_lengths[i] > 0)
            m_bones[i]->m_angle = angleOf(points[i], points[i + 1]);
    pose();
    return result;
}

void IkArmature::pose()
{
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        IkBone& b = *m_bones[i];
        if (!b.m_part)
            continue;
        Point head = m_joints[i]->m_position;
        // Starts from the rest matrix each time, so rounding errors do not build up over many
        // moves. The rest head goes to the origin, the turn is applied there, and the head then
        // goes to its joint: a rest head of (10, 0) with its joint at (5, 5) lands on (5, 5)
        // whatever the angle.
        Matrix m = b.m_rest.then(Matrix::translation(-b.m_restHead.x, -b.m_restHead.y))
                       .then(Matrix::rotation(b.m_angle - b.m_restAngle))
                       .then(Matrix::translation(head.x, head.y));
        b.m_part->setMatrix(m);
    }
}

} // namespace platform
