#pragma once

#include "platform/Shape.h"
#include "platform/TextField.h"

#include <memory>
#include <string>

namespace spelling {

// The banner before each round (`roundpanel`, with the title `titletxt` and "Question 1 of 5" in
// `txt`). Its origin is its centre, so it can breathe in place.
class RoundBanner : public platform::Sprite {
public:
    static constexpr double kWidth = 560;
    static constexpr double kHeight = 300;

    RoundBanner();
    ~RoundBanner() override;

    void setTitle(const std::string& title);
    void setQuestion(const std::string& text);
    std::shared_ptr<platform::TextField> titletxt() const { return m_title; }
    std::shared_ptr<platform::TextField> txt() const { return m_text; }

    // "Vraag" CR n " van 5" for the language "a", "Question" CR n " of 5" otherwise.
    static std::string questionText(const std::string& lang, int round);

private:
    std::shared_ptr<platform::TextField> m_title;
    std::shared_ptr<platform::TextField> m_text;
};

} // namespace spelling
