#pragma once

#include "platform/Export.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The rules of the content installer that depend on nothing but their input: the texts its
// panel shows, the size query's field and reply, and how an archive entry's name is split and
// checked before anything is written for it.
namespace vk::assetdownloader {

// Halves go up: 12.5 gives 13.
VK_API long long roundHalfUp(double value);

// A byte count as the progress shows it: below 1024 × 1024 bytes the whole number of KB
// ("1024KB" for 1,048,575), from there on the MB with one decimal ("1.0MB").
VK_API std::string sizeText(std::uint64_t bytes);

// "25% complete", a carriage return, then "512KB of 2.0MB". A total of 0 (a server that gave no
// length) shows the bytes received so far: "0% complete", a carriage return, "512KB received".
VK_API std::string downloadProgressText(std::uint64_t loaded, std::uint64_t total);
// The share of the download for the bar, 0 to 1 (0 when the total is unknown).
VK_API double downloadFraction(std::uint64_t loaded, std::uint64_t total);

// "90% of asset files installed."; an archive without entries is wholly installed.
VK_API std::string unpackProgressText(std::size_t written, std::size_t entries);
VK_API double unpackFraction(std::size_t written, std::size_t entries);

// The archive's name as the size query sends it: ASCII letters, digits and "@*_+-./" stay, any
// other character becomes "%XX", or "%uXXXX" above code 255 (characters beyond U+FFFF as their
// two UTF-16 halves). Bytes that are not UTF-8 are escaped one by one as "%XX".
VK_API std::string escapeFileName(std::string_view name);

// The number in a size-query reply, or nothing when the reply holds no "ZIPSIZE=". The number is
// the text from just after the first "=" of the whole reply to its end, read as a decimal with
// white space around it allowed and a fraction cut off; a text that is no number, or a number
// outside the 32-bit range, gives 0.
VK_API std::optional<std::int32_t> parseSizeReply(std::string_view reply);

// An archive entry's name split into the folder it goes to and the file written in it, both
// relative to the content folder and still with the archive's separators ("/" or "\").
struct EntryPlace {
    std::string folder;
    std::string file;
};

// The folder part ends at the nearest separator (at the name's second character or later) to the
// left of the name's first "."; without such a separator, or without any separator at all, the
// whole name is the file part. A name left whole whose file part has more than one character and
// no "." names a folder: it becomes the folder part, and the file part is empty.
VK_API EntryPlace splitEntryName(std::string_view name);

// An entry's name as a log line may show it, so that a name cannot forge or hide a line: a line
// feed as \n, a carriage return as \r, a tab as \t, other control characters as \x1b and the
// like, and the backslash and the double quote as \\ and \".
VK_API std::string printableName(std::string_view name);

// Whether a part of an entry's name stays inside the content folder wherever the archive was
// made: it must not begin with a separator, and no component of it (split at "/" and "\") may be
// "..", hold a ":" (a drive letter or a stream name) or a control character.
VK_API bool isSafeEntryPart(std::string_view part);

} // namespace vk::assetdownloader
