/*
 * Shows a student's results on three tab pages: a bar chart for one section and level, a pie chart
 * for one month and an exercise log for one day. `setup` runs as the first frame's script, opens
 * the database, fills the labels and builds the drop-down lists. From then on a pick in a list
 * stores its choice in a member such as `SID`, `levelselected` or `currMonthSelected` and redraws
 * the page that depends on it. A page without data shows its no-data panel. New children land on
 * top, so lists are raised again after a chart or the scroller is added.
 */
#include "report/ProgressReport.h"

#include "platform/Easing.h"
#include "platform/Event.h"
#include "platform/Files.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/TouchScroller.h"
#include "report/ReportArt.h"
#include "report/ReportTexts.h"
#include "report/charts/BarChart.h"
#include "report/charts/PieChart.h"
#include "vk/HostInterface.h"
#include "vk/Palette.h"
#include "vk/StatusUpdateEvt.h"
#include "vk/StudentDatabaseText.h"
#include "vk/androidkeys.h"
#include "vk/dropdowncomboBox.h"

namespace report {

using namespace platform;
using vk::dropdowncomboBox;

namespace {

constexpr const char* kPlatform = "MOBILE";
constexpr double kListWidth = 405;
constexpr double kLevelListWidth = 250;
constexpr Point kNameListAt { 120, 30 };
// This and the positions below count from a tab page, `kNameListAt` from the report itself. The
// game, month and date lists share this one, as each sits on a page of its own.
constexpr Point kPageListAt { 140, 8 };
constexpr Point kLevelListAt { 700, 8 };
constexpr Point kBarChartAt { 0, 54 };
constexpr double kBarChartWidth = 980;
constexpr double kBarChartHeight = 470;
constexpr int kBarInterval = 1;
constexpr Point kLogAt { 0, 94 };
constexpr double kPieX = 250, kPieY = 100, kPieRadius = 200;
constexpr double kCaptionSize = 20;
constexpr Point kCaptionAt { 10, 16 };
constexpr Point kLevelCaptionAt { 600, 16 };

std::shared_ptr<TextField> caption(const std::string& name, Point at)
{
    auto t = art::makeText("", kCaptionSize, true, vk::palette::kOutline);
    t->setName(name);
    t->setPosition(at.x, at.y);
    return t;
}

// The text goes in first, since the field's measured size decides the position: a field 60 wide
// centred on x 100 starts at 70.
void setCentred(TextField& field, const std::string& text, Point centre)
{
    field.setText(text);
    field.setPosition(centre.x - field.width() / 2, centre.y - field.height() / 2);
}

// Undoes the parent's side only: the caller's pointer still holds the object. Null and an object
// without a parent are let through.
void takeOff(const std::shared_ptr<DisplayObject>& object)
{
    if (object && object->parent())
        object->parent()->removeChild(object.get());
}

}

ProgressReport::ProgressReport()
{
    // The art must stand before `setup` runs, which looks up the tabs' buttons and labels.
    buildArt();
    addFrameScript(1, [this] { setup(); });
    on(Event::REMOVED_FROM_STAGE, this, &ProgressReport::onRemovedFromStage);
}

ProgressReport::~ProgressReport() = default;

void ProgressReport::buildArt()
{
    addChild(art::makeBackground());
    for (int i = 0; i < 3; ++i) {
        m_tabs[std::size_t(i)] = addChild(art::makeTabPage(i));
        m_tabs[std::size_t(i)]->setPosition(art::kPageX, art::kPageY);
    }
    tab(1)->addChild(caption("gamelabel", kCaptionAt));
    tab(1)->addChild(caption("levellabel", kLevelCaptionAt));
    tab(2)->addChild(caption("monthlabel", kCaptionAt));
    tab(3)->addChild(caption("datelabel", kCaptionAt));
    tab(3)->addChild(art::makeColumnStrip());
    // The names need to differ only within one page, so "levellabel" can appear here as well as on
    // tab 1.
    static const char* const heads[9] = { "exerciselabel", "levellabel", "percentlabel", "scorelabel", "maxscorelabel",
        "speedlabel", "dayperclabel", "monthperclabel", "overallperclabel" };
    for (std::size_t i = 0; i < m_columnHeads.size(); ++i) {
        auto head = art::makeText(
            "", 16, true, vk::palette::kOutline, i == 0 ? TextFormatAlign::Left : TextFormatAlign::Center);
        head->setName(heads[i]);
        m_columnHeads[i] = tab(3)->addChild(head);
    }

    m_namelabel = addChild(art::makeText("", 24, true, vk::palette::kOutline));
    m_namelabel->setName("namelabel");
    m_butbar = addChild(art::makeButbar());
    m_butbar->setPosition(912, 14);
}

void ProgressReport::setup()
{
    vk::HostInterface* host = vk::host(*this);
    lang = host ? host->getlanguage() : "e";
    SID = host ? host->getStudentID() : vk::StudentDatabase::kNoStudent;
    // Made before `loadnames`, which may already draw a log and add rows to it.
    scrolllist = std::make_shared<Sprite>();
    scrolllist->setName("scrolllist");

    dbase = std::make_unique<vk::StudentDatabase>(
        "vum_students.dat", "vum_profile.dat", 12, std::filesystem::path(documentsDirectoryPath()));

    if (Stage* s = stage()) {
        s->setAlign("TL");
        s->setQuality(StageQuality::High);
        s->setScaleMode(StageScaleMode::ExactFit);
    }

    androidkeyhandle = std::make_shared<vk::androidkeys>(true);
    androidkeyhandle->on(vk::androidkeysEvent::BACKBUTTON, this, &ProgressReport::onBackButton_Pressed);
    addChild(androidkeyhandle);

    // The page in front has its button at alpha 0, the others at 1, the rule `chooseTab` keeps
    // too. The log page starts in front.
    tab(1)->getChildByName("but")->setAlpha(1);
    tab(2)->getChildByName("but")->setAlpha(1);
    tab(3)->getChildByName("but")->setAlpha(0);
    raiseToTop(*tab(3));
    tab(1)->getChildByName("but")->on(MouseEvent::CLICK, this, &ProgressReport::onTab1Click);
    tab(2)->getChildByName("but")->on(MouseEvent::CLICK, this, &ProgressReport::onTab2Click);
    tab(3)->getChildByName("but")->on(MouseEvent::CLICK, this, &ProgressReport::onTab3Click);

    lang = vk::upperCaseText(lang);
    init();
    loadnames();
    loadgamenames();
    // Needed for the case of no student, where `handleSIDchange` returned before making the day
    // and month lists. Lists it did make are replaced here.
    UpdateGraphDatesListBox();
}

void ProgressReport::init()
{
    const Texts& t = texts(afrikaans());
    m_namelabel->setText(t.namelabel);
    // The right edge ends 14 before the name list: a label 90 wide starts at 120 - 14 - 90 = 16.
    // Its middle lies at 30 + 22 = 52.
    m_namelabel->setPosition(kNameListAt.x - 14 - m_namelabel->width(), kNameListAt.y + 22 - m_namelabel->height() / 2);
    for (int i = 0; i < 3; ++i) {
        auto& page = *tab(i + 1);
        setCentred(*page.child<TextField>("tabtxt"), t.tabs[std::size_t(i)], art::tabCentre(i));
        auto panel = page.child<Sprite>("nodatapanel");
        setCentred(*panel->child<TextField>("txt"), t.nodata[std::size_t(i)], { art::kNoDataTextX, 0 });
    }
    tab(1)->child<TextField>("gamelabel")->setText(t.gamelabel);
    tab(1)->child<TextField>("levellabel")->setText(t.levellabel);
    tab(2)->child<TextField>("monthlabel")->setText(t.monthlabel);
    tab(3)->child<TextField>("datelabel")->setText(t.datelabel);
    for (std::size_t i = 0; i < m_columnHeads.size(); ++i) {
        const auto& column = art::kColumns[i];
        auto& head = *m_columnHeads[i];
        head.setText(t.columns[i]);
        // The first head starts at its column's left edge, the others are centred: a column at
        // 200, 80 wide, puts a head 50 wide at 200 + 40 - 25 = 215.
        double x = i == 0 ? column.x : column.x + column.width / 2 - head.width() / 2;
        head.setPosition(x, 73 - head.height() / 2);
    }
    m_butbar->getChildByName("closebut")->on(MouseEvent::CLICK, this, &ProgressReport::onCloseButClick);
}

void ProgressReport::loadnames()
{
    dropdownlist = std::make_shared<dropdowncomboBox>(
        dbase->list_students(), dbase->get_student_name(SID), kPlatform, kListWidth);
    dropdownlist->setName("dropdownlist");
    dropdownlist->setPosition(kNameListAt.x, kNameListAt.y);
    addChild(dropdownlist);
    dropdownlist->on(Event::SELECT, this, &ProgressReport::onNameSelected);
    handleSIDchange();
}

void ProgressReport::loadgamenames()
{
    bool a = afrikaans();
    gamedropdown = std::make_shared<dropdowncomboBox>(sectionItems(a), sectionName(0, a), kPlatform);
    gamedropdown->setName("gamedropdown");
    gamedropdown->setPosition(kPageListAt.x, kPageListAt.y);
    tab(1)->addChild(gamedropdown);
    gamedropdown->on(Event::SELECT, this, &ProgressReport::onGameSelected);

    leveldropdown = std::make_shared<dropdowncomboBox>(levelItems(a), levelName(1, a), kPlatform, kLevelListWidth);
    leveldropdown->setName("leveldropdown");
    leveldropdown->setPosition(kLevelListAt.x, kLevelListAt.y);
    tab(1)->addChild(leveldropdown);
    leveldropdown->on(Event::SELECT, this, &ProgressReport::onLevelSelected);

    // Matches what the two lists show at first: section position 0 and level 1.
    sectionCode = report::sectionCode(0, a);
    levelselected = 1;
}

// Rebuilds the day and month lists for the current student and selects the newest day. It destroys
// the old lists, so it is not called from a pick in either of them: a list would vanish during its
// own event.
void ProgressReport::UpdateGraphDatesListBox()
{
    m_dates = buildDateLists(*dbase, SID, afrikaans());
    monthidxitems = m_dates.monthidxitems();
    std::string dateText, monthText;
    // With no days on record both lists show an empty text, and the selected day, month and year
    // keep their former values.
    if (m_dates.hasDays()) {
        dateText = m_dates.dates.front();
        monthText = m_dates.months.front();
        currDateSelected = m_dates.newestDay;
        currMonthSelected = m_dates.newestMonth;
        currYearSelected = m_dates.newestYear;
    }
    destroy_datedropdown();
    destroy_monthdropdown();

    datedropdown = std::make_shared<dropdowncomboBox>(m_dates.dateItems(), dateText, kPlatform, kListWidth);
    datedropdown->setName("datedropdown");
    datedropdown->setPosition(kPageListAt.x, kPageListAt.y);
    tab(3)->addChild(datedropdown);
    datedropdown->on(Event::SELECT, this, &ProgressReport::onDateSelected);

    monthdropdown = std::make_shared<dropdowncomboBox>(m_dates.monthItems(), monthText, kPlatform, kListWidth);
    monthdropdown->setName("monthdropdown");
    monthdropdown->setPosition(kPageListAt.x, kPageListAt.y);
    tab(2)->addChild(monthdropdown);
    monthdropdown->on(Event::SELECT, this, &ProgressReport::onMonthSelected);
}

void ProgressReport::handleSIDchange()
{
    // Without a student the page is left as it stands. Page 1 uses no dates, so they are not
    // rebuilt for it; `chooseTab` does that when another page is opened.
    if (SID == vk::StudentDatabase::kNoStudent)
        return;
    if (page == 1) {
        createProgressGraph();
    } else if (page == 2) {
        UpdateGraphDatesListBox();
        createAnalysisChart();
    } else if (page == 3) {
        UpdateGraphDatesListBox();
        create_exerciselog();
    }
}

void ProgressReport::closecombolists()
{
    for (const auto& list : { dropdownlist, gamedropdown, leveldropdown, monthdropdown, datedropdown })
        if (list)
            list->closelist();
}

void ProgressReport::onNameSelected(Event&)
{
    closecombolists();
    studentname = vk::upperCaseText(dropdownlist->combovalue);
    SID = dbase->studentexists(studentname);
    handleSIDchange();
}

void ProgressReport::onGameSelected(Event&)
{
    closecombolists();
    // Before any pick the position is -1, which names no exercise: the graph is drawn for none.
    int position = gamedropdown->comboidx;
    sectionCode = position >= 0 && position < nSections ? report::sectionCode(position, afrikaans()) : 0;
    createProgressGraph();
}

void ProgressReport::onLevelSelected(Event&)
{
    closecombolists();
    // List positions count from 0, levels from 1: position 2 is level 3.
    levelselected = leveldropdown->comboidx + 1;
    createProgressGraph();
}

void ProgressReport::onMonthSelected(Event&)
{
    closecombolists();
    // A position that matches no month leaves the selection and the chart alone.
    auto month = monthOfTwin(monthidxitems, monthdropdown->comboidx);
    if (!month)
        return;
    currMonthSelected = month->month;
    currYearSelected = month->year;
    createAnalysisChart();
}

void ProgressReport::onDateSelected(Event&)
{
    closecombolists();
    if (!m_dates.datelist) {
        currDateSelected = 0;
        return;
    }
    // The position indexes `datelist` directly, so the items shown must stay in the same order as
    // that list. A negative position or one past the end changes nothing.
    int position = datedropdown->comboidx;
    if (position < 0 || std::size_t(position) >= m_dates.datelist->size())
        return;
    currDateSelected = (*m_dates.datelist)[std::size_t(position)];
    create_exerciselog();
}

void ProgressReport::onTab1Click(MouseEvent&) { chooseTab(1); }
void ProgressReport::onTab2Click(MouseEvent&) { chooseTab(2); }
void ProgressReport::onTab3Click(MouseEvent&) { chooseTab(3); }

void ProgressReport::chooseTab(int n)
{
    closecombolists();
    for (int i = 1; i <= 3; ++i)
        tab(i)->getChildByName("but")->setAlpha(i == n ? 0 : 1);
    // Raising the page also covers the name list, which belongs to the report, so that list is
    // raised after it.
    raiseToTop(*tab(n));
    if (dropdownlist)
        raiseToTop(*dropdownlist);
    page = n;
    // A tab chosen anew starts again from the newest day and month; the same tab chosen again
    // keeps them.
    if (page != prevpage)
        UpdateGraphDatesListBox();
    // Also runs when the same tab is chosen again. `prevpage` changes last, so the comparison
    // above sees the page shown before.
    drawPage(n);
    prevpage = n;
}

void ProgressReport::drawPage(int n)
{
    if (n == 1)
        createProgressGraph();
    else if (n == 2)
        createAnalysisChart();
    else
        create_exerciselog();
}

// Needs the lists it raises, so `loadnames` and `loadgamenames` must have made them. The chart is
// built anew for each draw, and without data it stays on the page with nothing drawn into it by
// `createbarchart`.
void ProgressReport::createProgressGraph()
{
    takeOff(barChart);
    barChart = std::make_shared<charts::BarChart>("", kBarChartWidth, kBarChartHeight, kBarInterval);
    barChart->setPosition(kBarChartAt.x, kBarChartAt.y);
    tab(1)->addChild(barChart);
    raiseToTop(*gamedropdown);
    raiseToTop(*leveldropdown);

    auto data = progressGraphData(*dbase, SID, sectionCode, levelselected);
    if (data) {
        const Texts& t = texts(afrikaans());
        barChart->createbarchart(t.barTitle, "", t.barYLabel, *data, "0xff0000", 10, 40);
        showNoData(1, false);
    } else {
        showNoData(1, true);
        raiseToTop(*dropdownlist);
    }
}

void ProgressReport::createAnalysisChart()
{
    auto series = analysisSeries(*dbase, SID, currMonthSelected, currYearSelected, afrikaans());
    // The old chart goes whether or not the new month has data, so no stale pie stays beside the
    // no-data panel; `pchart` is null then.
    takeOff(pchart);
    pchart.reset();
    if (series.empty()) {
        showNoData(2, true);
        raiseToTop(*dropdownlist);
        return;
    }
    std::string description = buildpiechartdata(kPieX, kPieY, kPieRadius, texts(afrikaans()).pieTitle, series);
    showNoData(2, false);
    pchart = std::make_shared<charts::PieChart>();
    tab(2)->addChild(pchart);
    pchart->parseXmlData(description);
    if (monthdropdown)
        raiseToTop(*monthdropdown);
}

void ProgressReport::create_exerciselog()
{
    // Old rows go first: `addlogline` places a row below the last of `logItems`, so leftovers
    // would push the new day's rows down.
    destroy_logitems();
    auto rows = exerciseLog(*dbase, SID, currDateSelected, afrikaans());
    for (const auto& row : rows)
        addlogline(row);
    if (!rows.empty()) {
        showNoData(3, false);
        // A new day's log starts at its top.
        if (_scroller)
            _scroller->setVerticalPosition(0);
    } else {
        showNoData(3, true);
        raiseToTop(*dropdownlist);
    }
}

void ProgressReport::addlogline(const LogRow& row)
{
    auto entry = art::makeLogsheetEntry();
    for (std::size_t i = 0; i < row.size(); ++i)
        entry->child<TextField>("col" + std::to_string(i + 1) + "txt")->setText(row[i]);
    // Rows stack with a gap of 1: if each is 30 high, the second starts at 31 and the third at 62.
    double y = 0;
    if (!logItems.empty()) {
        const auto& previous = logItems.back();
        y = previous->y() + previous->height() + 1;
    }
    entry->setY(y);
    scrolllist->addChild(entry);
    logItems.push_back(entry);
    // Made once, with the first row; later logs reuse it, since its content `scrolllist` stays the
    // same sprite.
    if (!_scroller)
        setScroller();
}

void ProgressReport::destroy_logitems()
{
    for (const auto& item : logItems)
        scrolllist->removeChild(item.get());
    logItems.clear();
}

void ProgressReport::setScroller()
{
    TouchScrollSettings settings;
    settings.vertical = true;
    settings.horizontal = false;
    settings.scrollSpace = 50;
    settings.holdArea = 10;
    settings.stickToTouch = false;
    settings.glideEasing = easing::Strong::easeOut;
    _scroller = std::make_shared<TouchScroller>(kLogWidth, kLogHeight, settings);
    _scroller->setName("_scroller");
    _scroller->setPosition(kLogAt.x, kLogAt.y);
    _scroller->setContent(scrolllist, 0);
    tab(3)->addChild(_scroller);
    // The scroller joins the page after the date list, so the list is raised to open over it.
    if (datedropdown)
        raiseToTop(*datedropdown);
}

void ProgressReport::destroy_datedropdown()
{
    if (!datedropdown)
        return;
    // With the listeners dropped first, the old list can no longer call this report, even if
    // something else still holds it.
    datedropdown->removeListenersOwnedBy(lifetime());
    takeOff(datedropdown);
    datedropdown.reset();
}

void ProgressReport::destroy_monthdropdown()
{
    if (!monthdropdown)
        return;
    monthdropdown->removeListenersOwnedBy(lifetime());
    takeOff(monthdropdown);
    monthdropdown.reset();
}

void ProgressReport::showNoData(int n, bool shown)
{
    // The panel lies under the page's lists, so a list opened over it stays on top.
    tab(n)->getChildByName("nodatapanel")->setVisible(shown);
}

void ProgressReport::raiseToTop(DisplayObject& object)
{
    // `numChildren` counts the object itself, so with five children the top index is 4. Without a
    // parent nothing changes.
    if (auto* parent = object.parent())
        parent->setChildIndex(&object, parent->numChildren() - 1);
}

void ProgressReport::onCloseButClick(MouseEvent&) { leave(); }

void ProgressReport::onBackButton_Pressed(Event&) { leave(); }

void ProgressReport::leave()
{
    // The host discards the report a little later; a second tap in the meantime asks nothing more.
    if (m_leaving)
        return;
    m_leaving = true;
    closecombolists();
    if (auto* host = vk::host(*this))
        host->goback("REPORT");
}

void ProgressReport::onRemovedFromStage(Event& e)
{
    // Lists and charts come and go while the report stays up; an event for one of them must not
    // tear down the log.
    if (e.target() != this)
        return;
    // The charts, the lists and the back-key adapter tear themselves down as they leave the display
    // tree with the report; the log's scroller lets go of its rows here.
    if (_scroller)
        _scroller->destroy();
    logItems.clear();
}

} // namespace report
