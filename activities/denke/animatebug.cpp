/*
 * Shows an insect going round a closed path over a ground and, if chosen, a turned leaf or wood
 * background. Walker and flier are both built, but only one is visible and only its frame handler
 * is registered. That handler counts frames to move the legs or wings, and every `speed` frames
 * calls `pathStep`, which replaces the two running glides with new ones to the next point.
 */
#include "activities/denke/animatebug.h"

#include "activities/denke/BugArt.h"
#include "activities/denke/BugPaths.h"
#include "platform/Easing.h"
#include "platform/Event.h"
#include "platform/SvgImage.h"
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace denke {

using namespace platform;

namespace {

animatebug::Random defaultRandom()
{
    // The engine is shared, so copies of the returned function continue one sequence instead of
    // repeating it.
    auto engine = std::make_shared<std::mt19937>(std::random_device {}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

// A background centred on the board's middle, where it turns.
std::shared_ptr<Sprite> background(const char* name, const std::shared_ptr<SvgPicture>& picture)
{
    auto holder = std::make_shared<Sprite>();
    holder->setName(name);
    holder->setPosition(animatebug::kBoardSize / 2, animatebug::kBoardSize / 2);
    auto image = holder->addChild(std::make_shared<SvgImage>(picture));
    // Puts the image's middle on the holder's origin, so rotating the holder turns it in place.
    image->setPosition(-art::kBackgroundSize / 2, -art::kBackgroundSize / 2);
    return holder;
}

}

// Any `path` other than 2 counts as 1. `speed` is at least 2 because the legs move when their
// counter, already raised, equals `speed - 1`; at 1 that would be zero and never match.
animatebug::animatebug(const std::string& bug, int path, int backimage, int speed_, double scalebug, Random random)
    : m_flies(bug == "butterfly")
    , pathid(path == 2 ? 2 : 1)
    , speed(std::max(2, speed_))
{
    if (!random)
        random = defaultRandom();

    auto ground = addChild(std::make_shared<Shape>());
    ground->setName("ground");
    art::drawGround(ground->graphics(), kBoardSize);

    m_leaf = addChild(background("leaf", art::leaf()));
    m_wood = addChild(background("wood", art::wood()));
    m_leaf->setVisible(backimage == 1);
    m_wood->setVisible(backimage == 2);
    if (backimage == 1)
        m_leaf->setRotation(random() * 360);
    else if (backimage == 2)
        m_wood->setRotation(random() * 360);

    m_ant = addChild(art::makeWalker(bug == "ladybug"));
    static constexpr const char* kLegNames[6]
        = { "legfront_l", "legmid_l", "legback_l", "legfront_r", "legmid_r", "legback_r" };
    // Left legs fill 0 to 2 and right legs 3 to 5, the order `movelegs` relies on. It uses the
    // pointers unchecked, so the names must match the walker's children.
    for (std::size_t i = 0; i < m_legs.size(); ++i)
        m_legs[i] = std::dynamic_pointer_cast<Shape>(m_ant->getChildByName(kLegNames[i]));
    m_butterfly = addChild(art::makeFlier());
    m_wingL = std::dynamic_pointer_cast<Shape>(m_butterfly->getChildByName("bwing_l"));
    m_wingR = std::dynamic_pointer_cast<Shape>(m_butterfly->getChildByName("bwing_r"));
    setWingWidth(bw_wmax);

    m_ant->setVisible(!m_flies);
    m_butterfly->setVisible(m_flies);
    insect()->setScale(scalebug);

    xyarr = buildxy_array(pathText(pathid));
    if (!xyarr.empty()) {
        // The insect waits on the last point, facing the first. The added 90 fits art that heads
        // up at rotation 0: going right gives 90, going down 180.
        const Point& last = xyarr.back();
        const Point& first = xyarr.front();
        insect()->setPosition(last.x, last.y);
        insect()->setRotation(std::atan2(first.y - last.y, first.x - last.x) * 180 / std::numbers::pi + 90);
    }

    if (m_flies)
        on(Event::ENTER_FRAME, this, &animatebug::onFrameButterfly);
    else
        on(Event::ENTER_FRAME, this, &animatebug::onFrameBugs);
}

animatebug::~animatebug() { killbugTweens(); }

std::shared_ptr<DisplayObject> animatebug::insect() const
{
    if (m_flies)
        return m_butterfly;
    return m_ant;
}

void animatebug::onFrameBugs(Event&)
{
    // The counters restart separately: at speed 5 the legs move every 4 frames and the path
    // advances every 5.
    framecount++;
    framelegs++;
    if (framelegs == speed - 1)
        movelegs();
    if (framecount == speed)
        pathStep();
}

void animatebug::onFrameButterfly(Event&)
{
    framecount++;
    advanceWing();
    if (framecount == speed)
        pathStep();
}

void animatebug::movelegs()
{
    framelegs = 0;
    seq1 = (seq1 + 1) % 4;
    seq2 = (seq2 + 1) % 4;
    const std::array<const std::array<double, 4>*, 3> tables { &fseq, &mseq, &bseq };
    for (std::size_t i = 0; i < 3; ++i) {
        m_legs[i]->setRotation((*tables[i])[std::size_t(seq1)]);
        // Subtracting from 180 mirrors the angle for the right side, so 30 becomes 150.
        m_legs[i + 3]->setRotation(180 - (*tables[i])[std::size_t(seq2)]);
    }
}

void animatebug::advanceWing()
{
    int width = m_wingWidth;
    // The sign of `flap` is the direction. Reaching a limit exactly does not turn it; the next
    // frame oversteps, is clamped and then reverses.
    if (flap > 0) {
        width += flap;
        if (width > bw_wmax) {
            width = bw_wmax;
            flap = -flap;
        }
    } else {
        width -= kWingStep;
        if (width < bw_wmin) {
            width = bw_wmin;
            flap = -flap;
        }
    }
    setWingWidth(width);
}

void animatebug::setWingWidth(int width)
{
    m_wingWidth = width;
    m_wingL->setWidth(width);
    m_wingR->setWidth(m_wingL->width());
}

void animatebug::pathStep()
{
    framecount = 0;
    // An empty path has no point to read and would make the modulo below divide by zero.
    if (xyarr.empty())
        return;
    const Point target = xyarr[std::size_t(pidx)];
    pidx = (pidx + 1) % int(xyarr.size());
    const Point next = xyarr[std::size_t(pidx)];
    // The old glides must end before new ones start from the insect's present position, or two
    // would move it at once.
    killbugTweens();
    auto bug = insect();
    m_glideX = Tween::create(bug, "x", &easing::None::easeNone, bug->x(), target.x, speed);
    m_glideY = Tween::create(bug, "y", &easing::None::easeNone, bug->y(), target.y, speed);
    // Faces the stretch after the one now being glided. With three points and `pidx` 2, it glides
    // to point 2 while pointing from there to point 0.
    bug->setRotation(std::atan2(next.y - target.y, next.x - target.x) * 180 / std::numbers::pi + 90);
}

void animatebug::killbugTweens()
{
    for (auto* glide : { &m_glideX, &m_glideY })
        if (*glide) {
            (*glide)->stop();
            glide->reset();
        }
}

} // namespace denke
