#pragma once

#include "platform/EventDispatcher.h"
#include "platform/Export.h"
#include "platform/Filters.h"
#include "platform/Geometry.h"

#include <memory>
#include <string>

namespace platform {

class DisplayObjectContainer;
class Stage;
struct RenderContext;

enum class BlendMode { Normal, Multiply, Screen, Add, Erase, Alpha, Layer };

// A node of the display tree. Its parent owns it (by shared_ptr); it knows its parent only by a
// plain pointer that is cleared when it is removed, so nothing keeps a removed object alive.
class VK_API DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    std::shared_ptr<DisplayObject> sharedFromThis();

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    double x() const { return m_x; }
    double y() const { return m_y; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    double rotation() const { return m_rotation; } // degrees, clockwise
    double alpha() const { return m_alpha; }
    bool visible() const { return m_visible; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);

    // The transform into the parent's coordinates. A matrix with shear is kept as it is; setting
    // a scale or the rotation afterwards rebuilds it from the parts.
    Matrix matrix() const;
    void setMatrix(const Matrix& m);
    // The transform into stage coordinates.
    Matrix concatenatedMatrix() const;

    const ColorTransform& colorTransform() const { return m_colorTransform; }
    void setColorTransform(const ColorTransform& ct);
    const FilterList& filters() const { return m_filters; }
    void setFilters(FilterList filters);
    BlendMode blendMode() const { return m_blendMode; }
    void setBlendMode(BlendMode m);

    // The object is drawn clipped to what the mask draws. The mask need not be on the display
    // tree; a mask itself is never drawn.
    const std::shared_ptr<DisplayObject>& mask() const { return m_mask; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool isMask() const { return m_maskUsers > 0; }

    bool cacheAsBitmap() const { return m_cacheAsBitmap; }
    void setCacheAsBitmap(bool v);

    // Size of the bounds in the parent's coordinates; setting it scales the object (objects with a
    // box of their own, such as text fields, size the box instead).
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);
    Rect getBounds(const DisplayObject* targetSpace) const;

    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Stage coordinates. With shapeFlag the point must fall on drawn content, else within bounds.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;

    DisplayObjectContainer* parent() const { return m_parent; }
    Stage* stage() const;
    // The topmost ancestor below the stage (the object itself when it has no parent).
    DisplayObject* root() const;
    bool onStage() const { return stage() != nullptr; }

    // Pointer targets: objects that cannot be targets (shapes, bitmaps) pass hits to their parent.
    virtual bool isInteractive() const { return false; }
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool v) { m_mouseEnabled = v; }

    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }

    bool dispatchEvent(Event& event) override;
    using EventDispatcher::dispatchEvent;

    // What the object itself draws, in its own coordinates (children not included).
    virtual Rect contentBounds() const { return {}; }
    // Whether a point in its own coordinates falls on what the object itself draws.
    virtual bool hitTestContent(Point local) const { return false; }
    // Draws the object's own content; the context's matrix is already applied.
    virtual void renderContent(RenderContext& ctx) const { }
    // Whether the content, drawn under the device matrix `m`, is a copy of pixels the object
    // keeps itself, on whole pixels and at their own size: the renderer then keeps no second copy.
    virtual bool drawsOwnPixelsAsTheyAre(const Matrix& m) const { return false; }
    // The device pixels that the content, drawn under the device matrix `m` at full alpha, covers
    // with opaque colour, hiding whatever was drawn there before; empty when it is not known.
    virtual IntRect opaqueDevicePixels(const Matrix& m) const { return {}; }

    // Change tracking for cached pictures: the content revision moves when what this object
    // draws changes, the tree revision when anything in its subtree (or its transform) changes.
    std::uint64_t contentRevision() const { return m_contentRevision; }
    std::uint64_t treeRevision() const { return m_treeRevision; }
    void invalidateContent();
    void invalidateTree();

    // The renderer's per-object cache; nothing else touches it.
    mutable std::shared_ptr<void> renderCache;

protected:
    friend class DisplayObjectContainer;
    void setParent(DisplayObjectContainer* p) { m_parent = p; }
    Rect boundsWith(const Matrix& toTarget) const;
    bool hitTestShape(Point stage) const;

private:
    void transformChanged();

    std::string m_name;
    double m_x = 0, m_y = 0, m_scaleX = 1, m_scaleY = 1, m_rotation = 0;
    bool m_hasRawMatrix = false;
    Matrix m_rawMatrix;
    double m_alpha = 1;
    bool m_visible = true;
    bool m_mouseEnabled = true;
    bool m_cacheAsBitmap = false;
    ColorTransform m_colorTransform;
    FilterList m_filters;
    BlendMode m_blendMode = BlendMode::Normal;
    std::shared_ptr<DisplayObject> m_mask;
    int m_maskUsers = 0;
    DisplayObjectContainer* m_parent = nullptr;
    std::uint64_t m_contentRevision = 1;
    std::uint64_t m_treeRevision = 1;
};

// Objects that can be the target of pointer and key events.
class VK_API InteractiveObject : public DisplayObject {
public:
    ~InteractiveObject() override;
    bool isInteractive() const override { return true; }
    bool doubleClickEnabled() const { return m_doubleClick; }
    void setDoubleClickEnabled(bool v) { m_doubleClick = v; }

private:
    bool m_doubleClick = false;
};

} // namespace platform
