#include "vk/ToneSynth.h"

#include "platform/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace vk::tonesynth {

namespace {

// A tone of a few partials with a quick attack and an exponential fall, which sounds like a
// small bell or a xylophone bar.
struct Note {
    double startMs;
    double freq;
    double lengthMs;
    double gain;
};

std::vector<std::uint8_t> render(const std::vector<Note>& notes, double totalMs, double tremoloHz = 0)
{
    constexpr int kRate = 22050;
    const int frames = int(totalMs * kRate / 1000);
    std::vector<double> mix(std::size_t(frames), 0.0);
    for (const Note& n : notes) {
        int first = int(n.startMs * kRate / 1000);
        int count = int(n.lengthMs * kRate / 1000);
        for (int i = 0; i < count && first + i < frames; ++i) {
            double t = double(i) / kRate;
            double attack = std::min(1.0, t / 0.004);
            double fall = std::exp(-t * 5000.0 / n.lengthMs);
            double w = 2 * std::numbers::pi * n.freq * t;
            double v = std::sin(w) + 0.35 * std::sin(2 * w) + 0.12 * std::sin(3 * w);
            if (tremoloHz > 0)
                v *= 0.65 + 0.35 * std::sin(2 * std::numbers::pi * tremoloHz * t);
            mix[std::size_t(first + i)] += n.gain * attack * fall * v;
        }
    }
    double peak = 0;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    double scale = peak > 0 ? 0.7 / peak : 0;

    std::vector<std::int16_t> samples;
    samples.reserve(mix.size());
    for (double v : mix)
        samples.push_back(std::int16_t(std::lround(v * scale * 32767)));
    return platform::wavMono16(samples, kRate);
}

}

// A bright step up: the start and yes buttons.
std::vector<std::uint8_t> startClickWav() { return render({ { 0, 1046.5, 140, 1 }, { 60, 1568, 200, 0.9 } }, 280); }

// A soft step down: the back and no buttons.
std::vector<std::uint8_t> backClickWav() { return render({ { 0, 784, 140, 1 }, { 60, 523.25, 200, 0.9 } }, 280); }

// Three quick rising notes: a level has been picked.
std::vector<std::uint8_t> levelClickWav()
{
    return render({ { 0, 1046.5, 150, 1 }, { 55, 1318.5, 150, 0.9 }, { 110, 1568, 260, 0.9 } }, 400);
}

// A cheerful bell that rings for a second, not a harsh buzzer.
std::vector<std::uint8_t> alarmWav()
{
    std::vector<Note> notes;
    for (int i = 0; i < 10; ++i)
        notes.push_back({ i * 100.0, i % 2 ? 1760.0 : 1396.9, 260, i < 8 ? 1.0 : 0.7 });
    return render(notes, 1300, 18);
}

} // namespace vk::tonesynth
