#pragma once

#include "activities/wiskunde/games/FruitContainer.h"
#include "activities/wiskunde/games/FruitMathsGame.h"
#include "activities/wiskunde/games/FruitPanels.h"

#include "support/ModuleFixture.h"
#include "support/TempFolder.h"

#include "platform/Library.h"
#include "platform/Runtime.h"
#include "platform/SoundBackend.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "vk/ArtKit.h"
#include "vk/FrameLibrary.h"
#include "vk/ResultPanelMobile.h"
#include "vk/navigateBar.h"

#include "support/TextContrast.h"
#include <algorithm>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fruittest {

using namespace fruitmaths;

// A library with the frame's symbols, as a game module's own would be.
inline platform::Library& gameLibrary()
{
    static platform::Library library("fruitmaths-test");
    static bool registered = false;
    if (!registered) {
        vk::registerFrameLibrary(library);
        registered = true;
    }
    return library;
}

// A repeatable source of uniform numbers in [0, 1).
inline Random seeded(unsigned seed)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

// A game made here and put on a fake host on a harness stage, as the host would show the module:
// a fresh runtime on a manual clock at the games' 24 frames a second, the recording sound back end
// and the content the build made. The game's draws come from a seeded source, so a test can
// read its questions and answer them right or wrong.
template <class Game> class GameTest : public vk::test::ModuleTest {
protected:
    static constexpr double kFrame = 1000.0 / 24;

    void TearDown() override
    {
        game.reset();
        ModuleTest::TearDown();
    }

    void start(const std::string& lang = "e", unsigned seed = 1, const std::string& content = VK_CONTENT_STAGE)
    {
        startHarness();
        platform::Runtime::instance().setFrameRate(24);
        host = std::make_shared<vk::test::FakeHost>(content, lang, documents.path());
        harness->stage().addChild(host);
        game = std::make_shared<Game>(gameLibrary());
        game->setRandom(seeded(seed));
        host->addChild(game);
        advance(50);
    }

    template <class T = platform::DisplayObject>
    std::shared_ptr<T> part(const std::string& name, const platform::DisplayObjectContainer* from = nullptr)
    {
        return find<T>(name, from ? from : game.get());
    }

    void chooseLevel(int level)
    {
        tap(part("startbut"));
        advance(kFrame);
        tap(game->nav_bar->levelOption(level));
        advance(kFrame);
    }

    // Until note `n` shows its numbers, ready for a tap.
    bool untilNote(int n, double limit = 20000)
    {
        return advanceUntil([&] { return game->note(n).visible() && game->note(n).numbers()[0]->visible(); }, limit);
    }
    bool untilAnswerOpen(double limit = 30000)
    {
        return advanceUntil([&] { return game->answerOpen(); }, limit);
    }
    // The button of note `n` that shows `value`, or one that does not.
    std::shared_ptr<NumberButton> noteButton(int n, int value, bool showing = true)
    {
        for (auto& b : game->note(n).numbers())
            if ((b->value() == value) == showing)
                return b;
        return nullptr;
    }
    std::shared_ptr<NumberButton> optionButton(int value, bool showing = true)
    {
        for (auto& b : game->answeroptions->buttons())
            if ((b->value() == value) == showing)
                return b;
        return nullptr;
    }
    // Once the answer buttons have slid out under the panel.
    void answerWith(int value, bool right)
    {
        advance(1100);
        tap(optionButton(value, right));
    }

    int playCount(const std::string& file, double since = -1)
    {
        auto files = playedFiles(since);
        return int(std::count(files.begin(), files.end(), file));
    }
    // The first time `file` started from `since` on, or -1.
    double playedAt(const std::string& file, double since = 0)
    {
        for (const auto& r : rec->records(platform::SoundRecord::Kind::Play))
            if (r.timeMs >= since && std::filesystem::path(r.file).filename() == file)
                return r.timeMs;
        return -1;
    }
    bool anyCorrectSound(double since)
    {
        for (const char* f : { "correct1.mp3", "correct2.mp3", "correct3.mp3" })
            if (playCount(f, since))
                return true;
        return false;
    }
    bool anyWrongSound(double since)
    {
        for (const char* f : { "wrong1.mp3", "wrong2.mp3", "wrong3.mp3", "wrong4.mp3", "wrong5.mp3" })
            if (playCount(f, since))
                return true;
        return false;
    }

    // In both languages the house's name on the info panel and the game's name on the round
    // banner show whole on their ribbons: no title runs past the field that holds it.
    void expectTitlesWhole()
    {
        for (std::string lang : { "a", "e" }) {
            start(lang);
            for (const auto& title : { game->infopanel->titletxt(), game->roundpanel->titletxt() })
                EXPECT_LE(title->textWidth() + 2 * platform::TextField::kGutter, title->width() + 0.5)
                    << lang << " \"" << title->text() << "\"";
            TearDown();
        }
    }

    void shot(const std::string& name)
    {
        std::filesystem::create_directories(VK_FRUIT_SHOTS);
        EXPECT_TRUE(harness->screenshot(std::string(VK_FRUIT_SHOTS) + "/" + name + ".png")) << name;
        EXPECT_EQ(testsupport::unreadable(testsupport::quickTextContrasts(harness->stage(), harness->stage())), "")
            << name;
    }

    vk::test::TempFolder documents;
    std::shared_ptr<Game> game;
};

} // namespace fruittest
