/*
 * Checks the everyday behaviour of StudentDatabase: numbering, names, updates, marks, and where
 * its files lie. The fixture offers one store on a fresh temporary folder, and most tests change
 * something through it, then compare its answers with the files decoded directly. Learners and
 * marks are in separate files joined only by the learner id, which is why marks can outlast a
 * learner. The last two tests cover the choice of the documents folder from environment variables.
 */
#include "StoreTestSupport.h"

#include "vk/DocumentsFolder.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vk;
using namespace vk::test;

namespace {

class StudentDatabaseTest : public ::testing::Test {
protected:
    StudentDatabase makeStore() { return StudentDatabase("vum_students.dat", "vum_profile.dat", 12, m_folder.path()); }
    std::filesystem::path learnerFile() const { return m_folder.data() / "vum_students.dat"; }
    std::filesystem::path markFile() const { return m_folder.data() / "vum_profile.dat"; }

    // Decodes the learner file without going through the store and gives the ids in file order,
    // the order that decides the next id.
    std::vector<int> storedIds() const
    {
        std::vector<int> ids;
        for (const auto& r : decodeStudents(readBytes(learnerFile())))
            ids.push_back(r.id);
        return ids;
    }

    // Has to stay above m_db, whose initializer calls makeStore() and so uses this folder.
    TempFolder m_folder;
    StudentDatabase m_db = makeStore();
};

}

// The ids run from 1 to 12 without a gap. update_level takes such an id and changes the element
// one below it in the learner's sections, so the numbers are tied to stored data.
TEST_F(StudentDatabaseTest, SectionIdsAreReadableThroughAnyInstance)
{
    EXPECT_EQ(m_db.vum_lees_a, 1);
    EXPECT_EQ(m_db.vum_spelling_a, 2);
    EXPECT_EQ(m_db.vum_skrif_a, 3);
    EXPECT_EQ(m_db.vum_lees_e, 4);
    EXPECT_EQ(m_db.vum_spelling_e, 5);
    EXPECT_EQ(m_db.vum_skrif_e, 6);
    EXPECT_EQ(m_db.vum_denke, 7);
    EXPECT_EQ(m_db.vum_kreatief, 8);
    EXPECT_EQ(m_db.vum_geheue, 9);
    EXPECT_EQ(m_db.vum_wiskunde1, 10);
    EXPECT_EQ(m_db.vum_wiskunde2, 11);
    EXPECT_EQ(m_db.vum_wiskunde3, 12);
    EXPECT_EQ(StudentDatabase::storedir, "sotrel/");
    // This is the third constructor argument; add_student gives a new learner that many sections.
    EXPECT_EQ(m_db._num_sections, 12);
}

TEST_F(StudentDatabaseTest, WithoutFilesEveryAnswerIsTheEmptyOne)
{
    EXPECT_FALSE(std::filesystem::exists(m_folder.data())) << "the constructor touches nothing";
    // The list is an optional: unset before the first listing, and set but empty once a listing
    // has found nobody.
    EXPECT_FALSE(m_db._studentlist.has_value());

    EXPECT_EQ(m_db.studentexists("ANNA"), 65535);
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.data())) << "a read makes the folder";
    EXPECT_EQ(m_db.list_students(), "");
    ASSERT_TRUE(m_db._studentlist.has_value());
    EXPECT_TRUE(m_db._studentlist->empty());
    EXPECT_EQ(m_db.get_student_name(1), "");
    EXPECT_EQ(m_db.get_student_info(1), nullptr);
    EXPECT_EQ(m_db.get_WPM(1), -1);
    // Questions create the folder but not the file; only changes do that.
    EXPECT_FALSE(std::filesystem::exists(learnerFile()));

    // The changes write the learner file even when it holds nobody.
    EXPECT_FALSE(m_db.remove_student(1));
    // Even a removal that finds nobody writes the list back. With no learners that is a file of
    // zero bytes, since the format has no header.
    EXPECT_TRUE(std::filesystem::exists(learnerFile()));
    EXPECT_EQ(std::filesystem::file_size(learnerFile()), 0u);
    EXPECT_FALSE(m_db.update_level(1, 1, 2));
    EXPECT_FALSE(m_db.update_WPM(1, 80));
    EXPECT_EQ(std::filesystem::file_size(learnerFile()), 0u);
    // Learner changes leave the mark file alone; add_mark is what creates it.
    EXPECT_FALSE(std::filesystem::exists(markFile()));
}

TEST_F(StudentDatabaseTest, FirstLearnerGetsIdOneAndANewRecord)
{
    EXPECT_EQ(m_db.add_student("anna"), 1);
    auto stored = decodeStudents(readBytes(learnerFile()));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, 1);
    EXPECT_EQ(stored[0].name, "ANNA");
    EXPECT_EQ(stored[0].lastlevel, 0);
    EXPECT_EQ(stored[0].wpm, 100);
    // Twelve comes from the count given to the constructor in makeStore().
    ASSERT_EQ(stored[0].sections.size(), 12u);
    for (const auto& section : stored[0].sections) {
        EXPECT_EQ(section.level, 0);
        EXPECT_EQ(section.levelcount, (std::vector<int> { 0, 0, 0 }));
    }
}

TEST_F(StudentDatabaseTest, NamesAreUpperCasedWithoutStarsAndFoundInAnyCase)
{
    // Stars are dropped and letters raised before storing, so "jan*ë smit" becomes "JANË SMIT".
    // studentexists treats the asked name the same way, which is why stars and case make no
    // difference below, while an accent or a space does.
    ASSERT_EQ(m_db.add_student("jan*ë smit"), 1);
    EXPECT_EQ(m_db.get_student_name(1), "JANË SMIT");
    const std::pair<const char*, int> asked[] = {
        { "JANË SMIT", 1 },
        { "janë smit", 1 },
        { "*j*a*n*ë* smit*", 1 },
        { "Janë Smit", 1 },
        { "JANE SMIT", 65535 },
        { "JANË SMIT ", 65535 }, // nothing is trimmed
        { "JANËSMIT", 65535 },
        { "", 65535 },
    };
    for (auto [name, id] : asked)
        EXPECT_EQ(m_db.studentexists(name), id) << name;

    // Only stars go: outer spaces, the semicolon and the digit are kept.
    ASSERT_EQ(m_db.add_student(" a;b 1 "), 2);
    EXPECT_EQ(m_db.get_student_name(2), " A;B 1 ");
}

TEST_F(StudentDatabaseTest, NewIdsFollowTheLastRecordInTheFile)
{
    // Each step: an action and the ids stored afterwards.
    EXPECT_EQ(m_db.add_student("a"), 1);
    EXPECT_EQ(m_db.add_student("b"), 2);
    EXPECT_EQ(m_db.add_student("c"), 3);
    EXPECT_TRUE(m_db.remove_student(2));
    // The file now holds 1 and 3, so the next id is 3 + 1 = 4. The gap at 2 is not filled.
    EXPECT_EQ(m_db.add_student("d"), 4);
    EXPECT_EQ(storedIds(), (std::vector<int> { 1, 3, 4 }));

    // The last learner's id is given again, and with it the marks stored for it.
    m_db.add_mark(4, m_db.vum_denke, 80, 4, 5, 1000, 1, 1700000000000.0);
    EXPECT_TRUE(m_db.remove_student(4));
    EXPECT_EQ(m_db.add_student("e"), 4);
    // Fills _markhistory with the marks of this learner, section and level. The mark was added for
    // the former learner 4 and now answers for the new one.
    m_db.gethistorymark(4, m_db.vum_denke, 1);
    ASSERT_EQ(m_db._markhistory->size(), 1u);
    EXPECT_EQ((*m_db._markhistory)[0].mark, 80);

    // With 1, 3, 4 and 5, removing 4 and then 5 frees both for the next two learners.
    EXPECT_EQ(m_db.add_student("f"), 5);
    EXPECT_TRUE(m_db.remove_student(4));
    EXPECT_TRUE(m_db.remove_student(5));
    // Only 1 and 3 are left, so numbering goes on from 3 again.
    EXPECT_EQ(m_db.add_student("g"), 4);
    EXPECT_EQ(m_db.add_student("h"), 5);
    EXPECT_EQ(storedIds(), (std::vector<int> { 1, 3, 4, 5 }));
}

TEST_F(StudentDatabaseTest, RemovingEveryoneStartsTheNumberingAgainAndKeepsTheMarks)
{
    m_db.add_student("a");
    m_db.add_student("b");
    m_db.add_mark(1, 1, 50, 1, 2, 10, 1, 1700000000000.0);
    EXPECT_TRUE(m_db.remove_allstudents());
    // The file is deleted, not emptied, unlike after remove_student, which leaves a file even when
    // it holds nobody.
    EXPECT_FALSE(std::filesystem::exists(learnerFile()));
    EXPECT_TRUE(m_db.remove_allstudents()) << "also with no file";
    EXPECT_EQ(m_db.add_student("new"), 1);
    // The mark file was not touched, so the new learner 1 takes over the 50 of the earlier one.
    EXPECT_EQ(m_db.get_overallaverage(1, 1), 50);
}

TEST_F(StudentDatabaseTest, LearnersOfTheSameNameAreAllKept)
{
    EXPECT_EQ(m_db.add_student("anna"), 1);
    EXPECT_EQ(m_db.add_student("ANNA"), 2);
    // With equal names the first record in the file wins.
    EXPECT_EQ(m_db.studentexists("anna"), 1);
    EXPECT_EQ(m_db.list_students(), "ANNA;ANNA");
}

TEST_F(StudentDatabaseTest, ListsNamesByCodeUnitsAndKeepsTheListInFileOrder)
{
    for (const char* name : { "émile", "zoë", "anna", "Ben", "aNNA", "zz" })
        m_db.add_student(name);
    // É is U+00C9 and comes after Z, U+005A, so ÉMILE is last. ZOË precedes ZZ because O comes
    // before Z at the second letter.
    EXPECT_EQ(m_db.list_students(), "ANNA;ANNA;BEN;ZOË;ZZ;ÉMILE");
    ASSERT_EQ(m_db._studentlist->size(), 6u);
    // Sorting affects only the returned text; the list itself keeps the order in which the
    // learners were added.
    EXPECT_EQ((*m_db._studentlist)[0].name, "ÉMILE");
    EXPECT_EQ((*m_db._studentlist)[5].name, "ZZ");
}

TEST_F(StudentDatabaseTest, RemovingAnUnknownIdWritesTheSameLearners)
{
    m_db.add_student("a");
    m_db.add_student("b");
    auto before = readBytes(learnerFile());
    // The file is written again even so, and equal bytes show that decoding and encoding these
    // records loses nothing.
    EXPECT_FALSE(m_db.remove_student(7));
    EXPECT_EQ(readBytes(learnerFile()), before);
}

TEST_F(StudentDatabaseTest, StudentInfoIsACopyOfTheStoredRecord)
{
    m_db.add_student("anna");
    StudentRec* info = m_db.get_student_info(1);
    ASSERT_NE(info, nullptr);
    // The pointer leads into _studentlist, so it is good only until that list is filled again.
    // Callers should not keep it across other calls.
    EXPECT_EQ(info, &(*m_db._studentlist)[0]);
    info->name = "CHANGED";
    info->wpm = 5;
    // Both answers come from the file, so changes made through the pointer are not seen and not
    // stored.
    EXPECT_EQ(m_db.get_student_name(1), "ANNA");
    EXPECT_EQ(m_db.get_WPM(1), 100);
}

TEST_F(StudentDatabaseTest, UpdatesChangeTheLearnerAndAnswerWhetherItWasFound)
{
    m_db.add_student("a");
    m_db.add_student("b");
    // The arguments are learner, section id and level. Section 3 is sections[2], and the level
    // also goes into lastlevel.
    EXPECT_TRUE(m_db.update_level(2, 3, 2));
    EXPECT_TRUE(m_db.update_WPM(2, 75));
    EXPECT_EQ(m_db.get_WPM(2), 75);
    EXPECT_EQ(m_db.get_WPM(1), 100);
    EXPECT_EQ(m_db.get_WPM(3), -1);
    const StudentRec* b = m_db.get_student_info(2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->lastlevel, 2);
    EXPECT_EQ(b->sections[2].level, 2);
    EXPECT_EQ(b->sections[0].level, 0);

    // A section id outside the learner's sections changes only lastlevel.
    for (int section : { 0, 13, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() }) {
        // Id 0 would give index -1 and 13 would give 12, one past the end. The smallest int has no
        // predecessor, so the id must be checked before one is subtracted.
        EXPECT_TRUE(m_db.update_level(1, section, 3)) << section;
        EXPECT_EQ(m_db.get_student_info(1)->lastlevel, 3);
        for (const auto& s : m_db.get_student_info(1)->sections)
            EXPECT_EQ(s.level, 0);
    }

    auto before = readBytes(learnerFile());
    // No learner 9 exists: the answer is false and the file keeps the same bytes.
    EXPECT_FALSE(m_db.update_level(9, 1, 1));
    EXPECT_FALSE(m_db.update_WPM(9, 1));
    EXPECT_EQ(readBytes(learnerFile()), before);
}

TEST_F(StudentDatabaseTest, AddMarkAppendsOneRecordAndKeepsEveryEarlierByte)
{
    // 65535 is what studentexists answers for an unknown name. add_mark takes it as any other id,
    // without a learner file being there at all.
    m_db.add_mark(65535, 3, 12.5, -1, 0, std::numeric_limits<int>::max(), 0, 1700000000000.0);
    ProfileRec first;
    first.id = 65535;
    first.sectionid = 3;
    first.score = 12.5;
    first.num = -1;
    first.denom = 0;
    first.param3 = std::numeric_limits<int>::max();
    first.level = 0;
    first.timestamp = 1700000000000.0;
    EXPECT_EQ(readBytes(markFile()), encoded(first)) << "a new file holds exactly the record";

    // Bytes of another writer stay as they were, also where this store would encode differently.
    Bytes foreignBytes;
    platform::Amf3Writer writer(foreignBytes);
    // Two sealed members and the dynamic flag. The values must follow in the order of the names,
    // so 100 is the score and 1.0 the id; named members come after them until endDynamicMembers.
    writer.beginObject({ "x.Mark", { "score", "id" }, true });
    writer.writeInteger(100);
    writer.writeDouble(1);
    writer.writeMemberName("sectionid");
    writer.writeInteger(1);
    writer.endDynamicMembers();
    const Bytes before = concat({ readBytes(markFile()), foreignBytes });
    writeBytes(markFile(), before);

    m_db.add_mark(1, 1, 50, 1, 2, 3, 2, 1700000001000.0);
    auto after = readBytes(markFile());
    ASSERT_GT(after.size(), before.size());
    // The size check above matters here, as this form of std::equal reads before.size() bytes from
    // after without a bound of its own.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    auto marks = decodeProfiles(after);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[1].score, 100);
    EXPECT_EQ(marks[2].score, 50);
    EXPECT_EQ(marks[2].param3, 3);
    // (100 + 50) / 2 = 75. The foreign mark names no level and the new one has level 2, so the
    // average spans levels; the mark of learner 65535 stays out.
    EXPECT_EQ(m_db.get_overallaverage(1, 1), 75);
}

TEST_F(StudentDatabaseTest, AnotherWritersLearnerFileIsReadAndExtended)
{
    Bytes bytes;
    platform::Amf3Writer writer(bytes);
    writer.beginObject({ "org.Learner", { "name" }, true });
    writer.writeString("ANNA");
    writer.writeMemberName("hobby");
    writer.writeString("soccer");
    writer.writeMemberName("id");
    writer.writeDouble(12);
    writer.endDynamicMembers();
    writeBytes(learnerFile(), bytes);

    EXPECT_EQ(m_db.studentexists("anna"), 12);
    // The id stored as the double 12 is read as an int and the numbering goes on from it.
    EXPECT_EQ(m_db.add_student("ben"), 13);
    auto after = readBytes(learnerFile());
    // StudentRec has no place for "hobby", so equal bytes mean that the old record was left in
    // place and not encoded anew.
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), after.begin()));
    EXPECT_EQ(m_db.list_students(), "ANNA;BEN");
}

TEST_F(StudentDatabaseTest, InstancesOnTheSameFilesSeeEachOthersChanges)
{
    // All three are made before any file exists, so each later answer depends on reading the files
    // at the time of the call.
    StudentDatabase host = makeStore();
    StudentDatabase nameScreen = makeStore();
    StudentDatabase report = makeStore();
    EXPECT_EQ(nameScreen.add_student("anna"), 1);
    EXPECT_EQ(report.studentexists("ANNA"), 1);
    host.add_mark(1, 7, 40, 2, 5, 100, 1, 1700000000000.0);
    EXPECT_EQ(report.get_overallaverage(1, 7), 40);
    nameScreen.remove_allstudents();
    EXPECT_EQ(report.list_students(), "");
}

TEST_F(StudentDatabaseTest, FileNamesCannotLeaveTheLearnerDataFolder)
{
    // From the data folder the first name leads one level up, to the path checked below.
    StudentDatabase bad("../escape.dat", "vum_profile.dat", 12, m_folder.path());
    bad.add_student("anna");
    bad.add_mark(1, 1, 1, 1, 1, 1, 1, 1);
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "escape.dat"));
    // The second name is valid, yet nothing is written: one bad name stops the store from writing
    // either file.
    EXPECT_FALSE(std::filesystem::exists(markFile()));
    EXPECT_EQ(bad.list_students(), "");
}

TEST_F(StudentDatabaseTest, DefaultDocumentsFolderFollowsTheEnvironment)
{
    // Must be set before the store is constructed, since that constructor gets no folder and takes
    // the default one.
    ScopedEnv documents("VUM_DOCUMENTS_DIR", m_folder.path().c_str());
    StudentDatabase store("vum_students.dat", "vum_profile.dat", 12);
    // Paths are compared element by element, so the slash at the end counts: without it the two
    // would differ.
    EXPECT_EQ(store.dataFolder(), m_folder.path() / "sotrel/");
    store.add_student("anna");
    EXPECT_TRUE(std::filesystem::exists(learnerFile()));
}

TEST(DocumentsFolder, ComesFromTheEnvironment)
{
    struct Case {
        const char* documents;
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    // The first variable is used as it is; the second gets "vum" added and the third
    // ".local/share/vum". An empty value counts as unset, and a relative XDG_DATA_HOME is passed
    // over in favour of HOME.
    const Case cases[] = {
        { "/srv/docs", "/data", "/home/x", "/srv/docs" },
        { nullptr, "/data", "/home/x", "/data/vum" },
        { "", "/data", "/home/x", "/data/vum" },
        { nullptr, "relative", "/home/x", "/home/x/.local/share/vum" },
        { nullptr, nullptr, "/home/x", "/home/x/.local/share/vum" },
    };
    for (const auto& c : cases) {
        // All three are given in every row, because a value from the surrounding environment could
        // otherwise decide the result.
        ScopedEnv documents("VUM_DOCUMENTS_DIR", c.documents);
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(defaultDocumentsFolder(), std::filesystem::path(c.expected));
    }
}
