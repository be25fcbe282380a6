#include "RoadSupport.h"

#include "vk/Records.h"
#include "vk/StudentDatabase.h"

#include <gmock/gmock.h>

#include <cmath>
#include <ctime>

using namespace road;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// One mark record as the store gives it back, with the section and level it was found under.
struct StoredMark {
    int section = 0;
    int level = 0;
    double score = 0;
    double timestamp = 0;
    vk::ExerciseData exercise;
};

// Every mark of learner `sid`, over every section and level, decoded by the store itself.
std::vector<StoredMark> marksOf(vk::StudentDatabase& db, int sid)
{
    std::vector<StoredMark> marks;
    for (int section = 1; section <= 12; ++section) {
        for (int level = 1; level <= 3; ++level) {
            db.gethistorymark(sid, section, level);
            for (const vk::MarkData& m : db._markhistory.value_or(std::vector<vk::MarkData> {})) {
                StoredMark mark { section, level, m.mark, m.timestamp, {} };
                // The day's exercises give the counts and the time of the same record.
                std::time_t seconds = std::time_t(m.timestamp / 1000);
                std::tm local {};
                localtime_r(&seconds, &local);
                db.get_dayexercises_lev(sid, section, local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, level);
                auto exercises = db._exercises.value_or(std::vector<vk::ExerciseData> {});
                EXPECT_EQ(exercises.size(), 1u) << "one exercise on the day of the mark";
                if (!exercises.empty())
                    mark.exercise = exercises.front();
                marks.push_back(mark);
            }
        }
    }
    return marks;
}

class Road : public RoadTest {
protected:
    // The learner the road typed in ("Anna", kept in capitals as every name is), and its one
    // mark: found in the two files with the store.
    StoredMark theOnlyMarkOf(const std::string& name)
    {
        vk::StudentDatabase db("vum_students.dat", "vum_profile.dat", 12, documents);
        EXPECT_EQ(db.list_students(), name) << "the learner file holds the one learner typed in";
        int sid = db.studentexists(name);
        EXPECT_NE(sid, vk::StudentDatabase::kNoStudent);
        auto marks = marksOf(db, sid);
        EXPECT_EQ(marks.size(), 1u) << "one game, one mark record";
        return marks.empty() ? StoredMark {} : marks.front();
    }

    // A mark of a five-round game at level 1 with one answer a round: five answers, the score
    // made of them, and the milliseconds of the last round within its 30 s.
    void expectFiveRoundMark(const StoredMark& mark, int section, double startedMs, double endedMs)
    {
        EXPECT_EQ(mark.section, section);
        EXPECT_EQ(mark.level, 1);
        EXPECT_EQ(mark.exercise.denom, 5);
        EXPECT_GE(mark.exercise.num, 0);
        EXPECT_LE(mark.exercise.num, 5);
        EXPECT_DOUBLE_EQ(mark.score, mark.exercise.num * 100.0 / 5);
        EXPECT_DOUBLE_EQ(mark.exercise.score, mark.score);
        EXPECT_GT(mark.exercise.param3, 0);
        EXPECT_LE(mark.exercise.param3, 30000);
        EXPECT_GE(mark.timestamp, startedMs);
        EXPECT_LE(mark.timestamp, endedMs);
    }

    static double nowMs()
    {
        return double(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    }

    // The screenshots a script names, in order.
    static std::vector<std::string> screenshotsOf(const std::string& text)
    {
        std::vector<std::string> names;
        for (const auto& line : lines(text))
            if (line.starts_with("screenshot "))
                names.push_back(line.substr(11));
        return names;
    }
    void expectScreenshots(const std::string& text)
    {
        for (const auto& name : screenshotsOf(text))
            EXPECT_TRUE(fs::is_regular_file(shots() / (name + ".png"))) << name;
    }
};

} // namespace

TEST_F(Road, FirstStartReadsFiveRoundsStoresOneMarkAndEndsFromTheMenu)
{
    std::string text = script({ "start", "lees", "exit" });
    double started = nowMs();
    RoadRun run = runScript(work, "first", text, documents, shots());
    double ended = nowMs();

    // The exit button's circle closes over 4.5 s and the application ends with 0: during the
    // step that takes the time from 4.4 s to 4.6 s after the tap, and not before.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    int exitStep = lineAfter(text, "# the application exits during the next step");
    ASSERT_GT(exitStep, 0);
    EXPECT_THAT(
        run.errors, HasSubstr("first.txt:" + std::to_string(exitStep) + ": the application exited with code 0"));
    EXPECT_THAT(unexpectedErrors(run), IsEmpty());
    expectScreenshots(text);

    // The packaged archive was copied to the documents folder, and the installer unpacked it
    // into the content folder and marked the content installed.
    ASSERT_TRUE(fs::is_regular_file(copiedArchive()));
    EXPECT_EQ(fs::file_size(copiedArchive()), fs::file_size(kAppDir / "data_afr" / info.zipfile));
    EXPECT_EQ(installationStatus(), "AVAILABLE");
    EXPECT_TRUE(fs::is_regular_file(contentFolder() / "modules/lees/lees.so"));
    EXPECT_TRUE(fs::is_regular_file(contentFolder() / "modules/lees/sinne_a.txt"));

    expectFiveRoundMark(theOnlyMarkOf("ANNA"), vk::StudentDatabase::vum_lees_a, started, ended);
}

TEST_F(Road, SecondStartCopiesNothingAndOpensTheActivityAtOnce)
{
    // A first start that installs the content, left as the first road leaves it: the copy of the
    // archive is still in the documents folder.
    RoadRun first = runScript(work, "install", script({ "start", "open_lees" }), documents, shots() / "install");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(installationStatus(), "AVAILABLE");
    ASSERT_TRUE(fs::is_regular_file(copiedArchive()));
    auto markerTime = fs::last_write_time(contentFolder() / (info.contentid + "assetstatus.dat"));

    // The second start finds the content installed: the copy left there is deleted and none is
    // made; the installer finds the marker and the activity opens without its panel.
    std::string text = script({ "start", "open_lees_installed" });
    RoadRun second = runScript(work, "second", text, documents, shots());
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    expectScreenshots(text);
    EXPECT_FALSE(fs::exists(copiedArchive())) << "no copy of the packaged archive on the second start";
    EXPECT_EQ(fs::last_write_time(contentFolder() / (info.contentid + "assetstatus.dat")), markerTime)
        << "nothing was installed again";
    // With the content installed the name screen and the menu find their sounds.
    EXPECT_THAT(lines(second.errors), IsEmpty());

    vk::StudentDatabase db("vum_students.dat", "vum_profile.dat", 12, documents);
    EXPECT_EQ(db.list_students(), "ANNA") << "the same name is the same learner";
}

TEST_F(Road, WithoutAPackagedCopyTheContentIsDownloadedFromTheServer)
{
    // The application folder as built, but without the packaged archive and with a content-info
    // file that asks the content server for the size and downloads from it.
    fs::path appDir = work / "app";
    fs::create_directories(appDir);
    for (const auto& entry : fs::directory_iterator(kAppDir)) {
        std::string name = entry.path().filename().string();
        if (name != "data_afr" && name != "contentinfo_afr.cif")
            fs::create_directory_symlink(entry.path(), appDir / name);
    }
    Child server;
    fs::path requests = work / "requests.log";
    ASSERT_TRUE(server.start({ "/usr/bin/env", "python3", VK_CONTENT_SERVER_TOOL, "--root",
                                 (kAppDir / "data_afr").string(), "--lifetime", "120", "--log", requests.string() },
        {}, {}, work / "server.stderr"));
    auto port = server.firstLine(std::chrono::seconds(10));
    ASSERT_TRUE(port && !port->empty()) << readText(work / "server.stderr");
    std::string base = "http://127.0.0.1:" + *port;
    writeText(appDir / "contentinfo_afr.cif",
        "zipfile=" + info.zipfile + "\r\nsize=-1\r\ncontentid=" + info.contentid + "\r\ndownloadbaseurl=" + base
            + "/vum/\r\nintromovie=" + info.intromovie + "\r\n\r\n");

    std::string text = script({ "start", "download" });
    RoadRun run = runScript(work, "download", text, documents, shots(), appDir, { "VUM_CONTENT_SERVER=" + base });
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectScreenshots(text);
    // The host finds no packaged archive to copy, and says so once.
    EXPECT_THAT(unexpectedErrors(run, { "files: cannot read " + (appDir / "data_afr").string() }), IsEmpty());
    EXPECT_FALSE(fs::exists(copiedArchive()));

    // One size query, one download of the archive; then the content is installed.
    auto log = lines(readText(requests));
    ASSERT_EQ(log.size(), 2u) << readText(requests);
    EXPECT_THAT(log[0], HasSubstr("\"method\": \"POST\""));
    EXPECT_THAT(log[0], HasSubstr("getzipfilesize.php"));
    EXPECT_THAT(log[0], HasSubstr("\"filename\": \"" + info.zipfile + "\""));
    EXPECT_THAT(log[1], HasSubstr("\"method\": \"GET\""));
    EXPECT_THAT(log[1], HasSubstr("/vum/" + info.zipfile + "?random="));
    EXPECT_EQ(installationStatus(), "AVAILABLE");
    EXPECT_TRUE(fs::is_regular_file(contentFolder() / "modules/lees/lees.so"));
}

TEST_F(Road, SpellingPlaysFiveRoundsAndStoresOneMark)
{
    std::string text = script({ "start", "spelling" });
    double started = nowMs();
    RoadRun run = runScript(work, "spelling", text, documents, shots());
    double ended = nowMs();
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_THAT(unexpectedErrors(run), IsEmpty());
    expectScreenshots(text);

    expectFiveRoundMark(theOnlyMarkOf("ANNA"), vk::StudentDatabase::vum_spelling_a, started, ended);
    // The words of the game are logged beside the learner data.
    EXPECT_FALSE(readText(documents / "sotrel" / "spelling_words.txt").empty());
}

// After a game of spelling the content is installed, so the host loads the report from the
// content folder; the report shows the game's mark.
TEST_F(Road, TheReportOpensFromTheMenuAndGoesBack)
{
    std::string text = script({ "start", "spelling", "report" });
    RoadRun run = runScript(work, "report", text, documents, shots());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_THAT(unexpectedErrors(run), IsEmpty());
    expectScreenshots(text);
    EXPECT_TRUE(fs::is_regular_file(contentFolder() / "modules/report.so")) << "the package carries the report";
}
