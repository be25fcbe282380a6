/*
 * Stands in for the host so a test can drive a module and then compare the ordered text lines its
 * calls left in one list. Requests that act append to that list, while queries answer from fixed
 * or stored values. The student number set by the module is kept, so a later query returns it.
 */
#pragma once

#include "platform/Shape.h"
#include "vk/HostInterface.h"
#include "vk/StudentDatabase.h"

#include <string>
#include <vector>

namespace names::test {

// A host that does nothing but write down what a module asked of it, one line per call
// ("setStudentID 3", "loadmenu a", "goback LOGINPAGE", "mutemusic").
class FakeHost final : public platform::Sprite, public vk::HostInterface {
public:
    explicit FakeHost(std::string contentFolder)
        : m_contentFolder(std::move(contentFolder))
    {
    }

    std::vector<std::string> calls;
    // The calls that change something, without the queries.
    std::vector<std::string> actions() const
    {
        // Copies in call order and drops exact matches only, so "assetsnativepath", "mutemusic"
        // gives just "mutemusic".
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c != "assetsnativepath")
                out.push_back(c);
        return out;
    }

    void loadContentInfo() override { calls.push_back("loadContentInfo"); }
    void selectLanguage(const std::string& lang) override { calls.push_back("selectLanguage " + lang); }
    void setStudentID(int id) override
    {
        calls.push_back("setStudentID " + std::to_string(id));
        m_sid = id;
    }
    int getStudentID() const override { return m_sid; }
    std::string getlanguage() const override { return "a"; }
    std::string assetsnativepath() const override
    {
        // The one query that is logged; being const, it needs the cast to append, which is valid
        // only while the host object itself isn't declared const.
        const_cast<FakeHost*>(this)->calls.push_back("assetsnativepath");
        return m_contentFolder;
    }
    // Hands out the member itself, so changes made through the reference persist for this host's
    // lifetime and leave no line in calls.
    vk::StudentDatabase& dbase() override { return m_store; }
    // The five numbers are dropped, so a test can tell that a result was stored but not which.
    void storeResult(int, int, int, int, int) override { calls.push_back("storeResult"); }
    void mutemusic() override { calls.push_back("mutemusic"); }
    void unmutemusic() override { calls.push_back("unmutemusic"); }
    void loadmenu(const std::string& lang) override { calls.push_back("loadmenu " + lang); }
    void openprogram(int n) override { calls.push_back("openprogram " + std::to_string(n)); }
    void showreport() override { calls.push_back("showreport"); }
    void closeapp() override { calls.push_back("closeapp"); }
    void goback(const std::string& place) override { calls.push_back("goback " + place); }
    std::string modulespath(const std::string& name) override { return "modules/" + name; }
    bool moduleloadfrombytearray() const override { return false; }
    void loadswf(const std::string& path, int, bool) override { calls.push_back("loadswf " + path); }

private:
    std::string m_contentFolder;
    // Returned by getStudentID until setStudentID is first called.
    int m_sid = vk::StudentDatabase::kNoStudent;
    vk::StudentDatabase m_store { "vum_students.dat", "vum_profile.dat", 12 };
};

}
