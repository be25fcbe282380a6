/*
 * Builds the two event classes, each carrying an untyped payload beside the base event's type and
 * flags; the status event can also read its payload as text.
 */
#include "vk/StatusUpdateEvt.h"

namespace vk {

StatusUpdateEvt::StatusUpdateEvt(std::string type, std::any d, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable)
    , data(std::move(d))
{
}

StatusUpdateEvt::~StatusUpdateEvt() = default;

std::string StatusUpdateEvt::text() const
{
    if (auto* s = std::any_cast<std::string>(&data))
        return *s;
    // A null pointer in the payload gives an empty string.
    if (auto* c = std::any_cast<const char*>(&data))
        return *c ? *c : "";
    return {};
}

androidkeysEvent::androidkeysEvent(std::string type, std::any d, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable)
    , data(std::move(d))
{
}

androidkeysEvent::~androidkeysEvent() = default;

} // namespace vk
