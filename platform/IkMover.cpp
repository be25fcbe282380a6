/*
 * Remembers a joint and the last target, and passes each move to the joint's chain while that
 * chain is alive.
 */
#include "platform/IkMover.h"

namespace platform {

IkMover::IkMover(IkJoint& joint, Point target)
    : m_armature(joint.armature().weak_from_this())
    , m_joint(&joint)
    , m_target(target)
{
}

IkSolveResult IkMover::moveTo(Point target)
{
    m_target = target;
    // The joint belongs to the chain, so m_joint may be followed only while this lock holds.
    auto armature = m_armature.lock();
    if (!armature)
        return {};
    return armature->moveJoint(*m_joint, target, m_limits);
}

} // namespace platform
