#include "vk/ActivityRegistry.h"

#include "vk/StudentDatabase.h"

namespace vk {

namespace {

using DB = StudentDatabase;

constexpr int kActivityFps = 40;
constexpr int kMathsMenuFps = 60;
// Reading and spelling speak a lot: their music stays quieter still.
constexpr double kSpeakingMusic = 0.05;
constexpr double kActivityMusic = 0.15;

// Sorted by house.
constexpr ActivityEntry kActivities[] = {
    { 1, "lees/lees", kActivityFps, kSpeakingMusic, DB::vum_lees_a, DB::vum_lees_e, { 45, 180, 387, 544, 0, -700 } },
    { 2, "spelling/spelling", kActivityFps, kSpeakingMusic, DB::vum_spelling_a, DB::vum_spelling_e,
        { 469, 168, 310, 512, -565, -650 } },
    { 3, "denke/denke", kActivityFps, kActivityMusic, DB::vum_denke, DB::vum_denke,
        { 809, 205, 391, 432, -1500, -550 } },
    { 4, "kreatief/kreatief", kActivityFps, kActivityMusic, 0, 0, { 1283, 208, 398, 328, -2550, -250 } },
    { 5, "geheue/geheue", kActivityFps, kActivityMusic, DB::vum_geheue, DB::vum_geheue,
        { 1739, 192, 455, 392, -3250, -350 } },
    // The maths menu stores nothing itself: its three games store sections 10 to 12.
    { 6, "wiskunde/wiskunde", kMathsMenuFps, kActivityMusic, 0, 0, { 2248, 73, 435, 560, -4170, -550 } },
};

} // namespace

std::span<const ActivityEntry> activities() { return kActivities; }

const ActivityEntry* activityForHouse(int house)
{
    for (const auto& a : kActivities)
        if (a.house == house)
            return &a;
    return nullptr;
}

} // namespace vk
