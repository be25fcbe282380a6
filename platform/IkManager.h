#pragma once

#include "platform/EventDispatcher.h"
#include "platform/Export.h"
#include "platform/IkArmature.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class MouseEvent;
class Stage;

// The one inverse-kinematics runtime of the process: it builds chains and keeps them by name,
// and, once it has been given the stage, lets the pointer drag the parts of tracked chains. It
// holds chains weakly, so a chain lives as long as the module that built it.
//
// Names are one space for every module: a name that is already taken by a living chain keeps
// finding that first chain, so modules that share the runtime give their chains names of their
// own.
class VK_API IkManager : public LifetimeToken {
public:
    static IkManager& instance();

    // Builds a chain from its definition, measuring its parts as they stand, and keeps it under
    // its name. With `tracking` the pointer may drag its parts once it is registered.
    std::shared_ptr<IkArmature> build(IkArmatureDefinition definition, bool tracking = true);
    // The first chain of that name that is still alive; null when there is none.
    std::shared_ptr<IkArmature> armatureByName(std::string_view name) const;
    std::size_t armatureCount() const;

    // The stage whose pointer drags the parts of tracked chains. Giving the same stage again
    // changes nothing; another stage takes the place of the first.
    void setStage(Stage& stage);
    Stage* stage() const;

    // A drag in progress: the pointer went down on a part of a tracked chain and has not come up.
    bool dragging() const { return !m_dragArmature.expired(); }

private:
    IkManager();
    void onPointerDown(MouseEvent& event);
    void onPointerMove(MouseEvent& event);
    void onPointerUp(MouseEvent& event);
    void forgetStage();
    void prune() const;

    mutable std::multimap<std::string, std::weak_ptr<IkArmature>, std::less<>> m_armatures;
    std::weak_ptr<DisplayObject> m_stage;
    std::vector<std::pair<std::string, ListenerId>> m_stageListeners;
    std::weak_ptr<IkArmature> m_dragArmature;
    std::size_t m_dragJoint = 0;
};

// The root of a module that holds a chain, as the code that loads the module sees it: the
// runtime the module uses and its chain, which the loader registers against the stage.
class VK_API IkModule {
public:
    virtual ~IkModule();
    IkManager* IkManagerVAR = nullptr;
    std::shared_ptr<IkArmature> armVAR;
};

} // namespace platform
