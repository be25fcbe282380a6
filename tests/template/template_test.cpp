#include "activities/template/BalloonRound.h"

#include "support/ModuleFixture.h"
#include "support/TempFolder.h"

#include "vk/ActivityModule.h"
#include "vk/ResultPanelMobile.h"
#include "vk/navigateBar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

using tmpl::BalloonRound;

// Every level, over many draws: the sizes differ by at least the level's step less the jitter,
// so the biggest is one balloon and a child can see which.
TEST(BalloonRound, TheBiggestStandsOutAtEveryLevel)
{
    struct Case {
        int level;
        double minGap;
    };
    for (Case c : { Case { 1, 26 }, Case { 2, 14 }, Case { 3, 6 } }) {
        std::mt19937 rng(c.level);
        std::uniform_real_distribution<double> u(0, 1);
        int biggestAt[BalloonRound::kBalloons] = {};
        for (int draw = 0; draw < 300; ++draw) {
            BalloonRound round;
            round.draw(c.level, [&] { return u(rng); });
            auto sizes = round.sizes();
            std::sort(sizes.begin(), sizes.end());
            EXPECT_GE(sizes[1] - sizes[0], c.minGap) << "level " << c.level;
            EXPECT_GE(sizes[2] - sizes[1], c.minGap) << "level " << c.level;
            EXPECT_TRUE(round.isRight(round.biggest()));
            biggestAt[round.biggest()]++;
        }
        for (int count : biggestAt)
            EXPECT_GT(count, 50) << "level " << c.level << ": the biggest moves about";
    }
}

class TemplateModuleTest : public vk::test::ModuleTest {
protected:
    void start(const std::string& lang)
    {
        startHarness();
        auto folder = installModule(dir.path(), "template", VK_ACTIVITY_MODULE);
        loadModule(folder / "template.so", std::make_shared<vk::test::FakeHost>(VK_CONTENT_STAGE, lang));
    }
    vk::ActivityModule& activity() { return dynamic_cast<vk::ActivityModule&>(root()); }

    void chooseLevel(int level)
    {
        tap(find("startbut"));
        advance(kStep);
        tap(activity().nav_bar->levelOption(level));
        advance(kStep);
    }
    // The balloon with the biggest drawing.
    std::shared_ptr<platform::DisplayObject> biggestBalloon()
    {
        std::shared_ptr<platform::DisplayObject> best;
        double area = 0;
        for (int i = 0; i < BalloonRound::kBalloons; ++i) {
            auto b = find("balloon" + std::to_string(i));
            auto r = b->getBounds(nullptr);
            if (r.width * r.height > area) {
                area = r.width * r.height;
                best = b;
            }
        }
        return best;
    }

    vk::test::TempFolder dir;
};

// A whole game: four right taps and one time-out give 4 of 5, stored once under the level, and
// the result panel's No goes back to the menu.
TEST_F(TemplateModuleTest, PlaysFiveRoundsAndStoresTheResult)
{
    start("e");
    EXPECT_TRUE(vk::test::played(*rec, "0_welcome.mp3"));
    chooseLevel(2);
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(advanceUntil([&] { return activity().gameenabled; }, 3000)) << round;
        tap(biggestBalloon());
        advance(kStep);
    }
    ASSERT_TRUE(advanceUntil([&] { return activity().gameenabled; }, 3000));
    // Medium gives seven seconds.
    ASSERT_TRUE(advanceUntil([&] { return activity().respanel != nullptr; }, 12000));
    ASSERT_EQ(host->results.size(), 1u);
    EXPECT_EQ(host->results[0].correct, 4);
    EXPECT_EQ(host->results[0].total, 5);
    EXPECT_EQ(host->results[0].level, 2);

    advance(1500);
    tap(activity().respanel->noButton());
    advance(1000);
    EXPECT_EQ(host->places, std::vector<std::string> { "GAME" });
}

// Every sound the template names is made by the content build, in both languages.
TEST(TemplateContent, TheWelcomeIsRecordedInBothLanguages)
{
    for (const char* path : { "sounds/afr/0_welkom.mp3", "sounds/eng/0_welcome.mp3" })
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(VK_CONTENT_STAGE) / path)) << path;
}

} // namespace
