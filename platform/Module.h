#pragma once

#include "platform/ByteArray.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/Export.h"
#include "platform/Library.h"
#include "platform/ModuleScope.h"
#include "platform/MovieClip.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// A module is a shared object that links libvk and exports two symbols of its own, which VK_MODULE
// defines: its API version and an entry point that makes its main clip. Everything else in it is
// hidden, so each module's own classes stay its own, while every class of libvk (display objects,
// events, widgets, the store) has the one definition that the host uses too. A module is written
// as one class derived from ModuleClip and one line:
//
//     class Lees : public platform::ModuleClip {
//     public:
//         static void registerLibrary(platform::Library& library); // optional: the module's symbols
//         Lees();
//     };
//     VK_MODULE(Lees)
//
// and built with `add_vk_module(lees SOURCES Lees.cpp)`. `registerLibrary`, when the class has
// one, runs on every load before the main clip is made, with the module's own library, which is
// also what `Library::current()` and the static shortcuts of Library give the module's code.

namespace platform {

// The contract between the host and its modules: the entry point's signature, the main clip's type
// and the shared classes they pass to each other. It moves whenever any of these changes shape; a
// module built for another version is refused before its entry point is called. (Mapping it has
// run its static initialisers, which is why modules do their work in the entry point instead.)
inline constexpr int kModuleApiVersion = 1;

// A module's main clip. Its frame 1 script runs on the first display frame after it was made,
// which is where a module does its set-up.
using ModuleClip = MovieClip;

using ModuleEntry = std::shared_ptr<ModuleClip> (*)(Library* library);
inline constexpr const char* kModuleVersionSymbol = "vk_module_api_version";
inline constexpr const char* kModuleEntrySymbol = "vk_module_main";

namespace detail {
template <class T> void registerModuleLibrary(Library& library)
{
    if constexpr (requires(Library & l) { T::registerLibrary(l); })
        T::registerLibrary(library);
}
}

// Shows one module file: load it by path or from the bytes of a file, and once it has loaded its
// main clip is the loader's only child and its `content()`.
//
// Loading is asynchronous: COMPLETE follows on a later turn of the loop, or IO_ERROR (an
// ErrorEvent that says why) when the file cannot be read, is not a module, was built for another
// API version, or its main clip could not be made. A failed load leaves the loader empty.
//
// Unloading and the code of a module. A module's objects (clips, listeners, timers, factories in
// a library) run code that lives in the module, and any of them may outlive the loader that made
// them. So a module's code is never unmapped: every module file that has been loaded stays loaded
// until the process ends, once per distinct content (SHA-256 of its bytes), however often and
// whichever way it is loaded; a second load of the same bytes makes a new main clip from the code
// already there, whose own statics have kept their values. `unload()` therefore only takes the
// content off the display tree and lets go of it; stopping what it runs is its owner's business.
// For the same reason a module file loaded by path is replaced through a new file and a rename,
// never rewritten in place: its old code is still mapped from the old file.
class VK_API ModuleLoader : public DisplayObjectContainer {
public:
    // Sent after unload() has removed the content.
    static constexpr const char* UNLOAD = "unload";

    ModuleLoader();
    ~ModuleLoader() override;

    // A local path (absolute, or relative to the application folder), or a "file://" or "app:/"
    // address. A load still under way, or content already shown, is dropped first.
    void load(std::string url);
    // The bytes of a module file, read by the caller.
    void loadBytes(std::vector<std::uint8_t> bytes);
    void loadBytes(ByteArray bytes) { loadBytes(bytes.takeBytes()); }
    // Removes the content, if any, and lets go of it; a load under way is abandoned.
    void unload();

    bool isLoading() const { return m_pending; }
    // The address given to load(), empty after loadBytes().
    const std::string& url() const { return m_url; }
    const std::shared_ptr<ModuleClip>& content() const { return m_content; }
    // The loaded module's library; null before COMPLETE and after unload().
    const std::shared_ptr<Library>& library() const { return m_library; }
    // The scope the loaded module runs in (ModuleScope), made new for every module this loader
    // starts, within the scope of the module this loader is shown in; null before the first. It
    // stays after unload(), so that the owner can still stop what the module set going.
    const std::shared_ptr<ModuleScope>& scope() const { return m_scope; }

    // How many distinct module files this process has mapped.
    static std::size_t mappedModuleCount();

private:
    void start(std::string path, std::vector<std::uint8_t> bytes, bool fromPath);
    void finish(std::uint64_t generation);
    void fail(const std::string& why);

    std::string m_url;
    std::vector<std::uint8_t> m_bytes;
    bool m_fromPath = false;
    bool m_pending = false;
    std::uint64_t m_generation = 0;
    std::shared_ptr<ModuleClip> m_content;
    std::shared_ptr<Library> m_library;
    std::shared_ptr<ModuleScope> m_scope;
};

} // namespace platform

#if defined(__clang__)
#define VK_DETAIL_C_LINKAGE_BEGIN                                                                                      \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Wreturn-type-c-linkage\"")
#define VK_DETAIL_C_LINKAGE_END _Pragma("clang diagnostic pop")
#else
#define VK_DETAIL_C_LINKAGE_BEGIN
#define VK_DETAIL_C_LINKAGE_END
#endif

// Defines the two exported symbols of a module whose main clip is `ClassName`. Use it once per
// module, in one of its source files.
#define VK_MODULE(ClassName)                                                                                           \
    static_assert(std::is_base_of_v<::platform::ModuleClip, ClassName>, "a module's main clip is a ModuleClip");       \
    extern "C" __attribute__((visibility("default"))) const int vk_module_api_version = ::platform::kModuleApiVersion; \
    VK_DETAIL_C_LINKAGE_BEGIN                                                                                          \
    extern "C" __attribute__((visibility("default"))) std::shared_ptr<::platform::ModuleClip> vk_module_main(          \
        ::platform::Library* library)                                                                                  \
    {                                                                                                                  \
        ::platform::detail::moduleLibrarySlot() = library;                                                             \
        ::platform::detail::registerModuleLibrary<ClassName>(*library);                                                \
        return std::make_shared<ClassName>();                                                                          \
    }                                                                                                                  \
    VK_DETAIL_C_LINKAGE_END                                                                                            \
    static_assert(std::is_same_v<decltype(&vk_module_main), ::platform::ModuleEntry>);
