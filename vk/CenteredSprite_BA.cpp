#include "vk/CenteredSprite_BA.h"

#include "platform/Bitmap.h"
#include "platform/Files.h"
#include "platform/ImageCodec.h"
#include "platform/Log.h"
#include "platform/Module.h"
#include "platform/Stage.h"
#include "vk/CustomEvent.h"

#include <cstdio>

namespace vk {

using namespace platform;

CenteredSprite_BA::CenteredSprite_BA(
    const std::string& filename, bool smooth, int widthMax, int heightMax, bool destroy)
    : m_imgsmoothing(smooth)
    , m_maxwidth(widthMax)
    , m_maxheight(heightMax)
    , m_destroybmp(destroy)
{
    on(Event::REMOVED_FROM_STAGE, this, &CenteredSprite_BA::onRemovedFromStage);
    auto bytes = File(filename).readAll();
    if (!bytes) {
        // The caller goes on with an empty clip; a missing picture is no reason to stop a game.
        platform::logf("picture: cannot read %s", filename.c_str());
        return;
    }
    m_ldr = std::make_shared<ImageDecoder>();
    m_ldr->on(Event::COMPLETE, this, &CenteredSprite_BA::onComplete);
    m_ldr->on(ErrorEvent::IO_ERROR, this, &CenteredSprite_BA::onFailed);
    if (m_maxwidth != -2)
        m_ldr->on(ProgressEvent::PROGRESS, this, &CenteredSprite_BA::onProgress);
    m_ldr->decode(bytes->takeBytes());
}

CenteredSprite_BA::~CenteredSprite_BA() { dropDecoder(); }

DisplayObject* CenteredSprite_BA::moduleRoot()
{
    // The main clip of the module that holds the clip: the object right below the module's
    // loader, or, for a clip of the host's own tree, the top of that tree below the stage. A clip
    // in a part that hangs nowhere (taken off, or not yet put in place) has no module.
    DisplayObject* o = this;
    while (auto* p = o->parent()) {
        if (dynamic_cast<ModuleLoader*>(p) || dynamic_cast<Stage*>(p))
            return o;
        o = p;
    }
    return nullptr;
}

void CenteredSprite_BA::onProgress(ProgressEvent& e)
{
    DisplayObject* root = moduleRoot();
    if (!root)
        return;
    // Counted in 32 bits, as the reports are.
    auto total = std::uint32_t(std::uint64_t(e.bytesTotal()));
    auto loaded = std::uint32_t(std::uint64_t(e.bytesLoaded()));
    std::uint32_t sizeGrowth = total - m_prevsize;
    std::uint32_t bytesGrowth = loaded - m_prevbytesread;
    m_prevsize = total;
    m_prevbytesread = loaded;
    if (total == loaded && total > 0 && m_ldr)
        m_ldr->removeEventListeners(ProgressEvent::PROGRESS);
    // The listeners of the root may take this clip away.
    auto keep = sharedFromThis();
    auto keepRoot = root->sharedFromThis();
    root->dispatchEvent(CustomEvent(CustomEvent::ONSENDSIZE, sizeGrowth));
    root->dispatchEvent(CustomEvent(CustomEvent::ONBYTESREAD, bytesGrowth));
}

void CenteredSprite_BA::onComplete(Event&)
{
    auto data = m_ldr ? m_ldr->bitmapData() : nullptr;
    dropDecoder();
    if (!data)
        return;
    m_bitmap = std::make_shared<Bitmap>(data, m_imgsmoothing);
    const double w = data->width();
    const double h = data->height();
    double scale = 1;
    if (m_maxwidth >= 0) {
        double ratioW = double(m_maxwidth) / w;
        double ratioH = double(m_maxheight) / h;
        scale = h * ratioW <= double(m_maxheight) ? ratioW : ratioH;
    }
    m_bitmap->setScale(scale);
    m_bitmap->setPosition(-w * scale / 2, -h * scale / 2);
    if (m_maxwidth == -2)
        setPosition(x() + w / 2, y() + h / 2);
    addChild(m_bitmap);
}

void CenteredSprite_BA::onFailed(Event&)
{
    // The decoder has said so on the debug output; the clip stays empty.
    dropDecoder();
}

void CenteredSprite_BA::dropDecoder()
{
    if (!m_ldr)
        return;
    m_ldr->removeListenersOwnedBy(lifetime());
    m_ldr->close();
    m_ldr.reset();
}

void CenteredSprite_BA::onRemovedFromStage(Event& e)
{
    if (e.target() != this || m_removedOnce)
        return;
    m_removedOnce = true;
    removeListenersOwnedBy(lifetime());
    dropDecoder();
    if (m_destroybmp)
        DestroyBitmap();
}

void CenteredSprite_BA::DestroyBitmap()
{
    if (!m_bitmap)
        return;
    if (m_bitmap->parent() == this)
        removeChild(m_bitmap.get());
    m_bitmap.reset();
}

} // namespace vk
