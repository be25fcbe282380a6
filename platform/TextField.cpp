/*
 * Lays out, draws and edits a text field with Pango and cairo. The text is kept as valid UTF-8,
 * while carets, ranges and format runs count characters, so offsets are converted wherever Pango
 * is asked. Edits change text, runs and length together in replaceRange(), then textChanged()
 * marks the layout stale, fits the box and scrolls to the caret. layout() rebuilds on demand, and
 * measuring, drawing and caret placement all go through it. Typing arrives in dispatchEvent()
 * after the listeners have run, goes to typeText() or handleKey(), and ends in userEdited(), which
 * sends CHANGE.
 */
#include "platform/TextField.h"

#include "platform/Fonts.h"
#include "platform/Render.h"
#include "platform/Stage.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
// Key codes of the keys that move the caret to the ends of the text.
constexpr std::uint32_t kKeyHome = 36;
constexpr std::uint32_t kKeyEnd = 35;

// Decodes UTF-8; every malformed or overlong sequence, surrogate or value beyond U+10FFFF
// becomes U+FFFD, so what reaches the layout is always valid.
std::u32string decodeUtf8(std::string_view s)
{
    // The smallest value a sequence may carry, by its number of continuation bytes. Anything lower
    // is overlong: C0 80 decodes to 0, below 0x80.
    static constexpr char32_t kSmallest[] = { 0, 0x80, 0x800, 0x10000 };
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(b);
            i++;
            continue;
        }
        // The high bits of the lead byte tell how many continuation bytes follow. A stray
        // continuation byte or an impossible lead gives -1.
        int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        bool ok = extra > 0 && i + extra < s.size();
        // Keeps the payload bits of the lead byte: five, four or three of them. E2 82 AC starts
        // with 2, grows to 0x82 and ends as 0x20AC.
        char32_t c = ok ? char32_t(b & (0x3F >> extra)) : 0;
        for (int k = 1; ok && k <= extra; k++) {
            unsigned char cont = s[i + k];
            ok = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        // !ok has to be tested first, as `extra` may be -1 here and must not index the table.
        if (!ok || c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Only one byte is skipped, so a good character right after a broken lead is kept: E2
            // 41 gives U+FFFD and then A.
            i++;
            continue;
        }
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

// Expects a valid code point, as decodeUtf8() delivers; it checks nothing itself.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

std::string encodeUtf8(const std::u32string& chars)
{
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars)
        appendUtf8(out, c);
    return out;
}

// For valid UTF-8 only (the field's own text).
bool isLeadByte(unsigned char b) { return (b & 0xC0) != 0x80; }

// The byte at which the character `count` characters after the one at byte `from` begins.
size_t byteOffset(const std::string& s, int count, size_t from = 0)
{
    // Steps over one lead byte and its continuation bytes per character. In "a€b", two characters
    // from byte 0 end at byte 4. A count past the end gives the size of the text.
    size_t i = from;
    for (int n = 0; i < s.size() && n < count; n++) {
        i++;
        while (i < s.size() && !isLeadByte(s[i]))
            i++;
    }
    return i;
}

// The way back from byteOffset(): counts the lead bytes before `byte`, so byte 4 of "a€b" is
// character 2.
int charIndexAt(const std::string& s, size_t byte)
{
    int n = 0;
    for (size_t i = 0; i < s.size() && i < byte; i++)
        if (isLeadByte(s[i]))
            n++;
    return n;
}

int countChars(std::string_view s)
{
    int n = 0;
    for (unsigned char b : s)
        if (isLeadByte(b))
            n++;
    return n;
}

// The share of the free space that goes to the left of the text. Justified text gets 0, as Pango
// stretches its lines itself.
double alignFactor(TextFormatAlign a)
{
    switch (a) {
    case TextFormatAlign::Center:
        return 0.5;
    case TextFormatAlign::Right:
        return 1;
    default:
        return 0;
    }
}

// The share of a width change by which the left edge has to move for the anchored side to stay
// put.
double anchorFactor(TextFieldAutoSize a)
{
    switch (a) {
    case TextFieldAutoSize::Center:
        return 0.5;
    case TextFieldAutoSize::Right:
        return 1;
    default:
        return 0;
    }
}

double channel(std::uint32_t rgb, int shift) { return ((rgb >> shift) & 255) / 255.0; }

// A colour through a colour transform, as 0..1 channels.
struct Rgba {
    double r, g, b, a;
};
// Offsets are on a 0..255 scale and multipliers are plain factors, hence the division of the
// offsets alone. Together they can leave 0..1, so each channel is clamped.
Rgba transformed(std::uint32_t rgb, const ColorTransform& ct, double alpha)
{
    auto clamp01 = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return { clamp01(channel(rgb, 16) * ct.redMultiplier + ct.redOffset / 255),
        clamp01(channel(rgb, 8) * ct.greenMultiplier + ct.greenOffset / 255),
        clamp01(channel(rgb, 0) * ct.blueMultiplier + ct.blueOffset / 255),
        clamp01(alpha * ct.alphaMultiplier + ct.alphaOffset / 255) };
}

void setSource(cairo_t* cr, std::uint32_t rgb, const RenderContext& ctx)
{
    Rgba c = transformed(rgb, ctx.color, ctx.alpha);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The caller frees the description. Attributes the format leaves unset fall back to "_sans", 12,
// regular and upright.
PangoFontDescription* describe(const TextFormat& f)
{
    PangoFontDescription* desc = pango_font_description_new();
    std::string families = fontFamilyList(f.font.value_or("_sans"));
    pango_font_description_set_family(desc, families.c_str());
    pango_font_description_set_weight(desc, f.bold.value_or(false) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, f.italic.value_or(false) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    double size = std::max(1.0, f.size.value_or(12));
    // An absolute size is in pixels, not points, so no screen resolution enters into it.
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    return desc;
}

// Pango measures in 1/1024 of a pixel: 12.5 pixels are 12800 units.
int pangoUnits(double v) { return int(std::lround(v * PANGO_SCALE)); }
double pixels(int units) { return double(units) / PANGO_SCALE; }
}

// Reads the rule into a list of character ranges, each accepting or refusing, in the order
// written. "a-z^aeiou" gives a-z accepted and then five refused vowels: allows() takes b, refuses
// e, and refuses 1, which no item covers.
TextRestriction::TextRestriction(std::string_view rule)
{
    std::u32string chars = decodeUtf8(rule);
    size_t n = chars.size();
    size_t i = 0;
    bool accept = true;
    if (n > 0 && chars[0] == U'^') {
        // A leading caret turns the default round: "^0-9" takes everything except digits.
        m_acceptOthers = true;
        accept = false;
        i = 1;
    }
    // Whether the last item is a single character that a following hyphen turns into a range.
    bool canExtend = false;
    // Reads one character, past a backslash if there is one, and tells whether it was escaped. A
    // backslash at the very end stands for itself. Needs i < n.
    auto next = [&](char32_t& c) {
        if (chars[i] == U'\\' && i + 1 < n) {
            c = chars[i + 1];
            i += 2;
            return true;
        }
        c = chars[i++];
        return false;
    };
    while (i < n) {
        char32_t c;
        bool escaped = next(c);
        if (!escaped && c == U'^') {
            accept = !accept;
            canExtend = false;
            continue;
        }
        // A hyphen makes a range only between two characters. At the start, right after a range or
        // at the end it is an ordinary character, as is the last one in "a-z-".
        if (!escaped && c == U'-' && canExtend && i < n) {
            char32_t last;
            // The end of a range is taken literally, escaped or not, so a caret here does not
            // switch the mode. A range written backwards, such as "z-a", matches nothing.
            next(last);
            m_items.back().last = last;
            canExtend = false;
            continue;
        }
        m_items.push_back({ c, c, accept });
        canExtend = true;
    }
}

bool TextRestriction::allows(char32_t c) const
{
    // Later items override earlier ones, so the whole list is walked rather than stopping at the
    // first match.
    bool result = m_acceptOthers;
    for (auto& item : m_items)
        if (item.first <= c && c <= item.last)
            result = item.accept;
    return result;
}

TextField::TextField()
{
    addEventListener(
        MouseEvent::MOUSE_DOWN, [this](Event& e) { onMouseDown(e); }, lifetime());
    addEventListener(
        Event::REMOVED_FROM_STAGE, [this](Event& e) { onRemovedFromStage(e); }, lifetime());
}

TextField::~TextField()
{
    // The layout is made on first use, so a field that was never measured or drawn has none.
    if (m_layout)
        g_object_unref(m_layout);
}

void TextField::setText(std::string_view text)
{
    // Decoding and encoding again replaces malformed bytes with U+FFFD. The byte and character
    // counting relies on m_text being valid. The old runs all go, leaving one in the default
    // format.
    replaceRange(0, m_length, encodeUtf8(decodeUtf8(text)), m_defaultFormat);
    m_caret = m_length;
    textChanged();
}

void TextField::appendText(std::string_view text)
{
    // The caret stays where it was, unlike in setText().
    replaceRange(m_length, m_length, encodeUtf8(decodeUtf8(text)), m_defaultFormat);
    textChanged();
}

void TextField::replaceText(int begin, int end, std::string_view text)
{
    std::string clean = encodeUtf8(decodeUtf8(text));
    // Clamped here as well as in replaceRange(), because the caret is moved by the length really
    // replaced.
    int b = std::clamp(begin, 0, m_length);
    int e = std::clamp(end, b, m_length);
    replaceRange(b, e, clean, m_defaultFormat);
    // A caret at or behind the range moves with the text after it: caret 5 with 1..3 replaced by
    // "xyz" becomes 5 + 3 - 2 = 6. A caret inside the range drops to its start.
    if (m_caret >= e)
        m_caret += countChars(clean) - (e - b);
    else if (m_caret > b)
        m_caret = b;
    textChanged();
}

// Changes the text, its runs and its length as one step, and nothing else: the caller moves the
// caret and then calls textChanged() or userEdited(). `text` must already be valid UTF-8.
void TextField::replaceRange(int begin, int end, std::string_view text, const TextFormat& format)
{
    begin = std::clamp(begin, 0, m_length);
    end = std::clamp(end, begin, m_length);
    int added = countChars(text);
    size_t b0 = byteOffset(m_text, begin);
    size_t b1 = byteOffset(m_text, end - begin, b0);
    m_text.replace(b0, b1 - b0, text);

    int shift = added - (end - begin);
    std::vector<Run> runs;
    runs.reserve(m_runs.size() + 2);
    // Each run keeps what lies before the range and, shifted, what lies after it, so one run may
    // leave two pieces. With a run 0..10 and 3..5 replaced by four characters, the result is 0..3,
    // the new 3..7, and 7..12.
    for (auto& r : m_runs) {
        if (r.begin < begin)
            runs.push_back({ r.begin, std::min(r.end, begin), r.format });
        if (r.end > end)
            runs.push_back({ std::max(r.begin, end) + shift, r.end + shift, r.format });
    }
    if (added > 0)
        runs.push_back({ begin, begin + added, format });
    // The new run was added last but belongs in the middle; normalizeRuns() and buildAttributes()
    // need the runs in text order.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.begin < b.begin; });
    m_runs = std::move(runs);
    m_length += shift;
    normalizeRuns();
}

// Drops empty runs and joins touching ones of equal format, so repeated edits do not pile up
// fragments. Expects the runs sorted by their start.
void TextField::normalizeRuns()
{
    std::vector<Run> out;
    for (auto& r : m_runs) {
        if (r.end <= r.begin)
            continue;
        if (!out.empty() && out.back().end == r.begin && out.back().format == r.format)
            out.back().end = r.end;
        else
            out.push_back(r);
    }
    m_runs = std::move(out);
}

// Makes `index` a run boundary. Nothing happens when it already is one or lies at either end of
// the text.
void TextField::splitRunAt(int index)
{
    for (size_t i = 0; i < m_runs.size(); i++) {
        Run& r = m_runs[i];
        if (r.begin < index && index < r.end) {
            // Copied before the insert, which may move the vector's storage and leave `r`
            // dangling; hence also the return straight after it.
            Run tail { index, r.end, r.format };
            r.end = index;
            m_runs.insert(m_runs.begin() + i + 1, tail);
            return;
        }
    }
}

void TextField::setDefaultTextFormat(const TextFormat& format)
{
    // Runs already in the text keep their own formats; the default goes to text put in from now
    // on.
    m_defaultFormat = m_defaultFormat.mergedWith(format);
    // An empty field takes its line height from the default format.
    if (m_length == 0)
        textChanged();
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end)
{
    if (m_length == 0)
        return;
    // Both ends negative mean the whole text. A negative end alone means the single character at
    // `begin`, so (3, -1) covers 3..4.
    if (begin < 0 && end < 0) {
        begin = 0;
        end = m_length;
    } else if (end < 0) {
        end = begin + 1;
    }
    begin = std::clamp(begin, 0, m_length);
    end = std::clamp(end, begin, m_length);
    if (begin == end)
        return;
    // With both ends made boundaries, each run lies wholly inside or wholly outside the range, and
    // the test in the loop misses no part of it.
    splitRunAt(begin);
    splitRunAt(end);
    for (auto& r : m_runs)
        if (r.begin >= begin && r.end <= end)
            r.format = r.format.mergedWith(format);
    normalizeRuns();
    textChanged();
}

TextFormat TextField::getTextFormat(int begin, int end) const
{
    if (m_length == 0)
        return m_defaultFormat;
    if (begin < 0 && end < 0) {
        begin = 0;
        end = m_length;
    } else if (end < 0) {
        end = begin + 1;
    }
    // Widened to at least one character, so some run overlaps the range. The early return for an
    // empty text keeps m_length - 1 from being negative.
    begin = std::clamp(begin, 0, m_length - 1);
    end = std::clamp(end, begin + 1, m_length);
    std::optional<TextFormat> common;
    for (auto& r : m_runs) {
        if (r.end <= begin || r.begin >= end)
            continue;
        if (!common) {
            common = r.format;
            continue;
        }
        // An attribute on which the runs disagree is left unset. Once cleared it stays so, since a
        // later run either differs from it or has it unset too.
        auto keep = [](auto& mine, const auto& theirs) {
            if (mine != theirs)
                mine.reset();
        };
        keep(common->font, r.format.font);
        keep(common->size, r.format.size);
        keep(common->color, r.format.color);
        keep(common->bold, r.format.bold);
        keep(common->italic, r.format.italic);
        keep(common->underline, r.format.underline);
        keep(common->align, r.format.align);
        keep(common->leading, r.format.leading);
        keep(common->letterSpacing, r.format.letterSpacing);
        keep(common->leftMargin, r.format.leftMargin);
        keep(common->rightMargin, r.format.rightMargin);
        keep(common->indent, r.format.indent);
    }
    return common.value_or(m_defaultFormat);
}

void TextField::setTextColor(std::uint32_t rgb)
{
    m_defaultFormat.color = rgb & 0xFFFFFF;
    for (auto& r : m_runs)
        r.format.color = rgb & 0xFFFFFF;
    // Runs that differed only in colour are equal now and can be joined.
    normalizeRuns();
    textChanged();
}

void TextField::setType(TextFieldType type)
{
    if (m_type == type)
        return;
    m_type = type;
    m_scrollX = 0;
    invalidateContent();
}

void TextField::setAutoSize(TextFieldAutoSize a)
{
    if (m_autoSize == a)
        return;
    // Switching to None leaves the box at the size it last had.
    m_autoSize = a;
    applyAutoSize();
}

void TextField::setWordWrap(bool v)
{
    if (m_wordWrap == v)
        return;
    m_wordWrap = v;
    textChanged();
}

// The rule is parsed once here rather than on each key. Only typeText() consults it, so text set
// by the program, or already in the field, is not filtered.
void TextField::setRestrict(std::optional<std::string> rule)
{
    m_restrictRule = std::move(rule);
    if (m_restrictRule)
        m_restriction.emplace(*m_restrictRule);
    else
        m_restriction.reset();
}

void TextField::setBorder(bool v)
{
    if (m_border != v) {
        m_border = v;
        invalidateContent();
    }
}

void TextField::setBorderColor(std::uint32_t rgb)
{
    m_borderColor = rgb & 0xFFFFFF;
    invalidateContent();
}

void TextField::setBackground(bool v)
{
    if (m_background != v) {
        m_background = v;
        invalidateContent();
    }
}

void TextField::setBackgroundColor(std::uint32_t rgb)
{
    m_backgroundColor = rgb & 0xFFFFFF;
    invalidateContent();
}

void TextField::setWidth(double w)
{
    // The width asked for is the one after scaling, while the box is kept unscaled: 200 at a scale
    // of 2 stores 100. At a scale of 0 the value is stored as given, which avoids dividing by
    // zero.
    double scale = std::abs(scaleX());
    setBoxSize(std::max(0.0, scale > 0 ? w / scale : w), m_height);
    // A wrapped field that fits its height reflows at its new width.
    if (m_wordWrap && m_autoSize != TextFieldAutoSize::None)
        applyAutoSize();
    keepCaretVisible();
}

void TextField::setHeight(double h)
{
    double scale = std::abs(scaleY());
    setBoxSize(m_width, std::max(0.0, scale > 0 ? h / scale : h));
}

void TextField::setBoxSize(double w, double h)
{
    if (w == m_width && h == m_height)
        return;
    // Only wrapped text depends on the width; unwrapped text is laid out without one. Compared
    // before m_width is overwritten.
    if (w != m_width && m_wordWrap)
        m_layoutDirty = true;
    m_width = w;
    m_height = h;
    invalidateContent();
}

void TextField::textChanged()
{
    // Set first, because the fitting below measures through layout() and would otherwise see the
    // old text. Scrolling comes after the fitting, as it needs the final width.
    m_layoutDirty = true;
    m_caret = std::clamp(m_caret, 0, m_length);
    applyAutoSize();
    keepCaretVisible();
    invalidateContent();
}

void TextField::applyAutoSize()
{
    if (m_autoSize == TextFieldAutoSize::None)
        return;
    const TextFormat& para = paragraphFormat();
    double newWidth = m_width;
    // Wrapped text keeps its width and only the height follows it; unwrapped text sets both.
    if (!m_wordWrap)
        newWidth = textWidth() + 2 * kGutter + para.leftMargin.value_or(0) + para.rightMargin.value_or(0);
    double newHeight = textHeight() + 2 * kGutter;
    // Has to be taken before setBoxSize() changes m_width. Growing from 100 to 140 gives -40 for a
    // right anchor and -20 for a centred one, which moves the left edge back by that much.
    double dx = (m_width - newWidth) * anchorFactor(m_autoSize);
    setBoxSize(newWidth, newHeight);
    if (dx != 0) {
        // The anchored side stays where it is in the parent, whatever the field's transform.
        Point v = matrix().applyVector({ dx, 0 });
        setPosition(x() + v.x, y() + v.y);
    }
}

// A Pango layout has one alignment, indent and line spacing, so the first run speaks for the whole
// field, or the default format when there is no text.
const TextFormat& TextField::paragraphFormat() const
{
    return m_runs.empty() ? m_defaultFormat : m_runs.front().format;
}

// The caller owns the returned list and unrefs it.
PangoAttrList* TextField::buildAttributes(const ColorTransform& color, double alpha) const
{
    PangoAttrList* list = pango_attr_list_new();
    // Attributes count bytes and runs count characters. Since the runs are in order, the offset is
    // carried from one to the next and the text is walked once.
    size_t byte = 0;
    int index = 0;
    auto add = [&](PangoAttribute* a, size_t start, size_t end) {
        a->start_index = guint(start);
        a->end_index = guint(end);
        // The list takes ownership of the attribute, so it is not freed here.
        pango_attr_list_insert(list, a);
    };
    // The paragraph's line height also holds for an empty field and for an empty last line.
    auto lineHeight = [](const TextFormat& f) {
        // A factor that is not positive adds no attribute and leaves the line at the font's
        // natural height. A factor of 1.2 at size 20 gives lines of 24.
        double factor = lineHeightFactor(f.font.value_or("_sans"));
        return factor > 0 ? pango_attr_line_height_new_absolute(pangoUnits(factor * f.size.value_or(12))) : nullptr;
    };
    if (PangoAttribute* a = lineHeight(paragraphFormat()))
        add(a, PANGO_ATTR_INDEX_FROM_TEXT_BEGINNING, PANGO_ATTR_INDEX_TO_TEXT_END);
    for (auto& r : m_runs) {
        size_t start = byteOffset(m_text, r.begin - index, byte);
        size_t end = byteOffset(m_text, r.end - r.begin, start);
        byte = end;
        index = r.end;
        const TextFormat& f = r.format;
        PangoFontDescription* desc = describe(f);
        add(pango_attr_font_desc_new(desc), start, end);
        pango_font_description_free(desc);
        Rgba c = transformed(f.color.value_or(0), color, alpha);
        add(pango_attr_foreground_new(guint16(std::lround(c.r * 65535)), guint16(std::lround(c.g * 65535)),
                guint16(std::lround(c.b * 65535))),
            start, end);
        // Pango reads an alpha of 0 as unset, which would paint a fully transparent run opaque, so
        // 1 is the least ever given.
        if (c.a < 1)
            add(pango_attr_foreground_alpha_new(guint16(std::max(1L, std::lround(c.a * 65535)))), start, end);
        if (PangoAttribute* a = lineHeight(f))
            add(a, start, end);
        if (f.underline.value_or(false))
            add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
        if (double spacing = f.letterSpacing.value_or(0); spacing != 0)
            add(pango_attr_letter_spacing_new(pangoUnits(spacing)), start, end);
    }
    return list;
}

// Returns the cached layout, rebuilt when the text, format or wrap width made it stale or the
// generation moved on. The field owns it: callers do not unref it, and should ask again after a
// change rather than keep it.
PangoLayout* TextField::layout() const
{
    std::uint64_t generation = textLayoutGeneration();
    if (m_layout && !m_layoutDirty && generation == m_layoutGeneration)
        return m_layout;
    // A new generation needs a layout made from the current context. For a mere text change the
    // same object is filled again.
    if (m_layout && generation != m_layoutGeneration) {
        g_object_unref(m_layout);
        m_layout = nullptr;
    }
    if (!m_layout)
        m_layout = pango_layout_new(textLayoutContext());
    m_layoutGeneration = generation;
    m_layoutDirty = false;

    const TextFormat& para = paragraphFormat();
    // The paragraph's font serves where no run does, so an empty field still has a height and a
    // caret.
    PangoFontDescription* desc = describe(para);
    pango_layout_set_font_description(m_layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(m_layout, m_text.data(), int(m_text.size()));
    // The cached layout carries the untransformed colours at full alpha; renderContent() puts
    // others on a copy.
    PangoAttrList* attrs = buildAttributes({}, 1);
    pango_layout_set_attributes(m_layout, attrs);
    pango_attr_list_unref(attrs);

    pango_layout_set_spacing(m_layout, pangoUnits(para.leading.value_or(0)));
    pango_layout_set_indent(m_layout, pangoUnits(para.indent.value_or(0)));
    TextFormatAlign align = para.align.value_or(TextFormatAlign::Left);
    pango_layout_set_justify(m_layout, align == TextFormatAlign::Justify);
    pango_layout_set_alignment(m_layout,
        align == TextFormatAlign::Center      ? PANGO_ALIGN_CENTER
            : align == TextFormatAlign::Right ? PANGO_ALIGN_RIGHT
                                              : PANGO_ALIGN_LEFT);
    if (m_wordWrap) {
        double inner = m_width - 2 * kGutter - para.leftMargin.value_or(0) - para.rightMargin.value_or(0);
        // A box narrower than its margins gives a negative width, which Pango would read as no
        // wrapping at all, hence the floor of 1.
        pango_layout_set_width(m_layout, std::max(1, pangoUnits(inner)));
        pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(m_layout, -1);
    }
    return m_layout;
}

Point TextField::layoutOrigin() const
{
    PangoLayout* l = layout();
    const TextFormat& para = paragraphFormat();
    double left = para.leftMargin.value_or(0);
    double x = kGutter + left;
    if (!m_wordWrap) {
        // Unwrapped lines are aligned among themselves by the layout; the block as a whole is
        // aligned in the box here. Text wider than the box starts at the left.
        PangoRectangle logical;
        pango_layout_get_extents(l, nullptr, &logical);
        double inner = m_width - 2 * kGutter - left - para.rightMargin.value_or(0);
        // With 100 inside the box and text 60 wide there are 40 to share: right alignment moves
        // the text by 40, centring by 20. Text 130 wide leaves 0.
        double slack = std::max(0.0, inner - pixels(logical.width));
        // Taking off logical.x puts the block's own left edge at x. Wrapped text needs none of
        // this, as Pango aligns it within the width it was given.
        x += slack * alignFactor(para.align.value_or(TextFormatAlign::Left)) - pixels(logical.x);
    }
    return { x - m_scrollX, kGutter };
}

double TextField::textWidth() const
{
    PangoRectangle logical;
    pango_layout_get_extents(layout(), nullptr, &logical);
    return pixels(logical.width);
}

double TextField::textHeight() const
{
    PangoRectangle logical;
    pango_layout_get_extents(layout(), nullptr, &logical);
    return pixels(logical.height);
}

int TextField::numLines() const { return pango_layout_get_line_count(layout()); }

std::string TextField::getLineText(int line) const
{
    if (line < 0)
        return {};
    // Gives null for a line past the last one. Its start and length are in bytes, so they cut
    // m_text directly.
    PangoLayoutLine* l = pango_layout_get_line_readonly(layout(), line);
    if (!l)
        return {};
    std::string s = m_text.substr(size_t(l->start_index), size_t(l->length));
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n'))
        s.pop_back();
    return s;
}

void TextField::setCaretIndex(int index)
{
    int c = std::clamp(index, 0, m_length);
    if (c == m_caret)
        return;
    m_caret = c;
    keepCaretVisible();
    invalidateContent();
}

void TextField::keepCaretVisible()
{
    // Only an unwrapped input field scrolls; in any other the text goes back to its start.
    if (m_type != TextFieldType::Input || m_wordWrap) {
        m_scrollX = 0;
        return;
    }
    PangoLayout* l = layout();
    PangoRectangle caret;
    pango_layout_get_cursor_pos(l, int(byteOffset(m_text, m_caret)), &caret, nullptr);
    double inner = m_width - 2 * kGutter;
    double at = pixels(caret.x);
    // Room for the caret itself at the right end.
    double maxScroll = std::max(0.0, textWidth() + 1 - inner);
    // Scrolls just far enough to show the caret. With 100 inside and the caret at 150, the scroll
    // becomes 51 and the one-pixel caret takes the last pixel, 99 to 100.
    if (at - m_scrollX > inner - 1)
        m_scrollX = at - inner + 1;
    if (at - m_scrollX < 0)
        m_scrollX = at;
    // After a deletion the old scroll may exceed the shorter text; the clamp pulls it back so no
    // gap opens at the right.
    m_scrollX = std::clamp(m_scrollX, 0.0, maxScroll);
}

bool TextField::hasFocus() const
{
    Stage* s = stage();
    return s && s->focus().get() == this;
}

void TextField::renderContent(RenderContext& ctx) const
{
    if (m_width <= 0 || m_height <= 0)
        return;
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    if (m_background) {
        setSource(cr, m_backgroundColor, ctx);
        cairo_rectangle(cr, 0, 0, m_width, m_height);
        cairo_fill(cr);
    }
    // Keeps scrolled or overlong text inside the box. The border is drawn after the restore,
    // outside this clip.
    cairo_rectangle(cr, 0, 0, m_width, m_height);
    cairo_clip(cr);

    PangoLayout* l = layout();
    Point origin = layoutOrigin();
    cairo_move_to(cr, origin.x, origin.y);
    if (ctx.color.isIdentity() && ctx.alpha >= 1) {
        pango_cairo_show_layout(cr, l);
    } else {
        // The colours of the runs go through the inherited colour transform; the laid-out copy
        // keeps the cached layout as it is.
        PangoLayout* tinted = pango_layout_copy(l);
        PangoAttrList* attrs = buildAttributes(ctx.color, ctx.alpha);
        pango_layout_set_attributes(tinted, attrs);
        pango_attr_list_unref(attrs);
        pango_cairo_show_layout(cr, tinted);
        g_object_unref(tinted);
    }

    if (m_type == TextFieldType::Input && hasFocus()) {
        PangoRectangle caret;
        pango_layout_get_cursor_pos(l, int(byteOffset(m_text, m_caret)), &caret, nullptr);
        // The caret takes the default format's colour, as typed text will, through the same colour
        // transform.
        setSource(cr, m_defaultFormat.color.value_or(0), ctx);
        cairo_rectangle(cr, origin.x + pixels(caret.x), origin.y + pixels(caret.y), 1, pixels(caret.height));
        cairo_fill(cr);
    }
    cairo_restore(cr);

    if (m_border) {
        cairo_save(cr);
        setSource(cr, m_borderColor, ctx);
        cairo_set_line_width(cr, 1);
        // Set in by half a pixel so the one-pixel line covers whole pixels: in a box 100 wide its
        // centre runs from 0.5 to 99.5 and its ink from 0 to 100.
        cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, m_width - 1), std::max(0.0, m_height - 1));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // cairo_restore() does not bring back the path, so the current point left by the text is
    // cleared for whatever is drawn next.
    cairo_new_path(cr);
}

bool TextField::dispatchEvent(Event& event)
{
    // Listeners may drop the last other owner of the field; it stays alive for its own edit.
    auto keepAlive = weak_from_this().lock();
    // Listeners run before the edit, and a false result from them leaves the text untouched. The
    // CHANGE sent by the edit comes through here again, but matches neither type below.
    bool proceed = DisplayObject::dispatchEvent(event);
    if (!proceed || m_type != TextFieldType::Input)
        return proceed;
    if (event.type() == TextEvent::TEXT_INPUT) {
        if (auto* typed = dynamic_cast<TextEvent*>(&event))
            typeText(typed->text());
    } else if (event.type() == KeyboardEvent::KEY_DOWN) {
        if (auto* key = dynamic_cast<KeyboardEvent*>(&event))
            handleKey(key->keyCode());
    }
    return proceed;
}

void TextField::typeText(const std::string& typed)
{
    // A limit of 0 or less means none. Text set by the program may already exceed the limit; the
    // room is then negative and nothing is accepted. With a limit of 10 and 8 present, typing
    // "abcd" adds "ab".
    int room = m_maxChars > 0 ? m_maxChars - m_length : INT_MAX;
    std::string accepted;
    int count = 0;
    for (char32_t c : decodeUtf8(typed)) {
        if (count >= room)
            break;
        // Control characters are left out, so a line break enters only through the ENTER key in
        // handleKey().
        if (c < 0x20 || c == 0x7F)
            continue;
        // A refused character uses up no room, as only accepted ones are counted.
        if (m_restriction && !m_restriction->allows(c))
            continue;
        appendUtf8(accepted, c);
        count++;
    }
    if (count == 0)
        return;
    replaceRange(m_caret, m_caret, accepted, m_defaultFormat);
    m_caret += count;
    userEdited();
}

// True when the key was taken. Caret keys count as taken even where the caret cannot move, while
// BACKSPACE at the start and DELETE at the end do not.
bool TextField::handleKey(std::uint32_t keyCode)
{
    switch (keyCode) {
    case Keyboard::BACKSPACE:
        if (m_caret == 0)
            return false;
        replaceRange(m_caret - 1, m_caret, {}, m_defaultFormat);
        // Moved before userEdited(), so that scrolling and CHANGE listeners see the caret in its
        // new place.
        m_caret--;
        userEdited();
        return true;
    case Keyboard::DELETE:
        if (m_caret >= m_length)
            return false;
        replaceRange(m_caret, m_caret + 1, {}, m_defaultFormat);
        userEdited();
        return true;
    case Keyboard::ENTER:
        if (!m_multiline || (m_maxChars > 0 && m_length >= m_maxChars))
            return false;
        // A line break is stored as a single "\r", which Pango treats as the end of a paragraph,
        // and counts as one character towards the limit.
        replaceRange(m_caret, m_caret, "\r", m_defaultFormat);
        m_caret++;
        userEdited();
        return true;
    case Keyboard::LEFT:
        setCaretIndex(m_caret - 1);
        return true;
    case Keyboard::RIGHT:
        setCaretIndex(m_caret + 1);
        return true;
    case kKeyHome:
        setCaretIndex(0);
        return true;
    case kKeyEnd:
        setCaretIndex(m_length);
        return true;
    default:
        return false;
    }
}

// Layout, size and scroll are settled before CHANGE goes out. setText() and its like do not come
// here, so a listener may call them without setting off another CHANGE.
void TextField::userEdited()
{
    textChanged();
    Event change(Event::CHANGE, true);
    dispatchEvent(change);
}

void TextField::onMouseDown(Event& e)
{
    if (m_type != TextFieldType::Input || !m_selectable)
        return;
    Stage* s = stage();
    if (!s)
        return;
    s->setFocus(std::static_pointer_cast<InteractiveObject>(sharedFromThis()));
    if (auto* mouse = dynamic_cast<MouseEvent*>(&e)) {
        // The caret goes to the character boundary nearest the touch.
        Point local = globalToLocal({ mouse->stageX(), mouse->stageY() });
        Point origin = layoutOrigin();
        int index = 0, trailing = 0;
        pango_layout_xy_to_index(
            layout(), pangoUnits(local.x - origin.x), pangoUnits(local.y - origin.y), &index, &trailing);
        // `index` is the byte where the touched character starts and `trailing` the characters to
        // add when its far half was hit: the right half of the € in "a€b" gives byte 1 and
        // trailing 1, so caret 2.
        setCaretIndex(charIndexAt(m_text, size_t(index)) + trailing);
    }
}

void TextField::onRemovedFromStage(Event&)
{
    // A field taken off the screen no longer takes typing. The stage is still above it here.
    if (Stage* s = stage(); s && s->focus().get() == this)
        s->setFocus(nullptr);
}

} // namespace platform
