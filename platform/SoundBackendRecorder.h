#pragma once

#include "platform/EventDispatcher.h"
#include "platform/SoundBackend.h"

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace platform {

// What the recording back end saw, in the order it happened. Times are on the runtime clock.
struct VK_API SoundRecord {
    enum class Kind {
        Play, // a voice started
        Stop, // stopped by the program
        Volume, // the channel's volume or pan was set
        Complete, // played to its end
        GlobalVolume, // the global volume was set (`volume` holds it)
        Missing, // a file that is missing or cannot be decoded was asked for; nothing plays
    };
    Kind kind;
    double timeMs = 0;
    std::string file; // the path or library name, as the sound was made from it
    VoiceId channel = 0;
    double startMs = 0;
    int loops = 0;
    double volume = 1; // the channel's own volume
    double pan = 0;
    double effectiveVolume = 1; // the volume heard: the channel's volume times the global volume
};

// A back end that plays nothing and keeps a record of everything: the sound system's stand-in in
// tests, and its silent fallback when no audio device opens. A sound "ends" after its duration:
// the one a test set for its file, else the one its MP3 or WAV header gives, else a default, so
// completions arrive on the runtime clock like real ones.
class VK_API SoundBackendRecorder final : public SoundBackend, public LifetimeToken {
public:
    static constexpr double kNeverEnds = std::numeric_limits<double>::infinity();

    SoundBackendRecorder();
    ~SoundBackendRecorder() override;

    // The duration of every sound named `file`: a whole path, or a last component ("intro.mp3")
    // that matches any path ending in it. A whole path wins over a last component.
    void setDuration(const std::string& file, double ms);
    // For sounds whose duration is neither set nor read from their file (1000 ms unless changed).
    void setDefaultDuration(double ms) { m_defaultDuration = ms; }
    // With this on, a missing file plays as if it were there (for tests without sound files).
    void setPlayMissingFiles(bool on) { m_playMissing = on; }
    // The silent fallback keeps no record, so that a long run does not pile one up.
    void setRecording(bool on) { m_recording = on; }

    const std::vector<SoundRecord>& records() const { return m_records; }
    std::vector<SoundRecord> records(SoundRecord::Kind kind) const;
    void clear() { m_records.clear(); }
    // One line per record, for comparing whole sequences: "120 play intro.mp3 #1 start=0 loops=0
    // vol=1", "1120 complete intro.mp3 #1", "200 global vol=0". Files show their last component.
    std::vector<std::string> lines() const;

    // Voices that are playing now, by file (last component); the same file may play twice.
    std::vector<std::string> playingFiles() const;
    bool isPlaying(VoiceId voice) const { return m_voices.count(voice) != 0; }
    // The volume heard on a playing voice (channel volume times global volume); 0 when it is not
    // playing.
    double effectiveVolume(VoiceId voice) const;
    double globalVolume() const { return m_global; }

    std::shared_ptr<SoundData> load(const std::string& path, ReadyHandler onReady) override;
    std::shared_ptr<SoundData> loadBytes(std::span<const std::uint8_t> bytes, const std::string& name) override;
    VoiceId play(const std::shared_ptr<SoundData>& data, double startMs, int loops, double volume, double pan) override;
    void stop(VoiceId voice) override;
    void setTransform(VoiceId voice, double volume, double pan) override;
    double position(VoiceId voice) const override;
    void setGlobalVolume(double volume) override;

private:
    struct Voice {
        std::shared_ptr<SoundData> data;
        double startedAt;
        double startMs;
        int loops;
        double volume;
        double pan;
        std::uint64_t task;
    };
    double durationFor(const std::string& file, std::optional<double> fromHeader) const;
    void record(SoundRecord r);
    void complete(VoiceId voice);

    std::map<std::string, double> m_durations;
    double m_defaultDuration = 1000;
    bool m_playMissing = false;
    bool m_recording = true;
    double m_global = 1;
    VoiceId m_nextVoice = 0;
    std::map<VoiceId, Voice> m_voices;
    std::vector<SoundRecord> m_records;
};

} // namespace platform
