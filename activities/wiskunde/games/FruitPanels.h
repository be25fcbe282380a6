#pragma once

#include "platform/Shape.h"
#include "platform/TextField.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace fruitmaths {

// A round button with a number on it (`no1`, `no2`, ...; the number in `txt`, which takes no
// pointer input). It dips a little while pressed.
class NumberButton : public platform::Sprite {
public:
    NumberButton(std::string name, double diameter, std::uint32_t fill, double textSize);
    ~NumberButton() override;

    int value() const { return m_value; }
    void setValue(int value);
    const std::shared_ptr<platform::TextField>& txt() const { return m_txt; }

private:
    int m_value = 0;
    double m_diameter;
    std::shared_ptr<platform::TextField> m_txt;
};

// Puts a title into a one-line field, a little smaller when at its own size it would run past
// the field's ends: the longer names ("Huis van Groepering", "House of Subtraction") then still
// show whole on their ribbons.
void fitTitle(platform::TextField& field, const std::string& title);

// A digits-only entry box: the field `edit` on a white rounded box. Typing puts at most two
// digits into it.
std::shared_ptr<platform::TextField> digitField(double width, double height, double textSize);

// A counting note (`note1` ...): the box `edit` that shows the number tapped, the tick `correct`
// and the cross `wrong`, and four number buttons `no1` to `no4`. Its origin is its top-left corner.
class CountingNote : public platform::Sprite {
public:
    explicit CountingNote(int number);
    ~CountingNote() override;

    // The digit in its name.
    int number() const { return m_number; }
    const std::shared_ptr<platform::TextField>& edit() const { return m_edit; }
    const std::shared_ptr<platform::DisplayObject>& correct() const { return m_correct; }
    const std::shared_ptr<platform::DisplayObject>& wrong() const { return m_wrong; }
    const std::array<std::shared_ptr<NumberButton>, 4>& numbers() const { return m_numbers; }
    double noteWidth() const;

    // Ready for a new count: the box empty, no mark, the four numbers shown.
    void prepare(const std::array<int, 4>& values);
    void setNumbersVisible(bool visible);

private:
    int m_number;
    std::shared_ptr<platform::TextField> m_edit;
    std::shared_ptr<platform::DisplayObject> m_correct;
    std::shared_ptr<platform::DisplayObject> m_wrong;
    std::array<std::shared_ptr<NumberButton>, 4> m_numbers;
};

// The equation panel `eqpanel`: the equation `eqtxt` and, in the answer step, the box
// `answerbox` with its field `edit` and the button `okbut`, with the tick `correct` and the cross
// `wrong` where the button stands. Its origin is its top-left corner.
class EquationPanel : public platform::Sprite {
public:
    static constexpr double kWidth = 640;
    static constexpr double kHeight = 108;

    EquationPanel();
    ~EquationPanel() override;

    const std::shared_ptr<platform::TextField>& eqtxt() const { return m_eqtxt; }
    const std::shared_ptr<platform::Sprite>& answerbox() const { return m_answerbox; }
    const std::shared_ptr<platform::TextField>& edit() const { return m_edit; }
    const std::shared_ptr<platform::InteractiveObject>& okbut() const { return m_okbut; }
    const std::shared_ptr<platform::DisplayObject>& correct() const { return m_correct; }
    const std::shared_ptr<platform::DisplayObject>& wrong() const { return m_wrong; }

    // The text, and the answer box and the button when they show, centred as one group; the
    // marks stand where the button does.
    void layout();
    // Adds a part below the panel's face, where it stays out of sight until it moves out below.
    void tuck(const std::shared_ptr<platform::DisplayObject>& part);

private:
    std::shared_ptr<platform::TextField> m_eqtxt;
    std::shared_ptr<platform::Sprite> m_answerbox;
    std::shared_ptr<platform::TextField> m_edit;
    std::shared_ptr<platform::InteractiveObject> m_okbut;
    std::shared_ptr<platform::DisplayObject> m_correct;
    std::shared_ptr<platform::DisplayObject> m_wrong;
};

// The five answer buttons `answeroptions` (`no1` to `no5`), in a row under the equation panel.
// Its origin is its top-left corner.
class AnswerOptions : public platform::Sprite {
public:
    static constexpr double kWidth = 500;
    AnswerOptions();
    ~AnswerOptions() override;
    const std::array<std::shared_ptr<NumberButton>, 5>& buttons() const { return m_buttons; }
    void setValues(const std::array<int, 5>& values);

private:
    std::array<std::shared_ptr<NumberButton>, 5> m_buttons;
};

// The banner before each round (`roundpanel`, the game's title `titletxt` on its ribbon and the
// round in `txt`). Its origin is its centre.
class RoundBanner : public platform::Sprite {
public:
    static constexpr double kWidth = 560;
    static constexpr double kHeight = 300;

    RoundBanner();
    ~RoundBanner() override;
    void setTitle(const std::string& title);
    void setRound(const std::string& text);
    const std::shared_ptr<platform::TextField>& titletxt() const { return m_title; }
    const std::shared_ptr<platform::TextField>& txt() const { return m_text; }

    // "Rondte" CR n " van 5" for the language "a", "Round" CR n " of 5" otherwise.
    static std::string roundText(const std::string& lang, int round);

private:
    std::shared_ptr<platform::TextField> m_title;
    std::shared_ptr<platform::TextField> m_text;
};

} // namespace fruitmaths
