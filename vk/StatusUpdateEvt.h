#pragma once

#include "platform/Event.h"

#include <any>

namespace vk {

// How the storage-permission gate and the content installer report to the host.
class VK_API StatusUpdateEvt : public platform::Event {
public:
    static constexpr const char* STATUS = "StatusUpdateEvent";
    static constexpr const char* DOWNLOAD = "StatusUpdateEvent_DOWNLOAD";

    explicit StatusUpdateEvt(std::string type, std::any data = {}, bool bubbles = false, bool cancelable = false);
    ~StatusUpdateEvt() override;

    std::any data;
    // The data as text ("" when it holds no text).
    std::string text() const;
};

// What the back-key adapter sends.
class VK_API androidkeysEvent : public platform::Event {
public:
    static constexpr const char* BACKBUTTON = "AndroidKeysBACKBUTTON";
    static constexpr const char* MENUBUTTON = "AndroidKeysMENUBUTTON";

    explicit androidkeysEvent(std::string type, std::any data = {}, bool bubbles = true, bool cancelable = false);
    ~androidkeysEvent() override;

    std::any data;
};

} // namespace vk
