#pragma once

#include "support/ModuleFixture.h"
#include "support/TempFolder.h"

#include "platform/TextField.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace leestest {

using vk::test::FakeHost;
using vk::test::StoredResult;

// Five short sentences whose codes hold none of the others, so that a game draws all five; the
// last has its answers at its tenth and twelfth word.
inline const char* kFiveSentences = "T1 The cat sat on the mat. ~hen/cow/pig~ *cat* ^ran/hid/dug^ #sat#\r\n"
                                    "T2 A red bus went up the hill. ~big/old/new~ *red* ^car/van/cab^ #bus#\r\n"
                                    "T3 Dogs dig in the mud. ~cats/pigs/cows~ *dogs* ^sand/snow/rain^ #mud#\r\n"
                                    "T4 I can see a big ship. ~hop/run/sit~ *see* ^boat/raft/tent^ #ship#\r\n"
                                    "T5 One two three four five six seven eight nine ten eleven twelve. "
                                    "~six/two/one~ *ten* ^five/four/nine^ #twelve#\r\n";

// The reading module loaded by path beside its sentence file, the way the host loads it, into a
// fake host on a harness stage: a fresh runtime on a manual clock at the module's 40 frames a
// second and the recording sound back end, on which every narration lasts a second.
class ReadingTest : public vk::test::ModuleTest {
protected:
    void SetUp() override
    {
#ifndef VK_ACTIVITY_MODULE
        GTEST_SKIP() << "the reading module is not built";
#endif
        settleRounds = 3;
    }

    void start(const std::string& lang, const std::string& sentences = kFiveSentences, bool recordings = true)
    {
#ifdef VK_ACTIVITY_MODULE
        auto modules = installModule(folder.path(), "lees", VK_ACTIVITY_MODULE);
        std::filesystem::create_directories(folder.path() / "content");
        if (!sentences.empty())
            std::ofstream(modules / ("sinne_" + lang + ".txt"), std::ios::binary) << sentences;

        startHarness();
        rec->setPlayMissingFiles(recordings);
        rec->setDefaultDuration(1000);
        loadModule(modules / "lees.so", std::make_shared<FakeHost>((folder.path() / "content").string(), lang));
#endif
    }

    platform::DisplayObjectContainer& activity() { return root(); }

    platform::DisplayObjectContainer& page(const std::string& name) { return *find(name)->asContainer(); }
    std::shared_ptr<platform::DisplayObject> marker(const std::string& pageName, int number)
    {
        return find("h" + std::to_string(number), &page(pageName));
    }

    // The words a page shows, in order, joined with single spaces.
    std::string shown(const std::string& pageName)
    {
        std::string out;
        for (int i = 1; i <= 12; ++i) {
            auto w = find<platform::TextField>("w" + std::to_string(i), &page(pageName));
            if (w && w->visible() && !w->text().empty())
                out += (out.empty() ? "" : " ") + w->text();
        }
        return out;
    }

    // Start, then a level on the bar.
    void chooseLevel(int level)
    {
        tapNamed("startbut");
        advance(50);
        tapNamed("option" + std::to_string(level));
        advance(25);
    }

    bool visibleOnStage(const platform::DisplayObject& o)
    {
        for (const platform::DisplayObject* p = &o; p; p = p->parent())
            if (!p->visible())
                return false;
        return true;
    }

    // Whether the page beneath shows a box: the exercise has opened, on the first frame of its
    // turn.
    bool exerciseStarted()
    {
        for (int i = 1; i <= 12; ++i)
            if (visibleOnStage(*marker("sin_mc2", i)))
                return true;
        return false;
    }
    // Whether the exercise is open and the page has turned, so that its boxes can be tapped.
    bool exerciseOpen() { return !find("sin_mc")->visible() && exerciseStarted(); }

    std::vector<std::string> played() { return playedFiles(); }
    bool hasPlayed(const std::string& file) { return vk::test::played(*rec, file); }
    // How many plays of files whose name starts with `prefix` there were.
    int playCount(const std::string& prefix)
    {
        auto files = played();
        return int(
            std::count_if(files.begin(), files.end(), [&](const std::string& f) { return f.starts_with(prefix); }));
    }
    // When a file last started playing; -1 when it never did.
    double playedAt(const std::string& file)
    {
        double at = -1;
        for (const auto& r : rec->records(platform::SoundRecord::Kind::Play))
            if (std::filesystem::path(r.file).filename().string() == file)
                at = r.timeMs;
        return at;
    }

    vk::test::TempFolder folder { "vk-lees" };
};

} // namespace leestest
