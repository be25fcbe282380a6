/*
 * Turns byte counts and names into the installer's texts, and reads size replies and archive entry
 * names; nothing is kept between calls. The progress texts use the same fractions as the bar and
 * one rounding rule, so the two agree. For the size query, escapeFileName prepares what is sent
 * and parseSizeReply reads what returns. For unpacking, splitEntryName runs first and
 * isSafeEntryPart must then pass both of its parts before anything is written.
 */
#include "vk/AssetDownloaderText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vk::assetdownloader {

// Unlike std::round, negative halves go up too: -2.5 gives -2. The result must fit a long long, or
// the cast is undefined.
long long roundHalfUp(double value) { return static_cast<long long>(std::floor(value + 0.5)); }

std::string sizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t kMB = 1024 * 1024;
    if (bytes < kMB)
        return std::to_string(roundHalfUp(double(bytes) / 1024)) + "KB";
    // One decimal, halves up, as the whole-number KB above.
    long long tenths = roundHalfUp(double(bytes) / double(kMB) * 10);
    // Rounding once, in tenths, lets a carry reach the whole part: 2,097,151 bytes give 20 tenths,
    // so "2.0MB" and not "1.10MB".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "MB";
}

double downloadFraction(std::uint64_t loaded, std::uint64_t total)
{
    if (total == 0)
        return 0;
    // Clamped, so a reply longer than announced cannot push the bar past its end.
    return loaded >= total ? 1.0 : double(loaded) / double(total);
}

std::string downloadProgressText(std::uint64_t loaded, std::uint64_t total)
{
    if (total == 0)
        return "0% complete\r" + sizeText(loaded) + " received";
    // 100 can show before the last byte: 399 of 400 is 99.75, which rounds to 100.
    long long percent = roundHalfUp(downloadFraction(loaded, total) * 100);
    return std::to_string(percent) + "% complete\r" + sizeText(loaded) + " of " + sizeText(total);
}

double unpackFraction(std::size_t written, std::size_t entries)
{
    if (entries == 0)
        return 1.0;
    return written >= entries ? 1.0 : double(written) / double(entries);
}

std::string unpackProgressText(std::size_t written, std::size_t entries)
{
    // The installer passes the files written, so folders and skipped entries hold the figure down:
    // 9 files from 10 entries show 90%.
    return std::to_string(roundHalfUp(unpackFraction(written, entries) * 100)) + "% of asset files installed.";
}

namespace {

// The same set that ECMAScript's escape() leaves alone. "%" is not in it, so a literal one becomes
// "%25" and cannot be mistaken for an escape.
bool keptAsIs(unsigned c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@' || c == '*'
        || c == '_' || c == '+' || c == '-' || c == '.' || c == '/';
}

// The code point of the UTF-8 sequence at `i`, and its length; a length of 0 for a byte that
// does not start a well-formed sequence.
std::pair<char32_t, std::size_t> decodeUtf8(std::string_view s, std::size_t i)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    // The leading bits give the length: 110 means 2, 1110 means 3, 11110 means 4. A stray
    // continuation byte (10) gives 0.
    std::size_t length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > s.size())
        return { 0, 0 };
    if (length == 1)
        return { b, 1 };
    // Strips the length bits: for C3 A9 the mask is 0x1F, leaving 3, and the loop then makes (3 <<
    // 6) | 0x29 = 0xE9.
    char32_t cp = b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return { 0, 0 };
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length, to refuse overlong forms: C0 AF would decode to "/", which is below the
    // 0x80 a two-byte sequence must reach. Surrogates are refused as well.
    static constexpr char32_t kSmallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return { 0, 0 };
    return { cp, length };
}

void appendHex(std::string& out, unsigned value, int digits)
{
    // Room for seven digits and the terminator; `digits` is a minimum width, not a limit.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    out += buffer;
}

}

std::string escapeFileName(std::string_view name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        auto [cp, length] = decodeUtf8(name, i);
        if (length == 0) {
            out += '%';
            appendHex(out, static_cast<unsigned char>(name[i]), 2);
            // Only one byte is skipped, so decoding resumes right after it: E2 followed by "A"
            // gives "%E2A".
            ++i;
            continue;
        }
        i += length;
        if (cp < 0x80 && keptAsIs(cp)) {
            out += char(cp);
        } else if (cp <= 0xFF) {
            out += '%';
            // The character's code is written, not its UTF-8 bytes: é gives "%E9".
            appendHex(out, cp, 2);
        } else if (cp <= 0xFFFF) {
            out += "%u";
            appendHex(out, cp, 4);
        } else {
            // U+1F600 leaves 0xF600, whose upper and lower ten bits give "%uD83D%uDE00".
            char32_t v = cp - 0x10000;
            out += "%u";
            appendHex(out, 0xD800 + (v >> 10), 4);
            out += "%u";
            appendHex(out, 0xDC00 + (v & 0x3FF), 4);
        }
    }
    return out;
}

std::optional<std::int32_t> parseSizeReply(std::string_view reply)
{
    if (reply.find("ZIPSIZE=") == std::string_view::npos)
        return std::nullopt;
    // The search cannot fail, as "ZIPSIZE=" itself holds a "=". An earlier one wins, though: "a=1
    // ZIPSIZE=5" leaves "1 ZIPSIZE=5", which gives 0.
    std::string number(reply.substr(reply.find('=') + 1));
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t begin = 0, end = number.size();
    while (begin < end && isSpace(number[begin]))
        ++begin;
    while (end > begin && isSpace(number[end - 1]))
        --end;
    // A plain decimal only: an optional sign, digits, and a fraction after a point.
    std::size_t i = begin;
    // The form is checked by hand because strtod would also take exponents, hexadecimal, "inf" and
    // trailing text.
    if (i < end && (number[i] == '+' || number[i] == '-'))
        ++i;
    std::size_t digitsBefore = 0, digitsAfter = 0;
    while (i < end && std::isdigit(static_cast<unsigned char>(number[i])))
        ++i, ++digitsBefore;
    if (i < end && number[i] == '.') {
        ++i;
        while (i < end && std::isdigit(static_cast<unsigned char>(number[i])))
            ++i, ++digitsAfter;
    }
    if (i != end || digitsBefore + digitsAfter == 0)
        return 0;
    double value = std::trunc(std::strtod(number.c_str() + begin, nullptr));
    // Tested before the cast, which is undefined out of range. The fraction is already gone, so
    // 2147483647.9 still passes.
    if (!std::isfinite(value) || value < -2147483648.0 || value > 2147483647.0)
        return 0;
    return static_cast<std::int32_t>(value);
}

namespace {
bool isSeparator(char c) { return c == '/' || c == '\\'; }
}

EntryPlace splitEntryName(std::string_view name)
{
    EntryPlace place { "", std::string(name) };
    // The first dot of the whole name, not of its last component: "a/b.c/d.txt" splits into "a/"
    // and "b.c/d.txt".
    std::size_t dot = name.find('.');
    if (name.find_first_of("/\\") != std::string_view::npos && dot != std::string_view::npos) {
        // The test comes before the decrement, so the last index tried is 1, and a dot at index 0
        // skips the loop.
        for (std::size_t i = dot; i-- > 1;) {
            if (isSeparator(name[i])) {
                place.folder = std::string(name.substr(0, i + 1));
                place.file = std::string(name.substr(i + 1));
                break;
            }
        }
    }
    if (place.folder.empty() && place.file.size() > 1 && place.file.find('.') == std::string::npos) {
        place.folder = std::move(place.file);
        // A moved-from string has no specified content, so it is cleared explicitly.
        place.file.clear();
    }
    return place;
}

bool isSafeEntryPart(std::string_view part)
{
    if (!part.empty() && isSeparator(part.front()))
        return false;
    std::size_t start = 0;
    // The bound is inclusive so that an empty part, or the end after a trailing separator, is
    // handled as an empty component, which passes.
    while (start <= part.size()) {
        std::size_t end = start;
        while (end < part.size() && !isSeparator(part[end]))
            ++end;
        std::string_view component = part.substr(start, end - start);
        // Whole components are compared, so "a..b" passes while "a/../b" does not.
        if (component == "..")
            return false;
        for (char c : component)
            if (c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                return false;
        start = end + 1;
    }
    return true;
}

std::string printableName(std::string_view name)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        switch (c) {
        // Doubling the backslash keeps a name that really contains "\n" as two characters distinct
        // from an escaped line feed.
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Bytes from 0x80 up pass unchanged, which keeps UTF-8 names readable.
            if (u < 0x20 || u == 0x7F) {
                out += "\\x";
                out += kHex[u >> 4];
                out += kHex[u & 0xF];
            } else {
                out += c;
            }
        }
    }
    return out;
}

} // namespace vk::assetdownloader
