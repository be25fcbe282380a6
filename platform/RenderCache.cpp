/*
 * Keeps rendered pictures for reuse and tells when they have gone stale. A CacheEntry owns one
 * Cairo surface and, while it has one, is linked into the CacheBudget list, which runs from
 * longest unused to last used and is trimmed from the old end. Display objects carry a RenderNode
 * with their entries, and RenderDep records the revisions a picture was drawn from so that
 * stillHolds can compare them later. The budget, counters and caching switch are shared by the
 * whole process.
 */
#include "platform/RenderCache.h"

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/DisplayObject.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/Shape.h"
#include "platform/SimpleButton.h"

#include <cstring>

namespace platform {

// The budget list holds plain pointers to entries, so an entry has to unlink itself before it
// goes.
CacheEntry::~CacheEntry() { release(); }

// Gives the entry a cleared surface, reusing the old one when size and format match. A mandatory
// picture is made even when the budget has no room for it. On false the entry holds no surface,
// and its former picture is gone too.
bool CacheEntry::allocate(int width, int height, cairo_format_t format, bool mandatory)
{
    CacheBudget& budget = CacheBudget::instance();
    if (m_surface && cairo_image_surface_get_width(m_surface) == width
        && cairo_image_surface_get_height(m_surface) == height && cairo_image_surface_get_format(m_surface) == format) {
        cairo_surface_flush(m_surface);
        std::memset(cairo_image_surface_get_data(m_surface), 0,
            std::size_t(cairo_image_surface_get_stride(m_surface)) * height);
        cairo_surface_mark_dirty(m_surface);
        markUsed();
        return true;
    }
    release();
    int stride = cairo_format_stride_for_width(format, width);
    std::size_t bytes = std::size_t(stride) * height;
    if (!budget.makeRoom(bytes) && !mandatory)
        return false;
    // A new image surface starts cleared.
    m_surface = cairo_image_surface_create(format, width, height);
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        return false;
    }
    budget.add(*this, bytes);
    return true;
}

void CacheEntry::release()
{
    if (!m_surface)
        return;
    CacheBudget::instance().remove(*this);
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
}

void CacheEntry::markUsed()
{
    if (m_surface)
        CacheBudget::instance().touch(*this);
}

CacheBudget& CacheBudget::instance()
{
    // Never destroyed: cached pictures of objects that outlive static destruction still give
    // their bytes back to it.
    static CacheBudget* budget = new CacheBudget;
    return *budget;
}

void CacheBudget::setLimit(std::size_t bytes)
{
    m_limit = bytes;
    makeRoom(0);
}

// Drops the oldest pictures until `wanted` fits, but none used in the current pass. The list is in
// order of use, so the loop can stop at the first such entry. With a limit of 100, 90 held and 30
// wanted, dropping an oldest entry of 25 leaves 65 + 30 = 95, which fits. Each release unlinks the
// entry, which moves m_oldest on.
bool CacheBudget::makeRoom(std::size_t wanted)
{
    while (m_bytes + wanted > m_limit && m_oldest && m_oldest->m_lastUsed < m_pass)
        m_oldest->release();
    return m_bytes + wanted <= m_limit;
}

void CacheBudget::add(CacheEntry& e, std::size_t bytes)
{
    e.m_bytes = bytes;
    m_bytes += bytes;
    e.m_prev = m_newest;
    e.m_next = nullptr;
    if (m_newest)
        m_newest->m_next = &e;
    else
        m_oldest = &e;
    m_newest = &e;
    e.m_lastUsed = m_pass;
}

void CacheBudget::remove(CacheEntry& e)
{
    m_bytes -= e.m_bytes;
    e.m_bytes = 0;
    (e.m_prev ? e.m_prev->m_next : m_oldest) = e.m_next;
    (e.m_next ? e.m_next->m_prev : m_newest) = e.m_prev;
    e.m_prev = e.m_next = nullptr;
}

void CacheBudget::touch(CacheEntry& e)
{
    e.m_lastUsed = m_pass;
    if (m_newest == &e)
        return;
    // Saved first, because remove sets the entry's count to zero.
    std::size_t bytes = e.m_bytes;
    remove(e);
    add(e, bytes);
}

void CacheBudget::releaseAll()
{
    while (m_oldest)
        m_oldest->release();
}

std::uint64_t hashMix(std::uint64_t h, std::uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 29;
    return h;
}

// Children are mixed in by address and revision, in order, so swapping, replacing or reordering
// them changes the result. A button adds the state it is showing.
std::uint64_t subtreeSignature(const DisplayObject& o)
{
    // A child's tree revision moves with anything in it and with its own transform; the
    // object's own transform is left out.
    std::uint64_t h = hashMix(0, o.contentRevision());
    if (auto* c = o.asContainer())
        for (auto& child : c->children())
            h = hashMix(hashMix(h, reinterpret_cast<std::uintptr_t>(child.get())), child->treeRevision());
    if (auto* b = dynamic_cast<const SimpleButton*>(&o); b && b->currentState())
        h = hashMix(
            hashMix(h, reinterpret_cast<std::uintptr_t>(b->currentState().get())), b->currentState()->treeRevision());
    return h;
}

RenderDep RenderDep::forBitmap(const std::shared_ptr<BitmapData>& data)
{
    RenderDep d;
    d.kind = Kind::BitmapPixels;
    d.bitmap = data;
    d.revision = data->revision();
    return d;
}

// Maps the mask's coordinates into those of the masked object, so moving both together changes
// nothing: a mask at x 30 over an object at x 10 gives 20, and so does 35 over 15.
Matrix maskRelative(const DisplayObject& masked, const DisplayObject& mask)
{
    return mask.concatenatedMatrix().then(masked.concatenatedMatrix().inverted());
}

RenderDep RenderDep::forMask(const DisplayObject& masked, const DisplayObject& mask)
{
    RenderDep d;
    d.kind = Kind::MaskPlacement;
    d.maskedAlive = masked.lifetime();
    d.objectAlive = mask.lifetime();
    d.masked = &masked;
    d.object = &mask;
    d.revision = subtreeSignature(mask);
    d.relative = maskRelative(masked, mask);
    return d;
}

RenderDep RenderDep::forDrawnTree(const DisplayObject& root)
{
    RenderDep d;
    d.kind = Kind::DrawnTree;
    d.objectAlive = root.lifetime();
    d.object = &root;
    d.revision = root.treeRevision();
    return d;
}

// The lifetime tokens are checked before the plain pointers are followed, since the objects may be
// gone. A drawn tree is compared by treeRevision, which counts its own transform; a mask's
// placement is compared through the relative matrix instead.
bool RenderDep::stillHolds() const
{
    if (kind == Kind::DrawnTree)
        return !objectAlive.expired() && object->treeRevision() == revision;
    if (kind == Kind::BitmapPixels) {
        auto data = bitmap.lock();
        return data && data->revision() == revision;
    }
    if (maskedAlive.expired() || objectAlive.expired())
        return false;
    return subtreeSignature(*object) == revision && maskRelative(*masked, *object) == relative;
}

// The type tests run once per object, and their result stays in renderCache. The cast is
// unchecked, so nothing but a RenderNode may be stored there. A MovieClip is caught by the Sprite
// test.
RenderNode& renderNodeOf(const DisplayObject& o)
{
    if (auto* n = static_cast<RenderNode*>(o.renderCache.get()))
        return *n;
    auto node = std::make_shared<RenderNode>();
    if (auto* shape = dynamic_cast<const Shape*>(&o)) {
        node->kind = RenderNode::Kind::Graphic;
        node->graphics = &shape->graphics();
    } else if (auto* sprite = dynamic_cast<const Sprite*>(&o)) {
        node->kind = RenderNode::Kind::Graphic;
        node->graphics = &sprite->graphics();
    } else if (auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
        node->kind = RenderNode::Kind::Bitmap;
        node->bitmap = bitmap;
    } else if (auto* button = dynamic_cast<const SimpleButton*>(&o)) {
        node->kind = RenderNode::Kind::Button;
        node->button = button;
    }
    RenderNode& ref = *node;
    o.renderCache = std::move(node);
    return ref;
}

// Where a draw in progress collects what its content depends on; null when nobody is collecting,
// as renderDisplayObject checks. It is one pointer for the process, not one per thread.
std::vector<RenderDep>*& contentDependencies()
{
    static std::vector<RenderDep>* current = nullptr;
    return current;
}

// Keys are reset along with the surfaces, so that no key still matches a picture that is gone. A
// button's up, over and down states are all visited, shown or not.
void releaseRenderCaches(const DisplayObject& root)
{
    if (auto* n = static_cast<RenderNode*>(root.renderCache.get())) {
        n->content.release();
        n->contentKey = {};
        n->picture.release();
        n->pictureKey = {};
    }
    if (auto* container = root.asContainer())
        for (const auto& child : container->children())
            releaseRenderCaches(*child);
    if (auto* button = dynamic_cast<const SimpleButton*>(&root))
        for (const auto* state : { &button->upState(), &button->overState(), &button->downState() })
            if (*state)
                releaseRenderCaches(**state);
}

const DisplayObject* buttonPicture(const RenderNode& n)
{
    if (!n.button)
        return nullptr;
    const auto& state = n.button->currentState();
    return state && state->visible() ? state.get() : nullptr;
}

RenderCounters& renderCounters()
{
    static RenderCounters counters;
    return counters;
}

std::uint64_t& outsideDependencyEpoch()
{
    static std::uint64_t epoch = 1;
    return epoch;
}

// This is just the flag: setRenderCaching also drops the cached pictures when it turns caching
// off.
bool& renderCachingEnabled()
{
    static bool enabled = true;
    return enabled;
}

} // namespace platform
