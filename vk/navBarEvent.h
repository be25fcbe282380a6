#pragma once

#include "platform/Event.h"

#include <any>
#include <string>

namespace vk {

// What the navigation bar tells its activity: the start and back buttons, the level chosen, and
// the clock's time-out with the elapsed milliseconds.
class VK_API navBarEvent : public platform::Event {
public:
    static constexpr const char* STARTBUT = "OnNavBarStartButClick";
    static constexpr const char* CLOSEBUT = "OnNavBarCloseButClick";
    static constexpr const char* LEVEL = "OnNavBarLevelSelect";
    static constexpr const char* TIMEOUT = "OnNavBarTimeoutClock";

    explicit navBarEvent(std::string type, std::any data = {}, bool bubbles = false, bool cancelable = false);
    ~navBarEvent() override;

    std::any data;
    // The data as a whole number (the level, or the elapsed milliseconds); 0 when it holds none.
    int number() const;
};

} // namespace vk
