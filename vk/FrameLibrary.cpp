/*
 * Fills a module's library with the frame's clips, buttons, font and sounds, and makes playable
 * sounds from the entries of such a library. Drawings are registered as the functions that make
 * them, sounds as shared bytes. Registration has to come before makeLibrarySound, which finds only
 * what the given library holds.
 */
#include "vk/FrameLibrary.h"

#include "platform/Log.h"
#include "platform/Sound.h"
#include "vk/FrameArt.h"
#include "vk/ToneSynth.h"

#include <cstdio>

namespace vk {

namespace {

using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// Synthesised once per process: every module that registers the frame shares the same bytes.
Bytes shared(std::vector<std::uint8_t> (*make)()) { return std::make_shared<const std::vector<std::uint8_t>>(make()); }

}

void registerFrameLibrary(platform::Library& library)
{
    // Filled on the first call only; later calls, for whichever library, hand out the same
    // pointers.
    static const Bytes startClick = shared(tonesynth::startClickWav);
    static const Bytes backClick = shared(tonesynth::backClickWav);
    static const Bytes levelClick = shared(tonesynth::levelClickWav);
    static const Bytes alarm = shared(tonesynth::alarmWav);

    library.addClip("navPanel", frameart::makeNavPanel);
    library.addClip("clockAlarm", frameart::makeClockAlarm);
    library.addClip("Sparkle", frameart::makeSparkle);
    library.addButton("YesButton", frameart::makeYesButton);
    library.addButton("NoButton", frameart::makeNoButton);
    library.addFont("IslandFont", "Andika");
    library.addSound("s1_sound", { "", startClick });
    library.addSound("s2_sound", { "", backClick });
    library.addSound("s3_sound", { "", levelClick });
    library.addSound("alarmsound", { "", alarm });
}

std::shared_ptr<platform::Sound> makeLibrarySound(const platform::Library& library, const std::string& name)
{
    // A failed lookup is logged and the null is still returned, so callers must test the result.
    auto sound = platform::Sound::fromLibrary(library.sound(name), name);
    if (!sound)
        platform::logf("frame: the library %s has no sound %s", library.name().c_str(), name.c_str());
    return sound;
}

} // namespace vk
