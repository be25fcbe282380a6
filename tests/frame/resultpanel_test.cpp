/*
 * Checks the result panel at the end of a game: its percentage, its spoken comment, its slide onto
 * the screen, its two buttons and its clean-up. The fixture runs a harness whose clock moves when
 * a test calls advance(), and a sound recorder that notes what was played, stopped or missing.
 * Panels are added to a holder sprite, which also collects the answers that bubble up from them.
 * Most tests show a panel, advance past its one second slide and then compare positions or
 * recorded sounds.
 */
#include "FrameTestSupport.h"

#include "platform/Harness.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "vk/ResultPanelEvent.h"
#include "vk/ResultPanelMobile.h"

#include <gmock/gmock.h>

#include <limits>

using namespace platform;
using namespace frametest;
using ::testing::ElementsAre;
using vk::ResultPanelEvent;
using vk::ResultPanelMobile;

namespace {

class Result : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<Harness>();
        registerTestFonts();
        rec = &recorder();
        holder = harness->stage().addChild(std::make_shared<Sprite>());
        holder->addEventListener(ResultPanelEvent::YESBUT, [this](Event& e) { answers.push_back(answer(e)); });
        holder->addEventListener(ResultPanelEvent::NOBUT, [this](Event& e) { answers.push_back(answer(e)); });
    }
    // Takes the harness down while the fixture's other members, such as the holder, still exist.
    // The recorder pointer is not owned here.
    void TearDown() override { harness.reset(); }

    // Joins event type and text, so one string shows both which button was meant and what the
    // event carried.
    static std::string answer(Event& e)
    {
        auto& r = static_cast<ResultPanelEvent&>(e);
        return r.type() + " " + r.text();
    }

    std::shared_ptr<ResultPanelMobile> show(unsigned mark, unsigned total, const std::string& lang = "e")
    {
        auto panel = std::make_shared<ResultPanelMobile>(mark, total, lang, "/content/sounds/", frameLibrary());
        // The position must be set before addChild, because the panel takes the x it has at that
        // moment as the end of its slide.
        panel->setPosition(512, 368);
        holder->addChild(panel);
        return panel;
    }

    void tap(const std::shared_ptr<DisplayObject>& o)
    {
        // A failed assertion leaves only this helper, and the calling test runs on. The tap lands
        // on the middle of the object's bounds as they are now, so it also hits a button on a
        // panel that is still sliding.
        ASSERT_TRUE(o);
        auto b = o->getBounds(nullptr);
        harness->tap(b.x + b.width / 2, b.y + b.height / 2);
    }

    std::unique_ptr<Harness> harness;
    SoundBackendRecorder* rec = nullptr;
    std::shared_ptr<Sprite> holder;
    std::vector<std::string> answers;
};

TEST_F(Result, ShowsTheExactWholePercentageAndSpeaksItsBand)
{
    struct Case {
        unsigned mark, total;
        int score;
        int band;
    };
    // The percentage is cut off, not rounded: 2 of 3 gives 66. The bands are 1 below 50, 2 from
    // 50, 3 from 70, 4 from 80, and 5 from 100. A total of 0 gives 0 instead of a division by
    // zero. 4000000000 * 100 does not fit in 32 bits, yet equal values must still give 100, and a
    // percentage too large for an int ends at the int's maximum.
    for (Case c : {
             Case { 57, 100, 57, 2 }, // a product of reals would show 56
             Case { 29, 50, 58, 2 }, // and 57
             Case { 2, 3, 66, 2 },
             Case { 1, 3, 33, 1 },
             Case { 0, 0, 0, 1 },
             Case { 0, 5, 0, 1 },
             Case { 5, 5, 100, 5 },
             Case { 4, 5, 80, 4 },
             Case { 99, 100, 99, 4 },
             Case { 7, 10, 70, 3 },
             Case { 79, 100, 79, 3 },
             Case { 69, 100, 69, 2 },
             Case { 1, 2, 50, 2 },
             Case { 49, 100, 49, 1 },
             Case { 4000000000u, 4000000000u, 100, 5 },
             Case { 4000000000u, 1, std::numeric_limits<int>::max(), 5 },
         }) {
        EXPECT_EQ(ResultPanelMobile::scoreFor(c.mark, c.total), c.score) << c.mark << " of " << c.total;
        auto panel = show(c.mark, c.total);
        EXPECT_EQ(panel->scoreText()->text(), std::to_string(c.score) + "%");
        EXPECT_EQ(panel->commentFile(), "comment_" + std::to_string(c.band) + "_e.mp3") << c.mark << " of " << c.total;
        holder->removeChild(panel.get());
    }
}

TEST_F(Result, SpeaksAndWritesTheChildsLanguage)
{
    struct Case {
        const char* lang;
        const char* title;
        const char* question;
    };
    // For a language other than "a" the texts fall back to English, but the sound names keep the
    // letter that was given, as in "comment_4_x.mp3". The 4 comes from 4 of 5, which is 80
    // percent.
    for (Case c : { Case { "a", "Uitslag", "Wil jy weer speel?" }, Case { "e", "Result", "Want to play again?" },
             Case { "x", "Result", "Want to play again?" } }) {
        auto panel = show(4, 5, c.lang);
        EXPECT_EQ(panel->titleText()->text(), c.title);
        EXPECT_EQ(panel->questionText()->text(), c.question);
        EXPECT_EQ(panel->commentFile(), "comment_4_" + std::string(c.lang) + ".mp3");
        EXPECT_EQ(panel->questionFile(), "playagain_" + std::string(c.lang) + ".mp3");
        // Half the text width is added to the left edge to get the text's middle, which must lie
        // within 1 of x 300 in the panel's own coordinates.
        for (auto& t : { panel->titleText(), panel->scoreText(), panel->questionText() })
            EXPECT_NEAR(t->x() + t->textWidth() / 2, 300, 1) << "centred across the panel: " << t->text();
        holder->removeChild(panel.get());
    }
}

TEST_F(Result, SlidesInFromTheRightThenCommentsAndAsks)
{
    // The length has to be known before the comment starts, since the question waits for the
    // comment's end.
    rec->setDuration("comment_5_e.mp3", 1500);
    auto panel = show(5, 5);
    // The slide starts 3000 to the right of the panel's final x of 512.
    EXPECT_EQ(panel->x(), 3512);
    harness->advance(500);
    EXPECT_GT(panel->x(), 512);
    EXPECT_TRUE(rec->records(SoundRecord::Kind::Play).empty()) << "nothing is said while it slides";
    harness->advance(560); // the first display frame past the second
    EXPECT_EQ(panel->x(), 512);
    EXPECT_THAT(playedFiles(*rec), ElementsAre("comment_5_e.mp3"));
    EXPECT_EQ(rec->records(SoundRecord::Kind::Play)[0].file, "/content/sounds/comment_5_e.mp3");
    // The comment started no later than 1060 ms, so its 1500 ms are over by 2560 ms and the
    // question has followed.
    harness->advance(1500);
    EXPECT_THAT(playedFiles(*rec), ElementsAre("comment_5_e.mp3", "playagain_e.mp3"));
}

TEST_F(Result, SlidesToTheXItHadWhenAdded)
{
    auto panel = std::make_shared<ResultPanelMobile>(1, 2, "e", "/content/sounds/", frameLibrary());
    panel->setX(400);
    holder->addChild(panel);
    // A change of x after the panel was added does not move the end of the slide.
    panel->setX(100);
    harness->advance(1100);
    EXPECT_EQ(panel->x(), 400);
}

TEST_F(Result, AnswersAtOnceEvenWhileSliding)
{
    auto panel = show(3, 5);
    harness->advance(300);
    ASSERT_EQ(panel->yesButton()->name(), "yesbut");
    tap(panel->yesButton());
    EXPECT_THAT(answers, ElementsAre("OnResultPanelYesButtonClicked YESBUT")) << "the event bubbles to the holder";
    EXPECT_THAT(playedFiles(*rec), ElementsAre("s1_sound"));
    holder->removeChild(panel.get());
    // Brings the clock to 1300 ms, past the moment when the comment would have begun had the panel
    // stayed.
    harness->advance(1000);
    EXPECT_THAT(playedFiles(*rec), ElementsAre("s1_sound")) << "an answered panel says nothing more";

    auto second = show(3, 5);
    harness->advance(1100);
    tap(second->noButton());
    EXPECT_EQ(answers.back(), "OnResultPanelNoButtonClicked NOBUT");
    EXPECT_EQ(playedFiles(*rec).back(), "s2_sound");
    // 3 of 5 is 60 percent, so the comment cut short is that of band 2.
    EXPECT_EQ(rec->records(SoundRecord::Kind::Stop).back().file, "/content/sounds/comment_2_e.mp3")
        << "the comment stops when the child answers";
}

TEST_F(Result, ButtonsAndSparklesStandInTheirPlaces)
{
    auto panel = show(3, 5);
    harness->advance(1100);
    EXPECT_EQ(panel->yesButton()->x(), 150);
    EXPECT_EQ(panel->yesButton()->y(), 415);
    EXPECT_EQ(panel->yesButton()->scaleX(), 0.5);
    EXPECT_EQ(panel->noButton()->name(), "nobut");
    EXPECT_EQ(panel->noButton()->x(), 450);
    ASSERT_EQ(panel->sparkles().size(), 4u);
    const Point places[] = { { 15, 15 }, { 530, 5 }, { 580, 485 }, { 5, 440 } };
    std::vector<double> before;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(panel->sparkles()[i]->x(), places[i].x);
        EXPECT_EQ(panel->sparkles()[i]->y(), places[i].y);
        EXPECT_EQ(panel->sparkles()[i]->scaleX(), 1.5);
        before.push_back(panel->sparkles()[i]->rotation());
    }
    harness->advance(300);
    for (std::size_t i = 0; i < 4; ++i) {
        // Adding 720 before fmod keeps the difference positive if the angle wraps: from 170 to
        // -145 gives -315 + 720 = 405, and 405 mod 360 is the 45 degrees of three steps.
        double turned = std::fmod(panel->sparkles()[i]->rotation() - before[i] + 720, 360);
        EXPECT_NEAR(turned, 45, 1e-6) << "15 degrees every 100 ms";
    }
}

TEST_F(Result, LetsGoOfEverythingASecondAfterItIsTakenAway)
{
    auto panel = show(3, 5);
    harness->advance(1100);
    // This copy keeps the sparkle alive after the panel has dropped it, so its rotation can still
    // be read at the end. The 500 ms there would turn it five more steps if its timer were still
    // running.
    auto sparkle = panel->sparkles()[0];
    holder->removeChild(panel.get());
    EXPECT_EQ(rec->records(SoundRecord::Kind::Stop).back().file, "/content/sounds/comment_2_e.mp3")
        << "a panel taken away falls silent at once";
    harness->advance(999);
    // At 999 ms the panel still holds its buttons; the next millisecond completes the second and
    // empties it.
    EXPECT_TRUE(panel->yesButton());
    harness->advance(1);
    EXPECT_FALSE(panel->yesButton());
    EXPECT_TRUE(panel->sparkles().empty());
    EXPECT_EQ(panel->numChildren(), 0);
    double rotation = sparkle->rotation();
    harness->advance(500);
    EXPECT_EQ(sparkle->rotation(), rotation);
}

TEST_F(Result, AsksTheQuestionEvenWhenTheCommentIsMissing)
{
    // Absent files are now recorded as missing instead of played. With no comment to wait for, the
    // question is tried straight away, so both names are there by 1100 ms. 2 of 5 is 40 percent,
    // hence band 1.
    rec->setPlayMissingFiles(false);
    show(2, 5);
    harness->advance(1100);
    auto missing = rec->records(SoundRecord::Kind::Missing);
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(std::filesystem::path(missing[0].file).filename(), "comment_1_e.mp3");
    EXPECT_EQ(std::filesystem::path(missing[1].file).filename(), "playagain_e.mp3");
}

} // namespace
