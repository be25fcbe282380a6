#pragma once

#include "platform/Export.h"
#include "platform/Module.h"
#include "platform/MovieClip.h"

#include <memory>
#include <string>
#include <string_view>

namespace vk {

// The ending of a module file on this platform. Callers name modules without it ("modules/menu_a").
inline constexpr std::string_view kModuleFileExtension = ".so";

// `path` with the module-file ending added, unless it has it already.
VK_API std::string moduleFileName(std::string_view path);

// Shows one module file as its only child. By path, `filename` is relative to the application
// folder ("modules/menu_a", "splash_afr"); from bytes, it is the native path of a file of the
// content folder, which is read whole right here. The load reports nothing: a file that cannot
// be loaded leaves the clip empty. The owner stops and unloads the module through `ldr`; this
// clip never unloads it by itself.
class VK_API Load_Module : public platform::MovieClip {
public:
    explicit Load_Module(std::string filename, bool loadfromByteArray = false);
    ~Load_Module() override;

    // The loader, the clip's only child; the loaded module's main clip is its content. The owner
    // sets it to null once it has unloaded the module.
    std::shared_ptr<platform::ModuleLoader> ldr;

    // The file as it was asked for, with its module-file ending.
    const std::string& filename() const { return m_filename; }
    bool loadedFromBytes() const { return m_fromBytes; }

private:
    std::string m_filename;
    bool m_fromBytes;
};

} // namespace vk
