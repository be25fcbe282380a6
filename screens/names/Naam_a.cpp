#include "NameScreen.h"

namespace {

// The Afrikaans learner-name screen: its opening fade is linear.
class Naam_a final : public names::NameScreen {
public:
    Naam_a()
        : NameScreen({ "a", "typename_a.mp3", platform::easing::None::easeNone })
    {
    }
};

}

VK_MODULE(Naam_a)
