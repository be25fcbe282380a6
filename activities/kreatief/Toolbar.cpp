/*
 * Builds a two-column toolbar from a table: each entry becomes a ToolButton, placed by its index
 * and named, and button() later finds it by that name. A button stacks its layers from back to
 * front, ring, face and cover, and leaves out a ring or cover its flags do not ask for, so the
 * setters test for those before touching them. Selection is kept nowhere but in the ring's
 * visibility.
 */
#include "activities/kreatief/Toolbar.h"

#include "platform/Filters.h"
#include "platform/SimpleButton.h"
#include "platform/SvgImage.h"
#include "platform/TextField.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace kreatief {

using namespace platform;
namespace palette = vk::palette;

namespace {

constexpr double kRadius = 22;
// Centres of the buttons, not corners. Columns 84 apart with faces 72 wide leave a gap of 12; the
// ring reaches 9 past a face, plus 2 for half its line, and so just fits.
constexpr double kColumns[] = { 49, 133 };
constexpr double kFirstRow = 62;
constexpr double kRowStep = 104;

// One state of a face: the rounded square with its shadow and shine, the icon and the word.
std::shared_ptr<Sprite> faceState(std::uint32_t fill, icons::Icon icon, const std::string& word)
{
    auto state = std::make_shared<Sprite>();
    const double h = ToolButton::kFace / 2;
    auto& g = state->graphics();
    vk::art::drawPanel(g, -h, -h, ToolButton::kFace, ToolButton::kFace, kRadius, fill, 5);
    g.beginFill(palette::kWhite, 0.35);
    g.drawRoundRect(-h + 12, -h + 7, ToolButton::kFace - 24, 7, 7);
    g.endFill();
    auto picture = state->addChild(std::make_shared<SvgImage>(icons::picture(icon)));
    if (word.empty()) {
        picture->setPosition(-28, -28);
    } else {
        // The word under a smaller arrow, white on the face with the house's dark rim round it.
        picture->setScale(0.7);
        // At 0.7 the 56-wide picture is 39.2 wide, so -19.6 centres it again; it is raised to -30
        // to make room for the word.
        picture->setPosition(-19.6, -30);
        auto text = state->addChild(vk::art::label(18, palette::kWhite, ToolButton::kFace - 6, 26));
        text->setText(word);
        text->setFilters({ GlowFilter { palette::kOutline, 1, 4, 4, 10, 2 } });
        text->setPosition(-h + 3, 4);
    }
    return state;
}

}

ToolButton::ToolButton(const std::string& name, std::uint32_t face, icons::Icon icon, bool selectable, bool disablable,
    const std::string& word)
{
    setName(name);
    setButtonMode(true);
    const double h = kFace / 2;
    if (selectable) {
        // A ring of sunshine round the tool in use.
        m_selected = addChild(std::make_shared<Shape>());
        m_selected->setName("selected");
        auto& g = m_selected->graphics();
        g.lineStyle(4, palette::kOutline);
        g.beginFill(palette::kSun);
        // Reaches 9 past the face on three sides and 13 at the bottom. The radius grows by the
        // same 9, which keeps the corners parallel to the face's.
        g.drawRoundRect(-h - 9, -h - 9, kFace + 18, kFace + 22, kRadius + 9);
        g.endFill();
        m_selected->setVisible(false);
    }
    // The lambda holds the constructor's arguments by reference, so it may only be called before
    // the constructor returns.
    m_face = addChild(vk::art::makeButton([&] { return faceState(face, icon, word); }));
    // The face's square takes the taps; its shadow does not.
    auto hit = std::make_shared<Shape>();
    hit->graphics().beginFill(0);
    hit->graphics().drawRoundRect(-h, -h, kFace, kFace, kRadius);
    m_face->setHitTestState(hit);
    m_face->setName("face");
    if (disablable) {
        m_disabled = addChild(std::make_shared<Shape>());
        m_disabled->setName("disabled");
        auto& g = m_disabled->graphics();
        g.beginFill(0xB8BCC6, 0.75);
        g.drawRoundRect(-h, -h, kFace, kFace, kRadius);
        g.endFill();
        m_disabled->setVisible(false);
        // The cover lies above the face and would otherwise take the pointer itself.
        m_disabled->setMouseEnabled(false);
    }
}

ToolButton::~ToolButton() = default;

void ToolButton::setSelected(bool on)
{
    if (m_selected)
        m_selected->setVisible(on);
}

bool ToolButton::isSelected() const { return m_selected && m_selected->visible(); }

void ToolButton::setButtonEnabled(bool enable)
{
    setMouseEnabled(enable);
    setMouseChildren(enable);
    if (m_disabled)
        m_disabled->setVisible(!enable);
    setAlpha(enable ? 1 : 0.5);
}

// True for a button built without a cover, even after setButtonEnabled(false); only the disablable
// ones can answer false.
bool ToolButton::coverHidden() const { return !m_disabled || !m_disabled->visible(); }

Toolbar::Toolbar()
{
    setName("toolbar");
    vk::art::drawPanel(graphics(), 8, 10, kWidth - 8, kHeight - 10, 36, palette::kCream);

    struct Spec {
        const char* name;
        std::uint32_t face;
        icons::Icon icon;
        bool selectable;
        bool disablable;
        const char* word;
    };
    using icons::Icon;
    // The order is the layout: even entries go left, odd ones right. "colorselect" has to stay in
    // the table, because the constructor uses its button straight after the loop.
    const Spec specs[] = {
        { "filltool", palette::kSkyDeep, Icon::Fill, true, false, "" },
        { "brushtool", palette::kSkyDeep, Icon::Brush, true, false, "" },
        { "erasetool", palette::kSkyDeep, Icon::Eraser, true, false, "" },
        { "movetool", palette::kSkyDeep, Icon::Move, true, true, "" },
        { "zoominbut", palette::kPurple, Icon::ZoomIn, false, true, "" },
        { "zoomoutbut", palette::kPurple, Icon::ZoomOut, false, true, "" },
        { "undobut", palette::kOrange, Icon::Undo, false, true, "" },
        { "redobut", palette::kOrange, Icon::Redo, false, true, "" },
        { "colorselect", palette::kPink, Icon::Palette, false, false, "" },
        { "brushesbut", palette::kPink, Icon::Brushes, false, false, "" },
        { "cleartool", palette::kGreen, Icon::Clear, false, false, "" },
        { "gallerybut", palette::kGreen, Icon::Gallery, false, false, "" },
        { "savebut", palette::kGreen, Icon::Save, false, false, "" },
        { "closebut_a", palette::kCoral, Icon::Back, false, false, "Terug" },
        { "closebut_e", palette::kCoral, Icon::Back, false, false, "Back" },
    };
    int place = 0;
    for (const Spec& s : specs) {
        auto b = addChild(std::make_shared<ToolButton>(s.name, s.face, s.icon, s.selectable, s.disablable, s.word));
        // The two close buttons, one per language, share the last place.
        const int at = std::min(place, 13);
        // Place 5 gives column 1, row 2, so (133, 270). Places 13 and 14 both give column 1, row
        // 6, so (133, 686).
        b->setPosition(kColumns[at % 2], kFirstRow + kRowStep * (at / 2));
        place++;
    }

    // The colour in use, in the palette's big dab; drawn red, the colour the activity starts with.
    m_bcolor = button("colorselect")->addChild(std::make_shared<Shape>());
    m_bcolor->setName("bcolor");
    m_bcolor->graphics().beginFill(0xFF0000);
    m_bcolor->graphics().drawCircle(10, -5, 7.5);
    m_bcolor->graphics().endFill();
    // The swatch is added after the face and lies on top of it; deaf to the pointer, it lets a tap
    // through to the button.
    m_bcolor->setMouseEnabled(false);
}

Toolbar::~Toolbar() = default;

std::shared_ptr<ToolButton> Toolbar::button(const std::string& name) const { return child<ToolButton>(name); }

} // namespace kreatief
