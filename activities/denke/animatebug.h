#pragma once

#include "platform/Geometry.h"
#include "platform/Shape.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Event;
class Tween;
}

namespace denke {

// The moving picture of the thinking puzzle: a 600 x 600 board on which a ladybug or an ant walks,
// or a butterfly flies, along one of the two built-in looping paths, over a leaf, a wooden floor or
// nothing but the plain ground. It animates itself every frame from the moment it is made, whether
// it is on the screen or not, and for as long as it exists; its owner stops it by letting it go.
//
// Named parts: the backgrounds `leaf` and `wood` (turned to a random angle about the board's
// middle); the walker `ant` with its bodies `antbody` and `ladybug` and its legs `legfront_l`,
// `legmid_l`, `legback_l`, `legfront_r`, `legmid_r`, `legback_r`; the flier `butterfly` with its
// wings `bwing_l` and `bwing_r`. The insect stands first on the last point of its path, facing
// the first, and reaches one point every `speed` frames.
class animatebug : public platform::Sprite {
public:
    // Uniform numbers in [0, 1), for the angle of the background.
    using Random = std::function<double()>;

    static constexpr double kBoardSize = 600;
    // The widest and the narrowest a butterfly's wing grows, in the butterfly's own units.
    static constexpr int bw_wmax = 195;
    static constexpr int bw_wmin = 30;
    static constexpr int kWingStep = 15;
    // The legs' angles in degrees by phase 0 to 3, for the left legs; the right ones take 180
    // less these.
    static constexpr std::array<double, 4> fseq { 0, -10, -20, -30 };
    static constexpr std::array<double, 4> mseq { -15, -5, 5, 15 };
    static constexpr std::array<double, 4> bseq { 30, 20, 10, 0 };

    // `bug` is "ladybug", "ant" or "butterfly" (any other name walks as an ant would, with the ant's
    // body); `path` 1 or 2; `backimage` 0 (none), 1 (leaf) or 2 (wood); `speed` frames per path
    // point, at least 2; `scalebug` the insect's scale.
    animatebug(const std::string& bug, int path, int backimage, int speed, double scalebug, Random random = {});
    ~animatebug() override;

private:
    void onFrameBugs(platform::Event& event);
    void onFrameButterfly(platform::Event& event);
    void movelegs();
    void advanceWing();
    // Sends the insect towards the point at `pidx` and turns it to face the point after that.
    void pathStep();
    void killbugTweens();
    void setWingWidth(int width);
    std::shared_ptr<platform::DisplayObject> insect() const;

    bool m_flies;
    int pathid;
    int speed;
    std::vector<platform::Point> xyarr;
    int pidx = 0;
    int framecount = 0;
    int framelegs = 0;
    int seq1 = 0;
    int seq2 = 2;
    int flap = kWingStep;
    int m_wingWidth = bw_wmax;

    std::shared_ptr<platform::Sprite> m_leaf, m_wood, m_ant, m_butterfly;
    // Left legs front, middle, back, then the right legs in the same order.
    std::array<std::shared_ptr<platform::Shape>, 6> m_legs;
    std::shared_ptr<platform::Shape> m_wingL, m_wingR;
    std::shared_ptr<platform::Tween> m_glideX, m_glideY;
};

} // namespace denke
