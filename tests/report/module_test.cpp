/*
 * Loads the built report module from two roots, each time under a fresh host, and checks that it
 * sets itself up, logs the newest day and closes.
 */
#include "report/ReportFixture.h"

#include "platform/LoaderThreads.h"
#include "platform/Module.h"

using namespace report::test;

namespace {
using ReportModule = ReportTest;
}

// The host finds the report in the installed content's modules/ or, without content, in the
// application folder's modules/: the same module file is built into both.
TEST_F(ReportModule, LoadsFromTheApplicationFolderAndTheContentPackage)
{
    for (const std::string& root : { std::string(VK_TEST_APP_DIR), std::string(VK_TEST_CONTENT_STAGE) }) {
        std::string file = root + "/modules/report.so";
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;

        // The root also serves as the host's content folder; language "e" gives the English texts
        // checked below.
        auto reportHost = harness->stage().addChild(std::make_shared<ReportHost>(root, "e", folder.path(), anna));
        auto loader = reportHost->addChild(std::make_shared<platform::ModuleLoader>());
        loader->load(file);
        harness->advance(0);
        // The load runs on loader threads. Waiting for them, then advancing by no time, lets the
        // stage take the result without depending on the machine's speed.
        platform::LoaderThreads::waitIdle();
        harness->advance(0);
        ASSERT_TRUE(loader->content()) << file;
        harness->frames(1);
        auto& clip = *loader->content();
        EXPECT_TRUE(clip.getChildByName("dropdownlist")) << "set up in its first frame";
        auto tab3 = clip.child<platform::Sprite>("tab3");
        ASSERT_TRUE(tab3);
        EXPECT_EQ(tab3->child<platform::TextField>("tabtxt")->text(), "Exercise Log");
        EXPECT_TRUE(tab3->getChildByName("_scroller")) << "Anna's newest day is logged";

        auto close = clip.getChildByName("butbar")->asContainer()->getChildByName("closebut")->getBounds(nullptr);
        harness->tap(close.x + close.width / 2, close.y + close.height / 2);
        EXPECT_EQ(reportHost->places, (std::vector<std::string> { "REPORT" }));
        // Unloaded before the next round, which loads a file of the same name from the other root.
        loader->unload();
        harness->stage().removeChild(reportHost);
    }
}
