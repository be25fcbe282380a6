#pragma once

#include "platform/DisplayObject.h"
#include "platform/Filters.h"
#include "platform/Geometry.h"
#include "platform/Stage.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Bitmap;
class BitmapData;
class DisplayObject;
class Graphics;
class SimpleButton;

// One picture that the renderer keeps from frame to frame: a pixel buffer, the device rectangle
// it covered when it was drawn, and the translation of the object then. Its bytes count against
// a shared budget; when the budget runs out the pictures used longest ago give their pixels
// back, and their owners draw them afresh the next time.
class CacheEntry {
public:
    CacheEntry() = default;
    ~CacheEntry();
    CacheEntry(const CacheEntry&) = delete;
    CacheEntry& operator=(const CacheEntry&) = delete;

    cairo_surface_t* surface() const { return m_surface; }
    bool hasPixels() const { return m_surface != nullptr; }
    // Makes a cleared buffer of the given size, reusing the old one when it fits. Fails when the
    // budget cannot make room; a `mandatory` buffer (one the frame cannot do without) is made all
    // the same and counted.
    bool allocate(int width, int height, cairo_format_t format, bool mandatory);
    void release();
    // Marks the entry as used in the current pass, so that the budget keeps it.
    void markUsed();

    IntRect rect; // device pixels the buffer covers
    IntRect valid; // the part of `rect` that is exact (filters near the edge of a window are not)
    double tx = 0; // the object's translation when the picture was drawn
    double ty = 0;

private:
    friend class CacheBudget;
    cairo_surface_t* m_surface = nullptr;
    std::size_t m_bytes = 0;
    std::uint64_t m_lastUsed = 0;
    CacheEntry* m_prev = nullptr; // least recently used list, oldest first
    CacheEntry* m_next = nullptr;
};

// Keeps the bytes of all cache entries under a limit.
class CacheBudget {
public:
    static CacheBudget& instance();
    std::size_t bytes() const { return m_bytes; }
    std::size_t limit() const { return m_limit; }
    void setLimit(std::size_t bytes);
    // A pass is one render of the stage or one draw into a bitmap; entries used in the running
    // pass are not taken back.
    std::uint64_t beginPass() { return ++m_pass; }
    std::uint64_t pass() const { return m_pass; }
    // Takes pixels back from the oldest entries until `wanted` more bytes fit; false when that
    // is not possible.
    bool makeRoom(std::size_t wanted);
    void add(CacheEntry& e, std::size_t bytes);
    void remove(CacheEntry& e);
    void touch(CacheEntry& e);
    void releaseAll();

private:
    std::size_t m_bytes = 0;
    std::size_t m_limit = std::size_t(96) << 20;
    std::uint64_t m_pass = 1;
    CacheEntry* m_oldest = nullptr;
    CacheEntry* m_newest = nullptr;
};

// Something outside an object's own subtree that its cached picture depends on: the pixels of a
// bitmap it shows, where a mask stands relative to the object it masks, or a tree that content
// draws as part of itself (a button's picture).
struct RenderDep {
    enum class Kind { BitmapPixels, MaskPlacement, DrawnTree } kind = Kind::BitmapPixels;
    std::weak_ptr<BitmapData> bitmap;
    std::uint64_t revision = 0; // of the bitmap or the drawn tree, or the mask's subtree signature
    // The mask, or the drawn tree, and for a mask the object it masks.
    std::weak_ptr<const void> objectAlive;
    const DisplayObject* object = nullptr;
    std::weak_ptr<const void> maskedAlive;
    const DisplayObject* masked = nullptr;
    Matrix relative;

    static RenderDep forBitmap(const std::shared_ptr<BitmapData>& data);
    static RenderDep forMask(const DisplayObject& masked, const DisplayObject& mask);
    static RenderDep forDrawnTree(const DisplayObject& root);
    bool stillHolds() const;
};

std::uint64_t hashMix(std::uint64_t h, std::uint64_t v);
// Changes whenever what an object's subtree draws changes, but not with the object's own
// transform, alpha or visibility.
std::uint64_t subtreeSignature(const DisplayObject& o);

// Where a mask stands relative to the object it masks.
Matrix maskRelative(const DisplayObject& masked, const DisplayObject& mask);

struct ContentKey {
    std::uint64_t revision = 0;
    std::uint64_t extra = 0;
    double a = 0, b = 0, c = 0, d = 0;
    StageQuality quality = StageQuality::High;
    bool set = false;
    friend bool operator==(const ContentKey&, const ContentKey&) = default;
};

struct PictureKey {
    std::uint64_t signature = 0;
    double a = 0, b = 0, c = 0, d = 0;
    StageQuality quality = StageQuality::High;
    unsigned flags = 0;
    FilterList filters;
    ColorTransform color;
    bool set = false;
    friend bool operator==(const PictureKey&, const PictureKey&) = default;
};

// Tells content that changes every frame from content that changed once. After changes in two
// draws running, the content counts as changing and is drawn straight, without a cache; it is
// cached again once it has held still for two draws, so that one still frame in the middle of an
// animation does not rasterise what the next frame throws away.
struct ChangeTracker {
    int changes = 0;
    int still = 0;
    bool changing = false;
    void note(bool changed)
    {
        changes = changed ? changes + 1 : 0;
        still = changed ? 0 : still + 1;
        if (changes >= 2)
            changing = true;
        else if (still >= 2)
            changing = false;
    }
};

// What a stage renderer showed of one object in the last frame it drew, so that the next frame can
// tell which pixels changed.
struct ShownRecord {
    struct Child {
        const DisplayObject* object = nullptr;
        std::weak_ptr<const void> alive;
        IntRect bounds;
    };
    std::uint64_t owner = 0; // the renderer that walked the object last
    bool drawn = false;
    bool picture = false;
    std::uint64_t treeRevision = 0;
    std::uint64_t contentRevision = 0;
    std::uint64_t contentOutside = 0; // what the content depends on outside the tree
    std::uint64_t maskOutside = 0; // where the mask stood and what it was
    std::uint64_t subtreeOutside = 0; // a picture's whole subtree of such dependencies
    Matrix matrix;
    double alpha = 1;
    ColorTransform color;
    BlendMode blend = BlendMode::Normal;
    IntRect clip; // what the masks of the ancestors let through
    IntRect bounds; // device pixels the subtree painted, within the clip and the screen
    IntRect contentBounds;
    std::vector<Child> children; // in drawing order; none for a picture
};

// What the renderer keeps for one display object (in DisplayObject::renderCache).
struct RenderNode {
    enum class Kind { Generic, Graphic, Bitmap, Button };
    Kind kind = Kind::Generic;
    const Graphics* graphics = nullptr;
    const Bitmap* bitmap = nullptr;
    const SimpleButton* button = nullptr; // its picture is drawn as if it were a child

    // Bounds of what the subtree paints, in the object's own coordinates, plus the device pixels
    // that strokes and filters can reach beyond them. Valid for one tree revision.
    std::uint64_t boundsRevision = 0;
    std::uint64_t boundsPicture = 0; // a button's picture and its revision
    Rect subtreeLocal;
    double subtreePad = 0;
    Rect contentLocal;
    double contentPad = 0;
    bool hasContent = false;

    // What a Graphics drawing holds that the renderer wants to know, for one content revision.
    std::uint64_t analysisRevision = 0;
    double strokeLocalPad = 0;
    double strokeDevicePad = 0;
    std::vector<std::weak_ptr<BitmapData>> fillBitmaps;
    bool isRectangle = false; // one plain filled rectangle, usable as a clip when it masks
    Rect rectangle;

    // The object's own drawing, rasterised for one linear transform.
    CacheEntry content;
    ContentKey contentKey;
    ContentKey lastContentKey;
    ChangeTracker contentChanges;
    std::vector<RenderDep> contentDeps;

    // Whether anything in the subtree depends on something outside the tree (bitmap pixels, a
    // mask, a button's picture, trees that content draws), for one tree revision and epoch.
    std::uint64_t outsideRevision = 0;
    std::uint64_t outsideEpoch = 0;
    bool subtreeOutside = false;
    ShownRecord shown;

    // The whole subtree with its filters, colour transform and mask.
    CacheEntry picture;
    PictureKey pictureKey;
    PictureKey lastPictureKey;
    ChangeTracker pictureChanges;
    std::vector<RenderDep> pictureDeps;
};

RenderNode& renderNodeOf(const DisplayObject& o);

// Gives back the pixels the renderer keeps for `root` and everything below it (the states of its
// buttons too), for a tree that will not be shown again soon: a screen on its way out. Drawn
// again, the tree is rasterised afresh.
VK_API void releaseRenderCaches(const DisplayObject& root);

// The picture a button shows now, which the renderer draws in the button's coordinates like a
// child; null for other objects and for a hidden picture.
const DisplayObject* buttonPicture(const RenderNode& n);

// While an object's content draws, trees that it draws through renderDisplayObject note here
// what they depended on, so that the object's cached picture can tell when they change.
std::vector<RenderDep>*& contentDependencies();

// Counters for tests and benchmarks.
struct RenderCounters {
    std::uint64_t contentRasterised = 0;
    std::uint64_t contentBlits = 0;
    std::uint64_t directDraws = 0;
    std::uint64_t picturesRendered = 0;
    std::uint64_t pictureBlits = 0;
    std::uint64_t framesSkipped = 0;
};
RenderCounters& renderCounters();
// Moves on whenever some object's content starts or stops drawing trees of its own, which the
// tree revisions do not tell.
std::uint64_t& outsideDependencyEpoch();
bool& renderCachingEnabled();

} // namespace platform
