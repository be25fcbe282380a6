#include "activities/template/BalloonRound.h"

#include <algorithm>

namespace tmpl {

void BalloonRound::draw(int level, const Random& random)
{
    // The smallest step between two sizes: easy to see on easy, close on hard.
    const double step = level <= 1 ? 30 : level == 2 ? 18 : 10;
    const double smallest = 50 + random() * 20;
    std::array<double, kBalloons> sizes {};
    for (int i = 0; i < kBalloons; ++i)
        sizes[std::size_t(i)] = smallest + step * i + random() * 4;
    // Shuffle, so the biggest is not always on the right.
    for (int i = kBalloons - 1; i > 0; --i) {
        int j = std::min(i, int(random() * (i + 1)));
        std::swap(sizes[std::size_t(i)], sizes[std::size_t(j)]);
    }
    m_sizes = sizes;
}

int BalloonRound::biggest() const { return int(std::max_element(m_sizes.begin(), m_sizes.end()) - m_sizes.begin()); }

} // namespace tmpl
