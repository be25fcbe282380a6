#include "platform/Module.h"

#include "platform/Loader.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Sha256.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace platform {

namespace {
// The mapped code of one module file. Never unmapped (see ModuleLoader).
struct ModuleCode {
    std::string origin;
    void* handle = nullptr;
    ModuleEntry entry = nullptr;
    std::shared_ptr<Library> library;
    // Why the file cannot be used as a module; empty when it can.
    std::string refusal;
};

std::string dlerrorText()
{
    const char* text = dlerror();
    return text ? text : "unknown error";
}

// Every module file mapped in this process, by the SHA-256 of its bytes.
class ModuleCache {
public:
    static ModuleCache& instance()
    {
        static ModuleCache* cache = new ModuleCache;
        return *cache;
    }

    std::size_t size() const { return m_byDigest.size(); }

    // Returns the code for these bytes, mapping them when they are new; null with `error` set
    // when the dynamic loader cannot map them.
    std::shared_ptr<ModuleCode> get(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error)
    {
        std::string digest = Sha256::hex(bytes.data(), bytes.size());
        if (auto it = m_byDigest.find(digest); it != m_byDigest.end())
            return it->second;

        void* handle = nullptr;
        std::string origin;
        // The dynamic loader answers a second dlopen of a name it has mapped with the code it
        // mapped then, whatever the file holds now, so a file that changed since is mapped from
        // its bytes instead.
        auto seen = path.empty() ? m_pathDigest.end() : m_pathDigest.find(path);
        if (!path.empty() && (seen == m_pathDigest.end() || seen->second == digest)) {
            origin = path;
            handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                error = dlerrorText();
                return nullptr;
            }
            m_pathDigest[path] = digest;
        } else {
            origin = path.empty() ? "module bytes" : path + " (changed on disk)";
            handle = mapBytes(bytes, error);
            if (!handle)
                return nullptr;
        }
        auto code = std::make_shared<ModuleCode>();
        code->origin = origin;
        code->handle = handle;
        inspect(*code);
        m_byDigest.emplace(std::move(digest), code);
        return code;
    }

private:
    // Writes the bytes into an anonymous file and maps that. Its descriptor stays open for
    // good: the loader knows the code by the name "/proc/self/fd/N", and a later file under a
    // reused number would be answered with this code.
    static void* mapBytes(const std::vector<std::uint8_t>& bytes, std::string& error)
    {
        int fd = memfd_create("vk-module", MFD_CLOEXEC);
        if (fd < 0) {
            error = std::string("memfd_create: ") + std::strerror(errno);
            return nullptr;
        }
        std::size_t written = 0;
        while (written < bytes.size()) {
            ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error = std::string("writing module bytes: ") + std::strerror(errno);
                close(fd);
                return nullptr;
            }
            written += std::size_t(n);
        }
        std::string name = "/proc/self/fd/" + std::to_string(fd);
        void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            error = dlerrorText();
            close(fd);
        }
        return handle;
    }

    static void inspect(ModuleCode& code)
    {
        dlerror();
        auto* version = static_cast<const int*>(dlsym(code.handle, kModuleVersionSymbol));
        if (!version) {
            code.refusal = "not a module (it has no API version)";
            return;
        }
        if (*version != kModuleApiVersion) {
            code.refusal = "built for module API version " + std::to_string(*version) + ", this host has version "
                + std::to_string(kModuleApiVersion) + "; refused";
            return;
        }
        code.entry = reinterpret_cast<ModuleEntry>(dlsym(code.handle, kModuleEntrySymbol));
        if (!code.entry) {
            code.refusal = "not a module (it has no entry point)";
            return;
        }
        code.library = std::make_shared<Library>(code.origin, &Library::global());
    }

    std::map<std::string, std::shared_ptr<ModuleCode>> m_byDigest;
    // What each path held when it was mapped by name.
    std::map<std::string, std::string> m_pathDigest;
};

bool readFile(const std::string& path, std::vector<std::uint8_t>& out)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size < 0)
        return false;
    in.seekg(0);
    out.resize(std::size_t(size));
    return bool(in.read(reinterpret_cast<char*>(out.data()), size));
}
}

ModuleLoader::ModuleLoader() = default;
ModuleLoader::~ModuleLoader() = default;

std::size_t ModuleLoader::mappedModuleCount() { return ModuleCache::instance().size(); }

void ModuleLoader::load(std::string url) { start(std::move(url), {}, true); }

void ModuleLoader::loadBytes(std::vector<std::uint8_t> bytes) { start({}, std::move(bytes), false); }

void ModuleLoader::start(std::string path, std::vector<std::uint8_t> bytes, bool fromPath)
{
    unload();
    m_url = std::move(path);
    m_bytes = std::move(bytes);
    m_fromPath = fromPath;
    m_pending = true;
    std::uint64_t generation = m_generation;
    Runtime::instance().callLater(
        0, [this, generation] { finish(generation); }, lifetime());
}

void ModuleLoader::unload()
{
    ++m_generation;
    m_pending = false;
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    if (!m_content)
        return;
    auto content = std::move(m_content);
    m_library.reset();
    removeChild(content.get());
    dispatchEvent(Event(UNLOAD));
}

void ModuleLoader::fail(const std::string& why)
{
    std::string text = (m_fromPath ? m_url : std::string("module bytes")) + ": " + why;
    platform::logf("module: %s", text.c_str());
    dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, text));
}

void ModuleLoader::finish(std::uint64_t generation)
{
    if (generation != m_generation || !m_pending)
        return;
    m_pending = false;
    std::vector<std::uint8_t> bytes = std::move(m_bytes);
    std::string path;
    if (m_fromPath) {
        // An absolute path also keeps the dynamic loader from searching the library path, as it
        // would for a name without a slash.
        path = URLLoader::localPath(m_url);
        if (path.empty())
            return fail("not a local file");
        if (!readFile(path, bytes))
            return fail("cannot read the file");
    }
    if (bytes.empty())
        return fail("empty module file");

    std::string error;
    auto code = ModuleCache::instance().get(path, bytes, error);
    bytes = {};
    if (!code)
        return fail(error);
    if (!code->refusal.empty())
        return fail(code->refusal);

    // The module starts in a scope of its own, within that of the module this loader is shown in
    // (an intro's layer within the intro), never within that of whoever asked for the load.
    // A loader not (yet) shown anywhere works for whoever asked for the load.
    std::shared_ptr<ModuleScope> outer;
    bool shownInModule = false;
    for (DisplayObjectContainer* p = parent(); p && !shownInModule; p = p->parent())
        if (auto* holder = dynamic_cast<ModuleLoader*>(p)) {
            outer = holder->m_scope;
            shownInModule = true;
        }
    if (!shownInModule && !parent())
        outer = ModuleScope::current();
    m_scope = std::make_shared<ModuleScope>(std::move(outer));
    std::shared_ptr<ModuleClip> clip;
    try {
        ModuleScope::Enter enter(m_scope);
        clip = code->entry(code->library.get());
    } catch (const std::exception& e) {
        return fail(std::string("its main clip failed to start: ") + e.what());
    } catch (...) {
        return fail("its main clip failed to start");
    }
    if (generation != m_generation)
        return; // unloaded or reloaded by the module's own start-up
    if (!clip)
        return fail("it made no main clip");
    m_content = std::move(clip);
    m_library = code->library;
    addChild(m_content);
    dispatchEvent(Event(Event::COMPLETE));
}

} // namespace platform
