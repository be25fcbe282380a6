// vk_pack: builds the content package and the files that describe it.
//
//   vk_pack STAGE ZIP CIF CONTENTID BASEURL INTROMOVIE [MANIFEST]
//
// Zips every file below STAGE into ZIP (entries sorted, folders listed, fixed dates, so the same
// content always gives the same bytes), writes the content-info file CIF with the package's exact
// size and, beside it (CIF with the ending ".sha256"), the package's SHA-256 integrity value.
//
// With a MANIFEST (one path a line, absolute below STAGE or relative to it; a line ending in "/"
// names a folder) only the files and folders it lists, and the folders they stand in, are packed:
// a file left in STAGE by an earlier build whose table no longer names it stays out. A listed file
// that is missing is an error.

#include "platform/Sha256.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writeFile(const fs::path& p, const std::string& bytes)
{
    fs::path tmp = p;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out)
            return false;
    }
    fs::rename(tmp, p);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7 && argc != 8) {
        std::cerr << "usage: vk_pack STAGE ZIP CIF CONTENTID BASEURL INTROMOVIE [MANIFEST]\n";
        return 2;
    }
    fs::path stage = argv[1], zipPath = argv[2], cifPath = argv[3];
    std::string contentId = argv[4], baseUrl = argv[5], intro = argv[6];

    std::vector<fs::path> entries;
    if (argc == 8) {
        std::set<fs::path> listed;
        std::ifstream manifest(argv[7]);
        if (!manifest) {
            std::cerr << "vk_pack: cannot read the manifest " << argv[7] << "\n";
            return 1;
        }
        for (std::string line; std::getline(manifest, line);) {
            if (line.empty())
                continue;
            bool folder = line.back() == '/';
            fs::path rel = fs::path(line).lexically_normal();
            rel = (rel.is_absolute() ? rel.lexically_relative(stage) : rel).lexically_normal();
            if (folder && rel.has_filename() == false)
                rel = rel.parent_path();
            if (rel.empty() || *rel.begin() == "..") {
                std::cerr << "vk_pack: " << line << " is not in the content stage\n";
                return 1;
            }
            if (folder ? !fs::is_directory(stage / rel) : !fs::is_regular_file(stage / rel)) {
                std::cerr << "vk_pack: " << line << " is missing from the content stage\n";
                return 1;
            }
            listed.insert(rel);
            for (fs::path up = rel.parent_path(); !up.empty(); up = up.parent_path())
                listed.insert(up);
        }
        entries.assign(listed.begin(), listed.end());
    } else if (fs::exists(stage)) {
        for (auto& e : fs::recursive_directory_iterator(stage))
            if (e.is_regular_file() || e.is_directory())
                entries.push_back(fs::relative(e.path(), stage));
    }
    std::sort(entries.begin(), entries.end());

    fs::create_directories(zipPath.parent_path());
    fs::path tmpZip = zipPath;
    tmpZip += ".tmp";
    fs::remove(tmpZip);
    int err = 0;
    zip_t* z = zip_open(tmpZip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) {
        std::cerr << "vk_pack: cannot create " << tmpZip << "\n";
        return 1;
    }
    constexpr time_t kFixedTime = 1767225600; // 2026-01-01, so rebuilds give the same bytes
    for (auto& rel : entries) {
        fs::path full = stage / rel;
        std::string name = rel.generic_string();
        zip_int64_t index;
        if (fs::is_directory(full)) {
            index = zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* src = zip_source_file(z, full.c_str(), 0, -1);
            index = src ? zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
            if (index < 0 && src)
                zip_source_free(src);
            // Sounds and pictures are already compressed; storing them keeps unpacking quick.
            std::string ext = rel.extension().string();
            if (index >= 0 && (ext == ".mp3" || ext == ".jpg" || ext == ".png"))
                zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        if (index < 0) {
            std::cerr << "vk_pack: cannot add " << name << ": " << zip_strerror(z) << "\n";
            zip_discard(z);
            return 1;
        }
        zip_file_set_mtime(z, zip_uint64_t(index), kFixedTime, 0);
    }
    if (zip_close(z) != 0) {
        std::cerr << "vk_pack: cannot write " << tmpZip << "\n";
        return 1;
    }
    if (!fs::exists(tmpZip)) {
        // libzip writes nothing for an archive without entries; an empty archive is just its
        // end-of-central-directory record.
        static const char kEmpty[22] = { 'P', 'K', 5, 6 };
        writeFile(tmpZip, std::string(kEmpty, sizeof kEmpty));
    }
    fs::rename(tmpZip, zipPath);

    std::string bytes = readFile(zipPath);
    std::string digest = platform::Sha256::hex(bytes.data(), bytes.size());
    fs::path shaPath = cifPath;
    shaPath.replace_extension(".sha256");
    std::ostringstream cif;
    cif << "zipfile=" << zipPath.filename().string() << "\r\n"
        << "size=" << bytes.size() << "\r\n"
        << "contentid=" << contentId << "\r\n"
        << "downloadbaseurl=" << baseUrl << "\r\n"
        << "intromovie=" << intro << "\r\n"
        << "\r\n";
    if (!writeFile(shaPath, digest + "\n") || !writeFile(cifPath, cif.str())) {
        std::cerr << "vk_pack: cannot write the package description\n";
        return 1;
    }
    std::cout << zipPath.filename().string() << ": " << bytes.size() << " bytes, " << entries.size()
              << " entries, sha256 " << digest << "\n";
    return 0;
}
