#pragma once

#include <cstddef>
#include <vector>

// The two movements of the pie, counted in display frames: the opening, in which the wedges grow
// one after another (or all together) from their start angles, and the move, in which the wedges
// slide to new sizes after a series is switched off or on. Each is stepped once per frame by the
// chart, which draws what the step says.
namespace charts {

class PieOpening {
public:
    enum class Step {
        Grew, // the wedge(s) of `current()` grew: draw them again
        Switched, // the current wedge had opened; the next one is now current and nothing is drawn
        Finished, // the opening is over
    };

    // `values` are the drawn values; the opening takes `openTime` seconds at `fps` frames a
    // second, plus one frame per wedge for switching when the wedges open one after another.
    PieOpening(std::vector<double> values, double openTime, double fps, bool synchronized);

    Step step();
    bool finished() const { return m_finished; }
    bool synchronized() const { return m_synchronized; }
    // The wedge opening now (one after another); the number of wedges once all have opened.
    std::size_t current() const { return m_current; }
    // How much of wedge `i`'s arc is drawn: 1 for wedges already open, 0 for those to come.
    double fraction(std::size_t i) const;

private:
    std::vector<double> m_values;
    double m_sum = 0;
    double m_openTime;
    double m_fps;
    bool m_synchronized;
    std::size_t m_current = 0;
    double m_fraction = 0;
    bool m_fullyOpen = false;
    bool m_finished = false;
};

// The move after a switch: a fraction that grows by 1 ÷ (moveTime × fps) per frame up to 1; the
// frame after it reached 1 ends the move.
class PieMove {
public:
    PieMove(double moveTime, double fps);

    enum class Step { Moved, Finished };
    Step step();
    double fraction() const { return m_fraction; }
    // A value on its way from `from` to `to` at the present fraction.
    double between(double from, double to) const { return m_fraction * to + (1 - m_fraction) * from; }

private:
    double m_step;
    double m_fraction = 0;
    bool m_ended = false;
};

// The step of a fraction per frame, kept usable: a step that is no positive finite number (a
// time of 0, a value of 0) completes in one frame.
double frameStep(double numerator, double denominator);

} // namespace charts
