/*
 * Keeps chains in a multimap by name, through weak pointers, and turns mouse events from one stage
 * into chain moves. setStage attaches three listeners and records their ids so that forgetStage
 * can take them off again. A press on a part picks the chain and joint to drag, each move solves
 * that chain for the pointer's position, and a release drops the drag. Expired entries stay in the
 * map until prune removes them.
 */
#include "platform/IkManager.h"

#include "platform/DisplayObjectContainer.h"
#include "platform/Event.h"
#include "platform/Stage.h"

namespace platform {

IkModule::~IkModule() = default;

IkManager& IkManager::instance()
{
    // Made on the first call and never deleted, so references to it stay valid even while statics
    // are being destroyed at exit.
    static IkManager* manager = new IkManager;
    return *manager;
}

IkManager::IkManager() = default;

std::shared_ptr<IkArmature> IkManager::build(IkArmatureDefinition definition, bool tracking)
{
    prune();
    // Copied out first, because definition is moved from on the next line and its name could no
    // longer serve as the key.
    std::string name = definition.name;
    auto armature = std::make_shared<IkArmature>(IkArmature::Token {}, std::move(definition), tracking);
    // A multimap puts an equal key after those already there, which is why armatureByName meets
    // the oldest chain of a name first.
    m_armatures.emplace(std::move(name), armature);
    return armature;
}

std::shared_ptr<IkArmature> IkManager::armatureByName(std::string_view name) const
{
    auto [from, to] = m_armatures.equal_range(name);
    // Expired entries may still be here, since this lookup does not prune; they fail to lock and
    // are passed over.
    for (auto it = from; it != to; ++it)
        if (auto armature = it->second.lock())
            return armature;
    return nullptr;
}

std::size_t IkManager::armatureCount() const
{
    prune();
    return m_armatures.size();
}

void IkManager::prune() const
{
    for (auto it = m_armatures.begin(); it != m_armatures.end();)
        it = it->second.expired() ? m_armatures.erase(it) : std::next(it);
}

Stage* IkManager::stage() const
{
    auto stage = m_stage.lock();
    return stage ? static_cast<Stage*>(stage.get()) : nullptr;
}

void IkManager::forgetStage()
{
    // Listeners can only be taken off while the stage is alive; if it has gone, dropping the
    // recorded ids is enough.
    if (auto old = m_stage.lock())
        for (const auto& [type, id] : m_stageListeners)
            old->removeEventListener(type, id);
    m_stageListeners.clear();
    m_stage.reset();
    m_dragArmature.reset();
}

void IkManager::setStage(Stage& stage)
{
    // Without this test a repeated call would go through forgetStage and cut off a drag in
    // progress.
    if (this->stage() == &stage)
        return;
    forgetStage();
    m_stage = stage.sharedFromThis();
    auto listen = [&](const char* type, void (IkManager::*handler)(MouseEvent&)) {
        ListenerId id = stage.addEventListener(
            type,
            [this, handler](Event& e) {
                if (auto* mouse = dynamic_cast<MouseEvent*>(&e))
                    (this->*handler)(*mouse);
            },
            lifetime());
        m_stageListeners.emplace_back(type, id);
    };
    listen(MouseEvent::MOUSE_DOWN, &IkManager::onPointerDown);
    listen(MouseEvent::MOUSE_MOVE, &IkManager::onPointerMove);
    listen(MouseEvent::MOUSE_UP, &IkManager::onPointerUp);
}

void IkManager::onPointerDown(MouseEvent& event)
{
    m_dragArmature.reset();
    // The part itself must be what the pointer went down on: an interactive object inside a part
    // (a button, a hit area) keeps the pointer for its own purpose.
    const EventDispatcher* target = event.target();
    prune();
    for (const auto& [name, weak] : m_armatures) {
        auto armature = weak.lock();
        if (!armature || !armature->tracking() || !armature->registered() || armature->stage() != stage())
            continue;
        for (std::size_t i = 0; i < armature->boneCount(); ++i) {
            if (armature->bone(i).part().get() == target) {
                m_dragArmature = armature;
                // The far joint is the one dragged: pressing bone 0 moves joint 1, so the bone
                // turns about its head. The root joint, which cannot move, is never picked.
                m_dragJoint = armature->bone(i).tailJoint().index();
                return;
            }
        }
    }
}

void IkManager::onPointerMove(MouseEvent& event)
{
    auto armature = m_dragArmature.lock();
    if (!armature)
        return;
    DisplayObjectContainer* space = armature->space();
    // A move with the button up means the release did not arrive here, so the drag ends now
    // instead of following the pointer.
    if (!space || !event.buttonDown()) {
        m_dragArmature.reset();
        return;
    }
    // moveJoint expects the coordinates of the parts' parent, while the event gives stage
    // coordinates.
    Point local = space->globalToLocal({ event.stageX(), event.stageY() });
    if (m_dragJoint < armature->jointCount())
        armature->moveJoint(armature->joint(m_dragJoint), local);
}

void IkManager::onPointerUp(MouseEvent&) { m_dragArmature.reset(); }

} // namespace platform
