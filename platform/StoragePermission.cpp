/*
 * Answers whether the documents folder can be written, by trying it, and delivers the answer as an
 * event after a request. A script can replace the real check with set answers, which request plays
 * back in order. Script, request count and the list of existing permission objects sit in one
 * shared state, which every method reaches through state() and which starts afresh when the
 * runtime's stage changes.
 */
#include "platform/StoragePermission.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace platform {

namespace {

struct PermissionState {
    std::weak_ptr<Stage> stage;
    std::optional<PermissionScript> script;
    size_t nextAnswer = 0;
    int requests = 0;
    // Not owned: the constructor adds each object and the destructor removes it.
    std::vector<StoragePermission*> live;
};

// Bound to the runtime: a fresh runtime (a new test) starts with no script and no count.
PermissionState& state()
{
    static PermissionState s;
    auto current = Runtime::instance().stagePtr();
    if (s.stage.lock() != current) {
        s = PermissionState {};
        s.stage = current;
    }
    return s;
}

// Whether a new file can be made and written in `folder`, which is made first if it is missing.
bool canWrite(const std::string& folder)
{
    if (folder.empty())
        return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // mkstemp replaces the X characters in place with a unique ending, so an existing file is
    // never overwritten.
    std::string probe = folder + "/.vum-write-XXXXXX";
    int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return false;
    bool ok = ::write(fd, "x", 1) == 1;
    // Closing comes first in the expression so that it happens even after a failed write; its
    // result counts because some write errors show only then.
    ok = ::close(fd) == 0 && ok;
    ::unlink(probe.c_str());
    return ok;
}

}

const char* permissionStatusName(PermissionStatus status)
{
    switch (status) {
    case PermissionStatus::Granted:
        return "granted";
    case PermissionStatus::Denied:
        return "denied";
    case PermissionStatus::NotYetAsked:
        return "not yet asked";
    }
    return "?";
}

PermissionEvent::PermissionEvent(std::string type, PermissionStatus status)
    : Event(std::move(type))
    , m_status(status)
{
}

PermissionEvent::~PermissionEvent() = default;

StoragePermission::StoragePermission(std::string documentsDir)
    : m_folder(documentsDir.empty() ? documentsDirectoryPath() : std::move(documentsDir))
{
    state().live.push_back(this);
}

StoragePermission::~StoragePermission() { std::erase(state().live, this); }

PermissionStatus StoragePermission::status() const
{
    auto& s = state();
    // A script's status wins, and the disk is not touched.
    if (s.script)
        return s.script->status;
    return canWrite(m_folder) ? PermissionStatus::Granted : PermissionStatus::Denied;
}

bool StoragePermission::request()
{
    auto& s = state();
    s.requests++;
    auto& rt = Runtime::instance();
    if (!s.script) {
        // The status is worked out when the call runs, not when the request is made.
        rt.callLater(
            0, [this] { dispatchEvent(PermissionEvent(PermissionEvent::PERMISSION_STATUS, status())); }, lifetime());
        return true;
    }
    auto& answers = s.script->answers;
    // A script without answers accepts the request but sends no event, as a Silent answer does.
    if (answers.empty())
        return true;
    // The last answer repeats: with two answers, successive requests use indexes 0, 1, 1 and so
    // on.
    auto answer = answers[std::min(s.nextAnswer++, answers.size() - 1)];
    switch (answer.kind) {
    case PermissionScript::Answer::Kind::Error:
        platform::log("permission: the storage permission request failed");
        return false;
    case PermissionScript::Answer::Kind::Silent:
        return true;
    case PermissionScript::Answer::Kind::Status:
        rt.callLater(
            answer.delayMs,
            [this, status = answer.status] {
                // Looked up again because the script may have been replaced or cleared during the
                // delay; the event goes out either way.
                auto& now = state();
                if (now.script)
                    now.script->status = status;
                dispatchEvent(PermissionEvent(PermissionEvent::PERMISSION_STATUS, status));
            },
            lifetime());
        return true;
    }
    return true;
}

void StoragePermission::setScript(PermissionScript script)
{
    auto& s = state();
    s.script = std::move(script);
    // A new script begins at its first answer, while the request count runs on.
    s.nextAnswer = 0;
}

void StoragePermission::clearScript() { state().script.reset(); }

void StoragePermission::announce(PermissionStatus status)
{
    auto& s = state();
    if (s.script)
        s.script->status = status;
    // A listener may make or drop permissions; only those still there hear it.
    auto listeners = s.live;
    // The copy may hold pointers to objects destroyed by an earlier listener, so each is looked up
    // in the current list before it is used.
    for (auto* p : listeners)
        if (std::find(state().live.begin(), state().live.end(), p) != state().live.end())
            p->dispatchEvent(PermissionEvent(PermissionEvent::PERMISSION_STATUS, status));
}

int StoragePermission::requestCount() { return state().requests; }

} // namespace platform
