#pragma once

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Export.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The status code of an HTTP reply, sent as soon as the reply is in and before COMPLETE or
// IO_ERROR.
class VK_API HttpStatusEvent : public Event {
public:
    static constexpr const char* HTTP_STATUS = "httpStatus";

    HttpStatusEvent(std::string type, int status);
    ~HttpStatusEvent() override;
    int status() const { return m_status; }

private:
    int m_status;
};

// How long a request may take. A connection must stand within `connectMs`; the whole request must
// be done within `totalMs` (0: no limit), and a transfer that moves fewer than
// `lowSpeedBytesPerSecond` for `lowSpeedMs` (0: no check; counted in whole seconds) is given up.
struct HttpTimeouts {
    double connectMs = 15000;
    double totalMs = 0;
    double lowSpeedBytesPerSecond = 0;
    double lowSpeedMs = 0;

    // A form POST with a short text reply: at most 30 s in all.
    static HttpTimeouts forPost() { return { 15000, 30000, 0, 0 }; }
    // A download of any length: no limit on the whole, but stalled for 30 s is too long.
    static HttpTimeouts forGet() { return { 15000, 0, 100, 30000 }; }
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

// "name=value&..." with names and values in the form encoding: letters, digits and "-._~" stay,
// a space becomes "+", every other byte "%XX".
VK_API std::string formEncode(const FormFields& fields);

// One HTTP request at a time, run by libcurl on a worker thread, its outcome sent on the loop:
// PROGRESS (ProgressEvent) while the reply comes in, HTTP_STATUS (HttpStatusEvent) once its status
// is known, then COMPLETE with the reply in data() and text(), or IO_ERROR (ErrorEvent) with a
// reason: a transport failure, a time-out, a status of 400 or more ("HTTP 404"), or an address
// that is not http or https. Certificates are verified; redirects are followed (http and https
// only). A new request, close() or the end of this object abandons the one under way: none of its
// events arrive afterwards.
class VK_API HttpRequest : public EventDispatcher {
public:
    HttpRequest();
    ~HttpRequest() override;

    // Sends `fields` form-encoded and reads the reply as text.
    void post(const std::string& url, const FormFields& fields);
    // Reads the reply as bytes.
    void get(const std::string& url);
    void close();
    // Blocks until every transfer under way has reported (or `timeoutMs` has passed); for runs on
    // the manual clock, where time must not move on while an answer is still on the wire.
    static bool waitIdle(int timeoutMs);

    bool busy() const { return m_busy; }
    const std::string& url() const { return m_url; }
    // The status of the last reply; 0 before one has come.
    int status() const { return m_status; }
    const std::vector<std::uint8_t>& data() const { return m_data; }
    // The reply's bytes, taken over by the caller (data() is empty afterwards): a large download
    // is then held once, not twice.
    std::vector<std::uint8_t> takeData() { return std::exchange(m_data, {}); }
    std::string text() const { return std::string(m_data.begin(), m_data.end()); }
    double bytesLoaded() const { return m_loaded; }
    // 0 while the server has not said how long its reply is.
    double bytesTotal() const { return m_total; }

    // For the requests that follow; unset, each method takes its own (HttpTimeouts::forPost,
    // forGet).
    void setTimeouts(const HttpTimeouts& timeouts);
    // A longer reply is given up with IO_ERROR (512 MiB for GET and 1 MiB for POST unless set).
    void setMaxBytes(std::size_t bytes) { m_maxBytes = bytes; }

    struct Job;

private:
    void start(const std::string& url, bool isPost, std::string body);
    void finish(std::uint64_t generation, int status, std::vector<std::uint8_t> data, std::string error);
    void progress(std::uint64_t generation, double loaded, double total);

    std::string m_url;
    bool m_busy = false;
    int m_status = 0;
    std::vector<std::uint8_t> m_data;
    double m_loaded = 0;
    double m_total = 0;
    bool m_customTimeouts = false;
    HttpTimeouts m_timeouts;
    std::size_t m_maxBytes = 0;
    std::uint64_t m_generation = 0;
    std::shared_ptr<Job> m_job;
};

} // namespace platform
