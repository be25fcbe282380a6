/*
 * Carries the answer as an untyped value, which is turned into text only when text() is called.
 */
#include "vk/ResultPanelEvent.h"

#include "vk/CustomEvent.h"

namespace vk {

ResultPanelEvent::ResultPanelEvent(std::string type, std::any d, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable)
    , data(std::move(d))
{
}

ResultPanelEvent::~ResultPanelEvent() = default;

std::string ResultPanelEvent::text() const { return anyToText(data); }

} // namespace vk
