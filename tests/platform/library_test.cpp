/*
 * Checks how a table of named symbols turns a name into a new display object, a sound record or a
 * font path. Factories run each time a symbol is made, and a name a library lacks is looked up in
 * the fallback passed to its constructor. Most tests build their own libraries; the last adds to
 * the process-wide one and has to take its entry out again.
 */
#include "platform/Library.h"
#include "platform/Shape.h"
#include "platform/SvgImage.h"
#include "platform/SvgPicture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The name is captured by value, so the factory does not depend on the argument's lifetime. The
// sprite's name then shows which library's factory answered.
Library::Factory named(std::string name)
{
    return [name] {
        auto sprite = std::make_shared<Sprite>();
        sprite->setName(name);
        return sprite;
    };
}

constexpr const char* kPanelArt = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="80">
  <rect width="200" height="80" rx="12" fill="#3b8fd6"/></svg>)";

TEST(Library, LooksInItsOwnEntriesFirstThenInItsFallback)
{
    Library shared("shared");
    // `shared` is declared first because the module is handed its address: locals are destroyed in
    // reverse order, so the fallback outlives its user.
    Library module("lees", &shared);
    shared.addClip("navPanel", named("shared navPanel"));
    shared.addButton("YesButton", named("shared YesButton"));
    module.addClip("navPanel", named("lees navPanel"));
    module.addSound("alarmsound", { "soundfx/mp3/alarm.mp3", nullptr });

    struct Case {
        const Library& library;
        const char* symbol;
        const char* made; // nullptr: nothing made
    } cases[] = {
        { module, "navPanel", "lees navPanel" },
        { module, "YesButton", "shared YesButton" },
        { shared, "navPanel", "shared navPanel" },
        { module, "NoButton", nullptr },
        { module, "alarmsound", nullptr },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.library.name()) + " " + c.symbol);
        // Captured around a single make, so whatever was logged belongs to this lookup alone.
        testing::internal::CaptureStderr();
        auto made = c.library.make(c.symbol);
        std::string log = testing::internal::GetCapturedStderr();
        if (c.made) {
            ASSERT_TRUE(made);
            EXPECT_EQ(made->name(), c.made);
            EXPECT_TRUE(log.empty());
        } else {
            EXPECT_EQ(made, nullptr);
            EXPECT_NE(log.find(c.symbol), std::string::npos) << "one line says what was missing";
        }
    }
    // Both results stay alive until the comparison ends, so the second object cannot reuse the
    // first one's address.
    EXPECT_NE(module.make("navPanel"), module.make("navPanel")) << "every make is a new instance";
    EXPECT_EQ(module.kind("YesButton"), Library::Kind::Button);
    // The fallback works one way: the shared library does not see what the module holds.
    EXPECT_FALSE(shared.has("alarmsound"));

    // Removing the module's own entry uncovers the shared one of the same name.
    module.remove("navPanel");
    EXPECT_EQ(module.make("navPanel")->name(), "shared navPanel");
}

TEST(Library, KeepsSoundsAndFontsAsRecords)
{
    Library library("lees");
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t> { 0xFF, 0xFB, 0x90 });
    library.addSound("s1_sound", { "", bytes });
    library.addSound("s2_sound", { "soundfx/mp3/s2.mp3", nullptr });
    library.addFont("IslandFont", "fonts/Andika-Regular.ttf");

    ASSERT_TRUE(library.sound("s1_sound"));
    // Shared pointers are compared here, so the very same buffer must come back, not an equal
    // copy.
    EXPECT_EQ(library.sound("s1_sound")->bytes, bytes);
    EXPECT_EQ(library.sound("s2_sound")->path, "soundfx/mp3/s2.mp3");
    EXPECT_EQ(library.font("IslandFont"), "fonts/Andika-Regular.ttf");
    EXPECT_FALSE(library.sound("IslandFont")) << "a name of another kind is no sound";
    EXPECT_FALSE(library.font("s1_sound"));
    EXPECT_EQ(library.names(), (std::vector<std::string> { "IslandFont", "s1_sound", "s2_sound" }));
}

TEST(Library, BuildsSymbolsFromPicturesAndNamedChildren)
{
    Library library("lees");
    auto art = SvgPicture::fromString(kPanelArt);
    ASSERT_TRUE(art);
    library.addPicture("panelArt", art);
    // The factory holds the library by reference and looks up "panelArt" only when it runs, so the
    // library must still exist at every make.
    library.addClip("navPanel", [&library] {
        auto panel = std::make_shared<Sprite>();
        panel->addChild(library.make("panelArt"));
        auto startbut = panel->addChild(std::make_shared<Sprite>());
        startbut->setName("startbut");
        startbut->setButtonMode(true);
        return panel;
    });

    auto panel = library.make<Sprite>("navPanel");
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->numChildren(), 2);
    auto image = std::dynamic_pointer_cast<SvgImage>(panel->getChildAt(0));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->picture(), art);
    // The art is 200 wide and the empty "startbut" sprite adds nothing to that.
    EXPECT_EQ(panel->width(), 200);
    EXPECT_TRUE(panel->child<Sprite>("startbut")->buttonMode());
    EXPECT_EQ(library.picture("panelArt"), art);
    EXPECT_EQ(library.make<SvgImage>("navPanel"), nullptr) << "a symbol of another type gives null";
}

TEST(Library, ShortcutsOutsideAModuleUseTheGlobalLibrary)
{
    EXPECT_EQ(&Library::current(), &Library::global());
    Library::registerClip("libraryTestClip", named("global clip"));
    EXPECT_TRUE(Library::global().has("libraryTestClip"));
    EXPECT_EQ(Library::create<Sprite>("libraryTestClip")->name(), "global clip");
    // The global library lives on after this test, so an entry left behind would be visible to
    // later tests in the same process.
    Library::global().remove("libraryTestClip");
}

} // namespace
