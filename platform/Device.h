#pragma once

#include "platform/Export.h"

#include <string>
#include <vector>

namespace platform {

// Services of the device beside the display tree. Keeping the screen awake, activation and exit
// belong to NativeApplication (platform/Keys.h); the storage permission to StoragePermission.
class VK_API Device {
public:
    // Opens a web address in the system browser. Only http and https addresses with a host and
    // no blanks or control characters are taken. The browser program (xdg-open) is started
    // directly with the address as its one argument; no shell ever sees it. False when the address
    // is refused or the program cannot be started.
    //
    // While the runtime runs on a manual clock (tests), or with VUM_BROWSER=record, nothing is
    // started unless a browser command was set: the address is only kept in openedUrls().
    static bool openInBrowser(const std::string& url);
    static bool isWebAddress(const std::string& url);

    // The program that opens addresses, looked up on PATH; empty goes back to VUM_BROWSER or
    // xdg-open. Setting one makes tests start it too.
    static void setBrowserCommand(std::string program);
    // Every address accepted by openInBrowser under the current runtime, in order.
    static std::vector<std::string> openedUrls();
};

} // namespace platform
