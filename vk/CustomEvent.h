#pragma once

#include "platform/Event.h"

#include <any>
#include <cstdint>
#include <string>

namespace vk {

// An event with a payload of any type. The picture loader reports its progress with it.
class VK_API CustomEvent : public platform::Event {
public:
    static constexpr const char* ONSENDSIZE = "OnSendSize";
    static constexpr const char* ONBYTESREAD = "OnBytesRead";
    static constexpr const char* ONSENDWIDTH = "OnSendWidth";
    static constexpr const char* ONSENDHEIGHT = "OnSendHeight";

    CustomEvent(std::string type, std::any data, bool bubbles = false, bool cancelable = false);
    ~CustomEvent() override;

    std::any data;
};

// The payload of an event as a whole number: any integer or real type (cut towards zero); 0 for
// anything else. Senders put an int, an unsigned or a double in, and listeners should not care.
VK_API int anyToInt(const std::any& value);
VK_API std::uint64_t anyToUnsigned(const std::any& value);
// The payload as text: a std::string or a C string; "" for anything else.
VK_API std::string anyToText(const std::any& value);

} // namespace vk
