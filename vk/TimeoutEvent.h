#pragma once

#include "platform/Event.h"

#include <any>
#include <string>

namespace vk {

// The count-down clock's time-out, with the elapsed milliseconds of the round.
class VK_API TimeoutEvent : public platform::Event {
public:
    static constexpr const char* TIMEOUT = "OnTimeOutClockEvent";

    TimeoutEvent(std::string type, std::any data, bool bubbles = false, bool cancelable = false);
    ~TimeoutEvent() override;

    std::any data;
    int number() const;
};

} // namespace vk
