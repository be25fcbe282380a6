/*
 * Decodes PNG and JPEG bytes into 32-bit premultiplied ARGB pixels, the layout Cairo uses, and
 * encodes such pixels as PNG. The format is chosen by the leading bytes, and sizes are checked
 * before pixel memory is allocated. Both libjpeg and the full libpng interface leave on errors by
 * longjmp, so their state lives in structs owned by the caller of the function that calls setjmp.
 * ImageDecoder wraps the decoding as a background job whose completion dispatches events, with a
 * generation number to discard outdated results.
 */
#include "platform/ImageCodec.h"

#include "platform/BitmapData.h"
#include "platform/LoaderThreads.h"
#include "platform/Log.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <cairo.h>
#include <jpeglib.h>
// jpeglib.h must come first: jerror.h uses its types.
#include <jerror.h>
#include <png.h>
#include <zlib.h>

namespace platform {

namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// The 64-bit parameters keep width * height from overflowing, and the product is only formed once
// both sides are within kMaxDimension.
bool sizeAllowed(std::uint64_t width, std::uint64_t height)
{
    return width >= 1 && height >= 1 && width <= ImageCodec::kMaxDimension && height <= ImageCodec::kMaxDimension
        && width * height <= ImageCodec::kMaxPixels;
}

// c × a ÷ 255, rounded, as Cairo and pixman compute it.
inline std::uint32_t multiply(std::uint32_t c, std::uint32_t a)
{
    // For c = 200 and a = 128 this gives t = 25728, then (100 + 25728) >> 8 = 100, the rounded
    // value of 100.39, without a division.
    std::uint32_t t = c * a + 0x80;
    return ((t >> 8) + t) >> 8;
}

// Scales each colour by its alpha in place: 0x80FF0000, half-transparent red, becomes 0x80800000.
// Opaque pixels need no change, and fully transparent ones become zero whatever colour they
// carried.
void premultiplyRow(std::uint32_t* row, int width)
{
    for (int x = 0; x < width; ++x) {
        std::uint32_t p = row[x];
        std::uint32_t a = p >> 24;
        if (a == 255)
            continue;
        if (a == 0) {
            row[x] = 0;
            continue;
        }
        row[x] = (a << 24) | (multiply((p >> 16) & 255, a) << 16) | (multiply((p >> 8) & 255, a) << 8)
            | multiply(p & 255, a);
    }
}

// ---- PNG decoding, through libpng's simplified interface, which reports errors by result.

std::optional<ImageBuffer> decodePngBytes(std::span<const std::uint8_t> bytes)
{
    // The simplified interface requires the struct to be zeroed and its version set before the
    // first call.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        platform::logf("image: not a readable PNG: %s", image.message);
        return std::nullopt;
    }
    if (!sizeAllowed(image.width, image.height)) {
        platform::logf("image: PNG of %u x %u is too large", image.width, image.height);
        // After a successful begin the image holds libpng's read state, which must be released
        // when the read is not finished.
        png_image_free(&image);
        return std::nullopt;
    }
    // Byte order B, G, R, A is the native word 0xAARRGGBB on a little-endian machine.
    image.format = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    ImageBuffer out = ImageBuffer::create(static_cast<int>(image.width), static_cast<int>(image.height));
    // libpng counts the stride in components, not bytes; with one byte per component in these
    // formats the two are equal.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), out.stride, nullptr)) {
        platform::logf("image: damaged PNG: %s", image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    // libpng delivers colours not yet multiplied by alpha, so each row is converted afterwards.
    for (int y = 0; y < out.height; ++y)
        premultiplyRow(out.row(y), out.width);
    return out;
}

// ---- JPEG decoding. libjpeg reports errors by calling back, and the way back from there is a
// longjmp: everything with a destructor is made before the setjmp and outlives it.

struct JpegErrors {
    // Must stay the first member: libjpeg only knows the address of this part, and jpegFail casts
    // it back to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler does not return. The text is formatted into JpegErrors first,
// so it can still be logged after the jump.
void jpegFail(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void jpegMessage(j_common_ptr cinfo, int level)
{
    // A picture cut short is decoded by libjpeg as grey to its end; here it is an error, as for
    // PNG. Other warnings (stray bytes between markers and the like) are let pass quietly.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        jpegFail(cinfo);
}

// Holds everything that needs a destructor, outside runJpeg's frame, so a jump back into runJpeg
// skips no cleanup.
struct JpegState {
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    std::vector<std::uint8_t> cmykRow;
    ImageBuffer out;
};

// Once inverted, each ink value says how much light is left, and a colour is that value scaled by
// the one for black. Plain inks 0, 255, 255, 0 turn into 255, 0, 0, 255 and give 0xFFFF0000, pure
// red.
void cmykToArgb(const std::uint8_t* cmyk, std::uint32_t* row, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, cmyk += 4) {
        std::uint32_t c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        // Adobe's files store the inks inverted, which is what nearly every CMYK JPEG is.
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        row[x] = 0xFF000000u | (multiply(c, k) << 16) | (multiply(m, k) << 8) | multiply(y, k);
    }
}

bool runJpeg(JpegState& s, std::span<const std::uint8_t> bytes)
{
    // Returns zero when first called; a later error in any libjpeg call below comes back here with
    // 1 and ends the decode.
    if (setjmp(s.errors.jump))
        return false;
    // libjpeg reads straight from this memory without copying it, so bytes must stay valid until
    // decoding ends.
    jpeg_mem_src(&s.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&s.cinfo, TRUE);
    if (!sizeAllowed(s.cinfo.image_width, s.cinfo.image_height)) {
        // Written where jpegFail would put its text, so decodeJpegBytes logs both kinds of failure
        // alike.
        std::snprintf(s.errors.message, sizeof s.errors.message, "picture of %u x %u is too large", s.cinfo.image_width,
            s.cinfo.image_height);
        return false;
    }
    // libjpeg turns YCCK into CMYK but not CMYK into RGB, so both are requested as CMYK and
    // cmykToArgb does the rest.
    bool cmyk = s.cinfo.jpeg_color_space == JCS_CMYK || s.cinfo.jpeg_color_space == JCS_YCCK;
    if (cmyk)
        s.cinfo.out_color_space = JCS_CMYK;
    else
        s.cinfo.out_color_space = kLittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&s.cinfo);
    // The output size is only set once decompression has started.
    s.out = ImageBuffer::create(static_cast<int>(s.cinfo.output_width), static_cast<int>(s.cinfo.output_height));
    if (cmyk)
        s.cmykRow.resize(std::size_t(s.out.width) * 4);
    while (s.cinfo.output_scanline < s.cinfo.output_height) {
        int y = static_cast<int>(s.cinfo.output_scanline);
        // Ordinary pictures are decoded straight into the result; CMYK rows pass through a scratch
        // row first.
        JSAMPROW row = cmyk ? s.cmykRow.data() : reinterpret_cast<JSAMPROW>(s.out.row(y));
        if (jpeg_read_scanlines(&s.cinfo, &row, 1) != 1)
            return false;
        if (cmyk)
            cmykToArgb(s.cmykRow.data(), s.out.row(y), s.out.width, s.cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&s.cinfo);
    return true;
}

std::optional<ImageBuffer> decodeJpegBytes(std::span<const std::uint8_t> bytes)
{
    auto state = std::make_unique<JpegState>();
    // Keeps the log line below a valid string when runJpeg fails without setting a message.
    state->errors.message[0] = 0;
    // Fills in every handler, so the two replacements have to come after it.
    state->cinfo.err = jpeg_std_error(&state->errors.manager);
    state->errors.manager.error_exit = jpegFail;
    state->errors.manager.emit_message = jpegMessage;
    jpeg_create_decompress(&state->cinfo);
    bool ok = runJpeg(*state, bytes);
    // Needed after success and failure alike; the message and the pixels lie outside libjpeg's
    // memory and survive it.
    jpeg_destroy_decompress(&state->cinfo);
    if (!ok) {
        platform::logf("image: not a readable JPEG: %s", state->errors.message);
        return std::nullopt;
    }
    return std::move(state->out);
}

// ---- PNG encoding, through the full libpng interface for the compression settings.

struct PngWriter {
    // Both pointers start null, which png_destroy_write_struct accepts, so the destructor also
    // works when setting up stopped halfway.
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<std::uint8_t> output;
    std::vector<std::uint8_t> row;
    char message[256] = {};
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

void pngWrite(png_structp png, png_bytep data, png_size_t size)
{
    auto* w = static_cast<PngWriter*>(png_get_io_ptr(png));
    w->output.insert(w->output.end(), data, data + size);
}

// Output goes to memory, so there is nothing to flush. It is still passed to libpng, whose default
// would treat the writer as a stdio file.
void pngFlush(png_structp) { }

// Like jpegFail, this must not return; the message is copied, cut to the buffer's size if need be,
// before jumping to runPngEncode.
void pngFail(png_structp png, png_const_charp message)
{
    auto* w = static_cast<PngWriter*>(png_get_error_ptr(png));
    std::snprintf(w->message, sizeof w->message, "%s", message);
    png_longjmp(png, 1);
}

void pngWarn(png_structp, png_const_charp) { }

bool runPngEncode(PngWriter& w, const std::uint8_t* pixels, int width, int height, int stride, bool opaque)
{
    // An error in any libpng call below lands here; the writer belongs to encodePng, which reads
    // the message and then destroys it.
    if (setjmp(png_jmpbuf(w.png)))
        return false;
    png_set_write_fn(w.png, &w, pngWrite, pngFlush);
    png_set_IHDR(w.png, w.info, width, height, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Speed over size: drawings are saved while the child waits. The Sub filter costs one
    // subtraction per byte; with run-length matching it beat every other filter and strategy at
    // level 1 on flat colouring and on soft brush gradients alike, in time and in size.
    png_set_compression_level(w.png, 1);
    png_set_compression_strategy(w.png, Z_RLE);
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(w.png, w.info);
    // An opaque picture is written without its alpha byte, three bytes a pixel instead of four.
    const int channels = opaque ? 3 : 4;
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(pixels + std::size_t(y) * stride);
        std::uint8_t* dst = w.row.data();
        for (int x = 0; x < width; ++x, dst += channels) {
            std::uint32_t p = src[x];
            std::uint32_t a = p >> 24;
            std::uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // PNG stores colours not multiplied by alpha. With a = 128 and r = 64 this gives
            // (16320 + 64) / 128 = 128. Alpha 255 needs no change, and alpha 0 has to be left out
            // because it would divide by zero.
            if (a != 255 && a != 0) {
                // Undo the premultiplication, rounding; a colour above its alpha (which Cairo
                // never makes) is held at full.
                r = r >= a ? 255 : (r * 255 + a / 2) / a;
                g = g >= a ? 255 : (g * 255 + a / 2) / a;
                b = b >= a ? 255 : (b * 255 + a / 2) / a;
            }
            dst[0] = static_cast<std::uint8_t>(r);
            dst[1] = static_cast<std::uint8_t>(g);
            dst[2] = static_cast<std::uint8_t>(b);
            if (!opaque)
                dst[3] = static_cast<std::uint8_t>(a);
        }
        png_write_row(w.png, w.row.data());
    }
    png_write_end(w.png, nullptr);
    return true;
}

} // namespace

// Rows are packed without padding and start as zeros, which is transparent black. A width or
// height below 1 gives back a buffer with nothing allocated.
ImageBuffer ImageBuffer::create(int width, int height)
{
    ImageBuffer image;
    if (width < 1 || height < 1)
        return image;
    image.width = width;
    image.height = height;
    image.stride = width * 4;
    image.pixels.assign(std::size_t(image.stride) * height, 0);
    return image;
}

// Looks only at the signature, so a match does not mean the rest is intact. Each length test comes
// before the bytes are read, so short or empty input is Unknown.
ImageFormat ImageCodec::detect(std::span<const std::uint8_t> bytes)
{
    static const std::uint8_t kPng[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0)
        return ImageFormat::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

std::optional<ImageBuffer> ImageCodec::decode(std::span<const std::uint8_t> bytes)
{
    switch (detect(bytes)) {
    case ImageFormat::Png:
        return decodePngBytes(bytes);
    case ImageFormat::Jpeg:
        return decodeJpegBytes(bytes);
    case ImageFormat::Unknown:
        break;
    }
    platform::logf("image: neither PNG nor JPEG (%zu bytes)", bytes.size());
    return std::nullopt;
}

std::optional<ImageBuffer> ImageCodec::decodePng(std::span<const std::uint8_t> bytes)
{
    if (detect(bytes) != ImageFormat::Png) {
        platform::log("image: not a PNG");
        return std::nullopt;
    }
    return decodePngBytes(bytes);
}

std::optional<ImageBuffer> ImageCodec::decodeJpeg(std::span<const std::uint8_t> bytes)
{
    if (detect(bytes) != ImageFormat::Jpeg) {
        platform::log("image: not a JPEG");
        return std::nullopt;
    }
    return decodeJpegBytes(bytes);
}

std::optional<std::vector<std::uint8_t>> ImageCodec::encodePng(const ImageBuffer& image)
{
    return encodePng(image.pixels.data(), image.width, image.height, image.stride);
}

std::optional<std::vector<std::uint8_t>> ImageCodec::encodePng(
    const std::uint8_t* pixels, int width, int height, int stride)
{
    // Negative sizes are turned into 0 first, as they would otherwise become huge unsigned
    // numbers. The stride test comes last, when width is already known to be small enough to
    // multiply.
    if (!pixels || !sizeAllowed(width > 0 ? width : 0, height > 0 ? height : 0) || stride < width * 4) {
        platform::logf("image: cannot encode a picture of %d x %d (stride %d)", width, height, stride);
        return std::nullopt;
    }
    // A single pixel with alpha below 255 settles the question and stops both loops; only a
    // picture without one is written as RGB.
    bool opaque = true;
    for (int y = 0; y < height && opaque; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + std::size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) != 255) {
                opaque = false;
                break;
            }
        }
    }
    PngWriter w;
    // The writer is also the error pointer, which is how pngFail finds the place for its message.
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, pngFail, pngWarn);
    if (w.png)
        w.info = png_create_info_struct(w.png);
    if (!w.png || !w.info) {
        platform::log("image: cannot start the PNG encoder");
        return std::nullopt;
    }
    // Sized for four channels; an opaque picture uses only the first three quarters.
    w.row.resize(std::size_t(width) * 4);
    // Flat colouring compresses well: about a tenth of the raw size is a fair first guess.
    w.output.reserve(std::size_t(width) * height / 8 + 1024);
    if (!runPngEncode(w, pixels, width, height, stride, opaque)) {
        platform::logf("image: PNG encoding failed: %s", w.message);
        return std::nullopt;
    }
    return std::move(w.output);
}

ImageDecoder::ImageDecoder() = default;

ImageDecoder::~ImageDecoder() = default;

// Does not stop work already running: the new generation number makes its completion return
// without dispatching anything.
void ImageDecoder::close()
{
    ++m_generation;
    m_decoding = false;
}

// Starts a decode that replaces any earlier one. The job works only on its own copies and leaves
// the members alone; the completion it returns changes m_bitmap and dispatches the events.
void ImageDecoder::decode(std::vector<std::uint8_t> bytes)
{
    close();
    m_decoding = true;
    // Taken after close has raised the number, so this job matches until the next close or decode.
    std::uint64_t generation = m_generation;
    auto input = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    LoaderThreads::run([this, alive = lifetime(), generation, input]() -> LoaderThreads::Completion {
        std::optional<ImageBuffer> image = ImageCodec::decode(*input);
        // The surface is made and filled here too, so that the main loop only wraps it.
        std::shared_ptr<cairo_surface_t> surface;
        if (image) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image->width, image->height);
            if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
                // Cairo asks for a flush before its pixels are written directly and for mark_dirty
                // afterwards.
                cairo_surface_flush(s);
                std::uint8_t* data = cairo_image_surface_get_data(s);
                int stride = cairo_image_surface_get_stride(s);
                // Copied row by row because Cairo picks its own stride, which need not equal the
                // buffer's.
                for (int y = 0; y < image->height; ++y)
                    std::memcpy(data + std::size_t(y) * stride, image->row(y), std::size_t(image->width) * 4);
                cairo_surface_mark_dirty(s);
                // The deleter frees the surface even if the completion is dropped without running.
                surface.reset(s, cairo_surface_destroy);
            } else {
                cairo_surface_destroy(s);
            }
        }
        // Decided by format, not by pixels: a PNG counts as transparent even when every pixel is
        // opaque.
        bool transparent = ImageCodec::detect(*input) == ImageFormat::Png;
        double size = static_cast<double>(input->size());
        return whileAlive(alive, this, [this, generation, surface, transparent, size] {
            // If a job started at generation 5 finishes after a second decode has moved on to 6,
            // it stops here and only the second reports.
            if (generation != m_generation || !m_decoding)
                return;
            // The one progress event reports all bytes as loaded. Its listeners may call close or
            // decode, so the same test is repeated after it.
            dispatchEvent(ProgressEvent(ProgressEvent::PROGRESS, size, size));
            if (generation != m_generation || !m_decoding)
                return;
            // Cleared before the last event, so that a listener starting another decode does not
            // have its flag wiped afterwards.
            m_decoding = false;
            if (!surface) {
                dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, "the bytes are no picture"));
                return;
            }
            // Takes a further reference for the bitmap, since the shared pointer gives up its own
            // when the completion is destroyed. The bitmap is set before COMPLETE so that
            // listeners find it; a failed decode leaves the previous one in place.
            m_bitmap = std::make_shared<BitmapData>(cairo_surface_reference(surface.get()), transparent);
            dispatchEvent(Event(Event::COMPLETE));
        });
    });
}

} // namespace platform
