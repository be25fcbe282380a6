/*
 * Runs HTTP requests on worker threads and brings the results back to the event loop, where the
 * request object sends its events. Starting a request abandons the one before it, fills a shared
 * job and hands it to a process-wide set of threads that run the blocking libcurl transfer. The
 * worker posts progress and an outcome as closures, which check that the owner still exists and
 * then that the generation number matches. That number goes up with every close or start, so late
 * results of an abandoned transfer are dropped without waiting for its thread.
 */
#include "platform/Http.h"

#include "platform/Log.h"
#include "platform/Runtime.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <list>
#include <mutex>
#include <thread>

namespace platform {

HttpStatusEvent::HttpStatusEvent(std::string type, int status)
    : Event(std::move(type))
    , m_status(status)
{
}

HttpStatusEvent::~HttpStatusEvent() = default;

std::string formEncode(const FormFields& fields)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    auto encode = [&](const std::string& s) {
        // Bytes are taken as unsigned so that those from 0x80 up give a valid index into kHex. "a
        // b&c" becomes "a+b%26c": '&' is 0x26, so its high half gives '2' and its low half '6'.
        for (unsigned char c : s) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
                || c == '_' || c == '~') {
                out += char(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
    };
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += '&';
        encode(fields[i].first);
        out += '=';
        encode(fields[i].second);
    }
    return out;
}

// What the worker thread and the request share. The worker owns the transfer; the loop only
// reads what is posted to it.
struct HttpRequest::Job {
    // Set from the loop or at exit and read by the worker, hence atomic; it asks the transfer to
    // stop and does not wait for it.
    std::atomic<bool> cancelled { false };
    std::atomic<bool> done { false };
    std::string url;
    bool isPost = false;
    std::string body;
    HttpTimeouts timeouts;
    std::size_t maxBytes = 0;
    std::weak_ptr<const void> owner;
    HttpRequest* request = nullptr;
    std::uint64_t generation = 0;

    // Worker side only.
    std::vector<std::uint8_t> data;
    bool tooLong = false;
    std::chrono::steady_clock::time_point lastProgress;
    // -1 differs from any byte count, so even an empty successful reply gets its final progress
    // post.
    double postedLoaded = -1;

    void deliverProgress(double loaded, double total)
    {
        Runtime::postToCurrent([owner = owner, request = request, generation = generation, loaded, total] {
            if (!owner.expired())
                request->progress(generation, loaded, total);
        });
    }
    // Moves the reply out of the job to spare a copy of a large download, so it is called once per
    // job, after the last use of data.
    void deliverOutcome(int status, std::string error)
    {
        Runtime::postToCurrent([owner = owner, request = request, generation = generation, status,
                                   data = std::move(data), error = std::move(error)]() mutable {
            if (!owner.expired())
                request->finish(generation, status, std::move(data), std::move(error));
        });
    }
};

namespace {
constexpr std::size_t kMaxGetBytes = std::size_t(512) << 20;
constexpr std::size_t kMaxPostBytes = std::size_t(1) << 20;
constexpr auto kProgressEvery = std::chrono::milliseconds(50);

// Worker threads are joined, not left to run: a detached one could still be inside libcurl
// while the process tears it down. Finished ones are joined when the next one starts, and
// the rest at exit, after being told to stop.
class Workers {
public:
    // Every job is told to stop before the first join, so the transfers wind down together instead
    // of one after another. Holding the mutex while joining does not deadlock, because the workers
    // do not take it.
    ~Workers()
    {
        std::lock_guard lock(m_mutex);
        for (auto& w : m_threads)
            w.job->cancelled = true;
        for (auto& w : m_threads)
            w.thread.join();
    }
    void start(std::shared_ptr<HttpRequest::Job> job, void (*run)(HttpRequest::Job&))
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            if (it->job->done) {
                it->thread.join();
                it = m_threads.erase(it);
            } else {
                ++it;
            }
        }
        m_threads.push_back({ job, std::thread([job, run] { run(*job); }) });
    }
    // Checks at least once, even with a timeout of 0. Cancelled transfers count as busy until
    // their thread is done. Since done is set after the outcome is posted, true means posted, not
    // yet delivered by the loop.
    bool waitIdle(std::chrono::milliseconds timeout)
    {
        auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            {
                std::lock_guard lock(m_mutex);
                if (std::all_of(m_threads.begin(), m_threads.end(), [](auto& w) { return w.job->done.load(); }))
                    return true;
            }
            if (std::chrono::steady_clock::now() >= until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

private:
    struct Worker {
        std::shared_ptr<HttpRequest::Job> job;
        std::thread thread;
    };
    std::mutex m_mutex;
    std::list<Worker> m_threads;
};

Workers& workers()
{
    static Workers w;
    return w;
}

bool isWebAddress(const std::string& url)
{
    auto lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

void postProgress(HttpRequest::Job& job, double total, bool force)
{
    auto now = std::chrono::steady_clock::now();
    double loaded = double(job.data.size());
    // An unchanged count is not posted even when forced, so the final call does not repeat what
    // the last chunk already reported.
    if (loaded == job.postedLoaded || (!force && now - job.lastProgress < kProgressEvery))
        return;
    job.lastProgress = now;
    job.postedLoaded = loaded;
    job.deliverProgress(loaded, total);
}

double contentLength(CURL* curl)
{
    curl_off_t length = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length > 0 ? double(length) : 0;
}

struct Transfer {
    HttpRequest::Job* job;
    CURL* curl;
};

size_t onBody(char* bytes, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t.job->cancelled)
        return 0;
    // The room left is found by subtraction, with the size capped first, so the unsigned sum
    // cannot wrap around. With a limit of 100 and 90 bytes held, 10 more fit and 11 set tooLong.
    // Returning 0 makes libcurl end the transfer.
    if (n > t.job->maxBytes - std::min(t.job->maxBytes, t.job->data.size())) {
        t.job->tooLong = true;
        return 0;
    }
    t.job->data.insert(t.job->data.end(), bytes, bytes + n);
    postProgress(*t.job, contentLength(t.curl), false);
    return n;
}

// libcurl calls this even while no data flows, so a cancelled request also stops during a stall; a
// non-zero result aborts the transfer.
int onTick(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer*>(user)->job->cancelled ? 1 : 0;
}

void run(HttpRequest::Job& job)
{
    CURL* curl = curl_easy_init();
    int status = 0;
    std::string error;
    if (!curl) {
        error = "the network library does not start";
    } else {
        Transfer t { &job, curl };
        char message[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "vum/1");
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(job.timeouts.connectMs));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(job.timeouts.totalMs));
        if (job.timeouts.lowSpeedMs > 0) {
            // A limit or time of 0 would switch the check off, so both are at least 1. The time is
            // rounded up to whole seconds: 1500 ms becomes 2 and 200 ms becomes 1.
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, long(job.timeouts.lowSpeedBytesPerSecond)));
            curl_easy_setopt(
                curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, long(std::ceil(job.timeouts.lowSpeedMs / 1000))));
        }
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onTick);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        if (job.isPost) {
            // POSTFIELDS keeps the pointer without copying, so job.body must stay unchanged until
            // the transfer ends.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(job.body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.c_str());
        }
        CURLcode code = curl_easy_perform(curl);
        long response = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
        status = int(response);
        if (code == CURLE_OK && status < 400)
            postProgress(job, contentLength(curl), true);
        // Checked first because a reply cut short by onBody also ends with a libcurl error, which
        // would hide the real reason.
        if (job.tooLong)
            error = "the reply is longer than " + std::to_string(job.maxBytes) + " bytes";
        else if (code != CURLE_OK)
            error = message[0] ? message : curl_easy_strerror(code);
        else if (status >= 400)
            error = "HTTP " + std::to_string(status);
        curl_easy_cleanup(curl);
    }
    if (!job.cancelled)
        job.deliverOutcome(status, std::move(error));
    job.done = true;
}
}

HttpRequest::HttpRequest() = default;

bool HttpRequest::waitIdle(int timeoutMs) { return workers().waitIdle(std::chrono::milliseconds(timeoutMs)); }

HttpRequest::~HttpRequest() { close(); }

void HttpRequest::setTimeouts(const HttpTimeouts& timeouts)
{
    m_timeouts = timeouts;
    m_customTimeouts = true;
}

void HttpRequest::post(const std::string& url, const FormFields& fields) { start(url, true, formEncode(fields)); }

void HttpRequest::get(const std::string& url) { start(url, false, {}); }

// Does not wait for the worker, which notices the flag by itself. The URL, status and data of the
// last reply stay readable until the next start.
void HttpRequest::close()
{
    ++m_generation;
    if (m_job)
        m_job->cancelled = true;
    m_job.reset();
    m_busy = false;
}

void HttpRequest::start(const std::string& url, bool isPost, std::string body)
{
    close();
    m_url = url;
    m_status = 0;
    m_data.clear();
    m_loaded = m_total = 0;
    m_busy = true;
    std::uint64_t generation = m_generation;
    if (!isWebAddress(url)) {
        // Reported through the loop, so the caller gets its IO_ERROR after get or post has
        // returned, as with a real transfer. Status 0 keeps HTTP_STATUS from being sent.
        Runtime::instance().callLater(
            0, [this, generation] { finish(generation, 0, {}, "not a web address: " + m_url); }, lifetime());
        return;
    }
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto job = std::make_shared<Job>();
    job->url = url;
    job->isPost = isPost;
    job->body = std::move(body);
    job->timeouts = m_customTimeouts ? m_timeouts : isPost ? HttpTimeouts::forPost() : HttpTimeouts::forGet();
    job->maxBytes = m_maxBytes ? m_maxBytes : isPost ? kMaxPostBytes : kMaxGetBytes;
    job->owner = lifetime();
    job->request = this;
    job->generation = generation;
    m_job = job;
    workers().start(job, run);
}

void HttpRequest::progress(std::uint64_t generation, double loaded, double total)
{
    if (generation != m_generation)
        return;
    m_loaded = loaded;
    m_total = total;
    dispatchEvent(ProgressEvent(ProgressEvent::PROGRESS, loaded, total));
}

void HttpRequest::finish(std::uint64_t generation, int status, std::vector<std::uint8_t> data, std::string error)
{
    if (generation != m_generation)
        return;
    // The state is settled before the events go out, so a listener sees an idle request and can
    // start the next one.
    m_job.reset();
    m_busy = false;
    m_status = status;
    if (status > 0) {
        dispatchEvent(HttpStatusEvent(HttpStatusEvent::HTTP_STATUS, status));
        // A listener may have closed this request or started another one.
        if (generation != m_generation)
            return;
    }
    // A 404 sends HTTP_STATUS with 404, then IO_ERROR with "HTTP 404"; data() stays empty, because
    // start cleared it and the reply's body is not kept.
    if (!error.empty()) {
        platform::logf("http: %s: %s", m_url.c_str(), error.c_str());
        dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, error));
        return;
    }
    m_data = std::move(data);
    m_loaded = double(m_data.size());
    dispatchEvent(Event(Event::COMPLETE));
}

} // namespace platform
