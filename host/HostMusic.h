#pragma once

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Sound.h"
#include "platform/Timer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace host {

// The host's music: the intro track on one channel, the rotating menu tracks on the other, both
// at a level times the mute factor; and the host's own channel for the goodbye. The tracks are
// files of the application folder's "music/".
class HostMusic : public platform::LifetimeToken {
public:
    HostMusic() = default;
    HostMusic(const HostMusic&) = delete;
    HostMusic& operator=(const HostMusic&) = delete;

    // Starts the intro track at full level, looping, with the mute factor `mute` (0 or 1).
    void start(int mute);
    // Starts a menu track chosen at random from the first four and fades it in to half level;
    // a second call starts afresh instead of playing two tracks at once.
    void startMenuMusic();
    // Sets the intro's level to `level` and fades it out from there in steps of 0.05 every 50 ms.
    void fadeOutIntroFrom(double level);
    // Fades the intro out from the level it has now.
    void fadeOutIntro();
    // The level of the menu music, times the mute factor.
    void setMenuLevel(double level);
    void mute();
    void unmute();
    // Stops both tracks and their fades and lets their sounds go, until the next start.
    void stop();
    // Plays the file at `nativePath` on the host's own channel, ending what played there.
    void playEffect(const std::string& nativePath);

    // The source of the random fraction in [0, 1) that picks the first menu track.
    void setRandomSource(std::function<double()> random) { m_random = std::move(random); }

    // 1 when the music plays, 0 when it is muted.
    int muteFactor() const { return m_musicmute; }
    // The intro's and the menu music's own levels, before the mute factor.
    double introLevel() const { return m_musicvolume; }
    double menuLevel() const { return m_menuvolume; }
    // The number of the menu track (1 to 5), 0 before the first.
    int track() const { return m_musicidx; }
    const std::shared_ptr<platform::SoundChannel>& introChannel() const { return m_introch; }
    const std::shared_ptr<platform::SoundChannel>& menuChannel() const { return m_menuch; }
    const std::shared_ptr<platform::SoundChannel>& effectChannel() const { return m_mp3channel; }

private:
    void applyIntroLevel();
    void playIntroTrack(platform::Event&);
    void onFadeIntro(platform::TimerEvent&);
    void onFadeInMenu(platform::TimerEvent&);
    void onMenuTrackComplete(platform::Event&);
    void playMenuTrack();

    int m_musicmute = 1;
    std::shared_ptr<platform::Sound> m_intromusic;
    std::shared_ptr<platform::Sound> m_menumusic;
    std::shared_ptr<platform::SoundChannel> m_introch;
    std::shared_ptr<platform::SoundChannel> m_menuch;
    std::optional<platform::SoundTransform> m_musictrans;
    std::optional<platform::SoundTransform> m_menumusictrans;
    double m_musicvolume = 1;
    double m_menuvolume = 1;
    int m_musicidx = 0;
    std::shared_ptr<platform::Timer> m_fadeintrotimer;
    std::shared_ptr<platform::Timer> m_fadeinmenumusictimer;
    std::shared_ptr<platform::Sound> m_mp3sound;
    std::shared_ptr<platform::SoundChannel> m_mp3channel;
    std::function<double()> m_random;
};

} // namespace host
