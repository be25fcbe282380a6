// Costs of the synchronous services on the paths a child waits on: saving a drawing as PNG,
// decoding a spelling picture, reading the content package before it is unpacked, and unpacking
// an entry that lies about its size.

#include "platform/Files.h"
#include "platform/ImageCodec.h"
#include "platform/ZipArchive.h"
#include "tests/support/ZipClaims.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <jpeglib.h>
#include <zip.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>

#include <sys/resource.h>

using platform::ImageCodec;
using platform::ZipArchive;

namespace {

// A coloured-in page: flat fills with anti-aliased edges and a few strokes, as the drawing activity
// leaves it.
std::vector<std::uint8_t> drawingPixels(int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 60; ++i) {
        cairo_set_source_rgb(cr, unit(random), unit(random), unit(random));
        cairo_arc(cr, unit(random) * width, unit(random) * height, 20 + unit(random) * 120, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < 40; ++i) {
        cairo_move_to(cr, unit(random) * width, unit(random) * height);
        cairo_curve_to(cr, unit(random) * width, unit(random) * height, unit(random) * width, unit(random) * height,
            unit(random) * width, unit(random) * height);
        cairo_stroke(cr);
    }
    cairo_surface_flush(surface);
    const std::uint8_t* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint8_t> pixels(data, data + std::size_t(cairo_image_surface_get_stride(surface)) * height);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return pixels;
}

// A photograph-like picture: smooth gradients with some noise, JPEG quality 85.
std::vector<std::uint8_t> photoJpeg(int width, int height)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::mt19937 random(3);
    std::vector<std::uint8_t> row(std::size_t(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            int noise = static_cast<int>(random() % 24);
            row[x * 3] = static_cast<std::uint8_t>((x * 255 / width + noise) & 255);
            row[x * 3 + 1] = static_cast<std::uint8_t>((y * 255 / height + noise) & 255);
            row[x * 3 + 2] = static_cast<std::uint8_t>(128 + 100 * std::sin((x + y) / 30.0));
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<std::uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

// About 50 MB of content package: mostly already-compressed sound (stored) plus deflated data and
// module files, in folders, the way the package builder lays it out.
std::vector<std::uint8_t> contentPackage()
{
    std::mt19937 random(11);
    std::vector<std::string> contents;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_dir_add(archive, "sounds/afr", ZIP_FL_ENC_UTF_8);
    zip_dir_add(archive, "modules", ZIP_FL_ENC_UTF_8);
    const int kSounds = 512;
    const int kModules = 50;
    contents.reserve(kSounds + kModules);
    for (int i = 0; i < kSounds + kModules; ++i) {
        bool sound = i < kSounds;
        std::string bytes(sound ? 100 * 1024 : 80 * 1024, '\0');
        for (std::size_t j = 0; j < bytes.size(); ++j)
            bytes[j] = sound ? static_cast<char>(random()) : static_cast<char>("module code "[j % 12] + (j / 4096) % 3);
        contents.push_back(std::move(bytes));
        std::string name
            = sound ? "sounds/afr/woord" + std::to_string(i) + ".mp3" : "modules/module" + std::to_string(i) + ".so";
        zip_source_t* data = zip_source_buffer(archive, contents.back().data(), contents.back().size(), 0);
        zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (sound)
            zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    zip_close(archive);
    std::vector<std::uint8_t> bytes;
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(zip_source_tell(target)));
    zip_source_seek(target, 0, SEEK_SET);
    zip_source_read(target, bytes.data(), bytes.size());
    zip_source_close(target);
    zip_source_free(target);
    return bytes;
}

void pngEncodeDrawing(benchmark::State& state)
{
    const int width = 1024, height = 768;
    std::vector<std::uint8_t> pixels = drawingPixels(width, height);
    std::size_t size = 0;
    for (auto _ : state) {
        auto png = ImageCodec::encodePng(pixels.data(), width, height, width * 4);
        size = png ? png->size() : 0;
        benchmark::DoNotOptimize(png);
    }
    state.counters["png_bytes"] = static_cast<double>(size);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * width * height * 4);
}
BENCHMARK(pngEncodeDrawing)->Name("PngEncode/1024x768")->Unit(benchmark::kMillisecond);

void jpegDecodePicture(benchmark::State& state)
{
    std::vector<std::uint8_t> jpeg = photoJpeg(400, 400);
    for (auto _ : state) {
        auto image = ImageCodec::decode(jpeg);
        benchmark::DoNotOptimize(image);
    }
    state.counters["jpeg_bytes"] = static_cast<double>(jpeg.size());
}
BENCHMARK(jpegDecodePicture)->Name("JpegDecode/400x400")->Unit(benchmark::kMillisecond);

void pngDecodeDrawing(benchmark::State& state)
{
    std::vector<std::uint8_t> pixels = drawingPixels(1024, 768);
    std::vector<std::uint8_t> png = *ImageCodec::encodePng(pixels.data(), 1024, 768, 1024 * 4);
    for (auto _ : state) {
        auto image = ImageCodec::decode(png);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(pngDecodeDrawing)->Name("PngDecode/1024x768")->Unit(benchmark::kMillisecond);

// Opening the archive and reading every entry, as the unpacking step does over its frames. The
// copy of the archive into the reader is part of the cost, since the installer reads the file into
// a buffer and hands it over whole.
void zipReadPackage(benchmark::State& state)
{
    static const std::vector<std::uint8_t> package = contentPackage();
    std::uint64_t total = 0;
    for (auto _ : state) {
        auto archive = ZipArchive::open(package);
        total = 0;
        for (std::size_t i = 0; i < archive->entryCount(); ++i) {
            auto bytes = archive->read(i);
            total += bytes ? bytes->size() : 0;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["archive_MB"] = static_cast<double>(package.size()) / (1 << 20);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
}
BENCHMARK(zipReadPackage)->Name("ZipRead/50MB")->Unit(benchmark::kMillisecond);

// One replacing write of a file the size of a sound or a picture: temporary file, flush to the
// disk, rename. The unpacking step writes up to three of these per frame.
void writeAllFile(benchmark::State& state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vk-bench-XXXXXX").string();
    std::string dir = mkdtemp(pattern.data());
    platform::File target = platform::File(dir).resolvePath("sounds/afr/woord.mp3");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(state.range(0)), 0x5A);
    for (auto _ : state)
        benchmark::DoNotOptimize(target.writeAll(bytes));
    std::filesystem::remove_all(dir);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(writeAllFile)->Name("WriteAll")->Arg(100 << 10)->Unit(benchmark::kMillisecond);

// One entry that holds 1 MiB of sound but claims 300 MiB in its headers, unpacked as the installer
// does it: a chunk at a time into a temporary file, refused once the lie shows, never put in
// place. The peak resident memory of the process stays near what it was, whatever the claim
// (run this one alone: the peak is the whole process's).
void unpackLyingEntry(benchmark::State& state)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* made = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    std::string sound(1 << 20, '\0');
    std::mt19937 random(3);
    for (char& c : sound)
        c = static_cast<char>(random());
    zip_file_add(made, "sounds/afr/lie.mp3", zip_source_buffer(made, sound.data(), sound.size(), 0), ZIP_FL_ENC_UTF_8);
    zip_close(made);
    std::string zip;
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    zip.resize(static_cast<std::size_t>(zip_source_tell(target)));
    zip_source_seek(target, 0, SEEK_SET);
    zip_source_read(target, zip.data(), zip.size());
    zip_source_close(target);
    zip_source_free(target);
    testsupport::claimSize(zip, "sounds/afr/lie.mp3", 300u << 20);
    auto archive = ZipArchive::open(std::vector<std::uint8_t>(zip.begin(), zip.end()));

    std::string pattern = (std::filesystem::temp_directory_path() / "vk-bench-XXXXXX").string();
    std::string dir = mkdtemp(pattern.data());
    platform::File file = platform::File(dir).resolvePath("lie.mp3");
    rusage before {};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        bool written = file.writeChunks([&](const platform::File::ChunkSink& sink) {
            return archive->readChunks(0, [&](std::span<const std::uint8_t> chunk) { return sink(chunk); });
        });
        benchmark::DoNotOptimize(written);
    }
    rusage after {};
    getrusage(RUSAGE_SELF, &after);
    std::filesystem::remove_all(dir);
    state.counters["peak_rss_MiB"] = double(after.ru_maxrss) / 1024;
    state.counters["peak_growth_MiB"] = double(after.ru_maxrss - before.ru_maxrss) / 1024;
}
BENCHMARK(unpackLyingEntry)->Name("UnpackLyingEntry/claims300MiB")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
