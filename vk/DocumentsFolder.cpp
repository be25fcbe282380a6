#include "vk/DocumentsFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace vk {

namespace {

const char* nonEmptyEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path homeFolder()
{
    if (const char* home = nonEmptyEnv("HOME"))
        return home;
    // Without HOME the password database still knows the user's home folder.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    std::error_code error;
    auto current = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : current;
}

}

std::filesystem::path defaultDocumentsFolder()
{
    if (const char* documents = nonEmptyEnv("VUM_DOCUMENTS_DIR"))
        return documents;
    // A relative data folder is invalid by the desktop's rules and is ignored.
    if (const char* data = nonEmptyEnv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "vum";
    return homeFolder() / ".local" / "share" / "vum";
}

}
