/*
 * Runs the installer's requests over platform::HttpRequest and decides which network object the
 * installer is given. Each request gets a transfer that owns it; listeners go on first, the
 * request starts last, and the caller then holds the transfer for as long as it wants replies.
 * When an event arrives, its listener pulls out the text, bytes or reason and hands it to the
 * caller's callback, if there is one. The chosen network is one process-wide pointer guarded by a
 * mutex.
 */
#include "vk/AssetDownloaderNetwork.h"

#include "platform/Device.h"
#include "platform/Http.h"

#include <mutex>

namespace vk {

AssetDownloaderTransfer::~AssetDownloaderTransfer() = default;
AssetDownloaderNetwork::~AssetDownloaderNetwork() = default;

namespace {

// One HttpRequest per transfer; its listeners are tied to the transfer, so once the transfer
// is destroyed (the installer abandoned it, or a reply handler dropped it) nothing reaches
// the installer any more.
class HttpTransfer final : public AssetDownloaderTransfer, public platform::LifetimeToken {
public:
    HttpTransfer()
        : m_request(std::make_shared<platform::HttpRequest>())
    {
    }
    // The close is explicit because dropping this shared_ptr alone would not end a request that
    // something else still held.
    ~HttpTransfer() override { m_request->close(); }

    platform::HttpRequest& request() { return *m_request; }

    // The handlers may destroy this transfer; each takes what it needs before calling out.
    template <class Fn> void listen(const char* type, Fn fn)
    {
        m_request->addEventListener(type, std::move(fn), lifetime());
    }

private:
    std::shared_ptr<platform::HttpRequest> m_request;
};

class HttpNetwork final : public AssetDownloaderNetwork {
public:
    std::unique_ptr<AssetDownloaderTransfer> postForm(
        const std::string& url, const Fields& fields, TextReplies replies) override
    {
        auto transfer = std::make_unique<HttpTransfer>();
        // The listener captures a plain pointer: a shared_ptr kept in the request's own listener
        // would form a cycle.
        platform::HttpRequest* request = &transfer->request();
        transfer->listen(platform::Event::COMPLETE, [request, done = replies.done](platform::Event&) {
            std::string text = request->text();
            if (done)
                done(std::move(text));
        });
        transfer->listen(platform::ErrorEvent::IO_ERROR, [failed = replies.failed](platform::Event& e) {
            auto* error = dynamic_cast<platform::ErrorEvent*>(&e);
            std::string reason = error ? error->text() : "the request failed";
            if (failed)
                failed(std::move(reason));
        });
        // Started only once both listeners are attached, so neither outcome can be missed.
        request->post(url, fields);
        return transfer;
    }

    std::unique_ptr<AssetDownloaderTransfer> getBytes(const std::string& url, ByteReplies replies) override
    {
        auto transfer = std::make_unique<HttpTransfer>();
        platform::HttpRequest* request = &transfer->request();
        transfer->listen(platform::ProgressEvent::PROGRESS, [progress = replies.progress](platform::Event& e) {
            auto* p = dynamic_cast<platform::ProgressEvent*>(&e);
            // An event of another type is dropped here, whereas the failure listener below falls
            // back to a fixed reason.
            if (p && progress)
                progress(std::uint64_t(p->bytesLoaded()), std::uint64_t(p->bytesTotal()));
        });
        transfer->listen(platform::Event::COMPLETE, [request, done = replies.done](platform::Event&) {
            std::vector<std::uint8_t> bytes = request->takeData();
            if (done)
                done(std::move(bytes));
        });
        transfer->listen(platform::ErrorEvent::IO_ERROR, [failed = replies.failed](platform::Event& e) {
            auto* error = dynamic_cast<platform::ErrorEvent*>(&e);
            std::string reason = error ? error->text() : "the download failed";
            if (failed)
                failed(std::move(reason));
        });
        request->get(url);
        return transfer;
    }

    bool openPage(const std::string& url) override { return platform::Device::openInBrowser(url); }
};

std::mutex& networkMutex()
{
    static std::mutex m;
    return m;
}

// Null means none was chosen. It returns a reference so that setCurrent can assign through it;
// hold networkMutex() while using it.
std::shared_ptr<AssetDownloaderNetwork>& chosenNetwork()
{
    static std::shared_ptr<AssetDownloaderNetwork> network;
    return network;
}

}

std::shared_ptr<AssetDownloaderNetwork> AssetDownloaderNetwork::http()
{
    static auto network = std::make_shared<HttpNetwork>();
    return network;
}

// The caller gets its own share, so a network stays alive for its users after setCurrent replaces
// it. http() does not take the mutex, so calling it under the lock cannot deadlock.
std::shared_ptr<AssetDownloaderNetwork> AssetDownloaderNetwork::current()
{
    std::lock_guard lock(networkMutex());
    return chosenNetwork() ? chosenNetwork() : http();
}

void AssetDownloaderNetwork::setCurrent(std::shared_ptr<AssetDownloaderNetwork> network)
{
    std::lock_guard lock(networkMutex());
    // This may destroy the previous network while the lock is held, so a network's destructor must
    // not call current() or setCurrent().
    chosenNetwork() = std::move(network);
}

} // namespace vk
