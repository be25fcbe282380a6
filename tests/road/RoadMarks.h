#pragma once

#include "vk/Records.h"
#include "vk/StudentDatabase.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace road {

// One mark record as the store gives it back, with the section and level it was found under.
struct StoredMark {
    int section = 0;
    int level = 0;
    double score = 0;
    double timestamp = 0;
    vk::ExerciseData exercise;
};

// Every mark of learner `sid`, over every section and level, decoded by the store itself. A road
// plays each game once a day, so the day's exercises of a section and level are that one game.
inline std::vector<StoredMark> marksOf(vk::StudentDatabase& db, int sid)
{
    std::vector<StoredMark> marks;
    for (int section = 1; section <= 12; ++section) {
        for (int level = 1; level <= 3; ++level) {
            db.gethistorymark(sid, section, level);
            for (const vk::MarkData& m : db._markhistory.value_or(std::vector<vk::MarkData> {})) {
                StoredMark mark { section, level, m.mark, m.timestamp, {} };
                // The day's exercises give the counts and the time of the same record.
                std::time_t seconds = std::time_t(m.timestamp / 1000);
                std::tm local {};
                localtime_r(&seconds, &local);
                db.get_dayexercises_lev(sid, section, local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, level);
                auto exercises = db._exercises.value_or(std::vector<vk::ExerciseData> {});
                EXPECT_EQ(exercises.size(), 1u) << "one exercise of section " << section << " on the day of the mark";
                if (!exercises.empty())
                    mark.exercise = exercises.front();
                marks.push_back(mark);
            }
        }
    }
    return marks;
}

} // namespace road
