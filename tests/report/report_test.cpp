/*
 * Drives the whole report on the harness stage and reads its public fields and display tree. open,
 * from the fixture, puts the report under a host and runs the frame in which it sets itself up;
 * after that a test taps tabs and picks or types in lists. A choice travels from the list's SELECT
 * event into the report's chosen values, and from there to the graph, pie or log that is drawn
 * from them. The graph and the pie exist only once their tab has been chosen, so tests tap it
 * first. Marks a test adds are stored before open.
 */
#include "report/ReportFixture.h"

#include "platform/Keys.h"
#include "platform/TouchScroller.h"
#include "report/charts/BarChart.h"
#include "report/charts/ChartLegend.h"
#include "report/charts/PieChart.h"
#include "report/charts/Tag.h"
#include "report/charts/Wedge.h"
#include "vk/StatusUpdateEvt.h"
#include "vk/androidkeys.h"

#include <cmath>

using namespace report;
using namespace report::test;
using vk::StudentDatabase;

namespace {

// The seeded fixture, with a way to wait for the pie's opening animation.
class Report : public ReportTest {
protected:
    // Runs frames until the pie has opened. It gives up after 200 frames, a little over three
    // seconds at 60 a second, so a pie that never opens fails the checks after it instead of
    // hanging the test. Without a pie it returns at once.
    void untilPieOpened()
    {
        for (int i = 0; i < 200 && report->pchart && !report->pchart->opened(); ++i)
            harness->frames(1);
    }
};

}

TEST_F(Report, OpensOnTheExerciseLogOfTheNewestDay)
{
    open("a", anna);
    // The host gave a small letter; the report keeps the capital.
    EXPECT_EQ(report->lang, "A");
    EXPECT_EQ(report->page, 3);
    // The button of the chosen tab is made invisible by its alpha, not removed, so it can still be
    // found and tapped.
    EXPECT_EQ(report->tab(3)->getChildByName("but")->alpha(), 0);
    EXPECT_EQ(report->tab(1)->getChildByName("but")->alpha(), 1);
    EXPECT_GT(report->getChildIndex(report->tab(3).get()), report->getChildIndex(report->tab(2).get()))
        << "tab 3 above the others";
    // The learner was stored as "Anna"; the list shows names in capitals.
    EXPECT_EQ(report->dropdownlist->combovalue, "ANNA");
    EXPECT_EQ(report->datedropdown->combovalue, "1 April, 2024");
    EXPECT_EQ(report->datedropdown->entries().size(), 4u);
    EXPECT_EQ(report->monthdropdown->combovalue, "April, 2024");
    EXPECT_EQ(report->currMonthSelected, 4);
    ASSERT_EQ(report->logItems.size(), 2u) << "Afrikaans: the memory game twice; English reading is not listed";
    EXPECT_EQ(cell(0, 1), "Geheue");
    EXPECT_EQ(cell(1, 3), "67");
    EXPECT_EQ(report->logItems[1]->y(), report->logItems[0]->height() + 1) << "each row 1 pixel below the last";
    EXPECT_FALSE(noData(3));
    ASSERT_TRUE(report->_scroller);
    EXPECT_EQ(report->_scroller->parent(), report->tab(3).get());
    EXPECT_EQ(report->tab(3)->getChildIndex(report->datedropdown.get()), report->tab(3)->numChildren() - 1)
        << "the date list above the log";
    EXPECT_FALSE(report->barChart) << "the other tabs are drawn only when chosen";
    EXPECT_FALSE(report->pchart);
    // The starting choice for tab 1, before anything is picked: the first exercise in Afrikaans on
    // the easiest level.
    EXPECT_EQ(report->sectionCode, 1);
    EXPECT_EQ(report->levelselected, 1);
}

TEST_F(Report, EveryTextInBothLanguages)
{
    // One row for each language letter. The unknown "x" has to give the English texts.
    struct Case {
        const char* lang;
        const char* name;
        const char* tab1;
        const char* tab3;
        const char* nodata3;
        const char* speed;
        const char* overall;
    } cases[] = {
        { "a", "Naam", "Vorderings Grafiek", "Oefening Log", "Geen Data.\rKies 'n ander naam of datum.", "Spoed",
            "Algeheel%" },
        { "e", "Name", "Progress Graph", "Exercise Log", "No Data.\rSelect another name or date.", "Speed",
            "Overall %" },
        { "x", "Name", "Progress Graph", "Exercise Log", "No Data.\rSelect another name or date.", "Speed",
            "Overall %" },
    };
    for (const auto& c : cases) {
        open(c.lang, anna);
        EXPECT_EQ(report->child<platform::TextField>("namelabel")->text(), c.name) << c.lang;
        EXPECT_EQ(report->tab(1)->child<platform::TextField>("tabtxt")->text(), c.tab1) << c.lang;
        EXPECT_EQ(report->tab(3)->child<platform::TextField>("tabtxt")->text(), c.tab3) << c.lang;
        EXPECT_EQ(noDataText(3), c.nodata3) << c.lang;
        EXPECT_EQ(report->tab(3)->child<platform::TextField>("speedlabel")->text(), c.speed) << c.lang;
        EXPECT_EQ(report->tab(3)->child<platform::TextField>("overallperclabel")->text(), c.overall) << c.lang;
        // Takes this report off before the next round opens another, so that only one is on the
        // stage at a time.
        harness->stage().removeChild(host);
    }
}

TEST_F(Report, TheGraphOfAnExerciseAndLevel)
{
    addEighteenMemoryMarks();
    open("e", anna);
    tapTab(1);
    EXPECT_EQ(report->page, 1);
    EXPECT_EQ(report->tab(1)->getChildByName("but")->alpha(), 0);
    EXPECT_EQ(report->tab(3)->getChildByName("but")->alpha(), 1);
    ASSERT_TRUE(report->barChart);
    EXPECT_EQ(report->barChart->bars().size(), 1u) << "English reading, easy";
    EXPECT_EQ(report->barChart->parent(), report->tab(1).get());
    EXPECT_EQ(report->barChart->y(), 54);
    EXPECT_NE(report->barChart->description().find("<title>Progress Chart</title>"), std::string::npos);
    // A bare carriage return in an XML attribute would be read back as a space, so it has to be
    // written as a character reference.
    EXPECT_NE(report->barChart->description().find("xLabel=\"01/04/24&#13;08:15\""), std::string::npos)
        << "the line break survives the description";
    EXPECT_EQ(report->barChart->xLabels()[0]->numLines(), 2);
    // The learner list has to stay above everything, or a newly drawn tab would cover its open
    // entries.
    EXPECT_EQ(report->getChildIndex(report->dropdownlist.get()), report->numChildren() - 1);

    // Memory, hard: eighteen marks, and the scroll bar.
    pick(*report->gamedropdown, 4);
    pick(*report->leveldropdown, 2);
    EXPECT_EQ(report->sectionCode, StudentDatabase::vum_geheue);
    EXPECT_EQ(report->levelselected, 3);
    EXPECT_EQ(report->barChart->bars().size(), 18u);
    EXPECT_TRUE(report->barChart->thumb());
    EXPECT_FALSE(noData(1));

    // The drawing activity stores nothing.
    pick(*report->gamedropdown, 3);
    // The chart stays but loses its bars, and the panel with the message is shown over the tab.
    EXPECT_TRUE(noData(1));
    EXPECT_TRUE(report->barChart->bars().empty());
    EXPECT_EQ(noDataText(1), "No Data.\rSelect another name,exercise or level.");

    // Choosing tab 1 again draws it again with the same choices.
    pick(*report->gamedropdown, 4);
    // Holding on to the old chart keeps it alive. Otherwise the new one might be given the same
    // address and the comparison below would prove nothing.
    auto before = report->barChart;
    tapTab(1);
    EXPECT_NE(report->barChart, before);
    EXPECT_EQ(before->parent(), nullptr) << "the old chart is taken off";
    EXPECT_EQ(report->barChart->bars().size(), 18u);
}

TEST_F(Report, APositionOfMinusOneNeverIndexesTheLists)
{
    open("a", anna);
    tapTab(1);
    // Enter typed in a list before anything was picked from it.
    for (auto* list : { report->gamedropdown.get(), report->leveldropdown.get() })
        list->dispatchEvent(platform::Event(platform::Event::SELECT));
    // Position -1 becomes section 0 and level 0, for which there are no marks, instead of an index
    // into the lists.
    EXPECT_EQ(report->sectionCode, 0);
    EXPECT_EQ(report->levelselected, 0);
    EXPECT_TRUE(noData(1));

    tapTab(2);
    // The month and day lists treat -1 differently from the two lists above: the event is ignored
    // and the earlier choice stands. The values are kept here to compare with afterwards.
    int month = report->currMonthSelected;
    auto pie = report->pchart;
    report->monthdropdown->dispatchEvent(platform::Event(platform::Event::SELECT));
    EXPECT_EQ(report->currMonthSelected, month);
    EXPECT_EQ(report->pchart, pie) << "nothing drawn again";

    tapTab(3);
    double day = report->currDateSelected;
    // A copy of the pointers to the rows. Equality later means that they are the very same rows,
    // not new ones with the same text.
    auto rows = report->logItems;
    report->datedropdown->dispatchEvent(platform::Event(platform::Event::SELECT));
    EXPECT_EQ(report->currDateSelected, day);
    EXPECT_EQ(report->logItems, rows);
}

TEST_F(Report, TheAnalysisOfAMonth)
{
    open("a", anna);
    tapTab(2);
    ASSERT_TRUE(report->pchart);
    EXPECT_EQ(report->pchart->parent(), report->tab(2).get());
    // The month list has to lie above the pie, or its open entries would be hidden.
    EXPECT_EQ(report->tab(2)->getChildIndex(report->monthdropdown.get()), report->tab(2)->numChildren() - 1);
    EXPECT_EQ(report->pchart->wedges().size(), 1u) << "April in Afrikaans: memory only";

    // Entry 1 is March, the second newest month.
    pick(*report->monthdropdown, 1);
    EXPECT_EQ(report->currMonthSelected, 3);
    EXPECT_EQ(report->currYearSelected, 2024);
    // The wedges are still moving while the pie opens, so their angles are read only afterwards.
    untilPieOpened();
    ASSERT_EQ(report->pchart->wedges().size(), 3u);
    ASSERT_EQ(report->pchart->legendRows().size(), 3u);
    EXPECT_EQ(report->pchart->legendRows()[2]->txt(), "Denke");

    // The third wedge's tooltip: its name, then its value and share of 90 + 60 + 50.
    const auto& w = *report->pchart->wedges()[2];
    // The middle of the wedge is the point farthest from both its edges, so rounding cannot put
    // the pointer on a neighbour.
    double mid = w.startAngle() + w.arc() / 2;
    auto centre = report->tab(2)->localToGlobal({ 450, 300 });
    // Angles start at the top and run clockwise, which is why x takes the sine and y loses the
    // cosine.
    harness->pointerMove(centre.x + 100 * std::sin(mid), centre.y - 100 * std::cos(mid));
    // 50 of 90 + 60 + 50 = 200 is a quarter.
    EXPECT_EQ(report->pchart->tooltipText(), "Denke\n50 (25.0%)");

    // Tab 3 and back: the pie is on the newest month again.
    tapTab(3);
    // Choosing the tab sets the month back to the newest one, so the earlier pick of March is lost
    // on purpose.
    tapTab(2);
    EXPECT_EQ(report->currMonthSelected, 4);
    EXPECT_EQ(report->pchart->wedges().size(), 1u);

    // February holds only a mark of 40 in the addition game.
    pick(*report->monthdropdown, 2);
    ASSERT_TRUE(report->pchart);
    EXPECT_EQ(report->pchart->legendRows()[0]->txt(), "Wiskunde - Optel");
}

// A share that does not come out even: 40 of 80 + 60 + 40 = 180 is 22.2 percent with one decimal.
TEST_F(Report, TheThirdOfThreeExercisesShowsItsShare)
{
    auto s = store();
    // Added before the report opens, so that its learner list already holds him.
    int dan = s.add_student("Dan");
    s.add_mark(dan, StudentDatabase::vum_lees_e, 80, 4, 5, 1000, 1, localMs(2024, 6, 3, 9, 0));
    s.add_mark(dan, StudentDatabase::vum_denke, 60, 6, 10, 1000, 1, localMs(2024, 6, 3, 9, 5));
    s.add_mark(dan, StudentDatabase::vum_wiskunde3, 40, 2, 5, 1000, 1, localMs(2024, 6, 3, 9, 9));
    open("e", dan);
    tapTab(2);
    untilPieOpened();
    ASSERT_EQ(report->pchart->wedges().size(), 3u);
    const auto& w = *report->pchart->wedges()[2];
    double mid = w.startAngle() + w.arc() / 2;
    auto centre = report->tab(2)->localToGlobal({ 450, 300 });
    harness->pointerMove(centre.x + 100 * std::sin(mid), centre.y - 100 * std::cos(mid));
    EXPECT_EQ(report->pchart->tooltipText(), "Mathematics - Grouping\n40 (22.2%)");
}

TEST_F(Report, ChoosingADayAndALearner)
{
    open("a", anna);
    pick(*report->datedropdown, 1);
    // The chosen day is the timestamp of its first mark, nine o'clock, not midnight.
    EXPECT_EQ(report->currDateSelected, localMs(2024, 3, 31, 9, 0));
    ASSERT_EQ(report->logItems.size(), 3u);
    EXPECT_EQ(cell(0, 1), "Lees");
    // Columns count from 1 in the text names, so column 6 is the sixth value of the log row.
    EXPECT_EQ(cell(1, 6), "41000");
    EXPECT_EQ(cell(1, 8), "60%");

    // BEN: marks on one day, one entry in each list, and his log at once.
    pick(*report->dropdownlist, 1);
    // Choosing a learner replaces the name, the identity and both date lists, and draws the open
    // tab again at once.
    EXPECT_EQ(report->studentname, "BEN");
    EXPECT_EQ(report->SID, ben);
    EXPECT_EQ(report->datedropdown->entries(), (std::vector<std::string> { "6 Mei, 2024" }));
    EXPECT_EQ(report->monthdropdown->entries(), (std::vector<std::string> { "Mei, 2024" }));
    EXPECT_EQ(report->logItems.size(), 2u);

    // CARA has no marks: the lists hold one empty entry, the day stays, and the page says so.
    double day = report->currDateSelected;
    pick(*report->dropdownlist, 2);
    EXPECT_EQ(report->SID, cara);
    EXPECT_EQ(report->datedropdown->entries(), (std::vector<std::string> { "" }));
    EXPECT_EQ(report->datedropdown->combovalue, "");
    EXPECT_EQ(report->currDateSelected, day);
    EXPECT_TRUE(report->logItems.empty());
    EXPECT_TRUE(noData(3));
    EXPECT_EQ(report->getChildIndex(report->dropdownlist.get()), report->numChildren() - 1);
    // The one entry is empty and stands for no day, so picking it sets the chosen day to 0, which
    // gives no log.
    pick(*report->datedropdown, 0);
    EXPECT_EQ(report->currDateSelected, 0) << "no days: nothing to choose";
}

// An unknown name clears the learner but does not redraw. The rows of the last known learner stay
// until something else causes a drawing.
TEST_F(Report, ATypedUnknownNameLeavesThePageAsItWas)
{
    open("e", anna);
    typed(*report->dropdownlist, "nobody");
    EXPECT_EQ(report->studentname, "NOBODY");
    EXPECT_EQ(report->SID, StudentDatabase::kNoStudent);
    EXPECT_EQ(report->logItems.size(), 3u) << "still Anna's day";
    EXPECT_FALSE(noData(3));

    // Names are compared without regard to case: "ben" finds the learner shown as BEN.
    typed(*report->dropdownlist, "ben");
    EXPECT_EQ(report->SID, ben) << "a typed stored name counts, in any case";
    typed(*report->dropdownlist, "nobody");
    // The tab is drawn from the learner as it is now, which is nobody, and not from the name last
    // drawn.
    tapTab(1);
    EXPECT_TRUE(noData(1)) << "a tab then draws for no learner";
}

// Without a learner the list is still filled, so that one can be chosen, but no name is
// preselected and no scroller is made for the empty log.
TEST_F(Report, OpenedWithoutALearner)
{
    open("a", StudentDatabase::kNoStudent);
    EXPECT_EQ(report->dropdownlist->combovalue, "");
    EXPECT_EQ(report->dropdownlist->entries(), (std::vector<std::string> { "ANNA", "BEN", "CARA" }));
    EXPECT_TRUE(report->logItems.empty());
    EXPECT_FALSE(report->_scroller);
    EXPECT_TRUE(noData(3)) << "the page says there is nothing to show";
}

TEST_F(Report, CloseAndBackReturnToTheMenuOnce)
{
    open("a", anna);
    auto b = report->getChildByName("butbar")->asContainer()->getChildByName("closebut")->getBounds(nullptr);
    harness->tap(b.x + b.width / 2, b.y + b.height / 2);
    // A second, impatient tap must not send the host back to the menu twice: the list of places
    // still has one entry.
    harness->tap(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(host->places, (std::vector<std::string> { "REPORT" }));

    // The second half needs a fresh host, whose list of places starts empty, and a report that has
    // not been closed yet.
    harness->stage().removeChild(host);
    open("a", anna);
    harness->key(platform::Keyboard::BACK);
    EXPECT_EQ(host->places, (std::vector<std::string> { "REPORT" }));
}

// Both charts are drawn first, so that there is something to let go of.
TEST_F(Report, TakenOffTheDisplayTreeItsPartsLetGo)
{
    open("a", anna);
    tapTab(1);
    tapTab(2);
    // These pointers keep the parts alive after the report is taken off, so that their state can
    // still be looked at.
    auto bar = report->barChart;
    auto pie = report->pchart;
    auto list = report->datedropdown;
    host->removeChild(report);
    EXPECT_EQ(bar->numChildren(), 0);
    EXPECT_EQ(pie->numChildren(), 0);
    EXPECT_FALSE(report->androidkeyhandle->listening());
    EXPECT_FALSE(list->isListOpen());
    // Runs three more seconds, so that a timer or animation left behind would still fire and touch
    // the removed parts within the test.
    harness->advance(3000);
}
