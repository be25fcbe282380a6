/*
 * Drives the report with taps and drags, advances the harness's time after them and saves a
 * picture at each stop. Marks go in before the report opens, except in the run without data.
 */
#include "report/ReportFixture.h"
#include "support/ButtonLook.h"

#include "platform/TouchScroller.h"
#include "report/charts/PieChart.h"

using namespace report::test;

namespace {

// Pictures of the report's tabs in both languages, with data and without, written to the build
// folder to be looked at.
class ReportScreenshots : public ReportTest {
protected:
    void allTabs(const std::string& lang)
    {
        addEighteenMemoryMarks();
        open(lang, anna);
        harness->advance(100);
        // No tab has been tapped yet, so this is the one the report opens on. The language suffix
        // keeps the two runs' pictures apart, as in 3_log_a and 3_log_e.
        shot("3_log_" + lang);
        expectEveryButtonWearsTheOneLook(harness->stage());

        tapTab(1);
        tapEntry(*report->gamedropdown, 4);
        tapEntry(*report->leveldropdown, 2);
        harness->advance(2500);
        shot("1_graph_" + lang);

        tapTab(2);
        tapEntry(*report->monthdropdown, 1);
        harness->advance(1000);
        shot("2_analysis_" + lang);
    }
};

}

TEST_F(ReportScreenshots, EveryTabInAfrikaans) { allTabs("a"); }

TEST_F(ReportScreenshots, EveryTabInEnglish) { allTabs("e"); }

TEST_F(ReportScreenshots, TheLogScrolledAndAListOpen)
{
    addEighteenMemoryMarks();
    open("a", anna);
    auto window = report->_scroller->getBounds(nullptr);
    // The drag runs 300 units upwards, from 400 to 100 below the scroller's top edge.
    harness->drag({ window.x + 500, window.y + 400 }, { window.x + 500, window.y + 100 }, 10, 200);
    harness->advance(2000);
    shot("4_log_scrolled_a");

    auto box = report->datedropdown->child<platform::Sprite>("box")->getChildByName("but")->getBounds(nullptr);
    // Taps the button's centre: with x 200 and width 40, that is 220.
    harness->tap(box.x + box.width / 2, box.y + box.height / 2);
    harness->advance(300);
    shot("5_date_list_open_a");
}

TEST_F(ReportScreenshots, NoData)
{
    open("e", anna);
    tapEntry(*report->dropdownlist, 2);
    harness->advance(100);
    shot("6_no_data_log_e");
    tapTab(1);
    harness->advance(100);
    shot("7_no_data_graph_e");
    tapTab(2);
    harness->advance(100);
    shot("8_no_data_analysis_e");
}
