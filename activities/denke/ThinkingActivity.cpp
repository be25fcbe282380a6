/*
 * Runs the puzzle on screen. An animated insect board that is never shown itself is drawn into one
 * bitmap on every frame, and each block copies its own tile from it, so the insect seems to walk
 * through scattered pieces. PuzzleGrid decides what a drop does, while this class turns its
 * answers into glides, sounds and smileys. setupActivity builds the lasting parts, startLevel
 * replaces the board and blocks, and a solved grid or a timeout starts the timer that leads to
 * showresult. dragpanel holds the grabbed block's number, or -1, and gameenabled gates the
 * player's input.
 */
#include "activities/denke/ThinkingActivity.h"

#include "activities/denke/ThinkingArt.h"
#include "activities/denke/animatebug.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/Runtime.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "platform/SvgImage.h"
#include "platform/TextField.h"
#include "platform/Timer.h"
#include "platform/Tween.h"
#include "vk/ArtKit.h"
#include "vk/FrameLibrary.h"
#include "vk/Palette.h"
#include "vk/StudentDatabase.h"
#include "vk/navigateBar.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace denke {

using namespace platform;

namespace {

constexpr double kInfoY = 96;
constexpr double kInfoFadeInSeconds = 2;
constexpr double kFadeOutSeconds = 1;
constexpr double kDarkAlpha = 0.65;
constexpr double kDealFirstSeconds = 0.5;
constexpr double kDealStepSeconds = 0.1;
constexpr double kDropGlideSeconds = 0.2;
constexpr double kSmileyX = 852;
constexpr double kSmileyStartY = 420;
constexpr double kSmileyRiseSeconds = 3;
// A face shown at full strength is gone after 67 frames, as 66 steps leave 0.01. The fade counts
// frames while the rise is timed in seconds.
constexpr double kSmileyFadePerFrame = 0.015;
constexpr std::uint32_t kSelectionRed = 0xFF0000;

std::function<double()> defaultRandom()
{
    // The engine sits behind a shared pointer, so copies of the returned function draw from one
    // sequence instead of each repeating the same numbers.
    auto engine = std::make_shared<std::mt19937>(std::random_device {}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

}

void ThinkingActivity::registerLibrary(Library& library) { vk::registerFrameLibrary(library); }

vk::ActivityParams ThinkingActivity::parameters()
{
    vk::ActivityParams p;
    p.quality = StageQuality::Medium;
    p.timelimitEasy = 600;
    p.timelimitMedium = 600;
    p.timelimitHard = 600;
    p.sectionA = vk::StudentDatabase::vum_denke;
    p.sectionOther = vk::StudentDatabase::vum_denke;
    // The total is the number of blocks of the level, which allpanelsinplace keeps in totalscore.
    p.fixedTotal = -1;
    p.place = "GAME";
    // Entries with two texts hold the Afrikaans one first and the English one second, here and in
    // the description and welcome sounds below.
    p.houseTitle = { "Huis van Denke", "House of Thinking" };
    p.bannerTitle = p.houseTitle;
    p.description = {
        std::string("In hierdie interessante speletjie moet die leerder die geskommelde legkaart stukkies herrangskik "
                    "deur op 'n blokkie te kliek en")
            + " dan te trek na waar dit moet wees. Die prentjie op die legkaart is 'n geanimeerde insek wat loop of "
              "vlieg. Om "
            + " die legkaart te voltooi, moet die leerder kyk waar die insek uit 'n blokkie beweeg en weer by 'n ander "
              "blokkie in beweeg. "
            + "In die maklike vlak is daar 'n besie met 9 blokkies, in die matige vlak is 'n mier met 12 blokkies en "
              "in "
              "die moeilike vlak is 'n vlinder met 16 blokkies.",
        std::string("In this interesting game, the learner must rearrange the scrambled puzzle blocks by dragging and "
                    "dropping the blocks in place. The image on the puzzle is an animated insect that moves")
            + " in a repeating pattern. To solve this puzzle, the learner must figure out which blocks are adjacent by "
              "observing where the insect goes out of one block and into another block."
            + " In the easy level there are 9 blocks with a ladybug, in the medium level there are 12 blocks with an "
              "ant and in the hard level, there are 16 blocks and a butterfly.",
    };
    p.welcome = { "6_welkom.mp3", "6_Welcome.mp3" };
    p.moduleFolder = "denke";
    return p;
}

ThinkingActivity::ThinkingActivity()
    : ActivityModule(parameters())
    , m_random(defaultRandom())
{
}

// What the activity listens to on the stage is tied to its lifetime and goes with it.
ThinkingActivity::~ThinkingActivity() = default;

void ThinkingActivity::setupActivity()
{
    // Children are stacked in the order they are added: the garden, the canvas with the board, the
    // information panel, then the smileys. Blocks come later with each level and so lie above all
    // of these until something is raised.
    m_scene = addChild(std::make_shared<SvgImage>(art::scene()));
    m_scene->setName("scene");

    canvas = addChild(std::make_shared<Sprite>());
    canvas->setName("canvas");
    canvas->setPosition(kCanvasX, kCanvasY);
    canvas->setMouseEnabled(false);
    // The dark layer covers the garden, beneath the board's frame.
    darkpanel = canvas->addChild(std::make_shared<Shape>());
    darkpanel->setName("darkpanel");
    darkpanel->graphics().beginFill(0x000000);
    // The panel is a child of the canvas, so it starts at minus the canvas position to reach the
    // stage's top-left corner.
    darkpanel->graphics().drawRect(-kCanvasX, -kCanvasY, Stage::kDesignWidth, Stage::kDesignHeight);
    darkpanel->graphics().endFill();
    darkpanel->setAlpha(0);
    m_frame = canvas->addChild(std::make_shared<Shape>());
    m_frame->setName("frame");
    bg = canvas->addChild(std::make_shared<Shape>());
    bg->setName("bg");
    // Until the first level, the board is sized as the easy level's.
    PuzzleGrid first(3, 3, { kCanvasX, kCanvasY });
    art::drawBoardFrame(m_frame->graphics(), first.backdropWidth(), first.backdropHeight());
    art::drawBackdrop(bg->graphics(), first.columns(), first.rows(), first.blockWidth(), first.blockHeight());

    infopanel = addChild(std::make_shared<vk::art::InfoPanel>());
    infopanel->setY(kInfoY);
    infopanel->setAlpha(0);
    infopanel->txt()->setName("infotxt");
    // The rules are long: a size smaller than the panel's own keeps them inside it.
    auto format = infopanel->txt()->defaultTextFormat();
    format.size = 22;
    format.leading = 6;
    infopanel->txt()->setDefaultTextFormat(format);
    auto insects = infopanel->addChild(art::infoPicture());
    insects->setPosition(
        vk::art::InfoPanel::kWidth / 2, (vk::art::InfoPanel::kPictureTop + vk::art::InfoPanel::kTextTop) / 2 + 2);

    // Each smiley hangs from its bottom middle, so it rises from the height it is given.
    auto face = [this](const char* name, const std::shared_ptr<SvgPicture>& picture) {
        auto holder = addChild(std::make_shared<Sprite>());
        holder->setName(name);
        auto image = holder->addChild(std::make_shared<SvgImage>(picture));
        // Puts the holder's origin at the bottom middle of the picture. At y = 0, where the rise
        // ends, the whole face lies above the activity's top edge.
        image->setPosition(-art::kSmileySize / 2, -art::kSmileySize);
        holder->setX(kSmileyX);
        holder->setVisible(false);
        holder->setMouseEnabled(false);
        holder->setMouseChildren(false);
        return holder;
    };
    smiley = face("smiley", art::smiley());
    smiley_time = face("smiley_time", art::smileyTime());

    showresultstimer = std::make_shared<Timer>(kResultDelayMs, 1);
    showresultstimer->on(TimerEvent::TIMER, this, &ThinkingActivity::onShowResultsTimer);
    // The zero delay is only a placeholder: createAnimationGrid sets the real one, which depends
    // on the number of blocks.
    m_dealtimer = std::make_shared<Timer>(0, 1);
    m_dealtimer->on(TimerEvent::TIMER, this, &ThinkingActivity::onDoneGridBlockTween);
    gameenabled = false;
}

void ThinkingActivity::showInfo(const std::string& infotext, const std::string& houseTitle, const std::string&)
{
    infopanel->setTexts(houseTitle, infotext);
    infoTween = tween(infopanel, "alpha", easing::Regular::easeOut, 0, 1, kInfoFadeInSeconds);
}

void ThinkingActivity::startLevel()
{
    const LevelSettings& level = levelSettings(levelofdifficulty);
    m_path = pathForLevel(level, m_random);

    // Both fades start from the present alpha rather than from 0 or 1, so a level chosen while the
    // panel is still fading in causes no jump.
    infoTween = tween(infopanel, "alpha", easing::Regular::easeOut, infopanel->alpha(), 0, kFadeOutSeconds);
    tween(darkpanel, "alpha", easing::Regular::easeOut, darkpanel->alpha(), kDarkAlpha, kFadeOutSeconds);

    // Must run before the new grid is made: it takes the previous level's blocks off the screen
    // and removes its frame handler, without which each new level would add another onFrame per
    // frame.
    destroygridpanels();
    smiley->setVisible(false);
    smiley_time->setVisible(false);
    correctcount = 0;

    createAnimationGrid(level.columns, level.rows);
    if (nav_bar)
        nav_bar->startGame();
    m_frameHandler = on(Event::ENTER_FRAME, this, &ThinkingActivity::onFrame);
}

void ThinkingActivity::createAnimationGrid(int columns, int rows)
{
    const LevelSettings& level = levelSettings(levelofdifficulty);
    // The board and its holder are not added to the activity. They exist only to be drawn into
    // bmpd by onFrame.
    board = std::make_shared<animatebug>(level.insect, m_path, level.background, level.speed, level.scale);
    boardholder = std::make_shared<Sprite>();
    boardholder->addChild(board);
    bmpd = std::make_shared<BitmapData>(PuzzleGrid::kPicture, PuzzleGrid::kPicture, false, 0xFFFFFFFF);

    // The cells start at the canvas position because the blocks are children of the activity and
    // not of the canvas, so they need the activity's coordinates.
    m_grid.emplace(columns, rows, Point { canvas->x(), canvas->y() });
    const PuzzleGrid& grid = *m_grid;
    bg->graphics().clear();
    art::drawBackdrop(bg->graphics(), grid.columns(), grid.rows(), grid.blockWidth(), grid.blockHeight());
    m_frame->graphics().clear();
    art::drawBoardFrame(m_frame->graphics(), grid.backdropWidth(), grid.backdropHeight());

    m_blocks.resize(std::size_t(grid.blockCount()));
    for (int b = 0; b < grid.blockCount(); ++b) {
        Block& block = m_blocks[std::size_t(b)];
        // Each block has its own bitmap, one pixel smaller each way than its tile, and
        // paintgridpanels refills it on every frame.
        block.gridbmpd = std::make_shared<BitmapData>(grid.blockWidth(), grid.blockHeight(), false, 0xFFFFFFFF);
        block.gridbmp = std::make_shared<Bitmap>(block.gridbmpd, false);
        block.gridsprite = std::make_shared<Sprite>();
        block.gridsprite->setName(grid.blockName(b));
        block.gridsprite->addChild(block.gridbmp);
        block.gridsprite->setPosition(kDealX, kDealY);
        block.gridsprite->setButtonMode(true);
        block.gridsprite->on(MouseEvent::MOUSE_DOWN, this, &ThinkingActivity::onGridSprite_MouseDown);
        block.gridsprite->on(MouseEvent::MOUSE_UP, this, &ThinkingActivity::onGridSprite_MouseUp);
        addChild(block.gridsprite);
    }

    // One red frame serves all the blocks. It has no parent until a block is grabbed, and each
    // grab hands it to that block.
    selframe = std::make_shared<Shape>();
    selframe->setName("selframe");
    selframe->graphics().lineStyle(2, kSelectionRed);
    selframe->graphics().drawRect(0, 0, grid.blockWidth(), grid.blockHeight());
    selframe->setMouseEnabled(false);

    // The cells have to be mixed before the glides are started, because the glides take their
    // targets from posxy_scrambled.
    m_grid->scramble(m_random);

    // The deal: every block glides in from above the screen, each a tenth of a second longer than
    // the one before; the narration follows when the last has arrived.
    for (int b = 0; b < grid.blockCount(); ++b)
        glide(b, grid.posxy_scrambled(b), kDealFirstSeconds + kDealStepSeconds * b, easing::Regular::easeOut);
    m_dealtimer->reset();
    // The delay equals the last block's glide in milliseconds: nine blocks give (0.5 + 0.1 * 8) *
    // 1000 = 1300, sixteen give 2000.
    m_dealtimer->setDelay((kDealFirstSeconds + kDealStepSeconds * (grid.blockCount() - 1)) * 1000);
    m_dealtimer->start();

    // Blocks can be grabbed at once, while they are still coming in.
    gameenabled = true;
}

void ThinkingActivity::destroygridpanels()
{
    if (m_frameHandler) {
        removeEventListener(Event::ENTER_FRAME, m_frameHandler);
        m_frameHandler = 0;
    }
    // Has to come before the blocks are cleared, since the drag is stopped through the held
    // block's sprite. With no block held, or before the first level, it has nothing to stop.
    releaseDrag();
    m_dealtimer->stop();
    for (Block& block : m_blocks) {
        stopGlides(block);
        if (block.gridsprite->parent())
            block.gridsprite->parent()->removeChild(block.gridsprite.get());
    }
    m_blocks.clear();
    selframe.reset();
    m_grid.reset();
    // A board let go stops moving: its frame handler and its glides go with it.
    bmpd.reset();
    board.reset();
    boardholder.reset();
}

void ThinkingActivity::onFrame(Event&)
{
    for (auto& face : { smiley, smiley_time })
        if (face->visible()) {
            // Fading goes on after the puzzle is solved or timed out, because gameenabled stops
            // the input and not this handler.
            double alpha = face->alpha() - kSmileyFadePerFrame;
            if (alpha <= 0) {
                face->setAlpha(0);
                face->setVisible(false);
            } else {
                face->setAlpha(alpha);
            }
        }
    // The board is drawn over what the picture holds; the picture is never cleared.
    if (bmpd && boardholder)
        bmpd->draw(*boardholder, Matrix {}, true);
    // Comes after the draw above, so the blocks show this frame's insect and not the last one's.
    paintgridpanels();
    // Grabbed blocks and rising smileys are put on top of everything, so the bar is raised again
    // on each frame. The parent is checked because only a child of this activity can be reordered
    // here.
    if (nav_bar && nav_bar->parent() == this)
        setChildIndex(nav_bar.get(), numChildren() - 1);
}

void ThinkingActivity::paintgridpanels()
{
    if (!bmpd || !m_grid)
        return;
    // The tile goes by block number and not by the cell the block stands in, so a block carries
    // its part of the picture wherever it is moved.
    for (int b = 0; b < int(m_blocks.size()); ++b)
        m_blocks[std::size_t(b)].gridbmpd->copyPixels(*bmpd, m_grid->tile(b), { 0, 0 });
}

int ThinkingActivity::blockIndex(const DisplayObject* sprite) const
{
    for (std::size_t b = 0; b < m_blocks.size(); ++b)
        if (m_blocks[b].gridsprite.get() == sprite)
            return int(b);
    return -1;
}

void ThinkingActivity::onGridSprite_MouseDown(MouseEvent& event)
{
    // A second press while a block is held is ignored, so there is never more than one drag and
    // one pair of stage listeners.
    if (!gameenabled || dragpanel >= 0 || closing())
        return;
    int b = blockIndex(dynamic_cast<DisplayObject*>(event.currentTarget()));
    if (b < 0)
        return;
    dragpanel = b;
    Block& block = m_blocks[std::size_t(b)];
    // A block still gliding in stops where it is and follows the finger from there.
    stopGlides(block);
    // Lifts the held block above the others, so it isn't hidden as it passes over them; the bar
    // goes back on top right after.
    setChildIndex(block.gridsprite.get(), numChildren() - 1);
    if (nav_bar && nav_bar->parent() == this)
        setChildIndex(nav_bar.get(), numChildren() - 1);
    block.gridsprite->startDrag(false);
    block.gridsprite->addChild(selframe);

    Stage& stage = Runtime::instance().stage();
    // The finger may be let go away from the block, so the release is also watched on the stage.
    // The returned handles are kept because releaseDrag needs them to remove the listeners.
    m_stageUp = stage.on(MouseEvent::MOUSE_UP, this, &ThinkingActivity::onStageMouseUp);
    m_stageMove = stage.on(MouseEvent::MOUSE_MOVE, this, &ThinkingActivity::onStageMouseMove);
    playsoundfx("puzzleup.mp3");
}

void ThinkingActivity::onGridSprite_MouseUp(MouseEvent&) { handleGridSprite_MouseUp(); }

// One release can reach both this handler and the block's own. Whichever comes first sets
// dragpanel to -1, and the other then returns at once.
void ThinkingActivity::onStageMouseUp(MouseEvent&) { handleGridSprite_MouseUp(); }

void ThinkingActivity::onStageMouseMove(MouseEvent&)
{
    // The held block is shown where the finger is now, not a frame later.
    if (dragpanel >= 0)
        Runtime::instance().requestRender();
}

void ThinkingActivity::handleGridSprite_MouseUp()
{
    if (!gameenabled || dragpanel < 0 || !m_grid)
        return;
    const int b = dragpanel;
    auto& sprite = m_blocks[std::size_t(b)].gridsprite;
    // Read before the drop is applied, because a swap changes this block's entry. It is both the
    // way back for a failed drop and the new place of the block that is pushed out.
    const Point from = m_grid->posxy_scrambled(b);
    releaseDrag();

    const PuzzleGrid::Drop drop = m_grid->drop(b, { sprite->x(), sprite->y() });
    if (drop.kind == PuzzleGrid::Drop::Kind::Back) {
        glide(b, from, kDropGlideSeconds, easing::None::easeNone);
        playsoundfx("woosh3.mp3");
        return;
    }
    // Also runs for a drop on the block's own cell, where it only straightens the block onto the
    // corner. In that case other stays -1 and nothing else moves.
    glide(b, drop.target, kDropGlideSeconds, easing::None::easeNone);
    if (drop.other >= 0)
        glide(drop.other, from, kDropGlideSeconds, easing::None::easeNone);

    // Called after every drop that lands and not just to test for the end, because it also
    // refreshes the score.
    if (!allpanelsinplace()) {
        playsoundfx("pong1.mp3");
        return;
    }
    // The solving drop sounds only the fanfare.
    gameenabled = false;
    playsoundfx("woop1.mp3");
    if (nav_bar)
        nav_bar->stopTimer();
    showSmiley();
    // The result waits for kResultDelayMs so that the smiley can be seen first. The timer fires
    // once, and reset prepares it for another run after an earlier level.
    showresultstimer->reset();
    showresultstimer->start();
}

void ThinkingActivity::releaseDrag()
{
    // The range is checked as well as the sign, so a number without a matching block is never used
    // as an index.
    if (dragpanel >= 0 && std::size_t(dragpanel) < m_blocks.size())
        m_blocks[std::size_t(dragpanel)].gridsprite->stopDrag();
    dragpanel = -1;
    Stage& stage = Runtime::instance().stage();
    // A handle of 0 means no listener. Left on the stage, the pair from each drag would add up and
    // answer every later release and move.
    if (m_stageUp)
        stage.removeEventListener(MouseEvent::MOUSE_UP, m_stageUp);
    if (m_stageMove)
        stage.removeEventListener(MouseEvent::MOUSE_MOVE, m_stageMove);
    m_stageUp = m_stageMove = 0;
}

bool ThinkingActivity::allpanelsinplace()
{
    // Without a grid the counts keep their old values. Otherwise both are renewed on each call,
    // whatever the answer.
    if (!m_grid)
        return false;
    totalscore = m_grid->blockCount();
    correctcount = m_grid->correctCount();
    return correctcount == totalscore;
}

void ThinkingActivity::gradeTimeout(int)
{
    if (closing() || !m_grid)
        return;
    gameenabled = false;
    if (dragpanel >= 0) {
        const int b = dragpanel;
        releaseDrag();
        // A block still in the hand when time runs out isn't counted as dropped: it goes back to
        // the cell it held, and that cell is what gets graded.
        glide(b, m_grid->posxy_scrambled(b), kDropGlideSeconds, easing::None::easeNone);
        playsoundfx("woosh3.mp3");
    }
    // Called for its side effect: it stores the number of blocks in place, so an unfinished puzzle
    // is scored for what is right. The answer itself isn't needed.
    allpanelsinplace();
    // The clock is left to run its alarm and stop by itself.
    showSmiley_timeout();
    showresultstimer->reset();
    showresultstimer->start();
}

void ThinkingActivity::showSmiley() { riseSmiley(smiley, smiley_time); }

void ThinkingActivity::showSmiley_timeout() { riseSmiley(smiley_time, smiley); }

void ThinkingActivity::riseSmiley(const std::shared_ptr<Sprite>& shown, const std::shared_ptr<Sprite>& hidden)
{
    // The other face is hidden first, so the two are never seen together, even when one is still
    // fading.
    hidden->setVisible(false);
    shown->setY(kSmileyStartY);
    shown->setAlpha(1);
    shown->setVisible(true);
    setChildIndex(shown.get(), numChildren() - 1);
    // Runs alongside the fade in onFrame, so the face climbs and pales at the same time.
    tween(shown, "y", easing::Regular::easeOut, kSmileyStartY, 0, kSmileyRiseSeconds);
}

void ThinkingActivity::onDoneGridBlockTween(TimerEvent&)
{
    m_dealtimer->stop();
    if (closing())
        return;
    playmp3(lang == "a" ? "6_Plaas blokkies.mp3" : "6_Place pieces.mp3", false);
}

void ThinkingActivity::onShowResultsTimer(TimerEvent&)
{
    showresultstimer->stop();
    // The timer may already have fired when the activity starts to close, so the flag is looked at
    // again before the result is shown.
    if (closing())
        return;
    showresult();
}

void ThinkingActivity::removeFrameHandler()
{
    // Once the activity closes nothing of it moves or fires any more: no frame, no glide, no
    // narration after the deal and no result.
    if (m_frameHandler) {
        removeEventListener(Event::ENTER_FRAME, m_frameHandler);
        m_frameHandler = 0;
    }
    gameenabled = false;
    releaseDrag();
    showresultstimer->stop();
    m_dealtimer->stop();
    for (Block& block : m_blocks)
        stopGlides(block);
    // Ends the panel fades and the smiley's rise, which are held in m_motions. The block glides
    // are kept in the blocks themselves and had to be stopped one by one above.
    stopTweens();
    if (nav_bar)
        nav_bar->stopTimer();
    // The blocks keep their last picture; the board stops.
    board.reset();
    boardholder.reset();
}

void ThinkingActivity::glide(int b, Point to, double seconds, Easing easing)
{
    Block& block = m_blocks[std::size_t(b)];
    // The earlier pair must stop first, or two tweens would pull the same sprite to different
    // places. The new one starts from where the sprite is now, so a block pushed out of its cell
    // while still being dealt turns off smoothly.
    stopGlides(block);
    auto& s = block.gridsprite;
    block.glideX = Tween::create(s, "x", easing, s->x(), to.x, seconds, true);
    block.glideY = Tween::create(s, "y", easing, s->y(), to.y, seconds, true);
}

void ThinkingActivity::stopGlides(Block& block)
{
    // Goes through pointers to the two members, so that reset empties the block's own glides and
    // not copies of them.
    for (auto* glide : { &block.glideX, &block.glideY })
        if (*glide) {
            (*glide)->stop();
            glide->reset();
        }
}

std::shared_ptr<Tween> ThinkingActivity::tween(const std::shared_ptr<DisplayObject>& target,
    const std::string& property, Easing easing, double from, double to, double seconds)
{
    // Fades and smiley moves have to be started through here to be found by stopTweens when the
    // activity closes.
    return m_motions.tween(target, property, easing, from, to, seconds);
}

void ThinkingActivity::stopTweens() { m_motions.stopAll(); }

} // namespace denke

VK_MODULE(denke::ThinkingActivity)
