#include "tests/mathsmenu/MathsMenuFixture.h"

#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/TextField.h"

#include <gmock/gmock.h>

namespace {

using wiskunde::test::MathsMenuTest;
using Load = wiskunde::test::MenuHost::Load;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string textOf(const std::shared_ptr<platform::DisplayObject>& caption)
{
    auto* box = caption ? caption->asContainer() : nullptr;
    auto txt = box ? std::dynamic_pointer_cast<platform::TextField>(box->getChildByName("txt")) : nullptr;
    return txt ? txt->text() : "(none)";
}

// The language decides the captions, the back button and the prompt: "a" (in any letter case) is
// Afrikaans, every other code English, and the prompt's name holds the code. The curtain is
// opaque at first and gone after 0.6 s, when the prompt is spoken once from the sounds folder.
TEST_F(MathsMenuTest, OpensInTheHostsLanguage)
{
    struct Case {
        const char* code;
        bool afrikaans;
        const char* prompt;
    };
    for (Case c : { Case { "a", true, "selectgame_a.mp3" }, Case { "A", true, "selectgame_a.mp3" },
             Case { "e", false, "selectgame_e.mp3" }, Case { "x", false, "selectgame_x.mp3" } }) {
        SCOPED_TRACE(c.code);
        start(c.code);
        ASSERT_TRUE(curtain());
        EXPECT_TRUE(curtainShown());
        EXPECT_NEAR(curtain()->alpha(), 1, 0.1);
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(hitArea(n)) << "tag " << n << " loaded";

        advance(450);
        EXPECT_TRUE(curtainShown());
        EXPECT_THAT(playedPaths(), IsEmpty());
        advance(250);
        EXPECT_FALSE(curtainShown());
        EXPECT_THAT(playedPaths(), ElementsAre(content.str() + "/sounds/" + c.prompt));
        advance(5000);
        EXPECT_EQ(playedPaths().size(), 1u) << "the prompt is spoken once";

        std::vector<std::string> captions { textOf(find("label1")), textOf(find("label2")), textOf(find("label3")) };
        if (c.afrikaans)
            EXPECT_THAT(captions, ElementsAre("Optelling", "Aftrekking", "Groepering & Deling"));
        else
            EXPECT_THAT(captions, ElementsAre("Addition", "Subtraction", "Grouping & Division"));
        EXPECT_EQ(find("backbut_a")->visible(), c.afrikaans);
        EXPECT_EQ(find("backbut_e")->visible(), !c.afrikaans);
        TearDown();
    }
}

// A tap on a tag's hit area fades to black in 0.5 s and then asks the host for that tag's game,
// from its bytes as the host says, at 24 frames a second; the tags are gone by then.
TEST_F(MathsMenuTest, ATapOnAHitAreaOpensItsGame)
{
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        start("a");
        opened();
        tap(hitArea(n));
        advance(kFrame);
        EXPECT_TRUE(curtainShown());
        advance(400);
        EXPECT_THAT(menuHost->loads, IsEmpty());
        advance(150);
        std::string game = "wiskunde/wiskunde" + std::to_string(n);
        EXPECT_THAT(menuHost->asked, ElementsAre(game));
        EXPECT_THAT(menuHost->loads, ElementsAre(Load { "/content/modules/" + game, 24, true }));
        EXPECT_THAT(menuHost->places, IsEmpty());
        EXPECT_EQ(curtain()->alpha(), 1);
        EXPECT_FALSE(find("mousetrack1") || find("mousetrack2") || find("mousetrack3"));
        TearDown();
    }
}

// The tag's picture outside the hit area, the ring, the key and the room choose nothing.
TEST_F(MathsMenuTest, TapsBesideTheHitAreasAreIgnored)
{
    start("e");
    opened();
    // The ring's foot hangs below the tag; the keys are tapped on their shafts.
    tapAt(find("Keyring1"), 0.5, 0.85);
    advance(kFrame);
    for (const char* name : { "Key2", "Key3", "room" }) {
        tap(find(name));
        advance(kFrame);
        EXPECT_FALSE(curtainShown()) << name;
    }
    harness->tap(512, 740);
    advance(1000);
    EXPECT_THAT(menuHost->loads, IsEmpty());
    EXPECT_THAT(menuHost->places, IsEmpty());
    EXPECT_FALSE(curtainShown());
}

// While the curtain shows, nothing is chosen: not in the opening fade, and not while the menu
// leaves for the first game chosen (a second tag, the back button and the back key alike).
TEST_F(MathsMenuTest, TheCurtainRefusesChoices)
{
    start("e");
    advance(300);
    tap(hitArea(1));
    tap(find("backbut_e"));
    harness->key(platform::Keyboard::BACK);
    advance(2000);
    EXPECT_THAT(menuHost->loads, IsEmpty());
    EXPECT_THAT(menuHost->places, IsEmpty());
    EXPECT_FALSE(curtainShown());

    tap(hitArea(2));
    advance(200);
    tap(hitArea(3));
    tap(find("backbut_e"));
    harness->key(platform::Keyboard::BACK);
    advance(1000);
    EXPECT_THAT(menuHost->loads, ElementsAre(Load { "/content/modules/wiskunde/wiskunde2", 24, true }));
    EXPECT_THAT(menuHost->places, IsEmpty());
}

// The back button of the language shown and the back key fade out in 0.6 s and go back to the
// activity menu, with the tags and the prompt gone.
TEST_F(MathsMenuTest, BackReturnsToTheActivityMenu)
{
    struct Case {
        const char* name;
        const char* lang;
        const char* button; // null: the back key
    };
    for (Case c : { Case { "Afrikaans button", "a", "backbut_a" }, Case { "English button", "e", "backbut_e" },
             Case { "back key", "a", nullptr } }) {
        SCOPED_TRACE(c.name);
        start(c.lang);
        opened();
        if (c.button)
            tap(find(c.button));
        else
            harness->key(platform::Keyboard::BACK);
        advance(550);
        EXPECT_THAT(menuHost->places, IsEmpty());
        advance(100);
        EXPECT_THAT(menuHost->places, ElementsAre("SUBMENU"));
        EXPECT_THAT(menuHost->loads, IsEmpty());
        EXPECT_FALSE(hitArea(1));
        EXPECT_EQ(rec->records(platform::SoundRecord::Kind::Stop).size(), 1u) << "the prompt is stopped";
        TearDown();
    }
}

// A tag that is missing, or whose bytes are not those the application carries a value for, is
// left out with its caption and never runs; so is every tag when the application carries no
// values at all. The menu still fades in, speaks, opens the tags it has and goes back.
TEST_F(MathsMenuTest, TagsThatCannotBeTrustedAreLeftOut)
{
    struct Case {
        const char* name;
        std::function<bool(int, const std::filesystem::path&)> lay; // true: tag n laid out (or left out)
        std::vector<int> shown;
        bool noCarriedValues = false;
    };
    const Case cases[] = {
        { "the second file is missing", [](int n, const std::filesystem::path&) { return n == 2; }, { 1, 3 } },
        { "the third file holds the first tag, a module that would run",
            [](int n, const std::filesystem::path& folder) {
                if (n != 3)
                    return false;
                std::filesystem::copy_file(wiskunde::test::keyTagModule(1), folder / "Keyswing3.so");
                return true;
            },
            { 1, 2 } },
        { "the first file is not a module at all",
            [](int n, const std::filesystem::path& folder) {
                if (n != 1)
                    return false;
                vk::test::writeFile(folder / "Keyswing1.so", "not a module");
                return true;
            },
            { 2, 3 } },
        { "no values carried", {}, {}, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vk::test::TempFolder app("vk-wiskunde-app");
        if (c.noCarriedValues)
            platform::setApplicationDirectoryPath(app.str());
        layOutTags([&](int n) { return c.lay && c.lay(n, tagFolder()); });
        std::vector<std::string> said;
        auto before = platform::setLogSink([&](std::string_view line) { said.emplace_back(line); });
        start("e", true);
        platform::setLogSink(before);
        int leftOut = 0;
        for (const auto& line : said)
            leftOut += line.starts_with("keytag: ");
        EXPECT_EQ(leftOut, 3 - int(c.shown.size())) << "one line on the debug output for each tag left out";
        for (int n = 1; n <= 3; ++n) {
            bool shown = std::find(c.shown.begin(), c.shown.end(), n) != c.shown.end();
            EXPECT_EQ(bool(hitArea(n)), shown) << "tag " << n;
            EXPECT_EQ(find("label" + std::to_string(n))->visible(), shown) << "caption " << n;
        }
        EXPECT_LE(countNamed("mousetrack1"), 1) << "the first tag runs once at most";

        opened();
        EXPECT_FALSE(curtainShown());
        EXPECT_EQ(playedFiles(), std::vector<std::string> { "selectgame_e.mp3" });
        if (!c.shown.empty()) {
            tap(hitArea(c.shown.front()));
            advance(600);
            EXPECT_EQ(
                menuHost->asked, std::vector<std::string> { "wiskunde/wiskunde" + std::to_string(c.shown.front()) });
        } else {
            harness->key(platform::Keyboard::BACK);
            advance(700);
            EXPECT_THAT(menuHost->places, ElementsAre("SUBMENU"));
        }
        TearDown();
        std::filesystem::remove_all(tagFolder());
    }
}

} // namespace
