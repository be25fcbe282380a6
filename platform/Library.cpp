/*
 * Keeps named symbols of five kinds in one sorted map and builds or returns them on request. The
 * add methods all write through put into this library's own map, while lookups go through find,
 * which also searches the fallback chain. Each getter then checks the kind of the entry it was
 * given.
 */
#include "platform/Library.h"

#include "platform/Log.h"
#include "platform/SvgImage.h"

#include <cstdio>

namespace platform {

Library::Library(std::string name, Library* fallback)
    : m_name(std::move(name))
    , m_fallback(fallback)
{
}

Library::~Library() = default;

Library& Library::global()
{
    // Never destroyed: modules' factories may sit in it, and their code is never unmapped.
    static Library* library = new Library("global");
    return *library;
}

// All kinds share one set of names. Adding a sound under a clip's name replaces the whole entry,
// and the clip is gone.
void Library::put(std::string name, Entry entry) { m_entries.insert_or_assign(std::move(name), std::move(entry)); }

void Library::addClip(std::string name, Factory factory)
{
    // The initialisers follow the field order of Entry: kind, factory, picture, sound, font face.
    // Those the kind does not use stay empty.
    put(std::move(name), Entry { Kind::Clip, std::move(factory), {}, {}, {} });
}

void Library::addButton(std::string name, Factory factory)
{
    put(std::move(name), Entry { Kind::Button, std::move(factory), {}, {}, {} });
}

void Library::addPicture(std::string name, std::shared_ptr<SvgPicture> picture)
{
    put(std::move(name), Entry { Kind::Picture, {}, std::move(picture), {}, {} });
}

void Library::addSound(std::string name, LibrarySound sound)
{
    put(std::move(name), Entry { Kind::Sound, {}, {}, std::move(sound), {} });
}

void Library::addFont(std::string name, std::string face)
{
    put(std::move(name), Entry { Kind::Font, {}, {}, {}, std::move(face) });
}

void Library::remove(std::string_view name)
{
    // Only the own entry goes; a fallback's entry of the same name becomes visible again.
    if (auto it = m_entries.find(name); it != m_entries.end())
        m_entries.erase(it);
}

const Library::Entry* Library::find(std::string_view name) const
{
    for (const Library* library = this; library; library = library->m_fallback) {
        // The nearest entry wins whatever its kind: a module's sound "x" hides a global clip "x",
        // and make("x") then gives null. The pointer leads into the map and is valid only until
        // that entry is removed.
        if (auto it = library->m_entries.find(name); it != library->m_entries.end())
            return &it->second;
    }
    return nullptr;
}

bool Library::has(std::string_view name) const { return find(name) != nullptr; }

std::optional<Library::Kind> Library::kind(std::string_view name) const
{
    if (const Entry* entry = find(name))
        return entry->kind;
    return std::nullopt;
}

std::shared_ptr<DisplayObject> Library::make(std::string_view name) const
{
    const Entry* entry = find(name);
    if (entry && (entry->kind == Kind::Clip || entry->kind == Kind::Button) && entry->factory)
        return entry->factory();
    // Every call makes a new SvgImage around the same shared picture. An entry with an empty
    // factory or a null picture ends at the log line below.
    if (entry && entry->kind == Kind::Picture && entry->picture)
        return std::make_shared<SvgImage>(entry->picture);
    // The view need not end in a zero byte, so its length is passed along.
    platform::logf("library %s: no symbol \"%.*s\" to create", m_name.c_str(), int(name.size()), name.data());
    return nullptr;
}

std::shared_ptr<SvgPicture> Library::picture(std::string_view name) const
{
    const Entry* entry = find(name);
    return entry && entry->kind == Kind::Picture ? entry->picture : nullptr;
}

std::optional<LibrarySound> Library::sound(std::string_view name) const
{
    const Entry* entry = find(name);
    if (entry && entry->kind == Kind::Sound)
        return entry->sound;
    return std::nullopt;
}

std::optional<std::string> Library::font(std::string_view name) const
{
    const Entry* entry = find(name);
    if (entry && entry->kind == Kind::Font)
        return entry->fontFace;
    return std::nullopt;
}

std::vector<std::string> Library::names() const
{
    std::vector<std::string> out;
    out.reserve(m_entries.size());
    for (auto& [name, entry] : m_entries)
        out.push_back(name);
    return out;
}

} // namespace platform
