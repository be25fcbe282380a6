#pragma once

#include "platform/Shape.h"
#include "platform/TextField.h"

#include <functional>
#include <memory>
#include <string>

namespace spelling {

// One of the seven letter tiles under the picture (`let1`..`let7`, each with its text `txt`). Its
// origin is its centre, so it grows and shrinks in place.
class LetterButton : public platform::Sprite {
public:
    static constexpr double kSize = 104;

    // `index` 0..6 picks the tile's colour.
    explicit LetterButton(int index);
    ~LetterButton() override;

    void setLetter(const std::string& letter);
    const std::string& letter() const { return m_letter; }
    std::shared_ptr<platform::TextField> text() const { return m_txt; }

    // Told the letter when the tile is tapped.
    std::function<void(const std::string& letter)> onTap;

private:
    std::string m_letter;
    std::shared_ptr<platform::TextField> m_txt;
};

} // namespace spelling
