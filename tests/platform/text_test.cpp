/*
 * Drives text fields the way a player would, with text, key and mouse events sent to them, and
 * checks the resulting text, caret, focus, size and line breaks. Restriction rules and font
 * matching are tested on their own first, without a stage. The fixture builds the fields and sends
 * the events, while the stage it uses comes from its base class. Fonts have to be registered
 * before anything is measured, and most measurements are compared with one another because exact
 * widths depend on the font. The last tests render the stage and count the pixels that are not
 * white, or write a sample picture.
 */
#include "platform/Fonts.h"
#include "platform/Render.h"
#include "platform/Shape.h"
#include "platform/TextField.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"
#include "support/TestFonts.h"

#include <cairo.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace platform;

namespace {

using vk::test::registerTestFonts;

class Text : public RuntimeTest {
protected:
    // Runs once before the first test of the suite, so each field made by these tests is measured
    // with the registered fonts.
    static void SetUpTestSuite() { registerTestFonts(); }

    // The default format is set before the text because setText() formats its text from it. The
    // field is not on the stage yet and takes no typing until its type is set to Input.
    std::shared_ptr<TextField> field(const std::string& text = "", double size = 20, const std::string& font = "Tahoma")
    {
        auto f = std::make_shared<TextField>();
        TextFormat format(font, size, 0x000000u);
        f->setDefaultTextFormat(format);
        f->setText(text);
        return f;
    }

    // An input field on the stage with the keyboard focus, as the learner-name box is.
    std::shared_ptr<TextField> focusedInput()
    {
        auto f = field();
        f->setType(TextFieldType::Input);
        f->setWidth(300);
        f->setHeight(30);
        stage().addChild(f);
        stage().setFocus(f);
        return f;
    }

    // The whole string arrives as one event, as pasted or composed text might, so a field has to
    // filter it character by character. It goes through the field's own handling, unlike
    // setText().
    void type(const std::shared_ptr<TextField>& f, const std::string& text)
    {
        f->dispatchEvent(TextEvent(TextEvent::TEXT_INPUT, text));
    }
    // Sends just the key press, with no text event and no release, so printable characters have to
    // go through type().
    void key(const std::shared_ptr<TextField>& f, std::uint32_t code)
    {
        f->dispatchEvent(KeyboardEvent(KeyboardEvent::KEY_DOWN, code));
    }
};

// Every character of `chars`, one by one.
std::vector<std::string> characters(const std::string& chars)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < chars.size();) {
        size_t n = 1;
        // UTF-8 continuation bytes look like 10xxxxxx and are taken along with the byte that leads
        // them: "ë" is C3 AB, and AB & C0 is 80, so both stay together. The length check ends the
        // loop at the end of the string.
        while (i + n < chars.size() && (static_cast<unsigned char>(chars[i + n]) & 0xC0) == 0x80)
            n++;
        out.push_back(chars.substr(i, n));
        i += n;
    }
    return out;
}

// Decodes the first character of a string that holds a complete UTF-8 sequence; nothing here
// checks that the continuation bytes are there.
char32_t codePoint(const std::string& utf8)
{
    unsigned char b = utf8[0];
    if (b < 0x80)
        return b;
    int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : 3;
    // The mask keeps the payload bits of the lead byte, fewer as the sequence gets longer. For
    // "ë", C3 gives one extra byte and a mask of 1F, leaving 3; then 3 << 6 joined with 2B gives
    // EB.
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; k++)
        c = (c << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3F);
    return c;
}

// Both strings are lists of characters tried one at a time, not phrases. An empty one means there
// is nothing to try on that side.
struct RestrictCase {
    const char* rule;
    const char* accepted;
    const char* refused;
};

} // namespace

TEST(TextRestriction, RulesTable)
{
    // A caret switches between accepting and refusing what follows, and a rule that opens with one
    // starts from everything accepted. A hyphen makes a range between two characters but stands
    // for itself at either end or right after a range, so "a-c-e" takes a to c, the hyphen and e,
    // but not d. A backslash makes the next character literal. An empty rule accepts nothing.
    const RestrictCase cases[] = {
        { "a-zA-Z ", "aqzAQZ ", "09-!ë" },
        { "0123456789", "0369", "a -" },
        { "^0-9", "aZ -ë", "0159" },
        { "A-Z^Q", "APZ", "Qa" },
        { "a-z^aeiou", "bcdz", "aeiou" },
        { "\\-\\^\\\\", "-^\\", "a" },
        { "a-", "a-", "b" },
        { "-a", "-a", "b" },
        { "a-c-e", "abc-e", "d" },
        { "z-a", "", "amz-" },
        { "", "", "a 1" },
        { "à-ÿ", "ëêô", "aE" },
        // The learner-name box; the hyphen between the underscore and the plus sign is a
        // backwards range, which names nothing.
        { "^~!@#$%&()_-+=|<>,.?/';:`{}[]", "aZ09 *\"\\^ë_-+", "~!@#$%&()=|<>,.?/';:`{}[]" },
        // The drawing's file name.
        { "a-zA-Z0-9_\\-", "aZ9_-", ". /" },
    };
    for (auto& c : cases) {
        TextRestriction r(c.rule);
        for (auto& ch : characters(c.accepted))
            EXPECT_TRUE(r.allows(codePoint(ch))) << "rule \"" << c.rule << "\" should accept '" << ch << "'";
        for (auto& ch : characters(c.refused))
            EXPECT_FALSE(r.allows(codePoint(ch))) << "rule \"" << c.rule << "\" should refuse '" << ch << "'";
    }
}

TEST(Fonts, ArtFontNamesMapToTheBundledFaces)
{
    // Tests outside the fixture register the fonts themselves, so registration has to bear being
    // repeated.
    registerTestFonts();
    EXPECT_EQ(matchedFontFamily("Tahoma"), "Andika");
    EXPECT_EQ(matchedFontFamily("IslandFont", true), "Andika");
    // Names are matched without regard to case, and an unknown or empty name falls back to a
    // family instead of failing.
    EXPECT_EQ(matchedFontFamily("tahoma"), "Andika");
    EXPECT_EQ(matchedFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(matchedFontFamily("Comic Sans MS"), "Liberation Sans");
    EXPECT_EQ(matchedFontFamily(""), "Liberation Sans");
    registerFontAlias("StoryFont", "Andika");
    EXPECT_EQ(matchedFontFamily("StoryFont", false, true), "Andika");
}

TEST(Fonts, AFolderWithoutFontsIsRefused)
{
    registerTestFonts();
    vk::test::TempFolder temp { "vk-text-no-fonts" };
    auto empty = temp.path();
    std::ofstream(empty / "readme.txt") << "not a font";
    // A refused folder must leave this counter as it was and the earlier matches working, whether
    // the folder holds no font or does not exist.
    std::uint64_t generation = textLayoutGeneration();
    EXPECT_FALSE(registerApplicationFonts(empty.string()));
    EXPECT_FALSE(registerApplicationFonts((empty / "missing").string()));
    EXPECT_EQ(textLayoutGeneration(), generation);
    EXPECT_EQ(matchedFontFamily("Tahoma"), "Andika");
}

TEST_F(Text, TypedTextHonoursRestrictAndMaxChars)
{
    struct Case {
        std::optional<std::string> rule;
        int maxChars;
        std::vector<std::string> typed;
        std::string expected;
    };
    // A limit of 0 means no limit, and a missing rule accepts all printable text while an empty
    // rule refuses it. Refused characters are dropped one by one, so "3b4" still adds 34, and text
    // that is too long is cut: "abcdef" with a limit of 3 leaves "abc".
    const Case cases[] = {
        { std::nullopt, 0, { "Anna", " ", "Smit" }, "Anna Smit" },
        { "0123456789", 0, { "1", "a", "2", "3b4" }, "1234" },
        { "0123456789", 2, { "1", "2", "3" }, "12" },
        { std::nullopt, 3, { "abcdef" }, "abc" },
        { "^~!@#$%&()_-+=|<>,.?/';:`{}[]", 0, { "Zoë", ";", " ", "Mo!", "*" }, "Zoë Mo*" },
        { "", 0, { "abc" }, "" },
        // Control characters never come in as text.
        { std::nullopt, 0, { "a\tb\rc" }, "abc" },
    };
    for (auto& c : cases) {
        auto f = focusedInput();
        f->setRestrict(c.rule);
        f->setMaxChars(c.maxChars);
        for (auto& t : c.typed)
            type(f, t);
        EXPECT_EQ(f->text(), c.expected) << "rule " << c.rule.value_or("(none)") << ", max " << c.maxChars;
        // Taking the field off the stage leaves the next case with just its own field.
        stage().removeChild(f);
    }
}

TEST_F(Text, CodeSetsTextWithoutRestrictOrMaxChars)
{
    auto f = focusedInput();
    f->setRestrict("0-9");
    f->setMaxChars(2);
    f->setText("abc123");
    EXPECT_EQ(f->text(), "abc123");
    EXPECT_EQ(f->length(), 6);
    // The rule allows "4", but the text already holds 6 characters against a limit of 2. Nothing
    // is added, and what the code had set is not cut back.
    type(f, "4");
    EXPECT_EQ(f->text(), "abc123");
}

TEST_F(Text, EditingKeysAndChangeEvents)
{
    auto holder = std::make_shared<Sprite>();
    stage().addChild(holder);
    auto f = field();
    f->setType(TextFieldType::Input);
    holder->addChild(f);
    stage().setFocus(f);
    // Takes a copy of the text at each change, so the order and the number of events can be
    // checked as well as the final result.
    std::vector<std::string> seen;
    // The change bubbles, and listeners see the text already changed.
    holder->addEventListener(Event::CHANGE, [&](Event& e) {
        EXPECT_EQ(e.target(), f.get());
        seen.push_back(f->text());
    });

    // The text runs kät, kä, käs; two steps left put the caret after the k, where deleting gives
    // ks and typing gives kas. From the start, one deletion leaves "as". That makes six changes,
    // and the backspace with nothing before it sends none. The "ä" is two bytes but counts as one
    // character for both caret and deletion.
    type(f, "kät");
    key(f, Keyboard::BACKSPACE);
    type(f, "s");
    key(f, Keyboard::LEFT);
    key(f, Keyboard::LEFT);
    key(f, Keyboard::DELETE); // the "ä"
    type(f, "a");
    key(f, 36); // Home
    key(f, Keyboard::BACKSPACE); // nothing before the caret: no change
    key(f, Keyboard::DELETE);
    EXPECT_EQ(f->text(), "as");
    EXPECT_THAT(seen, ::testing::ElementsAre("kät", "kä", "käs", "ks", "kas", "as"));
    EXPECT_EQ(f->caretIndex(), 0);

    // Enter breaks the line only in a multiline field.
    key(f, Keyboard::ENTER);
    EXPECT_EQ(f->text(), "as");
    f->setMultiline(true);
    key(f, Keyboard::ENTER);
    // The break is stored as a carriage return and goes in at the caret, which still stands at 0.
    EXPECT_EQ(f->text(), "\ras");
    EXPECT_EQ(f->numLines(), 2);
}

TEST_F(Text, OnlyInputFieldsTakeTypingAndAPreventedDefaultStopsIt)
{
    auto f = field("fixed");
    stage().addChild(f);
    stage().setFocus(f);
    type(f, "x");
    key(f, Keyboard::BACKSPACE);
    EXPECT_EQ(f->text(), "fixed");

    f->setType(TextFieldType::Input);
    // The stage's listener cancels the event, and the field must respect that even though it has
    // the focus. The id is kept so that this one listener can be removed again.
    auto id = stage().addEventListener(
        TextEvent::TEXT_INPUT, [](Event& e) { e.preventDefault(); }, {}, true);
    type(f, "x");
    EXPECT_EQ(f->text(), "fixed");
    stage().removeEventListener(TextEvent::TEXT_INPUT, id);
    type(f, "x");
    EXPECT_EQ(f->text(), "fixedx");
}

TEST_F(Text, PointerDownFocusesInputFieldsOnly)
{
    auto input = field("abc");
    input->setType(TextFieldType::Input);
    input->setPosition(100, 100);
    auto shown = field("abc");
    auto locked = field("abc");
    locked->setType(TextFieldType::Input);
    locked->setSelectable(false);
    for (auto& f : { input, shown, locked })
        stage().addChild(f);

    // The event is sent straight to each field, so position plays no part: one is refused for its
    // type, the other because it is not selectable.
    for (auto& f : { shown, locked }) {
        f->dispatchEvent(MouseEvent(MouseEvent::MOUSE_DOWN, true, 1, 1));
        EXPECT_EQ(stage().focus(), nullptr);
    }
    // A touch left of the text puts the caret at its start.
    input->dispatchEvent(MouseEvent(MouseEvent::MOUSE_DOWN, true, 101, 110));
    EXPECT_EQ(stage().focus(), input);
    EXPECT_EQ(input->caretIndex(), 0);
    // Typing shows that the caret really moved, as the "x" lands before the old text and not after
    // it.
    type(input, "x");
    EXPECT_EQ(input->text(), "xabc");

    // Taken off the stage, it gives the focus up.
    stage().removeChild(input);
    EXPECT_EQ(stage().focus(), nullptr);
}

TEST_F(Text, AutoSizeKeepsTheNamedSide)
{
    struct Case {
        TextFieldAutoSize autoSize;
        double anchor; // 0 left edge, 0.5 centre, 1 right edge
    };
    for (auto c : { Case { TextFieldAutoSize::Left, 0 }, Case { TextFieldAutoSize::Center, 0.5 },
             Case { TextFieldAutoSize::Right, 1 } }) {
        auto f = field("a");
        f->setPosition(200, 50);
        f->setWidth(100);
        // The point that must stay put: with x at 200 and a width of 100 it is 200, 250 or 300. A
        // centred field that grows to 160 therefore has to move to 250 - 80 = 170.
        double anchorBefore = 200 + 100 * c.anchor;
        f->setAutoSize(c.autoSize);
        // The text grows twice and then shrinks back to one letter, which shows that the side
        // stays in place both ways and does not drift.
        for (const char* text : { "aaaaaaaa", "aaaaaaaaaaaaaaaaaaaaaaaaaa", "a" }) {
            f->setText(text);
            // The box is 4 larger than the text in each direction, and it is fitted as soon as the
            // text is set.
            EXPECT_DOUBLE_EQ(f->width(), f->textWidth() + 4) << text;
            EXPECT_DOUBLE_EQ(f->height(), f->textHeight() + 4) << text;
            EXPECT_NEAR(f->x() + f->width() * c.anchor, anchorBefore, 1e-9) << text;
            EXPECT_DOUBLE_EQ(f->y(), 50);
        }
    }

    auto fixed = field("a much longer text than the box");
    fixed->setPosition(10, 10);
    fixed->setWidth(60);
    fixed->setHeight(20);
    // Without auto-size the box keeps the size it was given, even when its text measures wider.
    EXPECT_EQ(fixed->getBounds(nullptr), (Rect { 10, 10, 60, 20 }));
    EXPECT_GT(fixed->textWidth(), 60);
}

TEST_F(Text, AutoSizeWithWordWrapGrowsDownOnly)
{
    auto f = field();
    f->setWordWrap(true);
    f->setWidth(120);
    // With word wrap on, the width is an input to the layout and not a result. Centring therefore
    // has nothing to adjust, and x stays at 0.
    f->setAutoSize(TextFieldAutoSize::Center);
    f->setText("een");
    double oneLine = f->height();
    f->setText("een twee drie vier vyf ses sewe agt nege tien");
    EXPECT_DOUBLE_EQ(f->width(), 120);
    EXPECT_DOUBLE_EQ(f->x(), 0);
    EXPECT_GT(f->numLines(), 2);
    EXPECT_GT(f->height(), oneLine * 2);
    // A wider box reflows to fewer lines and fits its height again.
    int lines = f->numLines();
    f->setWidth(400);
    EXPECT_LT(f->numLines(), lines);
    EXPECT_DOUBLE_EQ(f->height(), f->textHeight() + 4);
}

TEST_F(Text, LineCounts)
{
    struct Case {
        const char* text;
        bool wrap;
        double width;
        int lines;
    };
    // A carriage return followed by a line feed is one break, while two line feeds make an empty
    // line between them. Without wrapping the width does not matter, and an empty text still has
    // one line.
    const Case cases[] = {
        { "Die kat sit op die mat.", false, 50, 1 },
        { "Die kat sit op die mat.", true, 1000, 1 },
        { "Die kat sit op die mat.", true, 80, 3 },
        { "Vraag\r1 van 5", false, 200, 2 },
        { "first\r\nsecond", false, 200, 2 },
        { "a\n\nb", false, 200, 3 },
        { "", true, 100, 1 },
    };
    for (auto& c : cases) {
        auto f = field(c.text);
        f->setWordWrap(c.wrap);
        f->setWidth(c.width);
        // Where a narrow box wraps depends on the widths of the font's letters, so the count is
        // just a lower bound there.
        if (c.wrap && c.width < 100)
            EXPECT_GE(f->numLines(), c.lines) << c.text;
        else
            EXPECT_EQ(f->numLines(), c.lines) << c.text;
        // The lines, put together again, give the text without its breaks.
        std::string joined;
        for (int i = 0; i < f->numLines(); i++)
            joined += f->getLineText(i);
        std::string unbroken;
        for (char ch : std::string(c.text))
            if (ch != '\r' && ch != '\n')
                unbroken += ch;
        EXPECT_EQ(joined, unbroken) << c.text;
    }
    // A line number past the end gives an empty string instead of failing.
    EXPECT_EQ(field("x")->getLineText(5), "");
}

TEST_F(Text, TextWidthGrowsWithTextAndSize)
{
    EXPECT_EQ(field("")->textWidth(), 0);
    // An empty field has no width but still the height of a line, which auto-size and the caret
    // need.
    EXPECT_GT(field("")->textHeight(), 0);
    double previous = 0;
    for (const char* text : { "W", "Wi", "Wil jy", "Wil jy weer speel?" }) {
        double w = field(text)->textWidth();
        EXPECT_GT(w, previous) << text;
        previous = w;
    }
    double small = field("Uitslag", 50)->textWidth();
    double large = field("Uitslag", 100)->textWidth();
    // Doubling the size should double the width, with a little room because glyph widths may be
    // rounded at each size.
    EXPECT_NEAR(large / small, 2.0, 0.05);
    EXPECT_GT(field("Uitslag", 100)->textHeight(), field("Uitslag", 50)->textHeight());

    auto bold = field("Uitslag", 50);
    // The fields left empty in the format stay as they were, so only the weight changes.
    bold->setTextFormat(TextFormat({}, {}, {}, true));
    EXPECT_GT(bold->textWidth(), small);
    // A field's scale does not change what its text measures.
    auto scaled = field("Uitslag", 50);
    scaled->setScale(3);
    EXPECT_DOUBLE_EQ(scaled->textWidth(), small);
}

TEST_F(Text, FormatRuns)
{
    // The bar chart's tooltip: a bold caption over a regular value.
    auto f = field("Level 1\r50");
    f->setTextFormat(TextFormat({}, {}, 0xFFFFFFu));
    // The end of the range is exclusive: "Level 1" takes 0 to 6, the break is at 7 and the "5" at
    // 8.
    f->setTextFormat(TextFormat({}, {}, {}, true), 0, 7);
    EXPECT_EQ(f->getTextFormat(0, 7).bold, true);
    EXPECT_EQ(f->getTextFormat(8).bold, false);
    // Asked about the whole text, a property that differs between runs comes back empty, while
    // those that agree are still reported.
    EXPECT_EQ(f->getTextFormat().bold, std::nullopt);
    EXPECT_EQ(f->getTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(f->getTextFormat().font, "Tahoma");
    double withBold = f->textWidth();

    f->appendText(" ok");
    // The text held 7 + 1 + 2 = 10 characters, so index 10 is the first one added. It is black,
    // from the default format, and not white like the text before it.
    EXPECT_EQ(f->getTextFormat(10).color, 0x000000u);
    // Setting the text formats it anew from the default.
    f->setText("Level 1\r50");
    EXPECT_EQ(f->getTextFormat().bold, false);
    EXPECT_LT(f->textWidth(), withBold);
}

// A revision has to rise with each visible change, but by how much is left open. Setting the type
// and the focus are checked as one step.
TEST_F(Text, ChangesInvalidateTheRenderedContent)
{
    auto f = field("a");
    stage().addChild(f);
    auto revision = f->contentRevision();
    f->setText("b");
    EXPECT_GT(f->contentRevision(), revision);
    revision = f->contentRevision();
    f->setType(TextFieldType::Input);
    stage().setFocus(f);
    EXPECT_GT(f->contentRevision(), revision);
    revision = f->contentRevision();
    f->setTextFormat(TextFormat({}, 30.0));
    EXPECT_GT(f->contentRevision(), revision);
}

namespace {

struct PixelCount {
    int inside = 0;
    int outside = 0;
};

// Pixels that differ from the white background, inside and outside a box.
PixelCount countInk(cairo_surface_t* surface, const Rect& box)
{
    PixelCount count;
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < h; y++) {
        // The stride is in bytes, so the row is found before the cast to 32-bit pixels. The
        // surface must therefore have four bytes a pixel.
        auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; x++) {
            // The top byte is masked off, so just the colour is compared with white. White drawn
            // on purpose would not be counted either.
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF)
                continue;
            (box.contains(x + 0.5, y + 0.5) ? count.inside : count.outside)++;
        }
    }
    return count;
}

} // namespace

TEST_F(Text, TextDrawsInsideItsBoxOnly)
{
    // Far more text than the box holds: the rest is clipped away.
    auto f = field("Die lees oefening bestaan uit 5 sinne wat voorgelees word. ë ê ô", 30);
    f->setPosition(100, 200);
    f->setWidth(240);
    f->setHeight(40);
    stage().addChild(f);
    StageRenderer renderer;
    renderer.render(stage());
    PixelCount ink = countInk(renderer.surface(), { 100, 200, 240, 40 });
    EXPECT_GT(ink.inside, 300);
    EXPECT_EQ(ink.outside, 0);

    // The same field on a grey background with a border fills its box and nothing more.
    f->setBackground(true);
    // Grey differs from white, so each pixel of the box counts, 240 × 40 = 9600. A border drawn
    // even partly outside the box would show up in the second count.
    f->setBackgroundColor(0xDDDDDD);
    f->setBorder(true);
    renderer.render(stage());
    ink = countInk(renderer.surface(), { 100, 200, 240, 40 });
    EXPECT_EQ(ink.inside, 240 * 40);
    EXPECT_EQ(ink.outside, 0);
}

TEST_F(Text, CaretShowsWhileFocused)
{
    auto f = field();
    f->setType(TextFieldType::Input);
    f->setPosition(10, 10);
    f->setWidth(100);
    f->setHeight(30);
    stage().addChild(f);
    StageRenderer renderer;
    renderer.render(stage());
    // The field is empty, so any ink that appears later must be the caret. The same renderer draws
    // both times, which means gaining the focus has to make it draw the field anew.
    EXPECT_EQ(countInk(renderer.surface(), { 10, 10, 100, 30 }).inside, 0);
    stage().setFocus(f);
    renderer.render(stage());
    EXPECT_GT(countInk(renderer.surface(), { 10, 10, 100, 30 }).inside, 10);
}

TEST_F(Text, RendersASampleSheet)
{
    // A picture of the faces at work, for a person to look at; the test checks only that it
    // was written.
    struct Sample {
        const char* text;
        const char* font;
        double size;
        bool bold;
        std::uint32_t color;
        TextFormatAlign align;
    };
    const Sample samples[] = {
        { "Uitslag", "IslandFont", 100, true, 0x4FBDF3, TextFormatAlign::Center },
        { "Wil jy weer speel?", "IslandFont", 50, true, 0x2060A0, TextFormatAlign::Center },
        { "Hoe gaan dit? Ek sê: môre, ná die fees, is ons tevrede.", "Tahoma", 24, false, 0x202020,
            TextFormatAlign::Left },
        { "Want to play again? Result 100%", "Tahoma", 24, false, 0x202020, TextFormatAlign::Left },
        { "Gemiddeld per maand (Arial): ë ê ô", "Arial", 20, false, 0x505050, TextFormatAlign::Left },
    };
    // Each field is placed below the one before with a gap of 12. Its height is known by then
    // because auto-size fits it as soon as the text is set.
    double y = 20;
    for (auto& s : samples) {
        auto f = std::make_shared<TextField>();
        TextFormat format(s.font, s.size, s.color, s.bold);
        format.align = s.align;
        f->setDefaultTextFormat(format);
        f->setWordWrap(true);
        f->setWidth(900);
        f->setAutoSize(TextFieldAutoSize::Left);
        f->setText(s.text);
        f->setPosition(62, y);
        f->setBorder(true);
        f->setBorderColor(0xCCCCCC);
        stage().addChild(f);
        y += f->height() + 12;
    }
    auto input = field("Zoë", 28);
    input->setType(TextFieldType::Input);
    input->setBorder(true);
    input->setPosition(62, y);
    input->setWidth(283);
    input->setHeight(40);
    stage().addChild(input);
    stage().setFocus(input);
    auto turned = field("Persentasie", 14);
    turned->setAutoSize(TextFieldAutoSize::Left);
    // A quarter turn to the left makes the text run upwards from y 700, in the margin left of the
    // column that starts at 62.
    turned->setRotation(-90);
    turned->setPosition(20, 700);
    stage().addChild(turned);

    StageRenderer renderer;
    renderer.render(stage());
    vk::test::TempFolder temp { "vk-text-sample" };
    auto path = temp.path() / "vk_text_sample.png";
    // The test stops here if writing fails, as asking for the size of a missing file would throw.
    // The size check then rules out a file that is nearly empty.
    ASSERT_TRUE(renderer.writePng(path.string()));
    EXPECT_TRUE(std::filesystem::file_size(path) > 1000);
}
