#pragma once

#include "platform/BitmapData.h"
#include "platform/DisplayObject.h"
#include "platform/SimpleButton.h"
#include "platform/TextField.h"
#include "vk/Palette.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Drawing helpers that the start-up screens and the activity menu share: art composed of SVG
// pictures and words that is rasterised once and then shown as a bitmap, words set in the
// application's reading face, and buttons made from one SVG picture.
namespace screens::art {

// A word or a short line of text, centred on a point.
struct Label {
    std::string text;
    double centerX = 0;
    double centerY = 0;
    double width = 200;
    double size = 32;
    std::uint32_t color = vk::palette::kOutline;
    bool bold = true;
    // Drawn with the art's dark line around its letters, for a coloured word on a face of another
    // colour. White words always have it.
    bool outlined = false;
};

// A text field in the reading face, fitted to its text and centred on (centerX, centerY). It takes
// no pointer input, so a tap on a word reaches what the word is written on. White words stand on
// coloured faces (buttons, tiles) and get the art's dark line around them, which is what lets
// them read there.
std::shared_ptr<platform::TextField> makeLabel(const Label& label);

// Pictures and words laid out on one sheet and drawn into bitmaps on request. The SVG text of each
// picture is read once; every render draws the vector art afresh at the scale asked for, so a
// close-up is as sharp as the whole sheet.
class ArtSheet {
public:
    ArtSheet(double width, double height);
    ~ArtSheet();
    ArtSheet(const ArtSheet&) = delete;
    ArtSheet& operator=(const ArtSheet&) = delete;

    double width() const { return m_width; }
    double height() const { return m_height; }

    // An SVG picture with its top-left corner at (x, y), drawn at its own size. False (with one
    // line on stderr) when the text cannot be read; the sheet is drawn without it.
    bool addSvg(std::string_view svg, double x, double y);
    // Words are drawn above every picture.
    void addLabel(const Label& label);

    // The part of the sheet from (originX, originY), `scale` times its size, in a bitmap of
    // width × height pixels.
    std::shared_ptr<platform::BitmapData> render(
        int width, int height, double scale = 1, double originX = 0, double originY = 0) const;
    // The whole sheet at its own size.
    std::shared_ptr<platform::BitmapData> render() const;

private:
    struct Picture;
    double m_width;
    double m_height;
    std::vector<std::unique_ptr<Picture>> m_pictures;
    std::vector<Label> m_labels;
};

// Shows a raster of art and, while one is set, a sharper raster of a part of it drawn over it: a
// close-up made for a zoom. Scrolling it is a translation of bitmaps, never a redraw of the art.
// It takes the pointer anywhere in its bounds, transparent parts included.
class CachedArt : public platform::DisplayObject {
public:
    // `base` is shown at `1 / baseScale` of its pixel size.
    explicit CachedArt(std::shared_ptr<platform::BitmapData> base, double baseScale = 1);
    ~CachedArt() override;

    // `detail` covers `area` of the art (in the art's own coordinates); null takes it away.
    void setDetail(std::shared_ptr<platform::BitmapData> detail, const platform::Rect& area);
    bool hasDetail() const { return m_detail != nullptr; }

    platform::Rect contentBounds() const override;
    bool hitTestContent(platform::Point local) const override;
    void renderContent(platform::RenderContext& ctx) const override;
    // The base alone, at its own size on whole pixels.
    bool drawsOwnPixelsAsTheyAre(const platform::Matrix& m) const override;
    platform::IntRect opaqueDevicePixels(const platform::Matrix& m) const override;

private:
    std::shared_ptr<platform::BitmapData> m_base;
    double m_baseScale;
    // Whether every pixel of the base is opaque: then, on whole pixels, it is copied rather than
    // blended over what lies beneath, which it hides anyway.
    bool m_opaque = false;
    std::shared_ptr<platform::BitmapData> m_detail;
    platform::Rect m_detailArea;
};

// A button whose face is `svg`, in the application's one button look (vk::art::makeButton), centred
// on the button's origin. Its hit area reaches a little beyond the picture.
std::shared_ptr<platform::SimpleButton> makeSvgButton(std::string_view svg);
// The same with a word written over the picture, centred on (labelX, labelY) of the picture.
std::shared_ptr<platform::SimpleButton> makeSvgButton(std::string_view svg, const Label& label);

// The picture of an SVG text as a display object with its top-left corner at (x, y); null when
// the text cannot be read.
std::shared_ptr<platform::DisplayObject> makeSvgImage(std::string_view svg, double x = 0, double y = 0);

// The round buttons of the screens, 100 × 100 pictures: back (an arrow on orange) and close (a
// cross on coral).
std::string backButtonSvg();
std::string closeButtonSvg();

} // namespace screens::art
