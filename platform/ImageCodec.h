#pragma once

#include "platform/ByteArray.h"
#include "platform/EventDispatcher.h"
#include "platform/Export.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform {

class BitmapData;

// Pixels laid out as a Cairo ARGB32 image surface: `height` rows of `stride` bytes, each pixel one
// native-endian 32-bit word 0xAARRGGBB with red, green and blue premultiplied by alpha.
struct VK_API ImageBuffer {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> pixels;

    // A transparent picture of that size; an empty one for sizes below 1.
    static ImageBuffer create(int width, int height);

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t* row(int y) { return reinterpret_cast<std::uint32_t*>(pixels.data() + std::size_t(y) * stride); }
    const std::uint32_t* row(int y) const
    {
        return reinterpret_cast<const std::uint32_t*>(pixels.data() + std::size_t(y) * stride);
    }
    std::uint32_t pixel(int x, int y) const { return row(y)[x]; }
    void setPixel(int x, int y, std::uint32_t argb) { row(y)[x] = argb; }
};

enum class ImageFormat { Unknown, Png, Jpeg };

// Decodes JPEG and PNG pictures into premultiplied ARGB32 and encodes such pixels as PNG. Bytes that
// are not a whole, readable picture give nothing and one line on stderr; so does a picture larger
// than the limits below, which keep a hostile header from asking for gigabytes.
class VK_API ImageCodec {
public:
    static constexpr int kMaxDimension = 16384;
    static constexpr std::uint64_t kMaxPixels = std::uint64_t(1) << 25;

    // Told apart by their signatures, not by any file name.
    static ImageFormat detect(std::span<const std::uint8_t> bytes);
    static std::optional<ImageBuffer> decode(std::span<const std::uint8_t> bytes);
    static std::optional<ImageBuffer> decodePng(std::span<const std::uint8_t> bytes);
    static std::optional<ImageBuffer> decodeJpeg(std::span<const std::uint8_t> bytes);

    // PNG with fast compression (zlib level 1, a cheap row filter). A picture with no transparent
    // pixel is written without an alpha channel. `pixels` is premultiplied ARGB32 as above, so a
    // Cairo surface's data can be passed as it is.
    static std::optional<std::vector<std::uint8_t>> encodePng(const ImageBuffer& image);
    static std::optional<std::vector<std::uint8_t>> encodePng(
        const std::uint8_t* pixels, int width, int height, int stride);
};

// Decodes picture bytes on a worker thread and reports on the main loop: one "progress"
// (ProgressEvent) with the whole size as both bytes decoded and total, then "complete"
// (Event::COMPLETE) with `bitmapData` set, or "ioError" (ErrorEvent::IO_ERROR) for bytes that are
// no picture. Nothing is reported during `decode` itself, nor once the decoder is closed, given
// other bytes or destroyed.
class VK_API ImageDecoder : public EventDispatcher {
public:
    ImageDecoder();
    ~ImageDecoder() override;

    void decode(std::vector<std::uint8_t> bytes);
    void decode(const ByteArray& bytes) { decode(bytes.bytes()); }
    void close();
    bool decoding() const { return m_decoding; }

    // The picture of the last completed decode: transparent for a PNG, opaque for a JPEG.
    std::shared_ptr<BitmapData> bitmapData() const { return m_bitmap; }

private:
    std::shared_ptr<BitmapData> m_bitmap;
    std::uint64_t m_generation = 0;
    bool m_decoding = false;
};

} // namespace platform
