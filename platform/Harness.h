#pragma once

#include "platform/Export.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DisplayObject;
class Input;
class Runtime;
class Stage;
class StageRenderer;

// One line of an input script. Numbers are the line's arguments in order; text is the rest of a
// "type" line, a screenshot's name or the path of an expected file.
struct ScriptCommand {
    enum class Kind {
        Wait,
        WaitFor,
        Frames,
        Tap,
        TapNamed,
        Down,
        Move,
        Up,
        Drag,
        DragNamed,
        Type,
        Key,
        Screenshot,
        ExpectFile,
        ExpectShown,
        ExpectHidden,
        ExpectText,
    };
    Kind kind;
    std::vector<double> numbers;
    std::string text;
    int line = 0;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    // Empty when every line was understood; else the first bad line, with its number.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads a script, one command a line; blank lines and lines starting with "#" are skipped:
//   wait MS | wait-for PATH MS | frames N | tap X Y | down X Y | move X Y | up X Y
//   drag X1 Y1 X2 Y2 MS | tap-named PATH | drag-named PATH X Y MS | type TEXT
//   key CODE (a number, or back, menu, enter, backspace, tab, space)
//   screenshot NAME | expect-file PATH | expect-shown PATH | expect-hidden PATH
//   expect-text PATH TEXT
// Coordinates are design coordinates; drag-named drags from the middle of what PATH names, as
// tap-named taps it, to (X, Y). Screenshot names are plain file names; expected files are
// relative paths that stay inside the folder they are looked for in. The paths of wait-for (time
// moves on until something shown matches, MS at most), tap-named, expect-shown (something shown
// matches) and expect-hidden (nothing shown matches) are chains of display-object names
// ("selectpanel/w1"; see Harness::findShown). expect-text passes when something shown that PATH
// names reads TEXT (see Harness::shownText).
VK_API ScriptParse parseScript(std::string_view text);

struct ScriptOptions {
    // Where "screenshot NAME" writes NAME.png.
    std::string screenshotDir = ".";
    // The folder "expect-file PATH" looks in.
    std::string filesDir = ".";
};

struct ScriptOutcome {
    bool ok = true;
    int line = 0;
    std::string error;
    // The application asked to exit during the step on `line`; the steps after it did not run.
    bool exited = false;
};

// The application without a window: a fresh runtime on a manual clock with its stage, input
// injected at design coordinates, time moved by hand, and the stage rendered to PNG on request.
// Making a harness starts a fresh runtime; destroying it throws that runtime away.
class VK_API Harness {
public:
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Runtime& runtime();
    Stage& stage();
    Input& input() { return *m_input; }

    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    // Down and up at the same place.
    void tap(double x, double y);
    // Taps the middle of what `object` draws, where a finger would.
    void tap(const DisplayObject& object);
    // The front-most object on the stage that `path` names and that shows (it and every parent
    // visible and not transparent). The path is display-object names separated by "/", each one
    // found anywhere below the one before; a name ending in "*" matches every name that starts
    // with the rest. Null when none matches.
    DisplayObject* findShown(std::string_view path);
    // Everything shown that `path` names, back to front.
    std::vector<DisplayObject*> findAllShown(std::string_view path);
    // What an object reads: a text field's text, or the texts of the text fields right inside a
    // container, in their order, joined by " | " (a row of a table reads "Lees | Maklik | 60").
    static std::string shownText(const DisplayObject& object);
    // Taps the middle of what findShown finds, where a finger would; false when nothing matches.
    // For screens whose layout changes from run to run (a sentence drawn at random).
    bool tapNamed(std::string_view path);
    // Down at `from`, `steps` moves evenly to `to` with `ms` spread over them, up at `to`.
    void drag(Point from, Point to, int steps = 10, double ms = 0);

    // A character code of 0 takes the one the key types (Enter 13, a letter its lower case).
    void keyDown(std::uint32_t keyCode, std::uint32_t charCode = 0);
    void keyUp(std::uint32_t keyCode, std::uint32_t charCode = 0);
    void key(std::uint32_t keyCode);
    // Types each character as a keyboard would: key down, the character as text, key up.
    void typeText(std::string_view utf8);

    void advance(double ms);
    void frames(int count);
    // Moves time on in steps of kWaitForStepMs until findShown(path) finds something, `limitMs` at
    // most; false when it still finds nothing then.
    bool waitFor(std::string_view path, double limitMs);
    static constexpr double kWaitForStepMs = 10;

    // Renders the stage as it stands and writes it as a PNG file; false when it cannot.
    bool screenshot(const std::string& path);
    // How many immediate renders the application asked for after input events.
    int immediateRenders() const { return m_immediateRenders; }

    // Runs the steps in order; stops at the first that fails, or after the one during which the
    // application asked to exit.
    ScriptOutcome run(const std::vector<ScriptCommand>& commands, const ScriptOptions& options = {});
    ScriptOutcome runScript(std::string_view text, const ScriptOptions& options = {});

private:
    std::unique_ptr<Input> m_input;
    std::unique_ptr<StageRenderer> m_renderer;
    int m_immediateRenders = 0;
};

} // namespace platform
