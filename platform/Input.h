#pragma once

#include "platform/Export.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class DisplayObject;
class DisplayObjectContainer;
class InteractiveObject;
class Stage;

enum class Cursor { Arrow, Hand };

// Pointer targets other than sprites (buttons) that show the hand cursor say so through this.
class VK_API CursorHint {
public:
    virtual ~CursorHint();
    virtual bool showsHandCursor() const = 0;
};

// The object that takes a pointer at `stagePoint` (design coordinates) below `root`, searched from
// the top of the drawing down; null when the pointer falls on nothing that takes it.
//
// Invisible objects and masks are never hit, and a point outside an object's mask hits nothing of
// it. Shapes and bitmaps give their hits to the container they are drawn in. A container whose
// mouseChildren is off takes the hits of its whole subtree; a sprite with a hit area is hit where
// the hit area is instead of where it draws. An object whose mouseEnabled is off lets the pointer
// through what it draws itself to whatever lies beneath, while its interactive children still
// take hits.
VK_API InteractiveObject* findPointerTarget(DisplayObjectContainer& root, Point stagePoint);

// Turns pointer and key input, already in design coordinates and key codes, into events on the
// display tree: pointer events with hover tracking, dragging and clicks, keys through the
// application's key chain to the focused object, typed text to the focused object.
class VK_API Input {
public:
    explicit Input(Stage& stage);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Called right after an input event whose listeners asked for a render (requestRender), so
    // that what they changed shows before the next frame.
    void setRenderNow(std::function<void()> renderNow) { m_renderNow = std::move(renderNow); }

    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    bool pointerIsDown() const { return m_down; }
    // The mouse wheel turned by `notches` (positive away from the user) where the pointer is.
    void wheel(double notches);
    // The cursor for the object under the pointer: the hand over a button.
    Cursor cursor() const { return m_cursor; }

    void keyDown(std::uint32_t keyCode, std::uint32_t charCode = 0);
    void keyUp(std::uint32_t keyCode, std::uint32_t charCode = 0);
    // Text typed on the keyboard (UTF-8), for the focused object; dropped when nothing has focus.
    void textInput(const std::string& utf8);

private:
    InteractiveObject* targetAt(double x, double y);
    void movePointer(double x, double y);
    void updateHover(InteractiveObject* target, double x, double y);
    void sendMouse(InteractiveObject* target, const char* type, bool bubbles, double x, double y,
        DisplayObject* related = nullptr);
    void sendKey(const char* type, std::uint32_t keyCode, std::uint32_t charCode);
    void finishEvent();

    Stage& m_stage;
    std::function<void()> m_renderNow;
    bool m_down = false;
    std::weak_ptr<DisplayObject> m_downTarget;
    // The object under the pointer and every container around it, innermost first.
    std::vector<std::weak_ptr<DisplayObject>> m_hoverChain;
    Cursor m_cursor = Cursor::Arrow;
};

} // namespace platform
