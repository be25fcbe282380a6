#include "MiboArt.h"

#include "platform/Module.h"
#include "platform/SvgImage.h"
#include "platform/SvgPicture.h"
#include "vk/SvgText.h"

#include <cmath>
#include <numbers>

namespace {

using namespace platform;

// The frames of Mibo's timeline, at the learner-name screen's 24 frames per second. Frame 1 is
// Mibo standing still, waiting to be started; the screen plays on from frame 2: a hop (frames
// 2 to 13), three waves with an open mouth (14 to 45), then a quiet loop of breathing, a
// swaying antenna and two blinks (46 to 141) that runs for as long as the screen shows.
constexpr int kHopStart = 2;
constexpr int kWaveStart = 14;
constexpr int kIdleStart = 46;
constexpr int kLastFrame = 141;
constexpr int kBreath = 48; // frames of one breath

// A part of Mibo that turns about a point of Mibo's own coordinates: a sprite standing at that
// point, with the part's picture moved so that the canvas lines up with Mibo's.
std::shared_ptr<Sprite> pivoted(DisplayObjectContainer& parent, std::string_view svg, double px, double py)
{
    auto pivot = parent.addChild(std::make_shared<Sprite>());
    pivot->setPosition(px, py);
    auto picture = pivot->addChild(std::make_shared<SvgImage>(SvgPicture::fromString(vk::svg::paint(svg))));
    picture->setPosition(mibo::kCanvasLeft - px, -py);
    return pivot;
}

double ramp(int frame, int from, int to)
{
    double t = std::clamp(double(frame - from) / double(to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

class Mibo : public ModuleClip {
public:
    Mibo()
    {
        setName("mibo");
        // Mibo is drawn larger than it is shown: this fits it into the room the screen gives it,
        // right of the name board, standing on the hill.
        auto fit = addChild(std::make_shared<Sprite>());
        fit->setScale(kFitScale);
        fit->setPosition(kFitX, kFitY);
        // The body turns and squashes about the middle of its feet.
        m_body = fit->addChild(std::make_shared<Sprite>());
        m_body->setPosition(kFeetX, kFeetY);
        auto art = m_body->addChild(std::make_shared<Sprite>());
        art->setPosition(-kFeetX, -kFeetY);
        m_arm = pivoted(*art, mibo::wavingArmSvg(), 14, 182);
        m_antenna = pivoted(*art, mibo::antennaSvg(), 90, 96);
        pivoted(*art, mibo::torsoSvg(), 0, 0);
        m_eyes = pivoted(*art, mibo::eyesSvg(), 90, 148);
        m_smile = pivoted(*art, mibo::smileSvg(), 0, 0);
        m_hello = pivoted(*art, mibo::helloMouthSvg(), 0, 0);

        setTotalFrames(kLastFrame);
        addFrameScript(1, [this] {
            pose(1);
            stop();
        });
        for (int f = 2; f < kLastFrame; ++f)
            addFrameScript(f, [this, f] { pose(f); });
        addFrameScript(kLastFrame, [this] {
            pose(kLastFrame);
            gotoAndPlay(kIdleStart);
        });
        pose(1);
    }

private:
    static constexpr double kFitScale = 0.8;
    static constexpr double kFitX = 22;
    static constexpr double kFitY = 61;
    static constexpr double kFeetX = 90;
    static constexpr double kFeetY = 284;

    void pose(int f)
    {
        double lift = 0, squashX = 1, squashY = 1, arm = 0, antenna = 0, eyes = 1;
        bool hello = false;
        if (f >= kHopStart && f < kWaveStart) {
            if (f < 4) { // crouch
                squashX = 1.07;
                squashY = 0.92;
            } else if (f <= 10) { // in the air
                lift = 46 * std::sin(std::numbers::pi * (f - 4) / 6.0);
                squashX = 0.96;
                squashY = 1.05;
                antenna = -14 * std::sin(std::numbers::pi * (f - 4) / 6.0);
            } else { // landing
                double settle = (f - 10) / 3.0;
                squashX = 1.09 - 0.09 * settle;
                squashY = 0.9 + 0.1 * settle;
                antenna = 10 * (1 - settle);
            }
        } else if (f >= kWaveStart && f < kIdleStart) {
            hello = true;
            // Up, three waves, and down again.
            double up = ramp(f, kWaveStart, kWaveStart + 4) * (1 - ramp(f, kIdleStart - 4, kIdleStart));
            double wave = f >= kWaveStart + 4 && f < kIdleStart - 4
                ? 22 * std::sin(2 * std::numbers::pi * (f - kWaveStart - 4) / 8.0)
                : 0;
            arm = 100 * up + wave * up;
            antenna = 8 * std::sin(2 * std::numbers::pi * (f - kWaveStart) / 16.0);
        } else if (f >= kIdleStart) {
            double phase = 2 * std::numbers::pi * (f - kIdleStart) / kBreath;
            squashY = 1 + 0.018 * std::sin(phase);
            squashX = 1 - 0.01 * std::sin(phase);
            antenna = 7 * std::sin(phase + 1);
            int sinceBlink = (f - kIdleStart) % kBreath;
            if (sinceBlink >= 24 && sinceBlink <= 26)
                eyes = sinceBlink == 25 ? 0.1 : 0.5;
        }
        m_body->setY(kFeetY - lift);
        m_body->setScaleX(squashX);
        m_body->setScaleY(squashY);
        m_arm->setRotation(arm);
        m_antenna->setRotation(antenna);
        m_eyes->setScaleY(eyes);
        m_smile->setVisible(!hello);
        m_hello->setVisible(hello);
    }

    std::shared_ptr<Sprite> m_body;
    std::shared_ptr<Sprite> m_arm;
    std::shared_ptr<Sprite> m_antenna;
    std::shared_ptr<Sprite> m_eyes;
    std::shared_ptr<Sprite> m_smile;
    std::shared_ptr<Sprite> m_hello;
};

}

VK_MODULE(Mibo)
