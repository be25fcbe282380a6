#pragma once

#include "platform/Shape.h"
#include "platform/TextField.h"

#include <memory>
#include <string>

namespace spelling {

// The panel that tells the child and the parent what the game is about (`infopanel`, with the
// house title `titletxt` on its ribbon and the rules `txt`). Its origin is its top-left corner;
// it waits above the screen until it is brought in.
class InfoPanel : public platform::Sprite {
public:
    static constexpr double kWidth = 780;
    static constexpr double kHeight = 540;
    // Where the art places it: above the top of the screen.
    static constexpr double kStartY = -600;

    InfoPanel();
    ~InfoPanel() override;

    void setTexts(const std::string& title, const std::string& text);
    std::shared_ptr<platform::TextField> titletxt() const { return m_title; }
    std::shared_ptr<platform::TextField> txt() const { return m_text; }

private:
    std::shared_ptr<platform::TextField> m_title;
    std::shared_ptr<platform::TextField> m_text;
};

} // namespace spelling
