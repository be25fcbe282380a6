#pragma once

#include "platform/Shape.h"

#include <memory>
#include <string>

namespace platform {
class TextField;
}

namespace geheue {

// The banner that names the round (`roundpanel`): the game's name `titletxt` on a ribbon and the
// round `txt` below it, centred on its origin. It takes no pointer input.
class RoundBanner : public platform::Sprite {
public:
    static constexpr double kWidth = 460;
    static constexpr double kHeight = 250;

    RoundBanner();
    ~RoundBanner() override;

    void setTitle(const std::string& title);
    void setText(const std::string& text);
    const std::shared_ptr<platform::TextField>& titletxt() const { return m_title; }
    const std::shared_ptr<platform::TextField>& txt() const { return m_text; }

private:
    std::shared_ptr<platform::TextField> m_title;
    std::shared_ptr<platform::TextField> m_text;
};

} // namespace geheue
