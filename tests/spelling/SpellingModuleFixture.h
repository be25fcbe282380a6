#pragma once

#include "spelling/SpellingTestSupport.h"

#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Harness.h"
#include "platform/LoaderThreads.h"
#include "platform/Module.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/SoundBackendRecorder.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "vk/ActivityModule.h"
#include "vk/HostInterface.h"
#include "vk/StudentDatabase.h"
#include "vk/navigateBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace spelling::test {

struct StoredResult {
    int sectionid, correct, total, level, elapsed;
    friend bool operator==(const StoredResult&, const StoredResult&) = default;
};

// The host as the module sees it, keeping what it was asked.
class FakeHost : public platform::Sprite, public vk::HostInterface {
public:
    FakeHost(std::string contentFolder, std::string language, const std::filesystem::path& documents)
        : content(std::move(contentFolder))
        , language(std::move(language))
        , store("vum_students.dat", "vum_profile.dat", 12, documents)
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

// The real spelling module, loaded by path the way the host loads an activity, into a fake host
// on a harness stage: a fresh runtime on a manual clock at the activity's 40 frames a second, the
// recording sound back end and a documents folder of its own. The content folder is the one the
// build made (pictures, recordings); the module file is copied beside a word list of the test's.
class SpellingModuleTest : public ::testing::Test {
protected:
    static constexpr double kStep = 25; // one display frame at 40 per second

    void TearDown() override
    {
        platform::LoaderThreads::waitIdle();
        loader.reset();
        host.reset();
        harness.reset();
        platform::setDocumentsDirectoryPath("");
    }

    // Loads the module for `lang` with `wordlist` beside it (none: no list at all).
    void start(const std::string& lang, const std::optional<std::string>& wordlist = std::string("kat,hen,vos,uil,ram"),
        const std::string& contentFolder = VK_TEST_CONTENT_STAGE)
    {
        harness = std::make_unique<platform::Harness>();
        registerFonts();
        platform::Runtime::instance().setFrameRate(40);
        platform::setDocumentsDirectoryPath(documents.path().string());
        platform::SoundMixer::backend();
        rec = platform::SoundMixer::recorder();
        ASSERT_NE(rec, nullptr) << "tests run on the recording back end";
        rec->setPlayMissingFiles(true);
        // The narrations the flow waits for, at lengths the tests can count on.
        for (const char* file : { "4_look carefully.mp3", "4_kyk nou mooi.mp3", "4_correct letter.mp3",
                 "4_correct letters.mp3", "4_kliek op korrekte letter.mp3", "4_kliek op korrekte letters.mp3" })
            rec->setDuration(file, kInstructionMs);

        auto folder = modules.path() / "modules" / "spelling";
        std::filesystem::create_directories(folder);
        auto module = folder / "spelling.so";
        if (!std::filesystem::exists(module))
            std::filesystem::copy_file(std::string(VK_TEST_CONTENT_STAGE) + "/modules/spelling/spelling.so", module);
        if (wordlist)
            writeFile(folder / ("wordlist_" + lang + ".txt"), *wordlist);

        host = std::make_shared<FakeHost>(contentFolder, lang, documents.path());
        harness->stage().addChild(host);
        loader = std::make_shared<platform::ModuleLoader>();
        host->addChild(loader);
        loader->load(module.string());
        settle();
        ASSERT_TRUE(loader->content()) << "the spelling module loads";
        advance(50);
        settle();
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
        for (int i = 0; i < 2; ++i) {
            platform::LoaderThreads::waitIdle();
            harness->advance(0);
        }
    }
    void advance(double ms) { harness->advance(ms); }
    // Moves time on a frame at a time until `done` holds; false when it still does not after `maxMs`.
    bool advanceUntil(const std::function<bool()>& done, double maxMs = 60000)
    {
        for (double t = 0; t <= maxMs; t += kStep) {
            if (done())
                return true;
            advance(kStep);
            platform::LoaderThreads::waitIdle();
        }
        return done();
    }

    vk::ActivityModule& activity()
    {
        auto* a = dynamic_cast<vk::ActivityModule*>(loader->content().get());
        EXPECT_NE(a, nullptr);
        return *a;
    }
    platform::DisplayObjectContainer& root() { return *loader->content(); }

    template <class T = platform::DisplayObject>
    std::shared_ptr<T> child(const platform::DisplayObjectContainer& parent, const std::string& name)
    {
        return std::dynamic_pointer_cast<T>(parent.getChildByName(name));
    }
    std::shared_ptr<platform::DisplayObject> find(
        const std::string& name, const platform::DisplayObjectContainer* from = nullptr)
    {
        if (!from)
            from = &root();
        for (const auto& c : from->children()) {
            if (c->name() == name)
                return c;
            if (auto* sub = c->asContainer())
                if (auto hit = find(name, sub))
                    return hit;
        }
        return nullptr;
    }

    // The parts of the game's display.
    std::shared_ptr<platform::Sprite> pframe() { return child<platform::Sprite>(root(), "pframe"); }
    std::shared_ptr<platform::Sprite> strip() { return child<platform::Sprite>(*pframe(), "word"); }
    std::shared_ptr<platform::Sprite> cell(int n)
    {
        return child<platform::Sprite>(*strip(), "let" + std::to_string(n));
    }
    std::string cellText(int n) { return child<platform::TextField>(*cell(n), "txt")->text(); }
    std::string cells() { return cellText(1) + cellText(2) + cellText(3); }
    bool cursorShown(int n) { return child(*cell(n), "cursor")->visible(); }
    std::shared_ptr<platform::Sprite> letterButton(int n)
    {
        return child<platform::Sprite>(root(), "let" + std::to_string(n));
    }
    std::string letterOn(int n) { return child<platform::TextField>(*letterButton(n), "txt")->text(); }
    std::vector<std::string> letterRow()
    {
        std::vector<std::string> row;
        for (int n = 1; n <= 7; ++n)
            row.push_back(letterOn(n));
        return row;
    }
    std::shared_ptr<platform::DisplayObject> framePart(const std::string& name) { return child(*pframe(), name); }

    // Where the pointer must go to touch an object: the middle of what it draws.
    void tap(const std::shared_ptr<platform::DisplayObject>& o)
    {
        ASSERT_TRUE(o);
        auto b = o->getBounds(nullptr);
        harness->tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    void tapLetter(const std::string& letter)
    {
        for (int n = 1; n <= 7; ++n)
            if (letterOn(n) == letter) {
                tap(letterButton(n));
                return;
            }
        ADD_FAILURE() << "no letter button shows " << letter;
    }

    // The bar's start button, then a level, as the child chooses them.
    void chooseLevel(int level)
    {
        tap(find("startbut"));
        advance(kStep);
        tap(activity().nav_bar->levelOption(level));
        advance(kStep);
    }

    // The five words of the game, as the words log holds them.
    std::vector<std::string> gameWords()
    {
        return splitWordList(readFile(documents.path() / "sotrel" / "spelling_words.txt"));
    }

    // Until the round's letters are there and its OK button is shown: the child may answer.
    bool untilAnswering(double maxMs = 60000)
    {
        return advanceUntil([&] { return activity().gameenabled && framePart("okbut")->visible(); }, maxMs);
    }
    // Fills the gaps of round `round` with the right letters (or the wrong `instead`) and taps OK.
    void answer(int round, bool right)
    {
        const std::string word = gameWords().at(std::size_t(round));
        int level = activity().levelofdifficulty;
        for (int i = 0; i < level; ++i) {
            std::string letter(1, word[std::size_t(i)]);
            if (!right && i == 0) {
                for (int n = 1; n <= 7; ++n)
                    if (letterOn(n) != letter) {
                        letter = letterOn(n);
                        break;
                    }
            }
            tapLetter(letter);
            advance(kStep);
        }
        tap(framePart("okbut"));
        advance(kStep);
    }

    std::vector<std::string> playedFiles(double since = -1)
    {
        std::vector<std::string> out;
        for (const auto& r : rec->records(platform::SoundRecord::Kind::Play))
            if (r.timeMs >= since)
                out.push_back(std::filesystem::path(r.file).filename().string());
        return out;
    }
    int playCount(const std::string& file, double since = -1)
    {
        auto files = playedFiles(since);
        return int(std::count(files.begin(), files.end(), file));
    }
    double now() { return platform::Runtime::instance().now(); }

    static constexpr double kInstructionMs = 2000;

    TempFolder documents;
    TempFolder modules;
    std::unique_ptr<platform::Harness> harness;
    platform::SoundBackendRecorder* rec = nullptr;
    std::shared_ptr<FakeHost> host;
    std::shared_ptr<platform::ModuleLoader> loader;
};

} // namespace spelling::test
