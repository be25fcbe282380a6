#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vk {

// The file operations of the learner records store. Each reports its outcome; the store decides
// what a failure means and says so in one line.

enum class FileState {
    Missing, // No such file: it holds no records.
    Read, // The whole content was read.
    Unreadable, // The file is there but could not be opened or read; its content is unknown.
};

struct FileContent {
    FileState state = FileState::Missing;
    std::vector<std::uint8_t> bytes;
    int error = 0; // errno of the failure, for Unreadable.
};

FileContent readWholeFile(const std::filesystem::path& path);

// Replaces (or creates) `path` with `bytes` so that a crash at any moment leaves either the old
// file or the new one: the bytes go to a temporary file in the same folder, which is flushed to
// storage, renamed over the old file, and the folder is flushed too. Answers errno, 0 on success.
int replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Deletes `path` when it exists and flushes its folder. Answers errno, 0 on success or when the
// file did not exist.
int deleteFile(const std::filesystem::path& path);

// Keeps `bytes` beside `path` under a name that a person can find ("<name>.damaged-<UTC time>",
// with a counter when that name is taken), written as safely as replaceFile. Answers the copy's
// path, or nothing when it could not be written.
std::optional<std::filesystem::path> keepDamagedCopy(
    const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}
