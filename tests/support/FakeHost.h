#pragma once

#include "platform/Shape.h"
#include "vk/HostInterface.h"
#include "vk/StudentDatabase.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vk::test {

struct StoredResult {
    int sectionid, correct, total, level, elapsed;
    friend bool operator==(const StoredResult&, const StoredResult&) = default;
};

// The host as a loaded module sees it: a content folder, a language and a learner store, and a
// record of the results it was given and the places it was sent back to. The store keeps its
// files in `documents`, or in the content folder when none is given.
class FakeHost : public platform::Sprite, public vk::HostInterface {
public:
    explicit FakeHost(std::string contentFolder, std::string language = "a",
        std::optional<std::filesystem::path> documents = std::nullopt)
        : content(std::move(contentFolder))
        , language(std::move(language))
        , store("vum_students.dat", "vum_profile.dat", 12, documents ? *documents : std::filesystem::path(content))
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

} // namespace vk::test
