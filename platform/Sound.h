#pragma once

#include "platform/EventDispatcher.h"
#include "platform/Library.h"
#include "platform/SoundBackend.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class ModuleScope;
class SoundBackendRecorder;

// Loudness from 0 (silent) to 1 (full) and balance from -1 (left) through 0 to 1 (right).
struct SoundTransform {
    SoundTransform(double v = 1, double p = 0)
        : volume(v)
        , pan(p)
    {
    }
    bool operator==(const SoundTransform&) const = default;

    double volume;
    double pan;
};

// One playback of a sound. Sends SOUND_COMPLETE on the loop when it plays to its end by itself,
// never after stop(). The sound system keeps a playing channel alive, so a caller may drop its
// reference and the sound plays on; a listener tied to an owner stops hearing once the owner goes.
class VK_API SoundChannel final : public EventDispatcher {
public:
    ~SoundChannel() override;

    // Stops the sound for good; it sends no SOUND_COMPLETE. Stopping twice does nothing.
    void stop();
    bool isPlaying() const { return m_playing; }

    const SoundTransform& soundTransform() const { return m_transform; }
    // The global volume applies on top of this one.
    void setSoundTransform(const SoundTransform& transform);

    // Milliseconds into the sound; once stopped it stays where it was, once ended at the sound's
    // length.
    double position() const;

    // The back end's number for this playback (the recording back end shows it as "#id").
    VoiceId id() const { return m_voice; }
    // The file or library name of the sound.
    const std::string& name() const { return m_name; }
    // The scope of the module whose code opened the channel; null for the host's.
    const std::shared_ptr<ModuleScope>& scope() const { return m_scope; }

private:
    friend class Sound;
    friend struct SoundSystem;
    SoundChannel(
        VoiceId voice, std::uint64_t backend, std::string name, const SoundTransform& transform, double lengthMs);
    void ended(bool completed);

    VoiceId m_voice;
    std::uint64_t m_backend;
    std::string m_name;
    SoundTransform m_transform;
    double m_length;
    bool m_playing = true;
    double m_stoppedAt = 0;
    std::shared_ptr<ModuleScope> m_scope;
};

// A sound from a file ("file://" followed by a path, or a plain path) or from encoded bytes (a
// library sound of a module). It is decoded when loaded and sends COMPLETE on a later turn of the
// loop once it can play. A file that is missing or cannot be decoded plays nothing: play() gives
// null, no event is sent and one line goes to the debug output.
class VK_API Sound : public EventDispatcher {
public:
    Sound();
    explicit Sound(const std::string& url);
    // `name` is what the sound is known by (in the record of the test back end, for one).
    Sound(std::span<const std::uint8_t> bytes, std::string name);
    ~Sound() override;

    void load(const std::string& url);
    void loadBytes(std::span<const std::uint8_t> bytes, std::string name);
    // A sound a module's library carries, known by its symbol name; null when the library has
    // no sound of that name.
    static std::shared_ptr<Sound> fromLibrary(const std::optional<LibrarySound>& entry, const std::string& name);

    // Plays from `startTimeMs`, then `loops` more times from there. Null when nothing can play:
    // nothing loaded, the load failed, the back end has no channel left, or the code asking runs
    // for a module whose sounds have been stopped for good (SoundMixer::stopScope).
    std::shared_ptr<SoundChannel> play(double startTimeMs = 0, int loops = 0, const SoundTransform& transform = {});

    // Lets go of the decoded audio; channels already playing play on.
    void close();

    bool isLoaded() const;
    // Milliseconds; 0 until known.
    double length() const;
    // The address it was loaded from, or the name it was given.
    const std::string& url() const { return m_url; }

private:
    void decode();

    std::string m_url;
    std::string m_path;
    std::vector<std::uint8_t> m_bytes;
    bool m_fromBytes = false;
    std::shared_ptr<SoundData> m_data;
    std::uint64_t m_backend = 0;
};

// The sound system as a whole: the global volume, which governs every channel (music, narration
// and effects alike), and the back end that makes sounds audible.
//
// The back end is chosen at first use: the recording one when VUM_SOUND=record or when the
// runtime runs on a manual clock (tests); else SDL_mixer (also forced by VUM_SOUND=sdl); and when
// no audio device opens, the recording one again, keeping no record, so that sounds still "end"
// on time and nothing waits for ever. A fresh runtime (every test makes one) starts a fresh sound
// system: the back end is made again and the global volume is 1.
class VK_API SoundMixer {
public:
    static double volume();
    static void setVolume(double volume);
    static SoundTransform soundTransform();
    static void setSoundTransform(const SoundTransform& transform);

    // Stops every channel; none of them sends SOUND_COMPLETE.
    static void stopAll();
    // Stops every channel that code of `scope`, or of a scope within it, opened, and closes the
    // scope: such code opens no channel from now on. None of them sends SOUND_COMPLETE. This is
    // how a module that is discarded stops everything it was playing, also the channels it let go
    // of; the owner of the module's loader calls it (ModuleLoader::scope).
    static void stopScope(ModuleScope& scope);
    static std::size_t playingCount();

    static SoundBackend& backend();
    // Stops every channel of the old back end and takes `backend` (null: choose again at next use).
    static void setBackend(std::unique_ptr<SoundBackend> backend);
    // The recording back end when it is the one in use, else null.
    static SoundBackendRecorder* recorder();
};

} // namespace platform
