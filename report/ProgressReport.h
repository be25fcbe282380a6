#pragma once

#include "platform/Module.h"
#include "report/ReportData.h"
#include "vk/StudentDatabase.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Event;
class MouseEvent;
class Sprite;
class TextField;
class TouchScroller;
}

namespace vk {
class androidkeys;
class dropdowncomboBox;
}

namespace charts {
class BarChart;
class PieChart;
}

namespace report {

// The progress report: the stored marks of one learner on three tabs. The Progress Graph is a bar
// chart of every mark of one exercise at one level; the Result Analysis a pie of the month's
// average per exercise; the Exercise Log a table of one day's exercises with the day's, month's
// and all-time averages. A learner list at the top chooses the learner; each tab has its own
// lists. It only reads the learner records; its close button and the back key return to the
// activity menu. It opens on the Exercise Log of the learner's newest day.
class ProgressReport : public platform::ModuleClip {
public:
    ProgressReport();
    ~ProgressReport() override;

    // The state, under the names the rest of the system knows it by.
    std::string lang;
    int SID = vk::StudentDatabase::kNoStudent;
    std::string studentname;
    int sectionCode = -1;
    int levelselected = -1;
    int page = 3;
    int prevpage = -1;
    double currDateSelected = 0;
    int currMonthSelected = -1;
    int currYearSelected = 0;
    std::string monthidxitems;

    std::unique_ptr<vk::StudentDatabase> dbase;
    std::shared_ptr<vk::dropdowncomboBox> dropdownlist;
    std::shared_ptr<vk::dropdowncomboBox> gamedropdown;
    std::shared_ptr<vk::dropdowncomboBox> leveldropdown;
    std::shared_ptr<vk::dropdowncomboBox> monthdropdown;
    std::shared_ptr<vk::dropdowncomboBox> datedropdown;
    std::shared_ptr<charts::BarChart> barChart;
    std::shared_ptr<charts::PieChart> pchart;
    std::vector<std::shared_ptr<platform::Sprite>> logItems;
    std::shared_ptr<platform::Sprite> scrolllist;
    std::shared_ptr<platform::TouchScroller> _scroller;
    std::shared_ptr<vk::androidkeys> androidkeyhandle;

    // Tab page 1 to 3.
    const std::shared_ptr<platform::Sprite>& tab(int n) const { return m_tabs[std::size_t(n - 1)]; }
    bool afrikaans() const { return lang == "A"; }

    // The handlers, as the lists, tabs and buttons call them.
    void onNameSelected(platform::Event& e);
    void onGameSelected(platform::Event& e);
    void onLevelSelected(platform::Event& e);
    void onMonthSelected(platform::Event& e);
    void onDateSelected(platform::Event& e);
    void onTab1Click(platform::MouseEvent& e);
    void onTab2Click(platform::MouseEvent& e);
    void onTab3Click(platform::MouseEvent& e);
    void onCloseButClick(platform::MouseEvent& e);
    void onBackButton_Pressed(platform::Event& e);

    // The list and the scrolled area's settings of the log.
    static constexpr double kLogWidth = 981;
    static constexpr double kLogHeight = 438;

private:
    void buildArt();
    void setup();
    void init();
    void loadnames();
    void loadgamenames();
    void UpdateGraphDatesListBox();
    void handleSIDchange();
    void closecombolists();
    void chooseTab(int n);
    void drawPage(int n);
    void createProgressGraph();
    void createAnalysisChart();
    void create_exerciselog();
    void addlogline(const LogRow& row);
    void destroy_logitems();
    void setScroller();
    void destroy_datedropdown();
    void destroy_monthdropdown();
    void showNoData(int n, bool shown);
    void raiseToTop(platform::DisplayObject& object);
    void leave();
    void onRemovedFromStage(platform::Event& e);

    std::array<std::shared_ptr<platform::Sprite>, 3> m_tabs;
    std::shared_ptr<platform::TextField> m_namelabel;
    std::shared_ptr<platform::Sprite> m_butbar;
    std::array<std::shared_ptr<platform::TextField>, 9> m_columnHeads;
    // The learner's days as the date list was last built from them.
    DateLists m_dates;
    bool m_leaving = false;
};

} // namespace report
