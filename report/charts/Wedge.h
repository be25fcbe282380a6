#pragma once

#include "platform/Shape.h"

#include <cstdint>

namespace charts {

// One wedge of the pie, a sprite that draws itself around the pie's centre (its origin): a
// radial gradient from the inner colour at the centre to the outer colour at the rim, without an
// outline stroke. It takes the pointer where it is drawn.
class Wedge : public platform::Sprite {
public:
    Wedge(int index, double radius, std::uint32_t innerColor, std::uint32_t outerColor);
    ~Wedge() override;

    int serie() const { return m_index; }

    // Draws the wedge anew from `start` over `arc` (radians, clockwise from 12 o'clock); an arc of
    // 0 draws nothing.
    void drawWedge(double start, double arc = 0);
    double startAngle() const { return m_start; }
    double arc() const { return m_arc; }

private:
    int m_index;
    double m_radius;
    std::uint32_t m_innerColor;
    std::uint32_t m_outerColor;
    double m_start = 0;
    double m_arc = 0;
};

} // namespace charts
