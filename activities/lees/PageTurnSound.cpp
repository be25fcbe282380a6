#include "activities/lees/PageTurnSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace lees {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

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

    std::vector<std::uint8_t> wav;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(count * 2);
    for (char c : std::string_view("RIFF"))
        wav.push_back(static_cast<std::uint8_t>(c));
    put32(wav, 36 + dataBytes);
    for (char c : std::string_view("WAVEfmt "))
        wav.push_back(static_cast<std::uint8_t>(c));
    put32(wav, 16);
    put16(wav, 1); // PCM
    put16(wav, 1); // mono
    put32(wav, kRate);
    put32(wav, kRate * 2);
    put16(wav, 2);
    put16(wav, 16);
    for (char c : std::string_view("data"))
        wav.push_back(static_cast<std::uint8_t>(c));
    put32(wav, dataBytes);
    for (std::int16_t s : samples)
        put16(wav, static_cast<std::uint16_t>(s));
    return wav;
}

} // namespace lees
