/*
 * Loads the bytes behind a URL, from a local file on a worker thread or through an installed
 * remote transport, and reports the outcome as events. Both ways end in onProgress, onComplete and
 * onError. Each load remembers the generation it began under, and close raises that number, so
 * reports from an abandoned load are recognised and dropped. A separate lifetime token stops
 * reports from reaching a destroyed loader.
 */
#include "platform/Loader.h"

#include "platform/Files.h"
#include "platform/LoaderThreads.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

#include <cctype>
#include <cstdio>
#include <optional>

namespace platform {

namespace {

// One transport shared by all loaders, empty until setRemoteTransport fills it.
RemoteTransport& transport()
{
    static RemoteTransport t;
    return t;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be given in lower case. The cast is needed
        // because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

} // namespace

RemoteTransfer::~RemoteTransfer() = default;

URLLoader::URLLoader() = default;

URLLoader::~URLLoader() = default;

bool URLLoader::isRemote(std::string_view url)
{
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

std::string URLLoader::localPath(std::string_view url)
{
    // An empty result is passed on to loadLocal, which reports it as an error.
    if (isRemote(url) || url.empty())
        return {};
    if (startsWithNoCase(url, "file://"))
        return File(url).nativePath();
    if (startsWithNoCase(url, "app:/")) {
        url.remove_prefix(5);
        while (!url.empty() && url.front() == '/')
            url.remove_prefix(1);
    }
    return File::applicationDirectory().resolvePath(url).nativePath();
}

void URLLoader::setRemoteTransport(RemoteTransport t) { transport() = std::move(t); }

std::string URLLoader::text() const
{
    std::string s = m_data.toString();
    // Drops a UTF-8 byte order mark from the returned copy; m_data keeps it.
    if (s.starts_with("\xEF\xBB\xBF"))
        s.erase(0, 3);
    return s;
}

void URLLoader::load(const URLRequest& request)
{
    // Must come first, since it raises the generation and clears m_loading. The data of the
    // previous load stays readable until a new one completes.
    close();
    m_loading = true;
    m_loaded = 0;
    m_total = 0;
    if (isRemote(request.url))
        loadRemote(request);
    else
        loadLocal(localPath(request.url));
}

void URLLoader::close()
{
    ++m_generation;
    m_loading = false;
    m_remote.reset();
}

void URLLoader::loadLocal(const std::string& path)
{
    std::uint64_t generation = m_generation;
    // The outer lambda runs on the worker and must not touch the loader's members, so the path and
    // generation are captured by value. Members are used only inside the completions wrapped by
    // whileAlive.
    LoaderThreads::run([this, alive = lifetime(), generation, path]() -> LoaderThreads::Completion {
        std::optional<ByteArray> bytes = path.empty() ? std::nullopt : File(path).readAll();
        if (!bytes) {
            return whileAlive(alive, this, [this, generation, path] {
                onError(generation, "cannot read " + (path.empty() ? std::string("an empty path") : path));
            });
        }
        // Shared, so that copying the completion does not copy the bytes.
        auto shared = std::make_shared<ByteArray>(std::move(*bytes));
        return whileAlive(alive, this, [this, generation, shared] {
            std::uint64_t size = shared->length();
            // A progress listener may call close or load; the generation then differs and the
            // onComplete below does nothing.
            onProgress(generation, size, size);
            onComplete(generation, std::move(*shared));
        });
    });
}

void URLLoader::loadRemote(const URLRequest& request)
{
    std::uint64_t generation = m_generation;
    std::weak_ptr<const void> alive = lifetime();
    if (!transport()) {
        std::string url = request.url;
        // Posted instead of dispatched here, so the caller of load does not get the error from
        // inside its own call.
        Runtime::postToCurrent(
            whileAlive(alive, this, [this, generation, url] { onError(generation, "no network to load " + url); }));
        return;
    }
    LoadReports reports;
    // Nothing here takes a lock, so a transport has to call these reports on the loader's own
    // thread.
    reports.progress = [this, alive, generation](std::uint64_t loaded, std::uint64_t total) {
        if (!alive.expired())
            onProgress(generation, loaded, total);
    };
    reports.complete = [this, alive, generation](ByteArray data) {
        if (!alive.expired())
            onComplete(generation, std::move(data));
    };
    reports.error = [this, alive, generation](std::string reason) {
        if (!alive.expired())
            onError(generation, reason);
    };
    m_remote = transport()(request, std::move(reports));
}

void URLLoader::onProgress(std::uint64_t generation, std::uint64_t loaded, std::uint64_t total)
{
    if (generation != m_generation || !m_loading)
        return;
    m_loaded = loaded;
    m_total = total;
    // Holds the loader while listeners run, as one of them may drop the last other reference.
    auto keep = sharedDispatcher();
    dispatchEvent(ProgressEvent(ProgressEvent::PROGRESS, static_cast<double>(loaded), static_cast<double>(total)));
}

void URLLoader::onComplete(std::uint64_t generation, ByteArray data)
{
    if (generation != m_generation || !m_loading)
        return;
    // Cleared before the event, so a COMPLETE listener can start the next load on this same
    // loader.
    m_loading = false;
    m_data = std::move(data);
    m_data.setPosition(0);
    m_loaded = m_data.length();
    // Covers a total that was unknown or too small: 500 bytes with a total of 0 end as 500 of 500.
    if (m_total < m_loaded)
        m_total = m_loaded;
    auto keep = sharedDispatcher();
    dispatchEvent(Event(Event::COMPLETE));
}

void URLLoader::onError(std::uint64_t generation, const std::string& reason)
{
    if (generation != m_generation || !m_loading)
        return;
    // From here on, later reports of this load are ignored, so it ends with a single error or
    // completion.
    m_loading = false;
    platform::logf("loader: %s", reason.c_str());
    auto keep = sharedDispatcher();
    dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, reason));
}

} // namespace platform
