#pragma once

#include "platform/Shape.h"

#include <memory>

namespace lees {

// The marker behind a word of a page (`h1` to `h12`): the yellow box `but` that shows a blank
// and takes the tap, the tick `correct` and the cross `wrong` that grading shows beside it.
class BlankMarker : public platform::Sprite {
public:
    static constexpr double kBoxHeight = 25;

    explicit BlankMarker(int number);
    ~BlankMarker() override;

    // The marker's number, 1 to 12, from its name.
    int number() const { return m_number; }

    double boxWidth() const { return m_boxWidth; }
    void setBoxWidth(double width);

    // Shows the tick (right) or the cross (wrong) just right of the box, and hides the other.
    void showMark(bool right);
    void hideMarks();

    platform::Shape& but() { return *m_box; }
    platform::Shape& correct() { return *m_correct; }
    platform::Shape& wrong() { return *m_wrong; }

private:
    int m_number;
    double m_boxWidth = 0;
    std::shared_ptr<platform::Shape> m_box;
    std::shared_ptr<platform::Shape> m_correct;
    std::shared_ptr<platform::Shape> m_wrong;
};

} // namespace lees
