#include "platform/Library.h"
#include "platform/Module.h"

// A module built for an API version that no host has. Its entry point is written out by hand, as
// VK_MODULE would write it for that version; the host must refuse it without calling it.
extern "C" __attribute__((visibility("default"))) const int vk_module_api_version = platform::kModuleApiVersion + 1000;

VK_DETAIL_C_LINKAGE_BEGIN
extern "C" __attribute__((visibility("default"))) std::shared_ptr<platform::ModuleClip> vk_module_main(
    platform::Library*)
{
    platform::Library::global().addClip("wrongVersionStarted", [] { return std::make_shared<platform::Sprite>(); });
    return std::make_shared<platform::ModuleClip>();
}
VK_DETAIL_C_LINKAGE_END
