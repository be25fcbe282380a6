/*
 * Tests how the host replaces one module with the next and what its calls do to the screen, the
 * keys, the frame rate and the stored results. A load takes the next of ten slots and goes on top,
 * while the older modules stay until 200 ms after the first load of that window. Tests therefore
 * advance 300 ms when they need the newest module alone, and only settle() when old and new must
 * be there together. The first activity also passes through an installer that appears after 100
 * ms, so its opening gets 400 ms.
 */
#include "HostFixture.h"

#include <algorithm>

#include "vk/AssetDownloader.h"
#include "vk/StudentDatabase.h"

using namespace hosttest;

namespace {

// Relative to docsDir. The installer is told to unpack into the same folder, as its
// destinationBaseFolder below shows, so the two have to change together.
const fs::path kContentFolder = "Android/data/air.com.kestrum.tavio.vum/files";

// The content installer among the host's children, or null.
std::shared_ptr<vk::AssetDownloader> shownInstaller(const host::MainHost& host)
{
    // Looks at direct children only and returns the first match.
    for (const auto& child : host.children())
        if (auto installer = std::dynamic_pointer_cast<vk::AssetDownloader>(child))
            return installer;
    return nullptr;
}

}

TEST_F(HostTest, TwoLoadsWithinTheWindowBothShowUntilTheFirstLoadIsTwoHundredMsOld)
{
    startToNameScreen();
    advance(300); // the intro is discarded
    ASSERT_EQ(modulesInRing(), 1);

    // Time runs from this load: the second comes at 150 ms, all three modules are there at 199 ms,
    // and at 201 ms only the newest is left.
    host->loadmenu("a");
    auto first = host->currentModule();
    advance(150);
    host->loadswf("modules/lees/lees", 40);
    auto second = host->currentModule();
    EXPECT_EQ(modulesInRing(), 3);
    advance(49);
    EXPECT_EQ(modulesInRing(), 3) << "the discard counts from the first load, not the last";
    EXPECT_TRUE(first->onStage());
    advance(2);
    EXPECT_EQ(modulesInRing(), 1);
    EXPECT_FALSE(first->onStage());
    EXPECT_EQ(first->ldr, nullptr);
    EXPECT_TRUE(second->onStage());
    EXPECT_EQ(host->getChildIndex(second.get()), host->numChildren() - 1) << "each load goes on top";
}

TEST_F(HostTest, TheDiscardStopsEverySoundTheDiscardedModuleStartedAndNoOther)
{
    // The intro asked for the language, so the menu music started from its code: it is the
    // host's, and plays on once the intro is gone.
    startToNameScreen();
    advance(300);
    ASSERT_TRUE(host->music().menuChannel() && host->music().menuChannel()->isPlaying());

    // The name screen leaves a looping sound behind and asks for the menu.
    call("playloop /sounds/left_by_name.mp3");
    call("loadmenu a");
    settle();
    // The same module twice within one window: each menu leaves a loop of its own.
    call("playloop /sounds/first_menu.mp3");
    // Both menus come from the same module file, so their sounds must be told apart by the clip
    // that started them; going by file would silence both or neither.
    host->loadmenu("a");
    settle();
    call("playloop /sounds/second_menu.mp3");
    auto playing = recorder->playingFiles();
    // The list is captured by reference, so the same helper counts in the fresh list fetched after
    // the discard.
    auto plays = [&](const char* file) { return std::count(playing.begin(), playing.end(), file); };
    for (const char* loop : { "left_by_name.mp3", "first_menu.mp3", "second_menu.mp3" })
        ASSERT_EQ(plays(loop), 1) << loop;

    advance(200);
    ASSERT_EQ(modulesInRing(), 1);
    playing = recorder->playingFiles();
    EXPECT_EQ(plays("left_by_name.mp3"), 0);
    EXPECT_EQ(plays("first_menu.mp3"), 0) << "the first of the two menus is gone, and its loop with it";
    EXPECT_EQ(plays("second_menu.mp3"), 1) << "the menu that stays plays on";
    EXPECT_TRUE(host->music().menuChannel() && host->music().menuChannel()->isPlaying())
        << "the host's music is the host's";

    // A goback that discards everything stops its sounds too.
    call("goback LOGINPAGE");
    // Read without advancing the clock: the sounds must have stopped within the call itself.
    playing = recorder->playingFiles();
    EXPECT_EQ(plays("second_menu.mp3"), 0);
}

TEST_F(HostTest, TheTenthLoadAfterTheIntroTakesSlotZeroAgain)
{
    startToIntro();
    // The intro holds slot 0, so loads 1 to 9 take slots 1 to 9 and the tenth comes round to 0.
    for (int i = 1; i <= 10; ++i) {
        host->loadmenu("a");
        EXPECT_EQ(host->ring().index(), i % 10);
        // 250 ms is longer than the window, so each slot is already empty when its turn comes
        // again; the next test covers the opposite case.
        advance(250);
        EXPECT_EQ(modulesInRing(), 1);
    }
    EXPECT_NE(host->ring().slots()[0], nullptr);
    settle();
    EXPECT_EQ(shownName(), "menu_a");
}

TEST_F(HostTest, ASlotReusedWithinOneWindowLetsItsOldModuleGo)
{
    startToIntro();
    auto intro = host->currentModule();
    // The clock doesn't move between these loads. The intro and ten menus would need eleven slots,
    // so the tenth load has to push the intro out itself.
    for (int i = 0; i < 10; ++i)
        host->loadmenu("a");
    EXPECT_EQ(host->ring().index(), 0);
    EXPECT_FALSE(intro->onStage()) << "the intro's slot was taken over within the window";
    EXPECT_EQ(modulesInRing(), 10);
    advance(201);
    EXPECT_EQ(modulesInRing(), 1);
    int shownModules = 0;
    // Counts on the display tree itself, so a clip that lost its slot but was never removed would
    // show up here. Each match adds 1.
    for (const auto& child : host->children())
        shownModules += std::dynamic_pointer_cast<vk::Load_Module>(child) != nullptr;
    EXPECT_EQ(shownModules, 1) << "no module stays on the display tree without a slot";
}

TEST_F(HostTest, EveryLoadSetsTheFrameRateQualityAndFocus)
{
    startToNameScreen();
    struct Case {
        const char* call;
        const char* shows;
        double fps;
    } cases[] = {
        { "loadmenu a", "menu_a", 24 },
        { "opengame wiskunde/wiskunde2", "wiskunde2", 24 },
        { "showreport", "report", 60 },
        { "goback REPORT", "menu_a", 24 },
        { "goback MENU", "Naam_a", 24 },
        { "loadmenu e", "menu_e", 24 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // Changed before each call, so that finding Medium afterwards proves the call set it and
        // not an earlier one.
        stage().setQuality(platform::StageQuality::Best);
        call(c.call);
        EXPECT_EQ(stage().quality(), platform::StageQuality::Medium);
        // Checked before any time passes: the rate belongs to the load call and doesn't wait for
        // the module to arrive.
        EXPECT_EQ(runtime().frameRate(), c.fps);
        EXPECT_EQ(stage().focus(), nullptr);
        advance(300);
        EXPECT_EQ(shownName(), c.shows);
    }
}

TEST_F(HostTest, OpenprogramOpensEachActivityAtItsRate)
{
    startToNameScreen();
    useInstaller(true);
    call("loadmenu a");
    settle();
    struct Case {
        int n;
        const char* shows;
        double fps;
    } cases[] = {
        { 1, "lees", 40 },
        { 2, "spelling", 40 },
        { 3, "denke", 40 },
        { 4, "kreatief", 40 },
        { 5, "geheue", 40 },
        { 6, "wiskunde", 60 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        call("openprogram " + std::to_string(c.n));
        advance(400);
        EXPECT_EQ(shownName(), c.shows);
        EXPECT_EQ(runtime().frameRate(), c.fps);
        // Each activity is left for the menu, so every row starts from the same place.
        host->loadmenu("a");
        advance(300);
    }
    auto before = host->currentModule();
    host->openprogram(7);
    advance(300);
    // Compares the clip and not its name, so even a reload of the same menu would fail here.
    EXPECT_EQ(host->currentModule(), before) << "a number outside 1 to 6 opens nothing";
}

TEST_F(HostTest, ModulespathPrefersTheInstalledContentFolder)
{
    startToIntro();
    // Nothing is installed yet, so the answer is a path relative to the application folder,
    // without an ending.
    EXPECT_EQ(host->modulespath("lees/lees"), "modules/lees/lees");
    EXPECT_FALSE(host->moduleloadfrombytearray());

    fs::path installed = docsDir / kContentFolder / "modules/lees/lees.so";
    fs::create_directories(installed.parent_path());
    fs::copy_file(fs::path(kBuiltApp) / "modules/lees/lees.so", installed);
    // Once the file exists the answer is its full path, and the flag turns true with it. Path and
    // flag belong together, so the flag is asked for after the path.
    EXPECT_EQ(host->modulespath("lees/lees"), installed.string());
    EXPECT_TRUE(host->moduleloadfrombytearray());

    // The first opening goes through the installer, which finds the content installed.
    useInstaller(true);
    host->openprogram(1);
    advance(400);
    ASSERT_EQ(shownName(), "lees");
    EXPECT_TRUE(host->currentModule()->loadedFromBytes());
    EXPECT_EQ(host->currentModule()->filename(), installed.string());
}

TEST_F(HostTest, AssetsnativepathFollowsTheInstallationMarker)
{
    startToIntro();
    // Until then, the pre-installed folder of the application folder.
    EXPECT_EQ(host->assetsnativepath(), (appDir / "preinstalled").string());
    // Only the marker is written, with no content beside it: this path goes by the marker, whereas
    // modulespath() in the test before switched on the module file alone. The length 11 is needed
    // because the text begins with a zero byte.
    writeFile(docsDir / kContentFolder / (std::string(kContentId) + "assetstatus.dat"),
        std::string("\0\x09"
                    "AVAILABLE",
            11));
    EXPECT_EQ(host->assetsnativepath(), (docsDir / kContentFolder).string());
}

TEST_F(HostTest, StoreResultStoresTheUnroundedScoreForTheCurrentLearner)
{
    startToNameScreen();
    call("setStudentID 7");
    EXPECT_EQ(host->getStudentID(), 7);
    // The score is correct / total * 100, so 3 of 4 gives 75 and 1 of 3 stays 33.33... without
    // rounding. A total of 0 gives 0, even with 5 correct, and not a division by zero.
    struct Case {
        int correct, total;
        double score;
    } cases[] = { { 0, 0, 0 }, { 3, 4, 75 }, { 1, 3, 100.0 / 3 }, { 5, 0, 0 }, { 5, 5, 100 } };
    // The 7 here is the activity, read back below as vum_denke. The learner, also 7, is not
    // passed: the host takes the one set by setStudentID.
    for (const auto& c : cases)
        call("storeResult 7 " + std::to_string(c.correct) + " " + std::to_string(c.total) + " 2 9000");

    // A second database object on the same files, so the marks are read back independently of the
    // host's own. It must also see the result stored further down, after it was made.
    vk::StudentDatabase reader("vum_students.dat", "vum_profile.dat", 12, docsDir);
    reader.gethistorymark(7, vk::StudentDatabase::vum_denke, 2);
    ASSERT_TRUE(reader._markhistory);
    // The size is asserted before the loop indexes the list, which has to come back in the order
    // of storing.
    ASSERT_EQ(reader._markhistory->size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_DOUBLE_EQ((*reader._markhistory)[i].mark, cases[i].score) << i;
    double now = double(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    // The allowance of a minute, in milliseconds, leaves room for a slow run between storing and
    // reading.
    EXPECT_NEAR((*reader._markhistory)[0].timestamp, now, 60000);

    host->setStudentID(65535);
    host->storeResult(vk::StudentDatabase::vum_geheue, 1, 2, 1, 100);
    reader.gethistorymark(65535, vk::StudentDatabase::vum_geheue, 1);
    EXPECT_EQ(reader._markhistory->size(), 1u) << "stored under whatever learner id is set";
}

TEST_F(HostTest, BackKeyRightAfterALoadReachesTheModuleBeingReplaced)
{
    startToNameScreen();
    // Lets the intro go first, so that the two modules counted below are the learner-name screen
    // and the menu.
    advance(300);
    call("loadmenu a");
    settle(); // the menu's adapter is registered now, after the learner-name screen's
    ASSERT_EQ(modulesInRing(), 2);
    // Adapters answer in the order they were registered, and the first keeps the key from the
    // rest. Until its discard, the screen on its way out therefore wins over the one on top.
    backKey();
    EXPECT_FALSE(app().exitRequested());
    settle();
    EXPECT_EQ(host->ring().index(), 0) << "the learner-name screen went back to the intro, not the menu to the names";
    EXPECT_EQ(shownName(), "intro");
}

TEST_F(HostTest, HostKeyHandlerIsOnOnlyWhenNoModuleAdapterHasTheKeys)
{
    // The intro brings no key adapter, so here the host must listen for the keys itself.
    startToIntro();
    EXPECT_TRUE(host->hostKeysRegistered());
    call("selectLanguage a");
    EXPECT_FALSE(host->hostKeysRegistered()) << "every ring load takes it away";
    settle();
    advance(300);
    call("goback MENU");
    EXPECT_FALSE(host->hostKeysRegistered()) << "goback puts it back and its load takes it away again";
    settle();
    advance(300);

    // goback turns the host's handler on before it looks up the place. With no load to follow, the
    // handler stays on, but behind the adapter of the screen shown.
    call("goback NOWHERE");
    EXPECT_TRUE(host->hostKeysRegistered()) << "a place outside the table loads nothing";
    menuKey();
    backKey();
    EXPECT_FALSE(host->closing()) << "the module's adapter, registered first, takes the keys";
    EXPECT_TRUE(host->hostKeysRegistered()) << "the learner-name screen went back to the intro";
    settle();
    EXPECT_EQ(shownName(), "intro");
    backKey();
    EXPECT_TRUE(host->closing()) << "the intro has no adapter: the host answers the back key";
}

TEST_F(HostTest, GobackOpensThePlaceOfEachName)
{
    startToNameScreen();
    useInstaller(true);
    // The first row needs an activity to come back from. After that, a row with an empty "from"
    // starts where the previous one ended.
    host->openprogram(1);
    advance(400);
    struct Case {
        const char* from; // what to open first ("" for the screen already shown)
        const char* place;
        const char* shows;
        double fps;
    } cases[] = {
        { "", "GAME", "menu_a", 24 },
        { "", "MENU", "Naam_a", 24 },
        { "loadmenu a", "SUBMENU", "menu_a", 24 },
        { "showreport", "REPORT", "menu_a", 24 },
        { "opengame wiskunde/wiskunde3", "WISKUNDE", "wiskunde", 60 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        if (*c.from) {
            call(c.from);
            advance(300);
        }
        // Set to something else first, so that ExactFit can only come from the goback call.
        runtime().stage().setScaleMode(platform::StageScaleMode::NoScale);
        call(std::string("goback ") + c.place);
        EXPECT_EQ(runtime().stage().scaleMode(), platform::StageScaleMode::ExactFit);
        advance(300);
        EXPECT_EQ(shownName(), c.shows);
        EXPECT_EQ(runtime().frameRate(), c.fps);
        EXPECT_EQ(modulesInRing(), 1);
    }
}

TEST_F(HostTest, GobackLoginpageStartsTheIntroAgainButNotTheStartUp)
{
    startToNameScreen();
    useInstaller(true);
    call("setStudentID 3");
    call("loadmenu a");
    settle();
    call("openprogram 1");
    advance(400);
    ASSERT_EQ(shownName(), "lees");
    // Passes through a screen of 24 frames before the intro is asked for. The activity had set 40,
    // and the intro takes over whatever rate it finds, as checked below.
    host->goback("MENU");
    advance(300);

    call("goback LOGINPAGE");
    EXPECT_EQ(modulesInRing(), 1) << "every module went at once";
    settle();
    EXPECT_EQ(host->ring().index(), 0);
    EXPECT_EQ(shownName(), "intro");
    EXPECT_EQ(runtime().frameRate(), 24) << "the intro keeps the rate of the screen that called";
    EXPECT_EQ(host->getlanguage(), "a");
    EXPECT_EQ(host->getStudentID(), 3);
    // The splash and the permission handler belong to the start-up alone; finding either here
    // would mean the start-up had run again.
    EXPECT_EQ(host->splashMovie(), nullptr);
    EXPECT_EQ(host->permission_handler(), nullptr);
    EXPECT_NE(host->music().introChannel(), nullptr);
    EXPECT_EQ(host->music().menuChannel(), nullptr);

    call("selectLanguage a");
    settle();
    call("loadmenu a");
    settle();
    call("openprogram 2");
    advance(400);
    EXPECT_EQ(shownName(), "spelling") << "opened directly, without the installer";
    // The one installer is that of the first activity. The host remembers across the return to the
    // intro that the content is present.
    EXPECT_EQ(installers.size(), 1u);
}

TEST_F(HostTest, ActivityBackKeyGoesToTheMenuHalfASecondLater)
{
    startToNameScreen();
    useInstaller(true);
    call("loadmenu a");
    settle();
    call("openprogram 3");
    advance(400);
    ASSERT_EQ(shownName(), "denke");
    backKey();
    // The module renames itself as soon as it gets the key, so the name proves the press arrived
    // while its 500 ms wait still runs.
    advance(499);
    EXPECT_EQ(shownName(), "denke back1");
    advance(300);
    EXPECT_EQ(shownName(), "menu_a");
}

TEST_F(HostTest, FirstOpeningPassesThroughTheInstaller)
{
    startToNameScreen();
    useInstaller(false);
    call("loadmenu a");
    settle();
    // Two requests before the installer appears: they share one installer, and the later number,
    // 3, is the one that opens.
    call("openprogram 5");
    call("openprogram 3");
    EXPECT_DOUBLE_EQ(host->darkpanel()->alpha(), 1);
    EXPECT_EQ(host->getChildIndex(host->darkpanel().get()), host->numChildren() - 1);
    // The installer comes 100 ms after the call, so there is none at 99 ms and one at 101 ms.
    advance(99);
    EXPECT_TRUE(installers.empty());
    advance(2);
    ASSERT_EQ(installers.size(), 1u) << "two openings before the delay make one installer";
    // The list holds weak pointers. This strong one keeps the installer alive during the checks
    // and has to be reset before the list can show that the host let go.
    auto installer = installers[0].lock();
    ASSERT_NE(installer, nullptr);
    EXPECT_EQ(installer->request.downloadURL, std::string("https://127.0.0.1/vum/") + kZip);
    EXPECT_EQ(installer->request.destinationBaseFolder, "Android/data/air.com.kestrum.tavio.vum/files/");
    EXPECT_EQ(installer->request.systemdatafolder, (appDir / "preinstalled").string());
    EXPECT_EQ(installer->request.contentzipfile, kZip);
    EXPECT_EQ(installer->request.correctsize, 4);
    EXPECT_EQ(installer->request.contentID, kContentId);
    EXPECT_EQ(host->getChildIndex(installer.get()), host->numChildren() - 1);

    // Counts as installed, just as AVAILABLE does in the cancel test below.
    installer->status("DownloadComplete");
    EXPECT_EQ(installer->parent(), nullptr);
    advance(400);
    EXPECT_EQ(shownName(), "denke") << "the activity of the later call";
    installer.reset();
    advance(1);
    EXPECT_TRUE(installers[0].expired()) << "the host let go of the installer";
}

TEST_F(HostTest, InstallerReportsOtherThanInstalledOpenNothing)
{
    startToNameScreen();
    useInstaller(false);
    call("loadmenu a");
    settle();
    call("openprogram 1");
    advance(101);
    // Held in a variable so that the installer outlives its own status() call, during which the
    // host takes it off the tree.
    auto installer = installers.at(0).lock();
    installer->status("NOTINSTALLED");
    EXPECT_EQ(installer->parent(), nullptr);
    advance(400);
    EXPECT_EQ(shownName(), "menu_a");

    // The failed attempt must leave nothing behind that blocks a new one or that lets the activity
    // open unchecked.
    call("openprogram 1");
    advance(101);
    EXPECT_EQ(installers.size(), 2u) << "not installed: the next opening goes through a fresh installer";
}

TEST_F(HostTest, InstallerCancelReloadsTheMenuAndHidesTheCurtainForGood)
{
    startToNameScreen();
    useInstaller(false);
    call("loadmenu a");
    settle();
    // Kept to tell a reloaded menu from the old one, since both go by the name menu_a.
    auto menu = host->currentModule();
    call("openprogram 2");
    advance(101);
    installers.at(0).lock()->cancel();
    EXPECT_FALSE(host->darkpanel()->visible());
    EXPECT_NE(host->currentModule(), menu) << "a fresh menu";
    advance(300);
    EXPECT_EQ(shownName(), "menu_a");
    EXPECT_FALSE(menu->onStage());

    call("openprogram 2");
    advance(101);
    // Index 1 is the installer of the second attempt; the cancelled one still has its entry at 0.
    installers.at(1).lock()->status("AVAILABLE");
    advance(400);
    EXPECT_EQ(shownName(), "spelling");
    // Visibility is separate from alpha: whatever a later opening does to the curtain's alpha, it
    // stays unseen.
    EXPECT_FALSE(host->darkpanel()->visible()) << "later openings show no curtain";
}

TEST_F(HostTest, CurtainFadesOutOverAnOpeningActivity)
{
    startToNameScreen();
    useInstaller(true);
    call("loadmenu a");
    settle();
    call("openprogram 4");
    // Time since the call runs to 101, 401 and 801 ms: the curtain is full when the activity is
    // loaded, part way down at 401, and gone by 801.
    advance(101);
    EXPECT_DOUBLE_EQ(host->darkpanel()->alpha(), 1);
    EXPECT_EQ(host->getChildIndex(host->darkpanel().get()), host->numChildren() - 1) << "above the new module";
    advance(300);
    EXPECT_GT(host->darkpanel()->alpha(), 0);
    EXPECT_LT(host->darkpanel()->alpha(), 1);
    advance(400);
    EXPECT_DOUBLE_EQ(host->darkpanel()->alpha(), 0);

    call("goback GAME");
    auto menu = host->currentModule();
    // The order of the steps shows in the indexes: the curtain is raised first, and the load then
    // puts the menu above it.
    EXPECT_EQ(host->getChildIndex(menu.get()), host->numChildren() - 1);
    EXPECT_EQ(host->getChildIndex(host->darkpanel().get()), host->numChildren() - 2)
        << "goback raises the curtain over the caller, below the module it opens";
}

TEST_F(HostTest, TheInstallerFindsTheContentOfAnEarlierRunAndTheActivityOpens)
{
    writeFile(docsDir / kContentFolder / (std::string(kContentId) + "assetstatus.dat"),
        std::string("\0\x09"
                    "AVAILABLE",
            11));
    // useInstaller() is not called in this test or the next, so the real AssetDownloader runs.
    startToNameScreen();
    call("loadmenu a");
    settle();
    call("openprogram 5");
    advance(99);
    EXPECT_EQ(shownInstaller(*host), nullptr);
    advance(2);
    // It came and went between 99 and 101 ms, so it is not seen at either point; the activity
    // opening below shows that it did its work.
    EXPECT_EQ(shownInstaller(*host), nullptr) << "it reported at once and was taken away";
    advance(300);
    EXPECT_EQ(shownName(), "geheue");
}

TEST_F(HostTest, TheInstallerWithoutContentShowsItsPanelOverTheMenu)
{
    startToNameScreen();
    call("loadmenu a");
    settle();
    call("openprogram 1");
    advance(101);
    auto installer = shownInstaller(*host);
    ASSERT_NE(installer, nullptr);
    EXPECT_TRUE(installer->onStage());
    EXPECT_EQ(host->getChildIndex(installer.get()), host->numChildren() - 1);
    // Any state past Start will do: the test asks only that the installer has begun and not which
    // step it has reached.
    EXPECT_NE(installer->state(), vk::AssetDownloader::State::Start);
    EXPECT_EQ(shownName(), "menu_a");
}

TEST_F(HostTest, AnActivityThatCannotBeLoadedReturnsToTheMenu)
{
    startToNameScreen();
    call("loadmenu a");
    settle();
    // There is no such module file, so the load itself must fail, after the menu has already been
    // given up for it.
    host->loadswf("modules/nowhere/nowhere", 40);
    advance(400);
    EXPECT_EQ(shownName(), "menu_a") << "the child is not left on an empty screen";

    // A menu that cannot be loaded is not retried for ever.
    host->loadswf("modules/menu_x", 24);
    advance(400);
    ASSERT_NE(host->currentModule(), nullptr);
    // The clip of the failing menu is still the current one, so no other load has taken its place.
    EXPECT_EQ(host->currentModule()->filename(), "modules/menu_x.so");
}
