#pragma once

#include "platform/Export.h"
#include "platform/Library.h"
#include "platform/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class KeyboardEvent;
class MouseEvent;
class MovieClip;
class TextField;
class TouchScroller;
}

namespace vk {

// An editable drop-down list: a one-line text box the child can type into, and a list of fixed
// entries below it that scrolls by touch. Picking an entry copies it into the box; releasing
// Enter in the box submits what was typed. The owner reads `combovalue` and `comboidx` when
// SELECT (Event::SELECT) arrives:
//  - 300 ms after a pick, when dispatchSelected is true (a quicker second pick restarts the
//    wait, so only the last pick is told);
//  - at once when Enter is released in the box, whatever dispatchSelected is.
//
// The widget builds itself from three clips of the library it is given (`dropdowneditbox`,
// `dropdowncomboPanel`, `dropdownlistitem`; default art lives in the global library) when it is
// first put on the stage, and tears itself down when it is taken off: no SELECT follows then,
// and putting it back builds nothing. To change the entries, make a new one.
class VK_API dropdowncomboBox : public platform::Sprite {
public:
    // Any platform other than "DESKTOP" gets the touch settings of the scroller.
    dropdowncomboBox(std::string_view items, std::string currValue, std::string platform = "DESKTOP",
        double cwidth = 405, bool dispatchSelected = true, platform::Library& library = platform::Library::current());
    ~dropdowncomboBox() override;

    // The current value: currValue at first, the box's whole text after every key release in it,
    // the entry's text after a pick.
    std::string combovalue;
    // The index of the entry last picked, -1 until then; typing never changes it.
    int comboidx = -1;

    // Hides the list. Raises nothing and changes no value; a pick waiting for its timer still
    // completes.
    void closelist();

    // What the widget was made with and what it shows; for its owners' tests.
    const std::vector<std::string>& entries() const { return m_entries; }
    bool isListOpen() const;
    const std::shared_ptr<platform::TouchScroller>& scroller() const { return m_scroller; }
    const std::shared_ptr<platform::Sprite>& list() const { return m_list; }

    // The characters the box refuses to take from the keyboard.
    static constexpr const char* kRestriction = "^~!@#$%&()_+=|<>,.?/';:`{}[]";
    // A row's place in the list: each row stands this far below the one above it.
    static constexpr double kRowGap = 5;

    // Puts the default art of the three clips into `library`, unless it has them already.
    static void registerDefaultArt(platform::Library& library = platform::Library::global());

private:
    void build();
    void destroyassets();
    void openlist(platform::MouseEvent& e);
    void hidePanel(platform::MouseEvent& e);
    void boxKeyUp(platform::KeyboardEvent& e);
    void rowPressed(int index);
    void rowTapped(int index);
    void pick(int index);
    void hideTimerFired();
    void stopHideTimer();
    void dropList();
    void onAddedToStage(platform::Event& e);
    void onRemovedFromStage(platform::Event& e);

    platform::Library& m_library;
    std::vector<std::string> m_entries;
    std::string m_initialValue;
    std::string m_platform;
    double m_width;
    bool m_dispatchSelected;
    bool m_built = false;
    bool m_finished = false;

    std::shared_ptr<platform::Sprite> m_box;
    std::shared_ptr<platform::TextField> m_boxText;
    std::shared_ptr<platform::DisplayObject> m_boxButton;
    std::shared_ptr<platform::Sprite> m_panel;
    std::shared_ptr<platform::TextField> m_panelText;
    std::shared_ptr<platform::DisplayObject> m_panelButton;
    std::shared_ptr<platform::DisplayObject> m_frame;
    std::shared_ptr<platform::Sprite> m_holder;
    platform::ListenerId m_boxButtonListener = 0;
    platform::ListenerId m_panelButtonListener = 0;
    platform::ListenerId m_panelTextListener = 0;

    std::shared_ptr<platform::TouchScroller> m_scroller;
    std::shared_ptr<platform::Sprite> m_list;
    std::vector<std::shared_ptr<platform::Sprite>> m_rows;

    int m_pressedRow = -1;
    int m_pressedPosition = 0;
    // The pending hide after a pick (a task of the runtime), 0 when none.
    std::uint64_t m_hideTimer = 0;
};

} // namespace vk
