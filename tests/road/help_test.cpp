/*
 * Runs the real application with command-line options that should end it at once, and checks its
 * exit code and what it writes to each output stream. Each run goes through runVum, which leaves
 * the two streams as files in the test's temporary folder and reads them back.
 */
#include "RoadSupport.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

using namespace road;
using ::testing::HasSubstr;

namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

Outcome runVum(const std::vector<std::string>& args, const fs::path& folder)
{
    std::vector<std::string> argv { kVum.string() };
    argv.insert(argv.end(), args.begin(), args.end());
    Child child;
    Outcome run;
    EXPECT_TRUE(child.start(
        argv, { "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy" }, folder / "out.txt", folder / "err.txt"));
    // If no exit code comes within 20 s, the -1 matches neither the 0 nor the 2 the tests expect,
    // so a start that opens the window and stays fails here.
    run.code = child.wait(std::chrono::seconds(20)).value_or(-1);
    run.out = readText(folder / "out.txt");
    run.err = readText(folder / "err.txt");
    return run;
}

}

class CommandLine : public ::testing::Test {
protected:
    vk::test::TempFolder temp { "vum-help" };
    // Must stay declared after `temp`: members are initialised in declaration order, and this one
    // reads the path from it.
    fs::path folder = temp.path();
};

TEST_F(CommandLine, HelpListsEveryOptionAndStartsNothing)
{
    for (const char* asked : { "--help", "-h" }) {
        SCOPED_TRACE(asked);
        // Given after another option too, help still wins over starting the window.
        Outcome run = runVum({ "--fullscreen", asked }, folder);
        EXPECT_EQ(run.code, 0);
        for (const char* option :
            { "--fullscreen", "--headless", "--app-dir", "--documents-dir", "--script", "--screenshots", "--help" })
            EXPECT_THAT(run.out, HasSubstr(option));
        EXPECT_THAT(run.out, HasSubstr("Escape"));
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(CommandLine, AnUnknownOptionPointsAtHelp)
{
    Outcome run = runVum({ "--colour" }, folder);
    EXPECT_EQ(run.code, 2);
    EXPECT_THAT(run.err, HasSubstr("unknown option --colour"));
    EXPECT_THAT(run.err, HasSubstr("vum --help"));
    EXPECT_EQ(run.out, "");
}
