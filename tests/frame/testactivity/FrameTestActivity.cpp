/*
 * A small game module that gives the frame's tests something to run. setupActivity builds the
 * scenery, the info panel, two answer buttons and a hidden status text; dataLoaded then supplies
 * the number of rounds. From startLevel on, a round opens in startRound and closes in onAnswer or
 * gradeTimeout, and both go on to nextRound, which opens another round or shows the result. The
 * counters they share are written into the status text by report(), where tests can read them.
 */
#include "platform/Shape.h"
#include "platform/TextField.h"
#include "platform/Tween.h"
#include "vk/ActivityModule.h"
#include "vk/FrameLibrary.h"
#include "vk/Palette.h"
#include "vk/StudentDatabase.h"
#include "vk/navigateBar.h"

#include <string>

namespace {

using namespace platform;

// A small scored activity on the frame, for the frame's tests: each round the child taps the
// green "right" button or the red "wrong" button before the clock runs out. Its data file
// ("frametest_" + language + ".txt") holds key=value lines: `rounds` (3 unless set) and
// `stopclock` (1: the time-out handler stops the clock).
//
// What the tests look at is on its display tree: the info panel `infopanel` with `infotxt`,
// `housetxt` and `bannertxt`; the buttons `rightbut` and `wrongbut`; and `status`, a text of
// "key=value" words (frames counted by its per-frame handler, narration ends, rounds played).
class FrameTestActivity : public vk::ActivityModule {
public:
    static void registerLibrary(Library& library) { vk::registerFrameLibrary(library); }

    FrameTestActivity()
        : ActivityModule(parameters())
    {
    }

    // Static because the constructor passes its result to the base class, before this object's own
    // members exist.
    static vk::ActivityParams parameters()
    {
        vk::ActivityParams p;
        p.quality = StageQuality::Best;
        p.timelimitEasy = 3;
        p.timelimitMedium = 2;
        p.timelimitHard = 1;
        p.sectionA = vk::StudentDatabase::vum_lees_a;
        p.sectionOther = vk::StudentDatabase::vum_lees_e;
        p.place = "GAME";
        // The pairs hold Afrikaans first and English second.
        p.houseTitle = { "Huis van Toets", "House of Testing" };
        p.bannerTitle = { "Toets", "Test" };
        p.description = { "Tik op die groen knoppie.", "Tap the green button." };
        p.welcome = { "9_Welkom.mp3", "9_Welcome.mp3" };
        // Builds the file name from the language letter: "e" gives "frametest_e.txt".
        p.dataFile = [](const std::string& lang) { return "frametest_" + lang + ".txt"; };
        p.moduleFolder = "frametest";
        return p;
    }

protected:
    void setupActivity() override
    {
        // Index 0 puts the scenery behind whatever is already on the activity. The sky ends at y
        // 600, and the grass covers the rest down to 768; its curved upper edge stays above 600,
        // so no gap opens between them.
        auto sky = addChildAt(std::make_shared<Shape>(), 0);
        auto& g = sky->graphics();
        g.beginGradientFill(GradientType::Linear, { vk::palette::kSky, 0xDDF2FF }, { 1, 1 }, { 0, 255 },
            Graphics::gradientBox(1024, 600, 3.14159265 / 2));
        g.drawRect(0, 0, 1024, 600);
        g.endFill();
        g.beginFill(vk::palette::kGrass);
        g.moveTo(0, 560);
        g.curveTo(300, 500, 620, 560);
        g.curveTo(860, 600, 1024, 540);
        g.lineTo(1024, 768);
        g.lineTo(0, 768);
        g.endFill();

        m_info = addChild(std::make_shared<Sprite>());
        m_info->setName("infopanel");
        // The panel is 320 high, so at y -420 its lower edge is at -100, out of sight above the
        // top until showInfo slides it in.
        m_info->setPosition(212, -420);
        auto& ig = m_info->graphics();
        ig.lineStyle(4, vk::palette::kOutline);
        ig.beginFill(vk::palette::kCream);
        ig.drawRoundRect(0, 0, 600, 320, 40);
        ig.endFill();
        m_info->addChild(text("housetxt", 40, 20, 20, 560));
        m_info->addChild(text("bannertxt", 24, 20, 80, 560));
        auto info = m_info->addChild(text("infotxt", 26, 30, 130, 540));
        // Replaces the one-line height that text() set with room for a wrapped description.
        info->setWordWrap(true);
        info->setHeight(170);

        m_right = addChild(button("rightbut", vk::palette::kGreen, 260));
        m_wrong = addChild(button("wrongbut", vk::palette::kCoral, 600));
        m_status = addChild(text("status", 12, 4, 4, 1000));
        // Hidden from the child, but its text can still be read through the display tree.
        m_status->setVisible(false);
        // Registered after m_status exists, because the handler writes to it through report(). The
        // id is kept for removeFrameHandler.
        m_frameListener = on(Event::ENTER_FRAME, this, &FrameTestActivity::onFrame);
        report();
    }

    void dataLoaded(const std::string& text) override
    {
        // A key that is absent gives the fallback, so an empty data file means 3 rounds and a
        // clock that the handler leaves running.
        m_rounds = intValue(text, "rounds=", 3);
        m_stopClock = intValue(text, "stopclock=", 0) != 0;
    }

    void showInfo(const std::string& infotext, const std::string& houseTitle, const std::string& bannerTitle) override
    {
        m_info->child<TextField>("infotxt")->setText(infotext);
        m_info->child<TextField>("housetxt")->setText(houseTitle);
        m_info->child<TextField>("bannertxt")->setText(bannerTitle);
        infoTween = Tween::create(m_info, "y", easing::Regular::easeOut, -420, 80, 1, true);
    }

    void startLevel() override
    {
        // Starts from the panel's present y, not from 80, so a level begun while the panel is
        // still sliding in causes no jump.
        infoTween = Tween::create(m_info, "y", easing::Regular::easeOut, m_info->y(), -420, 0.5, true);
        m_right->setVisible(true);
        m_wrong->setVisible(true);
        startRound();
    }

    void gradeTimeout(int) override
    {
        // This must come before nextRound, which may start the clock for a new round; stopping
        // afterwards would halt that one.
        if (m_stopClock)
            nav_bar->stopTimer();
        // A time-out counts as a round played but not as a correct one, just like a wrong answer.
        totalscore++;
        playwrong();
        nextRound();
    }

    void exitPlayArea() override
    {
        m_right->setVisible(false);
        m_wrong->setVisible(false);
    }

    void removeFrameHandler() override { removeEventListener(Event::ENTER_FRAME, m_frameListener); }

    void onMp3SoundComplete(Event&) override
    {
        m_narrationEnds++;
        report();
    }

private:
    static int intValue(const std::string& text, const std::string& key, int fallback)
    {
        // Looks for the key and reads the digits right behind it: in "rounds=5\nstopclock=1",
        // "rounds=" is found at 0 and atoi reads from position 7, stopping at the line break with
        // 5. A key with no number behind it gives 0, not the fallback.
        auto at = text.find(key);
        return at == std::string::npos ? fallback : std::atoi(text.c_str() + at + key.size());
    }

    std::shared_ptr<TextField> text(const std::string& name, double size, double x, double y, double width)
    {
        auto t = std::make_shared<TextField>();
        t->setName(name);
        t->setDefaultTextFormat(TextFormat("IslandFont", size, vk::palette::kOutline, true));
        t->setPosition(x, y);
        t->setWidth(width);
        // Leaves room for one line: size 40 gives a height of 64.
        t->setHeight(size * 1.6);
        // Keeps the text from taking the pointer from what lies beneath it.
        t->setMouseEnabled(false);
        return t;
    }

    std::shared_ptr<Sprite> button(const std::string& name, std::uint32_t color, double x)
    {
        auto b = std::make_shared<Sprite>();
        b->setName(name);
        b->setButtonMode(true);
        b->setPosition(x, 330);
        b->graphics().lineStyle(5, vk::palette::kOutline);
        b->graphics().beginFill(color);
        b->graphics().drawRoundRect(0, 0, 160, 110, 30);
        b->graphics().endFill();
        // Stays hidden until startLevel, and exitPlayArea hides it again.
        b->setVisible(false);
        b->on(MouseEvent::CLICK, this, &FrameTestActivity::onAnswer);
        return b;
    }

    void onAnswer(MouseEvent& e)
    {
        // Taps count while a round is open. The flag is cleared before anything is counted, and
        // startRound sets it again for the next round.
        if (!gameenabled)
            return;
        gameenabled = false;
        nav_bar->stopTimer();
        totalscore++;
        // The current target is the button whose listener is running, so one handler serves both;
        // whatever is not m_right is the wrong button.
        if (e.currentTarget() == m_right.get()) {
            correctcount++;
            playcorrect();
        } else {
            playwrong();
        }
        nextRound();
    }

    void startRound()
    {
        gameenabled = true;
        nav_bar->startGame();
        report();
    }

    void nextRound()
    {
        // Counted before the comparison: with 3 rounds the third answer makes it 3, and the result
        // is shown instead of a fourth round.
        roundcount++;
        report();
        if (roundcount >= m_rounds)
            showresult();
        else
            startRound();
    }

    void onFrame(Event&)
    {
        // Also refreshes the status on each frame, so a change made outside this class, such as
        // the chosen level, appears by the next one.
        m_frames++;
        report();
    }

    void report()
    {
        // Words are separated by single spaces and the flag is written as 0 or 1, so a test can
        // search for a piece such as "rounds=2". m_status must exist before the first call.
        m_status->setText("frames=" + std::to_string(m_frames) + " ends=" + std::to_string(m_narrationEnds)
            + " rounds=" + std::to_string(roundcount) + " correct=" + std::to_string(correctcount)
            + " total=" + std::to_string(totalscore) + " level=" + std::to_string(levelofdifficulty)
            + " enabled=" + std::to_string(gameenabled ? 1 : 0));
    }

    std::shared_ptr<Sprite> m_info;
    std::shared_ptr<Sprite> m_right;
    std::shared_ptr<Sprite> m_wrong;
    std::shared_ptr<TextField> m_status;
    // These defaults hold until dataLoaded replaces them.
    int m_rounds = 3;
    bool m_stopClock = false;
    int m_frames = 0;
    ListenerId m_frameListener = 0;
    int m_narrationEnds = 0;
};

} // namespace

VK_MODULE(FrameTestActivity)
