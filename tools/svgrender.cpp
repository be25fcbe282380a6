// vk_svgrender IN.svg OUT.(png|jpg) WIDTH HEIGHT
// Renders an SVG picture to the given size; a JPEG gets a white background.

#include <cairo.h>
#include <cstdio>
#include <jpeglib.h>
#include <librsvg/rsvg.h>
#include <string>
#include <vector>

namespace {

// Writes the surface as a JPEG, one converted row at a time. The alpha byte is dropped, so the
// caller must have painted an opaque background first; cairo stores colours multiplied by their
// alpha.
bool writeJpeg(cairo_surface_t* s, const char* path)
{
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = JDIMENSION(cairo_image_surface_get_width(s));
    c.image_height = JDIMENSION(cairo_image_surface_get_height(s));
    // The size and colour space must stand before jpeg_set_defaults, which derives its settings
    // from them.
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 88, TRUE);
    jpeg_start_compress(&c, TRUE);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    std::vector<unsigned char> row(c.image_width * 3);
    while (c.next_scanline < c.image_height) {
        // Rows are found by stride, since cairo may pad them. next_scanline moves on inside
        // jpeg_write_scanlines, which is what ends the loop.
        auto* px = reinterpret_cast<const uint32_t*>(data + c.next_scanline * stride);
        for (JDIMENSION x = 0; x < c.image_width; ++x) {
            // A pixel is one native 32-bit number: 0xFF2B2D42 gives the bytes 2B, 2D, 42.
            row[3 * x] = (px[x] >> 16) & 255;
            row[3 * x + 1] = (px[x] >> 8) & 255;
            row[3 * x + 2] = px[x] & 255;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // Closing flushes the last buffered bytes, so a full disk can still show up here.
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: vk_svgrender IN.svg OUT.(png|jpg) WIDTH HEIGHT\n");
        return 2;
    }
    std::string out = argv[2];
    int w = std::stoi(argv[3]), h = std::stoi(argv[4]);
    GError* error = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_file(argv[1], &error);
    if (!svg) {
        std::fprintf(stderr, "vk_svgrender: %s: %s\n", argv[1], error ? error->message : "unreadable");
        return 1;
    }
    // The ending is matched in lower case only; any other name gets a PNG.
    bool jpeg = out.size() > 4 && (out.ends_with(".jpg") || out.ends_with(".jpeg"));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    if (jpeg) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    RsvgRectangle viewport { 0, 0, double(w), double(h) };
    bool ok = rsvg_handle_render_document(svg, cr, &viewport, &error);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    // The picture is built beside OUT and renamed once complete, so a failed rendering leaves an
    // earlier OUT as it was. The format is chosen from OUT, not from this name.
    std::string tmp = out + ".tmp";
    if (ok)
        ok = jpeg ? writeJpeg(s, tmp.c_str()) : cairo_surface_write_to_png(s, tmp.c_str()) == CAIRO_STATUS_SUCCESS;
    if (ok)
        ok = std::rename(tmp.c_str(), out.c_str()) == 0;
    cairo_surface_destroy(s);
    g_object_unref(svg);
    if (!ok)
        std::fprintf(stderr, "vk_svgrender: cannot render %s\n", argv[1]);
    return ok ? 0 : 1;
}
