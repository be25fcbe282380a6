#include "report/charts/PieAnimation.h"

#include "report/charts/PieGeometry.h"

#include <cmath>
#include <limits>

namespace charts {

double frameStep(double numerator, double denominator)
{
    double step = numerator / denominator;
    if (!(step > 0) || !std::isfinite(step))
        return std::numeric_limits<double>::infinity();
    return step;
}

PieOpening::PieOpening(std::vector<double> values, double openTime, double fps, bool synchronized)
    : m_values(std::move(values))
    , m_openTime(openTime)
    , m_fps(fps)
    , m_synchronized(synchronized)
{
    for (double& v : m_values) {
        v = drawableValue(v);
        m_sum += v;
    }
}

PieOpening::Step PieOpening::step()
{
    if (m_finished)
        return Step::Finished;
    if (m_synchronized) {
        // The frame after the common fraction reached 1 ends the opening.
        if (m_fullyOpen) {
            m_finished = true;
            m_current = m_values.size();
            return Step::Finished;
        }
        m_fraction += frameStep(1, m_openTime * m_fps);
        if (m_fraction >= 1) {
            m_fraction = 1;
            m_fullyOpen = true;
        }
        return Step::Grew;
    }
    if (m_current >= m_values.size()) {
        m_finished = true;
        return Step::Finished;
    }
    if (m_fullyOpen) {
        m_fraction = 0;
        m_fullyOpen = false;
        ++m_current;
        return Step::Switched;
    }
    // Each wedge grows at a pace that gives it its share of the opening time; the fractions add
    // up in double precision, so ten steps of 0.1 stay just below 1 and take an eleventh.
    m_fraction += frameStep(m_sum, m_values[m_current] * m_openTime * m_fps);
    if (m_fraction >= 1) {
        m_fraction = 1;
        m_fullyOpen = true;
    }
    return Step::Grew;
}

double PieOpening::fraction(std::size_t i) const
{
    if (m_finished)
        return 1;
    if (m_synchronized)
        return m_fraction;
    if (i < m_current)
        return 1;
    return i == m_current ? m_fraction : 0;
}

PieMove::PieMove(double moveTime, double fps)
    : m_step(frameStep(1, moveTime * fps))
{
}

PieMove::Step PieMove::step()
{
    if (m_ended)
        return Step::Finished;
    m_fraction += m_step;
    if (m_fraction >= 1) {
        m_fraction = 1;
        m_ended = true;
    }
    return Step::Moved;
}

} // namespace charts
