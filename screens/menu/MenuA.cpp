#include "screens/menu/ActivityMenu.h"

namespace {

// The Afrikaans activity menu.
class MenuA final : public menu::ActivityMenu {
public:
    MenuA()
        : ActivityMenu('a')
    {
    }
};

} // namespace

VK_MODULE(MenuA)
