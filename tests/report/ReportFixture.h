#pragma once

#include "support/FakeHost.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestFonts.h"

#include "platform/Event.h"
#include "platform/Files.h"
#include "platform/Harness.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/SoundBackendRecorder.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "report/ProgressReport.h"
#include "vk/StudentDatabase.h"
#include "vk/dropdowncomboBox.h"

#include <gtest/gtest.h>

#include "support/TextContrast.h"
#include <ctime>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace report::test {

// The Unix time in milliseconds of a local date and time.
inline double localMs(int year, int month, int day, int hour, int minute)
{
    tzset();
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return double(std::mktime(&t)) * 1000;
}

// The host as the report sees it, with the learner it was told of.
class ReportHost : public vk::test::FakeHost {
public:
    ReportHost(std::string content, std::string language, std::filesystem::path documents, int sid)
        : FakeHost(std::move(content), std::move(language), std::move(documents))
        , sid(sid)
    {
    }
    int getStudentID() const override { return sid; }
    int sid;
};

// A documents folder with a learner file and a mark file, in a time zone with daylight saving
// (Amsterdam: the clocks went forward on 31 March 2024), and the report on a harness stage at its
// 60 frames a second under a host that gives the language and the learner.
//
// The learners: ANNA, with marks over three months and several days (the newest on 1 April),
// BEN with marks on one day only, and CARA with none.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setDocumentsDirectoryPath(folder.str());
        platform::setApplicationDirectoryPath(VK_TEST_APP_DIR);
        harness = std::make_unique<platform::Harness>();
        vk::test::registerTestFonts();
        platform::Runtime::instance().setFrameRate(60);
        platform::SoundMixer::backend();
        tzset();
        seed();
    }
    void TearDown() override
    {
        host.reset();
        report.reset();
        harness.reset();
        platform::setDocumentsDirectoryPath("");
        platform::setApplicationDirectoryPath("");
        tzset();
    }

    vk::StudentDatabase store() const { return { "vum_students.dat", "vum_profile.dat", 12, folder.path() }; }

    void seed()
    {
        auto s = store();
        anna = s.add_student("Anna");
        ben = s.add_student("Ben");
        cara = s.add_student("Cara");
        using D = vk::StudentDatabase;
        // ANNA, in storing order.
        s.add_mark(anna, D::vum_wiskunde1, 40, 2, 5, 52000, 3, localMs(2024, 2, 15, 14, 7));
        s.add_mark(anna, D::vum_lees_a, 80, 4, 5, 30500, 1, localMs(2024, 3, 30, 10, 0));
        s.add_mark(anna, D::vum_denke, 50, 8, 16, 412000, 1, localMs(2024, 3, 31, 9, 0));
        // The last minute of March, on the day the clocks went forward.
        s.add_mark(anna, D::vum_spelling_a, 60, 3, 5, 41000, 2, localMs(2024, 3, 31, 23, 59));
        s.add_mark(anna, D::vum_lees_a, 100, 5, 5, 28000, 1, localMs(2024, 3, 31, 11, 30));
        s.add_mark(anna, D::vum_geheue, 100, 5, 5, 35000, 1, localMs(2024, 4, 1, 0, 1));
        s.add_mark(anna, D::vum_lees_e, 70, 7, 10, 33000, 1, localMs(2024, 4, 1, 8, 15));
        s.add_mark(anna, D::vum_wiskunde2, 0, 0, 15, 60000, 1, localMs(2024, 4, 1, 9, 0));
        s.add_mark(anna, D::vum_geheue, 66.66666666666667, 2, 3, 21000, 1, localMs(2024, 4, 1, 10, 0));
        // BEN, on one day.
        s.add_mark(ben, D::vum_denke, 75, 12, 16, 300000, 2, localMs(2024, 5, 6, 16, 45));
        s.add_mark(ben, D::vum_wiskunde3, 90, 9, 10, 45000, 1, localMs(2024, 5, 6, 17, 0));
    }

    // Eighteen marks of one exercise and level for ANNA, on the newest day.
    void addEighteenMemoryMarks()
    {
        auto s = store();
        for (int i = 0; i < 18; ++i)
            s.add_mark(
                anna, vk::StudentDatabase::vum_geheue, 20 + i * 4, i % 6, 5, 30000, 3, localMs(2024, 4, 1, 12, i));
    }

    // Puts the report on the stage under a host of `language` whose learner is `sid`, and runs
    // its first frame, where it sets itself up.
    void open(const std::string& language, int sid)
    {
        host = harness->stage().addChild(std::make_shared<ReportHost>(folder.str(), language, folder.path(), sid));
        harness->frames(1);
        report = host->addChild(std::make_shared<ProgressReport>());
        harness->frames(1);
        ASSERT_TRUE(report->dropdownlist) << "the report set itself up in its first frame";
    }

    // What a list tells its owner after the child picked entry `index`.
    static void pick(vk::dropdowncomboBox& list, int index)
    {
        list.comboidx = index;
        list.combovalue
            = index >= 0 && std::size_t(index) < list.entries().size() ? list.entries()[std::size_t(index)] : "";
        list.dispatchEvent(platform::Event(platform::Event::SELECT));
    }
    // What the learner list tells after a name was typed and Enter released.
    static void typed(vk::dropdowncomboBox& list, const std::string& text)
    {
        list.combovalue = text;
        list.dispatchEvent(platform::Event(platform::Event::SELECT));
    }

    // Picks entry `index` the way a finger does: opens the list, taps the entry and waits for the
    // list to close and tell.
    void tapEntry(vk::dropdowncomboBox& list, int index)
    {
        auto b = list.child<platform::Sprite>("box")->getChildByName("but")->getBounds(nullptr);
        harness->tap(b.x + b.width / 2, b.y + b.height / 2);
        auto row = list.list()->getChildByName(std::to_string(index));
        auto p = row->localToGlobal({ 60, 18 });
        harness->tap(p.x, p.y);
        harness->advance(400);
    }

    void tapTab(int n)
    {
        auto b = report->tab(n)->getChildByName("but")->getBounds(nullptr);
        harness->tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    bool noData(int n) const { return report->tab(n)->getChildByName("nodatapanel")->visible(); }
    std::string noDataText(int n) const
    {
        return report->tab(n)->child<platform::Sprite>("nodatapanel")->child<platform::TextField>("txt")->text();
    }
    std::string cell(std::size_t row, int column) const
    {
        return report->logItems[row]->child<platform::TextField>("col" + std::to_string(column) + "txt")->text();
    }

    void shot(const std::string& name)
    {
        std::filesystem::create_directories(VK_REPORT_SHOTS);
        EXPECT_TRUE(harness->screenshot(std::string(VK_REPORT_SHOTS) + "/" + name + ".png")) << name;
        expectReadable(name);
    }

    // Every text shown reads at 4.5 : 1 or better.
    void expectReadable(const std::string& name)
    {
        auto readings = testsupport::quickTextContrasts(harness->stage(), harness->stage());
        EXPECT_EQ(testsupport::unreadable(readings), "") << name;
    }

    vk::test::ScopedEnv zone { "TZ", "Europe/Amsterdam" };
    vk::test::TempFolder folder { "vum-report" };
    std::unique_ptr<platform::Harness> harness;
    std::shared_ptr<ReportHost> host;
    std::shared_ptr<ProgressReport> report;
    int anna = 0, ben = 0, cara = 0;
};

} // namespace report::test
