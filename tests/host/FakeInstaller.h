#pragma once

#include "host/InstallerHandoff.h"
#include "platform/Event.h"
#include "platform/Shape.h"
#include "vk/StatusUpdateEvt.h"

#include <string>

namespace hosttest {

// A stand-in for the content installer: it remembers what the host gave it, and the test makes it
// report. With `autoAvailable` it reports "AVAILABLE" as soon as it is added, as the real one does
// when the installation marker is there.
class FakeInstaller : public platform::Sprite {
public:
    explicit FakeInstaller(host::InstallerRequest r, bool autoAvailable)
        : request(std::move(r))
    {
        if (autoAvailable)
            on(platform::Event::ADDED_TO_STAGE, this, &FakeInstaller::reportAvailable);
    }
    void status(const std::string& text)
    {
        dispatchEvent(vk::StatusUpdateEvt(vk::StatusUpdateEvt::STATUS, text, true, false));
    }
    void cancel()
    {
        status("NOTINSTALLED");
        dispatchEvent(platform::Event(platform::Event::CANCEL, true));
    }
    host::InstallerRequest request;

private:
    void reportAvailable(platform::Event&) { status("AVAILABLE"); }
};

} // namespace hosttest
