#include "RoadSupport.h"

#include "host/MainHost.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/Fonts.h"
#include "platform/Harness.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/SoundBackendRecorder.h"
#include "platform/Stage.h"

#include <gmock/gmock.h>

using namespace road;

namespace {

// One way out of a module: the script pieces that bring the module up after the start, the
// steps that leave it, what shows next and what of the module must then be gone.
struct WayOut {
    const char* name;
    std::vector<const char*> pieces;
    const char* out;
    const char* next;
    const char* gone;
};

std::ostream& operator<<(std::ostream& out, const WayOut& w) { return out << w.name; }

constexpr const char* kBackKey = "key back";
constexpr const char* kCloseButton = "tap-named closebut";
constexpr const char* kNo = "tap-named nobut";
constexpr const char* kMenu = "innermc";
constexpr const char* kMathsMenu = "mousetrack1";

const WayOut kWaysOut[] = {
    { "NameScreenBackButton", { "to_name" }, "tap-named backbut", "quendal_logo", "NameScreen_a" },
    { "NameScreenBackKey", { "to_name" }, kBackKey, "quendal_logo", "NameScreen_a" },
    { "MenuBackButton", { "start" }, "tap-named backbut", "NameScreen_a", kMenu },
    { "MenuBackKey", { "start" }, kBackKey, "NameScreen_a", kMenu },
    { "ReadingBackKey", { "start", "house1" }, kBackKey, kMenu, "lees" },
    { "ReadingCloseButton", { "start", "house1" }, kCloseButton, kMenu, "lees" },
    { "ReadingCloseDuringTheLevelPrompt", { "start", "house1", "level_prompt" }, kCloseButton, kMenu, "lees" },
    { "ReadingResultNo", { "start", "lees" }, kNo, kMenu, "lees" },
    { "SpellingBackKey", { "start", "house2" }, kBackKey, kMenu, "infopanel" },
    { "SpellingCloseButton", { "start", "house2" }, kCloseButton, kMenu, "infopanel" },
    { "SpellingCloseDuringTheLevelPrompt", { "start", "house2", "level_prompt" }, kCloseButton, kMenu, "infopanel" },
    { "SpellingResultNo", { "start", "spelling" }, kNo, kMenu, "nobut" },
    { "ThinkingBackKey", { "start", "house3" }, kBackKey, kMenu, "scene" },
    { "ThinkingCloseButton", { "start", "house3" }, kCloseButton, kMenu, "scene" },
    { "ThinkingCloseDuringTheLevelPrompt", { "start", "house3", "level_prompt" }, kCloseButton, kMenu, "scene" },
    { "ThinkingResultNo", { "start", "denke" }, kNo, kMenu, "scene" },
    { "DrawingBackKey", { "start", "house4" }, kBackKey, kMenu, "toolbar" },
    { "DrawingCloseButton", { "start", "house4" }, "tap-named closebut_a", kMenu, "toolbar" },
    { "MemoryBackKey", { "start", "house5" }, kBackKey, kMenu, "pelmet" },
    { "MemoryCloseButton", { "start", "house5" }, kCloseButton, kMenu, "pelmet" },
    { "MemoryCloseDuringTheLevelPrompt", { "start", "house5", "level_prompt" }, kCloseButton, kMenu, "pelmet" },
    { "MemoryCloseWhileTheClockRings", { "start", "house5", "level_prompt", "memory_alarm" }, kCloseButton, kMenu,
        "pelmet" },
    { "MemoryResultNo", { "start", "geheue" }, kNo, kMenu, "pelmet" },
    { "MathsMenuBackKey", { "start", "wiskunde" }, kBackKey, kMenu, kMathsMenu },
    { "MathsMenuBackButton", { "start", "wiskunde" }, "tap-named backbut_a", kMenu, kMathsMenu },
    { "AdditionBackKey", { "start", "wiskunde", "game1" }, kBackKey, kMathsMenu, "infopanel" },
    { "AdditionCloseButton", { "start", "wiskunde", "game1" }, kCloseButton, kMathsMenu, "infopanel" },
    { "AdditionBackKeyDuringTheLevelPrompt", { "start", "wiskunde", "game1", "level_prompt" }, kBackKey, kMathsMenu,
        "infopanel" },
    { "AdditionResultNo", { "start", "wiskunde", "wiskunde1" }, kNo, kMathsMenu, "nobut" },
    { "SubtractionBackKey", { "start", "wiskunde", "game2" }, kBackKey, kMathsMenu, "infopanel" },
    { "SubtractionCloseButton", { "start", "wiskunde", "game2" }, kCloseButton, kMathsMenu, "infopanel" },
    { "SubtractionCloseDuringTheLevelPrompt", { "start", "wiskunde", "game2", "level_prompt" }, kCloseButton,
        kMathsMenu, "infopanel" },
    { "SubtractionResultNo", { "start", "wiskunde", "wiskunde2" }, kNo, kMathsMenu, "nobut" },
    { "GroupingBackKey", { "start", "wiskunde", "game3" }, kBackKey, kMathsMenu, "infopanel" },
    { "GroupingCloseButton", { "start", "wiskunde", "game3" }, kCloseButton, kMathsMenu, "infopanel" },
    { "GroupingCloseDuringTheLevelPrompt", { "start", "wiskunde", "game3", "level_prompt" }, kCloseButton, kMathsMenu,
        "infopanel" },
    { "GroupingResultNo", { "start", "wiskunde", "wiskunde3" }, kNo, kMathsMenu, "nobut" },
    { "ReportBackKey", { "start", "open_report" }, kBackKey, kMenu, "tab3" },
    { "ReportCloseButton", { "start", "open_report" }, "tap-named butbar/closebut", kMenu, "tab3" },
};

// Whether anything on the display tree below `from` is named `name`, shown or not.
bool onTheTree(const platform::DisplayObjectContainer& from, const std::string& name)
{
    for (const auto& child : from.children()) {
        if (!child)
            continue;
        if (child->name() == name)
            return true;
        if (auto* container = child->asContainer(); container && onTheTree(*container, name))
            return true;
    }
    return false;
}

// The real host and the real modules on the scripted driver, in this process, as
// `vum --script` runs them, so that the recording sound back end can be read between steps.
class WaysOut : public RoadTest, public ::testing::WithParamInterface<WayOut> {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        platform::setApplicationDirectoryPath(kAppDir.string());
        platform::setDocumentsDirectoryPath(documents.string());
        harness = std::make_unique<platform::Harness>();
        platform::registerApplicationFonts((kAppDir / "fonts").string());
        platform::SoundMixer::backend();
        recorder = platform::SoundMixer::recorder();
        ASSERT_NE(recorder, nullptr) << "a scripted run records its sounds";
        harness->stage().addChild(std::make_shared<host::MainHost>());
        options.screenshotDir = (work / "shots").string();
        options.filesDir = documents.string();
        fs::create_directories(options.screenshotDir);
    }
    void TearDown() override
    {
        harness->stage().removeChildren();
        harness.reset();
        platform::setApplicationDirectoryPath("");
        platform::setDocumentsDirectoryPath("");
        RoadTest::TearDown();
    }

    void run(const std::string& text)
    {
        platform::ScriptOutcome outcome = harness->runScript(text, options);
        ASSERT_TRUE(outcome.ok) << "line " << outcome.line << ": " << outcome.error;
    }

    std::unique_ptr<platform::Harness> harness;
    platform::SoundBackendRecorder* recorder = nullptr;
    platform::ScriptOptions options;
};

} // namespace

// Every way out of every module leads to the right place, and by the time that place shows,
// every sound started since the module was opened is stopped, the host's music apart: the
// sounds of the module left, of its navigation bar, clock and result panel, and of the screen
// it was opened from. Sounds that the next module starts as it comes in are its own.
TEST_P(WaysOut, LeadsToTheRightPlaceWithEverySoundOfTheModuleStopped)
{
    const WayOut& way = GetParam();
    std::vector<const char*> pieces = way.pieces;
    const bool fromStart = std::string(pieces.front()) == "start";
    if (fromStart)
        pieces.erase(pieces.begin());
    ASSERT_NO_FATAL_FAILURE(run(fromStart ? script({ "start" }) : ""));
    const std::size_t opened = recorder->records().size();
    std::string open;
    for (const char* piece : pieces)
        open += script({ piece });
    ASSERT_NO_FATAL_FAILURE(run(open));
    ASSERT_TRUE(harness->findShown(way.gone)) << "the module shows before it is left";

    ASSERT_NO_FATAL_FAILURE(run(way.out));
    // Time goes on in the driver's own steps until the next place shows; the sounds asked for
    // before anything of it was on the display tree are the ones left behind.
    std::size_t before = recorder->records().size();
    std::size_t arrived = SIZE_MAX;
    for (double waited = 0; !harness->findShown(way.next) && waited < 10000; waited += 10) {
        before = recorder->records().size();
        harness->advance(platform::Harness::kWaitForStepMs);
        if (arrived == SIZE_MAX && onTheTree(harness->stage(), way.next))
            arrived = before;
    }
    ASSERT_TRUE(harness->findShown(way.next)) << way.next << " shows after the way out";
    if (arrived == SIZE_MAX)
        arrived = before;

    const auto& records = recorder->records();
    for (std::size_t i = opened; i < arrived && i < records.size(); ++i) {
        const platform::SoundRecord& r = records[i];
        if (r.kind != platform::SoundRecord::Kind::Play || r.file.find("/music/") != std::string::npos)
            continue;
        EXPECT_FALSE(recorder->isPlaying(r.channel))
            << fs::path(r.file).filename().string() << " (started at " << r.timeMs << " ms) still plays at "
            << platform::Runtime::instance().now() << " ms";
    }

    // The host's ring takes the module off the tree 200 ms after the next place was loaded.
    harness->advance(500);
    EXPECT_FALSE(harness->findShown(way.gone)) << "nothing of the module shows";
    EXPECT_TRUE(harness->findShown(way.next));
}

INSTANTIATE_TEST_SUITE_P(EveryModule, WaysOut, ::testing::ValuesIn(kWaysOut),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });
