/*
 * Plays decoded chunks on SDL_mixer channels, with work split over three kinds of thread: the loop
 * thread owns voices and jobs, a worker decodes each large file, and the mixer's audio thread
 * reports ends. A play call makes a voice that start puts on a channel at once, or that waits
 * until onDecoded starts it. Ends go from channelDone through a post to onChannelDone, which drops
 * the voice and reports it. The channel table under s_mutex says which voice owns a channel, and
 * posted work checks m_alive before it touches the back end.
 */
#include "platform/SoundBackendSdl.h"

#include "platform/Log.h"
#include "platform/Runtime.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace platform {

namespace {
// Guards the active back end and its channel table against the audio thread.
std::mutex s_mutex;
// channelDone gets only a channel number from the mixer, so it finds its object here. Null until
// open has finished and again from the start of the destructor.
SoundBackendSdl* s_active = nullptr;

// freeChannel doubles the count from 16 up to 256; when all of those are busy, a new voice fails
// to start.
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;
}

// The opened audio device. Decoded chunks keep it open: freeing a chunk goes through the mixer.
struct SoundBackendSdl::Device {
    int frequency = 0;
    int channels = 0;
    // Bytes of one sample over all channels: 2 for 16-bit mono, 4 for 16-bit stereo.
    int frameBytes = 0;
    // Runs when the back end and the last chunk have both let go, so a sound that outlives the
    // back end can still be freed.
    ~Device()
    {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

struct SoundBackendSdl::Chunk final : SoundData {
    Chunk(std::string name, std::shared_ptr<Device> d)
        : SoundData(std::move(name))
        , device(std::move(d))
    {
    }
    ~Chunk() override
    {
        // The device member is released after this body, so the mixer is still open here.
        if (chunk)
            Mix_FreeChunk(chunk);
    }
    double lengthMs() const override
    {
        // Bytes divided by bytes per second: 88200 bytes at 44100 Hz in 16-bit mono are 1000 ms.
        // While decoding the length is 0.
        return chunk ? chunk->alen * 1000.0 / (double(device->frequency) * device->frameBytes) : 0;
    }
    bool pending() const override { return decoding; }

    std::shared_ptr<Device> device;
    Mix_Chunk* chunk = nullptr;
    bool decoding = false;
    // Kept only for a sound decoded on a worker; one decoded inside load never calls its handler.
    ReadyHandler onReady;
};

struct SoundBackendSdl::DecodeJob {
    std::string path;
    // Weak, so a sound dropped during decoding is not kept alive by its job; onDecoded then frees
    // the result.
    std::weak_ptr<Chunk> target;
    std::thread thread;
    // Written by the worker, read on the loop after the worker has posted or been joined.
    Mix_Chunk* result = nullptr;
};

struct SoundBackendSdl::Voice {
    std::shared_ptr<Chunk> data;
    double startMs;
    int loops;
    double volume;
    double pan;
    // Stays -1 while the voice waits for decoding, and for one started beyond its end.
    int channel = -1;
    bool pending = false;
    double startedAt = 0;
    // A chunk header that starts part-way into the sound's samples.
    std::unique_ptr<Mix_Chunk> view;
};

std::unique_ptr<SoundBackendSdl> SoundBackendSdl::open(Options options)
{
    {
        std::lock_guard lock(s_mutex);
        if (s_active) {
            platform::log("sound: the mixer is already open");
            return nullptr;
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        platform::logf("sound: no audio (%s)", SDL_GetError());
        return nullptr;
    }
    // Not fatal: without MP3 support, WAV files can still play.
    if (!(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3))
        platform::logf("sound: no MP3 decoder (%s)", Mix_GetError());
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, std::clamp(options.channels, 1, 2), 1024) < 0) {
        platform::logf("sound: the audio device does not open (%s)", Mix_GetError());
        // No Device exists yet, so its destructor cannot undo the init; from the next step on it
        // does.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto device = std::make_shared<Device>();
    Uint16 format = 0;
    // The device may settle on other values than those asked for, so lengths and offsets are
    // worked out from what it reports.
    Mix_QuerySpec(&device->frequency, &format, &device->channels);
    device->frameBytes = std::max(1, device->channels * int(SDL_AUDIO_BITSIZE(format) / 8));
    std::unique_ptr<SoundBackendSdl> backend(new SoundBackendSdl(options, std::move(device)));
    Mix_ChannelFinished(&SoundBackendSdl::channelDone);
    std::lock_guard lock(s_mutex);
    s_active = backend.get();
    return backend;
}

SoundBackendSdl::SoundBackendSdl(Options options, std::shared_ptr<Device> device)
    : m_options(options)
    , m_device(std::move(device))
    , m_alive(std::make_shared<int>(0))
{
    // The table keeps one entry per mixer channel and is indexed by channel number; 0 marks a free
    // one.
    Mix_AllocateChannels(kFirstChannels);
    m_channelVoice.assign(kFirstChannels, 0);
}

SoundBackendSdl::~SoundBackendSdl()
{
    {
        // Cleared first, so the halts below report nothing. The lock must be gone before
        // Mix_HaltChannel, which calls channelDone on this thread and would deadlock.
        std::lock_guard lock(s_mutex);
        s_active = nullptr;
    }
    Mix_HaltChannel(-1);
    // Only after the halt, because the mixer reads a voice's view and samples while it plays.
    m_voices.clear();
    // A worker writes into its job through a raw pointer, so each is joined before the jobs go.
    // Results already posted find m_alive expired.
    for (auto& job : m_jobs) {
        if (job->thread.joinable())
            job->thread.join();
        if (job->result)
            Mix_FreeChunk(std::exchange(job->result, nullptr));
    }
}

void SoundBackendSdl::channelDone(int channel)
{
    // On the audio thread, or inside Mix_HaltChannel on the loop thread.
    std::lock_guard lock(s_mutex);
    if (!s_active || channel < 0 || channel >= int(s_active->m_channelVoice.size()))
        return;
    // stop zeroes the entry before halting, so a stopped voice ends here without a report.
    VoiceId voice = std::exchange(s_active->m_channelVoice[channel], 0);
    if (!voice)
        return;
    SoundBackendSdl* self = s_active;
    Runtime::postToCurrent([alive = std::weak_ptr<int>(self->m_alive), self, voice] {
        if (alive.lock())
            self->onChannelDone(voice);
    });
}

void SoundBackendSdl::onChannelDone(VoiceId voice)
{
    // Erases nothing if stop came between the post and this turn, so such a voice is not reported
    // as finished.
    if (m_voices.erase(voice))
        voiceFinished(voice, true);
}

std::shared_ptr<SoundData> SoundBackendSdl::load(const std::string& path, ReadyHandler onReady)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    auto data = std::make_shared<Chunk>(path, m_device);
    // With the default limit a file of 16384 bytes is decoded here and one of 16385 on a worker. A
    // failed decode here gives null; on a worker it shows only later, as false to onReady.
    if (std::size_t(st.st_size) <= m_options.asyncDecodeBytes) {
        data->chunk = Mix_LoadWAV(path.c_str());
        return data->chunk ? data : nullptr;
    }
    data->decoding = true;
    data->onReady = std::move(onReady);
    auto job = std::make_shared<DecodeJob>();
    job->path = path;
    job->target = data;
    // The raw job pointer stays valid because m_jobs holds the job until onDecoded or the
    // destructor has joined the thread.
    job->thread = std::thread([job = job.get(), alive = std::weak_ptr<int>(m_alive), self = this] {
        job->result = Mix_LoadWAV(job->path.c_str());
        Runtime::postToCurrent([alive, self, job] {
            if (alive.lock())
                for (auto& j : self->m_jobs)
                    if (j.get() == job) {
                        self->onDecoded(j);
                        break;
                    }
        });
    });
    m_jobs.push_back(job);
    return data;
}

void SoundBackendSdl::onDecoded(const std::shared_ptr<DecodeJob>& job)
{
    // The argument refers to an element of m_jobs, which the erase below would leave dangling.
    auto keep = job;
    if (keep->thread.joinable())
        keep->thread.join();
    std::erase(m_jobs, keep);
    Mix_Chunk* result = std::exchange(keep->result, nullptr);
    auto data = keep->target.lock();
    if (!data) {
        if (result)
            Mix_FreeChunk(result);
        return;
    }
    data->chunk = result;
    data->decoding = false;
    // The ids are collected first because the next loop erases from the map.
    std::vector<VoiceId> waiting;
    for (auto& [id, voice] : m_voices)
        if (voice->pending && voice->data == data)
            waiting.push_back(id);
    for (VoiceId id : waiting) {
        auto it = m_voices.find(id);
        it->second->pending = false;
        // play has already returned an id for this voice, so a failed decode or a lack of channels
        // is reported as an end with false.
        if (!result || !start(id, *it->second)) {
            m_voices.erase(it);
            voiceFinished(id, false);
        }
    }
    if (auto ready = std::move(data->onReady))
        ready(result != nullptr);
}

std::shared_ptr<SoundData> SoundBackendSdl::loadBytes(std::span<const std::uint8_t> bytes, const std::string& name)
{
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(std::min<std::size_t>(bytes.size(), INT32_MAX)));
    if (!rw)
        return nullptr;
    auto data = std::make_shared<Chunk>(name, m_device);
    // Decodes on the calling thread whatever the size; the 1 makes the mixer close the stream,
    // also on failure.
    data->chunk = Mix_LoadWAV_RW(rw, 1);
    return data->chunk ? data : nullptr;
}

int SoundBackendSdl::freeChannel()
{
    std::vector<VoiceId> table;
    {
        std::lock_guard lock(s_mutex);
        table = m_channelVoice;
    }
    // Only this thread gives channels out, so one that is free in the copy stays free. The mixer
    // is asked outside the lock: the audio thread takes the lock while holding the mixer's.
    for (int i = 0; i < int(table.size()); ++i)
        if (!table[i] && !Mix_Playing(i))
            return i;
    int count = int(table.size());
    if (count >= kMostChannels)
        return -1;
    // The old count is the first new channel: with 16 busy the mixer grows to 32 and channel 16 is
    // returned.
    Mix_AllocateChannels(count * 2);
    std::lock_guard lock(s_mutex);
    m_channelVoice.resize(std::size_t(count) * 2, 0);
    return count;
}

void SoundBackendSdl::applyTransform(VoiceId id, const Voice& voice) const
{
    if (voice.channel < 0)
        return;
    {
        // Between its end on the audio thread and the loop hearing of it, a voice's channel may
        // already carry another voice.
        std::lock_guard lock(s_mutex);
        if (m_channelVoice[std::size_t(voice.channel)] != id)
            return;
    }
    // A channel volume of 0.5 under a global volume of 0.5 gives 0.25, which is 32 of the mixer's
    // 128.
    double v = std::clamp(voice.volume * m_global, 0.0, 1.0);
    Mix_Volume(voice.channel, int(std::lround(v * MIX_MAX_VOLUME)));
    if (m_device->channels < 2)
        return;
    // Panning only lowers the far side: 0.5 gives left 128 and right 255, and 0 leaves both at
    // 255.
    double p = std::clamp(voice.pan, -1.0, 1.0);
    auto left = Uint8(std::lround(255 * std::min(1.0, 1 - p)));
    auto right = Uint8(std::lround(255 * std::min(1.0, 1 + p)));
    Mix_SetPanning(voice.channel, left, right);
}

bool SoundBackendSdl::start(VoiceId id, Voice& voice)
{
    Mix_Chunk* chunk = voice.data->chunk;
    // Cut to whole frames so that the offset never splits a sample: 500 ms at 44100 Hz is 22050
    // frames, or 44100 bytes in 16-bit mono. A negative start counts as 0.
    auto frames = std::uint64_t(std::max(0.0, voice.startMs) * m_device->frequency / 1000.0);
    std::uint64_t offset = frames * std::uint64_t(m_device->frameBytes);
    voice.startedAt = Runtime::instance().now();
    if (offset >= chunk->alen) {
        // Started beyond its end: over at once, reported on a later turn like any other end.
        Runtime::instance().post([alive = std::weak_ptr<int>(m_alive), self = this, id] {
            if (alive.lock())
                self->onChannelDone(id);
        });
        return true;
    }
    Mix_Chunk* playing = chunk;
    if (offset > 0) {
        // The leading 0 tells the mixer it does not own the samples, which belong to the voice's
        // chunk. Loops repeat this view, so they return to startMs and not to the sound's
        // beginning.
        voice.view = std::make_unique<Mix_Chunk>(
            Mix_Chunk { 0, chunk->abuf + offset, Uint32(chunk->alen - offset), MIX_MAX_VOLUME });
        playing = voice.view.get();
    }
    int channel = freeChannel();
    if (channel < 0)
        return false;
    {
        // Entered before playing: applyTransform needs the entry to set the volume ahead of the
        // first sample, and a very short sound could end before a later write.
        std::lock_guard lock(s_mutex);
        m_channelVoice[std::size_t(channel)] = id;
    }
    voice.channel = channel;
    applyTransform(id, voice);
    if (Mix_PlayChannel(channel, playing, voice.loops) < 0) {
        std::lock_guard lock(s_mutex);
        m_channelVoice[std::size_t(channel)] = 0;
        voice.channel = -1;
        return false;
    }
    return true;
}

VoiceId SoundBackendSdl::play(
    const std::shared_ptr<SoundData>& data, double startMs, int loops, double volume, double pan)
{
    auto chunk = std::dynamic_pointer_cast<Chunk>(data);
    if (!chunk || (!chunk->decoding && !chunk->chunk))
        return 0;
    VoiceId id = ++m_nextVoice;
    // The mixer takes -1 as endless looping; here a negative count becomes 0, a single play.
    auto voice = std::make_unique<Voice>(Voice { chunk, startMs, std::max(0, loops), volume, pan });
    Voice& v = *voice;
    m_voices[id] = std::move(voice);
    if (chunk->decoding) {
        v.pending = true;
        return id;
    }
    if (!start(id, v)) {
        m_voices.erase(id);
        return 0;
    }
    return id;
}

void SoundBackendSdl::stop(VoiceId id)
{
    auto it = m_voices.find(id);
    if (it == m_voices.end())
        return;
    int channel = it->second->channel;
    bool mine = false;
    if (channel >= 0) {
        std::lock_guard lock(s_mutex);
        // A voice that ended by itself has left its channel, which may be playing another by now.
        mine = m_channelVoice[std::size_t(channel)] == id;
        if (mine)
            m_channelVoice[std::size_t(channel)] = 0;
    }
    // Outside the lock, since the halt calls channelDone, which takes it. The voice is erased
    // afterwards because the mixer may read its view until then.
    if (mine)
        Mix_HaltChannel(channel);
    m_voices.erase(it);
}

void SoundBackendSdl::setTransform(VoiceId id, double volume, double pan)
{
    auto it = m_voices.find(id);
    if (it == m_voices.end())
        return;
    // Stored even for a voice still waiting for its decode; start applies the values later.
    it->second->volume = volume;
    it->second->pan = pan;
    applyTransform(id, *it->second);
}

double SoundBackendSdl::position(VoiceId id) const
{
    auto it = m_voices.find(id);
    if (it == m_voices.end())
        return 0;
    const Voice& v = *it->second;
    if (v.pending)
        return v.startMs;
    double played = Runtime::instance().now() - v.startedAt;
    // A loop covers only the part after startMs: a 3000 ms sound started at 1000 has a 2000 ms
    // segment, so after 5000 ms it stands at 2000.
    double segment = v.data->lengthMs() - v.startMs;
    if (segment > 0)
        played = std::fmod(played, segment);
    return v.startMs + played;
}

void SoundBackendSdl::setGlobalVolume(double volume)
{
    m_global = volume;
    for (auto& [id, voice] : m_voices)
        applyTransform(id, *voice);
}

} // namespace platform
