#pragma once

#include "platform/Event.h"
#include "platform/Module.h"
#include "platform/Timer.h"
#include "platform/Tween.h"

#include <memory>
#include <string>

namespace vk {
class LoadMovie;
}

namespace intro {

// The title scene between the splash and the learner-name screen: after a short wait the scene
// fades in from black, the logo bounces up, clouds drift and a ship sails across the sea. A tap
// on the ship or on the Afrikaans button tests that shared storage can be written and read back,
// then fades to black and chooses Afrikaans; when the test fails a message offers Retry and
// Cancel.
class IntroScreen : public platform::ModuleClip {
public:
    static constexpr int kOpeningDelayFrames = 12;
    static constexpr double kRetryMs = 250;

    IntroScreen();
    ~IntroScreen() override;

private:
    void buildArt();
    void setup();
    void onframe(platform::Event& event);
    void startOpening();
    void onFaderIn(platform::Event& event);
    void onShipPassed(platform::Event& event);
    void startShipPass(double x, double y, double scale, double yDuration);
    void stopShipTweens();

    void onLanguageTap(platform::MouseEvent& event);
    void onClose(platform::MouseEvent& event);
    bool SDCardAccessible() const;
    void fadeToLanguage();
    void onFadedOut(platform::Event& event);

    void showMessage();
    void onRetry(platform::MouseEvent& event);
    void onRetryTimer(platform::TimerEvent& event);
    void onCancel(platform::MouseEvent& event);
    void removeMessage();

    // The art.
    std::shared_ptr<platform::Sprite> m_bg;
    std::shared_ptr<platform::Sprite> m_logo;
    std::shared_ptr<platform::Sprite> m_badge;
    std::shared_ptr<platform::DisplayObject> m_afrbut;
    std::shared_ptr<platform::DisplayObject> m_closebut;
    std::shared_ptr<platform::Sprite> m_faderpanel;

    int m_animationStep = 0;
    int m_openingDelay = kOpeningDelayFrames;
    std::string m_language = "a";
    bool m_choiceAllowed = true;
    std::shared_ptr<vk::LoadMovie> m_clouds;
    std::shared_ptr<vk::LoadMovie> m_ship;
    std::shared_ptr<platform::Tween> m_logoTweenX, m_logoTweenY, m_badgeTween;
    std::shared_ptr<platform::Tween> m_shipTweenX, m_shipTweenY, m_shipTweenSx, m_shipTweenSy;
    std::shared_ptr<platform::Tween> m_fadeTween;
    std::shared_ptr<platform::MovieClip> m_msgbox;
    std::shared_ptr<platform::Timer> m_retryTimer;
};

} // namespace intro
