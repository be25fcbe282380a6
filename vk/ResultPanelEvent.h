#pragma once

#include "platform/Event.h"

#include <any>
#include <string>

namespace vk {

// The child's answer on the result panel: play again (yes) or stop (no).
class VK_API ResultPanelEvent : public platform::Event {
public:
    static constexpr const char* YESBUT = "OnResultPanelYesButtonClicked";
    static constexpr const char* NOBUT = "OnResultPanelNoButtonClicked";

    ResultPanelEvent(std::string type, std::any data, bool bubbles = false, bool cancelable = false);
    ~ResultPanelEvent() override;

    std::any data;
    // The data as text ("YESBUT" or "NOBUT"; "" when it holds no text).
    std::string text() const;
};

} // namespace vk
