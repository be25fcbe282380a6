/*
 * Sends each line to the installed sink, or to stderr without one, holding one mutex throughout,
 * so lines from different threads come one at a time and a sink must not log itself.
 */
#include "platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

// Loader threads log too, so the sink is guarded.
std::mutex& sinkMutex()
{
    static std::mutex m;
    return m;
}

LogSink& currentSink()
{
    static LogSink sink;
    return sink;
}

} // namespace

void log(std::string_view line)
{
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        currentSink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

void logf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Measuring uses up `args`, so the second pass needs its own copy.
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (n > 0) {
        // Room for the terminating null: "abc" gives n = 3, 4 bytes, then 3 again.
        text.resize(std::size_t(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(std::size_t(n));
    }
    va_end(again);
    log(text);
}

LogSink setLogSink(LogSink sink)
{
    std::lock_guard lock(sinkMutex());
    LogSink before = std::move(currentSink());
    currentSink() = std::move(sink);
    return before;
}

LogLine::~LogLine() { log(m_text.str()); }

} // namespace platform
