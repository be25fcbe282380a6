#pragma once

#include "platform/ByteArray.h"
#include "platform/EventDispatcher.h"
#include "platform/Export.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The two folders the system knows. Each is a setting: set in code (the shell, a test), else taken
// from VUM_APP_DIR / VUM_DOCUMENTS_DIR, else a default. The application folder defaults to the one
// the build laid out, or the executable's folder when that is gone; the documents folder to
// $XDG_DATA_HOME/vum, or ~/.local/share/vum.
VK_API std::string applicationDirectoryPath();
VK_API std::string documentsDirectoryPath();
// An empty path goes back to the environment and the default.
VK_API void setApplicationDirectoryPath(std::string path);
VK_API void setDocumentsDirectoryPath(std::string path);

// Takes "--app-dir PATH", "--app-dir=PATH", "--documents-dir PATH" and "--documents-dir=PATH" out
// of the command line and applies them; the other arguments come back in order, the program name
// first. A flag without its value is reported on stderr and ignored.
VK_API std::vector<std::string> applyFolderArguments(int argc, const char* const* argv);

// A path on the local file system. A value: cheap to copy, touching the disk only when asked.
// Paths are absolute and lexically normal ("a/./b/../c" is "a/c"); a default-made File is empty
// and names nothing.
class VK_API File {
public:
    File() = default;
    // A relative path is taken from the current working folder; a "file://" address is accepted.
    explicit File(std::string_view path);

    static File applicationDirectory();
    static File documentsDirectory();

    // The path below this one; an absolute `path` stands for itself. Both "/" and nothing else
    // separate; ".." steps up. Callers that take names from outside check them first.
    File resolvePath(std::string_view path) const;
    File parent() const;

    bool empty() const { return m_path.empty(); }
    const std::string& nativePath() const { return m_path; }
    // "file://" followed by the path, with characters outside the unreserved set %-escaped.
    std::string url() const;
    // The last component ("woord.mp3"), and its extension without the dot ("mp3", or "").
    std::string name() const;
    std::string extension() const;

    bool exists() const;
    bool isDirectory() const;
    // The size of a regular file; nothing for a folder, a missing file or a failure.
    std::optional<std::uint64_t> size() const;

    // Creates the folder and any missing parents; true when it is a folder afterwards.
    bool createDirectory() const;
    // Removes a file (not a folder); false when there was none or it could not be removed.
    bool deleteFile() const;
    // Removes a folder; with `deleteContents` also everything in it, else only an empty one.
    bool deleteDirectory(bool deleteContents = false) const;
    // The names in a folder, sorted; empty for anything else.
    std::vector<File> listDirectory() const;

    // The whole content of a regular file; nothing when it is missing or cannot be read.
    std::optional<ByteArray> readAll() const;
    std::optional<std::string> readText() const;
    // Replaces the file with `bytes` through a temporary file in the same folder and a rename, so
    // that a reader sees the old content or the new, never a part; missing folders are made.
    // False on any failure, and the old content is then left as it was.
    bool writeAll(std::span<const std::uint8_t> bytes) const;
    bool writeAll(const ByteArray& bytes) const { return writeAll(bytes.span()); }
    bool writeText(std::string_view text) const;
    // Takes the bytes of a file chunk by chunk; false stops the write.
    using ChunkSink = std::function<bool(std::span<const std::uint8_t> chunk)>;
    // Replaces the file the same way with what `produce` hands its sink, chunk by chunk, so that
    // no more than a chunk need be held at a time. False when `produce` answers false or a chunk
    // cannot be written; the old content is then left as it was (and only a failure to write is
    // logged: `produce` says for itself why it gave up).
    // With `Sync::Later` the new content is not waited for on the disk before it is put in
    // place: for many files written in a row, after which syncFileSystem() waits for them all.
    enum class Sync { EachFile, Later };
    bool writeChunks(const std::function<bool(const ChunkSink& sink)>& produce, Sync sync = Sync::EachFile) const;
    // Waits until everything written to the file system this file or folder is on (or would be
    // on) has reached the disk; false when that cannot be told.
    bool syncFileSystem() const;
    // Copies this file to `destination` the same way (temporary file, then rename). An existing
    // destination is replaced only with `overwrite`.
    bool copyTo(const File& destination, bool overwrite = false) const;

    friend bool operator==(const File& a, const File& b) { return a.m_path == b.m_path; }

private:
    std::string m_path;
};

// Copies a file on a worker thread, the same way as `File::copyTo`, and reports on the main loop:
// "complete" (Event::COMPLETE) once the copy is in place, or "ioError" (ErrorEvent::IO_ERROR) with
// the reason. A copy that is cancelled, or whose FileCopy is destroyed, stops at its next block,
// leaves the destination as it was and reports nothing.
class VK_API FileCopy : public EventDispatcher {
public:
    FileCopy();
    ~FileCopy() override;

    // A copy already under way is cancelled first.
    void start(const File& source, const File& destination, bool overwrite = false);
    void cancel();
    bool running() const { return m_running; }

private:
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::uint64_t m_generation = 0;
    bool m_running = false;
};

} // namespace platform
