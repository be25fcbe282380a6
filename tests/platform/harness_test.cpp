/*
 * Checks two layers: parseScript, which turns script text into commands, and Harness, which runs
 * them against a stage under a manual clock. The parser tests compare commands or error texts
 * directly. The harness tests build sprites on the stage, let listeners record what arrives, run a
 * script and then compare the record, the outcome and getTimer(). Script time moves only as steps
 * ask for it, so times are compared as exact numbers in many places. Each test makes its own
 * Harness, and with it a clock that starts at 0.
 */
#include "platform/Harness.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/LoaderThreads.h"
#include "platform/Runtime.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "support/TempFolder.h"

#include <cairo.h>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <thread>
#include <unistd.h>

using namespace platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Kind = ScriptCommand::Kind;

namespace {

// The sprite is filled from its own origin and is 100 by 100, so its middle lies at (x + 50, y +
// 50). Tests rely on that size when they choose pointer positions.
std::shared_ptr<Sprite> button(Stage& stage, const char* name, double x, double y, std::uint32_t color = 0x00AA00)
{
    auto s = stage.addChild(std::make_shared<Sprite>());
    s->setName(name);
    s->setPosition(x, y);
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, 100, 100);
    s->graphics().endFill();
    return s;
}

} // namespace

// One script line and the one command it must give. A command without a text part is expected to
// leave an empty string, and one without numbers an empty list.
struct ParseCase {
    const char* text;
    Kind kind;
    std::vector<double> numbers;
    const char* argument;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Failures then show the script line instead of raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.text; }

class ScriptLines : public ::testing::TestWithParam<ParseCase> { };

TEST_P(ScriptLines, AreUnderstood)
{
    const ParseCase& c = GetParam();
    ScriptParse p = parseScript(c.text);
    // These two checks are fatal because the lines below index commands[0].
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.commands.size(), 1u);
    EXPECT_EQ(p.commands[0].kind, c.kind);
    EXPECT_EQ(p.commands[0].numbers, c.numbers);
    EXPECT_EQ(p.commands[0].text, c.argument);
}

// The odd rows fix the edges of the grammar. Leading blanks and a trailing carriage return are
// dropped for "frames", while "type" gives up only the one space after the word, so the second
// space stays in its text. "key" keeps its word as text beside the code, and the -named commands
// split the path from the numbers after it.
INSTANTIATE_TEST_SUITE_P(Commands, ScriptLines,
    ::testing::Values(ParseCase { "wait 500", Kind::Wait, { 500 }, "" },
        ParseCase { "  frames 3\r", Kind::Frames, { 3 }, "" }, ParseCase { "tap 512 384", Kind::Tap, { 512, 384 }, "" },
        ParseCase { "down 1.5 2", Kind::Down, { 1.5, 2 }, "" }, ParseCase { "move 3 4", Kind::Move, { 3, 4 }, "" },
        ParseCase { "up 5 6", Kind::Up, { 5, 6 }, "" },
        ParseCase { "drag 10 20 300 400 250", Kind::Drag, { 10, 20, 300, 400, 250 }, "" },
        ParseCase { "type Anna", Kind::Type, {}, "Anna" },
        ParseCase { "type  two  spaces", Kind::Type, {}, " two  spaces" },
        ParseCase { "key 27", Kind::Key, { 27 }, "27" },
        ParseCase { "key back", Kind::Key, { double(Keyboard::BACK) }, "back" },
        ParseCase { "screenshot menu_a-1", Kind::Screenshot, {}, "menu_a-1" },
        ParseCase { "expect-file sotrel/vum_profile.dat", Kind::ExpectFile, {}, "sotrel/vum_profile.dat" },
        ParseCase { "tap-named selectpanel/w*", Kind::TapNamed, {}, "selectpanel/w*" },
        ParseCase { "drag-named board/1_2  160.5 358 400", Kind::DragNamed, { 160.5, 358, 400 }, "board/1_2" },
        ParseCase { "expect-shown mbox", Kind::ExpectShown, {}, "mbox" },
        ParseCase { "wait-for result/nobut  2500", Kind::WaitFor, { 2500 }, "result/nobut" },
        ParseCase { "expect-hidden menu/let*", Kind::ExpectHidden, {}, "menu/let*" },
        ParseCase { "expect-text tab3/row Lees | 60%", Kind::ExpectText, {}, "tab3/row Lees | 60%" }));

TEST(ScriptParser, SkipsBlankAndCommentLinesAndNumbersTheRest)
{
    // Lines count from 1 and skipped ones count too: the comment is 1, the blank 2, "wait" 3, the
    // indented comment 4 and "tap" 5.
    ScriptParse p = parseScript("# start\n\nwait 100\n  # indented comment\ntap 1 2\n");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.commands.size(), 2u);
    EXPECT_EQ(p.commands[0].line, 3);
    EXPECT_EQ(p.commands[1].line, 5);
}

TEST(ScriptParser, RefusesBadLinesNamingTheFirst)
{
    struct Bad {
        const char* text;
        // Only a part of the message, so a row pins down what matters and leaves the rest of the
        // wording free.
        const char* error;
    };
    // The rows cover unknown words, missing, extra and malformed numbers, negative times, file
    // names that could lead out of the folder, and paths with an empty name or a star before the
    // end of a name.
    for (const Bad& b : {
             Bad { "wait 1\njump 3", "line 2: unknown command" },
             Bad { "tap 1", "line 1: tap needs 2 numbers" },
             Bad { "tap 1 x", "line 1: tap needs 2 numbers" },
             Bad { "tap 1 2 3", "line 1: too much" },
             Bad { "wait -5", "cannot go back in time" },
             Bad { "wait nan", "wait needs 1 numbers" },
             Bad { "type", "type needs an argument" },
             Bad { "key 1.5", "key needs" },
             Bad { "key shift", "key needs" },
             Bad { "screenshot ../escape", "plain file name" },
             Bad { "screenshot sub/shot", "plain file name" },
             Bad { "screenshot .hidden", "plain file name" },
             Bad { "expect-file /etc/passwd", "relative path" },
             Bad { "expect-file a/../../b", "relative path" },
             Bad { "expect-file a\\b", "relative path" },
             Bad { "expect-file C:/x", "relative path" },
             Bad { "tap-named a//b", "tap-named needs" },
             Bad { "tap-named a*b", "tap-named needs" },
             Bad { "tap-named /a", "tap-named needs" },
             Bad { "expect-shown a b", "expect-shown needs" },
             Bad { "expect-hidden", "expect-hidden needs" },
             Bad { "wait-for nobut", "wait-for needs a path and a number" },
             Bad { "wait-for 100", "wait-for needs a path and a number" },
             Bad { "wait-for nobut -1", "wait-for needs a path and a number" },
             Bad { "wait-for no//but 10", "wait-for needs names" },
             Bad { "drag-named 1_2 10 20", "drag-named needs a path, a point" },
             Bad { "drag-named 1_2 10 20 -5", "cannot go back in time" },
             Bad { "drag-named a//b 10 20 5", "drag-named needs names" },
             Bad { "expect-text row", "expect-text needs" },
             Bad { "expect-text a//b x", "expect-text needs" },
         }) {
        ScriptParse p = parseScript(b.text);
        EXPECT_FALSE(p.ok()) << b.text;
        EXPECT_THAT(p.error, HasSubstr(b.error)) << b.text;
        // One bad line discards the whole script. In the first row "wait 1" is fine by itself, yet
        // it is not handed back either.
        EXPECT_TRUE(p.commands.empty()) << b.text;
    }
}

TEST(Harness, ScriptDrivesPointerKeysAndTime)
{
    Harness h;
    auto ok = button(h.stage(), "ok", 462, 334);
    std::vector<std::string> log;
    ok->addEventListener(MouseEvent::CLICK, [&](Event&) { log.push_back("click@" + std::to_string(getTimer())); });
    // Typed text and keys go to the focused object, so without this line the last two commands
    // would leave nothing in the log.
    h.stage().setFocus(ok);
    ok->addEventListener(TextEvent::TEXT_INPUT, [&](Event& e) { log.push_back(static_cast<TextEvent&>(e).text()); });
    ok->addEventListener(KeyboardEvent::KEY_UP,
        [&](Event& e) { log.push_back("up" + std::to_string(static_cast<KeyboardEvent&>(e).charCode())); });

    // The button covers 462 to 562 by 334 to 434, so the first tap hits its middle at time 500 and
    // the tap at (10, 10) misses. Each typed letter gives its text and then a key-up with its
    // code, 65 for "A" and 110 for "n". Key 13 gives a key-up without text.
    ScriptOutcome r = h.runScript("wait 500\ntap 512 384\ntap 10 10\ntype An\nkey 13\n");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_THAT(log, ElementsAre("click@500", "A", "up65", "n", "up110", "up13"));
}

TEST(Harness, DragMovesThroughEveryStepOverItsTime)
{
    Harness h;
    auto piece = button(h.stage(), "piece", 0, 0);
    // Dragging keeps the square under the pointer, so the moves go on reaching it. Left at the
    // origin, it would no longer be under the pointer at the end point (110, 210).
    piece->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { piece->startDrag(); });
    piece->addEventListener(MouseEvent::MOUSE_UP, [&](Event&) { piece->stopDrag(); });
    std::vector<int> moves;
    piece->addEventListener(MouseEvent::MOUSE_MOVE, [&](Event&) { moves.push_back(getTimer()); });

    // The 100 ms are walked in steps of 20 ms, giving five moves with the last exactly at the end.
    // The square was gripped 10 in from its corner on both axes, so it ends at (110 - 10, 210 -
    // 10).
    ScriptOutcome r = h.runScript("drag 10 10 110 210 100");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_THAT(moves, ElementsAre(20, 40, 60, 80, 100));
    EXPECT_DOUBLE_EQ(piece->x(), 100);
    EXPECT_DOUBLE_EQ(piece->y(), 200);
}

TEST(Harness, ScreenshotWritesThePictureAsPng)
{
    vk::test::TempFolder dir { "vk-harness" };
    Harness h;
    button(h.stage(), "red", 0, 0, 0xFF0000);
    ScriptOutcome r = h.runScript("screenshot start", { dir.path().string(), dir.path().string() });
    ASSERT_TRUE(r.ok) << r.error;

    auto file = dir.path() / "start.png";
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    // Cairo hands back a surface in an error state rather than null when the file cannot be read,
    // so the status has to be checked before the pixels are.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 1024);
    EXPECT_EQ(cairo_image_surface_get_height(png), 768);
    // Rows are found by the stride, which may be wider than the width times four. The mask drops
    // the top byte and leaves red, green and blue.
    auto pixel = [&](int x, int y) {
        auto* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(50, 50), 0xFF0000u);
    // This point lies outside the square, so it shows the white background of the stage.
    EXPECT_EQ(pixel(500, 500), 0xFFFFFFu);
    cairo_surface_destroy(png);
}

TEST(Harness, ExpectFileStopsTheScriptAtAMissingFile)
{
    vk::test::TempFolder dir { "vk-harness" };
    std::filesystem::create_directories(dir.path() / "sotrel");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before any script looks for it.
    std::ofstream(dir.path() / "sotrel" / "vum_students.dat") << "x";
    Harness h;
    ScriptOptions options { dir.path().string(), dir.path().string() };
    EXPECT_TRUE(h.runScript("expect-file sotrel/vum_students.dat", options).ok);
    ScriptOutcome r = h.runScript("wait 1\nexpect-file sotrel/vum_profile.dat\nwait 1000", options);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
    EXPECT_THAT(r.error, HasSubstr("vum_profile.dat"));
    EXPECT_EQ(getTimer(), 1);
}

TEST(Harness, TapNamedFindsTheFrontMostShownMatchOfThePathAndTapsItsMiddle)
{
    Harness h;
    auto page = button(h.stage(), "page", 0, 0);
    auto hidden = page->addChild(std::make_shared<Sprite>());
    hidden->setName("h1");
    hidden->setVisible(false);
    auto blank = page->addChild(std::make_shared<Sprite>());
    blank->setName("h2");
    // The child lies outside the square of its parent but still belongs to it by name. Its middle
    // is (300 + 80 / 2, 200 + 40 / 2), the (340, 220) expected below.
    blank->setPosition(300, 200);
    blank->graphics().beginFill(0xFFFF00);
    blank->graphics().drawRect(0, 0, 80, 40);
    blank->graphics().endFill();
    // A name elsewhere on the stage, outside the path, is not taken by it.
    auto outside = button(h.stage(), "h3", 600, 600);
    std::vector<std::string> clicks;
    for (const auto& o : std::initializer_list<std::shared_ptr<Sprite>> { hidden, blank })
        // A plain pointer: the listener lives in the object's own list, and must not keep it.
        o->addEventListener(MouseEvent::CLICK, [&clicks, target = o.get()](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            clicks.push_back(
                target->name() + "@" + std::to_string(int(m.stageX())) + "," + std::to_string(int(m.stageY())));
        });

    EXPECT_EQ(h.findShown("page/h*"), blank.get());
    // A path may begin at any depth, so a bare "h*" matches children of the page as well. The
    // sprite added to the stage last lies in front and wins.
    EXPECT_EQ(h.findShown("h*"), outside.get()) << "the front-most match";
    EXPECT_EQ(h.findShown("page/h3"), nullptr);
    ScriptOutcome r = h.runScript("tap-named page/h*");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_THAT(clicks, ElementsAre("h2@340,220"));

    EXPECT_TRUE(h.runScript("expect-shown page/h2\nexpect-hidden page/h1").ok);
    // The child keeps its own alpha, but under a fully transparent parent it no longer counts as
    // shown.
    page->setAlpha(0);
    r = h.runScript("wait 10\ntap-named page/h*");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
    EXPECT_THAT(r.error, HasSubstr("page/h*"));
    r = h.runScript("expect-hidden page/h2\nexpect-shown page/h2");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
}

// A block whose place changes from run to run is dragged from where it shows to a fixed point.
TEST(Harness, DragNamedDragsFromTheMiddleOfWhatShowsToThePoint)
{
    Harness h;
    auto block = button(h.stage(), "block", 200, 100);
    // The listeners sit on the stage because the button is released far from where the block
    // started, whatever then lies under the pointer.
    std::vector<std::string> seen;
    for (const char* type : { MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP })
        h.stage().addEventListener(type, [&seen](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            seen.push_back(e.type() + "@" + std::to_string(int(m.stageX())) + "," + std::to_string(int(m.stageY())));
        });
    // The block shows its middle at (250, 150). The press happens there, the release at (500,
    // 600), and the whole drag takes the 200 ms given last.
    ScriptOutcome r = h.runScript("drag-named block 500 600 200");
    EXPECT_TRUE(r.ok) << r.error;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.front(),
        std::string(MouseEvent::MOUSE_DOWN) + "@" + std::to_string(int(200 + block->width() / 2)) + ","
            + std::to_string(int(100 + block->height() / 2)));
    EXPECT_EQ(seen.back(), std::string(MouseEvent::MOUSE_UP) + "@500,600");
    EXPECT_EQ(getTimer(), 200);

    block->setVisible(false);
    r = h.runScript("drag-named block 1 1 10");
    EXPECT_FALSE(r.ok);
    EXPECT_THAT(r.error, HasSubstr("block"));
}

// Rows of a table that all carry one name are told apart by what they read.
TEST(Harness, ExpectTextPassesWhenAnyShownMatchReadsTheText)
{
    Harness h;
    auto table = h.stage().addChild(std::make_shared<Sprite>());
    table->setName("table");
    // The first row spells out its type so that the plain braces after it are taken as the same
    // type.
    for (const auto& cells : { std::vector<std::string> { "Lees", "3" }, { "Spel", "5" }, { "Dink", "9" } }) {
        auto row = table->addChild(std::make_shared<Sprite>());
        row->setName("row");
        for (const auto& cell : cells) {
            auto field = row->addChild(std::make_shared<TextField>());
            field->setName("cell");
            field->setText(cell);
        }
        row->setVisible(cells[0] != "Dink");
    }
    // The texts of a row are joined with " | " before they are compared. The second line reads
    // single cells, and one match among several is enough.
    EXPECT_TRUE(h.runScript("expect-text table/row Spel | 5\nexpect-text row/cell Lees").ok);
    ScriptOutcome r = h.runScript("expect-text table/row Dink | 9");
    EXPECT_FALSE(r.ok) << "a hidden row is not read";
    // The message lists what the shown rows do read, which makes a failed script easy to correct.
    EXPECT_THAT(r.error, HasSubstr("Lees | 3"));
    EXPECT_FALSE(h.runScript("expect-text table/row Spel").ok) << "the whole row, not a part";
}

TEST(Harness, WaitForMovesTimeOnUntilTheObjectShowsOrTheLimitPasses)
{
    Harness h;
    auto panel = button(h.stage(), "result", 0, 0);
    panel->setVisible(false);
    setTimeout([&] { panel->setVisible(true); }, 1234);
    ScriptOutcome r = h.runScript("wait-for result 5000");
    EXPECT_TRUE(r.ok) << r.error;
    // The object is looked for once per step, so the wait ends at the first step at or after 1234,
    // less than one step late.
    EXPECT_GE(getTimer(), 1234);
    EXPECT_LT(getTimer(), 1234 + Harness::kWaitForStepMs);

    panel->setVisible(false);
    r = h.runScript("wait-for result 300");
    EXPECT_FALSE(r.ok);
    EXPECT_THAT(r.error, HasSubstr("within 300 ms"));
    // The first wait ended within a step of 1234, so the second one gives up near 1540, with one
    // step of tolerance.
    EXPECT_NEAR(getTimer(), 1240 + 300, Harness::kWaitForStepMs);
}

TEST(Harness, ScriptStopsAfterTheStepInWhichTheApplicationAskedToExit)
{
    Harness h;
    // The request falls inside the second wait, which runs from 200 to 300.
    setTimeout([] { NativeApplication::instance().exit(3); }, 250);
    // That wait is still finished, so the clock reads 300 and the line is 2. The third command
    // would fail if it ran, so an ok outcome shows that it did not.
    ScriptOutcome r = h.runScript("wait 200\nwait 100\nexpect-file nowhere");
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(getTimer(), 300);
}

TEST(Harness, WorkStartedDuringALongWaitLandsAtTheFrameItWasStartedIn)
{
    Harness h;
    // At 40 frames a second a frame lasts 25 ms, which gives the upper bound of 500 + 25 below.
    h.runtime().setFrameRate(40);
    // Times never go below 0, so -1 marks a callback that did not run, and the checks below then
    // fail.
    double startedAt = -1, landedAt = -1;
    // The job begins half a second into the wait and takes far longer in real time than the
    // manual clock takes for the rest of the wait.
    setTimeout(
        [&] {
            startedAt = getTimer();
            // The job sleeps in real time, while the rest of the wait costs the manual clock
            // almost none. The result can land by 525 only if the clock does not run on without
            // it.
            LoaderThreads::run([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return LoaderThreads::Completion([&] { landedAt = getTimer(); });
            });
        },
        500);
    h.advance(5000);
    EXPECT_EQ(startedAt, 500);
    EXPECT_GE(landedAt, 500);
    EXPECT_LE(landedAt, 525);
}

TEST(Harness, CountsImmediateRendersAndStartsAFreshRuntime)
{
    {
        // The inner block ends this harness before the next one is made, so that what it leaves
        // behind could show up there.
        Harness h;
        auto canvas = button(h.stage(), "canvas", 0, 0);
        canvas->addEventListener(MouseEvent::MOUSE_MOVE, [&](Event&) { h.runtime().requestRender(); });
        // The four moves all stay on the canvas, and each asks for a render, hence the count of
        // four.
        h.drag({ 10, 10 }, { 50, 50 }, 4);
        EXPECT_EQ(h.immediateRenders(), 4);
        // Moves the clock well away from 0, so that the check of the fresh harness means
        // something.
        h.advance(1000);
    }
    Harness fresh;
    EXPECT_EQ(fresh.stage().numChildren(), 0);
    EXPECT_EQ(getTimer(), 0);
}
