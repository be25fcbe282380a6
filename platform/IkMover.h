#pragma once

#include "platform/Export.h"
#include "platform/IkArmature.h"

#include <memory>

namespace platform {

// Moves one joint of a chain towards points it is given. It holds the chain weakly: once the
// chain is gone, moving does nothing.
class VK_API IkMover {
public:
    // `target` is only remembered; nothing moves until moveTo.
    IkMover(IkJoint& joint, Point target);

    IkSolveResult moveTo(Point target);
    // The last point asked for (the first target until the first move).
    Point target() const { return m_target; }
    IkSolverLimits& limits() { return m_limits; }

private:
    std::weak_ptr<IkArmature> m_armature;
    IkJoint* m_joint;
    Point m_target;
    IkSolverLimits m_limits;
};

} // namespace platform
