/*
 * Answers a module's host calls without an application behind them, so that a test can read
 * afterwards what the module asked for. Requests end up in note, which appends the call's text and
 * the runtime clock's time to one list, so order and timing can both be checked. Queries return
 * fixed or preset values and leave no line in that list.
 */
#pragma once

#include "platform/Module.h"
#include "platform/Runtime.h"
#include "platform/Shape.h"
#include "vk/HostInterface.h"
#include "vk/StudentDatabase.h"

#include <memory>
#include <string>
#include <vector>

// The root of a module's display tree in tests: it answers the host interface and keeps a line
// for every call a module makes, with the time of the call.
class FakeHost : public platform::Sprite, public vk::HostInterface {
public:
    struct Call {
        std::string what;
        double at;
    };

    explicit FakeHost(std::string contentFolder = "/nonexistent/content")
        : m_content(std::move(contentFolder))
        , m_db("vum_students.dat", "vum_profile.dat", 12)
    {
    }

    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<std::string> callNames() const
    {
        std::vector<std::string> names;
        for (auto& c : m_calls)
            names.push_back(c.what);
        return names;
    }
    void clearCalls() { m_calls.clear(); }

    void loadContentInfo() override { note("loadContentInfo"); }
    // The language is written down but not taken over, so getlanguage keeps answering what
    // m_language holds.
    void selectLanguage(const std::string& lang) override { note("selectLanguage(" + lang + ")"); }
    // Kept as text alone: getStudentID goes on answering 65535 whatever is set here.
    void setStudentID(int id) override { note("setStudentID(" + std::to_string(id) + ")"); }
    int getStudentID() const override { return 65535; }
    std::string getlanguage() const override { return m_language; }
    std::string assetsnativepath() const override { return m_content; }
    vk::StudentDatabase& dbase() override { return m_db; }
    // The five numbers are dropped, so a test can check that and when a result was stored, but not
    // its values.
    void storeResult(int, int, int, int, int) override { note("storeResult"); }
    void mutemusic() override { note("mutemusic"); }
    void unmutemusic() override { note("unmutemusic"); }
    void loadmenu(const std::string& lang) override { note("loadmenu(" + lang + ")"); }
    void openprogram(int n) override { note("openprogram(" + std::to_string(n) + ")"); }
    void showreport() override { note("showreport"); }
    void closeapp() override { note("closeapp"); }
    void goback(const std::string& place) override { note("goback(" + place + ")"); }
    std::string modulespath(const std::string& name) override { return "modules/" + name; }
    bool moduleloadfrombytearray() const override { return false; }
    void loadswf(const std::string& path, int, bool) override { note("loadswf(" + path + ")"); }

    // Public, so that a test can choose the answer of getlanguage before the module asks.
    std::string m_language = "e";

private:
    void note(std::string what) { m_calls.push_back({ std::move(what), platform::Runtime::instance().now() }); }

    std::string m_content;
    vk::StudentDatabase m_db;
    std::vector<Call> m_calls;
};
