#include "activities/lees/PageCurlArt.h"

#include "activities/lees/BookArt.h"

#include "vk/Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lees {

using platform::Graphics;
namespace palette = vk::palette;

namespace {

constexpr double kDegrees = std::numbers::pi / 180;

// How far the page has turned on frame p of the first half, in degrees: it stands almost
// upright on frame 11.
double frontAngle(int p) { return p * 90.0 / 11.6; }

} // namespace

PageCurl::PageCurl(double sheetLeft, double sheetWidth, double paperWidth, double top, double bottom)
    : m_sheetLeft(sheetLeft)
    , m_sheetWidth(sheetWidth)
    , m_paperWidth(paperWidth)
    , m_top(top)
    , m_bottom(bottom)
{
    // The same steps the page turn takes, so that each picture fits its page exactly.
    FrontFrame frame;
    frame.width = sheetWidth - sheetLeft;
    m_front.push_back(frame);
    for (int p = 1; p <= kFrontFrames; ++p) {
        frame.b += -1.2 * p * kDegrees;
        // The page narrows a little faster than a turning page would, so its rising edge stays
        // within the screen.
        double a = std::pow(std::cos(frontAngle(p) * kDegrees), 1.5);
        double k = a / frame.a;
        frame.a *= k;
        frame.b *= k;
        frame.width = frame.a * (sheetWidth - sheetLeft);
        m_front.push_back(frame);
    }
}

std::shared_ptr<platform::Shape> PageCurl::makeClip(int p) const
{
    auto clip = std::make_shared<platform::Shape>();
    clip->setName("p" + std::to_string(p));
    if (p <= kFrontFrames)
        drawFrontFrame(clip->graphics(), p);
    else
        drawBackFrame(clip->graphics(), p);
    return clip;
}

void PageCurl::drawFrontFrame(Graphics& g, int p) const
{
    const FrontFrame& f = m_front[p];
    auto at = [&](double x, double y) { return platform::Point { f.a * x, f.b * x + y }; };
    // The picture spans the page's extent and the curl beyond it, which is what the page turn
    // measures; the spacer itself is not seen.
    g.beginFill(0xFFFFFF, 0);
    g.drawRect(f.a * m_sheetLeft, m_top, f.width + kCurlWidth, 1);
    g.endFill();

    platform::Point topEdge = at(m_paperWidth, m_top);
    platform::Point bottomEdge = at(m_paperWidth, m_bottom);
    // Strokes stay inside the picture's extent.
    double curl = kCurlWidth - 0.7;
    double drop = 3 + 3 * p / 11.0;
    // The shadow the lifted page casts on the page beneath.
    double shadowReach = std::max(0.0, f.a * (m_sheetWidth - m_paperWidth));
    double reach = kCurlWidth + shadowReach;
    g.beginGradientFill(platform::GradientType::Linear, { palette::kShadow, palette::kShadow }, { 0.22, 0 }, { 0, 255 },
        Graphics::gradientBox(reach, m_bottom - m_top, 0, topEdge.x, m_top));
    g.moveTo(topEdge.x, topEdge.y + drop);
    g.lineTo(topEdge.x + kCurlWidth + shadowReach, topEdge.y + drop + 4);
    g.lineTo(bottomEdge.x + kCurlWidth + shadowReach, bottomEdge.y + 2);
    g.lineTo(bottomEdge.x, bottomEdge.y);
    g.endFill();
    // The edge of the page curling back on itself.
    g.beginGradientFill(platform::GradientType::Linear, { bookart::kPageBack, bookart::kPageEdge }, { 1, 1 },
        { 0, 255 }, Graphics::gradientBox(curl, m_bottom - m_top, 0, topEdge.x, m_top));
    g.lineStyle(1.2, palette::kOutline);
    g.moveTo(topEdge.x - 0.5, topEdge.y);
    g.cubicCurveTo(topEdge.x + curl, topEdge.y + 1, topEdge.x + curl, topEdge.y + drop, topEdge.x + curl * 0.6,
        topEdge.y + drop + 2);
    g.lineTo(bottomEdge.x + curl * 0.6, bottomEdge.y - 2);
    g.cubicCurveTo(bottomEdge.x + curl, bottomEdge.y - 1, bottomEdge.x + curl * 0.5, bottomEdge.y, bottomEdge.x - 0.5,
        bottomEdge.y);
    g.lineTo(topEdge.x - 0.5, topEdge.y);
    g.endFill();
}

double PageCurl::liftAtAngle(double degrees) const
{
    // The rise of the front page's edge on the way up, read at the same angle on the way down.
    double previousAngle = 0, previousLift = 0;
    for (int p = 1; p <= kFrontFrames; ++p) {
        double angle = frontAngle(p);
        double lift = m_front[p].b * m_paperWidth;
        if (degrees <= angle) {
            double t = (degrees - previousAngle) / (angle - previousAngle);
            return previousLift + t * (lift - previousLift);
        }
        previousAngle = angle;
        previousLift = lift;
    }
    return previousLift;
}

void PageCurl::drawBackFrame(Graphics& g, int p) const
{
    if (p == kFrames) {
        // Flat on the left: the left page itself.
        bookart::drawPaper(g, m_paperWidth, m_top, m_bottom, true);
        return;
    }
    // Coming down from upright on frame 12 to flat on frame 22.
    double angle = (kFrames - p) * 90.0 / (kFrames - kFrontFrames - 0.4);
    double width = m_paperWidth * std::cos(angle * kDegrees);
    double lift = liftAtAngle(angle);
    double r = std::min(8.0, width / 3);
    double shade = std::sin(angle * kDegrees);

    // The shadow on the left page, under the page that comes down.
    g.beginFill(palette::kShadow, 0.10 * shade);
    g.moveTo(0, m_top + 4);
    g.lineTo(-width - 10 * shade, m_top + lift + 10);
    g.lineTo(-width - 10 * shade, m_bottom + lift * 0.3 + 6);
    g.lineTo(0, m_bottom + 4);
    g.endFill();

    g.beginGradientFill(platform::GradientType::Linear, { bookart::kPageEdge, bookart::kPageBack, palette::kCream },
        { 1, 1, 1 }, { 0, 140, 255 }, Graphics::gradientBox(std::max(width, 1.0), m_bottom - m_top, 0, -width, m_top));
    g.lineStyle(bookart::kOutlineWidth, palette::kOutline);
    g.moveTo(0, m_top);
    g.lineTo(-width + r, m_top + lift);
    g.lineTo(-width, m_top + lift + r);
    g.lineTo(-width, m_bottom + lift - r);
    g.lineTo(-width + r, m_bottom + lift);
    g.lineTo(0, m_bottom);
    g.lineTo(0, m_top);
    g.endFill();
}

} // namespace lees
