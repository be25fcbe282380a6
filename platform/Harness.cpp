/*
 * Runs the application under a manual clock, with pointer and key input supplied by calls or by a
 * text script. parseScript() checks the whole text before anything runs and turns each line into a
 * command; Harness::run() then carries the commands out in order, stopping at the first failure or
 * when the application asks to exit. Objects are found by name paths among what is shown on the
 * stage. Time moves only when a call advances it. The runtime is a single global that the
 * constructor and destructor both replace, so two harnesses cannot be used side by side.
 */
#include "platform/Harness.h"

#include "platform/DisplayObjectContainer.h"
#include "platform/Event.h"
#include "platform/Http.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/LoaderThreads.h"
#include "platform/Render.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <span>
#include <system_error>

namespace platform {

namespace {
struct CommandShape {
    std::string_view word;
    ScriptCommand::Kind kind;
    int numbers; // -1: the rest of the line is text
};
// A new command needs a row here and a case in Harness::run(); one that takes text also needs its
// argument checked in parseScript().
constexpr CommandShape kCommands[] = {
    { "wait", ScriptCommand::Kind::Wait, 1 },
    { "wait-for", ScriptCommand::Kind::WaitFor, -1 },
    { "frames", ScriptCommand::Kind::Frames, 1 },
    { "tap", ScriptCommand::Kind::Tap, 2 },
    { "tap-named", ScriptCommand::Kind::TapNamed, -1 },
    { "down", ScriptCommand::Kind::Down, 2 },
    { "move", ScriptCommand::Kind::Move, 2 },
    { "up", ScriptCommand::Kind::Up, 2 },
    { "drag", ScriptCommand::Kind::Drag, 5 },
    { "drag-named", ScriptCommand::Kind::DragNamed, -1 },
    { "type", ScriptCommand::Kind::Type, -1 },
    { "key", ScriptCommand::Kind::Key, -1 },
    { "screenshot", ScriptCommand::Kind::Screenshot, -1 },
    { "expect-file", ScriptCommand::Kind::ExpectFile, -1 },
    { "expect-shown", ScriptCommand::Kind::ExpectShown, -1 },
    { "expect-hidden", ScriptCommand::Kind::ExpectHidden, -1 },
    { "expect-text", ScriptCommand::Kind::ExpectText, -1 },
};
// Names the key command accepts in place of a number. They are compared exactly, so "Enter" is not
// found.
constexpr std::pair<std::string_view, std::uint32_t> kKeyNames[] = {
    { "back", Keyboard::BACK },
    { "menu", Keyboard::MENU },
    { "enter", Keyboard::ENTER },
    { "backspace", Keyboard::BACKSPACE },
    { "tab", Keyboard::TAB },
    { "space", Keyboard::SPACE },
};

// Also drops a carriage return at the end, so scripts with Windows line endings parse the same
// way.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Takes the first word off `s` and leaves the separator in place: "tap 10 20" returns "tap" and
// leaves " 10 20". The type command relies on that to tell its one separating space from spaces in
// its text. With no words left, the result is empty.
std::string_view nextWord(std::string_view& s)
{
    s = trim(s);
    size_t end = s.find_first_of(" \t");
    std::string_view word = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view() : s.substr(end);
    return word;
}

// Accepts a word only if all of it is a finite number: "12px" stops short of the end, and "inf"
// parses but is turned down. `out` may have been written even when the result is false.
bool parseNumber(std::string_view word, double& out)
{
    if (word.empty())
        return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

// A plain file name: no folders, nothing hidden, nothing a shell or another system trips on.
bool isPlainName(std::string_view name)
{
    // Refusing a leading dot rules out "." and ".." as well. The length limit is for the name
    // alone; run() adds ".png" later.
    if (name.empty() || name.size() > 100 || name.front() == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
            || c == '.';
    });
}

// A relative path whose every part stays below the folder it is taken from.
bool isContainedPath(std::string_view path)
{
    // Refuses absolute paths, plus the backslashes and colons that Windows reads as separators and
    // drive marks.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos
        || path.find(':') != std::string_view::npos)
        return false;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // In "a/../b" the second part fails, and in "a//b" the empty one does.
        if (part.empty() || part == "." || part == "..")
            return false;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return true;
}

// Names separated by "/", each made of the characters display-object names use here, with "*"
// allowed only at a name's end.
bool isObjectPath(std::string_view path)
{
    if (path.empty() || path.size() > 200)
        return false;
    while (true) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // A slash at either end leaves an empty part, so "/ok" and "ok/" both fail here.
        if (part.empty())
            return false;
        for (size_t i = 0; i < part.size(); ++i) {
            char c = part[i];
            bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
                || c == '-' || c == '.';
            if (!plain && !(c == '*' && i + 1 == part.size()))
                return false;
        }
        if (slash == std::string_view::npos)
            return true;
        path = path.substr(slash + 1);
    }
}

// "item*" matches "item" as well as "item12", and a lone "*" matches every name, even an empty
// one.
bool nameMatches(const std::string& name, std::string_view pattern)
{
    if (!pattern.empty() && pattern.back() == '*')
        return name.starts_with(pattern.substr(0, pattern.size() - 1));
    return name == pattern;
}

// Looks at the object alone. Hidden parents are dealt with by findAll(), which does not go below
// an object that fails this.
bool shows(const DisplayObject& o) { return o.visible() && o.alpha() > 0; }

// Whether the parents of `o`, nearest first, hold the names of `parts` before its own, in order
// and not necessarily one right below the other.
bool parentsMatch(const DisplayObject& o, std::span<const std::string_view> parts)
{
    // Counts the names still to be found above `o`; `parts` must not be empty, or this would wrap
    // around. For "menu/list/ok" it starts at 2, and climbing has to meet "list" and then "menu".
    // Taking the nearest match each time leaves the most parents for the names that remain. A
    // single name needs no parents and succeeds at once.
    std::size_t left = parts.size() - 1;
    for (const DisplayObject* p = o.parent(); p && left > 0; p = p->parent())
        if (nameMatches(p->name(), parts[left - 1]))
            --left;
    return left == 0;
}

// Every shown object below `from` that the path names, in the order they are painted, so the
// last one is the front-most match.
void findAll(
    const DisplayObjectContainer& from, std::span<const std::string_view> parts, std::vector<DisplayObject*>& found)
{
    for (const auto& child : from.children()) {
        if (!child || !shows(*child))
            continue;
        // A match is added before the search goes into its children, so when parent and child both
        // match, the child comes later and counts as further to the front.
        if (nameMatches(child->name(), parts.back()) && parentsMatch(*child, parts))
            found.push_back(child.get());
        if (auto* container = child->asContainer())
            findAll(*container, parts, found);
    }
}

// The parts are views into `path`, whose characters must outlive them. "menu/ok" gives "menu" and
// "ok".
std::vector<std::string_view> pathParts(std::string_view path)
{
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

// Gives the character a key would type without modifiers, or 0 if it types none. Letter key codes
// are the upper-case letters, so 65 for A becomes 97, a lower-case a.
std::uint32_t typedCharCode(std::uint32_t keyCode)
{
    switch (keyCode) {
    case Keyboard::BACKSPACE:
    case Keyboard::TAB:
    case Keyboard::ENTER:
    case Keyboard::ESCAPE:
    case Keyboard::SPACE:
        return keyCode;
    default:
        break;
    }
    if (keyCode >= 'A' && keyCode <= 'Z')
        return keyCode + 32;
    if (keyCode >= '0' && keyCode <= '9')
        return keyCode;
    return 0;
}

// Splits UTF-8 text into its characters (code points and their bytes); a broken byte is
// taken as a character of its own.
std::vector<std::pair<std::uint32_t, std::string>> characters(std::string_view s)
{
    std::vector<std::pair<std::uint32_t, std::string>> out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the length: 110 means two bytes, 1110 three and
        // 11110 four. A stray continuation byte counts as one.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        if (i + len > s.size())
            len = 1;
        // Keeps the payload bits of the first byte, then adds six from each following one. For the
        // bytes C3 A9, C3 & 1F is 3, and (3 << 6) | 29 makes E9, the code point of é.
        std::uint32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.emplace_back(cp, std::string(s.substr(i, len)));
        i += len;
    }
    return out;
}
}

ScriptParse parseScript(std::string_view text)
{
    ScriptParse result;
    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
        size_t nl = text.find('\n');
        std::string_view line = trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNo;
        // Empties the commands along with setting the error, so a faulty script never yields a
        // part that could be run.
        auto fail = [&](const std::string& why) {
            result.error = "line " + std::to_string(lineNo) + ": " + why;
            result.commands.clear();
            return result;
        };
        // A "#" starts a comment only at the beginning of a line; further along it belongs to the
        // argument.
        if (line.empty() || line.front() == '#')
            continue;
        std::string_view rest = line;
        std::string_view word = nextWord(rest);
        auto shape = std::find_if(std::begin(kCommands), std::end(kCommands), [&](auto& c) { return c.word == word; });
        if (shape == std::end(kCommands))
            return fail("unknown command \"" + std::string(word) + "\"");
        ScriptCommand cmd { shape->kind, {}, {}, lineNo };
        if (shape->numbers >= 0) {
            for (int i = 0; i < shape->numbers; ++i) {
                double v = 0;
                // When numbers are missing, nextWord() returns an empty word, which parseNumber()
                // refuses, so too few and malformed arguments end in the same message.
                if (!parseNumber(nextWord(rest), v))
                    return fail(std::string(word) + " needs " + std::to_string(shape->numbers) + " numbers");
                cmd.numbers.push_back(v);
            }
            if (!trim(rest).empty())
                return fail("too much after " + std::string(word));
            // In these three commands the last number is a duration or a count. Coordinates may be
            // negative, which is why the others are not checked.
            if ((cmd.kind == ScriptCommand::Kind::Wait || cmd.kind == ScriptCommand::Kind::Frames
                    || cmd.kind == ScriptCommand::Kind::Drag)
                && cmd.numbers.back() < 0)
                return fail(std::string(word) + " cannot go back in time");
        } else {
            // "type" keeps its text as written (one space after the command is the separator).
            cmd.text = shape->kind == ScriptCommand::Kind::Type ? std::string(rest.empty() ? rest : rest.substr(1))
                                                                : std::string(trim(rest));
            if (cmd.text.empty())
                return fail(std::string(word) + " needs an argument");
            if (cmd.kind == ScriptCommand::Kind::WaitFor) {
                // A path and then the longest wait.
                std::string_view text = cmd.text;
                // Splits at the last blank: "wait-for menu/ok 500" leaves the path "menu/ok" and
                // the number 500. The number has to be off the text before the path check further
                // down, which allows no blanks.
                size_t space = text.find_last_of(" \t");
                double limit = 0;
                if (space == std::string_view::npos || !parseNumber(text.substr(space + 1), limit) || limit < 0)
                    return fail("wait-for needs a path and a number of milliseconds");
                cmd.numbers.push_back(limit);
                cmd.text = std::string(trim(text.substr(0, space)));
            }
            if (cmd.kind == ScriptCommand::Kind::DragNamed) {
                // A path, then where the finger goes and how long it takes.
                std::string_view text = cmd.text;
                std::vector<double> numbers;
                // Reads from the end and inserts at the front, which restores the written order.
                // "drag-named card 300 200 400" meets 400, 200 and 300, and ends with the numbers
                // 300, 200, 400 and the path "card".
                for (int i = 0; i < 3; ++i) {
                    size_t space = text.find_last_of(" \t");
                    double v = 0;
                    if (space == std::string_view::npos || !parseNumber(text.substr(space + 1), v))
                        return fail("drag-named needs a path, a point and a number of milliseconds");
                    numbers.insert(numbers.begin(), v);
                    text = trim(text.substr(0, space));
                }
                if (numbers[2] < 0)
                    return fail("drag-named cannot go back in time");
                cmd.numbers = numbers;
                cmd.text = std::string(text);
            }
            if (cmd.kind == ScriptCommand::Kind::Key) {
                // Names are tried before numbers. A number must be whole and fit 32 bits, because
                // run() converts it to an unsigned key code without looking again; 13 passes and
                // 13.5 does not.
                auto named = std::find_if(
                    std::begin(kKeyNames), std::end(kKeyNames), [&](auto& k) { return k.first == cmd.text; });
                double code = 0;
                if (named != std::end(kKeyNames))
                    code = named->second;
                else if (!parseNumber(cmd.text, code) || code < 0 || code > 0xFFFFFFFF || code != std::floor(code))
                    return fail("key needs a key code or a key name");
                cmd.numbers.push_back(code);
            } else if (cmd.kind == ScriptCommand::Kind::Screenshot && !isPlainName(cmd.text)) {
                return fail("screenshot needs a plain file name");
            } else if (cmd.kind == ScriptCommand::Kind::ExpectFile && !isContainedPath(cmd.text)) {
                return fail("expect-file needs a relative path inside its folder");
            } else if (cmd.kind == ScriptCommand::Kind::ExpectText) {
                // Only checks the two halves. The text stays in one piece, and run() splits it
                // again at the first blank.
                std::string_view rest = cmd.text;
                std::string_view path = nextWord(rest);
                if (!isObjectPath(path) || trim(rest).empty())
                    return fail("expect-text needs names separated by \"/\" and a text");
            } else if ((cmd.kind == ScriptCommand::Kind::TapNamed || cmd.kind == ScriptCommand::Kind::ExpectShown
                           || cmd.kind == ScriptCommand::Kind::ExpectHidden || cmd.kind == ScriptCommand::Kind::WaitFor
                           || cmd.kind == ScriptCommand::Kind::DragNamed)
                && !isObjectPath(cmd.text)) {
                return fail(std::string(word) + " needs names separated by \"/\"");
            }
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

Harness::Harness()
{
    // The runtime comes first, since the input is built on its stage. Requests for an immediate
    // render are counted rather than drawn.
    Runtime& runtime = Runtime::reset(std::make_unique<ManualClock>());
    m_input = std::make_unique<Input>(runtime.stage());
    m_input->setRenderNow([this] { m_immediateRenders++; });
}

Harness::~Harness()
{
    // The input was built on the stage of the runtime being replaced, so it has to go before the
    // reset.
    m_input.reset();
    Runtime::reset(std::make_unique<ManualClock>());
}

Runtime& Harness::runtime() { return Runtime::instance(); }

Stage& Harness::stage() { return Runtime::instance().stage(); }

void Harness::pointerDown(double x, double y) { m_input->pointerDown(x, y); }

void Harness::pointerMove(double x, double y) { m_input->pointerMove(x, y); }

void Harness::pointerUp(double x, double y) { m_input->pointerUp(x, y); }

// Presses and releases at one point without advancing the clock in between.
void Harness::tap(double x, double y)
{
    pointerDown(x, y);
    pointerUp(x, y);
}

// Picks the last match, which is the front-most one, or null if there is none.
DisplayObject* Harness::findShown(std::string_view path)
{
    auto all = findAllShown(path);
    return all.empty() ? nullptr : all.back();
}

std::vector<DisplayObject*> Harness::findAllShown(std::string_view path)
{
    std::vector<DisplayObject*> found;
    // A malformed path gives an empty list, just as a name that is not on the stage does.
    if (isObjectPath(path))
        findAll(stage(), pathParts(path), found);
    return found;
}

// For a text field this is its own text. For a container, the texts of its direct text children
// are joined, such as "Play | Level 2"; deeper ones are left out. Other objects give an empty
// string.
std::string Harness::shownText(const DisplayObject& object)
{
    if (auto* field = dynamic_cast<const TextField*>(&object))
        return field->text();
    std::string text;
    if (auto* container = object.asContainer())
        for (const auto& child : container->children())
            if (auto* field = dynamic_cast<const TextField*>(child.get())) {
                if (!text.empty())
                    text += " | ";
                text += field->text();
            }
    return text;
}

// Aims at the centre of the bounding box. What is sent is a position, not the object, so whatever
// takes input at that point receives the tap.
void Harness::tap(const DisplayObject& object)
{
    Rect bounds = object.getBounds(nullptr);
    tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
}

bool Harness::tapNamed(std::string_view path)
{
    DisplayObject* target = findShown(path);
    if (!target)
        return false;
    tap(*target);
    return true;
}

// Lets time pass before each move, not after it. From x = 0 to 100 in 4 steps over 80 ms, it waits
// 20 ms and moves to 25, then likewise to 50, 75 and 100. The last move lands on the target, where
// the release follows without further delay. With ms at 0 the clock stands still throughout.
void Harness::drag(Point from, Point to, int steps, double ms)
{
    steps = std::max(1, steps);
    pointerDown(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        if (ms > 0)
            advance(ms / steps);
        double t = double(i) / steps;
        pointerMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    pointerUp(to.x, to.y);
}

void Harness::keyDown(std::uint32_t keyCode, std::uint32_t charCode)
{
    // A charCode of 0 means the caller gave none, so it is worked out from the key.
    m_input->keyDown(keyCode, charCode ? charCode : typedCharCode(keyCode));
}

void Harness::keyUp(std::uint32_t keyCode, std::uint32_t charCode)
{
    m_input->keyUp(keyCode, charCode ? charCode : typedCharCode(keyCode));
}

void Harness::key(std::uint32_t keyCode)
{
    keyDown(keyCode);
    keyUp(keyCode);
}

void Harness::typeText(std::string_view utf8)
{
    for (auto& [cp, bytes] : characters(utf8)) {
        // Letters and digits have key codes of their own (the upper-case letter); other
        // characters come from keys the application has no code for.
        std::uint32_t keyCode = 0;
        if (cp >= 'a' && cp <= 'z')
            keyCode = cp - 32;
        else if ((cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') || cp == ' ')
            keyCode = cp;
        // Each character is a full key press with its text in the middle. For "a" the key code is
        // 65 and the character code 97; for "é" they are 0 and 233.
        m_input->keyDown(keyCode, cp);
        m_input->textInput(bytes);
        m_input->keyUp(keyCode, cp);
    }
}

void Harness::advance(double ms)
{
    // Work on other threads (file copies, decoding, transfers) has no time on the manual clock:
    // it is let finish before every step of time, so a scripted run goes the same way every time.
    // Waiting only once per call would let work started inside a long wait land at whatever
    // frame the machine happened to be on when it finished.
    Runtime& runtime = Runtime::instance();
    // A negative wait counts as none, since the clock must not run backwards.
    double target = runtime.now() + std::max(0.0, ms);
    for (;;) {
        LoaderThreads::waitIdle();
        HttpRequest::waitIdle(30000);
        // Goes from one due time to the next. With a timer due after 40 ms of a 100 ms wait, it
        // advances 40, waits for whatever background work the timer started, and then covers the
        // other 60.
        double next = runtime.nextDueTime();
        if (next >= target)
            break;
        // Something already overdue gives a negative difference, which is held at zero.
        runtime.advance(std::max(0.0, next - runtime.now()));
    }
    // Covers the rest even if nothing is due, so the clock ends on the target; what is due exactly
    // then is left to this step.
    runtime.advance(std::max(0.0, target - runtime.now()));
}

// Goes straight to the runtime, without the waits for background work that advance() makes.
void Harness::frames(int count) { Runtime::instance().advanceFrames(count); }

// Looks before it waits, so an object already shown costs no time and a limit of 0 means a single
// look. The last wait is cut to fit: with a step of 20 and a limit of 50 the waits would be 20, 20
// and 10, followed by a final look.
bool Harness::waitFor(std::string_view path, double limitMs)
{
    for (double waited = 0;; waited += kWaitForStepMs) {
        if (findShown(path))
            return true;
        if (waited >= limitMs)
            return false;
        advance(std::min(kWaitForStepMs, limitMs - waited));
    }
}

bool Harness::screenshot(const std::string& path)
{
    // The renderer is made for the first screenshot and kept for later ones, so runs without
    // screenshots do not create it.
    if (!m_renderer)
        m_renderer = std::make_unique<StageRenderer>();
    m_renderer->render(stage());
    return m_renderer->writePng(path);
}

// Indexes the numbers without checking how many there are. parseScript() guarantees the count for
// each kind, and commands built by hand must match it.
ScriptOutcome Harness::run(const std::vector<ScriptCommand>& commands, const ScriptOptions& options)
{
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
        const auto& n = c.numbers;
        switch (c.kind) {
        case Kind::Wait:
            advance(n[0]);
            break;
        case Kind::WaitFor:
            if (!waitFor(c.text, n[0]))
                return { false, c.line,
                    "nothing named " + c.text + " showed within " + std::to_string(int(n[0])) + " ms" };
            break;
        case Kind::Frames:
            frames(int(n[0]));
            break;
        case Kind::Tap:
            tap(n[0], n[1]);
            break;
        case Kind::TapNamed:
            if (!tapNamed(c.text))
                return { false, c.line, "nothing shown is named " + c.text };
            break;
        case Kind::Down:
            pointerDown(n[0], n[1]);
            break;
        case Kind::Move:
            pointerMove(n[0], n[1]);
            break;
        case Kind::Up:
            pointerUp(n[0], n[1]);
            break;
        case Kind::Drag:
            // About one move every 20 ms, as a finger reports them.
            drag({ n[0], n[1] }, { n[2], n[3] }, std::max(1, int(std::lround(n[4] / 20))), n[4]);
            break;
        case Kind::DragNamed: {
            // Looked up when the command runs, so it finds the object where earlier commands have
            // left it. A drag of 400 ms is made in 20 moves.
            DisplayObject* target = findShown(c.text);
            if (!target)
                return { false, c.line, "nothing shown is named " + c.text };
            Rect bounds = target->getBounds(nullptr);
            drag({ bounds.x + bounds.width / 2, bounds.y + bounds.height / 2 }, { n[0], n[1] },
                std::max(1, int(std::lround(n[2] / 20))), n[2]);
            break;
        }
        case Kind::Type:
            typeText(c.text);
            break;
        case Kind::Key:
            key(std::uint32_t(n[0]));
            break;
        case Kind::Screenshot: {
            // Appends the extension as text, so a name with a dot keeps all of it: "level.1"
            // becomes "level.1.png".
            auto path = std::filesystem::path(options.screenshotDir) / (c.text + ".png");
            if (!screenshot(path.string()))
                return { false, c.line, "cannot write " + path.string() };
            break;
        }
        case Kind::ExpectFile: {
            auto path = std::filesystem::path(options.filesDir) / c.text;
            std::error_code ec;
            // The error_code form reports a failed lookup as false instead of throwing, so it ends
            // as a missing file. A folder of that name does not count either.
            if (!std::filesystem::is_regular_file(path, ec))
                return { false, c.line, "missing file " + path.string() };
            break;
        }
        case Kind::ExpectShown:
            if (!findShown(c.text))
                return { false, c.line, "nothing shown is named " + c.text };
            break;
        // Passes for anything findShown() cannot find: an invisible or fully transparent object,
        // one below a hidden parent, or a name that does not exist at all. A misspelt name
        // therefore passes too.
        case Kind::ExpectHidden:
            if (findShown(c.text))
                return { false, c.line, "something shown is named " + c.text };
            break;
        case Kind::ExpectText: {
            std::string path = c.text.substr(0, c.text.find_first_of(" \t"));
            std::string wanted(trim(std::string_view(c.text).substr(path.size())));
            bool found = false;
            std::string seen;
            // One match with exactly the wanted text is enough. All texts are gathered regardless,
            // so that the failure message can list what was there.
            for (DisplayObject* o : findAllShown(path)) {
                std::string text = shownText(*o);
                found = found || text == wanted;
                seen += "\n  " + text;
            }
            if (!found)
                return { false, c.line,
                    "nothing shown named " + path + " reads \"" + wanted + "\"; they read:" + seen };
            break;
        }
        }
        // Checked after every command that succeeded; the rest of the script is then skipped. The
        // outcome carries the line that led to the exit and a flag that sets it apart from a
        // failed command.
        if (NativeApplication::instance().exitRequested()) {
            ScriptOutcome exited;
            exited.line = c.line;
            exited.exited = true;
            return exited;
        }
    }
    return {};
}

ScriptOutcome Harness::runScript(std::string_view text, const ScriptOptions& options)
{
    // A mistake on any line keeps the whole script from running. The outcome's line is 0 in that
    // case, as the error text already names the line.
    ScriptParse parsed = parseScript(text);
    if (!parsed.ok())
        return { false, 0, parsed.error };
    return run(parsed.commands, options);
}

} // namespace platform
