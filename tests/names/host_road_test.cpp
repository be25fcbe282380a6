/*
 * Runs the host together with a built name screen and checks what passes between them: the chosen
 * learner, the request for the menu, the sounds, mute and the back key. SetUp lays out a temporary
 * application, then goes through the intro's slot and the language choice until the name screen
 * shows. Loading is waited for in real time, while fades and discards are stepped on the harness
 * clock. screen() looks up the current module at each call, so a test that follows a screen past
 * its replacement has to hold on to it first.
 */
#include "host/MainHost.h"
#include "platform/Harness.h"
#include "platform/Keys.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/SoundBackendRecorder.h"
#include "platform/Stage.h"
#include "platform/StoragePermission.h"
#include "platform/TextField.h"
#include "vk/dropdowncomboBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The real host with the real name screens: an application folder that holds the built modules
// (and no splash, intro or menu, which other folders make), the host's own store on an empty
// documents folder.
class NameScreenOnTheHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps runs at the same time apart, and the removal clears what an earlier
        // process with the same id may have left.
        root = fs::path(::testing::TempDir()) / ("names_road_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "app" / "data_afr");
        fs::create_directories(root / "docs");
        // A link, so nothing is copied. Removing the tree in TearDown deletes the link and not the
        // modules behind it.
        fs::create_symlink(fs::path(VK_TEST_APP_DIR) / "modules", root / "app" / "modules");
        // These four bytes match the size=4 in the content information below, so the two have to
        // change together. Each stream is a temporary, so its file is closed at the end of the
        // statement, before the host reads it.
        std::ofstream(root / "app" / "data_afr" / "road.zip") << "PK..";
        std::ofstream(root / "app" / "contentinfo_afr.cif")
            << "zipfile=road.zip\r\nsize=4\r\ncontentid=road_1\r\ndownloadbaseurl=https://127.0.0.1/\r\n"
               "intromovie=modules/no_intro.so\r\n\r\n";
        setApplicationDirectoryPath((root / "app").string());
        setDocumentsDirectoryPath((root / "docs").string());
        harness = std::make_unique<Harness>();
        StoragePermission::setScript({ PermissionStatus::Granted, {} });
        SoundMixer::backend();
        SoundMixer::recorder()->setPlayMissingFiles(true);
        // A sound now goes on until it is stopped, so one that falls silent in a test was ended by
        // the code and did not run out.
        SoundMixer::recorder()->setDefaultDuration(SoundBackendRecorder::kNeverEnds);

        host = harness->stage().addChild(std::make_shared<host::MainHost>());
        harness->frames(1);
        // What the splash would ask after its 3.5 s.
        host->loadContentInfo();
        ASSERT_TRUE(waitFor([&] { return host->currentModule() != nullptr; })) << "the (missing) intro's slot";
        host->selectLanguage("a");
        settle();
        ASSERT_TRUE(screen()) << "the learner-name screen shows";
        ASSERT_EQ(screen()->name(), "NameScreen_a");
    }

    void TearDown() override
    {
        // The host goes before the harness whose stage it stands on, and the files go last, when
        // neither can still use them.
        host.reset();
        harness.reset();
        setApplicationDirectoryPath("");
        setDocumentsDirectoryPath("");
        std::error_code ec;
        // With an error code a failed removal does not throw out of TearDown.
        fs::remove_all(root, ec);
    }

    // The limit of five seconds is on the real clock, so work that does not follow the harness
    // clock can finish. Returns false on a timeout and leaves the failure to the caller.
    bool waitFor(const std::function<bool()>& done)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            // Runs what has fallen due on the runtime. Without it the loop would only sleep, and a
            // result waiting there would never arrive.
            harness->runtime().runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // One frame and a millisecond more, so that a frame surely falls due: at 24 frames per second
    // about 42.7 ms.
    void settle() { harness->advance(1000.0 / harness->runtime().frameRate() + 1); }

    // Null when there is no current module, no loader or no loaded content, so callers assert it
    // before they use its parts.
    std::shared_ptr<ModuleClip> screen() const
    {
        auto current = host->currentModule();
        return current && current->ldr ? current->ldr->content() : nullptr;
    }
    void tap(const DisplayObject& o)
    {
        Rect r = o.getBounds(&harness->stage());
        harness->tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    void typeName(std::string_view text)
    {
        auto list = screen()->child<vk::dropdowncomboBox>("namelist");
        auto box = list->child<Sprite>("box")->child<TextField>("txt");
        auto p = box->localToGlobal({ box->width() - 8, box->height() / 2 });
        harness->tap(p.x, p.y);
        harness->typeText(text);
    }

    fs::path root;
    std::unique_ptr<Harness> harness;
    std::shared_ptr<host::MainHost> host;
};

TEST_F(NameScreenOnTheHostTest, ANewNameBecomesTheHostsLearnerAndTheMenuIsAsked)
{
    // The screen fades in for 500 ms and starts its instruction 500 ms after that, so both are
    // over the line by now.
    harness->advance(1100);
    typeName("Lerato");
    tap(*screen()->getChildByName("okbut"));
    EXPECT_EQ(host->getStudentID(), 1);
    EXPECT_EQ(host->dbase().studentexists("LERATO"), 1) << "the screen's store and the host's share the files";
    // Noted before the closing fade ends, as loadmenu moves the ring on and the index then names
    // the menu's slot.
    int slot = host->ring().index();
    // The fade to black takes 500 ms and the menu is asked for at its end.
    harness->advance(600);
    EXPECT_NE(host->ring().index(), slot) << "loadmenu put the menu into the next slot";
    // Held here so that the screen can still be asked about the stage once its slot is empty.
    auto nameScreen = host->ring().slots()[std::size_t(slot)];
    ASSERT_TRUE(nameScreen);
    harness->advance(300);
    EXPECT_FALSE(host->ring().slots()[std::size_t(slot)]) << "the discard took the name screen away";
    EXPECT_FALSE(nameScreen->onStage());
}

TEST_F(NameScreenOnTheHostTest, TheInstructionEndsWithTheScreenWhenTheMenuOrTheIntroTakesOver)
{
    // The instruction goes on for as long as the screen would let it.
    auto instructing = [] {
        // Looks at what is playing now and not at what was ever started, so it turns false as soon
        // as the sound is stopped.
        auto files = SoundMixer::recorder()->playingFiles();
        return std::count(files.begin(), files.end(), "typename_a.mp3") > 0;
    };
    harness->advance(1100);
    ASSERT_TRUE(instructing());
    typeName("Lerato");
    tap(*screen()->getChildByName("okbut"));
    harness->advance(600);
    EXPECT_TRUE(instructing()) << "the screen stays until the discard";
    harness->advance(300);
    EXPECT_FALSE(instructing()) << "the discard of the name screen ended its instruction";
    EXPECT_TRUE(host->music().menuChannel() && host->music().menuChannel()->isPlaying()) << "the menu music plays on";

    // The back key of a name screen starts the intro again, and the instruction ends there too.
    host->goback("MENU");
    settle();
    harness->advance(1100);
    ASSERT_TRUE(instructing());
    harness->key(Keyboard::BACK);
    settle();
    EXPECT_FALSE(instructing());
}

TEST_F(NameScreenOnTheHostTest, MuteReachesTheMusicAndTheBackKeyRestartsTheHost)
{
    tap(*screen()->getChildByName("mutebut"));
    EXPECT_EQ(host->music().muteFactor(), 0);
    tap(*screen()->getChildByName("unmutebut"));
    EXPECT_EQ(host->music().muteFactor(), 1);

    // Holding the old screen keeps it alive, so a new one cannot get the same address and the
    // comparison below stays sound.
    auto before = screen();
    harness->key(Keyboard::BACK);
    settle();
    // This also holds while no screen is loaded: it shows only that the old one is no longer
    // current.
    EXPECT_NE(screen(), before);
    EXPECT_FALSE(before->onStage()) << "goback(\"LOGINPAGE\") destroyed every module";
}

}
