#pragma once

#include "platform/DisplayObjectContainer.h"
#include "platform/EventDispatcher.h"
#include "platform/Timer.h"
#include "vk/Load_Module.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

// The ring every screen and activity is loaded into: a fixed number of slots, one of them current.
// A load goes into the next slot; 200 ms after the last load every other slot is discarded, so
// that the module that asked for the load can finish what it is doing first. A discarded module
// is stopped, its sounds are stopped (also those of the modules it showed inside it) and it is
// unloaded, which ends its timers, frames and listeners.
class ModuleRing : public platform::LifetimeToken {
public:
    static constexpr int kSize = 10;
    static constexpr double kDiscardDelayMs = 200;

    // Shows the modules as children of `parent`. `retire` keeps an object alive until the
    // current event is over: a module that calls the host may be discarded by that very call.
    ModuleRing(platform::DisplayObjectContainer& parent, std::function<void(std::shared_ptr<void>)> retire);
    ModuleRing(const ModuleRing&) = delete;
    ModuleRing& operator=(const ModuleRing&) = delete;

    // Empty slots, the current one the first, when there are none yet.
    void ensure();
    // Empty slots, whatever there was (the start of a run).
    void reset();
    // The first module of a run, into the first slot, with no discard pending.
    std::shared_ptr<vk::Load_Module> startWith(const std::string& path);
    // `path` into the next slot, which it makes current; a module still in that slot goes now.
    std::shared_ptr<vk::Load_Module> load(const std::string& path, bool frombytes);
    // Discards every module and leaves no slots, until the next ensure or reset.
    void discardAll();

    // The module in the current slot, or null.
    std::shared_ptr<vk::Load_Module> current() const;
    int index() const { return m_index; }
    // The slots; empty when there are none.
    const std::vector<std::shared_ptr<vk::Load_Module>>& slots() const { return m_slots; }

private:
    void onDiscard(platform::TimerEvent&);
    void discard(int slot);
    // Hides the other slots' modules once `shown` has its content, if it is still the current one.
    void coverOthers(const std::shared_ptr<vk::Load_Module>& shown);
    void makeTimer();

    platform::DisplayObjectContainer& m_parent;
    std::function<void(std::shared_ptr<void>)> m_retire;
    std::vector<std::shared_ptr<vk::Load_Module>> m_slots;
    int m_index = 0;
    std::shared_ptr<platform::Timer> m_discardTimer;
};

} // namespace host
