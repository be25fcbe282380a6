/*
 * Keeps the pose and look of a display tree node, and answers questions about its geometry and
 * events by walking the tree. Setters store a changed value and then move the tree revision of the
 * object and its ancestors, which is how cached pictures learn that they are stale. Bounds and
 * shape tests go down through the children, while conversions to stage coordinates go up through
 * the parents. Events travel down from the top to the target and, if they bubble, back up.
 */
#include "platform/DisplayObject.h"

#include "platform/DisplayObjectContainer.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {
// Degrees in one radian: multiplying turns radians into degrees, dividing does the reverse.
constexpr double kDegrees = 180.0 / std::numbers::pi;
}

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject()
{
    // The mask may outlive this object, and would go on counting as a mask if its user count were
    // not lowered.
    if (m_mask)
        m_mask->m_maskUsers--;
}

// Gives null rather than throwing when no shared_ptr owns the object, as during construction.
std::shared_ptr<DisplayObject> DisplayObject::sharedFromThis()
{
    return std::static_pointer_cast<DisplayObject>(weak_from_this().lock());
}

// Setters that are given the value the object already has change nothing, and move no revision:
// code that sets its whole pose every frame (a figure, a tween that has arrived) must not make the
// renderer look again, nor redraw a filtered or masked picture around it.
void DisplayObject::transformChanged() { invalidateTree(); }

void DisplayObject::setX(double v)
{
    if (m_x == v)
        return;
    m_x = v;
    transformChanged();
}

void DisplayObject::setY(double v)
{
    if (m_y == v)
        return;
    m_y = v;
    transformChanged();
}

// Both coordinates change under one invalidation, where setX followed by setY could cause two.
void DisplayObject::setPosition(double x, double y)
{
    if (m_x == x && m_y == y)
        return;
    m_x = x;
    m_y = y;
    transformChanged();
}

void DisplayObject::setScaleX(double v)
{
    // While a raw matrix is in force an equal scale is still a change, because dropping that
    // matrix removes its shear. The other scale and the rotation then come from the parts
    // setMatrix worked out.
    if (!m_hasRawMatrix && m_scaleX == v)
        return;
    m_hasRawMatrix = false;
    m_scaleX = v;
    transformChanged();
}

void DisplayObject::setScaleY(double v)
{
    if (!m_hasRawMatrix && m_scaleY == v)
        return;
    m_hasRawMatrix = false;
    m_scaleY = v;
    transformChanged();
}

void DisplayObject::setScale(double v)
{
    if (!m_hasRawMatrix && m_scaleX == v && m_scaleY == v)
        return;
    m_hasRawMatrix = false;
    m_scaleX = m_scaleY = v;
    transformChanged();
}

void DisplayObject::setRotation(double degrees)
{
    // Kept within -180..180, as rotations read back.
    double r = std::fmod(degrees, 360.0);
    // fmod keeps the sign, leaving a value between -360 and 360 to fold once: 270 becomes -90 and
    // -190 becomes 170. Both 180 and -180 stay as they are.
    if (r > 180)
        r -= 360;
    else if (r < -180)
        r += 360;
    if (!m_hasRawMatrix && m_rotation == r)
        return;
    m_hasRawMatrix = false;
    m_rotation = r;
    transformChanged();
}

void DisplayObject::setAlpha(double v)
{
    if (m_alpha == v)
        return;
    m_alpha = v;
    invalidateTree();
}

void DisplayObject::setVisible(bool v)
{
    if (m_visible == v)
        return;
    m_visible = v;
    invalidateTree();
}

Matrix DisplayObject::matrix() const
{
    // Moving the object updates only m_x and m_y, so the translation inside the raw matrix may be
    // out of date and is replaced here.
    if (m_hasRawMatrix) {
        Matrix m = m_rawMatrix;
        m.tx = m_x;
        m.ty = m_y;
        return m;
    }
    return Matrix::box(m_scaleX, m_scaleY, m_rotation / kDegrees, m_x, m_y);
}

void DisplayObject::setMatrix(const Matrix& m)
{
    if (m_hasRawMatrix && m_rawMatrix.sameLinearPart(m) && m_x == m.tx && m_y == m.ty)
        return;
    m_rawMatrix = m;
    m_hasRawMatrix = true;
    m_x = m.tx;
    m_y = m.ty;
    // The parts are worked out so that the getters, and a later setScaleX or setRotation, have
    // values to go on. Lengths cannot show mirroring, so a negative determinant puts the sign on
    // the vertical scale: a horizontal flip (a = -1, d = 1) reads back as scales 1 and -1 with a
    // rotation of 180.
    m_scaleX = std::hypot(m.a, m.b);
    m_scaleY = std::hypot(m.c, m.d);
    if (m.determinant() < 0)
        m_scaleY = -m_scaleY;
    m_rotation = std::atan2(m.b, m.a) * kDegrees;
    transformChanged();
}

Matrix DisplayObject::concatenatedMatrix() const
{
    // The order matters: the object's own transform applies first, then each parent's, going
    // outwards.
    Matrix m = matrix();
    for (const DisplayObject* p = m_parent; p; p = p->m_parent)
        m = m.then(p->matrix());
    return m;
}

void DisplayObject::setColorTransform(const ColorTransform& ct)
{
    if (m_colorTransform == ct)
        return;
    m_colorTransform = ct;
    invalidateTree();
}

void DisplayObject::setFilters(FilterList filters)
{
    if (m_filters == filters)
        return;
    m_filters = std::move(filters);
    invalidateTree();
}

void DisplayObject::setBlendMode(BlendMode m)
{
    if (m_blendMode == m)
        return;
    m_blendMode = m;
    invalidateTree();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask)
{
    if (m_mask == mask)
        return;
    // The counts on the old and new mask must follow every change of m_mask, since isMask relies
    // on them. Passing null just releases the old one.
    if (m_mask)
        m_mask->m_maskUsers--;
    m_mask = std::move(mask);
    if (m_mask)
        m_mask->m_maskUsers++;
    invalidateTree();
}

void DisplayObject::setCacheAsBitmap(bool v)
{
    if (m_cacheAsBitmap == v)
        return;
    m_cacheAsBitmap = v;
    invalidateTree();
}

// Each child gets the whole transform to the target, so its content is mapped there directly
// instead of through a box around a box, which could grow under rotation. Invisible children count
// as well.
Rect DisplayObject::boundsWith(const Matrix& toTarget) const
{
    Rect r = toTarget.mapRect(contentBounds());
    if (auto* c = asContainer())
        for (auto& child : c->children())
            r = r.united(child->boundsWith(child->matrix().then(toTarget)));
    return r;
}

// A null target means the coordinates of the top of the tree. For another object the path goes up
// to the top and back down through that object's inverse.
Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const
{
    Matrix toTarget;
    if (targetSpace != this) {
        toTarget = concatenatedMatrix();
        if (targetSpace)
            toTarget = toTarget.then(targetSpace->concatenatedMatrix().inverted());
    }
    Rect r = boundsWith(toTarget);
    // With nothing to measure, the result still tells where the object is: its origin in the
    // target space, with zero size.
    if (r.isEmpty() && r.width == 0 && r.height == 0) {
        Point o = toTarget.apply({ 0, 0 });
        return { o.x, o.y, 0, 0 };
    }
    return r;
}

double DisplayObject::width() const { return boundsWith(matrix()).width; }
double DisplayObject::height() const { return boundsWith(matrix()).height; }

void DisplayObject::setWidth(double w)
{
    // Measured under the identity matrix, so the present scale does not enter: an own width of 50
    // set to 100 gives a scale of 2. An object without width is left alone, as there is nothing to
    // divide by.
    double own = boundsWith(Matrix()).width;
    if (own > 0)
        setScaleX(w / own);
}

void DisplayObject::setHeight(double h)
{
    double own = boundsWith(Matrix()).height;
    if (own > 0)
        setScaleY(h / own);
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

// The point stays in stage coordinates on the way down, and each object converts it for itself.
// The first hit ends the search.
bool DisplayObject::hitTestShape(Point stagePoint) const
{
    Point local = globalToLocal(stagePoint);
    if (hitTestContent(local))
        return true;
    if (auto* c = asContainer())
        for (auto& child : c->children())
            if (child->hitTestShape(stagePoint))
                return true;
    return false;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const
{
    if (!shapeFlag)
        return getBounds(nullptr).contains(stageX, stageY);
    return hitTestShape({ stageX, stageY });
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const
{
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

Stage* DisplayObject::stage() const
{
    const DisplayObject* top = this;
    while (top->m_parent)
        top = top->m_parent;
    return const_cast<Stage*>(dynamic_cast<const Stage*>(top));
}

// Stops one step below a stage. In a tree without one it returns the topmost ancestor, and a stage
// returns itself.
DisplayObject* DisplayObject::root() const
{
    const DisplayObject* top = this;
    while (top->m_parent && !dynamic_cast<const Stage*>(top->m_parent))
        top = top->m_parent;
    return const_cast<DisplayObject*>(top);
}

bool DisplayObject::dispatchEvent(Event& event)
{
    // Every object that listens for frames hears each frame on its own: the event has no way
    // through the ancestors, and looking for one each frame for each object costs a walk to the
    // stage.
    if (event.type() == Event::ENTER_FRAME)
        return EventDispatcher::dispatchEvent(event);
    // The path is fixed before any listener runs, and holds the objects on it alive, so
    // listeners that change the tree change neither.
    std::vector<std::shared_ptr<EventDispatcher>> path;
    // Nearest parent first: for a target in A on the stage the path is A, stage. Capturing
    // therefore runs through it backwards and bubbling forwards.
    for (DisplayObject* p = m_parent; p; p = p->m_parent) {
        if (auto sp = p->weak_from_this().lock())
            path.push_back(std::move(sp));
    }
    // Keeps the target itself alive until the dispatch ends, even if a listener drops the last
    // other reference to it.
    auto self = weak_from_this().lock();
    event.beginDispatch(this);

    event.m_phase = EventPhase::Capturing;
    for (auto it = path.rbegin(); it != path.rend() && !event.propagationStopped(); ++it) {
        event.m_currentTarget = it->get();
        static_cast<DisplayObject*>(it->get())->notifyListeners(event, true);
    }
    // Propagation stopped while capturing also skips the target, and the bubbling loop then ends
    // at its first test.
    if (!event.propagationStopped()) {
        event.m_phase = EventPhase::AtTarget;
        event.m_currentTarget = this;
        notifyListeners(event, false);
    }
    if (event.bubbles()) {
        event.m_phase = EventPhase::Bubbling;
        for (auto it = path.begin(); it != path.end() && !event.propagationStopped(); ++it) {
            event.m_currentTarget = it->get();
            static_cast<DisplayObject*>(it->get())->notifyListeners(event, false);
        }
    }
    event.m_currentTarget = this;
    event.m_phase = EventPhase::None;
    return !event.isDefaultPrevented();
}

void DisplayObject::invalidateContent()
{
    m_contentRevision++;
    invalidateTree();
}

void DisplayObject::invalidateTree()
{
    // Ancestors are included because their cached pictures may contain this object.
    for (DisplayObject* p = this; p; p = p->m_parent)
        p->m_treeRevision++;
    // A mask may lie outside the display tree and has no link to the objects it clips, so the
    // stage's own revision is moved to make the change noticed.
    if (auto* s = Runtime::instance().stagePtr().get(); s && isMask())
        s->invalidateTree();
}

InteractiveObject::~InteractiveObject() = default;

} // namespace platform
