#pragma once

#include "platform/Fonts.h"
#include "platform/Library.h"
#include "platform/Shape.h"
#include "platform/Sound.h"
#include "platform/SoundBackendRecorder.h"
#include "vk/FrameLibrary.h"
#include "vk/HostInterface.h"
#include "vk/StudentDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace frametest {

// A folder of its own for one test, gone afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir()
    {
        static int n = 0;
        path = std::filesystem::temp_directory_path()
            / ("vk-frame-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string str() const { return path.string(); }
};

struct StoredResult {
    int sectionid, correct, total, level, elapsed;
    friend bool operator==(const StoredResult&, const StoredResult&) = default;
};

// The host as a module sees it, keeping what it was asked.
class FakeHost : public platform::Sprite, public vk::HostInterface {
public:
    explicit FakeHost(std::string contentFolder, std::string language = "a")
        : content(std::move(contentFolder))
        , language(std::move(language))
        , store("vum_students.dat", "vum_profile.dat", 12, std::filesystem::path(content))
    {
    }

    std::string content;
    std::string language;
    vk::StudentDatabase store;
    std::vector<StoredResult> results;
    std::vector<std::string> places;

    void loadContentInfo() override { }
    void selectLanguage(const std::string&) override { }
    void setStudentID(int) override { }
    int getStudentID() const override { return 1; }
    std::string getlanguage() const override { return language; }
    std::string assetsnativepath() const override { return content; }
    vk::StudentDatabase& dbase() override { return store; }
    void storeResult(int sectionid, int correct, int total, int level, int elapsed) override
    {
        results.push_back({ sectionid, correct, total, level, elapsed });
    }
    void mutemusic() override { }
    void unmutemusic() override { }
    void loadmenu(const std::string&) override { }
    void openprogram(int) override { }
    void showreport() override { }
    void closeapp() override { }
    void goback(const std::string& place) override { places.push_back(place); }
    std::string modulespath(const std::string& name) override { return "modules/" + name; }
    bool moduleloadfrombytearray() const override { return false; }
    void loadswf(const std::string&, int, bool) override { }
};

// The fonts the build lays out in the application folder, so text measures as it will on the
// child's screen.
inline void registerTestFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    std::string appFonts = std::string(VK_TEST_APP_DIR) + "/fonts";
    if (std::filesystem::is_directory(appFonts) && platform::registerApplicationFonts(appFonts))
        return;
    for (const char* folder : { "/usr/share/fonts/truetype/andika", "/usr/share/fonts/truetype/liberation",
             "/usr/share/fonts/truetype/dejavu" })
        platform::registerApplicationFonts(folder);
}

// The recording sound back end of the test's runtime, playing files that are not there as if
// they were, so that narration ends on time without recordings.
inline platform::SoundBackendRecorder& recorder()
{
    platform::SoundMixer::backend();
    auto* r = platform::SoundMixer::recorder();
    EXPECT_NE(r, nullptr) << "tests run on the recording back end";
    static platform::SoundBackendRecorder none;
    if (!r)
        return none;
    r->setPlayMissingFiles(true);
    return *r;
}

// The last component of every file started, in order.
inline std::vector<std::string> playedFiles(const platform::SoundBackendRecorder& r)
{
    std::vector<std::string> out;
    for (const auto& rec : r.records(platform::SoundRecord::Kind::Play))
        out.push_back(std::filesystem::path(rec.file).filename().string());
    return out;
}

inline bool played(const platform::SoundBackendRecorder& r, const std::string& file)
{
    auto files = playedFiles(r);
    return std::find(files.begin(), files.end(), file) != files.end();
}

// A library with the frame's symbols, as an activity module's own would be.
inline platform::Library& frameLibrary()
{
    static platform::Library library("frame-test");
    static bool registered = false;
    if (!registered) {
        vk::registerFrameLibrary(library);
        registered = true;
    }
    return library;
}

} // namespace frametest
