#include "activities/lees/PageTurnSound.h"

#include "platform/Wav.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lees {

std::vector<std::uint8_t> pageTurnWav()
{
    constexpr int kRate = 22050;
    constexpr double kSeconds = 0.42;
    const int count = static_cast<int>(kRate * kSeconds);

    // Noise through a band that sweeps upwards as the page lifts, in a swell that ends with the
    // soft slap of the page landing.
    std::uint32_t seed = 0x2545F491;
    double low = 0, band = 0;
    std::vector<std::int16_t> samples(count);
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        double noise = (static_cast<double>(seed >> 8) / 16777216.0) * 2 - 1;
        double t = static_cast<double>(i) / count;
        double cutoff = 0.05 + 0.25 * t;
        low += cutoff * (noise - low);
        band += 0.5 * (low - band);
        double swell = std::sin(std::numbers::pi * std::min(1.0, t / 0.85));
        double landing = t > 0.8 ? std::exp(-(t - 0.8) * 60) * 0.9 : 0;
        double value = (low - band) * 2.6 * swell * swell + low * landing;
        samples[i] = static_cast<std::int16_t>(std::clamp(value, -1.0, 1.0) * 20000);
    }

    return platform::wavMono16(samples, kRate);
}

} // namespace lees
