/*
 * Checks the music's levels by reading the volume of its live channels, with a recorder in place
 * of real sound and a manual clock driving the fades. Each track has a level of its own and the
 * mute factor is applied over it, so muting loses no level. Stopping lets go of the channels and
 * ends their fades.
 */
#include "host/HostMusic.h"
#include "platform/Files.h"
#include "platform/Harness.h"
#include "platform/Sound.h"
#include "platform/SoundBackendRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>

// The music on its own, without a host or a module: its levels, fades, mute and stop.

namespace {

class HostMusicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setApplicationDirectoryPath("/nonexistent-app");
        platform::SoundMixer::backend();
        recorder = platform::SoundMixer::recorder();
        ASSERT_NE(recorder, nullptr);
        // No sound file exists under the folder set above, so the recorder is told to play missing
        // ones. With an endless duration a channel stops only when the music stops it, never by
        // running out.
        recorder->setPlayMissingFiles(true);
        recorder->setDefaultDuration(platform::SoundBackendRecorder::kNeverEnds);
        // A fixed random value makes every run take the same choices.
        music.setRandomSource([] { return 0.0; });
    }
    void TearDown() override { platform::setApplicationDirectoryPath(""); }

    static double volume(const std::shared_ptr<platform::SoundChannel>& channel)
    {
        // -1 stands for no channel, which keeps it apart from a channel silenced to 0.
        return channel ? channel->soundTransform().volume : -1;
    }
    double intro() const { return volume(music.introChannel()); }
    double menu() const { return volume(music.menuChannel()); }

    platform::Harness harness;
    platform::SoundBackendRecorder* recorder = nullptr;
    host::HostMusic music;
};

TEST_F(HostMusicTest, IntroFadesOutAndMenuMusicFadesIn)
{
    music.start(1);
    ASSERT_NE(music.introChannel(), nullptr);
    EXPECT_EQ(std::filesystem::path(music.introChannel()->name()).filename(), "intro.mp3");
    EXPECT_DOUBLE_EQ(intro(), 1);

    music.startMenuMusic();
    music.fadeOutIntroFrom(0.9);
    EXPECT_EQ(music.track(), 1);
    EXPECT_DOUBLE_EQ(intro(), 0.9);
    EXPECT_DOUBLE_EQ(menu(), 0);
    // The test keeps its own reference so that it can still question the channel after the music
    // has finished with it.
    auto introChannel = music.introChannel();
    // Seventeen steps of 50 ms make 850 ms; the two checks fall at 849 and 851.
    harness.advance(849);
    EXPECT_TRUE(introChannel->isPlaying());
    harness.advance(2);
    EXPECT_FALSE(introChannel->isPlaying()) << "seventeen steps of 0.05 from 0.9";
    harness.advance(300);
    EXPECT_DOUBLE_EQ(menu(), 0.5);
    EXPECT_DOUBLE_EQ(music.menuLevel(), 0.5);
}

TEST_F(HostMusicTest, MuteSilencesBothTracksAndUnmuteRestoresTheirLevels)
{
    music.start(1);
    music.startMenuMusic();
    // Two seconds let the menu fade-in finish, so it cannot overwrite the level set next.
    harness.advance(2000);
    music.setMenuLevel(0.15);
    EXPECT_DOUBLE_EQ(menu(), 0.15);

    music.mute();
    EXPECT_EQ(music.muteFactor(), 0);
    EXPECT_DOUBLE_EQ(intro(), 0);
    EXPECT_DOUBLE_EQ(menu(), 0);
    // The level is remembered although the factor of 0 silences it, and unmuting brings out this
    // 0.5 and not the earlier 0.15.
    music.setMenuLevel(0.5);
    EXPECT_DOUBLE_EQ(menu(), 0) << "a level asked for while muted stays silent";

    music.unmute();
    EXPECT_EQ(music.muteFactor(), 1);
    EXPECT_DOUBLE_EQ(intro(), 1);
    EXPECT_DOUBLE_EQ(menu(), 0.5) << "back to the faded-in level";

    music.stop();
    // The argument carries the mute state: unmute had put the factor back to 1, yet a start with 0
    // is silent.
    music.start(0);
    EXPECT_DOUBLE_EQ(intro(), 0) << "a start while muted stays muted";
}

TEST_F(HostMusicTest, StopEndsBothTracksAndTheirFades)
{
    music.start(1);
    music.startMenuMusic();
    auto introChannel = music.introChannel();
    auto menuChannel = music.menuChannel();
    music.stop();
    EXPECT_EQ(music.introChannel(), nullptr);
    EXPECT_EQ(music.menuChannel(), nullptr);
    EXPECT_FALSE(introChannel->isPlaying());
    EXPECT_FALSE(menuChannel->isPlaying());
    EXPECT_TRUE(recorder->playingFiles().empty());
    music.fadeOutIntro(); // nothing left to fade
    // Time passes after the stop to show that no fade left running starts a track again.
    harness.advance(2000);
    EXPECT_TRUE(recorder->playingFiles().empty());
}

TEST_F(HostMusicTest, AnEffectReplacesTheOneBefore)
{
    music.playEffect("/content/sounds/a.mp3");
    auto first = music.effectChannel();
    ASSERT_NE(first, nullptr);
    music.playEffect("/content/sounds/b.mp3");
    EXPECT_FALSE(first->isPlaying());
    // The exact list proves both that the first effect has gone and that only one sounds.
    EXPECT_EQ(recorder->playingFiles(), std::vector<std::string> { "b.mp3" });
}

}
