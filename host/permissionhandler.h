#pragma once

#include "platform/Event.h"
#include "platform/MovieClip.h"
#include "platform/StoragePermission.h"
#include "platform/TextField.h"
#include "platform/Timer.h"

#include <memory>
#include <string>

namespace host {

// The storage-permission gate, the first thing the host shows. When the permission is granted
// already it hides its panel and sends StatusUpdateEvt STATUS "GRANTED" on itself; otherwise it
// shows the full-screen panel `permissionpanel`, asks for the permission again and again, and
// ends the application in every outcome: after a grant with a request to start it again, after
// too many refusals, and after a request that fails. All its work starts when it is added to the
// display tree.
class permissionhandler : public platform::MovieClip {
public:
    static constexpr int kDeniedLimit = 30;
    static constexpr int kRetryLimit = 30;

    static constexpr const char* kDeniedText = "In order for this app to run, the storage permission must be allowed.";
    static constexpr const char* kRetryText
        = "In order for this app to run, the storage permission must be allowed. Retry=";
    static constexpr const char* kGrantedText = "Storage permission was GRANTED. Please re-start this app.";
    static constexpr const char* kFailedText
        = "This application requires permission to access the device's storage. The app can't run if the "
          "permission is not granted. The app will now close...";

    permissionhandler();
    ~permissionhandler() override;

    int deniedcount() const { return m_deniedcount; }
    int permission_retrycount() const { return m_permission_retrycount; }
    const std::shared_ptr<platform::Sprite>& permpanel() const { return m_permpanel; }
    // The panel's text field, or null before the panel is made.
    std::shared_ptr<platform::TextField> txt() const;
    bool timerRunning() const { return m_permissionTimeOutTimer && m_permissionTimeOutTimer->running(); }
    bool hasTimer() const { return m_permissionTimeOutTimer != nullptr; }

private:
    void onAddedToStage(platform::Event&);
    void onRemovedFromStage(platform::Event&);
    void doResize(platform::Event&);
    void layout();
    void doRuntimePermissionCheck();
    void doFilePermissionRequest();
    void onFilePermissionStatus(platform::PermissionEvent& event);
    void onPermissionTimeout(platform::TimerEvent&);
    void stopPermissionTimeOut();
    void showRetryText();
    void showGranted();
    void setText(const std::string& text);
    void later(double ms, void (permissionhandler::*step)());
    static void terminateapp(double delayMs);

    std::shared_ptr<platform::Sprite> m_permpanel;
    std::shared_ptr<platform::StoragePermission> m_permf1;
    std::shared_ptr<platform::Timer> m_permissionTimeOutTimer;
    int m_deniedcount = 0;
    int m_permission_retrycount = 0;
    platform::ListenerId m_addedListener = 0;
    platform::ListenerId m_removedListener = 0;
    platform::ListenerId m_resizeListener = 0;
    platform::ListenerId m_statusListener = 0;
    platform::ListenerId m_tickListener = 0;
};

} // namespace host
