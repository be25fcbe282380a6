/*
 * Checks PNG and JPEG encoding, decoding and format detection, first through direct codec calls
 * and then through the event-driven decoder. The source pictures come either from libpng and
 * libjpeg, called here directly, or from the codec's own encoder, whose output is fed back to its
 * decoder. Direct tests compare 32-bit pixels, alpha in the top byte and colours premultiplied.
 * Asynchronous tests write decoder events into a text log and compare it, in order, after settle()
 * has run.
 */
#include "platform/BitmapData.h"
#include "platform/ImageCodec.h"
#include "platform/LoaderThreads.h"
#include "support/LoaderFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

using platform::ImageBuffer;
using platform::ImageCodec;
using platform::ImageDecoder;
using platform::ImageFormat;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A JPEG made with libjpeg from one colour per pixel (RGB, or grey with `channels` 1).
std::vector<std::uint8_t> makeJpeg(int width, int height, int channels, std::uint32_t rgb, int quality = 95)
{
    // The error manager must be set before jpeg_create_compress, which may already report through
    // it. The standard one exits the process on a fatal error, so callers have to pass sizes and
    // channel counts that libjpeg accepts.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // A null pointer and a size of 0 make jpeg_mem_dest allocate the buffer itself and enlarge it
    // as needed.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = channels;
    // jpeg_set_defaults chooses its settings from the input colour space, so this comes first. The
    // quality call comes after the defaults, which would otherwise overwrite its tables.
    cinfo.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One row serves for the whole height, as every pixel has the same colour. Grey takes just the
    // low byte of rgb, so 0x80 gives 128.
    std::vector<std::uint8_t> row(std::size_t(width) * channels);
    for (int x = 0; x < width; ++x) {
        if (channels == 1) {
            row[x] = rgb & 255;
        } else {
            row[x * 3] = (rgb >> 16) & 255;
            row[x * 3 + 1] = (rgb >> 8) & 255;
            row[x * 3 + 2] = rgb & 255;
        }
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    // Finishing flushes the last bytes and settles out and size, so the copy has to wait for it.
    // Destroying the compressor does not release the output buffer, hence the separate free.
    jpeg_finish_compress(&cinfo);
    std::vector<std::uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}

// A PNG made with libpng's simplified writer from raw rows in the given format.
std::vector<std::uint8_t> makePng(int width, int height, png_uint_32 format, const std::vector<std::uint8_t>& raw,
    const std::vector<std::uint8_t>& colourMap = {})
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    // Each palette entry takes four bytes, so the 8-byte map in DecodesPngKinds counts as 2
    // entries. Without a map the count is 0 and the pointer null.
    image.colormap_entries = static_cast<png_uint_32>(colourMap.size() / 4);
    const void* map = colourMap.empty() ? nullptr : colourMap.data();
    png_alloc_size_t size = 0;
    // This libpng macro takes image and size by name and does a write without a buffer, which
    // leaves the needed byte count in size. The second call then fills the buffer and sets size to
    // the bytes really written.
    EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, raw.data(), 0, map));
    std::vector<std::uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, raw.data(), 0, map));
    bytes.resize(size);
    return bytes;
}

// Rewrites a PNG's size in its header, with a checksum that matches, so that only the size is wrong.
std::vector<std::uint8_t> withPngSize(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height)
{
    // PNG numbers are big-endian. Storing into a byte keeps the low 8 bits of each shift, so
    // 100000 (0x000186A0) becomes 00 01 86 A0.
    auto put = [&](std::size_t at, std::uint32_t v) {
        png[at] = v >> 24, png[at + 1] = v >> 16, png[at + 2] = v >> 8, png[at + 3] = v;
    };
    put(16, width);
    put(20, height);
    // The header checksum covers the 4-byte chunk type at offset 12 and the 13 data bytes after
    // it, 17 in all. It must be computed after both size fields are written.
    put(29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}

// Gives a picture with many alpha levels whose colours never exceed their alpha, as premultiplied
// pixels require. The odd size, 37 by 11, makes mixed-up rows and columns show.
ImageBuffer testPicture()
{
    ImageBuffer image = ImageBuffer::create(37, 11);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t a = (x * 7 + y * 23) % 256;
            // The remainder by a + 1 keeps red and green within 0..a, and avoids dividing by zero
            // when a is 0. At x = 1, y = 0: a = 7, r = 5 % 8 = 5, g = 0, b = 3, which packs to
            // 0x07050003.
            std::uint32_t r = (x * 5) % (a + 1), g = (y * 9) % (a + 1), b = a / 2;
            image.setPixel(x, y, a << 24 | r << 16 | g << 8 | b);
        }
    }
    return image;
}

// A shift of 24 picks alpha, 16 red, 8 green and 0 blue.
std::uint8_t channel(std::uint32_t p, int shift) { return (p >> shift) & 255; }

} // namespace

TEST(ImageCodec, TellsFormatsBySignature)
{
    auto png = makePng(1, 1, PNG_FORMAT_GRAY, { 0 });
    auto jpeg = makeJpeg(8, 8, 3, 0);
    EXPECT_EQ(ImageCodec::detect(png), ImageFormat::Png);
    EXPECT_EQ(ImageCodec::detect(jpeg), ImageFormat::Jpeg);
    EXPECT_EQ(ImageCodec::detect(std::vector<std::uint8_t> { 'G', 'I', 'F', '8', '9', 'a' }), ImageFormat::Unknown);
    EXPECT_EQ(ImageCodec::detect({}), ImageFormat::Unknown);
    EXPECT_FALSE(ImageCodec::decodePng(jpeg)) << "a JPEG is no PNG";
    EXPECT_FALSE(ImageCodec::decodeJpeg(png));
}

// PNG stores straight alpha, so each pixel is converted on writing and again on reading. Comparing
// the pixels exactly means that neither conversion may be off by even one step.
TEST(ImageCodec, PngRoundTripKeepsPremultipliedPixels)
{
    ImageBuffer original = testPicture();
    auto png = ImageCodec::encodePng(original);
    ASSERT_TRUE(png);
    // Byte 25 is the header's colour type: 8 signature bytes, 8 for chunk length and type, 8 for
    // the size and 1 for bit depth come before it.
    EXPECT_EQ((*png)[25], 6) << "RGBA, since some pixels are transparent";
    auto decoded = ImageCodec::decode(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 37);
    EXPECT_EQ(decoded->height, 11);
    EXPECT_EQ(decoded->stride, 37 * 4);
    EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST(ImageCodec, OpaquePicturesAreWrittenWithoutAlpha)
{
    ImageBuffer image = ImageBuffer::create(1024, 768);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.setPixel(x, y, 0xFF000000u | (x < 512 ? 0xFFFFFF : 0x3366CC));
    auto png = ImageCodec::encodePng(image);
    ASSERT_TRUE(png);
    EXPECT_EQ((*png)[25], 2) << "RGB";
    // Unpacked RGB would take 1024 * 768 * 3 = 2359296 bytes, so the limit asks for a reduction of
    // more than 23 times.
    EXPECT_LT(png->size(), 100000u) << "flat colour compresses even at the fastest level";
    auto decoded = ImageCodec::decode(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, image.pixels);
}

TEST(ImageCodec, EncodesFromAWiderStride)
{
    // A Cairo surface may have padding at the end of each row.
    std::vector<std::uint8_t> data(3 * 40, 0xAB);
    // Five pixels fill 20 of the 40 bytes in each row and the rest stays 0xAB. Row 2 starts at
    // byte 80, so pixel (4, 2) sits at bytes 96 to 99.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            reinterpret_cast<std::uint32_t*>(data.data() + y * 40)[x] = 0xFF102030;
    auto png = ImageCodec::encodePng(data.data(), 5, 3, 40);
    ASSERT_TRUE(png);
    auto decoded = ImageCodec::decode(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->pixel(4, 2), 0xFF102030u);
}

TEST(ImageCodec, DecodesPngKinds)
{
    struct Case {
        const char* what;
        png_uint_32 format;
        std::vector<std::uint8_t> raw; // two pixels
        std::uint32_t first, second;
        std::vector<std::uint8_t> colourMap = {};
    };
    // Expected colours are premultiplied: red 255 at alpha 128 becomes 0x80, and blue 255 at alpha
    // 64 becomes 0x40. The palette case lists index 1 before 0, so its first pixel is the
    // half-clear blue and its second the fully clear green, which must come out as 0.
    const Case cases[] = {
        { "grey", PNG_FORMAT_GRAY, { 0, 200 }, 0xFF000000, 0xFFC8C8C8 },
        { "grey with alpha", PNG_FORMAT_GA, { 255, 128, 100, 0 }, 0x80808080, 0 },
        { "RGB", PNG_FORMAT_RGB, { 255, 0, 0, 1, 2, 3 }, 0xFFFF0000, 0xFF010203 },
        { "straight alpha becomes premultiplied", PNG_FORMAT_RGBA, { 255, 0, 0, 128, 100, 200, 50, 255 }, 0x80800000,
            0xFF64C832 },
        { "palette with transparency", PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP, { 1, 0 }, 0x40000040, 0,
            { 0, 255, 0, 0, 0, 0, 255, 64 } },
    };
    for (const Case& c : cases) {
        auto decoded = ImageCodec::decode(makePng(2, 1, c.format, c.raw, c.colourMap));
        ASSERT_TRUE(decoded) << c.what;
        EXPECT_EQ(decoded->pixel(0, 0), c.first) << c.what << std::hex << " got " << decoded->pixel(0, 0);
        EXPECT_EQ(decoded->pixel(1, 0), c.second) << c.what << std::hex << " got " << decoded->pixel(1, 0);
    }
}

TEST(ImageCodec, DecodesJpeg)
{
    struct Case {
        const char* what;
        int channels;
        std::uint32_t colour;
    };
    const Case cases[] = { { "colour", 3, 0x3366CC }, { "grey", 1, 0x80 } };
    for (const Case& c : cases) {
        auto decoded = ImageCodec::decode(makeJpeg(40, 24, c.channels, c.colour));
        ASSERT_TRUE(decoded) << c.what;
        EXPECT_EQ(decoded->width, 40);
        EXPECT_EQ(decoded->height, 24);
        std::uint32_t p = decoded->pixel(20, 12);
        // Multiplying by 0x010101 copies the grey level into all three colours: 0x80 becomes
        // 0x808080. The alpha byte is checked separately.
        std::uint32_t want = c.channels == 1 ? (c.colour * 0x010101) : c.colour;
        EXPECT_EQ(channel(p, 24), 255) << c.what;
        // JPEG is lossy even on flat colour, so each channel may differ by up to 3.
        for (int shift : { 16, 8, 0 })
            EXPECT_NEAR(channel(p, shift), channel(want, shift), 3) << c.what << " channel " << shift;
    }
}

TEST(ImageCodec, RefusesDamagedPictures)
{
    std::vector<std::uint8_t> png = *ImageCodec::encodePng(testPicture());
    std::vector<std::uint8_t> jpeg = makeJpeg(64, 64, 3, 0x123456, 80);

    // Changing a byte without updating its chunk's checksum tests damage that leaves the header
    // intact.
    std::vector<std::uint8_t> pngBadCrc = png;
    pngBadCrc[pngBadCrc.size() / 2] ^= 0x55; // inside the image data
    // The first 20 bytes hold the start marker and the JFIF header, so the data still looks like a
    // JPEG while its tables and picture data are gone.
    std::vector<std::uint8_t> jpegNoData = jpeg;
    for (std::size_t i = 20; i < jpegNoData.size(); ++i)
        jpegNoData[i] = 0;

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Each entry must give an empty result rather than a partial picture. The halved JPEG matters
    // because libjpeg by default only warns about an early end and fills in the rest. A picture of
    // 100000 x 100000 would need 40 billion bytes at four per pixel, more than 32 bits can count.
    const Case cases[] = {
        { "no bytes", {} },
        { "words", { 'n', 'i', 'e', ' ', 'n', ' ', 'p', 'r', 'e', 'n', 't', 'j', 'i', 'e' } },
        { "PNG signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8) },
        { "PNG cut in half", std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2) },
        { "PNG with damaged data", pngBadCrc },
        { "PNG claiming 100000 x 100000", withPngSize(png, 100000, 100000) },
        { "PNG claiming 0 x 5", withPngSize(png, 0, 5) },
        { "JPEG start marker only", { 0xFF, 0xD8, 0xFF } },
        { "JPEG cut in half", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2) },
        { "JPEG with its tables wiped", jpegNoData },
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ImageCodec::decode(c.bytes)) << c.what;
}

TEST(ImageCodec, RefusesToEncodeImpossiblePictures)
{
    // 64 bytes is exactly 4 rows of 4 pixels at 4 bytes each, so the refusals below come from the
    // arguments and not from a small buffer. A row needs 16 bytes, which makes a stride of 8 too
    // short.
    std::vector<std::uint8_t> data(64, 0);
    EXPECT_FALSE(ImageCodec::encodePng(ImageBuffer {}));
    EXPECT_FALSE(ImageCodec::encodePng(data.data(), 4, 4, 8)) << "stride shorter than a row";
    EXPECT_FALSE(ImageCodec::encodePng(nullptr, 4, 4, 16));
    EXPECT_FALSE(ImageCodec::encodePng(data.data(), -4, 4, 16));
}

namespace {

class AsyncDecode : public LoaderTest {
protected:
    // The listeners capture the fixture, so events from several decoders would land in the same
    // log. Call it before settle(), or the events are missed.
    void listen(ImageDecoder& decoder)
    {
        decoder.addEventListener(platform::ProgressEvent::PROGRESS, [this](platform::Event& e) {
            auto& p = static_cast<platform::ProgressEvent&>(e);
            log.push_back(
                "progress " + std::to_string(int(p.bytesLoaded())) + "/" + std::to_string(int(p.bytesTotal())));
        });
        decoder.addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { log.push_back("complete"); });
        decoder.addEventListener(
            platform::ErrorEvent::IO_ERROR, [this](platform::Event&) { log.push_back("ioError"); });
    }
    std::vector<std::string> log;
};

} // namespace

TEST_F(AsyncDecode, DecodesOnAWorkerAndReportsOnTheLoop)
{
    ImageBuffer page = ImageBuffer::create(64, 48);
    // The left half is opaque and the right half has alpha 0x80, so the bitmap must report itself
    // transparent. Red 0x40 stays below that alpha, as premultiplied colour must.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            page.setPixel(x, y, x < 32 ? 0xFF3366CC : 0x80400000);
    std::vector<std::uint8_t> png = *ImageCodec::encodePng(page);

    auto decoder = std::make_shared<ImageDecoder>();
    listen(*decoder);
    decoder->decode(png);
    EXPECT_TRUE(decoder->decoding());
    // Nothing may be reported from inside decode() itself; events come once settle() runs.
    EXPECT_THAT(log, IsEmpty());
    settle();
    std::string size = std::to_string(png.size());
    EXPECT_THAT(log, ElementsAre("progress " + size + "/" + size, "complete"));
    EXPECT_FALSE(decoder->decoding());
    auto bitmap = decoder->bitmapData();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width(), 64);
    EXPECT_EQ(bitmap->height(), 48);
    EXPECT_TRUE(bitmap->transparent());
    EXPECT_EQ(bitmap->getPixel32(3, 3), 0xFF3366CCu);

    // The same decoder is used again, and its new bitmap must replace the transparent one.
    decoder->decode(makeJpeg(16, 16, 3, 0xFFFFFF));
    settle();
    ASSERT_TRUE(decoder->bitmapData());
    EXPECT_FALSE(decoder->bitmapData()->transparent()) << "a JPEG is opaque";
}

TEST_F(AsyncDecode, BadBytesGiveNoPicture)
{
    auto decoder = std::make_shared<ImageDecoder>();
    listen(*decoder);
    // Seven bytes are too few even for the 8-byte PNG signature. Progress still reports all of
    // them as loaded before the error arrives.
    decoder->decode(std::vector<std::uint8_t> { 0x89, 'P', 'N', 'G', 1, 2, 3 });
    settle();
    EXPECT_THAT(log, ElementsAre("progress 7/7", "ioError"));
    EXPECT_FALSE(decoder->bitmapData());
}

TEST_F(AsyncDecode, ClosedOrDroppedDecodersReportNothing)
{
    std::vector<std::uint8_t> jpeg = makeJpeg(32, 32, 3, 0x00FF00);
    auto closed = std::make_shared<ImageDecoder>();
    listen(*closed);
    closed->decode(jpeg);
    closed->close();

    // A separate flag is used for the dropped decoder, so a stray event can be traced to one of
    // the two. It is captured by reference and must outlive settle().
    bool heard = false;
    auto dropped = std::make_shared<ImageDecoder>();
    dropped->addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { heard = true; });
    dropped->decode(jpeg);
    // This releases the test's only reference while the decode may still be pending.
    dropped.reset();

    settle();
    EXPECT_THAT(log, IsEmpty());
    EXPECT_FALSE(closed->bitmapData());
    EXPECT_FALSE(heard);
}
