#pragma once

#include "platform/Shape.h"

#include <memory>
#include <vector>

namespace lees {

// The 22 pictures of a page that turns over from the right of the spine to the left. During the
// first 11 the front page itself leans and narrows above its picture, which adds the curled edge
// and its shadow; from the 12th on the picture alone shows the page's back coming down on the
// left, and the 22nd lies exactly where the left page is.
class PageCurl {
public:
    static constexpr int kFrames = 22;
    static constexpr int kFrontFrames = 11;
    // What a picture of the first half adds beyond the front page's edge.
    static constexpr double kCurlWidth = 5;

    // The front page's transform on frames 1 to 11, as the page turn builds it: a vertical shear
    // of -1.2 x p degrees composed onto the transform of the frame before, then the page scaled
    // along its x axis to the width of that frame's picture less kCurlWidth.
    struct FrontFrame {
        double a = 1;
        double b = 0;
        double width = 0;
    };

    // `sheetLeft` and `sheetWidth`: the front page's extent in its own coordinates; `paperWidth`:
    // where its paper ends; `top` and `bottom`: the paper's edges.
    PageCurl(double sheetLeft, double sheetWidth, double paperWidth, double top, double bottom);

    // Frames 1 to 11 (index 0 is the page at rest).
    const std::vector<FrontFrame>& frontFrames() const { return m_front; }

    // The picture of frame p (1 to 22), named "p1" to "p22", to be placed on the spine.
    std::shared_ptr<platform::Shape> makeClip(int p) const;

private:
    void drawFrontFrame(platform::Graphics& g, int p) const;
    void drawBackFrame(platform::Graphics& g, int p) const;
    double liftAtAngle(double degrees) const;

    double m_sheetLeft;
    double m_sheetWidth;
    double m_paperWidth;
    double m_top;
    double m_bottom;
    std::vector<FrontFrame> m_front;
};

} // namespace lees
