/*
 * Ties sounds and their channels to one back end and keeps the list of channels now playing. A
 * Sound decodes through the current back end; play() asks it for a voice and wraps that in a
 * channel; when the voice ends, onFinished() finds the channel and has it send SOUND_COMPLETE. The
 * shared state is reached through SoundSystem::get(), which drops it all when the runtime has
 * changed, so a channel can stop playing during a call to get(). Voices and decoded data belong to
 * the back end that made them, so channels and sounds remember its serial number.
 */
#include "platform/Sound.h"

#include "platform/Log.h"
#include "platform/ModuleScope.h"
#include "platform/Runtime.h"
#include "platform/SoundBackendRecorder.h"
#include "platform/SoundBackendSdl.h"
#include "platform/Stage.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace platform {

// The state behind SoundMixer, bound to one runtime: when the runtime is replaced (a new test),
// it starts afresh.
struct SoundSystem {
    static SoundSystem& get();

    SoundBackend& ensureBackend();
    void install(std::unique_ptr<SoundBackend> backend);
    void onFinished(VoiceId voice, bool completed);

    // Marks the runtime this state belongs to; being weak, it neither keeps an old stage alive nor
    // matches a new one at the same address.
    std::weak_ptr<Stage> stage;
    std::unique_ptr<SoundBackend> backend;
    SoundBackendRecorder* recorder = nullptr;
    // Goes up at each install(), even one that only removes the back end, so a number noted
    // earlier tells whether voices and data are still current.
    std::uint64_t serial = 0;
    SoundTransform global;
    std::map<VoiceId, std::shared_ptr<SoundChannel>> live;
};

namespace {
std::unique_ptr<SoundBackend> chooseBackend()
{
    const char* env = std::getenv("VUM_SOUND");
    std::string mode = env ? env : "";
    // "sdl" wins over a manual clock; a value other than "record" or "sdl" counts as unset and
    // leaves the choice to the clock.
    bool record = mode == "record" || (mode != "sdl" && Runtime::instance().clock().isManual());
    if (!record) {
        if (auto sdl = SoundBackendSdl::open())
            return sdl;
        // The mixer has said why on its one line; sounds now play silently and still end on time.
        auto silent = std::make_unique<SoundBackendRecorder>();
        silent->setRecording(false);
        return silent;
    }
    return std::make_unique<SoundBackendRecorder>();
}
}

SoundSystem& SoundSystem::get()
{
    static SoundSystem system;
    auto current = Runtime::instance().stagePtr();
    if (system.stage.lock() != current) {
        system.install(nullptr);
        system.global = {};
        system.stage = current;
    }
    return system;
}

SoundBackend& SoundSystem::ensureBackend()
{
    if (!backend)
        install(chooseBackend());
    return *backend;
}

void SoundSystem::install(std::unique_ptr<SoundBackend> next)
{
    // Channels of the old back end end quietly, where they were.
    auto channels = std::move(live);
    live.clear();
    // The fields are set directly because get() may be running this before it has noted the new
    // stage; stop() would enter get() again and install once more.
    for (auto& [voice, channel] : channels) {
        channel->m_stoppedAt = backend ? backend->position(voice) : 0;
        channel->m_playing = false;
    }
    backend.reset();
    recorder = nullptr;
    ++serial;
    if (!next)
        return;
    backend = std::move(next);
    recorder = dynamic_cast<SoundBackendRecorder*>(backend.get());
    backend->setFinishedHandler([this](VoiceId voice, bool completed) { onFinished(voice, completed); });
    // The recorder notes each setGlobalVolume() call, so the default of 1 is not sent and leaves
    // no entry.
    if (global.volume != 1)
        backend->setGlobalVolume(global.volume);
}

void SoundSystem::onFinished(VoiceId voice, bool completed)
{
    auto it = live.find(voice);
    if (it == live.end())
        return;
    // Taken off the list before ended() runs listeners: they may start or stop sounds, which
    // changes `live`, and the local reference keeps the channel alive meanwhile.
    auto channel = std::move(it->second);
    live.erase(it);
    channel->ended(completed);
}

SoundChannel::SoundChannel(
    VoiceId voice, std::uint64_t backend, std::string name, const SoundTransform& transform, double lengthMs)
    : m_voice(voice)
    , m_backend(backend)
    , m_name(std::move(name))
    , m_transform(transform)
    , m_length(lengthMs)
{
}

SoundChannel::~SoundChannel() = default;

void SoundChannel::stop()
{
    if (!m_playing)
        return;
    auto& system = SoundSystem::get();
    // The system may have let go of this channel just now, when the runtime was replaced.
    if (!m_playing)
        return;
    // Read before m_playing is cleared, since position() afterwards only returns m_stoppedAt.
    m_stoppedAt = position();
    m_playing = false;
    // The list may hold the last reference; without this one, erasing the entry would destroy the
    // channel in the middle of stop().
    std::shared_ptr<SoundChannel> keep;
    if (auto it = system.live.find(m_voice); it != system.live.end()) {
        keep = std::move(it->second);
        system.live.erase(it);
    }
    // Voice numbers can repeat from one back end to the next, so without the serial check this
    // could stop somebody else's sound.
    if (system.serial == m_backend && system.backend)
        system.backend->stop(m_voice);
}

void SoundChannel::setSoundTransform(const SoundTransform& transform)
{
    m_transform = transform;
    if (!m_playing)
        return;
    auto& system = SoundSystem::get();
    if (m_playing && system.serial == m_backend && system.backend)
        system.backend->setTransform(m_voice, transform.volume, transform.pan);
}

double SoundChannel::position() const
{
    if (!m_playing)
        return m_stoppedAt;
    auto& system = SoundSystem::get();
    if (m_playing && system.serial == m_backend && system.backend)
        return system.backend->position(m_voice);
    return m_stoppedAt;
}

void SoundChannel::ended(bool completed)
{
    m_stoppedAt = completed ? m_length : 0;
    // Cleared before the event goes out, so a listener sees a finished channel and calling stop()
    // from it does nothing.
    m_playing = false;
    if (completed)
        dispatchEvent(Event(Event::SOUND_COMPLETE));
}

Sound::Sound() = default;

Sound::Sound(const std::string& url) { load(url); }

Sound::Sound(std::span<const std::uint8_t> bytes, std::string name) { loadBytes(bytes, std::move(name)); }

Sound::~Sound() = default;

void Sound::load(const std::string& url)
{
    m_url = url;
    m_path = soundPathFromUrl(url);
    m_bytes.clear();
    m_fromBytes = false;
    decode();
}

void Sound::loadBytes(std::span<const std::uint8_t> bytes, std::string name)
{
    m_url = std::move(name);
    m_path.clear();
    // Copied so that play() can have the sound decoded again for another back end after the
    // caller's bytes are gone.
    m_bytes.assign(bytes.begin(), bytes.end());
    m_fromBytes = true;
    decode();
}

void Sound::decode()
{
    auto& system = SoundSystem::get();
    SoundBackend& backend = system.ensureBackend();
    // Read after ensureBackend(), which may raise the number; an earlier reading would look stale
    // to play() and cause a second decoding.
    m_backend = system.serial;
    if (m_fromBytes) {
        m_data = backend.loadBytes(m_bytes, m_url);
    } else {
        m_data = backend.load(m_path, [life = lifetime(), this](bool ok) {
            if (life.expired())
                return;
            if (ok) {
                dispatchEvent(Event(Event::COMPLETE));
            } else {
                platform::logf("sound: cannot play %s", m_path.c_str());
                m_data.reset();
            }
        });
    }
    if (!m_data) {
        platform::logf("sound: cannot play %s", m_fromBytes ? m_url.c_str() : m_path.c_str());
        return;
    }
    // Data that is ready at once still reports on a later turn; a sound loaded by its constructor
    // could otherwise have no listener yet.
    if (!m_data->pending())
        Runtime::instance().callLater(
            0, [this] { dispatchEvent(Event(Event::COMPLETE)); }, lifetime());
}

std::shared_ptr<SoundChannel> Sound::play(double startTimeMs, int loops, const SoundTransform& transform)
{
    auto& system = SoundSystem::get();
    // Decoded by a back end that has been replaced since: decode again for the one in use.
    if (m_data && (m_backend != system.serial || !system.backend))
        decode();
    // Past this check the back end exists: the test above found it or decode() made it. After
    // close() there is no data, so nothing is decoded again until the next load.
    if (!m_data)
        return nullptr;
    const auto& scope = ModuleScope::current();
    if (scope && scope->closed())
        return nullptr;
    VoiceId voice = system.backend->play(m_data, startTimeMs, loops, transform.volume, transform.pan);
    if (!voice)
        return nullptr;
    std::shared_ptr<SoundChannel> channel(
        new SoundChannel(voice, system.serial, m_data->name(), transform, m_data->lengthMs()));
    channel->m_scope = scope;
    // Listed only once the back end's play() has returned, so a back end must not report an end
    // from inside that call: onFinished() would not find the channel.
    system.live[voice] = channel;
    return channel;
}

void Sound::close() { m_data.reset(); }

bool Sound::isLoaded() const { return m_data && !m_data->pending(); }

double Sound::length() const { return m_data ? m_data->lengthMs() : 0; }

double SoundMixer::volume() { return SoundSystem::get().global.volume; }

void SoundMixer::setVolume(double volume) { setSoundTransform({ volume, SoundSystem::get().global.pan }); }

SoundTransform SoundMixer::soundTransform() { return SoundSystem::get().global; }

void SoundMixer::setSoundTransform(const SoundTransform& transform)
{
    auto& system = SoundSystem::get();
    system.global = transform;
    system.ensureBackend().setGlobalVolume(transform.volume);
}

void SoundMixer::stopAll()
{
    // Copied first, because stop() erases from `live` and would invalidate the loop over it.
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (auto& [voice, channel] : SoundSystem::get().live)
        channels.push_back(channel);
    for (auto& channel : channels)
        channel->stop();
}

void SoundMixer::stopScope(ModuleScope& scope)
{
    // Closed before the channels are gathered, so play() already refuses code running in this
    // scope. Channels with no scope are left alone.
    scope.close();
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (auto& [voice, channel] : SoundSystem::get().live)
        if (channel->scope() && channel->scope()->within(scope))
            channels.push_back(channel);
    for (auto& channel : channels)
        channel->stop();
}

std::size_t SoundMixer::playingCount() { return SoundSystem::get().live.size(); }

SoundBackend& SoundMixer::backend() { return SoundSystem::get().ensureBackend(); }

// get() settles a change of runtime first; otherwise the next call to it would throw the new back
// end away.
void SoundMixer::setBackend(std::unique_ptr<SoundBackend> backend) { SoundSystem::get().install(std::move(backend)); }

SoundBackendRecorder* SoundMixer::recorder()
{
    auto& system = SoundSystem::get();
    system.ensureBackend();
    return system.recorder;
}

} // namespace platform

namespace platform {

std::shared_ptr<Sound> Sound::fromLibrary(const std::optional<LibrarySound>& entry, const std::string& name)
{
    if (!entry)
        return nullptr;
    // A path wins over embedded bytes, and the sound is then known by that path instead of `name`.
    if (!entry->path.empty())
        return std::make_shared<Sound>(entry->path);
    if (entry->bytes)
        return std::make_shared<Sound>(std::span<const std::uint8_t>(*entry->bytes), name);
    return nullptr;
}

} // namespace platform
