/*
 * Finds a key tag by scanning the fixed table in order, and reads a module's integrity text from
 * the application folder.
 */
#include "activities/wiskunde/menu/KeyTags.h"

#include "platform/Files.h"

namespace wiskunde {

const KeyTag* keyTagHit(std::string_view name)
{
    // Compares the characters, not the pointers, because name is a string_view.
    for (const KeyTag& tag : kKeyTags)
        if (name == tag.hitArea)
            return &tag;
    return nullptr;
}

const KeyTag* keyTagForExit(std::string_view exit)
{
    for (const KeyTag& tag : kKeyTags)
        if (exit == tag.exit)
            return &tag;
    return nullptr;
}

std::string carriedIntegrity(const KeyTag& tag)
{
    platform::File file
        = platform::File::applicationDirectory().resolvePath(std::string("modules/wiskunde/") + tag.module + ".sha256");
    return file.readText().value_or("");
}

} // namespace wiskunde
