/*
 * Loads a module into a child loader and removes that child when the movie itself leaves the
 * stage.
 */
#include "screens/intro/LayerLoader.h"

#include "platform/Event.h"
#include "platform/Files.h"

namespace intro {

LoadMovie::LoadMovie(const std::string& filename)
    : m_ldr(std::make_shared<platform::ModuleLoader>())
{
    m_ldr->setName("ldr");
    m_ldr->on(platform::Event::COMPLETE, this, &LoadMovie::onComplete);
    std::string file = filename;
    // "assets_swfs/clouds" becomes "assets_swfs/clouds.so"; a name with an extension is kept.
    if (platform::File(file).extension().empty())
        file += ".so";
    m_ldr->load(platform::File::applicationDirectory().resolvePath(file).nativePath());
    addChild(m_ldr);
    on(platform::Event::REMOVED_FROM_STAGE, this, &LoadMovie::onRemovedFromStage);
}

LoadMovie::~LoadMovie() = default;

void LoadMovie::onComplete(platform::Event&)
{
    if (!m_ldr)
        return;
    m_ldr->removeEventListeners(platform::Event::COMPLETE);
    // Only the member is emptied; the display tree still holds the loader, which is why
    // onRemovedFromStage looks it up by name.
    m_ldr.reset();
}

void LoadMovie::onRemovedFromStage(platform::Event& event)
{
    if (event.target() != this)
        return;
    removeEventListeners(platform::Event::REMOVED_FROM_STAGE);
    if (auto loader = getChildByName("ldr"))
        removeChild(loader);
    m_ldr.reset();
}

} // namespace intro
