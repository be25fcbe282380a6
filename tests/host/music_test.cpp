/*
 * Follows the host's sound from the intro through the language choice, the menu, the activities
 * and the report to the closing animation. Each test sends the host calls, moves the clock on by
 * hand, and then reads channel volumes or the recorder's list of started files. Fades run on that
 * clock, so a level is right only after enough time has been advanced. The random source must be
 * replaced before the language is chosen, because that choice picks the first menu track.
 */
#include "HostFixture.h"

using namespace hosttest;
using platform::SoundRecord;

namespace {

// The files that started playing, by last component, in order.
std::vector<std::string> played(const platform::SoundBackendRecorder& recorder)
{
    // A file has one entry for each time it started, so loops and doubled tracks can be counted.
    std::vector<std::string> files;
    for (const auto& r : recorder.records(SoundRecord::Kind::Play))
        files.push_back(fs::path(r.file).filename().string());
    return files;
}

}

class MusicTest : public HostTest {
protected:
    // The learner-name screen with the menu music faded in to its full level.
    void startWithMenuMusic(double random = 0)
    {
        // With random 0 the first track is music1.mp3. The fade-in is complete 1.1 s after the
        // choice, so 1300 ms leave the menu music at 0.5.
        startToIntro();
        host->setRandomSource([random] { return random; });
        call("selectLanguage a");
        advance(1300);
        ASSERT_EQ(shownName(), "Naam_a");
    }
};

TEST_F(MusicTest, IntroMusicLoopsAtFullLevel)
{
    // At 1000 ms a round, the track starts again at least twice during the 2100 ms below, which
    // with its first start makes three plays.
    recorder->setDuration("intro.mp3", 1000);
    startToIntro();
    ASSERT_NE(host->music().introChannel(), nullptr);
    EXPECT_DOUBLE_EQ(introVolume(), 1);
    EXPECT_EQ(recorder->records(SoundRecord::Kind::Play).at(0).file, (appDir / "music/intro.mp3").string());
    advance(2100);
    auto files = played(*recorder);
    EXPECT_GE(std::count(files.begin(), files.end(), "intro.mp3"), 3) << "played again from its start at each end";
}

TEST_F(MusicTest, LanguageChoiceFadesTheIntroOutAndTheMenuMusicIn)
{
    startToIntro();
    host->setRandomSource([] { return 0.0; });
    // The test keeps its own reference, so the channel can still be asked whether it plays after
    // the fade has ended.
    auto intro = host->music().introChannel();
    call("selectLanguage a");
    EXPECT_EQ(host->getlanguage(), "a");
    EXPECT_DOUBLE_EQ(introVolume(), 0.9);
    ASSERT_NE(host->music().menuChannel(), nullptr);
    EXPECT_EQ(fs::path(host->music().menuChannel()->name()).filename(), "music1.mp3");
    EXPECT_DOUBLE_EQ(menuVolume(), 0);

    advance(100);
    EXPECT_NEAR(menuVolume(), 0.05, 1e-9);
    // The clock stands at 849 ms here, then at 851 and 1101 ms. Seventeen steps in 850 ms are 50
    // ms each, so at 849 ms the last step is still to come.
    advance(749);
    EXPECT_TRUE(intro->isPlaying()) << "16 of the 17 steps down from 0.9";
    advance(2);
    EXPECT_FALSE(intro->isPlaying()) << "the intro music is gone 850 ms after the choice";
    advance(250);
    EXPECT_DOUBLE_EQ(menuVolume(), 0.5) << "the menu music is up at 1.1 s";
    EXPECT_LE(host->music().menuLevel(), 0.5);
    // Another second shows that the fade has stopped at 0.5 and was not just passing through it.
    advance(1000);
    EXPECT_DOUBLE_EQ(menuVolume(), 0.5);
}

TEST_F(MusicTest, FirstMenuTrackIsOneOfFourAndTheTracksGoRound)
{
    // The values lie at the edges of the quarters: 0.2499 * 4 is 0.9996, cut to 0, hence track 1,
    // while 0.25 gives track 2 and 0.999999 gives track 4.
    for (double r : { 0.0, 0.2499, 0.25, 0.999999 }) {
        // The framework sets the fixture up once per test, so each value gets a fresh host by
        // hand. The last host stays for the second half, and its source still returns 0.999999.
        TearDown();
        SetUp();
        startToIntro();
        host->setRandomSource([r] { return r; });
        call("selectLanguage a");
        EXPECT_EQ(host->music().track(), 1 + int(r * 4)) << r;
    }
    settle();
    for (int i = 1; i <= 5; ++i)
        recorder->setDuration("music" + std::to_string(i) + ".mp3", 1000);
    // Forgets the plays so far. In the 2500 ms that follow, track 4 starts at 0, track 5 at 1000
    // and track 1 at 2000 ms.
    recorder->clear();
    call("selectLanguage a"); // again, with the durations known: track 4
    advance(2500);
    auto files = played(*recorder);
    std::vector<std::string> expected { "music4.mp3", "music5.mp3", "music1.mp3" };
    EXPECT_EQ(files, expected);
    EXPECT_EQ(recorder->playingFiles(), std::vector<std::string> { "music1.mp3" })
        << "a second language choice replaces the menu music instead of doubling it";
}

TEST_F(MusicTest, MenuLevelFollowsTheSituation)
{
    startWithMenuMusic();
    // The installer reports its content as present, so the first openprogram goes on to its
    // activity.
    useInstaller(true);
    struct Case {
        const char* call;
        double level;
    } cases[] = {
        { "loadmenu a", 0.5 },
        { "openprogram 1", 0.05 },
        { "goback GAME", 0.5 },
        { "openprogram 2", 0.05 },
        { "goback GAME", 0.5 },
        { "openprogram 3", 0.15 },
        { "goback GAME", 0.5 },
        { "openprogram 6", 0.15 },
        { "opengame wiskunde/wiskunde1", 0.15 },
        { "goback WISKUNDE", 0.15 },
        { "goback SUBMENU", 0.5 },
        { "showreport", 0.5 },
        { "goback REPORT", 0.5 },
        { "goback MENU", 0.5 },
    };
    // The rows are one journey and can't be reordered: opengame is called from within maths, and
    // goback WISKUNDE returns there, which is why both stay at 0.15.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        call(c.call);
        advance(400);
        EXPECT_NEAR(menuVolume(), c.level, 1e-9);
    }
}

TEST_F(MusicTest, MuteLastsThroughActivitiesAndTheIntro)
{
    startWithMenuMusic();
    useInstaller(true);
    call("mutemusic");
    EXPECT_DOUBLE_EQ(menuVolume(), 0) << "silent at once";
    call("loadmenu a");
    settle();
    call("openprogram 3");
    advance(400);
    EXPECT_DOUBLE_EQ(menuVolume(), 0);
    call("goback MENU");
    advance(300);
    // The level went on changing while muted: the activity had lowered it and goback raised it
    // again, so unmuting brings 0.5 at once.
    call("unmutemusic");
    EXPECT_DOUBLE_EQ(menuVolume(), 0.5);

    call("mutemusic");
    call("goback LOGINPAGE");
    EXPECT_EQ(host->music().menuChannel(), nullptr);
    EXPECT_EQ(host->music().muteFactor(), 0);
    EXPECT_DOUBLE_EQ(introVolume(), 0) << "the intro music restarts silent";
    settle();
    EXPECT_EQ(shownName(), "intro");
}

TEST_F(MusicTest, ReportRunsSilentUntilItGoesBack)
{
    startWithMenuMusic();
    call("loadmenu a");
    settle();
    call("showreport");
    // The report silences the mixer, which covers all sound, and not the menu channel, whose own
    // level stays at 0.5 meanwhile.
    EXPECT_EQ(platform::SoundMixer::volume(), 0);
    advance(300);
    ASSERT_EQ(shownName(), "report");
    app().setActive(false);
    app().setActive(true);
    EXPECT_EQ(platform::SoundMixer::volume(), 1) << "coming back to the application brings the sound back";
    // Activation has already brought the sound back, so the report is called again to give goback
    // a silence to end.
    call("showreport");
    advance(300);
    EXPECT_EQ(platform::SoundMixer::volume(), 0);
    call("goback REPORT");
    EXPECT_EQ(platform::SoundMixer::volume(), 1);
}

TEST_F(MusicTest, CloseappFromTheIntroFadesItAndExitsAfterFourAndAHalfSeconds)
{
    startToIntro();
    // Both are fetched before closing, since the host lets go of its modules before it exits.
    auto intro = host->music().introChannel();
    auto current = host->currentModule();
    call("closeapp");
    ASSERT_TRUE(host->closing());
    ASSERT_NE(host->music().effectChannel(), nullptr);
    // No language has been chosen yet and the _e file plays; after choosing a, the next test gets
    // funworking_a.mp3.
    EXPECT_EQ(host->music().effectChannel()->name(), (appDir / "preinstalled/sounds/funworking_e.mp3").string());
    EXPECT_DOUBLE_EQ(host->closingCircle().radius(), 1200);
    EXPECT_EQ(current->mask(), host->closingCircle().shape());
    EXPECT_FALSE(host->closingCircle().shape()->onStage()) << "the circle is a mask only";

    // From here the clock reads 949, 951, 1551, 2451, 3451, 4351 and 4651 ms. The circle shrinks
    // until 1500, rests until 2500 and shrinks again until 4500.
    advance(949);
    EXPECT_TRUE(intro->isPlaying());
    advance(2);
    EXPECT_FALSE(intro->isPlaying()) << "faded out from 1 in 950 ms";
    advance(600);
    EXPECT_DOUBLE_EQ(host->closingCircle().radius(), 200) << "1200 down to 200 in 1.5 s";
    advance(900);
    EXPECT_DOUBLE_EQ(host->closingCircle().radius(), 200) << "a second's pause";
    advance(1000);
    EXPECT_GT(host->closingCircle().radius(), 0);
    EXPECT_LT(host->closingCircle().radius(), 200);
    EXPECT_FALSE(app().exitRequested());
    advance(900); // 4.35 s: the second shrinking still runs
    EXPECT_FALSE(app().exitRequested());
    advance(300);
    EXPECT_TRUE(app().exitRequested());
    EXPECT_EQ(app().exitCode(), 0);
    EXPECT_TRUE(host->ring().slots().empty()) << "everything was destroyed first";
    EXPECT_FALSE(current->onStage());
}

TEST_F(MusicTest, CloseappFromTheMenuPlaysTheGoodbyeOverTheMenuMusicOnce)
{
    // The marker is two bytes, 0 and 9, before the nine letters. The length 11 must be given, as
    // the first byte is zero and would end the string at once. The literal is split because the A
    // would otherwise be read as part of the hex escape.
    writeFile(docsDir / "Android/data/air.com.kestrum.tavio.vum/files" / (std::string(kContentId) + "assetstatus.dat"),
        std::string("\0\x09"
                    "AVAILABLE",
            11));
    startWithMenuMusic();
    call("loadmenu a");
    advance(300);
    auto menu = host->music().menuChannel();
    call("closeapp");
    call("closeapp");
    auto goodbyes = played(*recorder);
    EXPECT_EQ(std::count(goodbyes.begin(), goodbyes.end(), "funworking_a.mp3"), 1)
        << "a second closeapp during the animation does nothing";
    EXPECT_EQ(host->music().effectChannel()->name(),
        (docsDir / "Android/data/air.com.kestrum.tavio.vum/files/sounds/funworking_a.mp3").string());
    // Stops 100 ms short of the 4.5 s closing time; the next advance goes 100 ms past it.
    advance(4400);
    EXPECT_TRUE(menu->isPlaying()) << "the menu music plays on to the end";
    EXPECT_DOUBLE_EQ(menuVolume(), 0.5);
    advance(200);
    EXPECT_TRUE(app().exitRequested());
    EXPECT_FALSE(menu->isPlaying());
}
