#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Visible only inside the shared object that compiles it: every module, the host program and
// libvk each get their own copy of a function marked so.
#define VK_LOCAL __attribute__((visibility("hidden")))

namespace platform {

class DisplayObject;
class Library;
class SvgPicture;

namespace detail {
// The library of the shared object this copy belongs to. A module's entry point fills its
// module's copy before anything else of the module runs; in the host and in libvk it stays
// empty, which means the global library.
VK_LOCAL inline Library*& moduleLibrarySlot()
{
    static Library* slot = nullptr;
    return slot;
}
}

// A sound a library carries: the path of a sound file, or the bytes of one. Whoever plays it
// decides which of the two to use; a path wins when both are set.
struct LibrarySound {
    std::string path;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
};

// The named art of a module: clips, buttons, pictures, sounds and fonts that code creates or
// finds by name. A module's library looks in its own entries first and then in the global one,
// where the host and the shared classes register what every module may use.
//
// Code inside a module reaches its own library through the static shortcuts (`registerClip`,
// `create`, ...), which act on `current()`. A shared class in libvk that makes symbols on a
// module's behalf takes the library as a default argument, `Library& library =
// Library::current()`: default arguments are evaluated where the call is written, so the module
// that constructs the widget decides which library it draws from.
class VK_API Library {
public:
    using Factory = std::function<std::shared_ptr<DisplayObject>()>;
    enum class Kind { Clip, Button, Picture, Sound, Font };

    explicit Library(std::string name, Library* fallback = nullptr);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // The library of the host and the shared classes; every module library falls back on it.
    static Library& global();
    // The library of the module whose code makes the call (the global library outside modules).
    VK_LOCAL static Library& current()
    {
        Library* own = detail::moduleLibrarySlot();
        return own ? *own : global();
    }

    const std::string& name() const { return m_name; }
    Library* fallback() const { return m_fallback; }

    // Registering a name again replaces the earlier entry of this library.
    void addClip(std::string name, Factory factory);
    void addButton(std::string name, Factory factory);
    // Creating a picture symbol gives an SvgImage that shows it.
    void addPicture(std::string name, std::shared_ptr<SvgPicture> picture);
    void addSound(std::string name, LibrarySound sound);
    // A font that text fields may name: a font file, or the family it is drawn with.
    void addFont(std::string name, std::string face);
    void remove(std::string_view name);

    // Own entries first, then the fallback's.
    bool has(std::string_view name) const;
    std::optional<Kind> kind(std::string_view name) const;
    // A new instance of a clip, button or picture symbol; null, with one line on stderr, when
    // the name is unknown or names a sound or a font. A factory's exception reaches the caller.
    std::shared_ptr<DisplayObject> make(std::string_view name) const;
    template <class T> std::shared_ptr<T> make(std::string_view name) const
    {
        return std::dynamic_pointer_cast<T>(make(name));
    }
    std::shared_ptr<SvgPicture> picture(std::string_view name) const;
    std::optional<LibrarySound> sound(std::string_view name) const;
    std::optional<std::string> font(std::string_view name) const;
    // The names of this library's own entries, sorted.
    std::vector<std::string> names() const;

    // Shortcuts on the calling module's library.
    VK_LOCAL static void registerClip(std::string name, Factory factory)
    {
        current().addClip(std::move(name), std::move(factory));
    }
    VK_LOCAL static void registerButton(std::string name, Factory factory)
    {
        current().addButton(std::move(name), std::move(factory));
    }
    VK_LOCAL static void registerPicture(std::string name, std::shared_ptr<SvgPicture> picture)
    {
        current().addPicture(std::move(name), std::move(picture));
    }
    VK_LOCAL static void registerSound(std::string name, LibrarySound sound)
    {
        current().addSound(std::move(name), std::move(sound));
    }
    VK_LOCAL static void registerFont(std::string name, std::string face)
    {
        current().addFont(std::move(name), std::move(face));
    }
    template <class T = DisplayObject> VK_LOCAL static std::shared_ptr<T> create(std::string_view name)
    {
        return current().make<T>(name);
    }
    VK_LOCAL static std::optional<LibrarySound> findSound(std::string_view name) { return current().sound(name); }

private:
    struct Entry {
        Kind kind;
        Factory factory;
        std::shared_ptr<SvgPicture> picture;
        LibrarySound sound;
        std::string fontFace;
    };
    const Entry* find(std::string_view name) const;
    void put(std::string name, Entry entry);

    std::string m_name;
    Library* m_fallback;
    std::map<std::string, Entry, std::less<>> m_entries;
};

} // namespace platform
