#pragma once

#include "platform/Fonts.h"
#include "platform/Harness.h"
#include "platform/LoaderThreads.h"
#include "platform/Module.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/SoundBackendRecorder.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "vk/HostInterface.h"
#include "vk/StudentDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace leestest {

struct StoredResult {
    int sectionid, correct, total, level, elapsed;
    friend bool operator==(const StoredResult&, const StoredResult&) = default;
};

// The host as the reading module sees it: a content folder, a language, and a record of the
// results it was given and the places it was sent back to.
class FakeHost : public platform::Sprite, public vk::HostInterface {
public:
    FakeHost(std::string contentFolder, std::string language)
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
class ReadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifndef VK_LEES_MODULE
        GTEST_SKIP() << "the reading module is not built";
#endif
    }

    void TearDown() override
    {
        platform::LoaderThreads::waitIdle();
        loader.reset();
        host.reset();
        harness.reset();
        std::filesystem::remove_all(folder);
    }

    void start(const std::string& lang, const std::string& sentences = kFiveSentences, bool recordings = true)
    {
#ifdef VK_LEES_MODULE
        static int run = 0;
        folder = std::filesystem::temp_directory_path()
            / ("vk-lees-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
        auto modules = folder / "modules" / "lees";
        std::filesystem::create_directories(modules);
        std::filesystem::create_directories(folder / "content");
        std::filesystem::copy_file(VK_LEES_MODULE, modules / "lees.so");
        if (!sentences.empty())
            std::ofstream(modules / ("sinne_" + lang + ".txt"), std::ios::binary) << sentences;

        harness = std::make_unique<platform::Harness>();
        registerFonts();
        platform::Runtime::instance().setFrameRate(40);
        platform::SoundMixer::backend();
        rec = platform::SoundMixer::recorder();
        ASSERT_NE(rec, nullptr);
        rec->setPlayMissingFiles(recordings);
        rec->setDefaultDuration(1000);

        host = std::make_shared<FakeHost>((folder / "content").string(), lang);
        harness->stage().addChild(host);
        loader = std::make_shared<platform::ModuleLoader>();
        host->addChild(loader);
        loader->load((modules / "lees.so").string());
        settle();
        ASSERT_TRUE(loader->content()) << "the reading module loads";
        advance(50);
        settle();
#endif
    }

    static void registerFonts()
    {
        static bool done = false;
        if (!done)
            platform::registerApplicationFonts(std::string(VK_TEST_APP_DIR) + "/fonts");
        done = true;
    }

    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            platform::LoaderThreads::waitIdle();
            harness->advance(0);
        }
    }
    void advance(double ms) { harness->advance(ms); }
    double now() { return platform::Runtime::instance().now(); }

    // Moves time on a frame at a time until `done` holds; false when it still does not after `limit`.
    bool advanceUntil(const std::function<bool()>& done, double limit = 60000)
    {
        for (double waited = 0; waited <= limit; waited += 25) {
            if (done())
                return true;
            advance(25);
        }
        return done();
    }

    platform::DisplayObjectContainer& activity() { return *loader->content(); }

    std::shared_ptr<platform::DisplayObject> find(
        const std::string& name, const platform::DisplayObjectContainer* from = nullptr)
    {
        if (!from)
            from = &activity();
        for (const auto& c : from->children()) {
            if (c->name() == name)
                return c;
            if (auto* sub = c->asContainer())
                if (auto hit = find(name, sub))
                    return hit;
        }
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> find(const std::string& name, const platform::DisplayObjectContainer* from = nullptr)
    {
        return std::dynamic_pointer_cast<T>(find(name, from));
    }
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

    // Taps the middle of an object as the child would.
    void tap(const std::shared_ptr<platform::DisplayObject>& o)
    {
        ASSERT_TRUE(o);
        auto b = o->getBounds(nullptr);
        harness->tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    void tapNamed(const std::string& name) { tap(find(name)); }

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

    // The last component of every file played, in order.
    std::vector<std::string> played()
    {
        std::vector<std::string> out;
        for (const auto& r : rec->records(platform::SoundRecord::Kind::Play))
            out.push_back(std::filesystem::path(r.file).filename().string());
        return out;
    }
    bool hasPlayed(const std::string& file)
    {
        auto files = played();
        return std::find(files.begin(), files.end(), file) != files.end();
    }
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

    std::filesystem::path folder;
    std::unique_ptr<platform::Harness> harness;
    platform::SoundBackendRecorder* rec = nullptr;
    std::shared_ptr<FakeHost> host;
    std::shared_ptr<platform::ModuleLoader> loader;
};

} // namespace leestest
