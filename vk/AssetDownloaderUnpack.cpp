// The installer's files: the installation marker, the storage test, and the unpacking of a
// stored archive into the content folder.

#include "platform/Log.h"
#include "vk/AssetDownloader.h"

#include "platform/ByteArray.h"
#include "platform/Sha256.h"
#include "vk/AssetDownloaderText.h"
#include "vk/StatusUpdateEvt.h"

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

namespace {

std::optional<std::uint64_t> fileSystemFreeSpace(const File& folder)
{
    std::error_code ec;
    auto space = std::filesystem::space(folder.nativePath(), ec);
    if (ec)
        return std::nullopt;
    return space.available;
}

AssetDownloader::FreeSpaceQuery& freeSpaceQuery()
{
    static AssetDownloader::FreeSpaceQuery query;
    return query;
}

void logSkipped(const std::string& name, const char* why)
{
    platform::LogLine() << "installer: skipped the archive entry \"" << assetdownloader::printableName(name)
                        << "\": " << why;
}

}

void AssetDownloader::setFreeSpaceQuery(FreeSpaceQuery query) { freeSpaceQuery() = std::move(query); }

bool AssetDownloader::fitsUnpacked() const
{
    // What the entries claim, added up without overflowing: every entry is refused beyond what
    // it claims, so this is the most the archive can write.
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < m_entries; ++i) {
        std::uint64_t size = m_zip->entry(i).size;
        if (size > kMaxUnpackedBytes - total) {
            platform::LogLine() << "installer: the content package claims more than " << kMaxUnpackedBytes
                                << " bytes unpacked; it is refused";
            return false;
        }
        total += size;
    }
    File documents = File::documentsDirectory();
    auto free = freeSpaceQuery() ? freeSpaceQuery()(documents) : fileSystemFreeSpace(documents);
    if (free && (*free < kFreeSpaceReserve || total > *free - kFreeSpaceReserve)) {
        platform::LogLine() << "installer: the content package needs " << total
                            << " bytes unpacked, and the documents folder has " << *free << "; it is refused";
        return false;
    }
    return true;
}

void AssetDownloader::refuseArchive()
{
    m_zip.reset();
    // Retry then fetches a fresh archive instead of reading the same bytes again.
    m_refuseStored = true;
    show(State::InvalidArchive);
}

bool AssetDownloader::passesIntegrityCheck(const std::string& digest) const
{
    auto carried = carriedIntegrityValue();
    if (!carried) {
        platform::LogLine()
            << "installer: the application carries no integrity value for the content package; it is refused";
        return false;
    }
    if (digest != *carried) {
        platform::LogLine() << "installer: the content package does not match its integrity value; it is refused";
        return false;
    }
    return true;
}

void AssetDownloader::loadzipfile()
{
    m_zip.reset();
    File archive = storedArchive();
    auto size = archive.empty() ? std::nullopt : archive.size();

    // The archive is read from the file as it unpacks, never held whole in memory. Nothing from it
    // is written unless its bytes are the package the application was built with (this is what
    // keeps downloaded modules from running unchecked), and the digest is taken through the same
    // open file that the entries are then read from.
    if (size && *size > 0) {
        platform::Sha256 digest;
        auto zip = platform::ZipArchive::openFile(archive.nativePath(), &digest);
        if (passesIntegrityCheck(digest.finishHex())) {
            m_zip = std::move(zip);
            if (!m_zip)
                platform::LogLine() << "installer: the content package is not a readable archive";
        }
    } else {
        platform::LogLine() << "installer: no stored content package to unpack";
    }
    if (!m_zip) {
        refuseArchive();
        return;
    }
    m_entries = m_zip->entryCount();
    // Nothing is written for an archive that would not fit.
    if (!fitsUnpacked()) {
        refuseArchive();
        return;
    }
    m_index = 0;
    m_count = 0;
    m_kept = 0;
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
        if (m_entries > 0 && m_kept == 0) {
            // Every entry was skipped: nothing of the content is there to be called installed.
            platform::LogLine() << "installer: no entry of the content package could be unpacked; it is refused";
            refuseArchive();
            return;
        }
        m_zip.reset();
        // The files are waited for on the disk once, all together, before the marker says the
        // content is there: a crash before it leaves no marker, and the next start installs again.
        if (!contentFolder().syncFileSystem())
            platform::LogLine()
                << "installer: the unpacked content could not be flushed to the disk; it is not marked installed";
        else if (!saveStatus(m_destinationBaseFolder, m_contentID))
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
    platform::ZipEntry entry = m_zip->entry(index);
    const std::string& name = entry.name;
    if (entry.isSymbolicLink)
        return logSkipped(name, "it is a symbolic link");
    auto place = assetdownloader::splitEntryName(name);
    if (!assetdownloader::isSafeEntryPart(place.folder) || !assetdownloader::isSafeEntryPart(place.file))
        return logSkipped(name, "its name leads out of the content folder");
    File content = contentFolder();
    File folder = content.resolvePath(withSlashes(place.folder));
    if (!staysInside(content, folder, true))
        return logSkipped(name, "its folder leads out of the content folder");
    if (!folder.isDirectory())
        folder.createDirectory();
    if (place.file.size() <= 1) {
        if (place.file.empty() && folder.isDirectory())
            ++m_kept;
        return;
    }
    File target = folder.resolvePath(withSlashes(place.file));
    if (!staysInside(content, target, false))
        return logSkipped(name, "its file leads out of the content folder");
    // A chunk at a time into a temporary file, no more than the entry claims: a header that lies
    // about the size costs one chunk of memory, and its file is never put in place.
    std::string why;
    bool written = target.writeChunks(
        [&](const File::ChunkSink& sink) {
            return m_zip->readChunks(
                index, [&](std::span<const std::uint8_t> chunk) { return sink(chunk); },
                platform::ZipArchive::kDefaultMaxEntrySize, &why);
        },
        File::Sync::Later);
    if (!written) {
        if (!why.empty())
            logSkipped(name, why.c_str());
        return;
    }
    ++m_count;
    ++m_kept;
}

} // namespace vk
