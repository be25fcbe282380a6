#pragma once

#include "platform/SoundBackend.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// Plays sounds through SDL_mixer. Every sound is decoded whole into a chunk, music too: the
// mixer's single music stream could not carry two tracks at once, and the intro music fades out
// while the first menu track fades in. Long files are decoded on a worker thread (a minute of MP3
// takes about 50 ms), so starting music does not stall a frame; a play asked for meanwhile starts
// when the decoding is done.
//
// The mixer reports ends on its audio thread; they are posted to the loop. Its master volume
// covers chunks only, and the global volume must cover everything, so the global volume is
// multiplied into each channel's volume here. Only one of these exists at a time.
class VK_API SoundBackendSdl final : public SoundBackend {
public:
    struct Options {
        // Files larger than this are decoded on a worker thread. A short effect or word decodes
        // in a millisecond or two; a sentence takes several and a music track of 200 KB tens of
        // them, which on the loop's thread would hold up a frame.
        std::size_t asyncDecodeBytes = 16 * 1024;
        int frequency = 44100;
        // Every sound the application plays is mono and none is panned, and the mixer holds each
        // sound decoded in the device's format: a mono device plays them the same, in half the
        // memory of a stereo one. Two channels make panning work.
        int channels = 1;
    };

    // Null when the audio device cannot be opened (no sound card) or another one is open.
    static std::unique_ptr<SoundBackendSdl> open(Options options);
    static std::unique_ptr<SoundBackendSdl> open() { return open(Options {}); }
    ~SoundBackendSdl() override;

    std::shared_ptr<SoundData> load(const std::string& path, ReadyHandler onReady) override;
    std::shared_ptr<SoundData> loadBytes(std::span<const std::uint8_t> bytes, const std::string& name) override;
    VoiceId play(const std::shared_ptr<SoundData>& data, double startMs, int loops, double volume, double pan) override;
    void stop(VoiceId voice) override;
    void setTransform(VoiceId voice, double volume, double pan) override;
    double position(VoiceId voice) const override;
    void setGlobalVolume(double volume) override;

    struct Device;
    struct Chunk;
    struct DecodeJob;

private:
    struct Voice;
    explicit SoundBackendSdl(Options options, std::shared_ptr<Device> device);
    static void channelDone(int channel);
    void onChannelDone(VoiceId voice);
    void onDecoded(const std::shared_ptr<DecodeJob>& job);
    bool start(VoiceId id, Voice& voice);
    int freeChannel();
    void applyTransform(VoiceId id, const Voice& voice) const;

    Options m_options;
    std::shared_ptr<Device> m_device;
    std::shared_ptr<int> m_alive;
    double m_global = 1;
    VoiceId m_nextVoice = 0;
    std::map<VoiceId, std::unique_ptr<Voice>> m_voices;
    std::vector<std::shared_ptr<DecodeJob>> m_jobs;
    // The voice on each mixer channel; shared with the audio thread under s_mutex.
    std::vector<VoiceId> m_channelVoice;
};

} // namespace platform
