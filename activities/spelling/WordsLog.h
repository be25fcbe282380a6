#pragma once

#include <string>
#include <string_view>

namespace spelling {

// The file that holds the five words of the last game started.
inline constexpr const char* kWordsLogFile = "spelling_words.txt";

// The text as ISO-8859-1 bytes: every character up to U+00FF as its one byte, every other one
// (and every byte that does not belong to a UTF-8 sequence) as "?".
std::string toLatin1(std::string_view utf8);

// Writes `data` as ISO-8859-1 into `filename` in the learner-data folder ("sotrel") of the
// documents folder, replacing what was there. `filename` must be a plain file name. False, with
// one line on stderr, when it cannot be written; nothing of the game depends on the log.
bool logdata(std::string_view filename, std::string_view data);

} // namespace spelling
