/*
 * Turns SVG text and words into bitmaps, display objects and buttons. A sheet first gathers
 * pictures and labels; each render then walks them in the order they were added, pictures before
 * labels, and skips what lies outside the part asked for. The resulting bitmap can be shown
 * through the cached display object, which stretches it to its logical size and may lay a sharper
 * bitmap over part of it. Buttons and single images bypass the sheet and wrap one parsed picture
 * directly. Words on sheets and on buttons come from the same label builder.
 */
#include "screens/menu/ArtKit.h"

#include "platform/Filters.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Shape.h"
#include "platform/SvgImage.h"
#include "platform/SvgPicture.h"
#include "platform/TextFormat.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"
#include "vk/SvgText.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace screens::art {

using platform::BitmapData;
using platform::Matrix;
using platform::Rect;

std::shared_ptr<platform::TextField> makeLabel(const Label& label)
{
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format("IslandFont", label.size, label.color, label.bold);
    format.align = platform::TextFormatAlign::Center;
    field->setDefaultTextFormat(format);
    field->setEmbedFonts(true);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setWidth(label.width);
    field->setText(label.text);
    // The mask drops the top byte, so a colour written with an alpha byte compares the same as one
    // without.
    if (label.outlined || (label.color & 0xFFFFFF) == vk::palette::kWhite)
        field->setFilters({ platform::GlowFilter { vk::palette::kOutline, 1, 6, 6, 16, 2 } });
    // The height is measured, so the text, format and width must already be set. A text 37.2 high
    // gives 38, plus both gutters and 2 spare pixels; half of that total then centres the field on
    // centerY.
    double height = std::ceil(field->textHeight()) + 2 * platform::TextField::kGutter + 2;
    field->setHeight(height);
    field->setPosition(label.centerX - label.width / 2, label.centerY - height / 2);
    return field;
}

struct ArtSheet::Picture {
    // Each Picture owns one reference to its handle. A copy would release the same reference
    // twice, so the sheet holds them through unique_ptr.
    ~Picture()
    {
        if (handle)
            g_object_unref(handle);
    }
    RsvgHandle* handle = nullptr;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

ArtSheet::ArtSheet(double width, double height)
    : m_width(width)
    , m_height(height)
{
}

// Defined here because destroying the unique_ptrs needs the full Picture type, which the header
// only declares.
ArtSheet::~ArtSheet() = default;

bool ArtSheet::addSvg(std::string_view text, double x, double y)
{
    const std::string svg = vk::svg::paint(text);
    GError* error = nullptr;
    // The data is parsed during this call, so the local painted text need not outlive it.
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        platform::logf("art: cannot read a picture: %s", error ? error->message : "unknown error");
        if (error)
            g_error_free(error);
        return false;
    }
    // Must come before the size is asked for: it decides how physical units become pixels, so a
    // picture 1in wide measures 96.
    rsvg_handle_set_dpi(handle, 96);
    auto picture = std::make_unique<Picture>();
    // From here the Picture owns the handle, so the early return below releases it too.
    picture->handle = handle;
    picture->x = x;
    picture->y = y;
    gdouble w = 0, h = 0;
    // Fails when the SVG gives no fixed size, for example a width in percent. Such a picture is
    // refused although its text was readable, because culling and the viewport both need its size.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        platform::log("art: a picture without a size in pixels");
        return false;
    }
    picture->width = w;
    picture->height = h;
    m_pictures.push_back(std::move(picture));
    return true;
}

void ArtSheet::addLabel(const Label& label) { m_labels.push_back(label); }

std::shared_ptr<BitmapData> ArtSheet::render(int width, int height, double scale, double originX, double originY) const
{
    auto bitmap = std::make_shared<BitmapData>(width, height, true, 0x00000000);
    if (!bitmap->surface())
        return bitmap;
    // The part of the sheet the bitmap shows, in sheet units: 800 × 600 pixels at scale 2 from
    // (100, 50) cover 400 × 300 units. The scale must not be zero.
    Rect visible { originX, originY, width / scale, height / scale };

    cairo_t* cr = cairo_create(bitmap->surface());
    for (const auto& picture : m_pictures) {
        if (!visible.intersects({ picture->x, picture->y, picture->width, picture->height }))
            continue;
        cairo_save(cr);
        // Cairo applies the transform added last to the points first, so the picture is shifted in
        // sheet units and then scaled. With x 150, origin 100 and scale 2, its left edge lands on
        // pixel 100.
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, picture->x - originX, picture->y - originY);
        RsvgRectangle viewport { 0, 0, picture->width, picture->height };
        GError* error = nullptr;
        if (!rsvg_handle_render_document(picture->handle, cr, &viewport, &error)) {
            platform::logf("art: cannot draw a picture: %s", error ? error->message : "unknown error");
            if (error)
                g_error_free(error);
        }
        // Runs after a failed draw as well, so the next picture starts from an unscaled, unshifted
        // context.
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // Cairo's pending drawing has to reach the surface before the labels are drawn onto it through
    // the bitmap.
    cairo_surface_flush(bitmap->surface());

    for (const Label& label : m_labels) {
        auto field = makeLabel(label);
        Rect box { field->x(), field->y(), field->width(), field->height() };
        if (!visible.intersects(box))
            continue;
        bitmap->draw(*field,
            Matrix::translation(field->x() - originX, field->y() - originY).then(Matrix::scaling(scale, scale)), true);
    }
    bitmap->touch();
    return bitmap;
}

std::shared_ptr<BitmapData> ArtSheet::render() const
{
    // Rounding up keeps a fractional last row or column: a width of 300.2 gives 301 pixels.
    return render(int(std::ceil(m_width)), int(std::ceil(m_height)));
}

CachedArt::CachedArt(std::shared_ptr<BitmapData> base, double baseScale)
    : m_base(std::move(base))
    , m_baseScale(baseScale > 0 ? baseScale : 1)
{
    if (!m_base || !m_base->surface())
        return;
    cairo_surface_t* surface = m_base->surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    // Other formats and a surface without data count as not opaque, which only costs the faster
    // copy. The scan happens once, so the base must not gain transparent pixels afterwards.
    m_opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 && data;
    for (int y = 0; m_opaque && y < height; ++y) {
        // Stride counts bytes, so the row is found before the cast. Each ARGB32 pixel is one
        // native 32-bit word with alpha in its top byte, whatever the byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xFF) {
                m_opaque = false;
                break;
            }
    }
}

CachedArt::~CachedArt() = default;

void CachedArt::setDetail(std::shared_ptr<BitmapData> detail, const Rect& area)
{
    m_detail = std::move(detail);
    m_detailArea = area;
    invalidateContent();
}

Rect CachedArt::contentBounds() const
{
    if (!m_base)
        return {};
    // The bounds come from the base alone, so a detail does not enlarge them. A base 2048 pixels
    // wide with a scale of 2 is 1024 units wide.
    return { 0, 0, m_base->width() / m_baseScale, m_base->height() / m_baseScale };
}

bool CachedArt::hitTestContent(platform::Point local) const { return contentBounds().contains(local.x, local.y); }

namespace {
// `copy` replaces what lies beneath instead of blending over it: the same for opaque pixels on
// whole pixels, and several times cheaper.
void paintBitmap(cairo_t* cr, const BitmapData& bitmap, double x, double y, double width, double height,
    platform::StageQuality quality, bool copy = false)
{
    cairo_save(cr);
    if (copy)
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_translate(cr, x, y);
    // Maps bitmap pixels onto the requested size: 2048 pixels shown 1024 wide are scaled by 0.5.
    // The source is set after this so that it follows the same mapping, and the rectangle below is
    // in bitmap pixels.
    cairo_scale(cr, width / bitmap.width(), height / bitmap.height());
    cairo_set_source_surface(cr, bitmap.surface(), 0, 0);
    // While the art moves the quality is low: the nearest pixel is enough, and far cheaper than
    // filtering a whole screen of it every frame.
    cairo_pattern_set_filter(
        cairo_get_source(cr), quality == platform::StageQuality::Low ? CAIRO_FILTER_FAST : CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, bitmap.width(), bitmap.height());
    cairo_fill(cr);
    cairo_restore(cr);
}
}

bool CachedArt::drawsOwnPixelsAsTheyAre(const platform::Matrix& m) const
{
    // A detail rules this out because it is drawn over the base, and a negative a because it
    // mirrors the picture.
    return !m_detail && m.a > 0 && m.scalesOnWholePixels(m_baseScale);
}

platform::IntRect CachedArt::opaqueDevicePixels(const platform::Matrix& m) const
{
    // A turned or skewed picture does not fill its device rectangle, so no pixels are claimed for
    // it.
    if (!m_opaque || m_detail || m.b != 0 || m.c != 0)
        return {};
    // Drawn off its own pixels, the picture's edges are smoothed into what lies beneath: only the
    // pixels further in than smoothing reaches are its alone.
    return platform::IntRect::within(m.mapRect(contentBounds()), m.scalesOnWholePixels(m_baseScale) ? 0 : 2);
}

void CachedArt::renderContent(platform::RenderContext& ctx) const
{
    if (!m_base || !m_base->surface())
        return;
    Rect bounds = contentBounds();
    // A detail does not prevent the copy here, as it is painted afterwards and always blended over
    // the base.
    const bool copy = m_opaque && ctx.matrix.a > 0 && ctx.matrix.scalesOnWholePixels(m_baseScale);
    paintBitmap(ctx.cr, *m_base, 0, 0, bounds.width, bounds.height, ctx.quality, copy);
    if (m_detail && m_detail->surface())
        paintBitmap(
            ctx.cr, *m_detail, m_detailArea.x, m_detailArea.y, m_detailArea.width, m_detailArea.height, ctx.quality);
}

namespace {
// Unreadable SVG gives an empty button, never null, so callers can use the result unchecked. The
// face builder borrows local variables by reference and must not be kept after this function
// returns.
std::shared_ptr<platform::SimpleButton> buttonOf(std::string_view svg, const Label* label)
{
    auto picture = platform::SvgPicture::fromString(vk::svg::paint(svg));
    if (!picture)
        return std::make_shared<platform::SimpleButton>();
    double w = picture->width(), h = picture->height();
    // The face is the picture (with its word) scaled about the picture's centre.
    auto face = [&](double scale) {
        auto s = std::make_shared<platform::Sprite>();
        s->addChild(std::make_shared<platform::SvgImage>(picture));
        if (label)
            s->addChild(makeLabel(*label));
        s->setScale(scale);
        // Children keep the picture's own coordinates, and this shift puts its centre on the
        // button's origin. A 100-wide picture at 1.04 starts at -52 and ends at 52, 2 beyond the
        // visible face on each side.
        s->setPosition(-w * scale / 2, -h * scale / 2);
        return s;
    };
    auto button = vk::art::makeButton([&]() -> std::shared_ptr<platform::DisplayObject> { return face(1); });
    // The hit area reaches a little beyond the picture, so that a small finger near its rim still
    // counts.
    button->setHitTestState(face(1.04));
    return button;
}
}

std::shared_ptr<platform::SimpleButton> makeSvgButton(std::string_view svg) { return buttonOf(svg, nullptr); }

std::shared_ptr<platform::SimpleButton> makeSvgButton(std::string_view svg, const Label& label)
{
    return buttonOf(svg, &label);
}

std::shared_ptr<platform::DisplayObject> makeSvgImage(std::string_view svg, double x, double y)
{
    auto picture = platform::SvgPicture::fromString(vk::svg::paint(svg));
    if (!picture)
        return nullptr;
    auto image = std::make_shared<platform::SvgImage>(picture);
    image->setPosition(x, y);
    return image;
}

namespace {
// A round button with a shadow below it and a shine on it; `symbol` is drawn on a 100 × 100
// picture whose circle is centred at (50, 48).
std::string roundButton(std::uint32_t fill, const std::string& symbol)
{
    using vk::svg::format;
    const std::string line = vk::svg::hex(vk::palette::kOutline);
    std::string s = vk::svg::open(100, 100);
    // SVG paints in document order, so the shadow goes first and the symbol last. The circle with
    // half its stroke ends at y 92.5 and the shadow at 96, leaving a 3.5 strip visible below,
    // still inside the picture.
    s += "<circle cx='50' cy='54' r='42' fill='#000000' opacity='0.2'/>";
    s += format("<circle cx='50' cy='48' r='42' fill='%s' stroke='%s' stroke-width='5'/>", vk::svg::hex(fill), line);
    s += "<path d='M24,36 Q30,18 50,14' stroke='#FFFFFF' stroke-width='6' fill='none' opacity='0.5'/>";
    s += symbol;
    return s + vk::svg::close();
}

// A thick white line drawn over a wider dark one.
std::string outlinedStroke(const char* path)
{
    using vk::svg::format;
    const std::string line = vk::svg::hex(vk::palette::kOutline);
    // The dark line must come first, or it would cover the white one. The widths leave a rim of
    // (17 - 9) / 2 = 4 along both sides.
    return format("<path d='%s' stroke='%s' stroke-width='17' fill='none'/>"
                  "<path d='%s' stroke='#FFFFFF' stroke-width='9' fill='none'/>",
        path, line, path);
}
}

// The arms end at y 26 and 70, so the tip at 48 lies level with the circle's centre.
std::string backButtonSvg() { return roundButton(vk::palette::kOrange, outlinedStroke("M58,26 L34,48 L58,70")); }

// Both strokes share one path, so all the dark lies under all the white. As two separate symbols,
// the second one's dark line would cut across the first one's white. They cross at (50, 48), the
// circle's centre.
std::string closeButtonSvg() { return roundButton(vk::palette::kCoral, outlinedStroke("M34,32 L66,64 M66,32 L34,64")); }

} // namespace screens::art
