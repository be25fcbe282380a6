/*
 * Checks a web address, notes it down and hands it to an external program, in that order. A
 * command set by the caller takes precedence over the environment variable, and that over the
 * default opener. The command and the noted addresses share one static state, which is replaced
 * when the runtime's stage changes.
 */
#include "platform/Device.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

namespace {

struct BrowserState {
    // Held weakly so that this state does not keep an old stage alive.
    std::weak_ptr<Stage> stage;
    std::string command;
    std::vector<std::string> opened;
};

// Bound to the runtime like the rest of the platform's state: a fresh runtime (a new test) starts
// with no command set and no addresses kept.
BrowserState& state()
{
    static BrowserState s;
    auto current = Runtime::instance().stagePtr();
    if (s.stage.lock() != current) {
        s = BrowserState {};
        s.stage = current;
    }
    return s;
}

constexpr size_t kLongestAddress = 8192;

}

bool Device::isWebAddress(const std::string& url)
{
    if (url.empty() || url.size() > kLongestAddress)
        return false;
    std::string lower = url.substr(0, 8);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    size_t hostAt = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    if (!hostAt || hostAt >= url.size() || url[hostAt] == '/')
        return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F)
            return false;
    return true;
}

bool Device::openInBrowser(const std::string& url)
{
    if (!isWebAddress(url)) {
        platform::logf("device: not a web address: %s", url.c_str());
        return false;
    }
    auto& s = state();
    // Noted before the start is tried, so an address whose program fails to start is listed too.
    s.opened.push_back(url);
    std::string program = s.command;
    if (program.empty()) {
        const char* env = std::getenv("VUM_BROWSER");
        std::string mode = env ? env : "";
        // A manual clock ends the call here even when the variable names a program; only a set
        // command gets past.
        if (mode == "record" || Runtime::instance().clock().isManual())
            return true;
        program = mode.empty() ? "xdg-open" : mode;
    }
    std::string arg = url;
    char* argv[] = { program.data(), arg.data(), nullptr };
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        platform::logf("device: cannot start %s: %s", program.c_str(), std::strerror(error));
        return false;
    }
    // The opener usually hands the address to a browser and quits; someone must collect it.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    }).detach();
    return true;
}

void Device::setBrowserCommand(std::string program) { state().command = std::move(program); }

std::vector<std::string> Device::openedUrls() { return state().opened; }

} // namespace platform
