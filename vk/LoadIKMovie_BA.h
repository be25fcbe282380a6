#pragma once

#include "platform/EventDispatcher.h"
#include "platform/Export.h"
#include "platform/Module.h"
#include "platform/MovieClip.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Stage;
}

namespace vk {

// Shows one key-tag module of the content folder and readies its chain: the module's bytes are
// read whole right here and loaded, and once it has loaded its root (a platform::IkModule) has
// its chain registered against the stage given here, with that stage handed to the runtime, so
// that the chain can move and the pointer can drag it. The module is the child "ikldr".
//
// The file lies on shared storage, where anything may have written it, and a module is code that
// runs: its bytes are loaded only when their SHA-256 is `integrity`, the value the application
// carries for that file (lower-case hexadecimal). A file that is missing, cannot be read or does
// not match is not loaded: the clip stays empty, says so on the debug output, and `accepted()` is
// false.
//
// Taken off the display tree, the clip removes the module, which tears the key tag down.
class VK_API LoadIKMovie_BA : public platform::MovieClip {
public:
    LoadIKMovie_BA(platform::Stage& stage, const std::string& filename, std::string param, std::string integrity);
    ~LoadIKMovie_BA() override;

    // Nothing reads it; the menu gives each tag its number.
    const std::string& movieparam() const { return m_movieparam; }
    void setMovieParam(std::string param) { m_movieparam = std::move(param); }

    // Whether the file matched its integrity value and its module was given to the loader.
    bool accepted() const { return m_accepted; }
    // Whether the module has loaded and its chain has been registered.
    bool ready() const { return m_ready; }

private:
    void onComplete(platform::Event&);
    void onRemovedFromStage(platform::Event&);

    std::weak_ptr<platform::DisplayObject> m_stage;
    std::string m_movieparam;
    bool m_accepted = false;
    bool m_ready = false;
    // Held only until the load completes; the child keeps the loader after that.
    std::shared_ptr<platform::ModuleLoader> m_ldr;
    std::vector<std::shared_ptr<platform::DisplayObject>> m_children;
    platform::ListenerId m_completeListener = 0;
    platform::ListenerId m_removedListener = 0;
};

} // namespace vk
