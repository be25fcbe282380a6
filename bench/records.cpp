// The learner records store on mark files of 1,000, 10,000 and 100,000 records: every call reads and
// decodes the whole file, so each should grow linearly with it.

#include "vk/StudentDatabase.h"
#include "vk/StudentDatabaseCodec.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace {

constexpr int kLearners = 5;
// Indexed by i / kLearners, so five neighbouring records, one per learner, share a section and the
// pairing repeats every 45 records.
constexpr int kSections[] = { 1, 2, 4, 5, 7, 9, 10, 11, 12 };
constexpr double kStart = 1672567200000.0; // 2023-01-01T10:00:00Z
// The leading 365.0 keeps the product in double; as an int, about 3.15e10 ms would overflow.
constexpr double kYear = 365.0 * 24 * 3600 * 1000;

// A documents folder holding a mark file of `count` records spread over one year: five learners,
// every exercise that stores marks, all three levels.
class MarkFile {
public:
    explicit MarkFile(int count)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vum-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so the pattern must be a writable string ending
        // in them.
        m_folder = mkdtemp(pattern.data());
        for (int i = 0; i < count; ++i) {
            vk::ProfileRec mark;
            // For example, record 52 gets learner 3, section 2 (52 / 5 = 10, 10 % 9 = 1), level 2
            // and 4 out of 5, a score of 80.
            mark.id = 1 + i % kLearners;
            mark.sectionid = kSections[(i / kLearners) % std::size(kSections)];
            mark.level = 1 + (i / 7) % 3;
            mark.num = i % 6;
            mark.denom = 5;
            mark.score = mark.num * 20.0;
            mark.param3 = 30000 + i % 1000;
            // Times rise evenly and stay below kStart + kYear; 1,000 records lie 8.76 hours apart.
            mark.timestamp = kStart + kYear * i / count;
            vk::encodeProfileRec(mark, m_bytes);
        }
        restore();
    }
    ~MarkFile()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    const std::filesystem::path& folder() const { return m_folder; }
    void restore() const
    {
        std::filesystem::create_directories(m_folder / "sotrel");
        // Truncating drops the marks appended since the last restore; the bytes encoded once in
        // the constructor are written back.
        std::ofstream out(m_folder / "sotrel" / "vum_profile.dat", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(m_bytes.data()), static_cast<std::streamsize>(m_bytes.size()));
    }

private:
    std::filesystem::path m_folder;
    std::vector<std::uint8_t> m_bytes;
};

const MarkFile& markFile(int count)
{
    // Each size is built on first use and shared by all benchmarks until exit. The pointer avoids
    // copies of MarkFile, whose destructor would delete the shared folder.
    static std::map<int, std::unique_ptr<MarkFile>> files;
    auto& file = files[count];
    if (!file)
        file = std::make_unique<MarkFile>(count);
    return *file;
}

vk::StudentDatabase store(const MarkFile& file)
{
    return vk::StudentDatabase("vum_students.dat", "vum_profile.dat", 12, file.folder());
}

void addMark(benchmark::State& state)
{
    const MarkFile& file = markFile(static_cast<int>(state.range(0)));
    auto db = store(file);
    for (auto _ : state) {
        // Each call appends to the file, so every round starts again from the same file.
        state.PauseTiming();
        file.restore();
        state.ResumeTiming();
        // Stamped later than every generated record, the last of which falls just short of a full
        // year.
        db.add_mark(1, 7, 80, 4, 5, 31000, 2, kStart + kYear);
    }
}

void listTimestamps(benchmark::State& state)
{
    auto db = store(markFile(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        db.list_timestamps(1);
        // The call leaves its result in a member; this keeps the compiler from discarding that
        // work.
        benchmark::DoNotOptimize(db._datelist);
    }
}

void historyMark(benchmark::State& state)
{
    auto db = store(markFile(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        db.gethistorymark(1, 7, 2);
        benchmark::DoNotOptimize(db._markhistory);
    }
}

void dayExercises(benchmark::State& state)
{
    auto db = store(markFile(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        db.get_dayexercises_lev(1, 7, 1, 7, 2023, 2);
        benchmark::DoNotOptimize(db._exercises);
    }
}

void monthAverage(benchmark::State& state)
{
    auto db = store(markFile(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(db.get_monthaverage(1, 7, 7, 2023));
}

void sizes(benchmark::internal::Benchmark* b)
{
    // The argument is the record count read through state.range(0). Only aggregates over the five
    // repetitions are printed.
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

}

BENCHMARK(addMark)->Apply(sizes);
BENCHMARK(listTimestamps)->Apply(sizes);
BENCHMARK(historyMark)->Apply(sizes);
BENCHMARK(dayExercises)->Apply(sizes);
BENCHMARK(monthAverage)->Apply(sizes);

// The zone must be set before any benchmark runs. POSIX signs are reversed: SAST-2 is two hours
// ahead of UTC, putting kStart at noon.
int main(int argc, char** argv)
{
    // A fixed zone, so that every run groups the same days.
    setenv("TZ", "SAST-2", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
