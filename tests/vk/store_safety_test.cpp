/*
 * Exercises a StudentDatabase on files that are damaged, unreadable, filled with changed bytes or
 * left behind by a killed writer. The fixture gives each test its own folder and one store on it.
 * Tests put raw bytes there, call the store, then read the files back with readBytes and the
 * decoders, so the store's answers are checked against what is really stored. Looping tests reuse
 * that store and wipe the data folder at the start of each round, except the kill test, whose
 * rounds build on one another.
 */
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vk;
using namespace vk::test;

namespace {

class StoreSafetyTest : public ::testing::Test {
protected:
    StudentDatabase makeStore() { return StudentDatabase("vum_students.dat", "vum_profile.dat", 12, m_folder.path()); }
    std::filesystem::path learnerFile() const { return m_folder.data() / "vum_students.dat"; }
    std::filesystem::path markFile() const { return m_folder.data() / "vum_profile.dat"; }

    // Members are made in the order of declaration, and makeStore() in the next initializer calls
    // m_folder.path(), so the folder has to come first. It also outlives the store, as destruction
    // runs the other way.
    TempFolder m_folder;
    StudentDatabase m_db = makeStore();
};

// Matches what add_student stores for a new learner: wpm 100 and twelve sections at level 0 with
// three zero counts. The name is taken as it is, so callers pass it in upper case, the form in
// which the store looks names up.
StudentRec learner(int id, std::string name)
{
    StudentRec r;
    r.id = id;
    r.name = std::move(name);
    r.wpm = 100;
    r.sections.assign(12, SectionRec { 0, { 0, 0, 0 } });
    return r;
}

// num, denom and param3 keep the values of a new ProfileRec. The mark file test compares these
// bytes with what add_mark writes when it is given 0 for all three, so it depends on those
// defaults being 0.
ProfileRec markRec(int id, double score, double timestamp)
{
    ProfileRec r;
    r.id = id;
    r.sectionid = 7;
    r.level = 1;
    r.score = score;
    r.timestamp = timestamp;
    return r;
}

// Ways in which a file can end in bytes that are not a whole record.
struct Damage {
    const char* name;
    // Gets one encoded record and returns the bytes to put behind the whole ones. The lambdas in
    // the table capture nothing, which is what lets them convert to a plain function pointer.
    Bytes (*tail)(const Bytes& record);
};

// No entry may yield a whole record: three are proper prefixes of one, and the other two start
// with 0xFF or 0x00 where a record starts with the object marker 0x0A.
const Damage kDamages[] = {
    { "cut short in the middle", [](const Bytes& r) { return Bytes(r.begin(), r.begin() + r.size() / 2); } },
    { "cut short after the marker", [](const Bytes& r) { return Bytes(r.begin(), r.begin() + 1); } },
    { "cut short one byte before the end", [](const Bytes& r) { return Bytes(r.begin(), r.end() - 1); } },
    { "garbage",
        [](const Bytes&) {
            return Bytes { 0xFF, 0x13, 0x00, 0x7E };
        } },
    { "zeros of a lost write", [](const Bytes&) { return Bytes(64, 0x00); } },
};

}

TEST_F(StoreSafetyTest, DamagedLearnerFileAnswersTheWholeRecordsAndKeepsTheOriginalWhenRewritten)
{
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // The store lives on through all rounds, so this also shows that it answers from the
        // present file and not from what it read in the round before.
        std::filesystem::remove_all(m_folder.data());
        const Bytes whole = concat({ encoded(learner(1, "ANNA")), encoded(learner(2, "BEN")) });
        const Bytes original = concat({ whole, damage.tail(encoded(learner(3, "CARL"))) });
        writeBytes(learnerFile(), original);

        EXPECT_EQ(m_db.list_students(), "ANNA;BEN");
        EXPECT_EQ(m_db.studentexists("ben"), 2);
        // 65535 is the answer for an unknown name. CARL is only in the damaged tail, and even the
        // tail that lacks a single byte must not count as a learner.
        EXPECT_EQ(m_db.studentexists("carl"), 65535);
        EXPECT_EQ(m_db.get_WPM(2), 100);
        EXPECT_EQ(readBytes(learnerFile()), original) << "reading changes nothing";
        EXPECT_TRUE(filesStartingWith(m_folder.data(), "vum_students.dat.damaged-").empty());

        // The new learner goes behind the last whole record, where it can be read back, and the
        // damaged bytes are kept beside the file.
        EXPECT_EQ(m_db.add_student("dora"), 3);
        RecordScan scan;
        auto stored = decodeStudents(readBytes(learnerFile()), &scan);
        EXPECT_FALSE(scan.damaged);
        ASSERT_EQ(stored.size(), 3u);
        EXPECT_EQ(stored[2].name, "DORA");
        auto after = readBytes(learnerFile());
        // Only the first whole.size() bytes are compared: the two old records keep their exact
        // bytes and the new one follows them.
        EXPECT_TRUE(std::equal(whole.begin(), whole.end(), after.begin()));
        auto copies = filesStartingWith(m_folder.data(), "vum_students.dat.damaged-");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readBytes(copies[0]), original);

        // The file is whole again, so nothing more is copied.
        EXPECT_TRUE(m_db.remove_student(1));
        EXPECT_EQ(filesStartingWith(m_folder.data(), "vum_students.dat.damaged-").size(), 1u);
        EXPECT_EQ(m_db.list_students(), "BEN;DORA");
    }
}

TEST_F(StoreSafetyTest, EveryRewriteOfADamagedLearnerFileKeepsACopyFirst)
{
    using Rewrite = bool (*)(StudentDatabase&);
    // Each call names learner 2, who is in a whole record, because these methods answer true only
    // when they find the learner.
    const std::pair<const char*, Rewrite> rewrites[] = {
        { "remove_student", [](StudentDatabase& db) { return db.remove_student(2); } },
        { "update_level", [](StudentDatabase& db) { return db.update_level(2, 1, 3); } },
        { "update_WPM", [](StudentDatabase& db) { return db.update_WPM(2, 60); } },
    };
    for (auto [name, rewrite] : rewrites) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(m_folder.data());
        // The tail opens an object with 0x0A and then ends inside a number: the high bit of 0x83
        // says that another byte follows.
        const Bytes original = concat({ encoded(learner(1, "ANNA")), encoded(learner(2, "BEN")), { 0x0A, 0x83 } });
        writeBytes(learnerFile(), original);
        EXPECT_TRUE(rewrite(m_db));
        auto copies = filesStartingWith(m_folder.data(), "vum_students.dat.damaged-");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readBytes(copies[0]), original);
        RecordScan scan;
        decodeStudents(readBytes(learnerFile()), &scan);
        // The rewrite drops the two stray bytes, so they survive only in the copy.
        EXPECT_FALSE(scan.damaged);
    }
}

TEST_F(StoreSafetyTest, DamagedMarkFileAnswersTheWholeRecordsAndAddMarkKeepsTheOriginal)
{
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        std::filesystem::remove_all(m_folder.data());
        const Bytes whole = concat({ encoded(markRec(1, 100, 1e12)), encoded(markRec(1, 50, 1e12 + 1)) });
        const Bytes original = concat({ whole, damage.tail(encoded(markRec(1, 0, 1e12 + 2))) });
        writeBytes(markFile(), original);

        // (100 + 50) / 2 = 75. Counting the damaged third mark, whose score is 0, would give 50.
        EXPECT_EQ(m_db.get_overallaverage(1, 7), 75);
        m_db.gethistorymark(1, 7, 1);
        EXPECT_EQ(m_db._markhistory->size(), 2u);
        m_db.list_timestamps(1);
        // The two marks are one millisecond apart and share a single entry in the date list.
        EXPECT_EQ(m_db._datelist->size(), 1u);

        // The arguments after the two ids are score, num, denom, param3, level and timestamp.
        m_db.add_mark(1, 7, 0, 0, 0, 0, 1, 1e12 + 3);
        auto after = readBytes(markFile());
        // The new record takes the place of the damaged tail. Behind that tail it would be out of
        // reach, since decoding stops at the first bytes that are not a record.
        EXPECT_EQ(after, concat({ whole, encoded(markRec(1, 0, 1e12 + 3)) }));
        auto copies = filesStartingWith(m_folder.data(), "vum_profile.dat.damaged-");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readBytes(copies[0]), original);
        // The new 0 counts as a third mark: (100 + 50 + 0) / 3 = 50.
        EXPECT_EQ(m_db.get_overallaverage(1, 7), 50);
    }
}

TEST_F(StoreSafetyTest, AFileThatCannotBeReadIsNeverReplaced)
{
    // A link to itself exists but cannot be opened, even by root; a folder in the file's place
    // cannot be read either.
    using Make = void (*)(const std::filesystem::path&);
    // A relative link target is resolved from the link's own folder, so the bare file name makes
    // the link point to itself.
    const std::pair<const char*, Make> kinds[] = {
        { "link loop", [](const std::filesystem::path& p) { std::filesystem::create_symlink(p.filename(), p); } },
        { "folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); } },
    };
    for (auto [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        std::filesystem::remove_all(m_folder.data());
        // Creating a link does not create missing parent folders, so the data folder has to be
        // there first.
        std::filesystem::create_directories(m_folder.data());
        make(learnerFile());
        make(markFile());
        // symlink_status looks at the link itself; following the loop would fail instead of giving
        // a type.
        auto status = [](const std::filesystem::path& p) { return std::filesystem::symlink_status(p).type(); };
        const auto learnerType = status(learnerFile()), markType = status(markFile());

        EXPECT_EQ(m_db.studentexists("anna"), 65535);
        EXPECT_EQ(m_db.list_students(), "");
        // An unreadable file counts as one without learners, so the id answered is 1 although
        // nothing gets stored. The calls below that look for learner 1 therefore find nobody.
        EXPECT_EQ(m_db.add_student("anna"), 1);
        EXPECT_FALSE(m_db.remove_student(1));
        EXPECT_FALSE(m_db.update_level(1, 1, 1));
        EXPECT_FALSE(m_db.update_WPM(1, 1));
        EXPECT_EQ(m_db.get_WPM(1), -1);
        m_db.add_mark(1, 1, 50, 1, 2, 3, 1, 1e12);
        m_db.list_timestamps(1);
        // The list stays unset here, which tells an unreadable mark file from one that was read.
        EXPECT_FALSE(m_db._datelist.has_value());
        EXPECT_EQ(m_db.get_overallaverage(1, 1), 0);

        EXPECT_EQ(status(learnerFile()), learnerType);
        EXPECT_EQ(status(markFile()), markType);
        // The dot at the end of the prefix leaves out the file itself and catches any sibling
        // named after it, a damaged copy included.
        EXPECT_TRUE(filesStartingWith(m_folder.data(), "vum_students.dat.").empty());
        EXPECT_TRUE(filesStartingWith(m_folder.data(), "vum_profile.dat.").empty());
    }
}

TEST_F(StoreSafetyTest, AFileWithoutReadPermissionIsNeverReplaced)
{
    m_db.add_student("anna");
    const Bytes before = readBytes(learnerFile());
    std::filesystem::permissions(learnerFile(), std::filesystem::perms::none);
    // Root can read a file whatever its permission bits say, so opening it is the only sure check.
    // If it opens, the expectations below do not apply.
    if (int fd = ::open(learnerFile().c_str(), O_RDONLY); fd >= 0) {
        ::close(fd);
        std::filesystem::permissions(learnerFile(), std::filesystem::perms::owner_all);
        GTEST_SKIP() << "permissions do not stop this user from reading";
    }
    // ANNA already has id 1, but her record cannot be read, so the numbering starts from nothing.
    // The byte comparison at the end shows that BEN was not written.
    EXPECT_EQ(m_db.add_student("ben"), 1);
    EXPECT_FALSE(m_db.remove_student(1));
    std::filesystem::permissions(learnerFile(), std::filesystem::perms::owner_all);
    EXPECT_EQ(readBytes(learnerFile()), before);
}

TEST_F(StoreSafetyTest, AnyBytesInTheFilesGiveAnswers)
{
    // Records with a byte changed here and there: every operation returns, and the sanitizer build
    // checks that none reads outside its bytes.
    const Bytes learners = concat({ encoded(learner(1, "ANNA")), encoded(learner(2, "BEN")) });
    const Bytes marks = concat({ encoded(markRec(1, 100, 1e12)), encoded(markRec(2, 50, 2e12)) });
    // The standard fixes the output of mt19937 for a given seed, so a failing round comes back
    // with the same bytes on the next run.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        Bytes l = learners, m = marks;
        for (int i = 0; i < 3; ++i) {
            // Since C++17 the right side of an assignment is evaluated first, so the new value is
            // drawn before the position. Positions may repeat, so a round changes at most three
            // bytes in each file.
            l[random() % l.size()] = static_cast<std::uint8_t>(random());
            m[random() % m.size()] = static_cast<std::uint8_t>(random());
        }
        std::filesystem::remove_all(m_folder.data());
        writeBytes(learnerFile(), l);
        writeBytes(markFile(), m);
        m_db.studentexists("ANNA");
        m_db.list_students();
        m_db.get_student_name(1);
        m_db.get_WPM(1);
        m_db.list_timestamps(1);
        m_db.gethistorymark(1, 7, 1);
        // Read as milliseconds since 1970, the first mark's 1e12 falls on 9 September 2001 in UTC,
        // so this query and the next can match it.
        m_db.get_dayexercises_lev(1, 7, 9, 9, 2001, 1);
        m_db.get_monthaverage(1, 7, 9, 2001);
        m_db.update_WPM(1, 90);
        m_db.add_student("CARL");
        m_db.add_mark(1, 7, 1, 1, 1, 1, 1, 1);
        // A changed byte may still decode, only to another value, so the contents are not checked.
        // What must hold is that both files decode to the end after the writes above.
        RecordScan scan;
        decodeStudents(readBytes(learnerFile()), &scan);
        EXPECT_FALSE(scan.damaged);
        decodeProfiles(readBytes(markFile()), &scan);
        EXPECT_FALSE(scan.damaged);
    }
}

// A writer killed at random moments while it adds learners and marks: after every kill both files
// decode to the end, and every record whose call had returned is there, in order.
TEST_F(StoreSafetyTest, AWriterKilledAtAnyMomentLosesNothingCommitted)
{
    // The seed fixes the delays but not how far the child gets in them, so runs differ.
    std::mt19937 random(2024);
    // Kept across rounds because the folder is never wiped here: each child continues the files
    // its predecessor left.
    std::size_t committedLearners = 0, committedMarks = 0;
    for (int round = 0; round < 30; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // The child goes on from what is stored; it reports each call that returned.
            StudentDatabase db = makeStore();
            // Called for its side effect: it fills _studentlist, which the next line counts.
            db.list_students();
            // Two counters are needed because a kill between add_student and add_mark leaves one
            // learner more than marks. With 5 learners and 4 marks, the next child starts at 5 and
            // 4.
            int next = static_cast<int>(db._studentlist->size());
            int nextMark = static_cast<int>(decodeProfiles(readBytes(markFile())).size());
            // The loop has no exit, so the child never returns into the test runner; only the kill
            // ends it.
            for (;; ++next, ++nextMark) {
                int id = db.add_student("learner " + std::to_string(next));
                char done = 'L';
                (void)!::write(pipeFds[1], &done, 1);
                // param3 carries the mark's position in the file, which the parent checks later.
                db.add_mark(id, 7, next, 1, 1, nextMark, 1, 1e12 + nextMark);
                done = 'M';
                (void)!::write(pipeFds[1], &done, 1);
            }
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        char reports[4096];
        ssize_t got;
        // read returns 0 only once no write end is open. The parent has closed its own and the
        // child's went with the process, so this ends instead of blocking. Bytes already in the
        // pipe outlive the child.
        while ((got = ::read(pipeFds[0], reports, sizeof reports)) > 0) {
            for (ssize_t i = 0; i < got; ++i)
                ++(reports[i] == 'L' ? committedLearners : committedMarks);
        }
        ::close(pipeFds[0]);

        RecordScan scan;
        auto learners = decodeStudents(readBytes(learnerFile()), &scan);
        ASSERT_FALSE(scan.damaged) << "round " << round;
        auto marks = decodeProfiles(readBytes(markFile()), &scan);
        ASSERT_FALSE(scan.damaged) << "round " << round;
        // A call may have finished its write without living to report it.
        ASSERT_GE(learners.size(), committedLearners);
        // One more at most: each call is reported before the next of its kind starts.
        ASSERT_LE(learners.size(), committedLearners + 1);
        ASSERT_GE(marks.size(), committedMarks);
        ASSERT_LE(marks.size(), committedMarks + 1);
        for (std::size_t i = 0; i < learners.size(); ++i) {
            // Ids count from 1 and names from 0, so the first learner is id 1, LEARNER 0. A lost,
            // doubled or reordered record breaks the match.
            ASSERT_EQ(learners[i].id, static_cast<int>(i) + 1);
            ASSERT_EQ(learners[i].name, "LEARNER " + std::to_string(i));
        }
        for (std::size_t i = 0; i < marks.size(); ++i)
            ASSERT_EQ(marks[i].param3, static_cast<int>(i));
        // An unreported record stays in the file, so the next round has to start from the real
        // count; otherwise such extras would add up past the limit of one.
        committedLearners = learners.size();
        committedMarks = marks.size();
    }
    // A copy here would mean that some child had found a damaged file when it started writing.
    EXPECT_TRUE(filesStartingWith(m_folder.data(), "vum_students.dat.damaged-").empty());
    EXPECT_TRUE(filesStartingWith(m_folder.data(), "vum_profile.dat.damaged-").empty());
    // Guards against a run in which every child died before storing a mark, which would pass the
    // checks above without showing anything.
    EXPECT_GT(committedMarks, 0u);
}
