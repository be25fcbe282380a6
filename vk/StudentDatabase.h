#pragma once

#include "platform/Export.h"
#include "vk/Records.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct FileContent;
struct RecordScan;

// The learner records store: the learners in the learner file and their results in the mark
// file, both in the learner-data folder of the documents folder. It keeps nothing between calls:
// every operation reads the file it needs and every change writes the whole file again, so any
// number of instances on the same files stay consistent. No operation fails towards its caller;
// faults are told in one line on stderr.
class VK_API StudentDatabase {
public:
    // The learner-data folder, relative to the documents folder.
    static constexpr std::string_view storedir = "sotrel/";

    // The section ids: the numbers by which mark records name the exercises.
    static constexpr int vum_lees_a = 1;
    static constexpr int vum_spelling_a = 2;
    static constexpr int vum_skrif_a = 3;
    static constexpr int vum_lees_e = 4;
    static constexpr int vum_spelling_e = 5;
    static constexpr int vum_skrif_e = 6;
    static constexpr int vum_denke = 7;
    static constexpr int vum_kreatief = 8;
    static constexpr int vum_geheue = 9;
    static constexpr int vum_wiskunde1 = 10;
    static constexpr int vum_wiskunde2 = 11;
    static constexpr int vum_wiskunde3 = 12;

    // The learner id that stands for no learner.
    static constexpr int kNoStudent = 65535;

    // Touches no file. Without `documentsFolder` the folder is defaultDocumentsFolder(), looked
    // up at every access.
    StudentDatabase(std::string datafile, std::string profile, int numsections,
        std::optional<std::filesystem::path> documentsFolder = std::nullopt);

    const std::string _studentdatafile;
    const std::string _profiledatafile;
    const int _num_sections;

    // Result lists; each is empty (nullopt) until the first call that fills it.
    std::optional<std::vector<StudentRec>> _studentlist;
    std::optional<std::vector<double>> _datelist;
    std::optional<std::vector<MarkData>> _markhistory;
    std::optional<std::vector<ExerciseData>> _exercises;

    // Learners.
    int studentexists(std::string_view namestr) const;
    int add_student(std::string_view namestr);
    std::string list_students();
    bool remove_student(int sid);
    bool remove_allstudents();
    std::string get_student_name(int sid);
    // The entry held in _studentlist (valid until it is refilled), or nullptr.
    StudentRec* get_student_info(int sid);
    bool update_level(int sid, int sectionid, int currlevel);
    bool update_WPM(int sid, int WPM);
    int get_WPM(int sid) const;

    // Marks.
    void add_mark(
        int sid, int sectionid, double mark, int points, int outof, int param3, int currlevel, double timestamp);
    void list_timestamps(int sid);
    void adddateinlist(double tempdate);
    void sort_datelist();
    void gethistorymark(int sid, int sectionid, int level);
    void get_dayexercises_lev(int sid, int sectionid, int day, int month, int year, int level);
    double get_dayaverage(int sid, int sectionid, int day, int month, int year) const;
    double get_monthaverage(int sid, int sectionid, int month, int year) const;
    double get_overallaverage(int sid, int sectionid) const;
    double get_dayaverage_lev(int sid, int sectionid, int day, int month, int year, int level) const;
    double get_monthaverage_lev(int sid, int sectionid, int month, int year, int level) const;
    double get_overallaverage_lev(int sid, int sectionid, int level) const;

    // The local calendar date of a time stamp (day 1 to 31, month 1 to 12, full year) by the
    // time-zone rules in force now, as the date questions above take it; nothing for a time
    // stamp that no date can have.
    struct LocalDate {
        int day = 0;
        int month = 0;
        int year = 0;
    };
    // Every mark record of the learner, in storing order, each with its local date, from one
    // reading of the mark file: for a reader that asks many questions of the same marks at once,
    // such as the report's log.
    struct DatedRec {
        ProfileRec rec;
        std::optional<LocalDate> date;
    };
    std::vector<DatedRec> get_markrecords(int sid) const;
    static std::optional<LocalDate> localdate(double timestamp);

    // Drops every "*" of a text.
    static std::string removeunwantedchars(std::string_view text);

    // The learner-data folder that the next operation uses.
    std::filesystem::path dataFolder() const;

private:
    struct LoadedStudents;

    std::filesystem::path filePath(const std::string& name) const;
    FileContent readfile(const std::string& name) const;
    bool writefile(const std::string& name, std::span<const std::uint8_t> bytes) const;
    void deletefile(const std::string& name) const;

    LoadedStudents loadStudents() const;
    // Replaces the learner file with `records`, unless the file could not be read or its damaged
    // bytes could not be kept aside first.
    void rewriteStudents(const LoadedStudents& loaded, const std::vector<StudentRec>& records) const;
    // Writes `record` behind the whole records of a file; damaged bytes are kept aside first.
    void appendRecord(const std::string& name, const FileContent& content, const RecordScan& scan,
        std::span<const std::uint8_t> record) const;
    // Says once per instance and state of a file that it holds bytes that are not records.
    void noteDamage(const std::string& name, const FileContent& content, const RecordScan& scan) const;
    // Answers true the first time a note is given, so that a fault is told once and not at every
    // one of the many calls that meet it.
    bool firstTimeNoted(std::string note) const;
    bool keepDamaged(const std::string& name, const FileContent& content, const RecordScan& scan) const;

    template <typename Filter> double average(int sid, int sectionid, Filter&& filter) const;
    template <typename Visit> void scanMarks(Visit&& visit) const;

    std::optional<std::filesystem::path> m_documentsFolder;
    bool m_validNames = true;
    mutable std::vector<std::string> m_notes;
};

}
