#pragma once

#include "platform/Module.h"
#include "platform/MovieClip.h"

#include <memory>
#include <string>

namespace intro {

// Shows a module file of the application folder ("assets_swfs/clouds", without the module
// file's extension) as the child "ldr", and takes that child away again as soon as it leaves
// the display tree. A file that does not load leaves it empty.
//
// This follows the shared light loader of the modules; the intro carries its own until that one
// is part of libvk.
class LoadMovie : public platform::MovieClip {
public:
    explicit LoadMovie(const std::string& filename);
    ~LoadMovie() override;

private:
    void onComplete(platform::Event& event);
    void onRemovedFromStage(platform::Event& event);

    std::shared_ptr<platform::ModuleLoader> m_ldr;
};

} // namespace intro
