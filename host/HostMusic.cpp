/*
 * Plays the intro and the menu music on separate channels and keeps for each a level and a stored
 * transform, which is that level times the mute factor. A change of level rebuilds the transform
 * and hands it to the channel, if there is one. Timers step the levels for the fades, and
 * completion events start the next playing with the stored transform, so a new track goes on at
 * the current volume. start() has to come before an intro fade, since it creates the fade's timer.
 */
#include "host/HostMusic.h"

#include "platform/Files.h"

#include <algorithm>
#include <random>

namespace host {

using platform::Event;
using platform::SoundTransform;

namespace {

double randomFraction()
{
    // Static, so the generator is seeded once and later calls continue the same sequence.
    static std::mt19937 generator { std::random_device {}() };
    return std::uniform_real_distribution<double>(0, 1)(generator);
}

std::string musicFile(const std::string& name)
{
    return platform::File::applicationDirectory().resolvePath("music/" + name).nativePath();
}

}

void HostMusic::start(int mute)
{
    m_musicvolume = 1;
    m_menuvolume = 1;
    m_musicmute = mute;
    m_intromusic = std::make_shared<platform::Sound>();
    m_menumusic = std::make_shared<platform::Sound>();
    m_musictrans = SoundTransform(m_musicvolume * m_musicmute);
    m_menumusictrans = SoundTransform(m_menuvolume * m_musicmute);
    m_intromusic->load(musicFile("intro.mp3"));
    m_introch = m_intromusic->play(0, 0, *m_musictrans);
    if (m_introch)
        m_introch->on(Event::SOUND_COMPLETE, this, &HostMusic::playIntroTrack);
    // Only prepared here; fadeOutIntro() sets it running.
    m_fadeintrotimer = std::make_shared<platform::Timer>(50, 0);
    m_fadeintrotimer->on(platform::TimerEvent::TIMER, this, &HostMusic::onFadeIntro);
}

void HostMusic::fadeOutIntroFrom(double level)
{
    m_musicvolume = level;
    applyIntroLevel();
    fadeOutIntro();
}

void HostMusic::fadeOutIntro()
{
    if (m_fadeintrotimer)
        m_fadeintrotimer->start();
}

void HostMusic::setMenuLevel(double level)
{
    // m_menuvolume stays as it was; the level lives in the stored transform, which the next track
    // in the rotation picks up.
    m_menumusictrans = SoundTransform(level * m_musicmute);
    if (m_menuch)
        m_menuch->setSoundTransform(*m_menumusictrans);
}

void HostMusic::applyIntroLevel()
{
    m_musictrans = SoundTransform(m_musicvolume * m_musicmute);
    if (m_introch)
        m_introch->setSoundTransform(*m_musictrans);
}

void HostMusic::playIntroTrack(Event&)
{
    // The intro loops from its start, at the level it has now, until it is faded out.
    if (!m_intromusic || !m_introch)
        return;
    // Playing again yields a new channel, so the completion listener has to be attached anew or
    // the loop would end after this pass.
    m_introch = m_intromusic->play(0, 0, m_musictrans.value_or(SoundTransform(m_musicvolume * m_musicmute)));
    if (m_introch)
        m_introch->on(Event::SOUND_COMPLETE, this, &HostMusic::playIntroTrack);
}

void HostMusic::onFadeIntro(platform::TimerEvent&)
{
    if (m_musicvolume > 0)
        m_musicvolume -= 0.05;
    else
        m_musicvolume = 0;
    applyIntroLevel();
    // Repeated subtraction of 0.05 need not land on exactly 0, so the fade ends at anything below
    // one step. From full level that takes about a second.
    if (m_musicvolume < 0.05) {
        m_fadeintrotimer->stop();
        if (m_introch) {
            // Without its listener the channel can no longer call playIntroTrack() and begin the
            // loop again.
            m_introch->removeAllEventListeners();
            m_introch->stop();
        }
    }
}

void HostMusic::startMenuMusic()
{
    // A second language choice starts the music afresh instead of playing two tracks at once.
    if (m_menuch) {
        m_menuch->removeAllEventListeners();
        m_menuch->stop();
        m_menuch.reset();
    }
    if (m_fadeinmenumusictimer) {
        m_fadeinmenumusictimer->stop();
        m_fadeinmenumusictimer->removeAllEventListeners();
    }
    double r = m_random ? m_random() : randomFraction();
    // A fraction of 0.6 gives int(2.4) = 2 and so track 3. The clamp keeps the result within 1 to
    // 4 even if a supplied source returns 1.
    m_musicidx = 1 + std::clamp(int(4 * r), 0, 3);
    m_menumusic = std::make_shared<platform::Sound>();
    m_menumusic->load(musicFile("music" + std::to_string(m_musicidx) + ".mp3"));
    m_fadeinmenumusictimer = std::make_shared<platform::Timer>(100, 0);
    m_fadeinmenumusictimer->on(platform::TimerEvent::TIMER, this, &HostMusic::onFadeInMenu);
    // The level and the transform both start at 0, so the track is silent until the first tick of
    // the fade.
    m_menuvolume = 0;
    m_menumusictrans = SoundTransform(0);
    m_menuch = m_menumusic->play(0, 0, *m_menumusictrans);
    if (m_menuch)
        m_menuch->on(Event::SOUND_COMPLETE, this, &HostMusic::onMenuTrackComplete);
    m_fadeinmenumusictimer->start();
}

void HostMusic::onFadeInMenu(platform::TimerEvent&)
{
    if (m_menuvolume < 0.5) {
        // Added steps of 0.05 fall a hair short of 0.5; the last step lands on it exactly.
        m_menuvolume = std::min(m_menuvolume + 0.05, 0.5);
    } else {
        m_menuvolume = 0.5;
        m_fadeinmenumusictimer->stop();
    }
    m_menumusictrans = SoundTransform(m_menuvolume * m_musicmute);
    if (m_menuch)
        m_menuch->setSoundTransform(*m_menumusictrans);
}

void HostMusic::onMenuTrackComplete(Event&)
{
    if (m_menuch)
        m_menuch->removeAllEventListeners();
    // Steps through 1 to 5 and back: 4 gives 5, and 5 gives 1. The fifth track is thus reached by
    // rotation, never as the first choice.
    m_musicidx = m_musicidx % 5 + 1;
    playMenuTrack();
}

void HostMusic::playMenuTrack()
{
    m_menumusic = std::make_shared<platform::Sound>();
    m_menumusic->load(musicFile("music" + std::to_string(m_musicidx) + ".mp3"));
    m_menuch = m_menumusic->play(0, 0, m_menumusictrans.value_or(SoundTransform(0.5 * m_musicmute)));
    if (m_menuch)
        m_menuch->on(Event::SOUND_COMPLETE, this, &HostMusic::onMenuTrackComplete);
}

void HostMusic::stop()
{
    // The loops take the members' addresses, so that reset() empties the members themselves and
    // not copies. The effect channel is not in the list and plays on.
    for (auto* timer : { &m_fadeintrotimer, &m_fadeinmenumusictimer }) {
        if (*timer) {
            (*timer)->stop();
            (*timer)->removeAllEventListeners();
            timer->reset();
        }
    }
    for (auto* channel : { &m_introch, &m_menuch }) {
        if (*channel) {
            (*channel)->removeAllEventListeners();
            (*channel)->stop();
            channel->reset();
        }
    }
    m_musictrans.reset();
    m_menumusictrans.reset();
    m_intromusic.reset();
    m_menumusic.reset();
}

void HostMusic::mute()
{
    // The levels are left alone, so a fade goes on silently while muted and unmute() returns to
    // the level it has reached. The stored transforms are zeroed too, which keeps a track that
    // starts meanwhile silent.
    m_musicmute = 0;
    if (m_musictrans)
        m_musictrans->volume = 0;
    if (m_menumusictrans)
        m_menumusictrans->volume = 0;
    if (m_introch)
        m_introch->setSoundTransform(SoundTransform(0));
    if (m_menuch)
        m_menuch->setSoundTransform(SoundTransform(0));
}

void HostMusic::unmute()
{
    m_musicmute = 1;
    m_menumusictrans = SoundTransform(m_menuvolume);
    m_musictrans = SoundTransform(m_musicvolume);
    if (m_menuch)
        m_menuch->setSoundTransform(*m_menumusictrans);
    if (m_introch)
        m_introch->setSoundTransform(*m_musictrans);
}

void HostMusic::playEffect(const std::string& nativePath)
{
    if (m_mp3channel)
        m_mp3channel->stop();
    if (m_mp3sound)
        m_mp3sound->close();
    m_mp3sound = std::make_shared<platform::Sound>("file://" + nativePath);
    // Played at full volume, whatever the mute factor.
    m_mp3channel = m_mp3sound->play(0, 0, SoundTransform(1));
}

} // namespace host
