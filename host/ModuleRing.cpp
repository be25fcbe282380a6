#include "host/ModuleRing.h"

#include "platform/Module.h"
#include "platform/RenderCache.h"
#include "platform/Sound.h"

namespace host {

ModuleRing::ModuleRing(platform::DisplayObjectContainer& parent, std::function<void(std::shared_ptr<void>)> retire)
    : m_parent(parent)
    , m_retire(std::move(retire))
{
}

void ModuleRing::ensure()
{
    if (m_slots.empty())
        m_slots.assign(kSize, nullptr);
}

void ModuleRing::reset() { m_slots.assign(kSize, nullptr); }

void ModuleRing::makeTimer()
{
    m_discardTimer = std::make_shared<platform::Timer>(kDiscardDelayMs, 0);
    m_discardTimer->on(platform::TimerEvent::TIMER, this, &ModuleRing::onDiscard);
}

std::shared_ptr<vk::Load_Module> ModuleRing::startWith(const std::string& path)
{
    ensure();
    m_index = 0;
    if (m_discardTimer)
        m_discardTimer->stop();
    makeTimer();
    discard(0);
    m_slots[0] = m_parent.addChild(std::make_shared<vk::Load_Module>(path));
    return m_slots[0];
}

std::shared_ptr<vk::Load_Module> ModuleRing::load(const std::string& path, bool frombytes)
{
    ensure();
    m_index = (m_index + 1) % kSize;
    // A slot reused within one discard window still holds a shown module: it goes now, so that
    // no module is left on the display tree without a slot that would ever discard it.
    discard(m_index);
    // The new module makes its pictures as it starts, and the pictures the renderer kept of the
    // old one would be held beside them for nothing: they go now (drawn again before the new one
    // has come, the old screen makes them afresh).
    for (auto& slot : m_slots)
        if (slot)
            platform::releaseRenderCaches(*slot);
    m_slots[m_index] = m_parent.addChild(std::make_shared<vk::Load_Module>(path, frombytes));
    if (auto loader = m_slots[m_index]->ldr) {
        std::weak_ptr<vk::Load_Module> weak = m_slots[m_index];
        loader->addEventListener(
            platform::Event::COMPLETE, [this, weak](platform::Event&) { coverOthers(weak.lock()); }, lifetime());
    }
    if (!m_discardTimer)
        makeTimer();
    m_discardTimer->start();
    return m_slots[m_index];
}

void ModuleRing::discardAll()
{
    if (m_discardTimer) {
        m_discardTimer->stop();
        m_discardTimer->removeAllEventListeners();
        m_discardTimer.reset();
    }
    m_index = (m_index + 1) % kSize;
    for (int i = 0; i < int(m_slots.size()); ++i)
        discard(i);
    m_slots.clear();
}

std::shared_ptr<vk::Load_Module> ModuleRing::current() const
{
    if (m_slots.empty() || m_index < 0 || m_index >= int(m_slots.size()))
        return nullptr;
    return m_slots[m_index];
}

void ModuleRing::onDiscard(platform::TimerEvent&)
{
    if (m_discardTimer)
        m_discardTimer->stop();
    for (int i = 0; i < int(m_slots.size()); ++i)
        if (i != m_index)
            discard(i);
}

void ModuleRing::coverOthers(const std::shared_ptr<vk::Load_Module>& shown)
{
    if (!shown || current() != shown)
        return;
    // Every screen fills the whole screen from its first frame, so the modules it replaces are
    // out of sight from now on, although they stay until the discard. Drawn on beneath it, they
    // would keep their pictures alive next to those of the new screen, and the two screens'
    // pictures together are the most memory the application ever holds.
    for (auto& slot : m_slots)
        if (slot && slot != shown) {
            slot->setVisible(false);
            platform::releaseRenderCaches(*slot);
        }
}

void ModuleRing::discard(int slot)
{
    if (slot < 0 || slot >= int(m_slots.size()) || !m_slots[slot])
        return;
    auto clip = std::move(m_slots[slot]);
    m_retire(clip);
    if (auto loader = clip->ldr) {
        m_retire(loader);
        if (auto content = loader->content()) {
            m_retire(content);
            content->stop();
        }
        // Every channel this module opened, also one it let go of, and those of the modules it
        // showed inside it; it opens none from now on. Its timers, frames and listeners go with
        // its objects.
        if (const auto& scope = loader->scope())
            platform::SoundMixer::stopScope(*scope);
        loader->unload();
        clip->removeChild(loader);
        loader->unload();
    }
    clip->ldr.reset();
    clip->setMask(nullptr);
    m_parent.removeChild(clip);
}

} // namespace host
