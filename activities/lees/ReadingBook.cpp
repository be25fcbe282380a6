/*
 * Draws the open book and the frames of a turning page. The constructor builds every part once;
 * showpage then only switches visibility and bends the front page, with skewer to lean it and
 * setWidthKeepingShear to fit it to the frame's picture. The front page's matrix carries over from
 * one call to the next, so a turn relies on its frames being shown in ascending order, starting
 * from an upright page.
 */
#include "activities/lees/ReadingBook.h"

#include "activities/lees/BookArt.h"

#include "platform/Library.h"

#include <numbers>

namespace lees {

ReadingBook::ReadingBook()
    : m_front(std::make_shared<SentencePage>("sin_mc"))
    , m_beneath(std::make_shared<SentencePage>("sin_mc2"))
    , m_curl(bookart::kSheetLeft, SentencePage::kSheetWidth, SentencePage::kPaperWidth, SentencePage::kTop,
          SentencePage::kBottom)
    , m_panel(std::make_shared<OptionPanel>())
    , m_ok(bookart::makeOkButton())
{
    setName("book");
    setScale(kScale);
    auto base = addChild(bookart::makeBookBase(SentencePage::kPaperWidth, SentencePage::kTop, SentencePage::kBottom));
    base->setCacheAsBitmap(true);
    addChild(m_beneath);
    for (int p = 1; p <= PageCurl::kFrames; ++p) {
        m_clips[p - 1] = addChild(m_curl.makeClip(p));
        m_clips[p - 1]->setVisible(false);
    }
    m_leftPicture = addChild(bookart::makeLetterBlocks());
    m_leftPicture->setPosition(-SentencePage::kPaperWidth / 2, (SentencePage::kTop + SentencePage::kBottom) / 2 + 12);
    addChild(m_front);
    addChild(m_panel);
    m_ok->setPosition(168, SentencePage::kBottom - 12);
    addChild(m_ok);
    // Taken before any frame has leaned the page; showpage puts this matrix back from frame 12 on.
    m_sinmx = m_front->matrix();
    m_pageturnsound = platform::Sound::fromLibrary(platform::Library::findSound("pageturnsound"), "pageturnsound");
}

ReadingBook::~ReadingBook() = default;

void ReadingBook::skewer(platform::DisplayObject& target, double xAngle, double yAngle)
{
    constexpr double kRadians = std::numbers::pi / 180;
    platform::Matrix shear { 1, yAngle * kRadians, xAngle * kRadians, 1, 0, 0 };
    target.setMatrix(shear.then(target.matrix()));
}

void ReadingBook::setWidthKeepingShear(platform::DisplayObject& target, double width)
{
    double current = target.width();
    // An object without width has no factor that could stretch it, and the division below would be
    // by zero.
    if (current <= 0)
        return;
    platform::Matrix m = target.matrix();
    double k = width / current;
    // Scaling a and b by the same factor leaves their ratio, the slope of the lean, as it was.
    m.a *= k;
    m.b *= k;
    target.setMatrix(m);
}

void ReadingBook::showpage(int p)
{
    for (int i = 1; i <= PageCurl::kFrames; ++i)
        m_clips[i - 1]->setVisible(i == p);
    if (p >= 1 && p <= PageCurl::kFrontFrames) {
        // Each call adds to the lean already there: 1.2 degrees on frame 1, then 2.4 more on frame
        // 2. Showing a frame twice therefore leans the page further.
        skewer(*m_front, 0, -1.2 * p);
        double clipWidth = m_clips[p - 1]->width();
        setWidthKeepingShear(*m_front, clipWidth > PageCurl::kCurlWidth ? clipWidth - PageCurl::kCurlWidth : clipWidth);
        m_front->setVisible(true);
    } else if (p > PageCurl::kFrontFrames) {
        m_front->setVisible(false);
        m_front->setMatrix(m_sinmx);
    } else {
        // Frame 0 leaves the matrix alone, so after a turn has begun the page rests upright only
        // once a frame past 11 has restored it.
        m_front->setVisible(true);
    }
    m_beneath->setVisible(p != 0);
    // Hidden on frames 12 to 21 and back on the last frame, before the book comes to rest.
    m_leftPicture->setVisible(p <= PageCurl::kFrontFrames || p == PageCurl::kFrames);
    if (p == 1 && m_pageturnsound)
        m_pageturnsound->play();
}

} // namespace lees
