#pragma once

#include "platform/DisplayObject.h"
#include "platform/TextFormat.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoAttrList PangoAttrList;

namespace platform {

enum class TextFieldType { Dynamic, Input };
// Which side of the box stays where it is when a field fits its box to its text.
enum class TextFieldAutoSize { None, Left, Center, Right };
enum class AntiAliasType { Normal, Advanced };

// The characters that typing may put into a field, read from a rule such as "a-zA-Z ", "0-9" or
// "^0-9". A rule names characters and ranges ("a-z"); a caret switches between accepting and
// refusing what follows, and a rule that starts with one accepts everything not refused. The
// last item that names a character decides. A backslash takes the next character as it is
// ("\\-", "\\^", "\\\\"); a hyphen at either end of the rule, or right after a range, is a
// character of its own. A range whose end comes before its start names nothing. The empty rule
// accepts nothing; a field with no rule accepts everything.
class VK_API TextRestriction {
public:
    explicit TextRestriction(std::string_view rule);
    bool allows(char32_t c) const;

private:
    struct Item {
        char32_t first;
        char32_t last;
        bool accept;
    };
    bool m_acceptOthers = false;
    std::vector<Item> m_items;
};

// A box of text: shown (dynamic) or typed into (input). Its width and height are the size of the
// box, not a scale; the text keeps a gutter of 2 pixels inside it and is clipped to it. The box
// is both its bounds and where it takes the pointer.
//
// Indices count characters (Unicode code points) of `text`. Line breaks are CR, LF or CR LF.
class VK_API TextField : public InteractiveObject {
public:
    static constexpr double kGutter = 2;

    TextField();
    ~TextField() override;

    const std::string& text() const { return m_text; }
    void setText(std::string_view text);
    void appendText(std::string_view text);
    // Replaces the characters from `begin` up to `end` (clamped to the text) in the default format.
    void replaceText(int begin, int end, std::string_view text);
    int length() const { return m_length; }

    // The format that text set or typed from now on gets. Setting it changes only what it sets
    // and leaves the text already there as it is.
    const TextFormat& defaultTextFormat() const { return m_defaultFormat; }
    void setDefaultTextFormat(const TextFormat& format);
    // Applies what `format` sets to the characters from `begin` up to `end`: the whole text for
    // (-1, -1), the one character at `begin` when only that is given. Setting the text afterwards
    // formats it anew with the default format.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The properties that all characters of the range share; the others are unset.
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    std::uint32_t textColor() const { return m_defaultFormat.color.value_or(0); }
    // Colours the whole text and the text to come.
    void setTextColor(std::uint32_t rgb);

    TextFieldType type() const { return m_type; }
    void setType(TextFieldType type);
    bool selectable() const { return m_selectable; }
    void setSelectable(bool v) { m_selectable = v; }
    TextFieldAutoSize autoSize() const { return m_autoSize; }
    // Fits the box to the text now and after every change of text or format, keeping the named
    // side (or the centre) in place. With word wrap only the height changes.
    void setAutoSize(TextFieldAutoSize a);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool v);
    // Whether Enter types a line break. Line breaks in text set by code always show.
    bool multiline() const { return m_multiline; }
    void setMultiline(bool v) { m_multiline = v; }
    // The rule for typed characters (see TextRestriction); no rule accepts everything. Text set
    // by code is never restricted.
    const std::optional<std::string>& restrict() const { return m_restrictRule; }
    void setRestrict(std::optional<std::string> rule);
    // The most characters typing can bring the text to; 0 means no limit. Text set by code is
    // never cut.
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int n) { m_maxChars = n < 0 ? 0 : n; }
    // Whether the field draws with the fonts the application carries. Every face comes from the
    // application's font folder once it is registered, so this changes nothing in the drawing.
    bool embedFonts() const { return m_embedFonts; }
    void setEmbedFonts(bool v) { m_embedFonts = v; }
    AntiAliasType antiAliasType() const { return m_antiAlias; }
    void setAntiAliasType(AntiAliasType t) { m_antiAlias = t; }

    bool border() const { return m_border; }
    void setBorder(bool v);
    std::uint32_t borderColor() const { return m_borderColor; }
    void setBorderColor(std::uint32_t rgb);
    bool background() const { return m_background; }
    void setBackground(bool v);
    std::uint32_t backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::uint32_t rgb);

    // Set the size of the box (in the parent's coordinates, as width() and height() read it).
    void setWidth(double w) override;
    void setHeight(double h) override;

    // The size of the laid-out text, without the gutter.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // The text of a line as laid out, without its line break; "" for a line that does not exist.
    std::string getLineText(int line) const;

    // Where typing goes in, from 0 (before the first character) to length().
    int caretIndex() const { return m_caret; }
    void setCaretIndex(int index);

    Rect contentBounds() const override { return { 0, 0, m_width, m_height }; }
    bool hitTestContent(Point local) const override { return contentBounds().contains(local.x, local.y); }
    void renderContent(RenderContext& ctx) const override;

    // Typed text and the editing keys change an input field after every listener has seen them,
    // unless one prevented the default.
    bool dispatchEvent(Event& event) override;
    using DisplayObject::dispatchEvent;

private:
    struct Run {
        int begin;
        int end;
        TextFormat format;
    };

    void replaceRange(int begin, int end, std::string_view text, const TextFormat& format);
    void normalizeRuns();
    void splitRunAt(int index);
    void textChanged();
    void applyAutoSize();
    void setBoxSize(double w, double h);
    const TextFormat& paragraphFormat() const;
    PangoLayout* layout() const;
    PangoAttrList* buildAttributes(const ColorTransform& color, double alpha) const;
    Point layoutOrigin() const;
    void typeText(const std::string& typed);
    bool handleKey(std::uint32_t keyCode);
    void userEdited();
    void keepCaretVisible();
    bool hasFocus() const;
    void onMouseDown(Event& e);
    void onRemovedFromStage(Event& e);

    std::string m_text;
    int m_length = 0;
    std::vector<Run> m_runs;
    TextFormat m_defaultFormat = TextFormat::defaults();
    TextFieldType m_type = TextFieldType::Dynamic;
    TextFieldAutoSize m_autoSize = TextFieldAutoSize::None;
    AntiAliasType m_antiAlias = AntiAliasType::Normal;
    bool m_selectable = true;
    bool m_wordWrap = false;
    bool m_multiline = false;
    bool m_embedFonts = false;
    bool m_border = false;
    bool m_background = false;
    std::uint32_t m_borderColor = 0x000000;
    std::uint32_t m_backgroundColor = 0xFFFFFF;
    std::optional<std::string> m_restrictRule;
    std::optional<TextRestriction> m_restriction;
    int m_maxChars = 0;
    double m_width = 100;
    double m_height = 100;
    int m_caret = 0;
    double m_scrollX = 0;

    mutable PangoLayout* m_layout = nullptr;
    mutable bool m_layoutDirty = true;
    mutable std::uint64_t m_layoutGeneration = 0;
};

} // namespace platform
