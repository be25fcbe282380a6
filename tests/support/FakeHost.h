#pragma once

#include "platform/Runtime.h"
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

// The host as a loaded module sees it: a content folder, a language, a learner and a learner
// store, and a record of what the module asked of it. Every call that asks for something (not the
// plain queries) is noted in `calls` as "name(argument)" with the runtime's time of the call; the
// results and the places it was sent back to are kept apart as well. The store keeps its files in
// `documents`, or in the content folder when none is given.
class FakeHost : public platform::Sprite, public vk::HostInterface {
public:
    struct Call {
        std::string what;
        double at;
    };

    explicit FakeHost(std::string contentFolder, std::string language = "a",
        std::optional<std::filesystem::path> documents = std::nullopt)
        : content(std::move(contentFolder))
        , language(std::move(language))
        , store("vum_students.dat", "vum_profile.dat", 12, documents ? *documents : std::filesystem::path(content))
    {
    }

    std::string content;
    std::string language;
    int studentID = 1;
    // What modulespath answers: "modules/" + name, unless a test points it elsewhere.
    std::string modulesFolder = "modules/";
    bool fromBytes = false;
    vk::StudentDatabase store;
    std::vector<StoredResult> results;
    std::vector<std::string> places;
    std::vector<Call> calls;
    // How often a module asked where the content is (a query, so not among the calls).
    mutable int contentAsked = 0;

    // The calls' names and arguments in order, without their times.
    std::vector<std::string> callNames() const
    {
        std::vector<std::string> names;
        for (const auto& c : calls)
            names.push_back(c.what);
        return names;
    }

    void loadContentInfo() override { note("loadContentInfo()"); }
    void selectLanguage(const std::string& lang) override { note("selectLanguage(" + lang + ")"); }
    void setStudentID(int id) override
    {
        studentID = id;
        note("setStudentID(" + std::to_string(id) + ")");
    }
    int getStudentID() const override { return studentID; }
    std::string getlanguage() const override { return language; }
    std::string assetsnativepath() const override
    {
        ++contentAsked;
        return content;
    }
    vk::StudentDatabase& dbase() override { return store; }
    void storeResult(int sectionid, int correct, int total, int level, int elapsed) override
    {
        results.push_back({ sectionid, correct, total, level, elapsed });
        note("storeResult(" + std::to_string(sectionid) + ")");
    }
    void mutemusic() override { note("mutemusic()"); }
    void unmutemusic() override { note("unmutemusic()"); }
    void loadmenu(const std::string& lang) override { note("loadmenu(" + lang + ")"); }
    void openprogram(int n) override { note("openprogram(" + std::to_string(n) + ")"); }
    void showreport() override { note("showreport()"); }
    void closeapp() override { note("closeapp()"); }
    void goback(const std::string& place) override
    {
        places.push_back(place);
        note("goback(" + place + ")");
    }
    std::string modulespath(const std::string& name) override { return modulesFolder + name; }
    bool moduleloadfrombytearray() const override { return fromBytes; }
    void loadswf(const std::string& path, int fps, bool) override
    {
        note("loadswf(" + path + ", " + std::to_string(fps) + ")");
    }

private:
    void note(std::string what) { calls.push_back({ std::move(what), platform::Runtime::instance().now() }); }
};

} // namespace vk::test
