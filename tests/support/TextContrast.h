#pragma once

#include "platform/DisplayObjectContainer.h"
#include "platform/Geometry.h"
#include "platform/Render.h"
#include "platform/SimpleButton.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

// The contrast ratio of two colours (0xRRGGBB) by their relative luminance: 1 to 21.
inline double contrastRatio(std::uint32_t a, std::uint32_t b);

// The stage as it draws now, 0xRRGGBB by row.
struct StagePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};
inline StagePicture drawStage(platform::Stage& stage);

// How well letters of `colour` read in `area` (stage coordinates) of a picture: the colour
// against the pixels 2 to 3 pixels out from the letters, past their smoothed edges, which are the
// halo when the text has one and the background when it has none. The ratio is the one that nine
// in ten of those pixels reach at least; 0 when the area holds no pixel of that colour.
inline double contrastAround(const StagePicture& picture, const platform::Rect& area, std::uint32_t colour);

// The same for a text field where the stage draws it; its letters are told from the rest by
// drawing the stage with and without it.
inline double textContrast(platform::Stage& stage, platform::TextField& field);

struct TextReading {
    std::string name;
    std::string text;
    double ratio = 0;
};

// Every shown text field below `part` (on the stage) with text in it, with its contrast, in tree
// order.
inline std::vector<TextReading> textContrasts(platform::Stage& stage, platform::DisplayObject& part);

// The readings below `minimum`, one line each ("name "text" 1.60 : 1"); empty when all reach it.
// Readings of 0 are of fields that draw nothing of their own (masked away, or lying over the
// same words drawn in the same place) and are left out.
inline std::string unreadable(const std::vector<TextReading>& readings, double minimum = 4.5);

// The readings of textContrasts, made by one renderer kept from field to field, so that each
// picture without a field is drawn again only where that field stood: on a screen with many
// texts (a report's log of rows) many times quicker. One difference: pixels the field changed
// to a blend of its colour and what lay there are left out of the background. Small thin
// letters (the charts' 10- and 14-pixel labels) have strokes a pixel wide that never reach
// their full colour, and the plain reading took those strokes for the background around the
// letters. A halo has a colour of its own, so it is still read as background.
inline std::vector<TextReading> quickTextContrasts(platform::Stage& stage, platform::DisplayObject& part);

// How the readings are made.

namespace detail {

inline double channel(double c)
{
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double luminance(std::uint32_t rgb)
{
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

inline int distance(std::uint32_t a, std::uint32_t b)
{
    int d = 0;
    for (int shift : { 16, 8, 0 })
        d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

// The ratio nine in ten pixels reach, of those 2 to 3 pixels out from the letters.
inline double aroundLetters(
    const StagePicture& picture, const std::vector<char>& letter, const platform::Rect& area, std::uint32_t colour)
{
    const int w = picture.width, h = picture.height;
    auto near = [&](int x, int y, int reach) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && letter[std::size_t(ny) * w + nx])
                    return true;
            }
        return false;
    };
    int x0 = std::max(0, int(area.x) - 4), y0 = std::max(0, int(area.y) - 4);
    int x1 = std::min(w, int(std::ceil(area.x + area.width)) + 4);
    int y1 = std::min(h, int(std::ceil(area.y + area.height)) + 4);
    std::vector<double> ratios;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!letter[std::size_t(y) * w + x] && near(x, y, 3) && !near(x, y, 1))
                ratios.push_back(contrastRatio(colour, picture.at(x, y)));
    if (ratios.empty())
        return 0;
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 10];
}

inline bool shown(const platform::DisplayObject& o)
{
    for (const platform::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible() || p->alpha() <= 0)
            return false;
    return true;
}

// A text field, and what it stands in on the stage: itself, or the button whose face holds it
// (a button's faces hang in no display tree of their own).
struct Found {
    platform::TextField* field;
    const platform::DisplayObject* place;
};

inline void collect(platform::DisplayObject& o, const platform::DisplayObject* button, std::vector<Found>& out)
{
    if (auto* field = dynamic_cast<platform::TextField*>(&o)) {
        out.push_back({ field, button ? button : field });
        return;
    }
    if (auto* b = dynamic_cast<platform::SimpleButton*>(&o)) {
        if (b->visible() && b->currentState())
            collect(*b->currentState(), b, out);
        return;
    }
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&o))
        for (const auto& child : container->children())
            collect(*child, button, out);
}

inline double fieldContrast(platform::Stage& stage, platform::TextField& field, const platform::DisplayObject& place)
{
    auto with = drawStage(stage);
    bool wasVisible = field.visible();
    field.setVisible(false);
    auto without = drawStage(stage);
    field.setVisible(wasVisible);

    // The letters: what the field adds to the picture in its own colour.
    const std::uint32_t colour = field.textColor() & 0xFFFFFF;
    std::vector<char> letter(with.pixels.size(), 0);
    bool any = false;
    for (std::size_t i = 0; i < with.pixels.size(); ++i)
        if (distance(with.pixels[i], without.pixels[i]) > 8 && distance(with.pixels[i], colour) <= 24) {
            letter[i] = 1;
            any = true;
        }
    return any ? aroundLetters(with, letter, place.getBounds(nullptr), colour) : 0;
}

}

inline double contrastRatio(std::uint32_t a, std::uint32_t b)
{
    double la = detail::luminance(a), lb = detail::luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline StagePicture drawStage(platform::Stage& stage)
{
    platform::StageRenderer renderer;
    renderer.render(stage);
    cairo_surface_t* surface = renderer.surface();
    cairo_surface_flush(surface);
    StagePicture picture;
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    picture.pixels.resize(std::size_t(picture.width) * picture.height);
    // The stage is opaque, so its premultiplied pixels are the colours themselves.
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < picture.width; ++x)
            picture.pixels[std::size_t(y) * picture.width + x] = row[x] & 0xFFFFFF;
    }
    return picture;
}

inline double contrastAround(const StagePicture& picture, const platform::Rect& area, std::uint32_t colour)
{
    colour &= 0xFFFFFF;
    std::vector<char> letter(picture.pixels.size(), 0);
    bool any = false;
    int x0 = std::max(0, int(area.x)), y0 = std::max(0, int(area.y));
    int x1 = std::min(picture.width, int(std::ceil(area.x + area.width)));
    int y1 = std::min(picture.height, int(std::ceil(area.y + area.height)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (detail::distance(picture.at(x, y), colour) <= 24) {
                letter[std::size_t(y) * picture.width + x] = 1;
                any = true;
            }
    return any ? detail::aroundLetters(picture, letter, area, colour) : 0;
}

inline double textContrast(platform::Stage& stage, platform::TextField& field)
{
    return detail::fieldContrast(stage, field, field);
}

inline std::vector<TextReading> textContrasts(platform::Stage& stage, platform::DisplayObject& part)
{
    std::vector<detail::Found> found;
    detail::collect(part, nullptr, found);
    std::vector<TextReading> out;
    for (auto [field, place] : found) {
        if (field->text().find_first_not_of(" \r\n\t") == std::string::npos || !detail::shown(*field)
            || !detail::shown(*place))
            continue;
        out.push_back({ field->name().empty() ? place->name() : field->name(), field->text(),
            detail::fieldContrast(stage, *field, *place) });
    }
    return out;
}

inline std::string unreadable(const std::vector<TextReading>& readings, double minimum)
{
    std::string out;
    for (const auto& r : readings) {
        // A field that draws nothing of its own (masked away, or lying exactly over the same words
        // in the same colour) has nothing to read.
        if (r.ratio >= minimum || r.ratio == 0)
            continue;
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.2f : 1", r.ratio);
        out += r.name + " \"" + r.text + "\" " + ratio + "\n";
    }
    return out;
}

namespace detail {

// Whether `pixel` is `under` partly covered by `colour`: a blend of the two, as the smoothed
// edge of a letter is, and not a colour of its own (as a halo's is).
inline bool blendOf(std::uint32_t pixel, std::uint32_t under, std::uint32_t colour)
{
    double d[3], p[3], dd = 0, dp = 0;
    for (int c = 0, shift = 16; c < 3; ++c, shift -= 8) {
        d[c] = double((colour >> shift) & 0xFF) - double((under >> shift) & 0xFF);
        p[c] = double((pixel >> shift) & 0xFF) - double((under >> shift) & 0xFF);
        dd += d[c] * d[c];
        dp += d[c] * p[c];
    }
    if (dd < 1)
        return false;
    const double t = std::clamp(dp / dd, 0.0, 1.0);
    for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - t * d[c]) > 12)
            return false;
    return true;
}

// The renderer's picture in the rectangle from (x0, y0) to (x1, y1), 0xRRGGBB by row, into the
// same places of a picture of the whole stage.
inline void copyPicture(const platform::StageRenderer& renderer, StagePicture& picture, int x0, int y0, int x1, int y1)
{
    cairo_surface_t* surface = renderer.surface();
    cairo_surface_flush(surface);
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    picture.pixels.resize(std::size_t(picture.width) * picture.height);
    for (int y = std::max(0, y0); y < std::min(picture.height, y1); ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = std::max(0, x0); x < std::min(picture.width, x1); ++x)
            picture.pixels[std::size_t(y) * picture.width + x] = row[x] & 0xFFFFFF;
    }
}

}

inline std::vector<TextReading> quickTextContrasts(platform::Stage& stage, platform::DisplayObject& part)
{
    std::vector<detail::Found> found;
    detail::collect(part, nullptr, found);
    platform::StageRenderer renderer;
    renderer.render(stage);
    StagePicture with, without;
    detail::copyPicture(renderer, with, 0, 0, 1 << 20, 1 << 20);
    const int w = with.width, h = with.height;
    std::vector<char> letter(with.pixels.size(), 0), stroke(with.pixels.size(), 0);
    std::vector<TextReading> out;
    for (auto [field, place] : found) {
        if (field->text().find_first_not_of(" \r\n\t") == std::string::npos || !detail::shown(*field)
            || !detail::shown(*place))
            continue;
        // The letters and their faint strokes are looked for only where the reading looks: the
        // place and a margin round it, so only that much of each picture is read and cleared.
        const platform::Rect area = place->getBounds(nullptr);
        const int x0 = std::max(0, int(area.x) - 8), y0 = std::max(0, int(area.y) - 8);
        const int x1 = std::min(w, int(std::ceil(area.x + area.width)) + 8);
        const int y1 = std::min(h, int(std::ceil(area.y + area.height)) + 8);
        field->setVisible(false);
        renderer.render(stage);
        detail::copyPicture(renderer, without, x0, y0, x1, y1);
        field->setVisible(true);
        renderer.render(stage);

        const std::uint32_t colour = field->textColor() & 0xFFFFFF;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                letter[std::size_t(y) * w + x] = stroke[std::size_t(y) * w + x] = 0;
        bool any = false;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = std::size_t(y) * w + x;
                if (detail::distance(with.pixels[i], without.pixels[i]) <= 8)
                    continue;
                const int off = detail::distance(with.pixels[i], colour);
                if (off <= 24) {
                    letter[i] = 1;
                    any = true;
                } else if (off < detail::distance(without.pixels[i], colour) / 2
                    || detail::blendOf(with.pixels[i], without.pixels[i], colour)) {
                    stroke[i] = 1;
                }
            }
        double ratio = 0;
        if (any) {
            // As aroundLetters, without the faint strokes.
            auto near = [&](int x, int y, int reach) {
                for (int dy = -reach; dy <= reach; ++dy)
                    for (int dx = -reach; dx <= reach; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h && letter[std::size_t(ny) * w + nx])
                            return true;
                    }
                return false;
            };
            std::vector<double> ratios;
            const int rx0 = std::max(0, int(area.x) - 4), ry0 = std::max(0, int(area.y) - 4);
            const int rx1 = std::min(w, int(std::ceil(area.x + area.width)) + 4);
            const int ry1 = std::min(h, int(std::ceil(area.y + area.height)) + 4);
            for (int y = ry0; y < ry1; ++y)
                for (int x = rx0; x < rx1; ++x) {
                    const std::size_t i = std::size_t(y) * w + x;
                    if (!letter[i] && !stroke[i] && near(x, y, 3) && !near(x, y, 1))
                        ratios.push_back(contrastRatio(colour, with.pixels[i]));
                }
            if (!ratios.empty()) {
                std::sort(ratios.begin(), ratios.end());
                ratio = ratios[ratios.size() / 10];
            }
        }
        out.push_back({ field->name().empty() ? place->name() : field->name(), field->text(), ratio });
    }
    return out;
}

} // namespace testsupport
