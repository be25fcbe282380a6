/*
 * Carries a payload of any copyable type with an event; number() converts it afresh on each call.
 */
#include "vk/TimeoutEvent.h"

#include "vk/CustomEvent.h"

namespace vk {

TimeoutEvent::TimeoutEvent(std::string type, std::any d, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable)
    , data(std::move(d))
{
}

TimeoutEvent::~TimeoutEvent() = default;

int TimeoutEvent::number() const { return anyToInt(data); }

} // namespace vk
