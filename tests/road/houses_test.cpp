#include "RoadMarks.h"
#include "RoadSupport.h"

#include "platform/ImageCodec.h"
#include "vk/StudentDatabase.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>

using namespace road;
using ::testing::IsEmpty;

namespace {

using DB = vk::StudentDatabase;

// What one game of level 1 stores: its section, its total and the longest its last round may
// take, with the exercise and level names the report's log gives it in Afrikaans.
struct Game {
    const char* house;
    int section;
    int total;
    int limitMs;
    const char* logName;
};

// Reading and spelling: five rounds of one answer; thinking: the nine blocks of the easy puzzle,
// all of them home; memory: five rounds of three characters; the maths games: two notes and an
// answer a round in adding and taking away, and in sharing also the two dishes' shares.
const Game kGames[] = {
    { "lees", DB::vum_lees_a, 5, 30000, "Lees" },
    { "spelling", DB::vum_spelling_a, 5, 30000, "Spelling" },
    { "denke", DB::vum_denke, 9, 600000, "Denke" },
    { "geheue", DB::vum_geheue, 15, 60000, "Geheue" },
    { "wiskunde1", DB::vum_wiskunde1, 15, 60000, "Wiskunde - Optel" },
    { "wiskunde2", DB::vum_wiskunde2, 15, 60000, "Wiskunde - Aftrekking" },
    { "wiskunde3", DB::vum_wiskunde3, 20, 60000, "Wiskunde - Groepering" },
};

// A PNG file decoded, or nothing.
std::optional<platform::ImageBuffer> decodedPng(const fs::path& file)
{
    std::string bytes = readText(file);
    return platform::ImageCodec::decodePng(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The colour of a pixel without its alpha.
std::uint32_t rgbAt(const platform::ImageBuffer& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// The report's whole numbers: halves up.
std::string whole(double v) { return std::to_string(long(std::floor(v + 0.5))); }

class Houses : public RoadTest {
protected:
    // One run of the application on the test's documents folder, which earlier runs filled.
    void play(const std::string& name, const std::string& text)
    {
        RoadRun run = runScript(work, name, text, documents, shots() / name);
        ASSERT_EQ(run.exitCode, 0) << name << ":\n" << run.errors;
        EXPECT_THAT(unexpectedErrors(run), IsEmpty()) << name;
    }
};

} // namespace

// One learner, Anna, plays one game in every scored house, in three starts of the application
// (so that none of them runs long), then opens the report in a fourth. Every game leaves one
// mark record, and the report's exercise log lists every game that scored, row by row.
TEST_F(Houses, OneLearnerPlaysEveryScoredHouseAndTheReportListsEveryGame)
{
    play("reading", script({ "start", "lees", "no_menu", "spelling", "no_menu" }));
    play("thinking", script({ "start", "denke", "no_menu", "geheue", "no_menu" }));
    play("maths",
        script({ "start", "wiskunde", "wiskunde1", "no_maths", "wiskunde2", "no_maths", "wiskunde3", "no_maths",
            "wiskunde_back" }));
    if (HasFatalFailure())
        return;

    DB db("vum_students.dat", "vum_profile.dat", 12, documents);
    EXPECT_EQ(db.list_students(), "ANNA") << "the same name on every start is the same learner";
    auto marks = marksOf(db, db.studentexists("ANNA"));
    std::map<int, StoredMark> bySection;
    for (const auto& m : marks)
        EXPECT_TRUE(bySection.emplace(m.section, m).second) << "a second mark of section " << m.section;
    ASSERT_EQ(marks.size(), std::size(kGames));

    // The log lists a day's exercise with a score above 0, each row with its exercise, level,
    // score, counts, time and the day's, month's and overall averages, here all its own score.
    std::string report = "tap-named reportbut\nwait-for tab3/tabtxt 6000\nwait 500\nscreenshot 60_report_log\n";
    int listed = 0;
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.house);
        ASSERT_TRUE(bySection.count(g.section));
        const StoredMark& m = bySection[g.section];
        EXPECT_EQ(m.level, 1);
        EXPECT_EQ(m.exercise.denom, g.total);
        EXPECT_GE(m.exercise.num, 0);
        EXPECT_LE(m.exercise.num, g.total);
        EXPECT_DOUBLE_EQ(m.score, m.exercise.num * 100.0 / g.total);
        EXPECT_GT(m.exercise.param3, 0);
        EXPECT_LE(m.exercise.param3, g.limitMs + 2500) << "the clock stops at most 2.4 s after its limit";
        if (m.score > 0) {
            std::string percent = whole(m.score) + "%";
            report += "expect-text tab3/logsheetEntry " + std::string(g.logName) + " | Maklik | " + whole(m.score)
                + " | " + std::to_string(m.exercise.num) + " | " + std::to_string(m.exercise.denom) + " | "
                + std::to_string(m.exercise.param3) + " | " + percent + " | " + percent + " | " + percent + "\n";
            ++listed;
        } else {
            report += "# " + std::string(g.logName) + " scored 0 and is not listed\n";
        }
    }
    EXPECT_EQ(bySection[DB::vum_denke].exercise.num, 9) << "the road solves the puzzle";
    ASSERT_GT(listed, 0);
    report += "tap-named butbar/closebut\nwait-for innermc 6000\nwait 1500\nexpect-hidden tab3\n";
    play("report", script({ "start" }) + report);
}

// The drawing house: the house page's sky is coloured red and the flower page's blue, one after
// the other; the activity is closed and opened again, and both pages come back coloured from the
// autosave folder; the flower page is saved as a picture for the child.
TEST_F(Houses, TheDrawingHouseKeepsEveryColouredPageAndSavesAPicture)
{
    play("colouring", script({ "start", "kreatief", "kreatief_close" }));
    play("again", script({ "start", "kreatief_again" }));
    if (HasFatalFailure())
        return;

    const fs::path autosave = contentFolder() / "autosave" / "kreatief";
    constexpr std::uint32_t kRed = 0xFF0000;
    auto house = decodedPng(autosave / "p1i1.png");
    auto flowers = decodedPng(autosave / "p1i2.png");
    ASSERT_TRUE(house && flowers);
    EXPECT_EQ(house->width, 1024);
    EXPECT_EQ(house->height, 768);
    // The house page was written again when the second visit left it: had it come back as a
    // white sheet, its file would be white now.
    EXPECT_EQ(rgbAt(*house, 200, 200), kRed);
    const std::uint32_t blue = rgbAt(*flowers, 600, 60);
    EXPECT_NE(blue, 0xFFFFFFu);
    EXPECT_NE(blue, kRed);
    EXPECT_EQ(rgbAt(*flowers, 200, 200) & 0xFF, blue & 0xFF) << "the whole sky of the flower page";

    // One picture in mypics/, named after the page and the day, holding the flower page as
    // it came back, with its line art.
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(documents / "mypics"))
        pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(pictures[0].filename().string().starts_with("img2_")) << pictures[0];
    EXPECT_EQ(pictures[0].extension(), ".png");
    auto saved = decodedPng(pictures[0]);
    ASSERT_TRUE(saved) << "the saved picture decodes";
    EXPECT_EQ(saved->width, 1024);
    EXPECT_EQ(saved->height, 768);
    EXPECT_EQ(rgbAt(*saved, 600, 60), blue);
    int dark = 0;
    for (int y = 0; y < saved->height; y += 4)
        for (int x = 0; x < saved->width; x += 4)
            dark += (rgbAt(*saved, x, y) & 0x808080) == 0;
    EXPECT_GT(dark, 200) << "the line art is in the saved picture";
    EXPECT_FALSE(fs::exists(documents / "mypics" / "p1i2.png"));
}
