/*
 * Shows a landscape wider than the screen that can be dragged sideways, and opens the activity of
 * the house that is tapped. Mouse handlers set the speed m_moveX, onframe lets it run down, and
 * doScenePositionUpdate applies it within the limits. A tapped house starts a zoom and a fade to
 * black, and the end of the fade asks the host for the activity. Two ambient sounds take turns
 * until a house is opened or the menu goes. The flags m_homeselected and m_leaving keep a second
 * choice from starting.
 */
#include "screens/menu/ActivityMenu.h"

#include "platform/Easing.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SimpleButton.h"
#include "platform/Stage.h"
#include "platform/SvgImage.h"
#include "platform/SvgPicture.h"
#include "screens/menu/ArtKit.h"
#include "screens/menu/MenuArt.h"
#include "vk/ActivityRegistry.h"
#include "vk/HostInterface.h"
#include "vk/Palette.h"
#include "vk/StatusUpdateEvt.h"
#include "vk/SvgText.h"
#include "vk/androidkeys.h"

#include <cmath>
#include <cstdio>
#include <exception>

namespace menu {

using platform::Event;
using platform::MouseEvent;
using platform::StageQuality;
using platform::Tween;
using platform::TweenEvent;
namespace easing = platform::easing;

namespace {

// A house opens with the landscape at twice its size, gliding to the house's zoom target so that
// its door fills the screen.
constexpr double kZoomScale = 2;
constexpr double kZoomSeconds = 2;
constexpr double kOpeningFadeSeconds = 0.5;
constexpr double kHouseFadeSeconds = 2;
// Taken off the volume once per frame: from 1 it takes 28 frames to reach 0.02, and the 29th sets
// it to 0.
constexpr double kAmbientFadeStep = 0.035;
constexpr double kToucanStep = 7;
// From the restart at -200 the toucan flies 529 frames of 7 units, to 3503, before it starts over.
constexpr double kToucanWrapAt = 3500;
constexpr double kToucanRestart = -200;

// Runs one step of a teardown; a step that fails leaves the others to run.
template <class F> void guarded(const char* what, F&& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        platform::logf("menu: %s failed: %s", what, e.what());
    } catch (...) {
        platform::logf("menu: %s failed", what);
    }
}

} // namespace

// Any letter other than 'e' becomes 'a', so the rest of the class has two cases to handle. The
// language must be set before buildArt, which draws words with it.
ActivityMenu::ActivityMenu(char language)
    : m_language(language == 'e' ? 'e' : 'a')
{
    buildArt();
    addFrameScript(1, [this] { setup(); });
}

ActivityMenu::~ActivityMenu() = default;

// The rectangles are in the landscape's own coordinates, the same ones in which onBg_MouseUp reads
// a tap.
std::vector<Hotspot> ActivityMenu::hotspots()
{
    std::vector<Hotspot> out;
    for (const vk::ActivityEntry& a : vk::activities())
        out.push_back({ a.hotspot.x, a.hotspot.y, a.hotspot.width, a.hotspot.height, a.house });
    return out;
}

void ActivityMenu::buildArt()
{
    // The sheet is kept after the first rendering because prepareCloseUp draws a part of it again.
    m_sheet = makeLandscape(m_language);
    m_landscape = std::make_shared<screens::art::CachedArt>(m_sheet->render());

    m_bg = std::make_shared<platform::Sprite>();
    m_bg->setName("bg");
    // The inner sprite takes the mouse while m_bg around it does the moving, so the toucan beside
    // it in m_bg travels with the landscape.
    m_innermc = std::make_shared<platform::Sprite>();
    m_innermc->setName("innermc");
    m_innermc->addChild(m_landscape);
    m_bg->addChild(m_innermc);

    // The toucan beats its wings: five frames up, five down.
    m_toucan2 = std::make_shared<platform::MovieClip>();
    m_toucan2->setName("toucan2");
    auto up = platform::SvgPicture::fromString(vk::svg::paint(toucanSvg(true)));
    auto down = platform::SvgPicture::fromString(vk::svg::paint(toucanSvg(false)));
    m_toucan2->addTimelineChild(std::make_shared<platform::SvgImage>(up), 1, 5);
    m_toucan2->addTimelineChild(std::make_shared<platform::SvgImage>(down), 6, 10);
    m_toucan2->setPosition(240, 112);
    m_bg->addChild(m_toucan2);
    addChild(m_bg);

    auto back = screens::art::makeSvgButton(screens::art::backButtonSvg());
    back->setName("backbut");
    back->setPosition(64, 62);
    m_backbut = addChild(back);

    m_reportbut = std::make_shared<platform::Sprite>();
    m_reportbut->setName("reportbut");
    if (auto face = screens::art::makeSvgImage(reportButtonSvg()))
        m_reportbut->addChild(face);
    m_reportbut->addChild(screens::art::makeLabel({ reportWord(m_language), 140, 44, 120, 30, vk::palette::kWhite }));
    m_reportbut->setButtonMode(true);
    // With the mouse off for its children, the button itself is the target of a tap on its face or
    // its word.
    m_reportbut->setMouseChildren(false);
    m_reportbut->setPosition(690, 16);
    addChild(m_reportbut);

    auto close = screens::art::makeSvgButton(screens::art::closeButtonSvg());
    close->setName("closebut");
    close->setPosition(960, 62);
    m_closebut = addChild(close);
}

void ActivityMenu::setup()
{
    m_moveX = 0;
    m_soundtrans = platform::SoundTransform(1);
    m_fadeSeq = 0;
    m_homeclicked = 0;
    m_mousedown = false;
    // Largest distance on each axis between press and release that still counts as a tap; the
    // limit itself is included, so with 10 a distance of 10 passes and 11 does not.
    m_mouseclicktolerance = m_language == 'e' ? 15 : 10;
    m_hotspotarea.clear();
    m_androidkeyhandle = std::make_shared<vk::androidkeys>(true);

    if (auto* stage = this->stage()) {
        stage->setAlign("TL");
        stage->setScaleMode(platform::StageScaleMode::ExactFit);
        stage->setQuality(StageQuality::Low);
    }

    m_androidkeyhandle->on(vk::androidkeysEvent::BACKBUTTON, this, &ActivityMenu::onBackButton_Pressed);
    addChild(m_androidkeyhandle);

    // The toucan stays hidden and still until the fade in is over, and it never takes a tap from
    // the landscape under it.
    m_toucan2->setMouseEnabled(false);
    m_toucan2->setMouseChildren(false);
    m_toucan2->setVisible(false);

    // The black panel takes every tap while it is on the display tree, also when it is clear.
    m_fadepanel = std::make_shared<platform::Sprite>();
    m_fadepanel->setName("fadepanel");
    m_fadepanel->graphics().beginFill(0x000000, 1);
    m_fadepanel->graphics().drawRect(0, 0, platform::Stage::kDesignWidth, platform::Stage::kDesignHeight);
    m_fadepanel->graphics().endFill();
    addChild(m_fadepanel);

    sethotspotarea();

    m_innermc->on(MouseEvent::MOUSE_DOWN, this, &ActivityMenu::onBg_MouseDown);
    m_innermc->on(MouseEvent::MOUSE_MOVE, this, &ActivityMenu::onBg_MouseMove);
    m_innermc->on(MouseEvent::MOUSE_UP, this, &ActivityMenu::onBg_MouseUp);
    // The handle is kept because the stage outlives the menu: onRemovedFromStage needs it to take
    // off this one listener.
    if (auto* stage = this->stage())
        m_stageUpListener = stage->on(MouseEvent::MOUSE_UP, this, &ActivityMenu::onStageMouseUp);
    on(Event::REMOVED_FROM_STAGE, this, &ActivityMenu::onRemovedFromStage);

    if (auto* host = vk::host(*this))
        m_assetsnativepath = host->assetsnativepath();
    m_asoundfile1 = m_assetsnativepath + "/sounds/" + "ambient1.mp3";
    m_asoundfile2 = m_assetsnativepath + "/sounds/" + "ambient2.mp3";
    m_ambientsnd1 = std::make_shared<platform::Sound>("file://" + m_asoundfile1);
    m_ambientsnd2 = std::make_shared<platform::Sound>("file://" + m_asoundfile2);
    // Starts the ambient loop; from here each sound starts the other when it ends.
    m_ambientch1 = m_ambientsnd1->play(0, 0, m_soundtrans);
    if (m_ambientch1) {
        m_ambientch1->on(Event::SOUND_COMPLETE, this, &ActivityMenu::onLoopAmbientSound1);
        m_ambientch1->setSoundTransform(m_soundtrans);
    }

    m_closebut->on(MouseEvent::CLICK, this, &ActivityMenu::onExitbutClick);
    m_backbut->on(MouseEvent::CLICK, this, &ActivityMenu::onBackbutClick);
    m_reportbut->on(MouseEvent::CLICK, this, &ActivityMenu::onReportbutClick);
    on(Event::ENTER_FRAME, this, &ActivityMenu::onframe);
    m_frameHandlerOn = true;

    m_fadeTween = Tween::create(m_fadepanel, "alpha", &easing::None::easeNone, 1, 0, kOpeningFadeSeconds, true);
    m_fadeTween->on(TweenEvent::MOTION_FINISH, this, &ActivityMenu::onDoneFadeIn);

    // The menu opens as if a drag had just been let go: from x = -495 the landscape glides to the
    // right, starting from a speed of 22 that onframe lowers step by step.
    m_bg->setX(-495);
    m_moveX = 22;
}

void ActivityMenu::sethotspotarea() { m_hotspotarea = hotspots(); }

void ActivityMenu::onBg_MouseDown(MouseEvent& event)
{
    // Two positions are noted: the local one for the tap test against the hotspots, and the stage
    // one for the drag, because local coordinates shift as the landscape moves.
    m_msx = int(event.localX());
    m_msy = int(event.localY());
    m_lmx = int(event.stageX());
    m_lmy = int(event.stageY());
    m_mousedown = true;
}

void ActivityMenu::onBg_MouseMove(MouseEvent& event)
{
    if (!m_mousedown)
        return;
    m_cmx = int(event.stageX());
    m_cmy = int(event.stageY());
    // The distance since the last move is applied at once and also stays in m_moveX, so onframe
    // lets the landscape glide on from it after the release.
    m_moveX = m_cmx - m_lmx;
    doScenePositionUpdate();
    platform::Runtime::instance().requestRender();
    m_lmx = m_cmx;
    m_lmy = m_cmy;
}

void ActivityMenu::onBg_MouseUp(MouseEvent& event)
{
    if (m_mousedown) {
        m_cmx = int(event.localX());
        m_cmy = int(event.localY());
        bool tap = std::abs(m_cmx - m_msx) <= m_mouseclicktolerance && std::abs(m_cmy - m_msy) <= m_mouseclicktolerance;
        // No house opens once another is chosen or the menu is on its way out.
        if (tap && !m_leaving && !m_homeselected) {
            for (const Hotspot& h : m_hotspotarea) {
                // The edges belong to the rectangle, and where two overlap the first in the list
                // wins.
                if (m_cmx >= h.x && m_cmx <= h.x + h.width && m_cmy >= h.y && m_cmy <= h.y + h.height) {
                    openhouse(h.homenum);
                    break;
                }
            }
        }
    }
    m_mousedown = false;
}

void ActivityMenu::onStageMouseUp(MouseEvent&)
{
    // A finger lifted anywhere ends the drag. Without this, a drag that ended over a button would
    // go on with the next touch that slides onto the landscape, from where the old one stopped.
    m_mousedown = false;
}

void ActivityMenu::onframe(Event&)
{
    // Visibility doubles as the switch for the flight, which therefore starts in onDoneFadeIn.
    if (m_toucan2->visible()) {
        double x = m_toucan2->x() + kToucanStep;
        m_toucan2->setX(x > kToucanWrapAt ? kToucanRestart : x);
    }

    // 1 means the sounds are fading out after a house was chosen; onDoneFadeOut sets -1 to end it.
    if (m_fadeSeq == 1) {
        double volume = m_soundtrans.volume;
        if (volume - kAmbientFadeStep > 0) {
            m_soundtrans.volume = volume - kAmbientFadeStep;
        } else {
            // The channels are silenced before they are stopped. Later frames of the fade may come
            // here again and find nothing left to stop.
            m_soundtrans.volume = 0;
            applyAmbientVolume();
            stopsounds();
        }
        applyAmbientVolume();
    }

    // Once a house is chosen the zoom tweens own the position of m_bg, and the glide must not
    // write to it as well.
    if (!m_homeselected) {
        m_moveX /= kFriction;
        // Division alone would never reach zero, so a speed under half a unit is cut to 0.
        if (m_moveX > -0.5 && m_moveX < 0.5)
            m_moveX = 0;
        doScenePositionUpdate();
    }
}

// Moves the landscape by m_moveX but keeps x between kLandscapeLeftmost and 0, so no gap opens at
// either side. With x = -5 and a speed of 22 the sum is 17, so x becomes 0 and the step does not
// count as movement.
void ActivityMenu::doScenePositionUpdate()
{
    double x = m_bg->x();
    bool moved = false;
    if (x + m_moveX > 0) {
        x = 0;
    } else if (x + m_moveX < kLandscapeLeftmost) {
        x = kLandscapeLeftmost;
    } else {
        x += m_moveX;
        moved = true;
    }
    m_bg->setX(x);

    auto* stage = this->stage();
    if (!stage)
        return;
    bool panelShown = m_fadepanel && m_fadepanel->parent();
    // Low quality while the landscape moves by a unit or more per step, or while the black panel
    // is on the display tree; medium once it rests. The quality is set only when it changes.
    StageQuality quality = (moved && std::abs(m_moveX) >= 1) || panelShown ? StageQuality::Low : StageQuality::Medium;
    if (stage->quality() != quality)
        stage->setQuality(quality);
}

void ActivityMenu::openhouse(int homenum)
{
    // A number without an activity returns before any state changes, so the menu stays usable.
    const vk::ActivityEntry* house = vk::activityForHouse(homenum);
    if (!house)
        return;
    m_homeselected = true;
    if (auto* stage = this->stage())
        stage->setQuality(StageQuality::Medium);

    const vk::MenuHotspot& target = house->hotspot;
    // The sharp part is in place before the first step of the zoom.
    prepareCloseUp(target.zoomX, target.zoomY);
    auto ease = &easing::Regular::easeOut;
    m_bgTweenSx = Tween::create(m_bg, "scaleX", ease, m_bg->scaleX(), kZoomScale, kZoomSeconds, true);
    m_bgTweenSy = Tween::create(m_bg, "scaleY", ease, m_bg->scaleY(), kZoomScale, kZoomSeconds, true);
    m_bgTweenx = Tween::create(m_bg, "x", ease, m_bg->x(), target.zoomX, kZoomSeconds, true);
    m_bgTweeny = Tween::create(m_bg, "y", ease, m_bg->y(), target.zoomY, kZoomSeconds, true);

    m_homeclicked = homenum;
    m_fadepanel->setAlpha(0);
    m_fadepanel->setVisible(true);
    // onDoneFadeIn took the panel off the display tree. Added again it becomes the topmost child
    // and covers the buttons during the zoom.
    if (!m_fadepanel->parent())
        addChild(m_fadepanel);
    m_fadeTween = Tween::create(m_fadepanel, "alpha", &easing::None::easeNone, 0, 1, kHouseFadeSeconds, true);
    m_fadeTween->on(TweenEvent::MOTION_FINISH, this, &ActivityMenu::onDoneFadeOut);

    // From the next frame on, onframe fades the ambient sound along with the picture.
    m_fadeSeq = 1;
}

// A landscape point p appears on the screen at target + 2 × p, so the screen's left edge shows p =
// -target / 2. With a targetX of -1000 the part starts at 500 and is 512 wide, half the width of
// the screen.
void ActivityMenu::prepareCloseUp(double targetX, double targetY)
{
    // The zoom ends on a part of the landscape at twice its size. The raster of the whole
    // landscape would show soft there, so that part is drawn once more at the final size; the
    // rest of the screen, soon dark, keeps the ordinary raster.
    double left = -targetX / kZoomScale, top = -targetY / kZoomScale;
    double width = platform::Stage::kDesignWidth / kZoomScale, height = platform::Stage::kDesignHeight / kZoomScale;
    auto detail = m_sheet->render(
        int(platform::Stage::kDesignWidth), int(platform::Stage::kDesignHeight), kZoomScale, left, top);
    m_landscape->setDetail(detail, { left, top, width, height });
}

// Taking the panel off the tree is what lets taps through to the landscape and allows medium
// quality again.
void ActivityMenu::onDoneFadeIn(Event&)
{
    if (m_fadeTween) {
        m_fadeTween->stop();
        m_fadeTween.reset();
    }
    m_toucan2->setVisible(true);
    m_fadepanel->setAlpha(0);
    m_fadepanel->setVisible(false);
    if (auto* parent = m_fadepanel->parent())
        parent->removeChild(m_fadepanel.get());
}

// The picture is black now. Sounds and frame handler are stopped before the host is asked for the
// activity.
void ActivityMenu::onDoneFadeOut(Event&)
{
    if (m_fadeTween) {
        m_fadeTween->stop();
        m_fadeTween.reset();
    }
    stopsounds();
    m_fadepanel->setAlpha(1);
    m_fadeSeq = -1;
    stopFrameHandler();
    // A way out that began during the fade has already asked the host for another screen.
    if (m_leaving)
        return;
    if (auto* host = vk::host(*this))
        host->openprogram(m_homeclicked);
}

// The second sound starts at the current volume, so a change of sounds in the middle of the fade
// does not jump back to full. After stopsounds both sounds are null, and that ends the loop.
void ActivityMenu::onLoopAmbientSound1(Event&)
{
    if (m_ambientch1)
        m_ambientch1->removeEventListeners(Event::SOUND_COMPLETE);
    if (!m_ambientsnd2)
        return;
    m_ambientch2 = m_ambientsnd2->play(0, 0, m_soundtrans);
    if (m_ambientch2)
        m_ambientch2->on(Event::SOUND_COMPLETE, this, &ActivityMenu::onLoopAmbientSound2);
}

void ActivityMenu::onLoopAmbientSound2(Event&)
{
    if (m_ambientch2)
        m_ambientch2->removeEventListeners(Event::SOUND_COMPLETE);
    if (!m_ambientsnd1)
        return;
    m_ambientch1 = m_ambientsnd1->play(0, 0, m_soundtrans);
    if (m_ambientch1)
        m_ambientch1->on(Event::SOUND_COMPLETE, this, &ActivityMenu::onLoopAmbientSound1);
}

void ActivityMenu::applyAmbientVolume()
{
    if (m_ambientch1)
        m_ambientch1->setSoundTransform(m_soundtrans);
    if (m_ambientch2)
        m_ambientch2->setSoundTransform(m_soundtrans);
}

// Stops and releases both channels and sounds. The resets stand outside the guarded steps, so the
// members end up null even if a step throws, and a further call does nothing. Several ways out
// rely on that, as they can follow one another.
void ActivityMenu::stopsounds()
{
    guarded("stopping the first ambient channel", [&] {
        if (m_ambientch1) {
            m_ambientch1->stop();
            m_ambientch1->removeEventListeners(Event::SOUND_COMPLETE);
        }
    });
    m_ambientch1.reset();
    guarded("closing the first ambient sound", [&] {
        if (m_ambientsnd1)
            m_ambientsnd1->close();
    });
    m_ambientsnd1.reset();
    guarded("stopping the second ambient channel", [&] {
        if (m_ambientch2) {
            m_ambientch2->stop();
            m_ambientch2->removeEventListeners(Event::SOUND_COMPLETE);
        }
    });
    m_ambientch2.reset();
    guarded("closing the second ambient sound", [&] {
        if (m_ambientsnd2)
            m_ambientsnd2->close();
    });
    m_ambientsnd2.reset();
}

// Removes all frame listeners of the menu; the flag makes repeated calls harmless.
void ActivityMenu::stopFrameHandler()
{
    if (!m_frameHandlerOn)
        return;
    m_frameHandlerOn = false;
    removeEventListeners(Event::ENTER_FRAME);
}

void ActivityMenu::removeKeyAdapter()
{
    if (m_androidkeyhandle && m_androidkeyhandle->parent())
        m_androidkeyhandle->parent()->removeChild(m_androidkeyhandle.get());
}

// Shared by the button and the device's back key. The key can still arrive while the panel covers
// the buttons, so this may run during a house's fade. Whichever way out comes first sets
// m_leaving, and the others then return at once.
void ActivityMenu::goBack()
{
    if (m_leaving)
        return;
    m_leaving = true;
    stopFrameHandler();
    removeKeyAdapter();
    m_soundtrans.volume = 0;
    applyAmbientVolume();
    stopsounds();
    if (auto* host = vk::host(*this))
        host->goback("MENU");
}

void ActivityMenu::onBackbutClick(MouseEvent&) { goBack(); }

void ActivityMenu::onBackButton_Pressed(Event&) { goBack(); }

void ActivityMenu::onReportbutClick(MouseEvent&)
{
    if (m_leaving)
        return;
    m_leaving = true;
    stopFrameHandler();
    removeKeyAdapter();
    // The ambient sounds play on, silenced by the host, until the menu leaves the display tree.
    if (auto* host = vk::host(*this))
        host->showreport();
}

// Unlike the other ways out, this one leaves the frame handler running; m_leaving already keeps
// taps from opening a house.
void ActivityMenu::onExitbutClick(MouseEvent&)
{
    if (m_leaving)
        return;
    m_leaving = true;
    removeKeyAdapter();
    if (auto* host = vk::host(*this))
        host->closeapp();
}

void ActivityMenu::onRemovedFromStage(Event& event)
{
    // Only the menu's own removal counts, not an event that has another object as its target.
    if (event.target() != this)
        return;
    // Sound channels outlive whoever started them, so the menu stops its own when it goes: the
    // ambient loop must not go on under the next screen.
    stopFrameHandler();
    stopsounds();
    // Removed by its handle, so that other listeners for the same event on the stage stay in
    // place.
    if (m_stageUpListener)
        platform::Runtime::instance().stage().removeEventListener(MouseEvent::MOUSE_UP, m_stageUpListener);
    m_stageUpListener = 0;
}

} // namespace menu
