/*
 * Builds the drawn pieces a round is played on: round number buttons, counting notes, the equation
 * panel, the row of answers and the round banner. Constructors create and name the children once;
 * after that the pieces are reused, with setters changing numbers, texts and visibility. Numbers
 * pass from a note or the answer row into its buttons, which keep the value for the click handlers
 * to read. Nothing here judges an answer: the marks start hidden and the game shows them. The
 * equation panel does not follow its contents by itself, so layout() has to be called after its
 * text or answer box changes.
 */
#include "activities/wiskunde/games/FruitPanels.h"

#include "activities/wiskunde/games/FruitArt.h"
#include "platform/Event.h"
#include "platform/SimpleButton.h"
#include "platform/SvgImage.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace fruitmaths {

using namespace platform;
using namespace vk::palette;

namespace {

// Makes a tick or cross scaled to `size`. The picture is shifted by half that size, so the
// holder's origin is the mark's centre and it can be placed on a button's centre. It ignores the
// pointer and stays hidden until a grading shows it.
std::shared_ptr<Sprite> mark(const std::shared_ptr<SvgPicture>& picture, const std::string& name, double size)
{
    auto holder = std::make_shared<Sprite>();
    holder->setName(name);
    auto image = holder->addChild(std::make_shared<SvgImage>(picture));
    image->setScale(size / art::kMarkSize);
    image->setPosition(-size / 2, -size / 2);
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
    holder->setVisible(false);
    return holder;
}

// The white box an entry field sits in, `width` x `height` from the box's top-left corner.
std::shared_ptr<Sprite> fieldBox(double width, double height)
{
    auto box = std::make_shared<Sprite>();
    auto& g = box->graphics();
    vk::art::drawPanel(g, 0, 0, width, height, 16, kWhite, 4, { 3, 5, 0.18 });
    return box;
}

}

// The circle is drawn around the origin, so a button is positioned by its centre and shrinks
// toward it when pressed.
NumberButton::NumberButton(std::string name, double diameter, std::uint32_t fill, double textSize)
    : m_diameter(diameter)
{
    setName(std::move(name));
    const double r = diameter / 2;
    auto& g = graphics();
    // Drawn first and shifted by 2 and 4, so that the face painted over it leaves a rim of shadow
    // at the lower right.
    g.beginFill(kShadow, 0.22);
    g.drawCircle(2, 4, r);
    g.endFill();
    g.lineStyle(4, kOutline);
    g.beginFill(fill);
    g.drawCircle(0, 0, r);
    g.endFill();
    g.lineStyle();
    g.beginFill(kWhite, 0.45);
    // The highlight is placed by its top-left corner and centred across: with a diameter of 84, r
    // is 42 and it runs from x -23.1 for a width of 46.2.
    g.drawEllipse(-r * 0.55, -r * 0.78, r * 1.1, r * 0.34);
    g.endFill();
    m_txt = addChild(vk::art::label(textSize, kOutline, diameter, diameter));
    m_txt->setName("txt");
    m_txt->setX(-r);
    setButtonMode(true);
    setMouseChildren(false);
    // Its number changes while it shows, so it is no SimpleButton; it wears the same look by hand:
    // brighter under the pointer, pushed in a little when pressed, so the child feels it was taken.
    addEventListener(
        MouseEvent::ROLL_OVER, [this](Event&) { setColorTransform(vk::art::kOverTint); }, lifetime());
    addEventListener(
        MouseEvent::MOUSE_DOWN,
        [this](Event&) {
            setScale(vk::art::kPressedScale);
            setColorTransform(vk::art::kPressedTint);
        },
        lifetime());
    addEventListener(
        MouseEvent::MOUSE_UP,
        [this](Event&) {
            setScale(1);
            setColorTransform(vk::art::kOverTint);
        },
        lifetime());
    // A press that leaves the button gets no MOUSE_UP on it, so these two events restore the size
    // and colour; without them it would stay pushed in.
    for (const char* away : { MouseEvent::ROLL_OUT, MouseEvent::RELEASE_OUTSIDE })
        addEventListener(
            away,
            [this](Event&) {
                setScale(1);
                setColorTransform({});
            },
            lifetime());
}

NumberButton::~NumberButton() = default;

// Keeps the stored value, which is graded, and the shown text in step. The text is centred again
// after each change because its measured height is what the placing works from.
void NumberButton::setValue(int value)
{
    m_value = value;
    m_txt->setText(std::to_string(value));
    vk::art::centreVertically(*m_txt, -m_diameter / 2, m_diameter);
}

// Lowers the size by one until the text and both gutters fit the width, or until 24 is reached,
// where a title that is still too long is left as it is. The smaller size stays on the field, so a
// later title starts from it and does not grow back.
void fitTitle(TextField& field, const std::string& title)
{
    constexpr double kSmallest = 24;
    auto format = field.defaultTextFormat();
    double size = format.size.value_or(kSmallest);
    field.setText(title);
    while (size > kSmallest && field.textWidth() + 2 * TextField::kGutter > field.width()) {
        size -= 1;
        format.size = size;
        field.setDefaultTextFormat(format);
        // A default format applies to text set after it, so the title is set again before the next
        // measurement.
        field.setText(title);
    }
}

// The limits act on typing: digits alone, at most two, so 99 is the largest entry. Text set by
// code is not held to them.
std::shared_ptr<TextField> digitField(double width, double height, double textSize)
{
    auto field = vk::art::label(textSize, kOutline, width, height);
    field->setName("edit");
    field->setType(TextFieldType::Input);
    field->setSelectable(true);
    field->setMouseEnabled(true);
    field->setRestrict("0123456789");
    field->setMaxChars(2);
    return field;
}

// Lays out the note from its top-left corner. The box runs from y 14 to 62, and the marks are
// centred at 38, its middle. The buttons, 44 across and 54 apart, start just below at y 64 with
// gaps of 10.
CountingNote::CountingNote(int number)
    : m_number(number)
{
    setName("note" + std::to_string(number));
    addChild(std::make_shared<SvgImage>(art::note()));

    auto box = addChild(fieldBox(84, 48));
    box->setName("editbox");
    box->setPosition(28, 14);
    m_edit = box->addChild(digitField(84, 48, 36));
    m_edit->setY(0);

    m_correct = addChild(mark(art::tick(), "correct", 50));
    m_correct->setPosition(160, 38);
    // Tick and cross share one place, so whoever shows one has to hide the other.
    m_wrong = addChild(mark(art::cross(), "wrong", 50));
    m_wrong->setPosition(160, 38);

    for (int i = 0; i < 4; ++i) {
        auto button = addChild(std::make_shared<NumberButton>("no" + std::to_string(i + 1), 44, kSky, 26));
        button->setPosition(37 + i * 54, 86);
        m_numbers[std::size_t(i)] = button;
    }
}

CountingNote::~CountingNote() = default;

double CountingNote::noteWidth() const { return art::kNoteWidth; }

// Clears what the last count left behind, since the same note serves again, and renews the numbers
// before they are shown.
void CountingNote::prepare(const std::array<int, 4>& values)
{
    m_edit->setText("");
    m_correct->setVisible(false);
    m_wrong->setVisible(false);
    for (std::size_t i = 0; i < values.size(); ++i)
        m_numbers[i]->setValue(values[i]);
    setNumbersVisible(true);
}

void CountingNote::setNumbersVisible(bool visible)
{
    for (auto& b : m_numbers) {
        b->setVisible(visible);
        // A button can be hidden in the middle of a press and miss the event that restores it, so
        // its size is set back here.
        b->setScale(1);
    }
}

EquationPanel::EquationPanel()
{
    setName("eqpanel");
    // The face is a part of its own, so that a part can lie tucked behind it.
    auto face = addChild(std::make_shared<Shape>());
    face->setName("face");
    vk::art::drawPanel(face->graphics(), 0, 0, kWidth, kHeight, 36, kCream);
    face->graphics().beginFill(kSun, 0.35);
    face->graphics().drawRoundRect(14, 12, kWidth - 28, 12, 6);
    face->graphics().endFill();

    m_eqtxt = addChild(vk::art::label(56, kOutline, 100, 80, TextFormatAlign::Left));
    m_eqtxt->setName("eqtxt");
    m_eqtxt->setWordWrap(false);
    m_eqtxt->setMultiline(false);
    // The field grows with its text as long as wrapping is off, and layout() uses that width to
    // centre the equation.
    m_eqtxt->setAutoSize(TextFieldAutoSize::Left);

    m_answerbox = addChild(fieldBox(104, 72));
    m_answerbox->setName("answerbox");
    m_edit = m_answerbox->addChild(digitField(104, 72, 54));
    m_answerbox->setVisible(false);

    auto ok = vk::art::makeButton([](Graphics& g) {
        vk::art::drawPanel(g, -46, -38, 92, 76, 30, kGreen, 5);
        g.beginFill(kWhite, 0.35);
        g.drawRoundRect(-30, -30, 60, 8, 8);
        g.endFill();
        // The tick is stroked twice along the same path: 14 wide in the outline colour, then 8
        // wide in white, which leaves a rim of 3 on each side.
        g.lineStyle(14, kOutline);
        g.moveTo(-20, 0);
        g.lineTo(-5, 15);
        g.lineTo(22, -14);
        g.lineStyle(8, kWhite);
        g.moveTo(-20, 0);
        g.lineTo(-5, 15);
        g.lineTo(22, -14);
    });
    ok->setName("okbut");
    m_okbut = addChild(ok);
    m_okbut->setVisible(false);

    m_correct = addChild(mark(art::tick(), "correct", 68));
    m_wrong = addChild(mark(art::cross(), "wrong", 68));
    // Gives the parts a valid place from the start, with the text still empty and the answer box
    // hidden.
    layout();
}

EquationPanel::~EquationPanel() = default;

// Index 0 lies below the face, which is a child too. Had the face been drawn in the panel's own
// graphics, it would lie under all children and cover nothing.
void EquationPanel::tuck(const std::shared_ptr<DisplayObject>& part) { addChildAt(part, 0); }

// Centres the text, or the text with box and button, across the panel. For a text 200 wide with
// the box shown, the group is 200 + 10 + 104 + 10 + 92 = 416, so it starts at 112, the box at 322,
// and the button's centre is at 482.
void EquationPanel::layout()
{
    constexpr double kGap = 10, kOkWidth = 92;
    const double middle = kHeight / 2 + 2;
    // The box alone decides the grouping. Hiding the button at grading therefore shifts nothing,
    // and the mark appears exactly where the button stood.
    const bool boxShown = m_answerbox->visible();
    double textWidth = m_eqtxt->width();
    double group = textWidth + (boxShown ? kGap + 104 + kGap + kOkWidth : 0);
    double left = (kWidth - group) / 2;
    m_eqtxt->setPosition(left, middle - m_eqtxt->height() / 2);
    double boxX = left + textWidth + kGap;
    m_answerbox->setPosition(boxX, middle - 36);
    double okX = boxX + 104 + kGap + kOkWidth / 2;
    m_okbut->setPosition(okX, middle);
    m_correct->setPosition(okX, middle);
    m_wrong->setPosition(okX, middle);
}

// Centres lie at 50, 150 and so on to 450, which fills the width of 500 evenly and leaves 16
// between buttons 84 across.
AnswerOptions::AnswerOptions()
{
    setName("answeroptions");
    for (int i = 0; i < 5; ++i) {
        auto button = addChild(std::make_shared<NumberButton>("no" + std::to_string(i + 1), 84, kSun, 44));
        button->setPosition(50 + i * 100, 44);
        m_buttons[std::size_t(i)] = button;
    }
}

AnswerOptions::~AnswerOptions() = default;

// Puts the values on the buttons in the order given; any shuffling has to be done beforehand.
void AnswerOptions::setValues(const std::array<int, 5>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        m_buttons[i]->setValue(values[i]);
}

// All places are taken from the centre: the panel spans -280 to 280 and -150 to 150. Title and
// text are 380 and 500 wide, starting at -190 and -250, so both are centred.
RoundBanner::RoundBanner()
{
    setName("roundpanel");
    const double left = -kWidth / 2, top = -kHeight / 2;
    auto& g = graphics();
    vk::art::drawPanel(g, left, top, kWidth, kHeight, 70, kWhite, 7);
    g.beginFill(kGrass, 0.3);
    g.drawRoundRect(left + 24, top + 60, kWidth - 48, kHeight - 84, 50);
    g.endFill();
    // A fruit in each lower corner, as on the baskets to come.
    for (auto [kind, x] : { std::pair { 2, left + 34 }, std::pair { 4, -left - 98 } }) {
        auto fruit = addChild(std::make_shared<SvgImage>(art::fruit(kind)));
        fruit->setPosition(x, -top - 92);
    }

    auto band = addChild(std::make_shared<SvgImage>(vk::art::ribbon()));
    // Starts 32 above the panel's top edge, so the ribbon stands out over it.
    band->setPosition(-220, top - 32);
    m_title = addChild(vk::art::label(38, kWhite, 380, 70));
    m_title->setName("titletxt");
    m_title->setFilters({ GlowFilter { kOutline, 1, 4, 4, 10, 2 } });
    m_title->setX(-190);

    m_text = addChild(vk::art::label(66, kOutline, kWidth - 60, kHeight - 90));
    m_text->setName("txt");
    m_text->setMultiline(true);
    m_text->setX(left + 30);
    setMouseChildren(false);
}

RoundBanner::~RoundBanner() = default;

// Fitting comes first because it may shrink the text, and the vertical centring depends on the
// final height.
void RoundBanner::setTitle(const std::string& title)
{
    fitTitle(*m_title, title);
    vk::art::centreVertically(*m_title, -kHeight / 2 - 28, 62);
}

// The text is centred in the same strip as the tinted field, from y -90 over a height of 216,
// which keeps it clear of the ribbon.
void RoundBanner::setRound(const std::string& text)
{
    m_text->setText(text);
    vk::art::centreVertically(*m_text, -kHeight / 2 + 60, kHeight - 84);
}

// The carriage return splits the text over two lines, which the banner's multiline field shows:
// round 2 reads "Round" above "2 of 5". The total of 5 is fixed in the text, and the round number
// is not checked against it.
std::string RoundBanner::roundText(const std::string& lang, int round)
{
    if (lang == "a")
        return "Rondte\r" + std::to_string(round) + " van 5";
    return "Round\r" + std::to_string(round) + " of 5";
}

} // namespace fruitmaths
