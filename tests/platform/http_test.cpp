/*
 * Tests HttpRequest against a small HTTP server that runs in a thread of the test process, so no
 * outside network is needed. A test gives the server its routes, starts a request and pumps the
 * runtime loop until the request has ended. The request's events arrive through that loop and are
 * written to a log as short strings, which the test compares with what it expects. The server
 * thread and the test share the list of received requests, guarded by a mutex, and an atomic stop
 * flag. Whatever a route captures by reference must outlive the server.
 */
#include "platform/Http.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace platform;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using SteadyClock = std::chrono::steady_clock;

// An HTTP server of the test's own on 127.0.0.1, on a free port, one connection at a time. It
// answers by path (the query is ignored) and stops by itself after a while, so that a test that
// goes wrong cannot leave it running.
class TinyServer {
public:
    struct Request {
        std::string method, path, body;
    };
    using Route = std::function<void(TinyServer&, int fd, const Request&)>;

    // The thread starts last, once the socket is listening and the port is known, because it uses
    // the socket at once.
    explicit TinyServer(std::map<std::string, Route> routes)
        : m_routes(std::move(routes))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, which lets the system choose a free one. getsockname then reads back
        // which it was.
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // A fatal assertion cannot be used in a constructor, so a failure is only recorded here
        // and the constructor goes on.
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(m_listen, 8) != 0
            || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            ADD_FAILURE() << "the test server does not start";
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // The order matters: the thread must have ended before its listening socket is closed. Its
    // loops wait at most 50 ms at a time and then look at the flag, so the join is short unless a
    // route runs on without asking stopping().
    ~TinyServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // The flag is for the normal end and the deadline for a test that hangs. Routes with long
    // loops should ask this too.
    bool stopping() const { return m_stop || SteadyClock::now() > m_deadline; }
    // Returns a copy made under the lock, so the caller can read it while the server goes on
    // adding.
    std::vector<Request> received()
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

    // The system may take only part of the bytes, so this goes on from where it stopped.
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise the signal would
    // end the whole test program. False means that the client has gone.
    static bool send(int fd, const std::string& bytes)
    {
        for (size_t at = 0; at < bytes.size();) {
            ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            at += size_t(n);
        }
        return true;
    }
    // Extra headers must each end in "\r\n", since the blank line that closes the head is added
    // right after them.
    static void reply(int fd, int status, const std::string& body, const std::string& headers = "")
    {
        send(fd,
            "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size())
                + "\r\nConnection: close\r\n" + headers + "\r\n" + body);
    }
    // Holds the connection open without a word until the client gives up.
    void waitForClientToLeave(int fd)
    {
        char c;
        while (!stopping()) {
            pollfd p { fd, POLLIN, 0 };
            // A result of 0 means that the client closed the connection, and a negative one that
            // it broke. Bytes that still arrive are read and dropped.
            if (::poll(&p, 1, 50) > 0 && ::recv(fd, &c, 1, 0) <= 0)
                return;
        }
    }

private:
    // Requests are handled on this one thread, so a route that takes long keeps the next
    // connection waiting.
    void serve()
    {
        while (!stopping()) {
            pollfd p { m_listen, POLLIN, 0 };
            // The short wait is what lets the loop notice stopping() while nobody connects.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            handle(fd);
            ::close(fd);
        }
    }
    // Collects one request, which may come in several pieces, records it and answers it. A
    // connection that closes early, does not start with a capital letter or grows past 65536 bytes
    // is dropped without a record or a reply.
    void handle(int fd)
    {
        std::string in;
        auto until = SteadyClock::now() + 2s;
        size_t headerEnd = std::string::npos;
        size_t bodyLength = 0;
        while (SteadyClock::now() < until && !stopping()) {
            pollfd p { fd, POLLIN, 0 };
            if (::poll(&p, 1, 50) <= 0)
                continue;
            char buf[4096];
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                return;
            in.append(buf, size_t(n));
            // Only plain HTTP is spoken here; a TLS greeting is turned away at once.
            if (!std::isupper(static_cast<unsigned char>(in[0])) || in.size() > 65536)
                return;
            // The whole buffer is searched each time, so a blank line split over two reads is
            // still found. Once found, the position and the body length are fixed.
            if (headerEnd == std::string::npos && (headerEnd = in.find("\r\n\r\n")) != std::string::npos) {
                auto at = in.find("Content-Length: ");
                // The number begins 16 characters on, after the header name, colon and space.
                // Without that header the body counts as empty.
                if (at != std::string::npos && at < headerEnd)
                    bodyLength = std::strtoul(in.c_str() + at + 16, nullptr, 10);
            }
            // The 4 is the length of the blank line's "\r\n\r\n". With a head of 100 bytes and a
            // body of 7, the request is whole at 111.
            if (headerEnd != std::string::npos && in.size() >= headerEnd + 4 + bodyLength)
                break;
        }
        if (headerEnd == std::string::npos)
            return;
        Request r;
        // For "POST /size HTTP/1.1" the spaces are at 4 and 10, so the method is the first 4
        // characters and the path the 5 from position 5.
        auto sp1 = in.find(' '), sp2 = in.find(' ', sp1 + 1);
        r.method = in.substr(0, sp1);
        r.path = in.substr(sp1 + 1, sp2 - sp1 - 1);
        // Without a question mark find gives npos, and the path stays whole.
        r.path = r.path.substr(0, r.path.find('?'));
        r.body = in.substr(headerEnd + 4, bodyLength);
        {
            // Recorded before the answer goes out, so a test that has seen the reply also finds
            // the request in received().
            std::lock_guard lock(m_mutex);
            m_received.push_back(r);
        }
        // The lock is already released here, so a slow route does not block received().
        auto route = m_routes.find(r.path);
        if (route == m_routes.end())
            reply(fd, 404, "nope");
        else
            route->second(*this, fd, r);
    }

    // Not changed after construction, so the server thread reads it without a lock.
    std::map<std::string, Route> m_routes;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop { false };
    SteadyClock::time_point m_deadline = SteadyClock::now() + 30s;
    // Started in the constructor's body, when the members declared below it already exist.
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Request> m_received;
};

// The bytes repeat every 251, which does not divide the block sizes used here, so lost or swapped
// blocks change the content. Zero bytes occur too, which would expose code that treats the data as
// a C string.
std::string pattern(size_t n)
{
    std::string s(n, 0);
    for (size_t i = 0; i < n; ++i)
        s[i] = char(i * 7 % 251);
    return s;
}

// A port that nothing listens on: bound, read and let go again.
int closedPort()
{
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), len);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    // The socket was bound but never set to listen, so a connection to this port is refused.
    return ntohs(addr.sin_port);
}

} // namespace

// All requests of a test write to the same log and flag, so a test that goes on to another request
// clears both first.
class Http : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // A proxy set in the environment must not stand between the test and its own server.
        ::setenv("no_proxy", "127.0.0.1", 1);
    }

    // Runs the loop in real time until `done`, or until a few seconds have gone.
    template <class F> bool pumpUntil(F done, std::chrono::milliseconds limit = 10s)
    {
        // The condition is asked many times and should have no effects of its own. The loop sleeps
        // briefly between rounds to leave time to the other threads, and a last round after it
        // picks up what came due at the very end.
        auto end = SteadyClock::now() + limit;
        while (!done() && SteadyClock::now() < end) {
            runtime->runDue();
            std::this_thread::sleep_for(2ms);
        }
        runtime->runDue();
        return done();
    }
    void pumpFor(std::chrono::milliseconds time)
    {
        // The condition never holds, so the full time passes, and the result says nothing.
        pumpUntil([] { return false; }, time);
    }

    // Everything the request sends, in order; progress as "progress loaded/total".
    std::vector<std::string> log;
    // Set by success and failure alike, so waiting for it cannot miss a request that fails.
    bool ended = false;
    // The listeners hold a pointer to the fixture, which outlives the requests made inside a test
    // body.
    void listen(HttpRequest& r)
    {
        r.addEventListener(ProgressEvent::PROGRESS, [this](Event& e) {
            auto& p = static_cast<ProgressEvent&>(e);
            log.push_back(
                "progress " + std::to_string(long(p.bytesLoaded())) + "/" + std::to_string(long(p.bytesTotal())));
        });
        r.addEventListener(HttpStatusEvent::HTTP_STATUS,
            [this](Event& e) { log.push_back("status " + std::to_string(static_cast<HttpStatusEvent&>(e).status())); });
        r.addEventListener(Event::COMPLETE, [this](Event&) {
            log.push_back("complete");
            ended = true;
        });
        r.addEventListener(ErrorEvent::IO_ERROR, [this](Event& e) {
            log.push_back("error " + static_cast<ErrorEvent&>(e).text());
            ended = true;
        });
    }
    // The log without its progress lines.
    std::vector<std::string> outcome() const
    {
        // How many progress events come depends on timing, so exact comparisons leave them out.
        std::vector<std::string> out;
        for (auto& l : log)
            if (l.rfind("progress", 0) != 0)
                out.push_back(l);
        return out;
    }
};

TEST(FormEncode, EncodesNamesAndValues)
{
    EXPECT_EQ(formEncode({}), "");
    EXPECT_EQ(formEncode({ { "filename", "vum_afr.zip" }, { "random", "4711" } }), "filename=vum_afr.zip&random=4711");
    // A space becomes a plus sign, the characters with a meaning in a form are escaped, and "~"
    // stays as it is.
    EXPECT_EQ(formEncode({ { "a b", "x&y=z/~%" } }), "a+b=x%26y%3Dz%2F~%25");
    // Text outside ASCII is escaped byte by byte in UTF-8, and an empty value keeps its equals
    // sign.
    EXPECT_EQ(formEncode({ { "word", "s\xC3\xAA" }, { "empty", "" } }), "word=s%C3%AA&empty=");
}

TEST_F(Http, PostSendsTheFieldsAndReadsTheReplyAsText)
{
    TinyServer server(
        { { "/size", [](TinyServer&, int fd, auto& r) { TinyServer::reply(fd, 200, "ZIPSIZE=2097152"); } } });
    HttpRequest request;
    listen(request);
    // The value already contains a percent sign. It is encoded like any other character, so "%20"
    // must arrive as "%2520".
    request.post(server.url("/size"), { { "filename", "vum%20afr.zip" }, { "random", "123" } });
    // The request counts as busy from the call on, before the loop has run once.
    EXPECT_TRUE(request.busy());
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_THAT(outcome(), ElementsAre("status 200", "complete"));
    EXPECT_EQ(request.text(), "ZIPSIZE=2097152");
    EXPECT_EQ(request.status(), 200);
    EXPECT_FALSE(request.busy());
    auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].body, "filename=vum%2520afr.zip&random=123");
}

TEST_F(Http, GetReadsBytesWithProgress)
{
    // Declared before the server because the routes refer to it from the server's thread until the
    // server is destroyed.
    const std::string big = pattern(300000);
    TinyServer server({
        { "/pack.zip",
            [&](TinyServer&, int fd, auto&) {
                // 300000 bytes in blocks of 16384 make 19 pieces, so the reply takes at least
                // about 150 ms.
                std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big.size()) + "\r\n\r\n";
                TinyServer::send(fd, head);
                // In pieces with pauses, so that progress is reported on the way.
                for (size_t at = 0; at < big.size(); at += 16384) {
                    TinyServer::send(fd, big.substr(at, 16384));
                    std::this_thread::sleep_for(8ms);
                }
            } },
        { "/unsized",
            [&](TinyServer&, int fd, auto&) {
                // With no length given, only the closing of the connection marks the end of the
                // body.
                TinyServer::send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big.substr(0, 5000));
            } },
        { "/moved", [](TinyServer&, int fd, auto&) { TinyServer::reply(fd, 302, "", "Location: /unsized\r\n"); } },
    });
    HttpRequest request;
    listen(request);
    request.get(server.url("/pack.zip?random=12.5"));
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_THAT(outcome(), ElementsAre("status 200", "complete"));
    EXPECT_EQ(std::string(request.data().begin(), request.data().end()), big);
    // Taken over, the bytes leave the request.
    auto taken = request.takeData();
    EXPECT_EQ(taken.size(), big.size());
    EXPECT_TRUE(request.data().empty());
    // The last two entries are the status and "complete", which come after all progress.
    std::vector<std::string> progress(log.begin(), log.end() - 2);
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.back(), "progress 300000/300000");
    double last = 0;
    for (auto& p : progress) {
        // The number starts after the 9 characters of "progress ", and stod stops at the slash.
        // Starting from 0, each report must be larger than the one before.
        double loaded = std::stod(p.substr(9));
        EXPECT_GT(loaded, last) << p;
        EXPECT_THAT(p, ::testing::EndsWith("/300000"));
        last = loaded;
    }

    // A reply without a length reports a total of 0; a redirect is followed.
    for (const char* path : { "/unsized", "/moved" }) {
        log.clear();
        ended = false;
        request.get(server.url(path));
        ASSERT_TRUE(pumpUntil([&] { return ended; })) << path;
        EXPECT_EQ(log.back(), "complete") << path;
        // Counted from the end, the log closes with the last progress, the status and "complete".
        EXPECT_EQ(log[log.size() - 3], "progress 5000/0") << path;
        EXPECT_EQ(request.data().size(), 5000u) << path;
    }
}

TEST_F(Http, FailuresAreReportedAsErrors)
{
    // Without routes every path is answered with 404.
    TinyServer server({});
    struct Case {
        std::string what;
        std::string url;
        std::vector<std::string> outcome;
        int status;
    };
    // Each expected entry needs to be only a part of the logged one, so "error" alone accepts any
    // message from the system. The TLS row puts "https" before what follows "http" in the server's
    // address. Its greeting does not start with a capital letter, so the server drops it
    // unrecorded.
    const Case cases[] = {
        { "a missing page", server.url("/missing"), { "status 404", "error HTTP 404" }, 404 },
        { "a refused connection", "http://127.0.0.1:" + std::to_string(closedPort()) + "/x", { "error" }, 0 },
        { "TLS to a server without it", "https" + server.url("/x").substr(4), { "error" }, 0 },
        { "a file address", "file:///etc/passwd", { "error not a web address: file:///etc/passwd" }, 0 },
        { "another scheme", "ftp://127.0.0.1/x", { "error not a web address: ftp://127.0.0.1/x" }, 0 },
    };
    for (auto& c : cases) {
        HttpRequest request;
        log.clear();
        ended = false;
        listen(request);
        request.get(c.url);
        ASSERT_TRUE(pumpUntil([&] { return ended; })) << c.what;
        // Fatal, because the loop below indexes both lists by the same position.
        ASSERT_EQ(outcome().size(), c.outcome.size()) << c.what;
        for (size_t i = 0; i < c.outcome.size(); ++i)
            EXPECT_THAT(outcome()[i], HasSubstr(c.outcome[i])) << c.what;
        // The status stays 0 when no HTTP reply came. The 404 page does have a body, but a failed
        // request offers no data.
        EXPECT_EQ(request.status(), c.status) << c.what;
        EXPECT_TRUE(request.data().empty()) << c.what;
    }
    // Nothing but the missing page ever reached the server.
    EXPECT_EQ(server.received().size(), 1u);
}

TEST_F(Http, TimeOutsEndARequestThatHangs)
{
    TinyServer server({
        { "/hang", [](TinyServer& s, int fd, auto&) { s.waitForClientToLeave(fd); } },
        { "/stall",
            [](TinyServer& s, int fd, auto&) {
                // Promises 1000 bytes, sends ten and then falls silent with the connection open.
                TinyServer::send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789");
                s.waitForClientToLeave(fd);
            } },
    });
    HttpRequest post;
    listen(post);
    post.setTimeouts({ .connectMs = 2000, .totalMs = 300 });
    post.post(server.url("/hang"), { { "a", "b" } });
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    // No head ever arrived, so there is no status line before the error.
    EXPECT_THAT(outcome(), ElementsAre(HasSubstr("error")));

    // A download has no limit on the whole, only on stalling.
    log.clear();
    ended = false;
    HttpRequest get;
    listen(get);
    // Less than 100 bytes a second for one second counts as stalled. The head did arrive this
    // time, so the status is logged before the error.
    get.setTimeouts({ .connectMs = 2000, .lowSpeedBytesPerSecond = 100, .lowSpeedMs = 1000 });
    get.get(server.url("/stall"));
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_THAT(outcome(), ElementsAre("status 200", HasSubstr("error")));
}

TEST_F(Http, ClosedRequestsSendNothingMore)
{
    const std::string big = pattern(200000);
    // Counted up on the server's thread and read by the test, hence atomic.
    std::atomic<int> served { 0 };
    TinyServer server({
        { "/slow",
            [&](TinyServer& s, int fd, auto&) {
                TinyServer::send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 200000\r\n\r\n");
                // The 49 pieces with their pauses take about a second, which leaves time to break
                // off in the middle.
                for (size_t at = 0; at < big.size() && !s.stopping(); at += 4096) {
                    // A failed send is how the route learns that the client has closed the
                    // connection. It is counted as served on either way out.
                    if (!TinyServer::send(fd, big.substr(at, 4096)))
                        break;
                    std::this_thread::sleep_for(20ms);
                }
                served++;
            } },
        { "/echo", [](TinyServer&, int fd, auto& r) { TinyServer::reply(fd, 200, r.method + " " + r.body); } },
        { "/big", [&](TinyServer&, int fd, auto&) { TinyServer::reply(fd, 200, big.substr(0, 3000)); } },
    });
    HttpRequest request;
    listen(request);
    request.get(server.url("/slow"));
    // Waits for the first event, so that the close falls in a transfer already under way.
    ASSERT_TRUE(pumpUntil([&] { return !log.empty(); }));
    request.close();
    EXPECT_FALSE(request.busy());
    size_t seen = log.size();
    pumpFor(300ms);
    EXPECT_EQ(log.size(), seen);

    // The same request serves again; a listener may start the next one from COMPLETE.
    log.clear();
    // This listener stays on the request. The check of the text keeps it from starting a new post
    // after every reply: the first reply reads "POST x=1" and the second "POST x=2".
    request.addEventListener(Event::COMPLETE, [&](Event&) {
        if (request.text() == "POST x=1")
            request.post(server.url("/echo"), { { "x", "2" } });
    });
    request.post(server.url("/echo"), { { "x", "1" } });
    // The flag is already set by the first reply, so the wait goes by the text of the second.
    ASSERT_TRUE(pumpUntil([&] { return request.text() == "POST x=2"; }));
    EXPECT_THAT(outcome(), ElementsAre("status 200", "complete", "status 200", "complete"));

    // A reply longer than allowed is given up.
    log.clear();
    ended = false;
    // The reply has 3000 bytes, three times the limit.
    request.setMaxBytes(1000);
    request.get(server.url("/big"));
    ASSERT_TRUE(pumpUntil([&] { return ended; }));
    EXPECT_THAT(outcome().back(), HasSubstr("longer than 1000 bytes"));

    // A request that goes away mid-transfer takes its transfer with it.
    auto gone = std::make_unique<HttpRequest>();
    // Held by pointer so that the test can destroy it at a chosen moment, while the pump below has
    // given the transfer time to start.
    gone->get(server.url("/slow"));
    pumpFor(50ms);
    gone.reset();
    // The first count came from the request closed earlier, and the second comes when the route
    // ends for this one.
    EXPECT_TRUE(pumpUntil([&] { return served == 2; }));
}
