#include "activities/template/BalloonRound.h"
#include "platform/Easing.h"
#include "platform/Event.h"
#include "platform/Timer.h"
#include "platform/Tween.h"
#include "vk/ActivityModule.h"
#include "vk/ArtKit.h"
#include "vk/FrameLibrary.h"
#include "vk/Palette.h"
#include "vk/navigateBar.h"

#include <array>
#include <memory>
#include <random>

namespace tmpl {

using namespace platform;
namespace palette = vk::palette;

// The model of an activity: five rounds in which the child taps the biggest of three balloons
// before the clock runs out. Everything a scored activity shares (the bar, the level choice, the
// clock, the result panel, the stored mark, the back key and the close) comes from the frame; the
// activity draws its scene, fills the info panel and plays its rounds through the frame's hooks.
// The rules of a round live in BalloonRound, which the tests use on its own.
//
// On its display tree: `infopanel` (with `titletxt` and `txt`) and the balloons `balloon0` to
// `balloon2`.
class TemplateActivity : public vk::ActivityModule {
public:
    static constexpr int kRounds = 5;
    static constexpr double kNextRoundMs = 1200;

    static void registerLibrary(Library& library) { vk::registerFrameLibrary(library); }

    TemplateActivity()
        : ActivityModule(parameters())
    {
    }

    static vk::ActivityParams parameters()
    {
        vk::ActivityParams p;
        p.timelimitEasy = 10;
        p.timelimitMedium = 7;
        p.timelimitHard = 5;
        // The template is no house of the menu, so it names no section; an activity names its
        // own StudentDatabase section here.
        p.sectionA = 0;
        p.sectionOther = 0;
        p.fixedTotal = kRounds;
        p.houseTitle = { "Ballonne", "Balloons" };
        p.bannerTitle = { "Ballonne", "Balloons" };
        p.description
            = { "Tik op die grootste ballon voor die tyd om is.", "Tap the biggest balloon before the time runs out." };
        p.welcome = { "0_welkom.mp3", "0_welcome.mp3" };
        p.moduleFolder = "template";
        return p;
    }

protected:
    void setupActivity() override
    {
        drawScene();
        for (int i = 0; i < BalloonRound::kBalloons; ++i) {
            auto b = std::make_shared<Sprite>();
            b->setName("balloon" + std::to_string(i));
            b->setButtonMode(true);
            b->setVisible(false);
            b->on(MouseEvent::CLICK, this, &TemplateActivity::onBalloonClick);
            m_balloons[std::size_t(i)] = addChild(b);
        }
        m_info = addChild(std::make_shared<vk::art::InfoPanel>());
        m_nextroundtimer = std::make_shared<Timer>(kNextRoundMs, 1);
        m_nextroundtimer->on(TimerEvent::TIMER, this, &TemplateActivity::onNextRoundTimer);
    }

    void showInfo(const std::string& infotext, const std::string& houseTitle, const std::string&) override
    {
        m_info->setTexts(houseTitle, infotext);
        infoTween = Tween::create(m_info, "y", easing::Elastic::easeOut, m_info->y(), 110, 2, true);
    }

    void startLevel() override
    {
        infoTween
            = Tween::create(m_info, "y", easing::Regular::easeIn, m_info->y(), vk::art::InfoPanel::kStartY, 0.5, true);
        startRound();
    }

    void gradeTimeout(int) override
    {
        nav_bar->stopTimer();
        playwrong();
        endRound();
    }

    void exitPlayArea() override
    {
        for (auto& b : m_balloons)
            b->setVisible(false);
    }

    // Closing stops what the activity started, so nothing of it runs after the close.
    void removeFrameHandler() override { m_nextroundtimer->stop(); }

private:
    void drawScene()
    {
        auto sky = addChild(std::make_shared<Shape>());
        auto& g = sky->graphics();
        g.beginGradientFill(GradientType::Linear, { palette::kSkyDeep, palette::kSky, 0xDDF2FF }, { 1, 1, 1 },
            { 0, 150, 255 }, Graphics::gradientBox(1024, 640, 3.14159265 / 2));
        g.drawRect(0, 0, 1024, 640);
        g.endFill();
        g.lineStyle(6, palette::kOutline);
        g.beginFill(palette::kGrass);
        g.moveTo(-10, 600);
        g.curveTo(280, 540, 560, 600);
        g.curveTo(820, 650, 1034, 570);
        g.lineTo(1034, 778);
        g.lineTo(-10, 778);
        g.endFill();
    }

    void drawBalloon(Sprite& b, double radius, std::uint32_t colour)
    {
        auto& g = b.graphics();
        g.clear();
        // The string hangs from the knot to the grass.
        g.lineStyle(3, palette::kOutline);
        g.moveTo(0, radius * 1.2);
        g.curveTo(-14, radius * 1.2 + 60, 6, radius * 1.2 + 130);
        g.lineStyle(6, palette::kOutline);
        g.beginFill(colour);
        g.drawEllipse(-radius, -radius * 1.15, radius * 2, radius * 2.3);
        g.endFill();
        g.beginFill(colour);
        g.moveTo(-10, radius * 1.22);
        g.lineTo(10, radius * 1.22);
        g.lineTo(0, radius * 1.1);
        g.endFill();
        g.lineStyle();
        g.beginFill(palette::kWhite, 0.45);
        g.drawEllipse(-radius * 0.55, -radius * 0.8, radius * 0.35, radius * 0.6);
        g.endFill();
    }

    void startRound()
    {
        static constexpr std::array<std::uint32_t, 3> kColours { palette::kCoral, palette::kSun, palette::kPurple };
        m_round.draw(levelofdifficulty, [this] { return m_uniform(m_rng); });
        for (int i = 0; i < BalloonRound::kBalloons; ++i) {
            auto& b = *m_balloons[std::size_t(i)];
            drawBalloon(b, m_round.sizes()[std::size_t(i)], kColours[std::size_t(i)]);
            b.setPosition(212 + 300 * i, 360);
            b.setVisible(true);
        }
        gameenabled = true;
        nav_bar->startGame();
    }

    void onBalloonClick(MouseEvent& e)
    {
        if (!gameenabled)
            return;
        gameenabled = false;
        nav_bar->stopTimer();
        for (int i = 0; i < BalloonRound::kBalloons; ++i)
            if (e.currentTarget() == m_balloons[std::size_t(i)].get()) {
                if (m_round.isRight(i)) {
                    correctcount++;
                    playcorrect();
                } else {
                    playwrong();
                }
            }
        endRound();
    }

    void endRound()
    {
        gameenabled = false;
        roundcount++;
        m_nextroundtimer->reset();
        m_nextroundtimer->start();
    }

    void onNextRoundTimer(TimerEvent&)
    {
        if (roundcount >= kRounds)
            showresult();
        else
            startRound();
    }

    std::shared_ptr<vk::art::InfoPanel> m_info;
    std::array<std::shared_ptr<Sprite>, BalloonRound::kBalloons> m_balloons;
    std::shared_ptr<Timer> m_nextroundtimer;
    BalloonRound m_round;
    std::mt19937 m_rng { std::random_device {}() };
    std::uniform_real_distribution<double> m_uniform { 0, 1 };
};

} // namespace tmpl

VK_MODULE(tmpl::TemplateActivity)
