/*
 * Turns page and item numbers into picture names, and names into files below the documents folder,
 * and writes pictures there as PNG. The autosave and its set-aside copies share one folder.
 */
#include "activities/kreatief/PageFiles.h"

#include "platform/BitmapData.h"
#include "platform/Files.h"
#include "platform/ImageCodec.h"

#include <cairo.h>

namespace kreatief {

std::string pictureName(int page, int item) { return "p" + std::to_string(page) + "i" + std::to_string(item); }

int pictureNumber(int page, int item) { return (page - 1) * kItemsPerPage + item; }

std::string defaultSaveName(int imgnum, int day, int month, int year)
{
    return "img" + std::to_string(imgnum) + "_" + std::to_string(day) + "-" + std::to_string(month) + "-"
        + std::to_string(year);
}

std::string saveFileName(const std::string& typed)
{
    // An empty name becomes ".png", which plainFileName accepts, so emptiness has to be tested on
    // the typed text.
    return typed.find(".png") == std::string::npos ? typed + ".png" : typed;
}

bool plainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

platform::File autosaveFile(const std::string& picname)
{
    // The folder constant ends in a slash, so the name can be joined straight on.
    return platform::File::documentsDirectory().resolvePath(std::string(autosavefolder) + picname + ".png");
}

platform::File asideFile(const std::string& picname)
{
    const platform::File folder = platform::File::documentsDirectory().resolvePath(autosavefolder);
    // Takes the first free number from 1 up, so earlier set-aside files are kept. It only picks
    // the name and creates nothing.
    for (int n = 1;; ++n) {
        platform::File f = folder.resolvePath(picname + ".unreadable" + std::to_string(n) + ".png");
        if (!f.exists())
            return f;
    }
}

bool writePng(const platform::BitmapData& picture, const platform::File& file)
{
    cairo_surface_t* s = picture.surface();
    if (!s)
        return false;
    // Cairo may hold drawing back; the flush brings it into the pixels before they are read
    // directly. The stride goes along because rows can be wider than width times the pixel size.
    cairo_surface_flush(s);
    auto png = platform::ImageCodec::encodePng(
        cairo_image_surface_get_data(s), picture.width(), picture.height(), cairo_image_surface_get_stride(s));
    return png && file.writeAll(*png);
}

} // namespace kreatief
