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
// 2 to 13), three waves with an open mouth (14 to 45), then a quiet loop (46 to 141) that runs
// for as long as the screen shows: the antenna sways, Mibo blinks twice, looks out at the child
// and back, and lifts its hand a little. While it waits only these small parts move, never the
// whole body, so that each frame draws again only the little they cover.
constexpr int kHopStart = 2;
constexpr int kWaveStart = 14;
constexpr int kIdleStart = 46;
constexpr int kLastFrame = 141;
constexpr int kBreath = 48; // frames of one sway of the antenna, and between blinks

// A part of Mibo that turns about a point of Mibo's own coordinates: a sprite standing at that
// point, with the part's picture moved so that its canvas lies where it belongs on Mibo.
std::shared_ptr<Sprite> pivoted(DisplayObjectContainer& parent, const mibo::Part& part, double px, double py)
{
    auto pivot = parent.addChild(std::make_shared<Sprite>());
    pivot->setPosition(px, py);
    auto picture = pivot->addChild(std::make_shared<SvgImage>(SvgPicture::fromString(vk::svg::paint(part.svg))));
    picture->setPosition(part.left - px, part.top - py);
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
        m_arm = pivoted(*art, mibo::wavingArm(), 14, 182);
        m_antenna = pivoted(*art, mibo::antenna(), 90, 96);
        pivoted(*art, mibo::torso(), 0, 0);
        // The pupils blink with the eyes and look about within them.
        m_eyes = pivoted(*art, mibo::eyeWhites(), kEyesX, kEyesY);
        m_pupils = pivoted(*m_eyes, mibo::pupils(), 0, 0);
        m_pupils->getChildAt(0)->setPosition(mibo::pupils().left - kEyesX, mibo::pupils().top - kEyesY);
        m_smile = pivoted(*art, mibo::smile(), 0, 0);
        m_hello = pivoted(*art, mibo::helloMouth(), 0, 0);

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
    static constexpr double kEyesX = 90;
    static constexpr double kEyesY = 148;

    void pose(int f)
    {
        double lift = 0, squashX = 1, squashY = 1, arm = 0, antenna = 0, eyes = 1, lookX = 0, lookY = 0;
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
            // The quiet loop moves on twos, a new pose every other frame, as drawn cartoons do:
            // its slow moves look the same, and the frames between draw nothing at all.
            const int idle = (f - kIdleStart) / 2 * 2;
            antenna = 7 * std::sin(2 * std::numbers::pi * idle / kBreath + 1);
            int sinceBlink = idle % kBreath;
            if (sinceBlink == 24 || sinceBlink == 26)
                eyes = sinceBlink == 24 ? 0.1 : 0.5;
            // A look out of the screen at the child, held for a while, then back at the board.
            double look = ramp(idle, 6, 10) * (1 - ramp(idle, 36, 40));
            lookX = -7 * look;
            lookY = -2 * look;
            // In the second half the hand comes up a little and down again.
            arm = 16 * std::sin(std::numbers::pi * std::clamp((idle - 56) / 22.0, 0.0, 1.0));
        }
        m_body->setY(kFeetY - lift);
        m_body->setScaleX(squashX);
        m_body->setScaleY(squashY);
        m_arm->setRotation(arm);
        m_antenna->setRotation(antenna);
        m_eyes->setScaleY(eyes);
        m_pupils->setPosition(lookX, lookY);
        m_smile->setVisible(!hello);
        m_hello->setVisible(hello);
    }

    std::shared_ptr<Sprite> m_body;
    std::shared_ptr<Sprite> m_arm;
    std::shared_ptr<Sprite> m_antenna;
    std::shared_ptr<Sprite> m_eyes;
    std::shared_ptr<Sprite> m_pupils;
    std::shared_ptr<Sprite> m_smile;
    std::shared_ptr<Sprite> m_hello;
};

}

VK_MODULE(Mibo)
