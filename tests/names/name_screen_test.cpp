#include "NameScreenFixture.h"

#include "platform/Keys.h"
#include "platform/Render.h"
#include "platform/Tween.h"
#include "vk/Load_Module.h"

#include <gmock/gmock.h>

using namespace platform;
using names::test::NameScreenFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int kNone = vk::StudentDatabase::kNoStudent;

class NameScreenTest : public NameScreenFixture { };

TEST_F(NameScreenTest, SetsItselfUpWithTheLearnersOfTheStore)
{
    seed({ "BEN", "ANNA" });
    open();
    EXPECT_THAT(host->callNames(), IsEmpty());
    EXPECT_GE(host->contentAsked, 1) << "it finds its sounds in the content folder";
    EXPECT_THAT(list()->entries(), ElementsAre("ANNA", "BEN"));
    EXPECT_DOUBLE_EQ(list()->x(), 335);
    EXPECT_DOUBLE_EQ(list()->y(), 436);
    EXPECT_EQ(list()->combovalue, "");
    EXPECT_EQ(screen->getChildAt(screen->numChildren() - 1), part("blackscreen")) << "the cover is on top";
    EXPECT_FALSE(part("blackscreen")->mouseEnabled());
    EXPECT_FALSE(part("msgbox")->visible());
    EXPECT_TRUE(part("mutebut")->visible());
    EXPECT_FALSE(part("unmutebut")->visible());
    EXPECT_EQ(h.stage().quality(), StageQuality::High);

    auto bg = std::dynamic_pointer_cast<DisplayObjectContainer>(part("bg"));
    auto mascot = bg->child<vk::Load_Module>("mascot");
    ASSERT_TRUE(mascot);
    EXPECT_DOUBLE_EQ(mascot->scaleX(), -1.3);
    EXPECT_DOUBLE_EQ(mascot->scaleY(), 1.3);
    EXPECT_DOUBLE_EQ(mascot->x(), 1000);
    EXPECT_DOUBLE_EQ(mascot->y(), 200);
    EXPECT_EQ(mascot->filename(), "modules//mibo_name.so");
    EXPECT_FALSE(mascot->loadedFromBytes());
    auto ldr = mascot->ldr;
    ASSERT_TRUE(ldr);
    h.advance(1);
    ASSERT_TRUE(ldr->content()) << "the mascot module loads by path from the application folder";

    // A missing learner file is an empty list, not an error.
    std::filesystem::remove_all(documents);
    open();
    EXPECT_THAT(list()->entries(), ElementsAre(""));
}

TEST_F(NameScreenTest, FadesInThenStartsTheMascotAndTheInstruction)
{
    struct Case {
        std::string lang;
        double alphaAtQuarterSecond;
    };
    // 0.8 to 0 in 0.5 s: linear in Afrikaans, easing in (slow first) in English.
    for (const Case& c : { Case { "a", 0.4 }, Case { "e", 0.6 } }) {
        SCOPED_TRACE(c.lang);
        open(c.lang);
        EXPECT_DOUBLE_EQ(blackAlpha(), 0.8);
        h.frames(6); // 250 ms at 24 frames per second
        EXPECT_NEAR(blackAlpha(), c.alphaAtQuarterSecond, 1e-6);
        h.frames(6);
        EXPECT_DOUBLE_EQ(blackAlpha(), 0);

        auto mascot = std::dynamic_pointer_cast<DisplayObjectContainer>(part("bg"))->child<vk::Load_Module>("mascot");
        auto mibo = mascot->ldr->content();
        ASSERT_TRUE(mibo);
        EXPECT_EQ(mibo->currentFrame(), 1);
        EXPECT_FALSE(mibo->isPlaying());

        // The fade ended 500 ms after set-up; the instruction follows 500 ms later.
        h.advance(openedAt + 999 - h.runtime().now());
        EXPECT_THAT(playedFiles(), IsEmpty());
        EXPECT_EQ(mibo->currentFrame(), 1);
        h.advance(2);
        EXPECT_TRUE(mibo->isPlaying());
        EXPECT_GE(mibo->currentFrame(), 2) << "played from frame 2 (and on by a frame if one fell due)";
        EXPECT_LE(mibo->currentFrame(), 3);
        EXPECT_THAT(playedFiles(), ElementsAre(content.string() + "/sounds/typename_" + c.lang + ".mp3"));
        h.advance(5000);
        EXPECT_EQ(playedFiles().size(), 1u) << "played once";
        SoundMixer::recorder()->clear();
    }
}

// While the child does nothing, only Mibo breathes: each frame draws again within Mibo's place
// and nowhere else, however its parts turn and squash.
TEST_F(NameScreenTest, AtRestOnlyTheMascotIsDrawnAgain)
{
    open("a");
    h.advance(4000);
    auto mascot = std::dynamic_pointer_cast<DisplayObjectContainer>(part("bg"))->child<vk::Load_Module>("mascot");
    ASSERT_TRUE(mascot && mascot->ldr->content());
    ASSERT_TRUE(mascot->ldr->content()->isPlaying());
    StageRenderer renderer;
    renderer.render(h.stage());
    Rect place;
    std::vector<IntRect> drawn;
    // Two breaths and a blink.
    for (int frame = 0; frame < 96; ++frame) {
        place = place.united(mascot->getBounds(nullptr));
        h.frames(1);
        place = place.united(mascot->getBounds(nullptr));
        if (renderer.render(h.stage()))
            drawn.insert(drawn.end(), renderer.damage().begin(), renderer.damage().end());
    }
    ASSERT_FALSE(drawn.empty());
    const Rect around = place.inflated(4, 4);
    for (const IntRect& r : drawn)
        EXPECT_TRUE(around.x <= r.x && around.y <= r.y && r.right() <= around.right() && r.bottom() <= around.bottom())
            << "drawn at " << r.x << ", " << r.y << ", " << r.w << " x " << r.h;
}

TEST_F(NameScreenTest, WithoutItsMascotOrItsSoundTheScreenStillWorks)
{
    // An application folder that holds the screen but no mascot, and no sound in the content.
    std::filesystem::path app = folder / "app";
    std::filesystem::create_directories(app / "modules");
    std::filesystem::copy_file(std::string(VK_TEST_APP_DIR) + "/modules/Naam_a.so", app / "modules/Naam_a.so");
    setApplicationDirectoryPath(app.string());
    SoundMixer::recorder()->setPlayMissingFiles(false);
    open("a", (app / "modules/Naam_a.so").string());
    h.advance(1100);
    EXPECT_THAT(playedFiles(), IsEmpty());
    ASSERT_EQ(SoundMixer::recorder()->records(SoundRecord::Kind::Missing).size(), 1u);
    EXPECT_EQ(SoundMixer::recorder()->records(SoundRecord::Kind::Missing)[0].file,
        content.string() + "/sounds/typename_a.mp3");

    type("Ben");
    tap("okbut");
    h.advance(600);
    EXPECT_THAT(host->callNames(), ElementsAre("setStudentID(1)", "loadmenu(a)"));
}

// What one typed text does to a store of ANNA (1), BEN (2) and DELETE ALL (3).
struct NameCase {
    const char* typed;
    // The learners in the store afterwards.
    std::vector<std::string> learners;
    // The learner chosen (setStudentID), or kNone when the screen stays.
    int chosen;
    // What the name box holds afterwards.
    const char* box;
};

class NameRulesTest : public NameScreenFixture, public ::testing::WithParamInterface<NameCase> { };

TEST_P(NameRulesTest, TypedNameAndOk)
{
    const NameCase& c = GetParam();
    seed({ "ANNA", "BEN", "DELETE ALL" });
    open();
    type(c.typed);
    tap("okbut");
    h.advance(600);

    // A screen that stays shows the store's learners; one that leaves keeps its list.
    if (c.chosen == kNone) {
        EXPECT_EQ(list()->entries(), c.learners);
    }
    std::string joined;
    for (const auto& n : c.learners)
        joined += (&n == &c.learners.front() ? "" : ";") + n;
    EXPECT_EQ(store().list_students(), joined);
    if (c.chosen == kNone) {
        EXPECT_THAT(host->callNames(), IsEmpty());
    } else {
        EXPECT_THAT(host->callNames(), ElementsAre("setStudentID(" + std::to_string(c.chosen) + ")", "loadmenu(a)"));
        EXPECT_DOUBLE_EQ(blackAlpha(), 1);
    }
    EXPECT_EQ(list()->combovalue, c.box);
}

const std::vector<std::string> kAll { "ANNA", "BEN", "DELETE ALL" };

INSTANTIATE_TEST_SUITE_P(NameScreen, NameRulesTest,
    ::testing::Values(
        // Too short to be a name.
        NameCase { "", kAll, kNone, "" }, NameCase { "a", kAll, kNone, "a" }, NameCase { "*", kAll, kNone, "*" },
        NameCase { "  ", kAll, kNone, "  " },
        // A star at the end, and only there, removes the learner before it.
        NameCase { "anna*", { "BEN", "DELETE ALL" }, kNone, "" },
        NameCase { "Ben *", { "ANNA", "DELETE ALL" }, kNone, "" }, NameCase { "ZED*", kAll, kNone, "ZED*" },
        NameCase { "DELETE ALL*", { "ANNA", "BEN" }, kNone, "" },
        // Other stars are dropped by the store: the learner without them is chosen or added.
        NameCase { "BE*N", kAll, 2, "BE*N" }, NameCase { "ANNA**", kAll, 1, "ANNA**" },
        NameCase { "*Q", { "ANNA", "BEN", "DELETE ALL", "Q" }, 4, "*Q" },
        // Stars and nothing else would make a learner without a name.
        NameCase { "**", kAll, kNone, "**" }, NameCase { "* *", kAll, kNone, "* *" },
        // The words DELETE ALL anywhere, in any case, remove everyone.
        NameCase { "delete all", { "" }, kNone, "" }, NameCase { "please Delete All now", { "" }, kNone, "" },
        // Known names in any case choose the learner; new ones are stored upper-cased.
        NameCase { "anna", kAll, 1, "anna" }, NameCase { " anna ", kAll, 1, " anna " },
        NameCase { "Zoë", { "ANNA", "BEN", "DELETE ALL", "ZOË" }, 4, "Zoë" }));

TEST_F(NameScreenTest, ANewLearnerIsStoredUpperCasedAndChosenAfterTheClosingFade)
{
    seed({ "ANNA" });
    open();
    h.advance(1000);
    type("Thandi");
    h.key(Keyboard::ENTER);
    EXPECT_THAT(host->callNames(), ElementsAre("setStudentID(2)"));
    EXPECT_EQ(store().studentexists("THANDI"), 2);
    EXPECT_EQ(store().get_student_name(2), "THANDI");

    // 0 to 1 in 0.5 s, easing in, then the menu of the screen's language.
    h.frames(6);
    EXPECT_NEAR(blackAlpha(), 0.25, 1e-6);
    // Another OK or Enter while the screen fades out chooses nothing more.
    tap("okbut");
    h.key(Keyboard::ENTER);
    h.frames(6);
    EXPECT_DOUBLE_EQ(blackAlpha(), 1);
    EXPECT_THAT(host->callNames(), ElementsAre("setStudentID(2)", "loadmenu(a)"));
    h.advance(2000);
    EXPECT_THAT(host->callNames(), ElementsAre("setStudentID(2)", "loadmenu(a)"));

    open("e");
    type("anna");
    tap("okbut");
    h.advance(600);
    EXPECT_THAT(host->callNames(), ElementsAre("setStudentID(1)", "loadmenu(e)"));
}

TEST_F(NameScreenTest, PickingANameOnlyFillsTheBoxAndOkLeaves)
{
    seed({ "ANNA", "BEN" });
    open();
    pick(1);
    h.advance(1000);
    EXPECT_EQ(list()->combovalue, "BEN");
    EXPECT_FALSE(list()->isListOpen());
    EXPECT_THAT(host->callNames(), IsEmpty());
    tap("okbut");
    h.advance(600);
    EXPECT_THAT(host->callNames(), ElementsAre("setStudentID(2)", "loadmenu(a)"));
}

TEST_F(NameScreenTest, BackButtonAndBackKeyGoBackToTheIntroAtOnce)
{
    open();
    tap("backbut");
    EXPECT_THAT(host->callNames(), ElementsAre("goback(LOGINPAGE)"));

    open();
    bool reachedLater = false;
    NativeApplication::instance().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { reachedLater = true; });
    h.key(Keyboard::BACK);
    EXPECT_THAT(host->callNames(), ElementsAre("goback(LOGINPAGE)"));
    EXPECT_FALSE(reachedLater) << "the adapter keeps the back key from later handlers";
    h.key(Keyboard::MENU);
    EXPECT_THAT(host->callNames(), ElementsAre("goback(LOGINPAGE)")) << "the menu key does nothing";
    EXPECT_FALSE(reachedLater);
    EXPECT_EQ(NativeApplication::instance().systemIdleMode(), SystemIdleMode::KeepAwake);

    // Back while fading out to the menu: the menu does not follow.
    open();
    type("ANNA");
    tap("okbut");
    h.advance(100);
    h.key(Keyboard::BACK);
    h.advance(1000);
    EXPECT_THAT(host->callNames(), ElementsAre("setStudentID(1)", "goback(LOGINPAGE)"));
}

TEST_F(NameScreenTest, MuteAndUnmuteSwapTheirButtonsAndTellTheHost)
{
    open();
    tap("mutebut");
    EXPECT_FALSE(part("mutebut")->visible());
    EXPECT_TRUE(part("unmutebut")->visible());
    tap("unmutebut");
    EXPECT_TRUE(part("mutebut")->visible());
    EXPECT_FALSE(part("unmutebut")->visible());
    tap("mutebut");
    EXPECT_THAT(host->callNames(), ElementsAre("mutemusic()", "unmutemusic()", "mutemusic()"));

    // Back from the menu the screen shows the mute button again, though the music is muted; the
    // first tap mutes once more.
    open();
    EXPECT_TRUE(part("mutebut")->visible());
    tap("mutebut");
    EXPECT_THAT(host->callNames(), ElementsAre("mutemusic()"));
    EXPECT_TRUE(part("unmutebut")->visible());
}

TEST_F(NameScreenTest, TheHelpPanelShowsOverTheListAndChangesNothing)
{
    seed({ "ANNA" });
    open();
    h.advance(1100);
    tap("delbut");
    auto help = std::dynamic_pointer_cast<DisplayObjectContainer>(part("msgbox"));
    EXPECT_TRUE(help->visible());
    int n = screen->numChildren();
    EXPECT_EQ(screen->getChildAt(n - 1), part("blackscreen"));
    EXPECT_EQ(screen->getChildAt(n - 2), help);
    // Taps beside the panel are held by it: the name box beneath does not open.
    tap(*list()->child<Sprite>("box")->getChildByName("but"));
    EXPECT_FALSE(list()->isListOpen());

    tap(*help->getChildByName("okbut"));
    EXPECT_FALSE(help->visible());
    EXPECT_THAT(host->callNames(), IsEmpty());
    EXPECT_EQ(store().list_students(), "ANNA");
}

TEST_F(NameScreenTest, RemovingALearnerRebuildsTheList)
{
    seed({ "ANNA", "BEN" });
    open();
    auto before = list();
    type("ANNA*");
    h.key(Keyboard::ENTER);
    EXPECT_NE(list(), before) << "a new list replaces the old one";
    EXPECT_FALSE(before->parent());
    EXPECT_THAT(list()->entries(), ElementsAre("BEN"));
    EXPECT_EQ(screen->getChildAt(screen->numChildren() - 1), part("blackscreen"));
    EXPECT_EQ(store().studentexists("ANNA"), kNone);
}

}
