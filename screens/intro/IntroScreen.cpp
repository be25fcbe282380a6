/*
 * Plays the opening scene and turns a tap on the ship or on the button into a language choice for
 * the host. The constructor builds the still art; setup, run as the script of frame 1, adds the
 * moving layers and the listeners. From there frame, tween and timer events hand control from one
 * step to the next: the wait, the opening, then one ship pass after another. One black panel,
 * m_faderpanel, serves the fade in, the dimming behind the message and the fade out.
 */
#include "screens/intro/IntroScreen.h"

#include "platform/Easing.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "screens/intro/IntroArt.h"
#include "screens/menu/ArtKit.h"
#include "vk/AssetDownloader.h"
#include "vk/HostInterface.h"
#include "vk/LoadMovie.h"
#include "vk/msgbox.h"

namespace intro {

using platform::Event;
using platform::MouseEvent;
using platform::Tween;
using platform::TweenEvent;
namespace easing = platform::easing;

namespace {
// In m_bg's coordinates the left edge of the screen is x = -512. The ship is 357 wide, so at scale
// 0.4 it reaches about 143 to the right of its origin: at -800 it ends near -657, out of sight.
constexpr double kShipLeftmost = -800;
constexpr double kShipFarScale = 0.4;
constexpr double kShipPassSeconds = 40.5;
constexpr double kShipShrinkSeconds = 40;
constexpr double kMessageScale = 800.0 / 480.0;

const char* const kMessageTitle = "SD Card inaccessible";
const char* const kMessageBody
    = "Access to the SD Card is denied. The SD Card is either not mounted or the device is connected to a computer in "
      "USB storage mode. Disconnect the cable from the device or insert the SD Card and then retry.";
}

IntroScreen::IntroScreen()
{
    buildArt();
    addFrameScript(1, [this] { setup(); });
}

IntroScreen::~IntroScreen() = default;

void IntroScreen::buildArt()
{
    // The background's origin is the centre of the screen.
    m_bg = std::make_shared<platform::Sprite>();
    m_bg->setName("bg");
    m_bg->setPosition(512, 384);
    auto scene = std::make_shared<screens::art::CachedArt>(makeSeaside()->render());
    scene->setPosition(-512, -384);
    m_bg->addChild(scene);

    m_logo = std::make_shared<platform::Sprite>();
    m_logo->setName("quendal_logo");
    // Shifted by half its size, the picture has its middle at the sprite's origin, so the bounce
    // makes it grow from the centre and not from a corner.
    if (auto picture = screens::art::makeSvgImage(logoSvg(), -kLogoWidth / 2, -kLogoHeight / 2))
        m_logo->addChild(picture);
    m_logo->setPosition(0, -180);
    m_bg->addChild(m_logo);

    m_badge = makeBadge();
    m_badge->setName("vkGrade");
    m_badge->setPosition(326, -150);
    m_bg->addChild(m_badge);
    addChild(m_bg);

    auto afrikaans = makeAfrikaansButton();
    afrikaans->setName("afrbut");
    afrikaans->setPosition(512, 706);
    m_afrbut = addChild(afrikaans);

    auto close = screens::art::makeSvgButton(screens::art::closeButtonSvg());
    close->setName("closebut");
    close->setPosition(962, 62);
    m_closebut = addChild(close);

    // Added last, the panel lies over the scene and both buttons. It starts opaque, which keeps
    // the screen black until startOpening fades it.
    m_faderpanel = std::make_shared<platform::Sprite>();
    m_faderpanel->setName("faderpanel");
    m_faderpanel->graphics().beginFill(0x000000, 1);
    m_faderpanel->graphics().drawRect(0, 0, platform::Stage::kDesignWidth, platform::Stage::kDesignHeight);
    m_faderpanel->graphics().endFill();
    addChild(m_faderpanel);
}

void IntroScreen::setup()
{
    m_animationStep = 0;
    m_openingDelay = kOpeningDelayFrames;
    m_language = "a";
    m_choiceAllowed = true;
    m_retryTimer = std::make_shared<platform::Timer>(kRetryMs);
    m_retryTimer->on(platform::TimerEvent::TIMER, this, &IntroScreen::onRetryTimer);

    if (auto* stage = this->stage()) {
        stage->setAlign("TL");
        stage->setQuality(platform::StageQuality::Medium);
        stage->setScaleMode(platform::StageScaleMode::ExactFit);
    }

    // The clouds layer draws in the screen's coordinates.
    m_clouds = std::make_shared<vk::LoadMovie>("assets_swfs/clouds");
    m_clouds->setName("clouds");
    m_clouds->setPosition(-512, -384);
    m_ship = std::make_shared<vk::LoadMovie>("assets_swfs/shipA");
    m_ship->setName("shipA");
    m_ship->setScale(0.6);
    m_ship->setPosition(0, 70);
    // The logo's scale and the badge's alpha equal the start values of their tweens, so neither
    // jumps when its tween begins.
    m_logo->setScale(0.1);
    m_badge->setAlpha(0);
    // Joining m_bg after the logo and the badge, the two layers are drawn in front of them.
    m_bg->addChild(m_clouds);
    m_bg->addChild(m_ship);

    on(Event::ENTER_FRAME, this, &IntroScreen::onframe);
    // The ship's own module listens only for the pointer rolling over and out; its taps are
    // answered here, by the same handler as the button's.
    m_ship->on(MouseEvent::CLICK, this, &IntroScreen::onLanguageTap);
    m_afrbut->on(MouseEvent::CLICK, this, &IntroScreen::onLanguageTap);
    m_closebut->on(MouseEvent::CLICK, this, &IntroScreen::onClose);
}

void IntroScreen::onframe(Event&)
{
    if (m_animationStep != 0)
        return;
    // Twelve frames count the delay from 12 down to 0, and the thirteenth starts the opening.
    if (m_openingDelay > 0) {
        --m_openingDelay;
        return;
    }
    m_animationStep = 1;
    startOpening();
}

void IntroScreen::startOpening()
{
    m_logoTweenX = Tween::create(m_logo, "scaleX", &easing::Bounce::easeOut, 0.1, 1, 1, true);
    m_logoTweenY = Tween::create(m_logo, "scaleY", &easing::Bounce::easeOut, 0.1, 1, 1, true);
    startShipPass(0, 70, 0.6, kShipShrinkSeconds);
    m_fadeTween = Tween::create(m_faderpanel, "alpha", &easing::None::easeNone, 1, 0, 1, true);
    m_fadeTween->on(TweenEvent::MOTION_FINISH, this, &IntroScreen::onFaderIn);
}

void IntroScreen::onFaderIn(Event&)
{
    m_fadeTween.reset();
    m_faderpanel->setAlpha(0);
    // Clear is not enough: a visible panel in front would still take the taps meant for the ship
    // and the buttons.
    m_faderpanel->setVisible(false);
    m_badgeTween = Tween::create(m_badge, "alpha", &easing::Regular::easeOut, 0, 1, 1.5, true);
}

// Starts one crossing from the given place and size. Only the x tween ends the pass, so yDuration
// may be shorter or longer than it. The first pass covers 800 units in 40.5 s and the later ones
// 1300 in the same time, so they look faster.
void IntroScreen::startShipPass(double x, double y, double scale, double yDuration)
{
    auto linear = &easing::None::easeNone;
    m_ship->setPosition(x, y);
    m_ship->setScale(scale);
    m_shipTweenX = Tween::create(m_ship, "x", linear, x, kShipLeftmost, kShipPassSeconds, true);
    m_shipTweenY = Tween::create(m_ship, "y", linear, y, 0, yDuration, true);
    m_shipTweenSx = Tween::create(m_ship, "scaleX", linear, scale, kShipFarScale, kShipShrinkSeconds, true);
    m_shipTweenSy = Tween::create(m_ship, "scaleY", linear, scale, kShipFarScale, kShipShrinkSeconds, true);
    m_shipTweenX->on(TweenEvent::MOTION_FINISH, this, &IntroScreen::onShipPassed);
}

void IntroScreen::stopShipTweens()
{
    // The loop goes over pointers to the members, so that reset() empties the members themselves
    // and not copies of them.
    for (auto* tween : { &m_shipTweenX, &m_shipTweenY, &m_shipTweenSx, &m_shipTweenSy }) {
        if (*tween)
            (*tween)->stop();
        tween->reset();
    }
}

void IntroScreen::onShipPassed(Event&)
{
    // Every later pass starts from the right edge of the screen, nearer and larger. Its fall
    // towards the horizon is slower than the pass, which cuts it short at 40.5 s.
    stopShipTweens();
    // By the time this pass ends, y has come down from 110 to about 65 (110 × 59.5 / 100). Its
    // tween still has 59.5 s to run, and if it were not stopped it would pull against the next
    // pass.
    startShipPass(500, 110, 0.7, 100);
}

// The screen stores no answer of its own: each tap and each retry asks again, so a card inserted
// in the meantime can count.
bool IntroScreen::SDCardAccessible() const { return vk::AssetDownloader::hasReadWriteAccess(); }

void IntroScreen::onLanguageTap(MouseEvent&)
{
    if (SDCardAccessible()) {
        // The first accepted tap closes the choice; a second one would start another fade and ask
        // the host twice.
        if (!m_choiceAllowed)
            return;
        m_choiceAllowed = false;
        m_language = "a";
        m_faderpanel->setAlpha(0);
        m_faderpanel->setVisible(true);
        fadeToLanguage();
    } else {
        // The language is stored here as well, because a retry that succeeds goes straight to the
        // fade without another tap. The panel stays half dark behind the message until then.
        m_language = "a";
        m_faderpanel->setVisible(true);
        m_faderpanel->setAlpha(0.5);
        showMessage();
    }
}

// Starts at the panel's present alpha: 0 after a direct tap, 0.5 after a retry, so the dimmed
// scene darkens on without a flash.
void IntroScreen::fadeToLanguage()
{
    m_fadeTween = Tween::create(m_faderpanel, "alpha", &easing::Regular::easeOut, m_faderpanel->alpha(), 1, 0.6, true);
    m_fadeTween->on(TweenEvent::MOTION_FINISH, this, &IntroScreen::onFadedOut);
}

// The host is asked only now that the panel is opaque, so the change of screen happens behind
// black.
void IntroScreen::onFadedOut(Event&)
{
    m_fadeTween.reset();
    if (auto* host = vk::host(*this))
        host->selectLanguage(m_language);
}

void IntroScreen::onClose(MouseEvent&)
{
    if (auto* host = vk::host(*this))
        host->closeapp();
}

void IntroScreen::showMessage()
{
    // A new box is made for each message, so what onRetry did to the last one, its faded look and
    // hidden buttons, does not carry over. If no box can be made, nothing is shown.
    m_msgbox = vk::msgbox::create();
    if (!m_msgbox)
        return;
    m_msgbox->setName("msgbox");
    m_msgbox->setScale(kMessageScale);
    m_msgbox->setPosition(512, 384);
    addChild(m_msgbox);

    // The parts are looked up by name, and one that the box lacks is skipped.
    if (auto gauge = m_msgbox->getChildByName("gauge"))
        gauge->setVisible(false);
    if (auto title = m_msgbox->child<platform::TextField>("titletxt"))
        title->setText(kMessageTitle);
    if (auto body = m_msgbox->child<platform::TextField>("bodytxt"))
        body->setText(kMessageBody);
    if (auto ok = m_msgbox->getChildByName("okbut"))
        ok->setVisible(false);
    if (auto retry = m_msgbox->getChildByName("retrybut")) {
        retry->setX(vk::msgbox::kLeftButtonX);
        retry->setVisible(true);
        retry->on(MouseEvent::CLICK, this, &IntroScreen::onRetry);
    }
    if (auto cancel = m_msgbox->getChildByName("cancelbut")) {
        cancel->setX(vk::msgbox::kRightButtonX);
        cancel->setVisible(true);
        cancel->on(MouseEvent::CLICK, this, &IntroScreen::onCancel);
    }
}

void IntroScreen::removeMessage()
{
    if (m_msgbox && m_msgbox->parent())
        m_msgbox->parent()->removeChild(m_msgbox.get());
    m_msgbox.reset();
}

void IntroScreen::onRetry(MouseEvent&)
{
    if (!m_msgbox)
        return;
    // With its buttons hidden the box can't be answered twice while the timer runs. The faded box
    // stays for 250 ms, so the user sees that the retry was taken even if the same message comes
    // back.
    for (const char* name : { "retrybut", "cancelbut" })
        if (auto button = m_msgbox->getChildByName(name))
            button->setVisible(false);
    m_msgbox->setAlpha(0.4);
    m_retryTimer->start();
}

void IntroScreen::onRetryTimer(platform::TimerEvent&)
{
    // Stopped first, so that one tap on Retry leads to one test.
    m_retryTimer->stop();
    removeMessage();
    if (SDCardAccessible()) {
        // The same lock as in onLanguageTap, since the choice is now made.
        m_choiceAllowed = false;
        fadeToLanguage();
    } else {
        showMessage();
    }
}

void IntroScreen::onCancel(MouseEvent&)
{
    removeMessage();
    if (auto* host = vk::host(*this))
        host->closeapp();
}

} // namespace intro

VK_MODULE(intro::IntroScreen)
