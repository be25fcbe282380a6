#pragma once

#include "activities/lees/OptionPanel.h"
#include "activities/lees/PageCurlArt.h"
#include "activities/lees/SentencePage.h"

#include "platform/Geometry.h"
#include "platform/Shape.h"
#include "platform/SimpleButton.h"
#include "platform/Sound.h"

#include <array>
#include <memory>

namespace lees {

// The open book (`book`): the left page, the page beneath `sin_mc2`, the 22 pictures of a turning
// page `p1` to `p22`, the front page `sin_mc` on top, the option panel `selectpanel` and the OK
// button `okbut`. The pages' origin is the spine. The left page carries a picture, which hides
// while a turning page comes down over it.
class ReadingBook : public platform::Sprite {
public:
    static constexpr double kScale = 2.2;
    static constexpr double kLeft = -198;
    static constexpr double kRight = 198;

    ReadingBook();
    ~ReadingBook() override;

    SentencePage& sin_mc() { return *m_front; }
    SentencePage& sin_mc2() { return *m_beneath; }
    const std::shared_ptr<SentencePage>& frontPage() const { return m_front; }
    const std::shared_ptr<SentencePage>& pageBeneath() const { return m_beneath; }
    platform::Shape& page(int p) { return *m_clips.at(p - 1); }
    OptionPanel& selectpanel() { return *m_panel; }
    platform::SimpleButton& okbut() { return *m_ok; }
    const PageCurl& curl() const { return m_curl; }

    // The front page's transform as the art places it.
    const platform::Matrix& sinmx() const { return m_sinmx; }

    // Shows frame p of a page turn, 0 being the book at rest: the page picture p alone; on frames
    // 1 to 11 the front page leans further and narrows to the picture; from 12 on it is hidden
    // and upright again; the page beneath shows on every frame but 0. Frame 1 plays the rustle.
    void showpage(int p);

    // Composes a shear of the given angles (degrees) onto a clip's transform, applied in the
    // clip's own coordinates before its transform.
    static void skewer(platform::DisplayObject& target, double xAngle, double yAngle);
    // Sets an object's width along its own x axis, keeping any shear it has.
    static void setWidthKeepingShear(platform::DisplayObject& target, double width);

private:
    std::shared_ptr<SentencePage> m_front;
    std::shared_ptr<SentencePage> m_beneath;
    PageCurl m_curl;
    std::array<std::shared_ptr<platform::Shape>, PageCurl::kFrames> m_clips;
    std::shared_ptr<OptionPanel> m_panel;
    std::shared_ptr<platform::SimpleButton> m_ok;
    std::shared_ptr<platform::Sprite> m_leftPicture;
    platform::Matrix m_sinmx;
    std::shared_ptr<platform::Sound> m_pageturnsound;
};

} // namespace lees
