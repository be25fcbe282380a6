/*
 * Loads a module file from the application folder by its address and shows it as a child. The
 * constructor listens for completion before it starts the load; onComplete then gives up this
 * object's own hold on the loader. Leaving the stage removes the child, finished or not.
 */
#include "vk/LoadMovie.h"

#include "platform/Event.h"
#include "platform/Files.h"
#include "vk/Load_Module.h"

namespace vk {

// A space (0x20) becomes "%20", and the two UTF-8 bytes C3 A9 become "%C3%A9".
std::string LoadMovie::escape(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The bytes must be unsigned: a negative char would give a negative index into kHex.
    for (unsigned char c : text) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '@' || c == '-'
            || c == '_' || c == '.' || c == '*' || c == '+' || c == '/';
        if (keep) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

LoadMovie::LoadMovie(const std::string& filename)
    : m_ldr(std::make_shared<platform::ModuleLoader>())
{
    m_ldr->setName("ldr");
    m_completeListener = m_ldr->addEventListener(
        platform::Event::COMPLETE, [this](platform::Event& e) { onComplete(e); }, lifetime());
    m_ldr->load(platform::File::applicationDirectory().url() + "/" + escape(moduleFileName(filename)));
    addChild(m_ldr);
    m_removedListener = on(platform::Event::REMOVED_FROM_STAGE, this, &LoadMovie::onRemovedFromStage);
}

LoadMovie::~LoadMovie() = default;

void LoadMovie::onComplete(platform::Event&)
{
    if (!m_ldr)
        return;
    m_ldr->removeEventListener(platform::Event::COMPLETE, m_completeListener);
    m_ldr.reset();
}

void LoadMovie::onRemovedFromStage(platform::Event&)
{
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, m_removedListener);
    if (m_ldr)
        m_ldr->removeEventListener(platform::Event::COMPLETE, m_completeListener);
    // Found by name, because m_ldr is already null once the load has completed.
    if (auto loader = getChildByName("ldr"))
        removeChild(loader);
    m_ldr.reset();
}

} // namespace vk
