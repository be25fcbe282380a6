/*
 * Runs the permission gate against scripted permission answers on a manual clock, checking its
 * text, its requests and when it asks the application to end. The script gives the status at the
 * start and the answers to later requests. Unless permission is there at once, the gate asks after
 * 500 ms and then ticks each second. Permission held at the start is reported through a STATUS
 * event and lets the host go on, while a grant through the dialog leads to an exit 3.5 s after it.
 * The last test puts the gate inside a real host.
 */
#include "HostFixture.h"

#include "host/HostArt.h"
#include "host/permissionhandler.h"
#include "platform/Library.h"

using namespace hosttest;
using host::permissionhandler;
using platform::PermissionScript;
using platform::PermissionStatus;
using platform::StoragePermission;

class GateTest : public HostTest {
protected:
    using Answer = PermissionScript::Answer;

    // The base set-up comes first because it builds the harness and resets the script to Granted;
    // each test then replaces that script.
    void SetUp() override
    {
        HostTest::SetUp();
        host::registerHostLibrary(platform::Library::global());
    }

    // The order matters: the script is in place before the gate exists, and the listener is
    // attached before the gate joins the stage. A permission already granted is reported during
    // addChild, so a listener added afterwards would miss it.
    void open(PermissionScript script)
    {
        StoragePermission::setScript(std::move(script));
        gate = std::make_shared<permissionhandler>();
        gate->addEventListener(vk::StatusUpdateEvt::STATUS,
            [this](platform::Event& e) { reports.push_back(static_cast<vk::StatusUpdateEvt&>(e).text()); });
        stage().addChild(gate);
    }

    std::string text() const { return gate->txt() ? gate->txt()->text() : "(no panel)"; }

    // Moves time a millisecond at a time until the application is asked to end; the time it took.
    double runUntilExit(double limitMs)
    {
        // The exit flag is read before each step, so t is the number of milliseconds already
        // advanced. An exit raised by the last step gives -1, so the limit must lie above the time
        // expected.
        for (double t = 0; t < limitMs; ++t) {
            if (app().exitRequested())
                return t;
            advance(1);
        }
        return -1;
    }

    std::shared_ptr<permissionhandler> gate;
    std::vector<std::string> reports;
};

TEST_F(GateTest, GrantedAtStartPassesAtOnce)
{
    open({ PermissionStatus::Granted, {} });
    EXPECT_EQ(reports, std::vector<std::string> { "GRANTED" });
    EXPECT_FALSE(gate->permpanel()->visible());
    EXPECT_FALSE(gate->hasTimer());
    advance(5000);
    EXPECT_EQ(StoragePermission::requestCount(), 0);
    EXPECT_FALSE(app().exitRequested());
}

TEST_F(GateTest, NotYetAskedKeepsTheFirstTextAndAsksAfterHalfASecond)
{
    open({ PermissionStatus::NotYetAsked, {} });
    std::string first = text();
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(gate->permpanel()->visible());
    // 499 and then 2 more milliseconds put the two checks on either side of the 500 ms mark.
    advance(499);
    EXPECT_EQ(StoragePermission::requestCount(), 0);
    EXPECT_FALSE(gate->timerRunning());
    advance(2);
    EXPECT_EQ(StoragePermission::requestCount(), 1);
    EXPECT_TRUE(gate->timerRunning());
    EXPECT_EQ(text(), first);
    EXPECT_TRUE(reports.empty());
}

TEST_F(GateTest, DeniedAtStartSaysSoBeforeTheFirstRequest)
{
    open({ PermissionStatus::Denied, {} });
    EXPECT_EQ(text(), permissionhandler::kDeniedText);
    EXPECT_EQ(gate->deniedcount(), 1);
    EXPECT_EQ(StoragePermission::requestCount(), 0);
}

TEST_F(GateTest, TicksAloneCountOneThreeFiveAndTheTickShowingThirtyOneEndsIt)
{
    // The request gets no answer here, so the ticks alone change the text. Tick n shows 2n - 1: 1,
    // 3, and 31 at the 16th. The denied count goes up by one a tick from the 1 it has at the
    // start, which gives 17.
    open({ PermissionStatus::Denied, { Answer { Answer::Kind::Silent } } });
    std::vector<std::string> shown;
    for (int tick = 1; tick <= 16 && !app().exitRequested(); ++tick) {
        // The first tick falls at 1500 ms, 500 before the request and 1000 for the timer. The
        // extra millisecond keeps every later check just past its tick.
        advance(tick == 1 ? 1501 : 1000);
        shown.push_back(text());
    }
    // This guards the indexing below and also proves that no earlier tick ended the application,
    // as the loop would then have stopped with fewer entries.
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_EQ(shown[0], std::string(permissionhandler::kRetryText) + "1");
    EXPECT_EQ(shown[1], std::string(permissionhandler::kRetryText) + "3");
    EXPECT_EQ(shown[14], std::string(permissionhandler::kRetryText) + "29");
    EXPECT_EQ(shown[15], std::string(permissionhandler::kRetryText) + "31");
    EXPECT_TRUE(app().exitRequested()) << "at the 16th tick, at once";
    EXPECT_EQ(app().exitCode(), 0);
    EXPECT_EQ(gate->deniedcount(), 17);
}

TEST_F(GateTest, RefusalsEndItOnceThirtyAreCounted)
{
    open({ PermissionStatus::Denied, { Answer { Answer::Kind::Status, PermissionStatus::Denied, 0 } } });
    advance(501);
    EXPECT_EQ(text(), permissionhandler::kDeniedText) << "an answer before any tick has no retry count";
    int requests = 0;
    double lastRequest = 0, waited = 0;
    // Single millisecond steps date the last request exactly. The 60 s limit keeps the test from
    // hanging if the exit never comes.
    while (!app().exitRequested() && waited < 60000) {
        advance(1);
        waited++;
        if (StoragePermission::requestCount() != requests) {
            requests = StoragePermission::requestCount();
            lastRequest = waited;
        }
    }
    ASSERT_TRUE(app().exitRequested());
    EXPECT_GE(gate->deniedcount(), permissionhandler::kDeniedLimit);
    EXPECT_GE(waited - lastRequest, 1000) << "no request once 30 refusals are counted, and the end a second later";
    EXPECT_NE(text().find("Retry="), std::string::npos);
}

TEST_F(GateTest, AGrantThroughTheDialogAsksForARestart)
{
    open({ PermissionStatus::NotYetAsked, { Answer { Answer::Kind::Status, PermissionStatus::Granted, 2000 } } });
    // The request goes out at 500 ms and its answer takes 2000, so the grant lands at 2500. The
    // exit follows 3500 later, at 6000: the checks below stand at 5999 and 6001.
    advance(2501);
    EXPECT_EQ(text(), permissionhandler::kGrantedText);
    EXPECT_TRUE(gate->permpanel()->visible());
    EXPECT_FALSE(gate->hasTimer());
    advance(3498);
    EXPECT_FALSE(app().exitRequested());
    advance(2);
    EXPECT_TRUE(app().exitRequested());
    EXPECT_TRUE(reports.empty()) << "a later grant is never used in the same run";
}

TEST_F(GateTest, ARequestThatFailsShowsTheClosingText)
{
    open({ PermissionStatus::NotYetAsked, { Answer { Answer::Kind::Error } } });
    advance(501);
    EXPECT_EQ(text(), permissionhandler::kFailedText);
    // The request fails at 500 ms and 501 have passed, so 3499 more reach the exit at 4000.
    EXPECT_EQ(runUntilExit(4000), 3499);
}

TEST_F(GateTest, PanelStaysFullScreenOnResize)
{
    open({ PermissionStatus::NotYetAsked, {} });
    // The expected sizes come from the stage and not from w and h, because the stage may scale its
    // content to the window. The text field keeps a tenth of the panel's width free on each side.
    for (auto [w, h] : { std::pair { 800.0, 600.0 }, std::pair { 1920.0, 1080.0 } }) {
        stage().setWindowSize(w, h);
        auto panel = gate->permpanel();
        EXPECT_DOUBLE_EQ(panel->x(), 0);
        EXPECT_DOUBLE_EQ(panel->width(), stage().stageWidth());
        EXPECT_DOUBLE_EQ(panel->height(), stage().stageHeight());
        EXPECT_DOUBLE_EQ(gate->txt()->x(), panel->width() * 0.1);
        EXPECT_DOUBLE_EQ(gate->txt()->width(), panel->width() * 0.8);
    }
}

TEST_F(GateTest, RemovalStopsTheTimerAndDropsThePanel)
{
    open({ PermissionStatus::NotYetAsked, {} });
    advance(501);
    // The timer must be seen running first, or its absence after the removal would prove nothing.
    ASSERT_TRUE(gate->timerRunning());
    stage().removeChild(gate);
    EXPECT_FALSE(gate->hasTimer());
    EXPECT_EQ(gate->permpanel(), nullptr);
    EXPECT_EQ(gate->numChildren(), 0);
}

TEST_F(GateTest, HostWaitsBehindAGateThatIsNotPassed)
{
    // This replaces the granted script of the set-up and has to come before the host is made.
    StoragePermission::setScript({ PermissionStatus::Denied, { Answer { Answer::Kind::Silent } } });
    makeHost();
    harness->frames(1);
    advance(10000);
    EXPECT_NE(host->permission_handler(), nullptr);
    EXPECT_EQ(host->splashMovie(), nullptr);
    // The last child index is the top of the display list, so the gate covers whatever else the
    // host holds.
    EXPECT_EQ(host->getChildIndex(host->permission_handler().get()), host->numChildren() - 1);
}
