/*
 * Steps a ReadingBook through a whole page turn with showpage, where 0 is rest and 1 to kFrames
 * are the turning pictures. After each step it checks which pictures and pages are visible, how
 * the front page's matrix leans, and at the end that the turn started its sound once. A separate
 * test checks skewer's matrix arithmetic on a bare sprite. The fixture registers a generated sound
 * in the process-wide library before each test and removes it afterwards, so no entry carries
 * over.
 */
#include "activities/lees/PageTurnSound.h"
#include "activities/lees/ReadingBook.h"
#include "support/RuntimeFixture.h"

#include "platform/Library.h"
#include "platform/SoundBackendRecorder.h"

#include <gtest/gtest.h>

using namespace lees;

namespace {

class PageTurn : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        auto wav = std::make_shared<const std::vector<std::uint8_t>>(pageTurnWav());
        platform::Library::global().addSound("pageturnsound", { "", wav });
    }
    void TearDown() override
    {
        platform::Library::global().remove("pageturnsound");
        RuntimeTest::TearDown();
    }
};

// Returns 0 when no picture is visible. The scan runs on after a hit, so a second visible picture
// fails the check.
int shownClip(ReadingBook& book)
{
    int shown = 0;
    for (int p = 1; p <= PageCurl::kFrames; ++p) {
        if (book.page(p).visible()) {
            EXPECT_EQ(shown, 0) << "at most one page picture at a time";
            shown = p;
        }
    }
    return shown;
}

} // namespace

TEST_F(PageTurn, ShowsTheTwentyTwoPicturesWithTheFrontPageLeaningOverTheFirstEleven)
{
    ReadingBook book;
    auto* recorder = platform::SoundMixer::recorder();
    ASSERT_NE(recorder, nullptr);
    const platform::Matrix rest = book.sinmx();

    book.showpage(0);
    EXPECT_EQ(shownClip(book), 0);
    EXPECT_TRUE(book.sin_mc().visible());
    EXPECT_FALSE(book.sin_mc2().visible());

    // b / a is the slope of the page's top edge, whatever its narrowing by a. Starting from 0
    // means frame 1 must already lean.
    double previousB = 0;
    for (int p = 1; p <= PageCurl::kFrames; ++p) {
        SCOPED_TRACE(p);
        book.showpage(p);
        EXPECT_EQ(shownClip(book), p);
        EXPECT_TRUE(book.sin_mc2().visible());
        platform::Matrix m = book.sin_mc().matrix();
        if (p <= PageCurl::kFrontFrames) {
            EXPECT_TRUE(book.sin_mc().visible());
            EXPECT_NEAR(book.sin_mc().width(), book.page(p).width() - PageCurl::kCurlWidth, 1e-9);
            // The page leans more with every frame, as its picture was drawn for it.
            EXPECT_LT(m.b / m.a, previousB);
            previousB = m.b / m.a;
            EXPECT_NEAR(m.a, book.curl().frontFrames()[p].a, 1e-9);
            EXPECT_NEAR(m.b, book.curl().frontFrames()[p].b, 1e-9);
            EXPECT_EQ(m.c, 0);
            EXPECT_EQ(m.d, 1);
        } else {
            EXPECT_FALSE(book.sin_mc().visible());
            EXPECT_EQ(m, rest);
        }
    }
    // The rustle plays on the first frame only.
    auto plays = recorder->records(platform::SoundRecord::Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].file, "pageturnsound");

    // At rest again the front page shows, with the transform it had.
    book.showpage(0);
    EXPECT_EQ(shownClip(book), 0);
    EXPECT_TRUE(book.sin_mc().visible());
    EXPECT_EQ(book.sin_mc().matrix(), rest);
}

TEST_F(PageTurn, SkewerComposesTheShearBeforeTheTransform)
{
    platform::Sprite clip;
    clip.setMatrix({ 2, 0, 0, 3, 10, 20 });
    // With the shear applied first, b is d times the angle in radians: 3 * -0.785 = -2.356. The
    // other order would give 2 * -0.785 = -1.571 and would also change ty.
    ReadingBook::skewer(clip, 0, -45);
    platform::Matrix m = clip.matrix();
    EXPECT_DOUBLE_EQ(m.a, 2);
    EXPECT_NEAR(m.b, -3 * 45 * std::numbers::pi / 180, 1e-12);
    EXPECT_EQ(m.c, 0);
    EXPECT_EQ(m.d, 3);
    EXPECT_EQ(m.tx, 10);
    EXPECT_EQ(m.ty, 20);
}
