/*
 * Carries an untyped payload with a bar event and converts it to an integer on demand.
 */
#include "vk/navBarEvent.h"

#include "vk/CustomEvent.h"

namespace vk {

navBarEvent::navBarEvent(std::string type, std::any d, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable)
    , data(std::move(d))
{
}

navBarEvent::~navBarEvent() = default;

int navBarEvent::number() const { return anyToInt(data); }

} // namespace vk
