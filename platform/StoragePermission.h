#pragma once

#include "platform/Event.h"
#include "platform/EventDispatcher.h"

#include <string>
#include <vector>

namespace platform {

enum class PermissionStatus { Granted, Denied, NotYetAsked };

VK_API const char* permissionStatusName(PermissionStatus status);

// A new status of a permission: the answer to a request, or a change the system reports.
class VK_API PermissionEvent : public Event {
public:
    static constexpr const char* PERMISSION_STATUS = "permissionStatus";

    PermissionEvent(std::string type, PermissionStatus status);
    ~PermissionEvent() override;
    PermissionStatus status() const { return m_status; }

private:
    PermissionStatus m_status;
};

// What a test makes the permission answer in place of the system.
struct PermissionScript {
    struct Answer {
        enum class Kind {
            Status, // PERMISSION_STATUS with `status`, `delayMs` after the request
            Error, // the request raises an error: request() gives false, no event follows
            Silent, // the request is taken but never answered
        };
        Kind kind = Kind::Status;
        PermissionStatus status = PermissionStatus::Denied;
        double delayMs = 0;
    };
    // What status() says until an answer or an announcement changes it.
    PermissionStatus status = PermissionStatus::NotYetAsked;
    // One answer per request, in order; the last one serves every request after it. With none,
    // requests are never answered.
    std::vector<Answer> answers;
};

// The storage permission, heard on one folder: its status, a request for it and PERMISSION_STATUS
// events when it changes. On this desktop the permission is granted exactly when the documents
// folder can be written (it is made if it is missing), and a request is answered on the next turn
// of the loop with the status found then. Tests put a script in place of that.
class VK_API StoragePermission : public EventDispatcher {
public:
    // `documentsDir` empty: the documents folder of the files layer (documentsDirectoryPath()).
    explicit StoragePermission(std::string documentsDir = {});
    ~StoragePermission() override;

    const std::string& folder() const { return m_folder; }
    PermissionStatus status() const;
    // Asks for the permission; the answer comes as PERMISSION_STATUS on this object. False when
    // the request raised an error; no answer comes then.
    bool request();

    // Test hooks, for the current runtime only (a fresh runtime has no script).
    static void setScript(PermissionScript script);
    static void clearScript();
    // The system reports a new status: every StoragePermission sends PERMISSION_STATUS with it.
    static void announce(PermissionStatus status);
    // Requests made under the current runtime.
    static int requestCount();

private:
    std::string m_folder;
};

} // namespace platform
