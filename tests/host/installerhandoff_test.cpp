/*
 * Exercises the hand-off from an ask for an activity to its opening. An ask starts a 100 ms delay,
 * after which the factory makes an installer from the current request and the hand-off puts it on
 * top of the parent. A STATUS or CANCEL from the installer takes it away; only an installed status
 * opens the activity last asked for. The installer taken away goes to the retire callback, because
 * it is still in the middle of dispatching its own event.
 */
#include "FakeInstaller.h"
#include "host/InstallerHandoff.h"
#include "platform/Harness.h"
#include "platform/Shape.h"
#include "platform/Stage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The hand-off to the content installer on its own, with a stand-in installer on a plain parent:
// when the installer is made and with what, where it shows, what each of its reports does, and
// what is left after it is dropped.

using hosttest::FakeInstaller;

namespace {

class InstallerHandoffTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        handoff.reset();
        // autoAvailable is read when the factory runs, so a test can change it after the set-up.
        // The list holds weak pointers so that the fixture never keeps an installer alive and a
        // test can see when it is freed.
        handoff.setInstallerFactory([this](const host::InstallerRequest& r) {
            auto fake = std::make_shared<FakeInstaller>(r, autoAvailable);
            made.push_back(fake);
            return fake;
        });
    }

    bool isTopmost(const std::shared_ptr<platform::DisplayObject>& child) const
    {
        // The null and parent checks come first, so the index is asked only for a real child of
        // this parent.
        return child && child->parent() == parent.get()
            && parent->getChildIndex(child.get()) == parent->numChildren() - 1;
    }
    // Gives null when no installer was made or when the latest one has already been freed.
    std::shared_ptr<FakeInstaller> last() const { return made.empty() ? nullptr : made.back().lock(); }
    // One millisecond past the delay, so the check has certainly run.
    void tick() { harness.advance(host::InstallerHandoff::kCheckDelayMs + 1); }

    platform::Harness harness;
    std::shared_ptr<platform::Sprite> parent = harness.stage().addChild(std::make_shared<platform::Sprite>());
    host::InstallerRequest request { "https://127.0.0.1/vum/c.zip", "files/", "/app/preinstalled", "c.zip", 4, "c_1" };
    bool autoAvailable = false;
    std::vector<std::weak_ptr<FakeInstaller>> made;
    // Plays the host's part of keeping retired objects alive until it is safe to free them;
    // clearing the list is the moment of release.
    std::vector<std::shared_ptr<void>> retired;
    std::vector<int> opened;
    int cancelled = 0;
    // Declared last because it is built from the parent and its callbacks use the fields above.
    // Members are destroyed in reverse order, so it also goes before them.
    host::InstallerHandoff handoff { *parent, [this](std::shared_ptr<void> o) { retired.push_back(std::move(o)); },
        [this] { return request; }, [this](int n) { opened.push_back(n); }, [this] { ++cancelled; } };
};

TEST_F(InstallerHandoffTest, AsksWithinTheDelayMakeOneInstallerOnTopThatOpensTheLastActivityAsked)
{
    EXPECT_FALSE(handoff.assetsinstalled());
    EXPECT_EQ(handoff.activityid(), 0);
    // The first ask is at 0 ms and the second at 60. Nothing exists at 99 and the installer is
    // there at 101; a delay begun again by the second ask would have run to 160.
    handoff.checkForAssets(5);
    harness.advance(60);
    handoff.checkForAssets(3);
    harness.advance(39);
    EXPECT_TRUE(made.empty()) << "the second ask does not start the delay again";
    // A sibling added during the delay makes the topmost check below meaningful.
    parent->addChild(std::make_shared<platform::Sprite>());
    harness.advance(2);
    ASSERT_EQ(made.size(), 1u);
    auto installer = last();
    EXPECT_EQ(handoff.assetloader(), installer);
    EXPECT_TRUE(isTopmost(installer));
    EXPECT_EQ(installer->request.downloadURL, request.downloadURL);
    EXPECT_EQ(installer->request.destinationBaseFolder, request.destinationBaseFolder);
    EXPECT_EQ(installer->request.systemdatafolder, request.systemdatafolder);
    EXPECT_EQ(installer->request.contentzipfile, request.contentzipfile);
    EXPECT_EQ(installer->request.correctsize, request.correctsize);
    EXPECT_EQ(installer->request.contentID, request.contentID);

    // An ask while it shows raises it over what came since, and makes no second one.
    parent->addChild(std::make_shared<platform::Sprite>());
    // The activity asked for goes from 5 to 3 to 2. The installer on show was made before the last
    // of these, yet its report opens 2.
    handoff.checkForAssets(2);
    EXPECT_TRUE(isTopmost(installer));
    tick();
    EXPECT_EQ(made.size(), 1u);
    EXPECT_TRUE(isTopmost(installer));
    EXPECT_TRUE(opened.empty());

    installer->status("DownloadComplete");
    EXPECT_EQ(installer->parent(), nullptr);
    EXPECT_EQ(handoff.assetloader(), nullptr);
    EXPECT_TRUE(handoff.assetsinstalled());
    EXPECT_EQ(opened, std::vector<int>({ 2 }));
    // With the test's own reference gone, the retired list alone keeps the installer alive.
    // Without that hold it would be destroyed inside its own status call.
    installer.reset();
    EXPECT_FALSE(made[0].expired()) << "kept until the event that took it away is over";
    retired.clear();
    EXPECT_TRUE(made[0].expired()) << "let go";
}

TEST_F(InstallerHandoffTest, EveryStatusTakesTheInstallerAwayAndOnlyInstalledOpensTheActivity)
{
    struct Case {
        const char* status;
        bool installs;
    } cases[] = {
        { "AVAILABLE", true },
        { "available", true },
        { "DOWNLOADCOMPLETE", true },
        { "DownloadComplete", true },
        { "NOTINSTALLED", false },
        { "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Clears the installed state left by the case before, which would otherwise carry over
        // into this one.
        handoff.reset();
        opened.clear();
        handoff.checkForAssets(4);
        tick();
        auto installer = last();
        ASSERT_TRUE(isTopmost(installer));
        installer->status(c.status);
        EXPECT_EQ(installer->parent(), nullptr);
        EXPECT_EQ(handoff.assetloader(), nullptr);
        EXPECT_EQ(handoff.assetsinstalled(), c.installs);
        EXPECT_EQ(opened, c.installs ? std::vector<int>({ 4 }) : std::vector<int>());
        // The local reference keeps the removed installer alive so that it can report again. The
        // count stays at 1 or 0, since the hand-off no longer acts on its status.
        installer->status("AVAILABLE");
        EXPECT_EQ(opened.size(), c.installs ? 1u : 0u) << "a report of an installer taken away is not acted on";
    }
    EXPECT_EQ(cancelled, 0);
}

TEST_F(InstallerHandoffTest, AnInstallerThatFindsTheContentAsItIsShownOpensTheActivityAtOnce)
{
    // This installer reports from its ADDED_TO_STAGE handler, so the report arrives while the
    // hand-off is still adding it. The hand-off must be listening before it adds the child, and
    // must cope with removing it during that call.
    autoAvailable = true;
    handoff.checkForAssets(6);
    tick();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(opened, std::vector<int>({ 6 }));
    EXPECT_EQ(handoff.assetloader(), nullptr);
    EXPECT_EQ(parent->numChildren(), 0);
}

TEST_F(InstallerHandoffTest, CancelHandsTheWayBackAndTheNextAskMakesAFreshInstaller)
{
    handoff.checkForAssets(2);
    tick();
    // The STATUS already removes the installer, but the CANCEL right behind it must still get
    // through, and count once. The temporary pointer from last() keeps the installer alive across
    // both events.
    last()->cancel(); // NOTINSTALLED, then CANCEL
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(handoff.assetsinstalled());
    EXPECT_EQ(parent->numChildren(), 0);

    // A CANCEL without a STATUS before it takes the installer away too.
    handoff.checkForAssets(2);
    tick();
    ASSERT_EQ(made.size(), 2u);
    last()->dispatchEvent(platform::Event(platform::Event::CANCEL, true));
    EXPECT_EQ(cancelled, 2);
    EXPECT_EQ(handoff.assetloader(), nullptr);
    EXPECT_EQ(parent->numChildren(), 0);

    handoff.checkForAssets(1);
    tick();
    ASSERT_EQ(made.size(), 3u);
    last()->status("AVAILABLE");
    EXPECT_EQ(opened, std::vector<int>({ 1 }));
}

TEST_F(InstallerHandoffTest, DropEndsThePendingAskAndTheShownInstallerButKeepsWhatWasInstalled)
{
    handoff.checkForAssets(1);
    // Half of the delay has passed at the drop; the 200 ms after it would cover the rest twice
    // over.
    harness.advance(50);
    handoff.drop();
    harness.advance(200);
    EXPECT_TRUE(made.empty()) << "the delay stopped";

    handoff.checkForAssets(1);
    tick();
    auto installer = last();
    ASSERT_TRUE(isTopmost(installer));
    handoff.drop();
    EXPECT_EQ(installer->parent(), nullptr);
    EXPECT_EQ(handoff.assetloader(), nullptr);
    // A late report after the drop must neither open the activity nor mark the content as
    // installed.
    installer->status("AVAILABLE");
    EXPECT_TRUE(opened.empty()) << "a dropped installer opens nothing";
    EXPECT_FALSE(handoff.assetsinstalled());

    handoff.checkForAssets(3);
    tick();
    last()->status("AVAILABLE");
    ASSERT_TRUE(handoff.assetsinstalled());
    handoff.drop();
    EXPECT_TRUE(handoff.assetsinstalled()) << "installed stays installed for the run";
    EXPECT_EQ(opened, std::vector<int>({ 3 }));
}

TEST_F(InstallerHandoffTest, AFactoryThatMakesNothingShowsNothingAndTheNextAskTriesAgain)
{
    auto factory = [this](const host::InstallerRequest& r) {
        auto fake = std::make_shared<FakeInstaller>(r, false);
        made.push_back(fake);
        return fake;
    };
    // A factory may return null. The ask must then end cleanly, for if it stayed pending, the next
    // one would start no new delay and the working factory would never be called.
    handoff.setInstallerFactory([](const host::InstallerRequest&) { return nullptr; });
    handoff.checkForAssets(2);
    tick();
    EXPECT_EQ(handoff.assetloader(), nullptr);
    EXPECT_EQ(parent->numChildren(), 0);

    handoff.setInstallerFactory(factory);
    handoff.checkForAssets(2);
    tick();
    EXPECT_TRUE(isTopmost(last()));
}

}
