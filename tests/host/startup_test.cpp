/*
 * Takes a whole host through its start-up, from the permission gate over the splash and the
 * package copy to the intro, and checks what the host shows and stores at each stop. Tests move
 * time by hand with advance() and poll with waitFor() where the copy's worker thread decides when
 * a result is there. What the start is to find on disk has to be written or removed before
 * startToSplash() or startToIntro() is called. Tests that loop over a table rebuild the fixture
 * for each case.
 */
#include "HostFixture.h"

#include "host/permissionhandler.h"

using namespace hosttest;

namespace {

// The id and the suffix are joined as strings before the path operator sees them, so they form one
// file name and not a folder with a file in it.
fs::path markerIn(const fs::path& docs)
{
    return docs / "Android/data/air.com.kestrum.tavio.vum/files" / (std::string(kContentId) + "assetstatus.dat");
}

}

TEST_F(HostTest, StartsWithTheFieldsAndTheStageSetUp)
{
    makeHost();
    harness->frames(1);
    EXPECT_EQ(host->getlanguage(), "e");
    EXPECT_EQ(host->getStudentID(), 65535);
    EXPECT_EQ(host->music().muteFactor(), 1);
    EXPECT_EQ(stage().quality(), platform::StageQuality::Medium);
    EXPECT_EQ(stage().scaleMode(), platform::StageScaleMode::ExactFit);
    EXPECT_EQ(runtime().frameRate(), host::MainHost::kFrameRate);
    EXPECT_EQ(app().systemIdleMode(), platform::SystemIdleMode::KeepAwake);
    EXPECT_TRUE(host->hostKeysRegistered());
    EXPECT_FALSE(host->copybusy()->visible());
    EXPECT_FALSE(host->darkpanel()->mouseEnabled());
    // Measured in the host's own coordinates: from x -1000 a width of 3000 reaches to 2000.
    auto bounds = host->darkpanel()->getBounds(host.get());
    EXPECT_DOUBLE_EQ(bounds.x, -1000);
    EXPECT_DOUBLE_EQ(bounds.width, 3000);
    EXPECT_DOUBLE_EQ(bounds.height, 2500);
    EXPECT_EQ(host->dbase()._studentdatafile, "vum_students.dat");
    EXPECT_EQ(host->dbase()._profiledatafile, "vum_profile.dat");
    EXPECT_EQ(host->dbase()._num_sections, 12);
}

TEST_F(HostTest, GrantedGateGivesWayToTheSplashWhichAsksForTheContentInfo)
{
    startToSplash();
    EXPECT_EQ(host->permission_handler(), nullptr);
    // Kept in a local because the host's own pointer is null once the splash has ended, while the
    // old splash must still be asked whether it left the stage.
    auto splash = host->splashMovie();
    ASSERT_TRUE(splash && splash->ldr && splash->ldr->content());
    EXPECT_EQ(splash->ldr->content()->name(), "splash");
    EXPECT_TRUE(host->ring().slots().empty()) << "the splash stands outside the ring";

    advance(3500);
    EXPECT_EQ(host->splashMovie(), nullptr);
    EXPECT_FALSE(splash->onStage());
    ASSERT_TRUE(waitFor([&] { return host->currentModule() != nullptr; }));
    EXPECT_EQ(host->installzipfile(), kZip);
    EXPECT_EQ(host->installzipfilesize(), 4);
    EXPECT_EQ(host->contentID(), kContentId);
    EXPECT_EQ(host->intromovie(), "modules/intro_afr.so");
    EXPECT_EQ(host->contentdownloadURL(), std::string("https://127.0.0.1/vum/") + kZip);
}

TEST_F(HostTest, FirstStartCopiesThePackageBehindTheBusyIndicator)
{
    startToSplash();
    advance(3500);
    // The copy runs on a worker thread and may end before the loop is looked at, so whenever the
    // indicator is seen up the intro must still wait; once the intro is there, the indicator has
    // been taken down to -800, which only the end of a copy does.
    bool shownWithIntro = false;
    ASSERT_TRUE(waitFor([&] {
        // Both conditions need a module, so this can only be set on the poll that ends the wait.
        // It records the indicator's state at the first sight of the intro, before anything later
        // could hide it.
        if (host->copybusy()->visible() && host->currentModule())
            shownWithIntro = true;
        return host->currentModule() != nullptr;
    }));
    EXPECT_FALSE(shownWithIntro) << "the intro waits for the copy";
    EXPECT_FALSE(host->copybusy()->visible());
    EXPECT_DOUBLE_EQ(host->copybusy()->y(), -800) << "neither a marker nor a copy: the package is copied";
    EXPECT_TRUE(fs::exists(docsDir / kZip));
    EXPECT_EQ(host->ring().index(), 0);
    settle();
    EXPECT_EQ(shownName(), "intro");
}

TEST_F(HostTest, StartWithTheMarkerDeletesALeftCopyAndShowsTheIntroAtOnce)
{
    // The length 11 (2 bytes and 9 letters) is needed because the text begins with a zero byte, at
    // which a plain C string would end. The literal is split because the A of AVAILABLE would
    // otherwise be read as another hex digit of \x09.
    writeFile(markerIn(docsDir),
        std::string("\0\x09"
                    "AVAILABLE",
            11));
    writeFile(docsDir / kZip, "old copy");
    startToSplash();
    advance(3500);
    ASSERT_TRUE(waitFor([&] { return host->currentModule() != nullptr; }));
    EXPECT_FALSE(fs::exists(docsDir / kZip));
    EXPECT_FALSE(host->copybusy()->visible());
}

TEST_F(HostTest, ACopyAlreadyThereIsKeptAsItIs)
{
    // Recognisable text, so that a fresh copy written over it would show when the file is read
    // back.
    writeFile(docsDir / kZip, "cut short");
    startToIntro();
    std::ifstream in(docsDir / kZip);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "cut short");
}

TEST_F(HostTest, AFailedCopyStillStartsTheIntro)
{
    // Without the source package the copy has nothing to read. The checks after the start look for
    // what a failure could leave behind: an indicator still up or a partial file.
    fs::remove(appDir / "data_afr" / kZip);
    startToIntro();
    EXPECT_FALSE(host->copybusy()->visible());
    EXPECT_FALSE(fs::exists(docsDir / kZip));
}

TEST_F(HostTest, ContentInfoThatCannotBeUsedEndsTheStartUp)
{
    struct Case {
        const char* name;
        // nullopt means that the file is absent; a string is its full text. In the last case the
        // intro's name is usable, but it stands after the empty line that ends the reading.
        std::optional<std::string> contentInfo;
    } cases[] = {
        { "no file", std::nullopt },
        { "no intro", std::string("zipfile=a.zip\r\nsize=1\r\n\r\n") },
        { "an intro outside the application folder", std::string("zipfile=a.zip\r\nintromovie=../x.so\r\n\r\n") },
        { "the intro after an empty line", std::string("zipfile=a.zip\r\n\r\nintromovie=modules/intro_afr.so\r\n") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp() for this test and calls TearDown() after it, so
        // tearing down first keeps the pairs balanced and gives each case fresh folders and a
        // fresh host.
        TearDown();
        SetUp();
        if (c.contentInfo)
            writeFile(appDir / "contentinfo_afr.cif", *c.contentInfo);
        else
            fs::remove(appDir / "contentinfo_afr.cif");
        startToSplash();
        advance(3500);
        // The wait is expected to run out, so each passing case spends the whole limit of 0.3.
        EXPECT_FALSE(waitFor([&] { return !host->ring().slots().empty(); }, 0.3));
        EXPECT_EQ(host->splashMovie(), nullptr) << "the splash is gone all the same";
        EXPECT_EQ(host->numChildren(), 2) << "only the host's own art is left";
    }
}

TEST_F(HostTest, ContentInfoNamesThatWouldLeaveTheirFolderAreNotUsed)
{
    // Names are refused one by one: the two that climb out with ".." come back empty, while
    // intromovie from the same file is still used and the start reaches the intro.
    writeFile(appDir / "contentinfo_afr.cif",
        "zipfile=../../escape.zip\r\ncontentid=../id\r\nintromovie=modules/intro_afr.so\r\n\r\n");
    startToIntro();
    EXPECT_EQ(host->installzipfile(), "");
    EXPECT_EQ(host->contentID(), "");
    EXPECT_FALSE(fs::exists(root / "escape.zip"));
}

TEST_F(HostTest, SplashAskingTwiceReadsTheContentInfoOnce)
{
    startToIntro();
    auto intro = host->currentModule();
    host->loadContentInfo();
    advance(300);
    // Compares the object and not its name, since a second load would bring another instance of
    // the same intro.
    EXPECT_EQ(host->currentModule(), intro);
}

TEST_F(HostTest, HostKeysDuringTheIntro)
{
    startToIntro();
    bool later = false;
    // Added after the host has registered its own key handling, so it hears a key only if the host
    // lets the event go on to later listeners.
    app().addEventListener(platform::KeyboardEvent::KEY_DOWN, [&](platform::Event&) { later = true; });
    menuKey();
    EXPECT_FALSE(later) << "the menu key stops at the host";
    EXPECT_FALSE(host->closing());
    EXPECT_FALSE(app().exitRequested());

    backKey();
    EXPECT_FALSE(later);
    EXPECT_TRUE(host->closing()) << "the back key starts the closing animation";
    EXPECT_FALSE(app().exitRequested()) << "the platform's own back action is prevented";
}

TEST_F(HostTest, BackKeyBeforeTheIntroClosesAtOnce)
{
    struct Case {
        const char* when;
        std::function<void()> reach;
    } cases[] = {
        { "gate",
            [this] {
                // Set before makeHost(), so that the host meets a permission not yet asked for and
                // stays at the gate.
                platform::StoragePermission::setScript({ platform::PermissionStatus::NotYetAsked, {} });
                makeHost();
                harness->frames(1);
                ASSERT_NE(host->permission_handler(), nullptr);
            } },
        { "splash", [this] { startToSplash(); } },
        { "copy",
            [this] {
                startToSplash();
                advance(3500);
                ASSERT_TRUE(waitFor([&] { return host->copybusy()->visible() || host->currentModule(); }));
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        TearDown();
        SetUp();
        c.reach();
        // A failed ASSERT inside reach() leaves only that lambda. Without this check the loop
        // would press the key at the wrong stage.
        if (HasFatalFailure())
            return;
        // The copy runs on a worker thread; when it has already ended, the intro is there and
        // the moment this case is about has passed.
        if (std::string(c.when) == "copy" && host->currentModule())
            continue;
        backKey();
        EXPECT_TRUE(app().exitRequested());
        EXPECT_EQ(app().exitCode(), 0);
    }
}

TEST_F(HostTest, DeactivationSilencesAllSound)
{
    startToIntro();
    app().setActive(false);
    // The volume belongs to the mixer as a whole and not to one sound, so a single value covers
    // whatever is playing.
    EXPECT_EQ(platform::SoundMixer::volume(), 0);
    app().setActive(true);
    EXPECT_EQ(platform::SoundMixer::volume(), 1);
}
