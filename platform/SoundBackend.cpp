#include "platform/SoundBackend.h"

#include "platform/Hex.h"

#include <array>
#include <sys/stat.h>

namespace platform {

SoundData::SoundData(std::string name)
    : m_name(std::move(name))
{
}

SoundData::~SoundData() = default;

SoundBackend::SoundBackend() = default;
SoundBackend::~SoundBackend() = default;

namespace {
std::uint32_t be32(std::span<const std::uint8_t> b, size_t at)
{
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}
std::uint32_t le32(std::span<const std::uint8_t> b, size_t at)
{
    return std::uint32_t(b[at + 3]) << 24 | std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 1]) << 8 | b[at];
}

struct FrameHeader {
    int version; // 1 for MPEG-1, 2 for MPEG-2 and 2.5
    int layer;
    int bitrate; // bits per second
    int sampleRate;
    bool mono;
    int samplesPerFrame;
    size_t length; // bytes, header included
};

// Reads the four bytes at `at` as an MPEG audio frame header; nothing when they are not one.
std::optional<FrameHeader> frameAt(std::span<const std::uint8_t> b, size_t at)
{
    if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0)
        return std::nullopt;
    int versionBits = (b[at + 1] >> 3) & 3; // 0: 2.5, 1: reserved, 2: 2, 3: 1
    int layerBits = (b[at + 1] >> 1) & 3; // 1: III, 2: II, 3: I
    int bitrateIndex = b[at + 2] >> 4;
    int rateIndex = (b[at + 2] >> 2) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static constexpr std::array<std::array<int, 15>, 5> kBitrates { {
        { 0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448 }, // MPEG-1 layer I
        { 0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384 }, // MPEG-1 layer II
        { 0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 }, // MPEG-1 layer III
        { 0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256 }, // MPEG-2 layer I
        { 0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160 }, // MPEG-2 layers II and III
    } };
    static constexpr std::array<int, 3> kRates { 44100, 48000, 32000 };
    FrameHeader h {};
    h.version = versionBits == 3 ? 1 : 2;
    h.layer = 4 - layerBits;
    int table = h.version == 1 ? h.layer - 1 : (h.layer == 1 ? 3 : 4);
    h.bitrate = kBitrates[table][bitrateIndex] * 1000;
    h.sampleRate = kRates[rateIndex] >> (versionBits == 3 ? 0 : versionBits == 2 ? 1 : 2);
    h.mono = (b[at + 3] >> 6) == 3;
    bool padding = (b[at + 2] >> 1) & 1;
    if (h.layer == 1) {
        h.samplesPerFrame = 384;
        h.length = static_cast<size_t>((12 * h.bitrate / h.sampleRate + padding) * 4);
    } else {
        h.samplesPerFrame = (h.layer == 3 && h.version == 2) ? 576 : 1152;
        h.length = static_cast<size_t>(h.samplesPerFrame / 8 * h.bitrate / h.sampleRate + padding);
    }
    return h;
}

std::optional<double> mp3Duration(std::span<const std::uint8_t> b, std::uint64_t fileSize)
{
    size_t at = 0;
    // An ID3v2 tag comes first: ten bytes of header, then a size in four 7-bit bytes.
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') {
        std::uint64_t tag = (std::uint64_t(b[6] & 0x7F) << 21) | (std::uint64_t(b[7] & 0x7F) << 14)
            | (std::uint64_t(b[8] & 0x7F) << 7) | (b[9] & 0x7F);
        tag += 10 + ((b[5] & 0x10) ? 10 : 0);
        if (tag >= b.size())
            return std::nullopt;
        at = static_cast<size_t>(tag);
    }
    // The first frame must begin soon after the tag, and a second one must follow it, so that
    // stray 0xFF bytes in something else are not taken for audio.
    constexpr size_t kSearch = 64 * 1024;
    for (size_t limit = std::min(b.size(), at + kSearch); at + 4 <= limit; ++at) {
        auto h = frameAt(b, at);
        if (!h || h->length < 24)
            continue;
        size_t next = at + h->length;
        bool followed = next + 4 > b.size() ? next >= fileSize : frameAt(b, next).has_value();
        if (!followed)
            continue;
        // A Xing or Info frame (after the side information) or a VBRI frame (at 36) counts the
        // frames of the stream.
        size_t side = h->version == 1 ? (h->mono ? 17 : 32) : (h->mono ? 9 : 17);
        size_t xing = at + 4 + side;
        if (xing + 12 <= b.size()
            && (std::equal(b.begin() + xing, b.begin() + xing + 4, "Xing")
                || std::equal(b.begin() + xing, b.begin() + xing + 4, "Info"))) {
            std::uint32_t flags = be32(b, xing + 4);
            if (flags & 1)
                return be32(b, xing + 8) * double(h->samplesPerFrame) * 1000.0 / h->sampleRate;
        }
        size_t vbri = at + 36;
        if (vbri + 18 <= b.size() && std::equal(b.begin() + vbri, b.begin() + vbri + 4, "VBRI"))
            return be32(b, vbri + 14) * double(h->samplesPerFrame) * 1000.0 / h->sampleRate;
        std::uint64_t end = std::max<std::uint64_t>(fileSize, b.size());
        if (end >= 128 && end == b.size() && std::equal(b.end() - 128, b.end() - 125, "TAG"))
            end -= 128;
        return double(end - at) * 8.0 * 1000.0 / h->bitrate;
    }
    return std::nullopt;
}

std::optional<double> wavDuration(std::span<const std::uint8_t> b)
{
    if (b.size() < 12 || !std::equal(b.begin(), b.begin() + 4, "RIFF")
        || !std::equal(b.begin() + 8, b.begin() + 12, "WAVE"))
        return std::nullopt;
    std::uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = le32(b, at + 4);
        if (std::equal(b.begin() + at, b.begin() + at + 4, "fmt ") && size >= 16 && at + 8 + 16 <= b.size())
            byteRate = le32(b, at + 8 + 8);
        if (std::equal(b.begin() + at, b.begin() + at + 4, "data"))
            return byteRate ? std::optional(size * 1000.0 / byteRate) : std::nullopt;
        std::uint64_t next = std::uint64_t(at) + 8 + size + (size & 1);
        if (next > b.size())
            break;
        at = static_cast<size_t>(next);
    }
    return std::nullopt;
}

bool fileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}
}

std::optional<double> audioDurationMs(std::span<const std::uint8_t> bytes, std::uint64_t fileSize)
{
    if (auto wav = wavDuration(bytes))
        return wav;
    return mp3Duration(bytes, std::max<std::uint64_t>(fileSize, bytes.size()));
}

std::string soundPathFromUrl(const std::string& url)
{
    std::string path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    if (path.find('%') == std::string::npos || fileExists(path))
        return path;
    std::string decoded;
    decoded.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        int hi = -1, lo = -1;
        if (path[i] == '%' && i + 2 < path.size() && (hi = hexDigitValue(path[i + 1])) >= 0
            && (lo = hexDigitValue(path[i + 2])) >= 0) {
            char c = static_cast<char>(hi * 16 + lo);
            // An escaped NUL or slash would change what the path names; leave those as written.
            if (c == '\0' || c == '/')
                return path;
            decoded += c;
            i += 2;
        } else {
            decoded += path[i];
        }
    }
    return fileExists(decoded) ? decoded : path;
}

} // namespace platform
