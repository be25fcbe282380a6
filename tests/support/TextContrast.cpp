/*
 * Measures how legible drawn text is by reading rendered pixels. Readings start either from a
 * picture and an area, where letters are the pixels near a given colour, or from text fields found
 * in the display tree, where each field is hidden and the stage drawn again to see which pixels it
 * adds. Both routes produce a mask of letter pixels, and one shared step compares the text colour
 * with a ring of pixels around that mask. A ratio of 0 means nothing could be measured, and the
 * final report leaves such readings out.
 */
#include "TextContrast.h"

#include "platform/DisplayObjectContainer.h"
#include "platform/Render.h"
#include "platform/SimpleButton.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace testsupport {

namespace {

// Undoes the sRGB transfer curve, giving linear light from 0 to 1; the straight segment near black
// is part of that curve.
double channel(double c)
{
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1.
double luminance(std::uint32_t rgb)
{
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

// The largest single channel difference, not a sum: 0x102030 against 0x142010 differs by 4, 0 and
// 32, giving 32.
int distance(std::uint32_t a, std::uint32_t b)
{
    int d = 0;
    for (int shift : { 16, 8, 0 })
        d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

// The ratio nine in ten pixels reach, of those 2 to 3 pixels out from the letters.
double aroundLetters(
    const StagePicture& picture, const std::vector<char>& letter, const platform::Rect& area, std::uint32_t colour)
{
    const int w = picture.width, h = picture.height;
    // Searches a square, so diagonal neighbours count as being as close as straight ones. `letter`
    // must have the picture's size, as it is indexed with the picture's width.
    auto near = [&](int x, int y, int reach) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && letter[std::size_t(ny) * w + nx])
                    return true;
            }
        return false;
    };
    // The margin of 4 leaves room for the ring, which reaches 3 pixels beyond a letter at the
    // area's edge.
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
    // With 50 ratios in ascending order this takes index 5, leaving 45 at or above it, so a few
    // stray dark or light pixels don't decide the result.
    return ratios[ratios.size() / 10];
}

bool shown(const platform::DisplayObject& o)
{
    // One hidden or fully transparent ancestor is enough to hide the object.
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

void collect(platform::DisplayObject& o, const platform::DisplayObject* button, std::vector<Found>& out)
{
    if (auto* field = dynamic_cast<platform::TextField*>(&o)) {
        out.push_back({ field, button ? button : field });
        return;
    }
    if (auto* b = dynamic_cast<platform::SimpleButton*>(&o)) {
        // Only the face currently displayed is searched. Its fields carry the button along as
        // their place, because their own parent chain doesn't lead to the stage.
        if (b->visible() && b->currentState())
            collect(*b->currentState(), b, out);
        return;
    }
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&o))
        for (const auto& child : container->children())
            collect(*child, button, out);
}

double fieldContrast(platform::Stage& stage, platform::TextField& field, const platform::DisplayObject& place)
{
    auto with = drawStage(stage);
    bool wasVisible = field.visible();
    field.setVisible(false);
    auto without = drawStage(stage);
    // Visibility is put back before measuring, so the stage is left as it was found.
    field.setVisible(wasVisible);

    // The letters: what the field adds to the picture in its own colour.
    const std::uint32_t colour = field.textColor() & 0xFFFFFF;
    std::vector<char> letter(with.pixels.size(), 0);
    bool any = false;
    // Both tests are needed: the first drops background that merely resembles the text colour, the
    // second drops smoothed edges and halos.
    for (std::size_t i = 0; i < with.pixels.size(); ++i)
        if (distance(with.pixels[i], without.pixels[i]) > 8 && distance(with.pixels[i], colour) <= 24) {
            letter[i] = 1;
            any = true;
        }
    return any ? aroundLetters(with, letter, place.getBounds(nullptr), colour) : 0;
}

}

double contrastRatio(std::uint32_t a, std::uint32_t b)
{
    double la = luminance(a), lb = luminance(b);
    // The 0.05 keeps the divisor above zero and sets the limits: white on black gives 1.05 / 0.05
    // = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

StagePicture drawStage(platform::Stage& stage)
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
        // The stride is in bytes and may exceed four times the width, so the row is located before
        // the cast to pixels.
        auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < picture.width; ++x)
            picture.pixels[std::size_t(y) * picture.width + x] = row[x] & 0xFFFFFF;
    }
    return picture;
}

double contrastAround(const StagePicture& picture, const platform::Rect& area, std::uint32_t colour)
{
    colour &= 0xFFFFFF;
    std::vector<char> letter(picture.pixels.size(), 0);
    bool any = false;
    // Rounds outwards to whole pixels: x 10.6 with width 5.2 covers columns 10 to 15.
    int x0 = std::max(0, int(area.x)), y0 = std::max(0, int(area.y));
    int x1 = std::min(picture.width, int(std::ceil(area.x + area.width)));
    int y1 = std::min(picture.height, int(std::ceil(area.y + area.height)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (distance(picture.at(x, y), colour) <= 24) {
                letter[std::size_t(y) * picture.width + x] = 1;
                any = true;
            }
    return any ? aroundLetters(picture, letter, area, colour) : 0;
}

double textContrast(platform::Stage& stage, platform::TextField& field) { return fieldContrast(stage, field, field); }

std::vector<TextReading> textContrasts(platform::Stage& stage, platform::DisplayObject& part)
{
    std::vector<Found> found;
    collect(part, nullptr, found);
    std::vector<TextReading> out;
    for (auto [field, place] : found) {
        // Both chains are checked, since a field in a button's face doesn't have the button among
        // its ancestors.
        if (field->text().find_first_not_of(" \r\n\t") == std::string::npos || !shown(*field) || !shown(*place))
            continue;
        out.push_back({ field->name().empty() ? place->name() : field->name(), field->text(),
            fieldContrast(stage, *field, *place) });
    }
    return out;
}

std::string unreadable(const std::vector<TextReading>& readings, double minimum)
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

} // namespace testsupport
