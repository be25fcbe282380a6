#pragma once

#include "activities/spelling/SpellingWords.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace spelling::test {

// Plays back the numbers it was given, then goes on with a seeded generator, so a test can fix
// the draws it cares about and leave the rest to chance.
inline Random scripted(std::vector<double> numbers, unsigned seed = 7)
{
    struct State {
        std::vector<double> numbers;
        std::size_t next = 0;
        std::mt19937 engine;
    };
    auto state = std::make_shared<State>(State { std::move(numbers), 0, std::mt19937(seed) });
    return [state] {
        if (state->next < state->numbers.size())
            return state->numbers[state->next++];
        return std::uniform_real_distribution<double>(0, 1)(state->engine);
    };
}

inline Random seeded(unsigned seed) { return scripted({}, seed); }

// The number that makes a draw of floor(r × size) pick `index`.
inline double pick(std::size_t index, std::size_t size) { return (double(index) + 0.5) / double(size); }

// A folder of its own for one test, removed afterwards.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vum-spelling-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            m_path = made;
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace spelling::test
