#include "vk/dropdowncomboBox.h"

#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/MovieClip.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "platform/TouchScroller.h"

#include <cmath>
#include <cstdio>

namespace vk {

using namespace platform;

namespace {

constexpr double kHideDelayMs = 300;
// A pick needs the list to have stood (nearly) still between press and tap.
constexpr int kScrollTolerancePercent = 10;
constexpr double kRowPitch = 41;

std::vector<std::string> splitEntries(std::string_view items)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (true) {
        std::size_t end = items.find(';', start);
        entries.emplace_back(items.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return entries;
}

// How far a notch of the mouse wheel moves the list on a desktop: 5 steps of 8 pixels, about
// one row.
constexpr double kDesktopWheelSpeed = 5;

TouchScrollSettings scrollSettingsFor(const std::string& platform)
{
    // Both settings drag with the pointer (a touch and the mouse reach the widget alike), glide
    // with a strong ease-out, stick to the finger and wait out a hold area of 10 before they
    // move. The desktop's mouse also scrolls with its wheel; on a touch screen there is none.
    // The redraw interval and the blur while moving have no counterpart here: the list is drawn
    // every frame it moves, sharp.
    TouchScrollSettings s;
    s.vertical = true;
    s.horizontal = false;
    s.scrollSpace = 50;
    s.holdArea = 10;
    s.stickToTouch = true;
    s.glideEasing = easing::Strong::easeOut;
    s.wheelSpeed = platform == "DESKTOP" ? kDesktopWheelSpeed : 0;
    return s;
}

template <class T> std::shared_ptr<T> part(const std::shared_ptr<Sprite>& clip, std::string_view name)
{
    if (!clip)
        return nullptr;
    auto found = clip->child<T>(name);
    if (!found)
        platform::logf("dropdowncomboBox: the art has no \"%.*s\"", int(name.size()), name.data());
    return found;
}

void showFrame(const std::shared_ptr<DisplayObject>& background, int frame)
{
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(background))
        clip->gotoAndStop(frame);
}

}

dropdowncomboBox::dropdowncomboBox(std::string_view items, std::string currValue, std::string platform, double cwidth,
    bool dispatchSelected, Library& library)
    : combovalue(currValue)
    , m_library(library)
    , m_entries(splitEntries(items))
    , m_initialValue(std::move(currValue))
    , m_platform(std::move(platform))
    , m_width(cwidth)
    , m_dispatchSelected(dispatchSelected)
{
    on(Event::ADDED_TO_STAGE, this, &dropdowncomboBox::onAddedToStage);
    on(Event::REMOVED_FROM_STAGE, this, &dropdowncomboBox::onRemovedFromStage);
}

dropdowncomboBox::~dropdowncomboBox() = default;

bool dropdowncomboBox::isListOpen() const { return m_panel && m_panel->visible(); }

void dropdowncomboBox::onAddedToStage(Event& e)
{
    // The event goes to every object of a subtree put on the stage; only our own counts.
    if (e.target() != this || m_built || m_finished)
        return;
    build();
}

void dropdowncomboBox::onRemovedFromStage(Event& e)
{
    if (e.target() != this || !m_built || m_finished)
        return;
    destroyassets();
}

void dropdowncomboBox::build()
{
    m_built = true;
    registerDefaultArt();
    m_box = m_library.make<Sprite>("dropdowneditbox");
    m_panel = m_library.make<Sprite>("dropdowncomboPanel");
    if (!m_box || !m_panel) {
        platform::log("dropdowncomboBox: the art's clips are missing");
        return;
    }
    m_box->setName("box");
    m_panel->setName("panel");

    // The text box: the field up to the open button, which stands at the mask's right end.
    double maskWidth = m_width + 2;
    m_boxText = part<TextField>(m_box, "txt");
    m_boxButton = part<DisplayObject>(m_box, "but");
    if (auto mask = part<DisplayObject>(m_box, "mask1"))
        mask->setWidth(maskWidth);
    if (m_boxText) {
        m_boxText->setWidth(m_width - 37);
        m_boxText->setText(m_initialValue);
        m_boxText->setRestrict(std::string(kRestriction));
        m_boxText->on(KeyboardEvent::KEY_UP, this, &dropdowncomboBox::boxKeyUp);
    }
    if (m_boxButton) {
        m_boxButton->setX(maskWidth - 39);
        m_boxButtonListener = m_boxButton->on(MouseEvent::CLICK, this, &dropdowncomboBox::openlist);
    }
    addChild(m_box);

    // The list panel lies over the box with its field and button in the same places, so the
    // spot that opens the list closes it, and the box cannot be tapped while the list shows.
    m_panelText = part<TextField>(m_panel, "txt");
    m_panelButton = part<DisplayObject>(m_panel, "but");
    m_frame = part<DisplayObject>(m_panel, "frame");
    m_holder = part<Sprite>(m_panel, "swin");
    if (auto mask = part<DisplayObject>(m_panel, "mask1"))
        mask->setWidth(maskWidth);
    if (m_panelText) {
        m_panelText->setWidth(m_width - 37);
        m_panelText->setText(m_initialValue);
        m_panelTextListener = m_panelText->on(MouseEvent::CLICK, this, &dropdowncomboBox::hidePanel);
    }
    if (m_panelButton) {
        m_panelButton->setX(maskWidth - 39);
        m_panelButtonListener = m_panelButton->on(MouseEvent::CLICK, this, &dropdowncomboBox::hidePanel);
    }
    if (m_frame) {
        double tallest = m_frame->height();
        double wanted = double(m_entries.size() + 1) * kRowPitch;
        m_frame->setWidth(m_width);
        m_frame->setHeight(wanted < tallest ? wanted : tallest);
    }
    m_panel->setVisible(false);
    addChild(m_panel);
}

void dropdowncomboBox::openlist(MouseEvent&)
{
    if (!m_panel || m_finished)
        return;
    if (m_panelText && m_boxText)
        m_panelText->setText(m_boxText->text());
    dropList();

    // A new list each time, from the entries the widget was made with: one row per entry and a
    // spacer row at the end, so the last entry can be scrolled clear of the frame's edge.
    m_list = std::make_shared<Sprite>();
    m_list->setName("list");
    double y = kRowGap;
    for (std::size_t i = 0; i <= m_entries.size(); ++i) {
        auto row = m_library.make<Sprite>("dropdownlistitem");
        if (!row)
            break;
        bool spacer = i == m_entries.size();
        row->setName(std::to_string(i));
        row->setPosition(1, y);
        auto text = row->child<TextField>("txt");
        auto background = row->getChildByName("but");
        if (spacer) {
            row->setAlpha(0);
            if (text)
                text->setText("");
        } else {
            if (background)
                background->setWidth(m_width);
            if (text) {
                text->setWidth(m_width - 4);
                text->setText(m_entries[i]);
                text->setMouseEnabled(false);
            }
            showFrame(background, 1);
            row->setButtonMode(true);
            int index = int(i);
            row->addEventListener(
                MouseEvent::MOUSE_DOWN, [this, index](Event&) { rowPressed(index); }, lifetime());
            row->addEventListener(
                MouseEvent::CLICK, [this, index](Event&) { rowTapped(index); }, lifetime());
        }
        m_list->addChild(row);
        m_rows.push_back(row);
        y = row->y() + row->height() + kRowGap;
    }

    double frameWidth = m_frame ? m_frame->width() : m_width;
    double frameHeight = m_frame ? m_frame->height() : 0;
    double windowHeight = std::min(m_list->height(), frameHeight - 5);
    m_scroller
        = std::make_shared<TouchScroller>(frameWidth - 2, std::max(0.0, windowHeight), scrollSettingsFor(m_platform));
    m_scroller->setName("scroller");
    m_scroller->setContent(m_list, 0, 0);
    m_scroller->setY(windowHeight < frameHeight - 5 ? (frameHeight - 5 - windowHeight) / 2 : 0);
    if (m_holder)
        m_holder->addChild(m_scroller);
    else
        m_panel->addChild(m_scroller);
    m_panel->setVisible(true);
}

void dropdowncomboBox::hidePanel(MouseEvent&)
{
    if (m_panel)
        m_panel->setVisible(false);
}

void dropdowncomboBox::closelist()
{
    if (m_panel)
        m_panel->setVisible(false);
}

void dropdowncomboBox::rowPressed(int index)
{
    m_pressedRow = index;
    m_pressedPosition = m_scroller ? int(m_scroller->verticalPosition()) : 0;
}

void dropdowncomboBox::rowTapped(int index)
{
    int pressed = m_pressedRow;
    m_pressedRow = -1;
    if (pressed != index || !m_scroller)
        return;
    // The child was scrolling, not picking, only when the list moved by a tenth of its range: a
    // small finger wobbles as it taps, and a list too short to scroll does not move at all.
    int now = int(m_scroller->verticalPosition());
    if (std::abs(now - m_pressedPosition) >= kScrollTolerancePercent)
        return;
    pick(index);
}

void dropdowncomboBox::pick(int index)
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (i < m_entries.size())
            showFrame(m_rows[i]->getChildByName("but"), int(i) == index ? 2 : 1);
    const std::string& entry = m_entries[std::size_t(index)];
    if (m_boxText)
        m_boxText->setText(entry);
    if (m_panelText)
        m_panelText->setText(entry);
    combovalue = entry;
    comboidx = index;

    // Only the last of several quick picks completes.
    stopHideTimer();
    m_hideTimer = setTimeout([this] { hideTimerFired(); }, kHideDelayMs, lifetime());
}

void dropdowncomboBox::hideTimerFired()
{
    // The owner may drop this widget in its SELECT handler.
    auto keep = sharedFromThis();
    m_hideTimer = 0;
    if (m_panel)
        m_panel->setVisible(false);
    if (m_dispatchSelected)
        dispatchEvent(Event(Event::SELECT));
}

void dropdowncomboBox::stopHideTimer()
{
    if (m_hideTimer)
        clearTimeout(m_hideTimer);
    m_hideTimer = 0;
}

void dropdowncomboBox::boxKeyUp(KeyboardEvent& e)
{
    if (!m_boxText)
        return;
    auto keep = sharedFromThis();
    combovalue = m_boxText->text();
    if (m_panelText)
        m_panelText->setText(combovalue);
    if (e.charCode() == 13) {
        if (m_panel)
            m_panel->setVisible(false);
        dispatchEvent(Event(Event::SELECT));
    }
}

void dropdowncomboBox::dropList()
{
    if (m_scroller) {
        m_scroller->destroy();
        if (auto* parent = m_scroller->parent())
            parent->removeChild(m_scroller.get());
        m_scroller.reset();
    }
    m_rows.clear();
    m_list.reset();
    m_pressedRow = -1;
}

void dropdowncomboBox::destroyassets()
{
    // Each step on its own, so that one that finds its part missing does not keep the rest.
    m_finished = true;
    auto keep = sharedFromThis();
    stopHideTimer();
    if (m_boxButton)
        m_boxButton->removeEventListener(MouseEvent::CLICK, m_boxButtonListener);
    if (m_panelButton)
        m_panelButton->removeEventListener(MouseEvent::CLICK, m_panelButtonListener);
    if (m_panelText)
        m_panelText->removeEventListener(MouseEvent::CLICK, m_panelTextListener);
    if (m_boxText)
        m_boxText->removeListenersOwnedBy(lifetime());
    dropList();
    if (m_box)
        removeChild(m_box.get());
    if (m_panel)
        removeChild(m_panel.get());
    m_entries.clear();
    m_box.reset();
    m_boxText.reset();
    m_boxButton.reset();
    m_panel.reset();
    m_panelText.reset();
    m_panelButton.reset();
    m_frame.reset();
    m_holder.reset();
}

} // namespace vk
