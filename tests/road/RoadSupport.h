#pragma once

#include "platform/Files.h"
#include "support/TempFolder.h"
#include "vk/AssetDownloader.h"
#include "vk/ContentInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace road {

namespace fs = std::filesystem;

inline const fs::path kAppDir = VK_TEST_APP_DIR;
inline const fs::path kVum = VK_ROAD_VUM;
inline const fs::path kScripts = VK_ROAD_SCRIPTS;
inline const fs::path kShots = VK_ROAD_SCREENSHOTS;
// The installed content folder, relative to the documents folder.
inline const std::string kContentFolder = "Android/data/air.com.kestrum.tavio.vum/files/";
// The longest a road may take before it is taken as hung; a road runs in a few seconds.
constexpr auto kRoadLimit = std::chrono::seconds(90);

inline std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            out.push_back(line);
    return out;
}

// The pieces of tests/road/scripts joined into one script, in order.
inline std::string script(std::initializer_list<const char*> pieces)
{
    std::string text;
    for (const char* piece : pieces) {
        std::string part = readText(kScripts / (std::string(piece) + ".txt"));
        EXPECT_FALSE(part.empty()) << "the script piece " << piece << " is missing";
        text += part;
        if (!text.empty() && text.back() != '\n')
            text += '\n';
    }
    return text;
}

// The number of the line right after the first line that reads `marker`; 0 when there is none.
inline int lineAfter(const std::string& text, const std::string& marker)
{
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line == marker)
            return number + 1;
    }
    return 0;
}

// A child process started with posix_spawn; its output goes to files or a pipe.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }

    // Starts `argv` with the environment of this process plus `extra` ("NAME=value"). Standard
    // output goes to `out` (or a pipe when empty), standard error to `err`.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& extra, const fs::path& out,
        const fs::path& err)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            std::string name = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const auto& x : extra)
                replaced = replaced || x.substr(0, x.find('=')) == name;
            if (!replaced)
                env.push_back(entry);
        }
        env.insert(env.end(), extra.begin(), extra.end());

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        int pipeFds[2] = { -1, -1 };
        if (out.empty()) {
            if (pipe(pipeFds) != 0)
                return false;
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
            posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
            posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

        std::vector<char*> args, envp;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const auto& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        int rc = posix_spawn(&m_pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (pipeFds[1] >= 0)
            close(pipeFds[1]);
        m_pipe = pipeFds[0];
        if (rc != 0) {
            m_pid = -1;
            return false;
        }
        return true;
    }

    // The first line the child writes on its standard output (a pipe), waiting `limit` at most.
    std::optional<std::string> firstLine(std::chrono::milliseconds limit)
    {
        std::string line;
        auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            pollfd p { m_pipe, POLLIN, 0 };
            if (poll(&p, 1, 50) <= 0)
                continue;
            char c;
            if (read(m_pipe, &c, 1) != 1)
                return std::nullopt;
            if (c == '\n')
                return line;
            line += c;
        }
        return std::nullopt;
    }

    // Waits for the child's end, `limit` at most (then it is killed); its exit code, or -signal.
    std::optional<int> wait(std::chrono::milliseconds limit)
    {
        auto until = std::chrono::steady_clock::now() + limit;
        while (m_pid > 0) {
            int status = 0;
            pid_t r = waitpid(m_pid, &status, WNOHANG);
            if (r == m_pid) {
                m_pid = -1;
                if (WIFEXITED(status))
                    return WEXITSTATUS(status);
                return -WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() >= until) {
                stop();
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::nullopt;
    }

    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
        if (m_pipe >= 0)
            close(m_pipe);
        m_pipe = -1;
    }

private:
    pid_t m_pid = -1;
    int m_pipe = -1;
};

// What a scripted run of the application left behind.
struct RoadRun {
    std::optional<int> exitCode;
    std::string errors;
};

// Runs the application headless on `scriptText` with `documents` as its documents folder,
// writing its screenshots into `shots`.
inline RoadRun runScript(const fs::path& work, const std::string& name, const std::string& scriptText,
    const fs::path& documents, const fs::path& shots, const fs::path& appDir = kAppDir,
    const std::vector<std::string>& env = {})
{
    fs::create_directories(shots);
    fs::path scriptFile = work / (name + ".txt");
    writeText(scriptFile, scriptText);
    std::vector<std::string> extra { "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy" };
    extra.insert(extra.end(), env.begin(), env.end());
    Child child;
    fs::path errors = work / (name + ".stderr");
    bool started = child.start({ kVum.string(), "--app-dir", appDir.string(), "--documents-dir", documents.string(),
                                   "--script", scriptFile.string(), "--screenshots", shots.string() },
        extra, work / (name + ".stdout"), errors);
    EXPECT_TRUE(started) << "cannot start " << kVum;
    RoadRun run;
    if (started)
        run.exitCode = child.wait(kRoadLimit);
    run.errors = readText(errors);
    return run;
}

// The lines of a run's standard error that are not expected there: the driver names the step in
// which the application exited, and a test may allow lines that start with one of `allowed`.
// Everything else is a fault, a sound that cannot be played included (before the content is
// installed, the name screen and the menu play theirs from the application folder).
inline std::vector<std::string> unexpectedErrors(const RoadRun& run, const std::vector<std::string>& allowed = {})
{
    std::vector<std::string> out;
    for (const auto& line : lines(run.errors)) {
        bool expected
            = line.starts_with("vum: ") && line.find(": the application exited with code ") != std::string::npos;
        for (const auto& prefix : allowed)
            expected = expected || line.starts_with(prefix);
        if (!expected)
            out.push_back(line);
    }
    return out;
}

// A fresh work folder per test with a documents folder in it; removed afterwards.
class RoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        temp = std::make_unique<vk::test::TempFolder>("vk-road");
        work = temp->path();
        documents = work / "documents";
        fs::create_directories(documents);
        info = vk::parseContentInfo(readText(kAppDir / "contentinfo_afr.cif"));
        // Only this run's pictures stay in the test's screenshot folder.
        fs::remove_all(shots());
    }
    void TearDown() override { temp.reset(); }

    // The screenshots of this test go to a folder named after it.
    fs::path shots() const { return kShots / ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    fs::path contentFolder() const { return documents / kContentFolder; }
    fs::path copiedArchive() const { return documents / info.zipfile; }

    // The installation marker as the installer reads it.
    std::string installationStatus() const
    {
        platform::setDocumentsDirectoryPath(documents.string());
        return vk::AssetDownloader::readStatus(kContentFolder, (work / "no-system-folder").string(), info.contentid);
    }

    std::unique_ptr<vk::test::TempFolder> temp;
    fs::path work;
    fs::path documents;
    vk::ContentInfo info;
};

} // namespace road
