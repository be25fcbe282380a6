/*
 * Stands in for real audio output: it works out how long a sound lasts, lets the runtime's clock
 * play it and notes what happened. Loading reads only enough of the data to find a duration,
 * play() schedules complete() for the moment the last loop would end, and complete() reports that
 * end to the sound system. Stopping a voice cancels the scheduled end and reports nothing. Each of
 * these steps goes through record(), and lines() turns the entries into text.
 */
#include "platform/SoundBackendRecorder.h"

#include "platform/Runtime.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace platform {

namespace {
// A name and a duration, with no audio behind them. The duration may be infinite, for a sound that
// goes on until it is stopped.
class RecordedSound final : public SoundData {
public:
    RecordedSound(std::string name, double length)
        : SoundData(std::move(name))
        , m_length(length)
    {
    }
    // An endless sound reports 0 here, the value for an unknown length; timing inside the back end
    // uses duration() instead.
    double lengthMs() const override { return std::isfinite(m_length) ? m_length : 0; }
    double duration() const { return m_length; }

private:
    double m_length;
};

std::string lastComponent(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Default stream formatting keeps six significant digits and drops trailing zeros: 250.0 gives
// "250" and 1234.5678 gives "1234.57".
std::string number(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

// MP3 and WAV headers sit at the start, but a constant-rate MP3 needs the whole file's size.
constexpr std::streamsize kHeaderBytes = 256 * 1024;
}

SoundBackendRecorder::SoundBackendRecorder() = default;

SoundBackendRecorder::~SoundBackendRecorder()
{
    // The pending ends are tied to this object's lifetime and die with it; nothing to cancel.
}

// Affects only sounds loaded afterwards, because a loaded sound keeps its own copy of the
// duration.
void SoundBackendRecorder::setDuration(const std::string& file, double ms) { m_durations[file] = ms; }

// The full name is tried first, then its last component, then the header, then the default. A
// duration set for "b.mp3" thus applies to "/a/b.mp3" unless that path has its own entry.
double SoundBackendRecorder::durationFor(const std::string& file, std::optional<double> fromHeader) const
{
    if (auto it = m_durations.find(file); it != m_durations.end())
        return it->second;
    if (auto it = m_durations.find(lastComponent(file)); it != m_durations.end())
        return it->second;
    return fromHeader ? *fromHeader : m_defaultDuration;
}

// The ready handler is left unused because the data returned is never pending.
std::shared_ptr<SoundData> SoundBackendRecorder::load(const std::string& path, ReadyHandler)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        if (m_playMissing)
            return std::make_shared<RecordedSound>(path, durationFor(path, std::nullopt));
        record({ .kind = SoundRecord::Kind::Missing, .file = path });
        return nullptr;
    }
    // The file was opened at its end, so the read position is its size.
    auto size = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    std::vector<std::uint8_t> head(static_cast<size_t>(std::min<std::uint64_t>(size, kHeaderBytes)));
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // Cut to what was really read, so that a short read does not leave zero bytes to be parsed as
    // audio.
    head.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    // The whole size matters for a constant rate: 1,000,000 bytes at 128,000 bits per second, with
    // a frame at the very start, last 62,500 ms, while the 262,144 bytes read here would give only
    // 16,384.
    auto fromHeader = audioDurationMs(head, size);
    // A duration set by hand does not rescue a file that is not recognised; only m_playMissing
    // does.
    if (!fromHeader && !m_playMissing) {
        record({ .kind = SoundRecord::Kind::Missing, .file = path });
        return nullptr;
    }
    return std::make_shared<RecordedSound>(path, durationFor(path, fromHeader));
}

std::shared_ptr<SoundData> SoundBackendRecorder::loadBytes(std::span<const std::uint8_t> bytes, const std::string& name)
{
    auto fromHeader = audioDurationMs(bytes, bytes.size());
    if (!fromHeader && !m_playMissing) {
        record({ .kind = SoundRecord::Kind::Missing, .file = name });
        return nullptr;
    }
    return std::make_shared<RecordedSound>(name, durationFor(name, fromHeader));
}

VoiceId SoundBackendRecorder::play(
    const std::shared_ptr<SoundData>& data, double startMs, int loops, double volume, double pan)
{
    // Null data and data made by another kind of back end both end up here as null and play
    // nothing.
    auto* sound = dynamic_cast<RecordedSound*>(data.get());
    if (!sound)
        return 0;
    auto& rt = Runtime::instance();
    VoiceId id = ++m_nextVoice;
    startMs = std::max(0.0, startMs);
    loops = std::max(0, loops);
    // Each loop plays from the start position to the end again; a start beyond the end ends at
    // once, as a real decoder would.
    double segment = std::max(0.0, sound->duration() - startMs);
    // A sound of 1000 ms started at 250 with 2 loops has a segment of 750 and lasts 2250. Adding
    // 1.0 keeps the sum in floating point, so the largest int does not overflow.
    double total = segment * (loops + 1.0);
    std::uint64_t task = 0;
    // An infinite total gets no task; the 0 left in `task` tells stop() that there is nothing to
    // cancel.
    if (std::isfinite(total))
        task = rt.callLater(
            total, [this, id] { complete(id); }, lifetime());
    m_voices[id] = Voice { data, rt.now(), startMs, loops, volume, pan, task };
    record({ .kind = SoundRecord::Kind::Play,
        .file = data->name(),
        .channel = id,
        .startMs = startMs,
        .loops = loops,
        .volume = volume,
        .pan = pan,
        .effectiveVolume = volume * m_global });
    return id;
}

void SoundBackendRecorder::complete(VoiceId voice)
{
    auto it = m_voices.find(voice);
    if (it == m_voices.end())
        return;
    record({ .kind = SoundRecord::Kind::Complete,
        .file = it->second.data->name(),
        .channel = voice,
        .volume = it->second.volume,
        .pan = it->second.pan,
        .effectiveVolume = it->second.volume * m_global });
    // Erased before the report, since listeners may start or stop voices and so change m_voices;
    // the entry is not used after this.
    m_voices.erase(it);
    voiceFinished(voice, true);
}

void SoundBackendRecorder::stop(VoiceId voice)
{
    auto it = m_voices.find(voice);
    if (it == m_voices.end())
        return;
    if (it->second.task)
        Runtime::instance().cancel(it->second.task);
    record({ .kind = SoundRecord::Kind::Stop,
        .file = it->second.data->name(),
        .channel = voice,
        .volume = it->second.volume,
        .pan = it->second.pan,
        .effectiveVolume = it->second.volume * m_global });
    m_voices.erase(it);
}

void SoundBackendRecorder::setTransform(VoiceId voice, double volume, double pan)
{
    auto it = m_voices.find(voice);
    if (it == m_voices.end())
        return;
    // Stored as well as recorded, because effectiveVolume() and later entries for this voice read
    // it from here.
    it->second.volume = volume;
    it->second.pan = pan;
    record({ .kind = SoundRecord::Kind::Volume,
        .file = it->second.data->name(),
        .channel = voice,
        .volume = volume,
        .pan = pan,
        .effectiveVolume = volume * m_global });
}

double SoundBackendRecorder::position(VoiceId voice) const
{
    auto it = m_voices.find(voice);
    if (it == m_voices.end())
        return 0;
    const Voice& v = it->second;
    double played = Runtime::instance().now() - v.startedAt;
    // The cast relies on play(), which stores only data it has found to be a RecordedSound.
    double segment = static_cast<const RecordedSound&>(*v.data).duration() - v.startMs;
    // Wraps the time played into the current loop: with a start of 250 and a segment of 750, 1000
    // ms of playing gives 250, so the position is 500. An empty or endless segment is not wrapped;
    // fmod by zero would give NaN.
    if (std::isfinite(segment) && segment > 0)
        played = std::fmod(played, segment);
    return v.startMs + played;
}

void SoundBackendRecorder::setGlobalVolume(double volume)
{
    // Voices keep their own volume and the product is formed when asked for, so a voice at 0.8
    // under a global 0.5 has an effective 0.4 without being touched.
    m_global = volume;
    record({ .kind = SoundRecord::Kind::GlobalVolume, .volume = volume, .effectiveVolume = volume });
}

double SoundBackendRecorder::effectiveVolume(VoiceId voice) const
{
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0 : it->second.volume * m_global;
}

std::vector<std::string> SoundBackendRecorder::playingFiles() const
{
    std::vector<std::string> files;
    // A file played by two voices at once is listed twice.
    for (auto& [id, v] : m_voices)
        files.push_back(lastComponent(v.data->name()));
    return files;
}

void SoundBackendRecorder::record(SoundRecord r)
{
    if (!m_recording)
        return;
    // The time is stamped here, so callers leave it out. It comes from the same clock that
    // schedules the ends.
    r.timeMs = Runtime::instance().now();
    m_records.push_back(std::move(r));
}

std::vector<SoundRecord> SoundBackendRecorder::records(SoundRecord::Kind kind) const
{
    std::vector<SoundRecord> out;
    for (auto& r : m_records)
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

std::vector<std::string> SoundBackendRecorder::lines() const
{
    std::vector<std::string> out;
    // A play entry reads "1500 play b.mp3 #1 start=0 loops=0 vol=1". The pan is added only when it
    // is not 0, and the volume shown is the channel's own, without the global one.
    for (auto& r : m_records) {
        std::string t = number(r.timeMs) + " ";
        std::string f = lastComponent(r.file);
        std::string ch = " #" + std::to_string(r.channel);
        switch (r.kind) {
        case SoundRecord::Kind::Play:
            out.push_back(t + "play " + f + ch + " start=" + number(r.startMs) + " loops=" + std::to_string(r.loops)
                + " vol=" + number(r.volume) + (r.pan != 0 ? " pan=" + number(r.pan) : ""));
            break;
        case SoundRecord::Kind::Stop:
            out.push_back(t + "stop " + f + ch);
            break;
        case SoundRecord::Kind::Volume:
            out.push_back(
                t + "volume " + f + ch + " vol=" + number(r.volume) + (r.pan != 0 ? " pan=" + number(r.pan) : ""));
            break;
        case SoundRecord::Kind::Complete:
            out.push_back(t + "complete " + f + ch);
            break;
        case SoundRecord::Kind::GlobalVolume:
            out.push_back(t + "global vol=" + number(r.volume));
            break;
        case SoundRecord::Kind::Missing:
            out.push_back(t + "missing " + f);
            break;
        }
    }
    return out;
}

} // namespace platform
