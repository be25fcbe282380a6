#include "tests/mathsmenu/MathsMenuFixture.h"

#include "platform/IkManager.h"
#include "support/TempFolder.h"
#include "vk/LoadIKMovie_BA.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using wiskunde::test::MathsMenuTest;

constexpr const char* kChains[] = { "keychain_addition", "keychain_subtraction", "keychain_grouping" };

std::string carried(int n)
{
    return vk::test::readFile(
        std::filesystem::path(VK_TEST_APP_DIR) / "modules" / "wiskunde" / ("Keyswing" + std::to_string(n) + ".sha256"));
}

// The three tags in one menu share one runtime and keep apart: each finds its own chain, which
// the loader has registered against the stage, and each has a hit area of its own name.
TEST_F(MathsMenuTest, TheThreeTagsKeepTheirChainsApart)
{
    start("e");
    auto& ik = platform::IkManager::instance();
    EXPECT_EQ(ik.stage(), &harness->stage());
    for (int n = 1; n <= 3; ++n) {
        auto chain = ik.armatureByName(kChains[n - 1]);
        ASSERT_TRUE(chain) << n;
        EXPECT_TRUE(chain->registered()) << n;
        EXPECT_TRUE(chain->tracking()) << n;
        EXPECT_EQ(chain->bone(0).part(), find("Keytag" + std::to_string(n))) << n;
        EXPECT_EQ(countNamed("mousetrack" + std::to_string(n)), 1) << n;
    }
}

// A pointer move over a hit area swings that tag alone: first to the left, the tag, the ring and
// the key turning together as one straight chain, and then, some 7.6 s later, it hangs still.
TEST_F(MathsMenuTest, APointerMoveSwingsTheTagUntilItRests)
{
    start("e");
    opened();
    auto tag = find("Keytag2"), ring = find("Keyring2"), key = find("Key2");
    auto others = { find("Key1"), find("Key3") };
    std::vector<platform::Matrix> othersBefore;
    for (const auto& o : others)
        othersBefore.push_back(o->matrix());
    double restX = key->getBounds(nullptr).x;

    moveOver(hitArea(2));
    double leftmost = restX, rightmost = restX;
    for (double t = 0; t < 7500; t += kFrame) {
        advance(kFrame);
        double x = key->getBounds(nullptr).x;
        if (t < 150) {
            EXPECT_LE(x, restX + 1) << "it sets out to the left";
        }
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
        ASSERT_NEAR(ring->rotation(), tag->rotation(), 1e-6) << t;
        ASSERT_NEAR(key->rotation(), tag->rotation(), 1e-6) << t;
    }
    EXPECT_LT(leftmost, restX - 40);
    EXPECT_GT(rightmost, restX + 15);

    advance(200);
    platform::Matrix resting = key->matrix();
    advance(5000);
    EXPECT_EQ(key->matrix(), resting) << "at rest";
    for (std::size_t i = 0; i < othersBefore.size(); ++i)
        EXPECT_EQ(others.begin()[i]->matrix(), othersBefore[i]) << "the other tags hang still";
}

// Over the hit area the icon grows to 1.1 in 0.2 s, off it back to 0.8; quick changes end at the
// scale of the last.
TEST_F(MathsMenuTest, TheIconZoomsWithThePointer)
{
    start("e");
    opened();
    auto icon = [&] { return find("iconcon", find("Keytag1")->asContainer()); };
    EXPECT_DOUBLE_EQ(icon()->scaleX(), 0.8);
    struct Case {
        const char* name;
        std::vector<bool> overs; // true: onto the hit area, false: off it, a frame apart
        double scale;
    };
    for (const Case& c : { Case { "over", { true }, 1.1 }, Case { "over and out", { true, false }, 0.8 },
             Case { "over, out, over", { true, false, true }, 1.1 } }) {
        for (bool over : c.overs) {
            if (over)
                moveOver(hitArea(1));
            else
                harness->pointerMove(900, 700);
            advance(kFrame * 3);
        }
        advance(400);
        EXPECT_NEAR(icon()->scaleX(), c.scale, 1e-9) << c.name;
        EXPECT_NEAR(icon()->scaleY(), c.scale, 1e-9) << c.name;
        harness->pointerMove(900, 700);
        advance(400);
    }
}

// The host takes the menu off the display tree in the middle of a swing: the tags are torn down
// with it, their chains are gone and nothing moves any more, and the prompt stops.
TEST_F(MathsMenuTest, RemovalInTheMiddleOfASwingStopsEverything)
{
    start("a");
    opened();
    moveOver(hitArea(1));
    advance(500);
    auto key = find("Key1");
    loader->content()->stop();
    loader->unload();
    platform::Matrix then = key->matrix();
    advance(3000);
    EXPECT_EQ(key->matrix(), then);
    for (const char* chain : kChains)
        EXPECT_FALSE(platform::IkManager::instance().armatureByName(chain)) << chain;
    EXPECT_EQ(rec->records(platform::SoundRecord::Kind::Stop).size(), 1u);
}

// The loader on its own: it reads the file at once, loads it only when its digest matches (in
// either letter case, with the line end of the file it was read from), registers the chain once
// the module has loaded and removes the module when it leaves the display tree.
TEST_F(MathsMenuTest, TheLoaderReadiesAMatchingTag)
{
    startHarness();
    auto& stage = harness->stage();
    std::string digest = carried(2);
    std::transform(digest.begin(), digest.end(), digest.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    std::string path = (std::filesystem::path(VK_KEYSWING_DIR) / "Keyswing2").string();
    auto tag = std::make_shared<vk::LoadIKMovie_BA>(stage, path, "2", digest);
    EXPECT_TRUE(tag->accepted());
    EXPECT_EQ(tag->movieparam(), "2");
    tag->setMovieParam("two");
    EXPECT_EQ(tag->movieparam(), "two");
    stage.addChild(tag);
    EXPECT_FALSE(tag->ready());
    settle();
    EXPECT_TRUE(tag->ready());
    ASSERT_TRUE(tag->getChildByName("ikldr"));
    auto chain = platform::IkManager::instance().armatureByName("keychain_subtraction");
    ASSERT_TRUE(chain);
    EXPECT_TRUE(chain->registered());

    stage.removeChild(tag.get());
    EXPECT_EQ(tag->numChildren(), 0);
    chain.reset();
    advance(100);
    EXPECT_FALSE(platform::IkManager::instance().armatureByName("keychain_subtraction"));

    auto other = std::make_shared<vk::LoadIKMovie_BA>(stage, path, "2", carried(1));
    EXPECT_FALSE(other->accepted()) << "another tag's value";
    EXPECT_EQ(other->numChildren(), 0);
}

} // namespace
