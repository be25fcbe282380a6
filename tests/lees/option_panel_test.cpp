/*
 * Opens a panel of four words on the test stage and moves the clock by hand to check when a word
 * is spoken and when the panel hides. The pointer handlers are called directly, and the two
 * callbacks collect the words they receive. Every test starts with the panel just opened, so its
 * hide delay is already counting.
 */
#include "activities/lees/OptionPanel.h"
#include "support/RuntimeFixture.h"

#include "platform/Event.h"

#include <gtest/gtest.h>

using namespace lees;

namespace {

class OptionPanelTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        panel = std::make_shared<OptionPanel>();
        stage().addChild(panel);
        panel->onSpeak = [this](const std::string& word) { spoken.push_back(word); };
        panel->onPick = [this](const std::string& word) { picked.push_back(word); };
        panel->open({ "mud", "sand", "snow", "rain" }, 300, 300, 0, 1024);
    }

    std::shared_ptr<OptionPanel> panel;
    std::vector<std::string> spoken;
    std::vector<std::string> picked;
};

} // namespace

TEST_F(OptionPanelTest, SpeaksOnlyTheWordThePointerRestsOn)
{
    EXPECT_EQ(panel->option(0).txt().text(), "mud");
    // Each move starts the 300 ms wait afresh. Had the earlier waits kept running, "mud" would be
    // spoken at 300 ms and "sand" at 500; only "snow", due at 700, may come.
    panel->onOptionMouseOver(panel->option(0));
    advance(200);
    panel->onOptionMouseOver(panel->option(1));
    advance(200);
    panel->onOptionMouseOver(panel->option(2));
    EXPECT_TRUE(panel->option(2).glowing());
    EXPECT_FALSE(panel->option(0).glowing());
    EXPECT_FALSE(panel->option(1).glowing());
    advance(299);
    EXPECT_TRUE(spoken.empty());
    advance(1);
    EXPECT_EQ(spoken, (std::vector<std::string> { "snow" }));
    advance(1000);
    EXPECT_EQ(spoken.size(), 1u) << "a word is spoken once";
}

TEST_F(OptionPanelTest, HidesByItselfUnlessThePointerIsOverIt)
{
    advance(1999);
    EXPECT_TRUE(panel->visible());
    advance(1);
    EXPECT_FALSE(panel->visible()) << "2000 ms after it opened";

    panel->open({ "mud", "sand", "snow", "rain" }, 300, 300, 0, 1024);
    advance(1500);
    panel->open({ "mud", "sand", "snow", "rain" }, 300, 300, 0, 1024);
    // 3000 ms after the first opening but only 1500 after the second, so the first deadline must
    // be gone.
    advance(1500);
    EXPECT_TRUE(panel->visible()) << "a new tap starts the 2000 ms again";
    panel->onSelectPanel_MouseOver();
    advance(5000);
    EXPECT_TRUE(panel->visible()) << "not while the pointer is over it";
    panel->onSelectPanel_MouseOut();
    advance(499);
    EXPECT_TRUE(panel->visible());
    advance(1);
    EXPECT_FALSE(panel->visible()) << "500 ms after the pointer left";
}

TEST_F(OptionPanelTest, PicksAWordAndHides)
{
    panel->onOptionClick(panel->option(3));
    EXPECT_EQ(picked, (std::vector<std::string> { "rain" }));
    EXPECT_FALSE(panel->visible());
    // No time passes after the click: the pick itself hides the panel and stops the pending timer.
    EXPECT_FALSE(panel->hideTimer().running());
}

TEST_F(OptionPanelTest, KeepsWithinTheBookWithItsPointerAtTheBlank)
{
    panel->open({ "kameelperd", "tafel", "klip", "potlood" }, 150, -50, -198, 198);
    // These bounds are in the panel's own coordinates, so its x is added before comparing with the
    // right limit of 198, with 2 units of slack.
    auto body = panel->getBounds(panel.get());
    EXPECT_LE(panel->x() + body.right(), 198 + 2.0);
    EXPECT_DOUBLE_EQ(panel->arrow().x(), 0) << "the pointer stays on the blank";
    EXPECT_EQ(panel->y(), -50);
}
