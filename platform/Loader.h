#pragma once

#include "platform/ByteArray.h"
#include "platform/EventDispatcher.h"
#include "platform/Export.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct VK_API URLRequest {
    URLRequest() = default;
    URLRequest(std::string address)
        : url(std::move(address))
    {
    }

    // A local path (absolute, or relative to the application folder), a "file://" or "app:/"
    // address, or an "http://" or "https://" address for the network.
    std::string url;
    std::string method = "GET";
    // Form fields in order, form-encoded by the transport: the body of a POST, the query of a GET.
    std::vector<std::pair<std::string, std::string>> variables;
    // A body of its own for a POST without variables.
    std::vector<std::uint8_t> body;
    std::string contentType = "application/x-www-form-urlencoded";
};

// What a network transfer reports back. Every call comes on the main loop (the transport posts it
// there); after `complete` or `error` nothing more comes. A report may end with its transfer
// destroyed (a listener closed the loader or loaded again), so a transport touches nothing of the
// transfer after making one.
struct VK_API LoadReports {
    std::function<void(std::uint64_t loaded, std::uint64_t total)> progress;
    std::function<void(ByteArray data)> complete;
    std::function<void(std::string reason)> error;
};

// A running network transfer; destroying it ends the transfer, and it reports nothing after that.
class VK_API RemoteTransfer {
public:
    virtual ~RemoteTransfer();
};

// Starts a network transfer for a request. Installed by the network layer with
// `URLLoader::setRemoteTransport`.
using RemoteTransport = std::function<std::unique_ptr<RemoteTransfer>(const URLRequest&, LoadReports)>;

enum class URLLoaderDataFormat { Text, Binary };

// Loads the whole of a file or a network address, as text or bytes, and reports by events on the
// main loop: "progress" (ProgressEvent), then "complete" (Event::COMPLETE) once `data` holds
// everything, or "ioError" (ErrorEvent::IO_ERROR). Local files are read on a worker thread and
// report one progress event with the whole size before completing; network addresses go to the
// installed transport. Nothing is ever reported during `load` itself.
//
// A loader reports nothing once it is closed, loads something else, or is destroyed.
class VK_API URLLoader : public EventDispatcher {
public:
    URLLoader();
    ~URLLoader() override;

    URLLoaderDataFormat dataFormat() const { return m_format; }
    void setDataFormat(URLLoaderDataFormat format) { m_format = format; }

    void load(const URLRequest& request);
    void close();
    bool loading() const { return m_loading; }

    // What the last completed load brought, as bytes; `text` is the same as UTF-8 text with a
    // leading byte-order mark removed.
    const ByteArray& data() const { return m_data; }
    std::string text() const;
    std::uint64_t bytesLoaded() const { return m_loaded; }
    std::uint64_t bytesTotal() const { return m_total; }

    // True for the addresses that go to the network transport.
    static bool isRemote(std::string_view url);
    // The local path an address stands for ("" for a network address).
    static std::string localPath(std::string_view url);
    // An empty transport takes the network away: such loads then fail with "ioError".
    static void setRemoteTransport(RemoteTransport transport);

private:
    void loadLocal(const std::string& path);
    void loadRemote(const URLRequest& request);
    void onProgress(std::uint64_t generation, std::uint64_t loaded, std::uint64_t total);
    void onComplete(std::uint64_t generation, ByteArray data);
    void onError(std::uint64_t generation, const std::string& reason);

    URLLoaderDataFormat m_format = URLLoaderDataFormat::Text;
    ByteArray m_data;
    std::uint64_t m_loaded = 0;
    std::uint64_t m_total = 0;
    std::uint64_t m_generation = 0;
    bool m_loading = false;
    std::unique_ptr<RemoteTransfer> m_remote;
};

} // namespace platform
