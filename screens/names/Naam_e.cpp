#include "NameScreen.h"

namespace {

// The English learner-name screen: its opening fade eases in.
class Naam_e final : public names::NameScreen {
public:
    Naam_e()
        : NameScreen({ "e", "typename_e.mp3", platform::easing::Regular::easeIn })
    {
    }
};

}

VK_MODULE(Naam_e)
