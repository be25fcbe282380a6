#pragma once

#include <array>
#include <functional>

namespace tmpl {

// The rules of one round, apart from any drawing: three balloons of different sizes, and the
// child must tap the biggest. Harder levels make the sizes closer together.
class BalloonRound {
public:
    static constexpr int kBalloons = 3;
    // Uniform numbers in [0, 1).
    using Random = std::function<double()>;

    // Draws the sizes (radii in pixels) for `level` 1 to 3.
    void draw(int level, const Random& random);
    const std::array<double, kBalloons>& sizes() const { return m_sizes; }
    // The balloon the child should tap.
    int biggest() const;
    bool isRight(int balloon) const { return balloon == biggest(); }

private:
    std::array<double, kBalloons> m_sizes { 60, 80, 100 };
};

} // namespace tmpl
