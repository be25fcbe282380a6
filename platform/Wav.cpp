/*
 * Builds a WAV file in memory by appending a 44-byte header and then the samples, with numbers
 * written low byte first whatever the host's byte order.
 */
#include "platform/Wav.h"

#include <string_view>

namespace platform {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void putTag(std::vector<std::uint8_t>& out, std::string_view tag)
{
    for (char c : tag)
        out.push_back(static_cast<std::uint8_t>(c));
}

} // namespace

std::vector<std::uint8_t> wavMono16(std::span<const std::int16_t> samples, int rate)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + dataBytes);
    putTag(wav, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes: 100 samples make 200 data
    // bytes, 236 here and a file of 244.
    put32(wav, 36 + dataBytes);
    putTag(wav, "WAVEfmt ");
    put32(wav, 16);
    put16(wav, 1); // PCM
    put16(wav, 1); // mono
    put32(wav, static_cast<std::uint32_t>(rate));
    put32(wav, static_cast<std::uint32_t>(rate) * 2); // bytes a second
    put16(wav, 2); // bytes a frame
    put16(wav, 16); // bits a sample
    putTag(wav, "data");
    put32(wav, dataBytes);
    // The cast keeps the two's complement bits: -2 is written as FE FF.
    for (std::int16_t s : samples)
        put16(wav, static_cast<std::uint16_t>(s));
    return wav;
}

} // namespace platform
