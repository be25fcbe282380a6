#pragma once

#include "platform/TextField.h"

#include <string>

namespace charts {

// The value tag inside one wedge. It shows only while its series is switched on and it fits
// within its wedge's angles.
class Tag : public platform::TextField {
public:
    Tag(int index, const std::string& text, const platform::TextFormat& format, bool serieShown = true,
        bool fits = false);
    ~Tag() override;

    int serie() const { return m_index; }
    const std::string& tagText() const { return m_text; }

    bool textShowed() const { return m_textShowed; }
    void setTextShowed(bool v);
    bool serieShowed() const { return m_serieShowed; }
    void setSerieShowed(bool v);

private:
    void updateVisibility();

    int m_index;
    std::string m_text;
    bool m_textShowed;
    bool m_serieShowed;
};

} // namespace charts
