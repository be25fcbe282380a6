#pragma once

#include "platform/EventDispatcher.h"
#include "platform/Export.h"
#include "platform/Module.h"
#include "platform/MovieClip.h"

#include <memory>
#include <string>
#include <string_view>

namespace vk {

// A light module loader for a screen's own layers ("assets_swfs/clouds"): shows a module file of
// the application folder as its child "ldr" and takes that child away again as soon as it leaves
// the display tree, so a screen that forgets its layers does not keep them.
class VK_API LoadMovie : public platform::MovieClip {
public:
    explicit LoadMovie(const std::string& filename);
    ~LoadMovie() override;

    // The file name written for an address: letters, digits and @ - _ . * + / stay, every other
    // byte becomes a percent sign and two hexadecimal digits (characters beyond ASCII as the
    // bytes of their UTF-8 form, which is what a file address decodes back to the same name).
    static std::string escape(std::string_view text);

private:
    void onComplete(platform::Event&);
    void onRemovedFromStage(platform::Event&);

    // Held only until the load completes; the child keeps the loader after that.
    std::shared_ptr<platform::ModuleLoader> m_ldr;
    platform::ListenerId m_completeListener = 0;
    platform::ListenerId m_removedListener = 0;
};

} // namespace vk
