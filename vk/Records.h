#pragma once

#include <limits>
#include <string>
#include <vector>

namespace vk {

// The plain records of the learner records store. Like every record of the store, a new one holds
// 0 in its int fields, NaN in its real fields, no name and empty lists.

// One entry per section of a learner record; entry k belongs to section id k + 1.
struct SectionRec {
    int level = 0;
    std::vector<int> levelcount;
};

// One learner, as stored in the learner file.
struct StudentRec {
    int id = 0;
    std::string name;
    int lastlevel = 0;
    int wpm = 0;
    std::vector<SectionRec> sections;
};

// One stored result, as stored in the mark file.
struct ProfileRec {
    int id = 0;
    double timestamp = std::numeric_limits<double>::quiet_NaN();
    double score = std::numeric_limits<double>::quiet_NaN();
    int level = 0;
    int num = 0;
    int denom = 0;
    int param3 = 0;
    int sectionid = 0;
};

// One entry of a learner's mark history.
struct MarkData {
    double mark = std::numeric_limits<double>::quiet_NaN();
    double timestamp = std::numeric_limits<double>::quiet_NaN();
};

// One exercise of a learner's day.
struct ExerciseData {
    double score = std::numeric_limits<double>::quiet_NaN();
    int num = 0;
    int denom = 0;
    int param3 = 0;
};

}
