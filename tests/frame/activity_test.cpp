/*
 * Drives a whole activity with taps, keys and a manual clock, and judges it by what reaches the
 * outside: the places and results the fake host collects, the sounds the recorder logs and the
 * activity's own status text. One fixture loads the activity from a module file, so start() has to
 * run before frame() or a tap; the other builds the frame directly from parameters. A game runs
 * from the start button through a level choice and the answered rounds to the result panel, where
 * yes offers the levels again and no closes. Closing waits 500 ms before the host is told.
 */
#include "ActivityFixture.h"

#include "platform/Files.h"
#include "platform/Keys.h"
#include "vk/ActivityModule.h"
#include "vk/ResultPanelMobile.h"
#include "vk/TimeoutClock1.h"
#include "vk/navigateBar.h"

#include <gmock/gmock.h>

using namespace platform;
using namespace frametest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Activity : public ActivityTest {
protected:
    // Usable only between start() and TearDown(), since the activity is reached through the
    // loader. A test that starts twice must fetch the reference anew.
    vk::ActivityModule& frame()
    {
        auto* a = dynamic_cast<vk::ActivityModule*>(loader->content().get());
        EXPECT_TRUE(a) << "the test activity's main clip is an ActivityModule";
        return *a;
    }

    // The same folder that start() hands to the host, so an expected sound path is this string
    // plus the part below it.
    std::string content() const { return (dir.path() / "content").string(); }

    // Start, then a level, as the child chooses them.
    void chooseLevel(int level)
    {
        // The level panel is hidden until start is tapped, so without this step there is no option
        // to hit.
        tapNamed("startbut");
        tap(frame().nav_bar->levelOption(level));
    }

    // Oldest first: after start() the welcome is plays()[0] and the newest sound is
    // plays().back(). The list is a snapshot, so it has to be asked for again after each step.
    std::vector<SoundRecord> plays() { return rec->records(SoundRecord::Kind::Play); }
};

TEST_F(Activity, SetsItselfUpFromTheHostInItsLanguage)
{
    struct Case {
        const char* hostLang;
        const char* welcome;
        const char* house;
        const char* info;
    };
    // An unknown code such as "x" keeps its own name in lang and in the data file, but gets the
    // English texts and sounds. A capital "E" is lower-cased before it is used for either.
    for (Case c : {
             Case { "a", "/sounds/afr/9_welkom.mp3", "Huis van Toets",
                 "Tik op die groen knoppie.\r\nKliek op die Groen 'SPEEL' knoppie om te begin..." },
             Case { "e", "/sounds/eng/9_welcome.mp3", "House of Testing",
                 "Tap the green button.\r\nClick on the Green 'PLAY' button to start..." },
             Case { "E", "/sounds/eng/9_welcome.mp3", "House of Testing",
                 "Tap the green button.\r\nClick on the Green 'PLAY' button to start..." },
             Case { "x", "/sounds/eng/9_welcome.mp3", "House of Testing",
                 "Tap the green button.\r\nClick on the Green 'PLAY' button to start..." },
         }) {
        std::string lang = std::string(c.hostLang) == "E" ? "e" : c.hostLang;
        std::filesystem::create_directories(dir.path() / "modules" / "frametest");
        // Written here and not by start(), which would name the file after the raw code: "E" would
        // give frametest_E.txt, while the activity works with "e". It must exist before start(),
        // which loads the module at once.
        std::ofstream(dir.path() / "modules" / "frametest" / ("frametest_" + lang + ".txt")) << "rounds=3\n";
        start(c.hostLang, std::nullopt);
        SCOPED_TRACE(c.hostLang);

        EXPECT_EQ(harness->stage().quality(), StageQuality::Best);
        EXPECT_EQ(harness->stage().align(), "TL");
        EXPECT_EQ(harness->stage().scaleMode(), StageScaleMode::ExactFit);
        EXPECT_EQ(frame().basepath, content());
        EXPECT_EQ(frame().lang, lang) << "lower-cased";
        ASSERT_TRUE(frame().nav_bar);
        EXPECT_EQ(frame().nav_bar->x(), 810);
        EXPECT_EQ(frame().nav_bar->y(), 704);
        EXPECT_EQ(frame().nav_bar->lang(), lang);
        EXPECT_EQ(find<TextField>("housetxt")->text(), c.house);
        EXPECT_EQ(find<TextField>("infotxt")->text(), c.info);
        ASSERT_FALSE(plays().empty());
        EXPECT_EQ(plays()[0].file, content() + c.welcome) << "narration names are lower-cased";
        advance(2000);
        EXPECT_EQ(status("ends"), 0) << "the welcome reports no end";
        // Ends this case so that the next start() gets a fresh harness. GoogleTest calls
        // TearDown() once more after the body, so it has to bear running twice. The temporary
        // folder is a fixture member and lasts through all the cases.
        TearDown();
    }
}

// The bar is only made once the data file has been read, so here there is neither a bar nor a
// start button. The back key must therefore not depend on the bar.
TEST_F(Activity, WithoutItsDataFileItWaitsAndTheBackKeyStillCloses)
{
    start("e", std::nullopt);
    EXPECT_FALSE(frame().nav_bar);
    EXPECT_FALSE(find("startbut"));
    key(Keyboard::BACK);
    // One millisecond short of the 500 ms closing delay, which pins the delay exactly together
    // with the next step.
    advance(499);
    EXPECT_THAT(host->places, IsEmpty());
    advance(1);
    EXPECT_THAT(host->places, ElementsAre("GAME"));
    EXPECT_THAT(host->results, IsEmpty());
    EXPECT_FALSE(NativeApplication::instance().exitRequested()) << "the back key does not leave the application";
}

TEST_F(Activity, AGameStoresItsResultWithTheLastRoundsTime)
{
    start("e");
    chooseLevel(2);
    EXPECT_EQ(frame().levelofdifficulty, 2);
    EXPECT_EQ(frame().nav_bar->clock()->timeLimit(), 2);
    EXPECT_EQ(status("enabled"), 1);
    tapNamed("rightbut");
    tapNamed("wrongbut");
    // The clock's reading moves only with its ticks, one every 100 ms, so an answer after 250 ms
    // is stored with a time of 200.
    advance(250);
    tapNamed("rightbut");

    ASSERT_TRUE(frame().respanel);
    // Two right out of three is 66.67 percent, and the fraction is cut off, not rounded.
    EXPECT_EQ(frame().respanel->scoreText()->text(), "66%");
    // No time has been advanced since the last answer, so the panel still stands at the start of
    // its slide, 3000 to the right of its place.
    EXPECT_EQ(frame().respanel->x(), 512 + 3000);
    EXPECT_EQ(frame().respanel->y(), 368);
    ASSERT_EQ(host->results.size(), 1u);
    // After the section come the right answers, the total, the level and the time in milliseconds:
    // 2 of 3 on level 2 in 200 ms.
    EXPECT_EQ(host->results[0], (StoredResult { vk::StudentDatabase::vum_lees_e, 2, 3, 2, 200 }));
    EXPECT_FALSE(find("rightbut")->visible()) << "the play area leaves before the panel comes";

    std::vector<std::string> effects;
    // The recorder also holds the narration and the bar's own sounds, so only files from the
    // effects folder are kept, with the content folder cut off the front.
    for (const auto& p : plays())
        if (p.file.find("/soundfx/mp3/") != std::string::npos)
            effects.push_back(p.file.substr(content().size()));
    ASSERT_EQ(effects.size(), 3u);
    // The variant is drawn at random, so only its family and number range can be checked here.
    EXPECT_THAT(effects[0], ::testing::MatchesRegex("/soundfx/mp3/correct[123]\\.mp3"));
    EXPECT_THAT(effects[1], ::testing::MatchesRegex("/soundfx/mp3/wrong[1-5]\\.mp3"));
}

TEST_F(Activity, AnAfrikaansGameStoresItsOwnSection)
{
    // The section follows the language: "a" stores under vum_lees_a, where the English games above
    // store under vum_lees_e. The answer comes before the clock's first tick, hence a time of 0.
    start("a", std::string("rounds=1\n"));
    chooseLevel(1);
    tapNamed("rightbut");
    ASSERT_EQ(host->results.size(), 1u);
    EXPECT_EQ(host->results[0], (StoredResult { vk::StudentDatabase::vum_lees_a, 1, 1, 1, 0 }));
}

TEST_F(Activity, ATimedOutLastRoundStoresAtLeastTheLimit)
{
    // Both settings of stopclock must lead to the same stored result: nothing right out of one,
    // level 3, 1000 ms.
    for (const char* data : { "rounds=1\nstopclock=0\n", "rounds=1\nstopclock=1\n" }) {
        start("e", std::string(data));
        chooseLevel(3);
        // Level 3 has a limit of one second here, so the round is still open at 999 ms and over at
        // 1000.
        advance(999);
        EXPECT_THAT(host->results, IsEmpty());
        advance(1);
        ASSERT_EQ(host->results.size(), 1u) << data;
        EXPECT_EQ(host->results[0], (StoredResult { vk::StudentDatabase::vum_lees_e, 0, 1, 3, 1000 }));
        EXPECT_FALSE(frame().gameenabled);
        TearDown();
    }
}

TEST_F(Activity, YesOffersTheLevelsAgainAndANewGameStartsFromNothing)
{
    start("e");
    chooseLevel(1);
    tapNamed("rightbut");
    tapNamed("rightbut");
    tapNamed("wrongbut");
    // Gives the panel time to slide in, so that its buttons can be tapped.
    advance(1100);
    // Kept in a variable of its own because the tap clears respanel, and the panel is still asked
    // for its parent afterwards.
    auto panel = frame().respanel;
    // Puts a narration on the channel, so that there is something for the bar's start to stop.
    frame().playmp3("7_Welcome.mp3");
    tap(panel->yesButton());

    EXPECT_FALSE(frame().respanel);
    EXPECT_FALSE(panel->parent()) << "the panel is taken away";
    EXPECT_TRUE(frame().nav_bar->part("levelpanel")->visible());
    EXPECT_EQ(plays().back().file, content() + "/sounds/level_e.mp3");
    EXPECT_EQ(rec->records(SoundRecord::Kind::Stop).back().file.find("7_welcome.mp3") != std::string::npos, true)
        << "the bar's start stops the narration";
    EXPECT_EQ(status("correct"), 2) << "nothing of the old game is reset before a level is chosen";

    tap(frame().nav_bar->levelOption(2));
    // Choosing the level is what clears the counters; until then the old game's 2 right answers
    // can still be read.
    EXPECT_EQ(frame().correctcount, 0);
    EXPECT_EQ(frame().totalscore, 0);
    EXPECT_EQ(frame().roundcount, 0);
    EXPECT_EQ(frame().levelofdifficulty, 2);
}

TEST_F(Activity, NoClosesTheActivity)
{
    start("e", std::string("rounds=1\n"));
    chooseLevel(1);
    tapNamed("rightbut");
    advance(1100);
    tap(frame().respanel->noButton());
    EXPECT_FALSE(frame().respanel);
    EXPECT_TRUE(frame().closing());
    // closing() is true at once, but the host hears of it only after the delay. The single result
    // was stored when the panel came up, so closing adds none.
    advance(500);
    EXPECT_THAT(host->places, ElementsAre("GAME"));
    EXPECT_EQ(host->results.size(), 1u);
}

TEST_F(Activity, ClosingTwiceAsksTheHostOnce)
{
    start("e");
    chooseLevel(1);
    key(Keyboard::BACK);
    // The later requests fall 200 ms into the delay. The host is still asked at 500 ms and not at
    // 700, so a repeated request neither restarts the delay nor queues a second one.
    advance(200);
    tapNamed("closebut");
    key(Keyboard::BACK);
    advance(300);
    EXPECT_THAT(host->places, ElementsAre("GAME"));
    key(Keyboard::BACK);
    advance(1000);
    EXPECT_THAT(host->places, ElementsAre("GAME")) << "closing is one way";
    EXPECT_THAT(host->results, IsEmpty()) << "a game left early stores nothing";
}

TEST_F(Activity, ClosingSilencesTheChannelsAndStopsTheFrameHandler)
{
    start("e");
    chooseLevel(1);
    auto& a = frame();
    a.playmp3("intro.mp3");
    a.playsoundfx("swish.mp3");
    a.playsoundfx2("correct2.mp3");
    int framesBefore = status("frames");
    EXPECT_GT(framesBefore, 0);
    // Forgets the sounds so far, so that the stops read below can only come from closing.
    rec->clear();

    tapNamed("closebut");
    std::vector<std::string> stopped;
    for (const auto& r : rec->records(SoundRecord::Kind::Stop))
        stopped.push_back(std::filesystem::path(r.file).filename().string());
    // A superset, because closing may stop further sounds besides these three.
    EXPECT_THAT(stopped, ::testing::IsSupersetOf({ "intro.mp3", "swish.mp3", "correct2.mp3" }));
    EXPECT_EQ(a.st1.volume, 0);
    EXPECT_EQ(a.st3.volume, 0);
    EXPECT_EQ(a.st4.volume, 0);

    // Whatever a pending timer or completion plays in the 500 ms is silent.
    a.playsoundfx("ok.mp3");
    // The volumes set to 0 by closing also apply to sounds begun later, so these are still
    // recorded as plays, but silent.
    a.playmp3("late.mp3");
    for (const auto& p : plays()) {
        if (p.file.ends_with("ok.mp3") || p.file.ends_with("late.mp3")) {
            EXPECT_EQ(p.volume, 0) << p.file;
        }
    }
    // Stays below the 500 ms, so the activity is still there and its status can be read.
    advance(400);
    EXPECT_EQ(status("frames"), framesBefore) << "the per-frame handler is gone";
}

TEST_F(Activity, ChannelsPlayFromTheirFoldersAndReplaceTheirLastSound)
{
    start("a");
    auto& a = frame();
    // Short enough that the narration would have ended within the 1500 ms wait below had it not
    // been replaced, so the count of 0 means something.
    rec->setDuration("one.mp3", 300);
    a.playmp3("One.MP3");
    // The false asks for no completion report, so the end of this sound must not raise the count
    // either.
    a.playmp3("Two.mp3", false);
    a.playsoundfx("Swish.mp3");
    a.playsoundfx2("Select.mp3");
    auto p = plays();
    ASSERT_GE(p.size(), 4u);
    // Counted from the end, because the welcome and anything else played at the start come before
    // these four.
    EXPECT_EQ(p[p.size() - 4].file, content() + "/sounds/afr/one.mp3");
    EXPECT_EQ(p[p.size() - 3].file, content() + "/sounds/afr/two.mp3");
    EXPECT_EQ(p[p.size() - 2].file, content() + "/soundfx/mp3/swish.mp3");
    EXPECT_EQ(p[p.size() - 1].file, content() + "/soundfx/mp3/select.mp3");
    // The newest stop is still the first narration: the two effects run on channels of their own
    // and cut off neither the second narration nor each other.
    EXPECT_EQ(rec->records(SoundRecord::Kind::Stop).back().file, content() + "/sounds/afr/one.mp3");
    advance(1500);
    EXPECT_EQ(status("ends"), 0) << "a stopped narration and one without completion report nothing";

    a.playmp3("one.mp3");
    advance(350);
    EXPECT_EQ(status("ends"), 1);
    a.stopsoundfx();
    a.stopsoundfx2();
    EXPECT_FALSE(a.sfxchannel);
    EXPECT_FALSE(a.sfxsound2);
}

TEST_F(Activity, RightAndWrongEffectsFavourTheMiddle)
{
    start("e");
    auto& a = frame();
    struct Case {
        double r;
        const char* correct;
        const char* wrong;
    };
    // The boundaries are those of rounding to the nearest step. For right answers 2r is rounded
    // and 1 added: 0.2499 gives 0 and correct1, 0.25 gives 1 and correct2. For wrong ones it is
    // 4r: 0.375 gives 2 and wrong3. The outer files thus get half the share of an inner one.
    for (Case c : {
             Case { 0.0, "correct1.mp3", "wrong1.mp3" },
             Case { 0.124, "correct1.mp3", "wrong1.mp3" },
             Case { 0.125, "correct1.mp3", "wrong2.mp3" },
             Case { 0.2499, "correct1.mp3", "wrong2.mp3" },
             Case { 0.25, "correct2.mp3", "wrong2.mp3" },
             Case { 0.375, "correct2.mp3", "wrong3.mp3" },
             Case { 0.625, "correct2.mp3", "wrong4.mp3" },
             Case { 0.7499, "correct2.mp3", "wrong4.mp3" },
             Case { 0.75, "correct3.mp3", "wrong4.mp3" },
             Case { 0.875, "correct3.mp3", "wrong5.mp3" },
             Case { 0.9999, "correct3.mp3", "wrong5.mp3" },
         }) {
        // Copies the number into the lambda, which the activity keeps beyond this statement. It
        // returns the same value on each draw.
        a.setRandomSource([r = c.r] { return r; });
        a.playcorrect();
        EXPECT_EQ(std::filesystem::path(plays().back().file).filename(), c.correct) << c.r;
        a.playwrong();
        EXPECT_EQ(std::filesystem::path(plays().back().file).filename(), c.wrong) << c.r;
        EXPECT_EQ(a.sfxchannel2->name(), plays().back().file) << "on the second effects channel";
    }
}

TEST_F(Activity, TheBackKeyDuringTheResultStoresNothingMore)
{
    start("e", std::string("rounds=1\n"));
    chooseLevel(1);
    tapNamed("wrongbut");
    // The result is stored as soon as the panel comes up, so the count must stay at one through
    // the back key and the close that follows.
    ASSERT_EQ(host->results.size(), 1u);
    key(Keyboard::BACK);
    auto panel = frame().respanel;
    advance(300);
    tap(panel->yesButton());
    EXPECT_FALSE(frame().nav_bar->part("levelpanel")->visible()) << "a closing activity starts no new game";
    advance(200);
    EXPECT_THAT(host->places, ElementsAre("GAME"));
    EXPECT_EQ(host->results.size(), 1u);
}

} // namespace

namespace {

// The frame on its own, made in the test rather than loaded from a module file.
class Frame : public ActivityTest {
protected:
    // Does by hand what start() does for a loaded module. The host is on the stage before the
    // activity is added to it, and the 50 ms let the activity set itself up. The content folder is
    // here the temporary folder itself.
    std::shared_ptr<vk::ActivityModule> make(vk::ActivityParams params, const std::string& lang = "e")
    {
        harness = std::make_unique<Harness>();
        registerTestFonts();
        rec = &recorder();
        host = std::make_shared<FakeHost>(dir.str(), lang);
        harness->stage().addChild(host);
        auto activity = host->addChild(std::make_shared<vk::ActivityModule>(std::move(params), frameLibrary()));
        harness->advance(50);
        return activity;
    }
};

TEST_F(Frame, AnActivityWithoutAScoreGetsNoBar)
{
    vk::ActivityParams params;
    // Without a score there is no bar, but narration and the back key have to work all the same.
    params.scored = false;
    params.place = "GAME";
    auto activity = make(params);
    EXPECT_EQ(activity->basepath, dir.str());
    EXPECT_FALSE(activity->nav_bar);
    activity->playmp3("Kleur.mp3", false);
    EXPECT_EQ(rec->records(SoundRecord::Kind::Play).back().file, dir.str() + "/sounds/eng/kleur.mp3");
    harness->key(Keyboard::BACK);
    harness->advance(500);
    EXPECT_THAT(host->places, ElementsAre("GAME"));
}

TEST_F(Frame, WithoutADataFileTheBarComesAtOnceAndGoesBackToItsOwnPlace)
{
    vk::ActivityParams params;
    params.place = "WISKUNDE";
    // The fixed total replaces the counted one: 4 right out of 5 gives 80 percent, although
    // totalscore says 2.
    params.fixedTotal = 5;
    params.sectionA = params.sectionOther = vk::StudentDatabase::vum_wiskunde1;
    auto activity = make(params, "a");
    ASSERT_TRUE(activity->nav_bar);
    activity->correctcount = 4;
    activity->totalscore = 2;
    // Called directly, as this bare frame has no rounds that would lead to it. With no level
    // chosen and the clock never started, level 1 and a time of 0 are stored.
    activity->showresult();
    EXPECT_EQ(activity->respanel->score(), 80) << "a fixed total is the activity's";
    EXPECT_EQ(host->results.back(), (StoredResult { vk::StudentDatabase::vum_wiskunde1, 4, 5, 1, 0 }));
    activity->closegame();
    harness->advance(500);
    EXPECT_THAT(host->places, ElementsAre("WISKUNDE"));
}

TEST_F(Activity, AModuleLoadedFromItsBytesReadsItsDataBesideItsInstalledCopy)
{
    harness = std::make_unique<Harness>();
    registerTestFonts();
    rec = &recorder();
    auto installed = dir.path() / "content" / "modules" / "frametest";
    std::filesystem::create_directories(installed);
    std::ofstream(installed / "frametest_e.txt") << "rounds=1\n";
    host = std::make_shared<FakeHost>((dir.path() / "content").string(), "e");
    harness->stage().addChild(host);
    loader = host->addChild(std::make_shared<ModuleLoader>());
    // Bytes carry no path, so the module cannot look beside its own file and has to turn to
    // modules/frametest in the host's content folder.
    loader->loadBytes(*File(VK_FRAME_TEST_MODULE).readAll());
    settle();
    advance(50);
    settle();
    ASSERT_TRUE(frame().nav_bar) << "the data file was found in the content folder";
    // From here the fixture's helpers work as after start(), because loader, host, harness and rec
    // were all set above.
    chooseLevel(1);
    tapNamed("rightbut");
    EXPECT_EQ(host->results.size(), 1u) << "one round, as the installed data file says";
}

} // namespace
