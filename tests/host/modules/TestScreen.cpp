#include "platform/Event.h"
#include "platform/Module.h"
#include "platform/Runtime.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "vk/HostInterface.h"
#include "vk/StatusUpdateEvt.h"
#include "vk/androidkeys.h"

#include <sstream>
#include <string>

namespace {

// A stand-in for one of the application's modules. It fills the screen with its own colour and
// name, answers the back key the way the module it stands for does, and calls the host
// interface on request: a TextEvent "hostcall" whose text is a member's name and its arguments
// ("openprogram 1", "goback MENU", "storeResult 7 3 4 2 9000"), or "playloop FILE" to start a
// looping sound and let go of it as a careless module would. The splash also calls
// loadContentInfo 3.5 s after it starts. Every call goes through vk::host on the display tree,
// as a real module's does.
class TestScreen : public platform::ModuleClip {
public:
    TestScreen()
    {
        setName(VK_TEST_ROLE);
        addEventListener(
            "hostcall",
            [this](platform::Event& e) {
                if (auto* call = dynamic_cast<platform::TextEvent*>(&e))
                    hostcall(call->text());
            },
            lifetime());
        addFrameScript(1, [this] { setup(); });
    }

private:
    void setup()
    {
        stop();
        std::uint32_t colour = 0x3A9AD9;
        for (char c : std::string(VK_TEST_ROLE))
            colour = colour * 31 + std::uint8_t(c);
        graphics().lineStyle(8, 0x2B2D42);
        graphics().beginFill(colour & 0xFFFFFF);
        graphics().drawRect(0, 0, 1024, 768);
        graphics().endFill();
        graphics().beginFill(0xFFD23F);
        graphics().drawCircle(512, 384, 160);
        graphics().endFill();
        auto ready = addChild(std::make_shared<platform::Sprite>());
        ready->setName("ready");
        if (VK_TEST_ADAPTER) {
            auto keys = std::make_shared<vk::androidkeys>(true);
            keys->setName("keys");
            keys->on(vk::androidkeysEvent::BACKBUTTON, this, &TestScreen::onBack);
            addChild(keys);
        }
        if (VK_TEST_SPLASH)
            platform::setTimeout(
                [this] {
                    if (auto* host = vk::host(*this))
                        host->loadContentInfo();
                },
                3500, lifetime());
    }

    void onBack(vk::androidkeysEvent&)
    {
        ++m_backs;
        setName(std::string(VK_TEST_ROLE) + " back" + std::to_string(m_backs));
        std::string place = VK_TEST_BACK;
        if (place.empty())
            return;
        if (VK_TEST_BACK_DELAY > 0)
            platform::setTimeout([this, place] { goback(place); }, VK_TEST_BACK_DELAY, lifetime());
        else
            goback(place);
    }

    void goback(const std::string& place)
    {
        if (auto* host = vk::host(*this))
            host->goback(place);
    }

    void hostcall(const std::string& text)
    {
        std::istringstream in(text);
        std::string member, arg;
        in >> member;
        std::getline(in >> std::ws, arg);
        if (member == "playloop") {
            platform::Sound("file://" + arg).play(0, 1000);
            return;
        }
        vk::HostInterface* host = vk::host(*this);
        if (!host)
            return;
        auto number = [&](int index) {
            std::istringstream args(arg);
            int value = 0;
            for (int i = 0; i <= index; ++i)
                args >> value;
            return value;
        };
        if (member == "loadContentInfo")
            host->loadContentInfo();
        else if (member == "selectLanguage")
            host->selectLanguage(arg);
        else if (member == "setStudentID")
            host->setStudentID(number(0));
        else if (member == "mutemusic")
            host->mutemusic();
        else if (member == "unmutemusic")
            host->unmutemusic();
        else if (member == "loadmenu")
            host->loadmenu(arg);
        else if (member == "openprogram")
            host->openprogram(number(0));
        else if (member == "showreport")
            host->showreport();
        else if (member == "closeapp")
            host->closeapp();
        else if (member == "goback")
            host->goback(arg);
        else if (member == "storeResult")
            host->storeResult(number(0), number(1), number(2), number(3), number(4));
        else if (member == "opengame") {
            // What the maths menu does to open a game: the path and the flag of one modulespath.
            std::string path = host->modulespath(arg);
            host->loadswf(path, 24, host->moduleloadfrombytearray());
        }
    }

    int m_backs = 0;
};

} // namespace

VK_MODULE(TestScreen)
