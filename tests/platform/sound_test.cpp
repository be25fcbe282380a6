/*
 * Checks sound from file bytes to the end of playback: reading durations, turning URLs into paths,
 * and playing, looping, stopping and mixing channels. Small MP3 and WAVE images are built in
 * memory, so the expected lengths are exact. The SoundTest cases run on a recording back end,
 * where advance() moves the clock, completion arrives as an event and the recorder's lines show
 * what was asked of it. The SdlSoundTest cases use the real mixer and wait in real time. The back
 * end and the global volume are shared through SoundMixer, so tests that replace the back end drop
 * it again when done.
 */
#include "platform/Files.h"
#include "platform/Sound.h"
#include "platform/SoundBackendRecorder.h"
#include "platform/SoundBackendSdl.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace platform;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

// MPEG-1 layer III at 128 kbit/s and 48 kHz: every frame is 384 bytes and lasts exactly 24 ms.
constexpr size_t kFrameBytes = 384;

// Builds a stream of `frames` equal frames, with a header at every multiple of 384 bytes and zeros
// in between. A nonzero `infoFrames` makes the first frame claim that many frames, whatever the
// real number; this needs at least one frame to write into, and the claim is held in one byte, so
// 255 is the largest.
std::vector<std::uint8_t> mp3(int frames, int infoFrames = 0)
{
    std::vector<std::uint8_t> b(kFrameBytes * size_t(frames), 0);
    for (int f = 0; f < frames; ++f) {
        size_t at = kFrameBytes * size_t(f);
        b[at] = 0xFF;
        b[at + 1] = 0xFB;
        b[at + 2] = 0x94;
        b[at + 3] = 0x00;
    }
    if (infoFrames) {
        // The frame count of an "Info" frame sits after 32 bytes of stereo side information.
        const std::uint8_t tag[] = { 'I', 'n', 'f', 'o', 0, 0, 0, 1, 0, 0, 0, std::uint8_t(infoFrames) };
        // Offset 36 is the 4 header bytes plus the 32 bytes of side information.
        std::copy(std::begin(tag), std::end(tag), b.begin() + 36);
    }
    return b;
}

// Builds a 16-bit mono WAVE image of silence. The length in ms is dataBytes * 1000 / byteRate, so
// equal arguments make one second.
std::vector<std::uint8_t> wav(std::uint32_t byteRate, std::uint32_t dataBytes)
{
    std::vector<std::uint8_t> b;
    auto put = [&](const char* tag) {
        for (int i = 0; i < 4; ++i)
            b.push_back(std::uint8_t(tag[i]));
    };
    // Writes the low `n` bytes of `v`, lowest first, as RIFF requires: 16000 is 0x3E80 and goes
    // out as 80 3E.
    auto le = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back(std::uint8_t(v >> (8 * i)));
    };
    put("RIFF");
    // The RIFF size leaves out the 8 bytes before "WAVE": 4 for that tag, 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    le(36 + dataBytes, 4);
    put("WAVE");
    put("fmt ");
    le(16, 4);
    le(1, 2); // PCM
    le(1, 2); // mono
    // A mono sample of 16 bits takes two bytes, so the sample rate is half the byte rate.
    le(byteRate / 2, 4);
    le(byteRate, 4);
    le(2, 2);
    le(16, 2);
    put("data");
    le(dataBytes, 4);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

class TempFolder : public vk::test::TempFolder {
public:
    TempFolder()
        : vk::test::TempFolder("vum-sound")
    {
    }
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        std::string file = (path() / name).string();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file;
    }
};

} // namespace

TEST(AudioDuration, ReadsHeaders)
{
    auto withId3 = mp3(10);
    const std::uint8_t id3[] = { 'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20 };
    // The parts go in back to front: first the 20 bytes of tag body, then the 10-byte header that
    // announces them. The first frame ends up at offset 30.
    withId3.insert(withId3.begin(), 20, 0);
    withId3.insert(withId3.begin(), std::begin(id3), std::end(id3));
    // The header at 100 is followed by 'x' at 100 + 384 = 484, where the next frame would have to
    // start.
    auto strayFrame = std::vector<std::uint8_t>(2000, 'x');
    strayFrame[100] = 0xFF, strayFrame[101] = 0xFB, strayFrame[102] = 0x94;
    // An ID3v2 size holds 7 bits per byte, so four times 0x7F claims about 268 million bytes in a
    // file of 14. The frame header behind the tag must not be taken for audio.
    auto longTag = std::vector<std::uint8_t> { 'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F, 0xFF, 0xFB, 0x94, 0 };
    auto noData = wav(16000, 0);
    // Cuts the 44-byte header inside the format chunk, before the data chunk begins.
    noData.resize(30);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::optional<double> ms;
    };
    // Frames count 24 ms each, so ten make 240. In the Info case the stated 50 frames win over the
    // 3 present: 50 * 24 = 1200, not 72.
    const Case cases[] = {
        { "constant bit rate", mp3(10), 240 },
        { "frame count of an Info frame", mp3(3, 50), 1200 },
        { "behind an ID3v2 tag", withId3, 240 },
        { "a single whole frame", mp3(1), 24 },
        { "WAVE", wav(16000, 16000), 1000 },
        { "text", std::vector<std::uint8_t>(500, 'a'), std::nullopt },
        { "a frame header that no frame follows", strayFrame, std::nullopt },
        { "a tag longer than the file", longTag, std::nullopt },
        { "a WAVE header without data", noData, std::nullopt },
        { "nothing", {}, std::nullopt },
    };
    for (auto& c : cases) {
        auto got = audioDurationMs(c.bytes);
        EXPECT_EQ(got.has_value(), c.ms.has_value()) << c.what;
        // Values are compared only when both exist; a mismatch in presence has already been
        // reported above.
        if (got && c.ms) {
            EXPECT_NEAR(*got, *c.ms, 0.01) << c.what;
        }
    }
    // Only the head of a long constant-rate file: the rest is counted from the file's size.
    auto head = mp3(20);
    // The second argument is the size of the whole file: 384000 bytes / 384 are 1000 frames, or
    // 24000 ms, although the head holds only 20.
    EXPECT_NEAR(*audioDurationMs(head, kFrameBytes * 1000), 24000, 0.01);
}

TEST(SoundUrl, StripsTheFilePrefixAndUnescapesOnlyWhenThatFindsTheFile)
{
    TempFolder dir;
    std::string spaced = dir.write("7_Luister aandagtig.mp3", mp3(1));
    std::string percent = dir.write("100%.mp3", mp3(1));
    std::string base = dir.path().string();
    // A path that exists as written is taken as it is. With %20 the unescaped name is the one on
    // disk, so that is returned. Where unescaping leads to no file, as with a%2Fb.mp3, the escaped
    // text stays.
    EXPECT_EQ(soundPathFromUrl("file://" + spaced), spaced);
    EXPECT_EQ(soundPathFromUrl("file://" + base + "/7_Luister%20aandagtig.mp3"), spaced);
    EXPECT_EQ(soundPathFromUrl("file://" + percent), percent);
    EXPECT_EQ(soundPathFromUrl(base + "/a%2Fb.mp3"), base + "/a%2Fb.mp3");
    EXPECT_EQ(soundPathFromUrl("/no/such%20file.mp3"), "/no/such%20file.mp3");
}

// Gives each test a recording back end and two files of known length. The recorder pointer is
// fetched once in SetUp, so a test that replaces the runtime or the back end must ask SoundMixer
// for the new one and leave `rec` alone.
class SoundTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        rec = SoundMixer::recorder();
        ASSERT_NE(rec, nullptr) << "tests run on the recording back end";
        a = "file://" + dir.write("a.mp3", mp3(10)); // 240 ms
        b = "file://" + dir.write("b.mp3", mp3(5)); // 120 ms
    }

    TempFolder dir;
    SoundBackendRecorder* rec = nullptr;
    std::string a, b;
};

TEST_F(SoundTest, PlaysToItsEndOnTheRuntimeClock)
{
    Sound sound(a);
    bool loaded = false;
    sound.addEventListener(Event::COMPLETE, [&](Event&) { loaded = true; });
    // The load event waits for a turn of the loop, which lets a listener added after the
    // constructor still hear it. advance(0) runs that turn without moving the time.
    advance(0);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(sound.isLoaded());
    EXPECT_DOUBLE_EQ(sound.length(), 240);

    advance(100);
    auto channel = sound.play();
    ASSERT_NE(channel, nullptr);
    std::vector<int> ends;
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ends.push_back(getTimer()); });
    advance(60);
    EXPECT_DOUBLE_EQ(channel->position(), 60);
    // 60 + 179 = 239 ms have played, one short of the end. The next millisecond completes the
    // sound at 100 + 240 = 340 on the runtime clock.
    advance(179);
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(channel->isPlaying());
    advance(1);
    EXPECT_THAT(ends, ElementsAre(340));
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_DOUBLE_EQ(channel->position(), 240);
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
    EXPECT_THAT(rec->lines(), ElementsAre("100 play a.mp3 #1 start=0 loops=0 vol=1", "340 complete a.mp3 #1"));
}

TEST_F(SoundTest, LoopsReplayFromTheStartPosition)
{
    Sound sound(a);
    // Two loops mean three passes, each from 40 to 240, so 200 ms long.
    auto channel = sound.play(40, 2, SoundTransform(0.5, -1));
    int endedAt = -1;
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { endedAt = getTimer(); });
    advance(250);
    EXPECT_DOUBLE_EQ(channel->position(), 90); // 40 + (250 - 200), in the second pass
    advance(400);
    EXPECT_EQ(endedAt, 600); // three passes of 200 ms
    EXPECT_EQ(rec->lines().front(), "0 play a.mp3 #1 start=40 loops=2 vol=0.5 pan=-1");

    // A start beyond the end is over at once, on a later turn.
    auto late = sound.play(1000);
    ASSERT_NE(late, nullptr);
    bool lateEnded = false;
    late->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { lateEnded = true; });
    advance(0);
    EXPECT_TRUE(lateEnded);
}

TEST_F(SoundTest, StoppedChannelsSendNoCompletion)
{
    Sound sound(a);
    auto channel = sound.play();
    bool ended = false;
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ended = true; });
    advance(100);
    channel->stop();
    // The second stop must change nothing: the record below holds a single stop line.
    channel->stop();
    // Goes well past the 240 ms at which the sound would have ended, so a completion still pending
    // would show up.
    advance(1000);
    EXPECT_FALSE(ended);
    EXPECT_DOUBLE_EQ(channel->position(), 100);
    channel->setSoundTransform(SoundTransform(0.3)); // kept, but nothing plays any more
    EXPECT_DOUBLE_EQ(channel->soundTransform().volume, 0.3);
    EXPECT_THAT(rec->lines(), ElementsAre("0 play a.mp3 #1 start=0 loops=0 vol=1", "100 stop a.mp3 #1"));

    auto second = sound.play();
    auto third = sound.play();
    // stopAll() acts like stop() on each channel: neither one reports completion afterwards.
    SoundMixer::stopAll();
    advance(1000);
    EXPECT_FALSE(second->isPlaying());
    EXPECT_FALSE(third->isPlaying());
    EXPECT_TRUE(rec->records(SoundRecord::Kind::Complete).empty());
}

TEST_F(SoundTest, GlobalVolumeGovernsEveryChannel)
{
    Sound music(a), voice(b);
    auto m = music.play(0, 0, SoundTransform(0.5));
    auto v = voice.play();
    // The effective volume is the channel's own volume times the global one. Muting therefore
    // leaves the channels' own settings alone, and they come back when the global volume returns
    // to 1.
    SoundMixer::setVolume(0);
    EXPECT_EQ(rec->effectiveVolume(m->id()), 0);
    EXPECT_EQ(rec->effectiveVolume(v->id()), 0);
    // Started while muted: the play line shows its own 0.8, while the effective volume in the same
    // record is 0.
    auto late = music.play(0, 0, SoundTransform(0.8));
    EXPECT_EQ(rec->records(SoundRecord::Kind::Play).back().effectiveVolume, 0);
    // A change made under mute stays silent but is remembered, so 0.15 is what is heard after
    // unmuting, not the earlier 0.5.
    m->setSoundTransform(SoundTransform(0.15));
    EXPECT_EQ(rec->effectiveVolume(m->id()), 0);
    SoundMixer::setVolume(1);
    EXPECT_DOUBLE_EQ(rec->effectiveVolume(m->id()), 0.15);
    EXPECT_DOUBLE_EQ(rec->effectiveVolume(late->id()), 0.8);
    EXPECT_DOUBLE_EQ(SoundMixer::volume(), 1);
    EXPECT_THAT(rec->lines(),
        ElementsAre("0 play a.mp3 #1 start=0 loops=0 vol=0.5", "0 play b.mp3 #2 start=0 loops=0 vol=1",
            "0 global vol=0", "0 play a.mp3 #3 start=0 loops=0 vol=0.8", "0 volume a.mp3 #1 vol=0.15",
            "0 global vol=1"));
}

TEST_F(SoundTest, MissingOrUndecodableFilesPlayNothing)
{
    std::string garbage = "file://" + dir.write("bad.mp3", std::vector<std::uint8_t>(300, 'z'));
    for (const std::string& url : { "file://" + dir.path().string() + "/none.mp3", garbage }) {
        Sound sound(url);
        bool loaded = false;
        sound.addEventListener(Event::COMPLETE, [&](Event&) { loaded = true; });
        // Failure shows at once as a null channel, so callers have to check the result before
        // adding a listener. The load event does not come later either, even after two seconds.
        EXPECT_EQ(sound.play(), nullptr) << url;
        advance(2000);
        EXPECT_FALSE(loaded) << url;
        EXPECT_FALSE(sound.isLoaded());
    }
    EXPECT_EQ(Sound().play(), nullptr);
    // Three plays failed, but two records are expected.
    EXPECT_EQ(rec->records(SoundRecord::Kind::Missing).size(), 2u);
    EXPECT_TRUE(rec->records(SoundRecord::Kind::Play).empty());
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
}

TEST_F(SoundTest, DurationsChosenByTheTest)
{
    // Chosen durations replace the ones read from the files and have to be set before the Sound is
    // made, as the load picks them up.
    rec->setDuration("a.mp3", 5000); // by last component
    rec->setDuration(dir.path().string() + "/b.mp3", 70); // by whole path
    rec->setPlayMissingFiles(true);
    rec->setDefaultDuration(300);
    Sound sa(a), sb(b), missing("file:///nowhere/ghost.mp3"), never(a);
    std::vector<std::string> ends;
    // The name is copied into the handler because the parameter is gone by the time the sound
    // ends. A failed ASSERT_NE leaves only this lambda, not the test.
    auto listen = [&](const std::shared_ptr<SoundChannel>& c, std::string name) {
        ASSERT_NE(c, nullptr) << name;
        c->addEventListener(
            Event::SOUND_COMPLETE, [&ends, name](Event&) { ends.push_back(name + "@" + std::to_string(getTimer())); });
    };
    listen(sa.play(), "a");
    listen(sb.play(), "b");
    listen(missing.play(), "ghost");
    rec->setDuration("a.mp3", SoundBackendRecorder::kNeverEnds);
    listen(never.play(), "never"); // the duration counts from the load; loaded before the change
    advance(10000);
    // Ends come in order of time, and two that fall on the same millisecond in the order they were
    // started. The ghost file does not exist and takes the default of 300.
    EXPECT_THAT(ends, ElementsAre("b@70", "ghost@300", "a@5000", "never@5000"));

    // Loaded after the change to kNeverEnds, so unlike `never` it is still playing after 100
    // seconds.
    Sound forever(a);
    auto c = forever.play();
    advance(100000);
    EXPECT_TRUE(c->isPlaying());
}

TEST_F(SoundTest, LibrarySoundsFromBytes)
{
    // A sound made from bytes has no path; the given name stands in for it in the channel and in
    // the record. Two frames last 48 ms.
    Sound click(mp3(2), "click");
    auto channel = click.play();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->name(), "click");
    advance(48);
    EXPECT_THAT(rec->lines(), ElementsAre("0 play click #1 start=0 loops=0 vol=1", "48 complete click #1"));
    EXPECT_EQ(Sound(std::vector<std::uint8_t>(10, 1), "junk").play(), nullptr);
}

TEST_F(SoundTest, ChannelsPlayOnWhenTheCallerLetsGo)
{
    Sound music(a), next(b);
    std::vector<std::string> log;
    // Its lifetime() token ties the listeners to this object, so it has to live until the rotation
    // is over.
    auto owner = std::make_shared<EventDispatcher>();
    // The rotation of the menu music: each end starts the next track from the completion handler.
    std::function<void(Sound*, Sound*)> rotate = [&](Sound* now, Sound* after) {
        auto channel = now->play();
        // The handler copies the channel's name rather than the channel, so it does not keep its
        // own channel alive. `rotate` is held by reference and must outlive the handlers.
        channel->addEventListener(
            Event::SOUND_COMPLETE,
            [&log, &rotate, now, after, channelName = channel->name()](Event&) {
                log.push_back(fs::path(channelName).filename().string() + "@" + std::to_string(getTimer()));
                if (log.size() < 3)
                    rotate(after, now);
            },
            owner->lifetime());
    };
    rotate(&music, &next);
    // A single advance carries the whole chain. Each new track starts at the moment the last one
    // ended, not at the end of the advance: 240, then 240 + 120 = 360, then 360 + 240 = 600.
    advance(1000);
    EXPECT_THAT(log, ElementsAre("a.mp3@240", "b.mp3@360", "a.mp3@600"));

    // A listener whose owner is gone hears nothing; the channel still plays to its end.
    auto channel = music.play();
    bool heard = false;
    {
        auto shortLived = std::make_shared<EventDispatcher>();
        channel->addEventListener(
            Event::SOUND_COMPLETE, [&](Event&) { heard = true; }, shortLived->lifetime());
    }
    std::weak_ptr<SoundChannel> weak = channel;
    channel.reset();
    // The test's own reference is gone, yet the channel lives on until its end is reached, and
    // only then is it released.
    EXPECT_FALSE(weak.expired());
    advance(240);
    EXPECT_FALSE(heard);
    EXPECT_TRUE(weak.expired());
    // Three ends from the rotation and one from the channel nobody listened to.
    EXPECT_EQ(rec->records(SoundRecord::Kind::Complete).size(), 4u);
}

TEST_F(SoundTest, AFreshRuntimeStartsAFreshSoundSystem)
{
    Sound sound(a);
    auto channel = sound.play();
    SoundMixer::setVolume(0);
    // The fixture's `runtime` must follow the reset, or advance() would go on using the old one.
    // Resetting brings the global volume back to 1, ends the old channel and starts both the clock
    // and the channel numbers afresh, which is why the lines below begin at 0 and #1.
    runtime = &Runtime::reset(std::make_unique<ManualClock>());
    EXPECT_DOUBLE_EQ(SoundMixer::volume(), 1);
    EXPECT_FALSE(channel->isPlaying());
    auto* fresh = SoundMixer::recorder();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->records().empty());
    // A sound loaded before is decoded again for the new back end.
    auto again = sound.play();
    ASSERT_NE(again, nullptr);
    advance(240);
    EXPECT_THAT(fresh->lines(), ElementsAre("0 play a.mp3 #1 start=0 loops=0 vol=1", "240 complete a.mp3 #1"));
}

TEST_F(SoundTest, WithoutAnAudioDeviceSoundsStillEndOnTime)
{
    // The mixer is asked for, but no audio driver can be had: sounds play silently instead, and
    // whatever waits for their ends is not left waiting.
    struct Env {
        Env(const char* n, const char* v)
            : name(n)
        {
            // The old value is copied before setenv, which may invalidate the pointer that getenv
            // returned.
            if (const char* old = std::getenv(n))
                before = old;
            ::setenv(n, v, 1);
        }
        ~Env() { before ? (void)::setenv(name, before->c_str(), 1) : (void)::unsetenv(name); }
        const char* name;
        std::optional<std::string> before;
    } driver("SDL_AUDIODRIVER", "no-such-driver"), mode("VUM_SOUND", "sdl");
    // Dropping the back end makes SoundMixer choose again, now with both variables in place, so
    // this has to come after them.
    SoundMixer::setBackend(nullptr);
    auto* silent = SoundMixer::recorder();
    ASSERT_NE(silent, nullptr);
    Sound sound(a);
    auto channel = sound.play();
    ASSERT_NE(channel, nullptr);
    int endedAt = -1;
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { endedAt = getTimer(); });
    advance(1000);
    EXPECT_EQ(endedAt, 240);
    EXPECT_TRUE(silent->records().empty()); // a long run keeps no record
    SoundMixer::setBackend(nullptr);
}

// The real mixer on SDL's dummy audio driver, with tiny MP3 files made by sox and lame.
class SdlSoundTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // The shell finds both programs or the test is skipped. TearDown still runs after a skip,
        // so it must cope with a mixer that was never opened.
        if (std::system("command -v sox >/dev/null 2>&1 && command -v lame >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "sox and lame are needed to make the test's MP3 files";
        tone = encode("tone", 0.3);
    }
    void TearDown() override
    {
        // The mixer is closed with the test that opened it, not left to the next one.
        SoundMixer::setBackend(nullptr);
        RuntimeTest::TearDown();
    }
    // Makes a mono sine tone as WAVE with sox, turns it into MP3 with lame and returns the MP3's
    // path. A failed command is reported but does not stop the test. The quotes keep paths with
    // spaces in one piece.
    std::string encode(const std::string& name, double seconds)
    {
        std::string wavPath = (dir.path() / (name + ".wav")).string();
        std::string mp3Path = (dir.path() / (name + ".mp3")).string();
        std::string cmd = "sox -n -r 22050 -c 1 '" + wavPath + "' synth " + std::to_string(seconds)
            + " sine 600 && lame --quiet '" + wavPath + "' '" + mp3Path + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return mp3Path;
    }
    // Returns false when no audio device opens, which callers turn into a skip. On success
    // SoundMixer owns the mixer.
    bool useMixer(SoundBackendSdl::Options options = {})
    {
        auto mixer = SoundBackendSdl::open(options);
        if (!mixer)
            return false;
        SoundMixer::setBackend(std::move(mixer));
        return true;
    }
    // Runs the loop in real time until `done`, or until a few seconds have gone.
    template <class F> bool pumpUntil(F done, int ms = 5000)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end) {
            runtime->runDue();
            // The short pause leaves time for the audio and decoding threads without spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One more turn after the wait, so that work which came due during the last pause counts
        // before the condition is asked a final time.
        runtime->runDue();
        return done();
    }

    TempFolder dir;
    std::string tone;
};

TEST_F(SdlSoundTest, DecodesAndPlaysAnMp3ToItsEnd)
{
    if (!useMixer())
        GTEST_SKIP() << "no audio device opens";
    Sound sound("file://" + tone);
    ASSERT_TRUE(sound.isLoaded());
    // lame pads the stream a little at both ends.
    EXPECT_GT(sound.length(), 290);
    EXPECT_LT(sound.length(), 420);

    auto channel = sound.play(0, 0, SoundTransform(0.5, 0.5));
    ASSERT_NE(channel, nullptr);
    bool ended = false;
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ended = true; });
    // Both volumes and the pan change while the sound is playing, which must not disturb its
    // completion.
    SoundMixer::setVolume(0.5);
    channel->setSoundTransform(SoundTransform(1, -0.5));
    EXPECT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_FALSE(channel->isPlaying());

    // Stopped at once: the mixer's own end report for the halted channel is not passed on.
    auto stopped = sound.play();
    bool stoppedEnded = false;
    stopped->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { stoppedEnded = true; });
    stopped->stop();
    // Many at once take more channels than the mixer starts with.
    std::vector<std::shared_ptr<SoundChannel>> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(sound.play(100));
    EXPECT_TRUE(std::all_of(many.begin(), many.end(), [](auto& c) { return c != nullptr; }));
    // Waiting for all of these to finish also gives a late end report of the stopped channel time
    // to arrive before it is ruled out.
    EXPECT_TRUE(pumpUntil([] { return SoundMixer::playingCount() == 0; }));
    EXPECT_FALSE(stoppedEnded);
}

TEST_F(SdlSoundTest, LongFilesDecodeOnAWorkerAndPlayWhenReady)
{
    // With a threshold of 0 bytes even this tiny file is decoded on the worker thread.
    if (!useMixer({ .asyncDecodeBytes = 0 }))
        GTEST_SKIP() << "no audio device opens";
    Sound sound("file://" + tone);
    bool loaded = false;
    sound.addEventListener(Event::COMPLETE, [&](Event&) { loaded = true; });
    auto channel = sound.play(); // asked for before the decoding is done
    ASSERT_NE(channel, nullptr);
    bool ended = false;
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ended = true; });
    EXPECT_TRUE(pumpUntil([&] { return loaded && ended; }));
    EXPECT_GT(sound.length(), 290);

    // Dropping a sound while it decodes, and the mixer with it, leaves nothing behind.
    Sound dropped("file://" + tone);
    // The mixer goes first and the sound only at the end of the scope, so destroying a Sound has
    // to work after its back end is gone.
    SoundMixer::setBackend(nullptr);
}

TEST_F(SdlSoundTest, MissingAndUndecodableFilesPlayNothing)
{
    if (!useMixer())
        GTEST_SKIP() << "no audio device opens";
    std::string junk = dir.write("junk.mp3", std::vector<std::uint8_t>(2000, 'q'));
    EXPECT_EQ(Sound("file://" + junk).play(), nullptr);
    EXPECT_EQ(Sound("file://" + (dir.path() / "none.mp3").string()).play(), nullptr);
    // Bytes in memory are refused in the same way as files: a null channel.
    EXPECT_EQ(Sound(std::vector<std::uint8_t>(100, 0), "zeros").play(), nullptr);
}

TEST_F(SoundTest, LibrarySoundsPlayFromTheirPathOrBytes)
{
    Library lib("test");
    lib.addSound("click", LibrarySound { a.substr(7), nullptr });
    // If the file could not be read the bytes would be empty, and the checks on the alarm below
    // would fail.
    std::string bytes = platform::File(b.substr(7)).readText().value_or("");
    lib.addSound("alarm", LibrarySound { "", std::make_shared<std::vector<std::uint8_t>>(bytes.begin(), bytes.end()) });

    auto click = Sound::fromLibrary(lib.sound("click"), "click");
    auto alarm = Sound::fromLibrary(lib.sound("alarm"), "alarm");
    // A name the library does not hold gives a null Sound, not one that fails to play.
    EXPECT_EQ(Sound::fromLibrary(lib.sound("nothing"), "nothing"), nullptr);
    ASSERT_TRUE(click && alarm);
    advance(0);
    EXPECT_DOUBLE_EQ(click->length(), 240);
    EXPECT_DOUBLE_EQ(alarm->length(), 120);
    EXPECT_NE(alarm->play(), nullptr);
}
