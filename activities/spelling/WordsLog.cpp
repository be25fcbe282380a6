/*
 * Turns UTF-8 text into single-byte Latin-1 and writes it to a named file in the learner-data
 * folder. A bad file name or a failed write is reported and returned as false.
 */
#include "activities/spelling/WordsLog.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "vk/StudentDatabase.h"

#include <cstdio>
#include <string>

namespace spelling {

namespace {

// Separators and the dot names are refused because the name is resolved against the data folder
// and could otherwise lead out of it.
bool isPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
        && name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}

std::string toLatin1(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += char(lead);
            ++i;
            continue;
        }
        // Zero marks a byte that cannot start a sequence, such as a stray continuation byte.
        std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool whole = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        // Skipping one byte, not the supposed length, lets a good character right after a broken
        // sequence still be read.
        if (!whole) {
            out += '?';
            ++i;
            continue;
        }
        // The lead byte gives the top bits and each following byte six more: C3 AB gives 3, then 3
        // * 64 + 0x2B = 0xEB, written as one byte.
        char32_t code = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += code <= 0xFF ? char(code) : '?';
        i += length;
    }
    return out;
}

bool logdata(std::string_view filename, std::string_view data)
{
    if (!isPlainFileName(filename)) {
        std::fprintf(
            stderr, "spelling: refusing to write the log to \"%.*s\"\n", int(filename.size()), filename.data());
        return false;
    }
    platform::File file
        = platform::File::documentsDirectory().resolvePath(vk::StudentDatabase::storedir).resolvePath(filename);
    if (!file.writeText(toLatin1(data))) {
        platform::logf("spelling: cannot write %s", file.nativePath().c_str());
        return false;
    }
    return true;
}

} // namespace spelling
