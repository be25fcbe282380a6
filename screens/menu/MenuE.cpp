#include "screens/menu/ActivityMenu.h"

namespace {

// The English activity menu.
class MenuE final : public menu::ActivityMenu {
public:
    MenuE()
        : ActivityMenu('e')
    {
    }
};

} // namespace

VK_MODULE(MenuE)
