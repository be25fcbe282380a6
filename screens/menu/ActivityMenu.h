#pragma once

#include "platform/Event.h"
#include "platform/Module.h"
#include "platform/Sound.h"
#include "platform/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace screens::art {
class ArtSheet;
class CachedArt;
}

namespace vk {
class androidkeys;
}

namespace menu {

// A house's tap area in landscape pixels, and the number of the activity it opens.
struct Hotspot {
    int x;
    int y;
    int width;
    int height;
    int homenum;
};

// The activity menu: a landscape of six houses that the child drags sideways (it glides on and
// slows down by itself), a toucan flying over it, two ambient sounds taking turns, and back,
// report and exit buttons. Tapping a house zooms into it and fades to black; then the host opens
// the activity. One class serves both languages; they differ in their words and in how far a
// tap may wander (10 pixels in Afrikaans, 15 in English).
class ActivityMenu : public platform::ModuleClip {
public:
    static constexpr double kLandscapeLeftmost = 1024 - 2700;
    static constexpr double kFriction = 1.05;

    // `language` is 'a' or 'e'.
    explicit ActivityMenu(char language);
    ~ActivityMenu() override;

    // The six hotspots in the order they are tested.
    static std::vector<Hotspot> hotspots();

private:
    void buildArt();
    void setup();

    void onBg_MouseDown(platform::MouseEvent& event);
    void onBg_MouseMove(platform::MouseEvent& event);
    void onBg_MouseUp(platform::MouseEvent& event);
    void onStageMouseUp(platform::MouseEvent& event);
    void onframe(platform::Event& event);
    void doScenePositionUpdate();
    void sethotspotarea();
    void openhouse(int homenum);
    void prepareCloseUp(double targetX, double targetY);
    void onDoneFadeIn(platform::Event& event);
    void onDoneFadeOut(platform::Event& event);

    void onLoopAmbientSound1(platform::Event& event);
    void onLoopAmbientSound2(platform::Event& event);
    void applyAmbientVolume();
    void stopsounds();

    void onBackbutClick(platform::MouseEvent& event);
    void onBackButton_Pressed(platform::Event& event);
    void onReportbutClick(platform::MouseEvent& event);
    void onExitbutClick(platform::MouseEvent& event);
    void goBack();
    void stopFrameHandler();
    void removeKeyAdapter();
    void onRemovedFromStage(platform::Event& event);

    char m_language;

    // The art.
    std::shared_ptr<platform::Sprite> m_bg;
    std::shared_ptr<platform::Sprite> m_innermc;
    std::shared_ptr<platform::MovieClip> m_toucan2;
    std::shared_ptr<platform::DisplayObject> m_backbut;
    std::shared_ptr<platform::Sprite> m_reportbut;
    std::shared_ptr<platform::DisplayObject> m_closebut;
    std::unique_ptr<screens::art::ArtSheet> m_sheet;
    std::shared_ptr<screens::art::CachedArt> m_landscape;

    double m_moveX = 0;
    bool m_homeselected = false;
    std::shared_ptr<platform::Tween> m_bgTweenSx, m_bgTweenSy, m_bgTweenx, m_bgTweeny;
    std::shared_ptr<platform::Tween> m_fadeTween;
    std::shared_ptr<platform::Sound> m_ambientsnd1;
    std::shared_ptr<platform::SoundChannel> m_ambientch1;
    std::shared_ptr<platform::Sound> m_ambientsnd2;
    std::shared_ptr<platform::SoundChannel> m_ambientch2;
    platform::SoundTransform m_soundtrans;
    int m_fadeSeq = 0;
    int m_homeclicked = 0;
    int m_msx = 0, m_msy = 0;
    int m_cmx = 0, m_cmy = 0;
    int m_lmx = 0, m_lmy = 0;
    bool m_mousedown = false;
    int m_mouseclicktolerance = 10;
    std::vector<Hotspot> m_hotspotarea;
    std::shared_ptr<vk::androidkeys> m_androidkeyhandle;
    std::shared_ptr<platform::Sprite> m_fadepanel;
    std::string m_assetsnativepath;
    std::string m_asoundfile1, m_asoundfile2;

    // Set once a way out (back, report, exit) has begun: the menu is leaving and takes no more
    // choices.
    bool m_leaving = false;
    bool m_frameHandlerOn = false;
    platform::ListenerId m_stageUpListener = 0;
};

} // namespace menu
