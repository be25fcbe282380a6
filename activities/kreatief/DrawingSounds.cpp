#include "activities/kreatief/DrawingSounds.h"

#include "platform/Library.h"
#include "platform/Wav.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <random>

namespace kreatief {

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 2 * std::numbers::pi;

// A tone gliding from one pitch to another, with a quick attack and a fall of `decay` per second,
// and a little of its octave for brightness.
struct Glide {
    double startMs, lengthMs, fromHz, toHz, gain, decay;
};

// Noise through a band that moves from one centre to another, shaped by a rise and a fall.
struct Swish {
    double lengthMs, fromHz, toHz, gain;
};

std::vector<double> blank(double ms) { return std::vector<double>(std::size_t(ms * kRate / 1000), 0.0); }

void addGlide(std::vector<double>& mix, const Glide& g)
{
    const int first = int(g.startMs * kRate / 1000), count = int(g.lengthMs * kRate / 1000);
    double phase = 0;
    for (int i = 0; i < count && first + i < int(mix.size()); ++i) {
        const double t = double(i) / kRate, u = double(i) / count;
        // The pitch moves on a curve, fast at first, as a plucked or dropped sound does.
        const double hz = g.fromHz + (g.toHz - g.fromHz) * (1 - (1 - u) * (1 - u));
        phase += kTwoPi * hz / kRate;
        const double envelope = std::min(1.0, t / 0.004) * std::exp(-t * g.decay) * std::min(1.0, (1 - u) / 0.08);
        mix[std::size_t(first + i)] += g.gain * envelope * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    }
}

void addSwish(std::vector<double>& mix, const Swish& s)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> noise(-1, 1);
    const int count = std::min(int(s.lengthMs * kRate / 1000), int(mix.size()));
    double low = 0, band = 0;
    for (int i = 0; i < count; ++i) {
        const double u = double(i) / count;
        const double hz = s.fromHz + (s.toHz - s.fromHz) * u;
        // Two one-pole filters make a soft band-pass: the low-passed noise less its own low end.
        const double k = 1 - std::exp(-kTwoPi * hz / kRate);
        const double k2 = 1 - std::exp(-kTwoPi * hz * 0.35 / kRate);
        low += k * (noise(rng) - low);
        band += k2 * (low - band);
        const double envelope = std::sin(std::numbers::pi * u) * std::sin(std::numbers::pi * u);
        mix[std::size_t(i)] += s.gain * envelope * (low - band);
    }
}

std::vector<std::uint8_t> finish(const std::vector<double>& mix, double loudness)
{
    double peak = 0;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    const double scale = peak > 0 ? loudness / peak : 0;
    std::vector<std::int16_t> samples;
    samples.reserve(mix.size());
    for (double v : mix)
        samples.push_back(std::int16_t(std::lround(v * scale * 32767)));
    return platform::wavMono16(samples, kRate);
}

std::vector<std::uint8_t> glides(double totalMs, std::initializer_list<Glide> parts, double loudness = 0.7)
{
    auto mix = blank(totalMs);
    for (const Glide& g : parts)
        addGlide(mix, g);
    return finish(mix, loudness);
}

std::vector<std::uint8_t> swish(const Swish& s, double loudness)
{
    auto mix = blank(s.lengthMs);
    addSwish(mix, s);
    return finish(mix, loudness);
}

}

const std::vector<std::string>& drawingSoundNames()
{
    static const std::vector<std::string> names { "shrinksound", "e1sound", "blirpsound", "bleepsound", "backsound",
        "swishsound", "sweepsound" };
    return names;
}

std::vector<std::uint8_t> drawingSoundWav(const std::string& name)
{
    // A drop of paint: a round note that falls, as a colour is picked.
    if (name == "shrinksound")
        return glides(220, { { 0, 200, 1250, 520, 1, 14 } });
    // A bucket tipped: a low bell and its fifth, for the fill tool.
    if (name == "e1sound")
        return glides(420, { { 0, 400, 659, 659, 1, 9 }, { 40, 360, 988, 988, 0.5, 11 } });
    // A quick chirp up: the small tools, zoom, undo, redo and clear.
    if (name == "blirpsound")
        return glides(140, { { 0, 130, 700, 1500, 1, 18 } }, 0.6);
    // A bright double tick: the brush and its presets, and a page chosen.
    if (name == "bleepsound")
        return glides(170, { { 0, 70, 1320, 1320, 1, 30 }, { 80, 80, 1760, 1760, 0.9, 30 } }, 0.6);
    // Two notes stepping down: back and close.
    if (name == "backsound")
        return glides(300, { { 0, 140, 784, 784, 1, 16 }, { 110, 180, 523, 523, 0.9, 12 } });
    // A soft breath of air as a panel slides.
    if (name == "swishsound")
        return swish({ 320, 900, 2600, 1 }, 0.55);
    // A longer sweep rising for the gallery coming down.
    if (name == "sweepsound")
        return swish({ 620, 500, 3800, 1 }, 0.6);
    return {};
}

void registerDrawingSounds(platform::Library& library)
{
    // Synthesised once per process: every load of the module shares the same bytes.
    static std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> made;
    for (const std::string& name : drawingSoundNames()) {
        auto& bytes = made[name];
        if (!bytes)
            bytes = std::make_shared<const std::vector<std::uint8_t>>(drawingSoundWav(name));
        library.addSound(name, { "", bytes });
    }
}

} // namespace kreatief
