#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vk {

// A request under way. Destroying it abandons the request: none of its replies come afterwards.
class VK_API AssetDownloaderTransfer {
public:
    virtual ~AssetDownloaderTransfer();
};

// What the content installer asks of the outside: the size query (a form POST with a text
// reply), the download (a GET of bytes with progress) and opening an edition's page in the
// system browser. Replies come on the main
// loop, never during the call that starts the request, and after `done` or `failed` nothing
// more comes. The installer runs over HTTP(S) (platform/Http); tests put a network of their own
// in its place.
class VK_API AssetDownloaderNetwork {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    struct TextReplies {
        std::function<void(std::string text)> done;
        std::function<void(std::string reason)> failed;
    };
    struct ByteReplies {
        // `total` is 0 while the server has not said how long its reply is.
        std::function<void(std::uint64_t loaded, std::uint64_t total)> progress;
        std::function<void(std::vector<std::uint8_t> bytes)> done;
        std::function<void(std::string reason)> failed;
    };

    virtual ~AssetDownloaderNetwork();

    // `fields` are form-encoded by the network.
    virtual std::unique_ptr<AssetDownloaderTransfer> postForm(
        const std::string& url, const Fields& fields, TextReplies replies)
        = 0;
    virtual std::unique_ptr<AssetDownloaderTransfer> getBytes(const std::string& url, ByteReplies replies) = 0;
    // False when the page could not be opened; the installer goes on all the same.
    virtual bool openPage(const std::string& url) = 0;

    // The network the installers made from now on use: the one set, else HTTP(S).
    static std::shared_ptr<AssetDownloaderNetwork> current();
    // Null goes back to HTTP(S).
    static void setCurrent(std::shared_ptr<AssetDownloaderNetwork> network);
    static std::shared_ptr<AssetDownloaderNetwork> http();
};

} // namespace vk
