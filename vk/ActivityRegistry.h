#pragma once

#include "platform/Export.h"

#include <span>

namespace vk {

// Where a house stands on the menu's landscape (in the landscape's own coordinates), and where
// the landscape glides to when the house is opened.
struct MenuHotspot {
    int x, y, width, height;
    double zoomX, zoomY;
};

// One house of the activity menu and the module behind it. The host opens it and the menu draws
// its hotspot from this one table, so adding an activity is one line here.
struct ActivityEntry {
    int house; // 1 to 6, left to right on the landscape
    const char* module; // the module path below "modules/" ("lees/lees")
    int fps; // the display frame rate while it runs
    double musicLevel; // the menu music's level while it runs (before the mute)
    int sectionA; // the section of its marks for the language "a", 0 when it stores none
    int sectionOther; // for any other language
    MenuHotspot hotspot;
};

// Every house, in house order.
VK_API std::span<const ActivityEntry> activities();
// The house numbered `house`, or null when there is none.
VK_API const ActivityEntry* activityForHouse(int house);

} // namespace vk
