// The installer's files: the installation marker, the storage test, and the unpacking of a
// stored archive into the content folder.

#include "platform/Log.h"
#include "vk/AssetDownloader.h"

#include "platform/ByteArray.h"
#include "platform/Sha256.h"
#include "vk/AssetDownloaderText.h"
#include "vk/StatusUpdateEvt.h"

#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

namespace vk {

using platform::ByteArray;
using platform::Event;
using platform::File;

File AssetDownloader::markerFile(const std::string& destinationBaseFolder, const std::string& contentID)
{
    return File::documentsDirectory().resolvePath(destinationBaseFolder).resolvePath(contentID + kMarkerSuffix);
}

namespace {

// The length-prefixed text of a file; nothing when it is missing or shorter than it says.
std::optional<std::string> readPrefixedText(const File& file)
{
    auto bytes = file.readAll();
    if (!bytes)
        return std::nullopt;
    std::string text = bytes->readUTF();
    if (bytes->failed())
        return std::nullopt;
    return text;
}

bool writePrefixedText(const File& file, const std::string& text)
{
    ByteArray bytes;
    return bytes.writeUTF(text) && file.writeAll(bytes);
}

}

std::string AssetDownloader::readStatus(
    const std::string& destinationBaseFolder, const std::string& systemdatafolder, const std::string& contentID)
{
    File installed = markerFile(destinationBaseFolder, contentID);
    File marker = installed.exists() ? installed : File(systemdatafolder).resolvePath(contentID + kMarkerSuffix);
    return readPrefixedText(marker).value_or(kNotInstalled);
}

bool AssetDownloader::saveStatus(const std::string& destinationBaseFolder, const std::string& contentID)
{
    return writePrefixedText(markerFile(destinationBaseFolder, contentID), kAvailable);
}

bool AssetDownloader::hasReadWriteAccess()
{
    static constexpr const char* kText = "TESTRW";
    File test = File::documentsDirectory().resolvePath(kStorageTestFile);
    writePrefixedText(test, kText);
    if (!test.exists())
        return false;
    std::string read = readPrefixedText(test).value_or("");
    test.deleteFile();
    return read == kText;
}

namespace {

// The integrity value the application carries for its content package: the SHA-256 of the
// package in lower-case hexadecimal, the first word of the file.
std::optional<std::string> carriedIntegrityValue()
{
    auto text = File::applicationDirectory().resolvePath(AssetDownloader::kIntegrityFile).readText();
    if (!text)
        return std::nullopt;
    std::string value;
    for (char c : *text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (value.empty())
                continue;
            break;
        }
        value += char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (value.size() != 64 || !std::all_of(value.begin(), value.end(), [](char c) { return std::isxdigit(c); }))
        return std::nullopt;
    return value;
}

// Which entries the archive stores as symbolic links (a Unix file mode of S_IFLNK); a link
// is never unpacked, neither as a link nor as a file holding its target.
std::vector<bool> symbolicLinkEntries(const std::vector<std::uint8_t>& bytes)
{
    std::vector<bool> links;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return links;
    }
    zip_int64_t n = zip_get_num_entries(archive, 0);
    links.resize(n > 0 ? std::size_t(n) : 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, zip_uint64_t(i), 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
            links[std::size_t(i)] = true;
    }
    zip_discard(archive);
    zip_error_fini(&error);
    return links;
}

std::string withSlashes(std::string s)
{
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// Whether `target` lies inside `folder` (or is it, when `orSelf`), and no folder on the way
// down to it is a symbolic link that would lead somewhere else. The last component itself is
// replaced by a rename when written, which never follows a link.
bool staysInside(const File& folder, const File& target, bool orSelf)
{
    const std::string& base = folder.nativePath();
    const std::string& path = target.nativePath();
    if (path == base)
        return orSelf;
    if (path.size() <= base.size() || path.compare(0, base.size(), base) != 0 || path[base.size()] != '/')
        return false;
    std::filesystem::path walk = base;
    std::filesystem::path rest = path.substr(base.size() + 1);
    for (auto it = rest.begin(); it != rest.end(); ++it) {
        if (std::next(it) == rest.end() && !orSelf)
            break;
        walk /= *it;
        std::error_code ec;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(walk, ec)))
            return false;
    }
    return true;
}

}

bool AssetDownloader::passesIntegrityCheck(const std::vector<std::uint8_t>& bytes) const
{
    auto carried = carriedIntegrityValue();
    if (!carried) {
        platform::LogLine()
            << "installer: the application carries no integrity value for the content package; it is refused";
        return false;
    }
    if (platform::Sha256::hex(bytes.data(), bytes.size()) != *carried) {
        platform::LogLine() << "installer: the content package does not match its integrity value; it is refused";
        return false;
    }
    return true;
}

void AssetDownloader::loadzipfile()
{
    m_zip.reset();
    m_links.clear();
    File archive = storedArchive();
    std::vector<std::uint8_t> bytes;
    if (!archive.empty())
        if (auto read = archive.readAll())
            bytes = read->takeBytes();

    // Nothing from the archive is written unless its bytes are the package the application was
    // built with: this is what keeps downloaded modules from running unchecked.
    if (!bytes.empty() && passesIntegrityCheck(bytes)) {
        m_links = symbolicLinkEntries(bytes);
        m_zip = platform::ZipArchive::open(std::move(bytes));
        if (!m_zip)
            platform::LogLine() << "installer: the content package is not a readable archive";
    } else if (bytes.empty()) {
        platform::LogLine() << "installer: no stored content package to unpack";
    }
    if (!m_zip) {
        // Retry then fetches a fresh archive instead of reading the same bytes again.
        m_refuseStored = true;
        show(State::InvalidArchive);
        return;
    }
    m_entries = m_zip->entryCount();
    m_links.resize(m_entries, false);
    m_index = 0;
    m_count = 0;
    show(State::Unpacking);
    if (!m_enterFrame)
        m_enterFrame = on(Event::ENTER_FRAME, this, &AssetDownloader::onEnterFrame);
}

void AssetDownloader::onEnterFrame(Event&)
{
    auto self = sharedFromThis();
    layout();
    if (m_index < m_entries) {
        for (int i = 0; i < kEntriesPerFrame; ++i)
            installnextfile();
    } else {
        removeEventListener(Event::ENTER_FRAME, m_enterFrame);
        m_enterFrame = 0;
        m_zip.reset();
        if (!saveStatus(m_destinationBaseFolder, m_contentID))
            platform::LogLine() << "installer: the installation marker could not be written";
        m_state = State::Done;
        dispatchEvent(StatusUpdateEvt(StatusUpdateEvt::STATUS, std::string(kDownloadComplete), true));
    }
    if (m_mbox) {
        setTexts("Installing Assets...", assetdownloader::unpackProgressText(m_count, m_entries));
        showGauge("installbar", assetdownloader::unpackFraction(m_count, m_entries));
    }
}

void AssetDownloader::installnextfile()
{
    if (!m_zip || m_index >= m_entries)
        return;
    std::size_t index = m_index++;
    std::string name = m_zip->entry(index).name;
    auto place = assetdownloader::splitEntryName(name);
    if (m_links[index] || !assetdownloader::isSafeEntryPart(place.folder)
        || !assetdownloader::isSafeEntryPart(place.file)) {
        platform::LogLine() << "installer: skipped the archive entry \"" << name << "\"";
        return;
    }
    File content = contentFolder();
    File folder = content.resolvePath(withSlashes(place.folder));
    if (!staysInside(content, folder, true)) {
        platform::LogLine() << "installer: skipped the archive entry \"" << name << "\"";
        return;
    }
    if (!folder.isDirectory())
        folder.createDirectory();
    if (place.file.size() <= 1)
        return;
    File target = folder.resolvePath(withSlashes(place.file));
    if (!staysInside(content, target, false)) {
        platform::LogLine() << "installer: skipped the archive entry \"" << name << "\"";
        return;
    }
    auto bytes = m_zip->read(index);
    if (bytes && target.writeAll(*bytes))
        ++m_count;
}

} // namespace vk
