#pragma once

#include "spelling/SpellingTestSupport.h"

#include "support/ModuleFixture.h"

#include "platform/Files.h"
#include "platform/TextField.h"
#include "vk/ActivityModule.h"
#include "vk/navigateBar.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace spelling::test {

using vk::test::FakeHost;
using vk::test::StoredResult;

// The real spelling module, loaded by path the way the host loads an activity, into a fake host
// on a harness stage: a fresh runtime on a manual clock at the activity's 40 frames a second, the
// recording sound back end and a documents folder of its own. The content folder is the one the
// build made (pictures, recordings); the module file is copied beside a word list of the test's.
class SpellingModuleTest : public vk::test::ModuleTest {
protected:
    void TearDown() override
    {
        ModuleTest::TearDown();
        platform::setDocumentsDirectoryPath("");
    }

    // Loads the module for `lang` with `wordlist` beside it (none: no list at all).
    void start(const std::string& lang, const std::optional<std::string>& wordlist = std::string("kat,hen,vos,uil,ram"),
        const std::string& contentFolder = VK_CONTENT_STAGE)
    {
        startHarness();
        platform::setDocumentsDirectoryPath(documents.path().string());
        // The narrations the flow waits for, at lengths the tests can count on.
        for (const char* file : { "4_look carefully.mp3", "4_kyk nou mooi.mp3", "4_correct letter.mp3",
                 "4_correct letters.mp3", "4_kliek op korrekte letter.mp3", "4_kliek op korrekte letters.mp3" })
            rec->setDuration(file, kInstructionMs);

        auto folder = installModule(
            modules.path(), "spelling", std::string(VK_CONTENT_STAGE) + "/modules/spelling/spelling.so");
        if (wordlist)
            writeFile(folder / ("wordlist_" + lang + ".txt"), *wordlist);
        loadModule(folder / "spelling.so", std::make_shared<FakeHost>(contentFolder, lang, documents.path()));
    }

    vk::ActivityModule& activity()
    {
        auto* a = dynamic_cast<vk::ActivityModule*>(loader->content().get());
        EXPECT_NE(a, nullptr);
        return *a;
    }
    template <class T = platform::DisplayObject>
    std::shared_ptr<T> child(const platform::DisplayObjectContainer& parent, const std::string& name)
    {
        return std::dynamic_pointer_cast<T>(parent.getChildByName(name));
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

    int playCount(const std::string& file, double since = -1)
    {
        auto files = playedFiles(since);
        return int(std::count(files.begin(), files.end(), file));
    }
    static constexpr double kInstructionMs = 2000;

    TempFolder documents;
    TempFolder modules;
};

} // namespace spelling::test
