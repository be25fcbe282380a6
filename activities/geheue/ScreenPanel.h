#pragma once

#include "platform/Shape.h"

#include <memory>
#include <string>

namespace platform {
class SvgImage;
class TextField;
}

namespace geheue {

class OptionPanel;
class RoundBanner;

// The screen that comes down from behind the pelmet (`screen`): it shows the house's title
// `titletxt` and the rules `infotxt` first, then in every round the banner `roundpanel` and the
// characters, which are added into it, and the head options `optionpanel`. Its origin is its
// top-left corner; the characters' stand points and the option panel's place are in its
// coordinates.
class ScreenPanel : public platform::Sprite {
public:
    // The drawn face, which bounds the place of the option panel.
    static constexpr double kWidth = 964;
    static constexpr double kHeight = 452;
    static constexpr double kX = 30;
    static constexpr double kUpY = -385;
    static constexpr double kDownY = 21;

    ScreenPanel();
    ~ScreenPanel() override;

    void setTitle(const std::string& title);
    void setRules(const std::string& rules);
    // Shows or hides the title with its ribbon and the rules.
    void showTitleAndRules(bool shown);
    bool titleAndRulesShown() const;

    const std::shared_ptr<platform::TextField>& titletxt() const { return m_title; }
    const std::shared_ptr<platform::TextField>& infotxt() const { return m_rules; }
    const std::shared_ptr<RoundBanner>& roundpanel() const { return m_banner; }
    const std::shared_ptr<OptionPanel>& optionpanel() const { return m_options; }

private:
    std::shared_ptr<platform::SvgImage> m_ribbon;
    std::shared_ptr<platform::TextField> m_title;
    std::shared_ptr<platform::TextField> m_rules;
    std::shared_ptr<RoundBanner> m_banner;
    std::shared_ptr<OptionPanel> m_options;
};

} // namespace geheue
