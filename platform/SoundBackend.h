#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform {

// One playback of a sound, numbered by the back end from 1; 0 means nothing plays.
using VoiceId = std::uint64_t;

// Audio that a back end has decoded, or is still decoding, and can play any number of times.
class VK_API SoundData {
public:
    explicit SoundData(std::string name);
    virtual ~SoundData();

    // The file name or library name the sound was made from.
    const std::string& name() const { return m_name; }
    // The length in milliseconds; 0 while it is not known yet.
    virtual double lengthMs() const = 0;
    // True while the audio is still being decoded; plays asked for meanwhile start once it is done.
    virtual bool pending() const { return false; }

private:
    std::string m_name;
};

// What makes sounds audible (or, in tests, keeps a record of them). Every call comes from the loop
// thread; a back end that hears of ends on another thread posts them to the loop.
class VK_API SoundBackend {
public:
    // `completed` is true when the voice played to its end and false when it was dropped without
    // ending (its audio could not be decoded after all).
    using FinishedHandler = std::function<void(VoiceId, bool completed)>;
    // Called once a pending sound has been decoded (ok) or has failed.
    using ReadyHandler = std::function<void(bool ok)>;

    SoundBackend();
    virtual ~SoundBackend();
    SoundBackend(const SoundBackend&) = delete;
    SoundBackend& operator=(const SoundBackend&) = delete;

    // Null when the file is missing or cannot be decoded. `onReady` is called later only for data
    // that comes back pending.
    virtual std::shared_ptr<SoundData> load(const std::string& path, ReadyHandler onReady) = 0;
    virtual std::shared_ptr<SoundData> loadBytes(std::span<const std::uint8_t> bytes, const std::string& name) = 0;

    // Starts playing from `startMs`, then `loops` more times from `startMs` again. Returns 0 when
    // nothing can play.
    virtual VoiceId play(const std::shared_ptr<SoundData>& data, double startMs, int loops, double volume, double pan)
        = 0;
    // Ends a voice without reporting its end.
    virtual void stop(VoiceId voice) = 0;
    // `volume` is the channel's own volume; the back end multiplies the global volume in.
    virtual void setTransform(VoiceId voice, double volume, double pan) = 0;
    // Milliseconds into the sound.
    virtual double position(VoiceId voice) const = 0;
    virtual void setGlobalVolume(double volume) = 0;

    // The sound system listens here for voices that end by themselves.
    void setFinishedHandler(FinishedHandler handler) { m_finished = std::move(handler); }

protected:
    // Back ends call this on the loop thread.
    void voiceFinished(VoiceId voice, bool completed)
    {
        if (m_finished)
            m_finished(voice, completed);
    }

private:
    FinishedHandler m_finished;
};

// The duration of MP3 (from its Xing, Info or VBRI frame, or from the bit rate of a constant-rate
// stream) or RIFF WAVE bytes; nothing when the bytes are neither. `fileSize` is the size of the
// whole file when `bytes` holds only its beginning.
VK_API std::optional<double> audioDurationMs(std::span<const std::uint8_t> bytes, std::uint64_t fileSize = 0);

// The file that a sound address names: "file:///a/b.mp3" and "/a/b.mp3" both name /a/b.mp3.
// Addresses are written both raw ("file://" + a path with spaces) and %-escaped; the raw reading
// wins when that file exists, so a name that holds a per cent sign still finds its file.
VK_API std::string soundPathFromUrl(const std::string& url);

} // namespace platform
