#pragma once

#include "activities/denke/PuzzleGrid.h"
#include "platform/Easing.h"
#include "platform/EventDispatcher.h"
#include "vk/ActivityModule.h"
#include "vk/Motions.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Bitmap;
class BitmapData;
class Event;
class MouseEvent;
class Shape;
class Sprite;
class SvgImage;
class Timer;
class TimerEvent;
class Tween;
}

namespace vk::art {
class InfoPanel;
}

namespace denke {

class animatebug;

// The thinking activity: a picture puzzle whose picture moves. An insect walks or flies over a
// board that is never on the screen; every frame the board is drawn into one picture, and each
// block of the puzzle shows its own rectangle of that picture wherever it stands. The blocks are
// dealt into scrambled cells and the child drags them, swapping two at a time, until every block
// stands in its home cell, or the ten minutes run out. The result is the number of blocks at
// home out of the number of blocks.
//
// On its display tree: the garden `scene`, the `canvas` (the dark layer `darkpanel`, the board's
// `frame` and the backdrop `bg`), `infopanel` (`titletxt`, `infotxt`), the blocks named by column
// and row ("2_1"), the red outline `selframe` on the block grabbed last, and the smileys `smiley`
// and `smiley_time`.
class ThinkingActivity : public vk::ActivityModule {
public:
    static void registerLibrary(platform::Library& library);
    static vk::ActivityParams parameters();

    // Where the board's top-left cell lies on the screen.
    static constexpr double kCanvasX = 60;
    static constexpr double kCanvasY = 58;
    static constexpr double kResultDelayMs = 4000;
    static constexpr double kDealX = 512;
    static constexpr double kDealY = -500;

    ThinkingActivity();
    ~ThinkingActivity() override;

protected:
    void setupActivity() override;
    void showInfo(const std::string& infotext, const std::string& houseTitle, const std::string& bannerTitle) override;
    void startLevel() override;
    void gradeTimeout(int elapsed) override;
    void removeFrameHandler() override;

private:
    struct Block {
        std::shared_ptr<platform::Sprite> gridsprite;
        std::shared_ptr<platform::BitmapData> gridbmpd;
        std::shared_ptr<platform::Bitmap> gridbmp;
        // The glides moving the block now, at most one of each.
        std::shared_ptr<platform::Tween> glideX, glideY;
    };

    void createAnimationGrid(int columns, int rows);
    void destroygridpanels();
    void paintgridpanels();
    // Sets correctcount and totalscore; true when every block is at home.
    bool allpanelsinplace();
    void showSmiley();
    void showSmiley_timeout();
    void riseSmiley(const std::shared_ptr<platform::Sprite>& shown, const std::shared_ptr<platform::Sprite>& hidden);

    void onFrame(platform::Event& event);
    void onGridSprite_MouseDown(platform::MouseEvent& event);
    void onGridSprite_MouseUp(platform::MouseEvent& event);
    void onStageMouseUp(platform::MouseEvent& event);
    void onStageMouseMove(platform::MouseEvent& event);
    void handleGridSprite_MouseUp();
    void onDoneGridBlockTween(platform::TimerEvent& event);
    void onShowResultsTimer(platform::TimerEvent& event);

    // Lets go of the held block: the drag ends and the screen is no longer watched.
    void releaseDrag();
    void glide(int block, platform::Point to, double seconds, platform::Easing easing);
    void stopGlides(Block& block);
    int blockIndex(const platform::DisplayObject* sprite) const;
    std::shared_ptr<platform::Tween> tween(const std::shared_ptr<platform::DisplayObject>& target,
        const std::string& property, platform::Easing easing, double from, double to, double seconds);
    void stopTweens();

    std::function<double()> m_random;

    std::shared_ptr<platform::SvgImage> m_scene;
    std::shared_ptr<platform::Sprite> canvas;
    std::shared_ptr<platform::Shape> m_frame;
    std::shared_ptr<platform::Shape> bg;
    std::shared_ptr<platform::Shape> darkpanel;
    std::shared_ptr<vk::art::InfoPanel> infopanel;
    std::shared_ptr<platform::Sprite> smiley;
    std::shared_ptr<platform::Sprite> smiley_time;

    // The level's board and picture, and the grid cut from it; all made once per level.
    std::shared_ptr<animatebug> board;
    std::shared_ptr<platform::Sprite> boardholder;
    std::shared_ptr<platform::BitmapData> bmpd;
    int m_path = 1;
    std::optional<PuzzleGrid> m_grid;
    std::vector<Block> m_blocks;
    std::shared_ptr<platform::Shape> selframe;
    int dragpanel = -1;

    std::shared_ptr<platform::Timer> showresultstimer;
    std::shared_ptr<platform::Timer> m_dealtimer;
    platform::ListenerId m_frameHandler = 0;
    platform::ListenerId m_stageUp = 0;
    platform::ListenerId m_stageMove = 0;
    // The activity's own movements of the moment (fades, smileys), stopped when it closes.
    vk::Motions m_motions { lifetime() };
};

} // namespace denke
