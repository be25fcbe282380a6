#pragma once

#include "platform/Export.h"
#include "platform/Geometry.h"
#include "platform/IkSolver.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DisplayObject;
class DisplayObjectContainer;
class IkArmature;
class Stage;

// One bone of a chain as a module describes it: the display object that is the bone, and the
// point it turns about, in that object's own coordinates.
struct IkBoneDefinition {
    std::string name;
    std::shared_ptr<DisplayObject> part;
    Point pivot;
};

// A chain of bones: the first is the root, each next one is jointed to the one before at its own
// pivot, and `tip` (in the last part's coordinates) is the far end of the last bone. Every part
// has the same parent, whose coordinates are the chain's.
struct IkArmatureDefinition {
    std::string name;
    std::vector<IkBoneDefinition> bones;
    Point tip;
};

// A point where bones meet, or the far end of the last bone.
class VK_API IkJoint {
public:
    // In the coordinates of the parts' parent.
    Point position() const { return m_position; }
    IkArmature& armature() const { return *m_armature; }
    std::size_t index() const { return m_index; }

private:
    friend class IkArmature;
    IkJoint(IkArmature& armature, std::size_t index)
        : m_armature(&armature)
        , m_index(index)
    {
    }
    IkArmature* m_armature;
    std::size_t m_index;
    Point m_position;
};

class VK_API IkBone {
public:
    const std::string& name() const { return m_name; }
    // The joint it turns about and the one at its far end (the next bone's head).
    IkJoint& headJoint() const { return *m_head; }
    IkJoint& tailJoint() const { return *m_tail; }
    const std::shared_ptr<DisplayObject>& part() const { return m_part; }

private:
    friend class IkArmature;
    std::string m_name;
    std::shared_ptr<DisplayObject> m_part;
    Point m_pivot;
    IkJoint* m_head = nullptr;
    IkJoint* m_tail = nullptr;
    // The part's transform and the bone's direction when the chain was measured; every pose is
    // drawn as a turn of that transform about the pivot, so no error builds up over many moves.
    Matrix m_rest;
    Point m_restHead;
    double m_restAngle = 0;
    double m_angle = 0;
};

// A chain of bones whose joints turn freely, without limits, springs or damping; the root joint
// never moves and no part is moved sideways except by the turn of the bones before it. Made by
// IkManager::build, which measures the parts as they stand.
//
// A chain moves only once its parts have been registered against the stage (registerElements),
// which measures them again where they stand then: a module builds its chain when it is made and
// the code that loaded it registers it once the module is on the display tree.
class VK_API IkArmature : public std::enable_shared_from_this<IkArmature> {
public:
    ~IkArmature();
    IkArmature(const IkArmature&) = delete;
    IkArmature& operator=(const IkArmature&) = delete;

    const std::string& name() const { return m_name; }
    // Whether the pointer may drag its parts.
    bool tracking() const { return m_tracking; }
    void setTracking(bool tracking) { m_tracking = tracking; }

    std::size_t boneCount() const { return m_bones.size(); }
    IkBone& bone(std::size_t i) const { return *m_bones[i]; }
    // Null when no bone has that name.
    IkBone* boneByName(std::string_view name) const;
    // One more joint than bones: joint i is the head of bone i, the last one the end of the chain.
    std::size_t jointCount() const { return m_joints.size(); }
    IkJoint& joint(std::size_t i) const { return *m_joints[i]; }
    IkJoint& rootJoint() const { return *m_joints.front(); }
    // The parts' parent: the chain's coordinates; null once it has gone.
    DisplayObjectContainer* space() const;

    // Measures the parts where they stand and lets the chain move from then on; false (and the
    // chain stays as it is) when the parts no longer share one parent.
    bool registerElements(Stage& stage);
    bool registered() const { return m_registered; }
    // The stage it was registered against, if that is still there.
    Stage* stage() const;

    // Turns the bones up to `joint` so that it comes as near `target` (chain coordinates) as they
    // reach; the bones beyond it keep their turn relative to the bone before them. The root joint
    // and an unregistered chain do not move.
    IkSolveResult moveJoint(IkJoint& joint, Point target, IkSolverLimits limits = {});

private:
    friend class IkManager;
    struct Token {
        explicit Token() = default;
    };

public:
    IkArmature(Token, IkArmatureDefinition definition, bool tracking);

private:
    bool measure();
    void pose();

    std::string m_name;
    bool m_tracking;
    bool m_registered = false;
    std::vector<std::unique_ptr<IkJoint>> m_joints;
    std::vector<std::unique_ptr<IkBone>> m_bones;
    std::vector<double> m_lengths;
    Point m_tip;
    std::weak_ptr<DisplayObject> m_stage;
};

} // namespace platform
