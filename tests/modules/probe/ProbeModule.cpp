#include "platform/Event.h"
#include "platform/Library.h"
#include "platform/Module.h"
#include "platform/Runtime.h"

#include <string>

namespace {

// A class of the probe's own. It is hidden, so every copy of the probe has its own.
class ProbeBadge : public platform::Sprite { };

// The main clip of the module that the module tests load. It counts its constructions in a static
// of its own, makes a symbol of its own library by name, leaves an entry in the global library,
// asks the host's runtime for a delayed call, sets itself up in its first frame's script and
// answers clicks, so the tests can see which statics and classes it shares with the host.
class ProbeClip : public platform::ModuleClip {
public:
    static void registerLibrary(platform::Library& library)
    {
        library.addClip("probeBadge", [] {
            auto badge = std::make_shared<ProbeBadge>();
            badge->setName("badge");
            return badge;
        });
        // Shadows the host's symbol of the same name, for this module only.
        library.addButton("YesButton", [] {
            auto button = std::make_shared<platform::Sprite>();
            button->setName("probeYes");
            return button;
        });
        library.addSound("click", { "soundfx/mp3/click.mp3", nullptr });
        library.addClip("thrower", []() -> std::shared_ptr<platform::DisplayObject> {
            throw platform::ErrorEvent(platform::ErrorEvent::ERROR, "thrown by the probe");
        });
        platform::Library::global().addClip("fromProbe", [] { return std::make_shared<platform::Sprite>(); });
    }

    ProbeClip()
    {
        static int constructions = 0;
        setName("probe" + std::to_string(++constructions));
        if (auto badge = platform::Library::create("probeBadge"))
            addChild(badge);
        on(platform::MouseEvent::CLICK, this, &ProbeClip::clicked);
        platform::Runtime::instance().callLater(
            0, [this] { setAlpha(0.5); }, lifetime());
        addFrameScript(1, [this] {
            auto ready = addChild(std::make_shared<platform::Sprite>());
            ready->setName("ready");
        });
    }

private:
    void clicked(platform::MouseEvent& event)
    {
        setName(name() + " clicked at " + std::to_string(int(event.stageX())));
    }
};

} // namespace

VK_MODULE(ProbeClip)
