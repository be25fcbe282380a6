#pragma once

#include "platform/Export.h"

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

// The debug output: one line per event worth knowing about (a file that could not be read, a
// module refused, an archive entry skipped). Lines go to the standard error stream unless a sink
// is set; tests set one to see what was said.
namespace platform {

using LogSink = std::function<void(std::string_view line)>;

// Says one line (without its line end).
VK_API void log(std::string_view line);
// Says one line made from a printf format.
VK_API void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Sends every line to `sink` from now on (null: back to the standard error stream) and returns
// the sink that was set before.
VK_API LogSink setLogSink(LogSink sink);

// A line built with <<, said when the expression ends: `LogLine() << "zip: " << name;`.
class VK_API LogLine {
public:
    LogLine() = default;
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;
    ~LogLine();

    template <class T> LogLine& operator<<(const T& value)
    {
        m_text << value;
        return *this;
    }

private:
    std::ostringstream m_text;
};

} // namespace platform
