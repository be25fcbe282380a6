#include "platform/Fonts.h"
#include "platform/AsciiCase.h"

#include "platform/Log.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

namespace platform {

namespace {
constexpr const char* kEmbeddedFace = "Andika";
constexpr const char* kDeviceSans = "Liberation Sans";
// Drawn for every character the chosen face lacks.
constexpr const char* kFallbackFace = "DejaVu Sans";

// The font names the art and the modules use, and the faces the application carries for
// them. "Tahoma" and `IslandFont` are embedded fonts of the modules: both become the rounded
// face made for beginning readers. "Arial" and the generic sans names are device fonts.
constexpr std::pair<const char*, const char*> kAliases[] = {
    { "Tahoma", kEmbeddedFace },
    { "IslandFont", kEmbeddedFace },
    { "Andika", kEmbeddedFace },
    { "Arial", kDeviceSans },
    { "Liberation Sans", kDeviceSans },
    { "_sans", kDeviceSans },
    { "sans", kDeviceSans },
    { "sans-serif", kDeviceSans },
    { "DejaVu Sans", kFallbackFace },
};

// Andika reserves room above and below its letters for stacked diacritics, which makes its
// lines 1.61 times its size: text set in it would sit lower and take more room than the art
// (laid out for Tahoma, about 1.21) allows. Its lines are set at 1.25 times the size, which
// still holds its descenders and its accented capitals.
constexpr std::pair<const char*, double> kLineHeights[] = {
    { kEmbeddedFace, 1.25 },
};

struct FontState {
    FontState()
    {
        for (auto& [name, family] : kAliases)
            aliases.emplace_back(asciiLower(name), family);
    }
    std::vector<std::pair<std::string, std::string>> aliases;
    std::vector<std::string> folders;
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;
    std::uint64_t generation = 1;
    bool triedDefaultFolder = false;
};

FontState& state()
{
    static FontState s;
    return s;
}

void dropContext(FontState& s)
{
    if (s.context)
        g_object_unref(s.context);
    if (s.map)
        g_object_unref(s.map);
    s.context = nullptr;
    s.map = nullptr;
    s.generation++;
}

int applicationFontCount(FcConfig* config)
{
    FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    return set ? set->nfont : 0;
}

void registerDefaultFolder(FontState& s)
{
    if (s.triedDefaultFolder || !s.folders.empty())
        return;
    s.triedDefaultFolder = true;
#ifdef VK_DEFAULT_APP_DIR
    std::error_code ec;
    std::string folder = std::string(VK_DEFAULT_APP_DIR) + "/fonts";
    if (std::filesystem::is_directory(folder, ec))
        registerApplicationFonts(folder);
#endif
}
}

bool registerApplicationFonts(const std::string& folder)
{
    FontState& s = state();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        platform::logf("fonts: no font folder at %s", folder.c_str());
        return false;
    }
    std::string path = std::filesystem::canonical(folder, ec).string();
    if (ec)
        path = folder;
    if (std::find(s.folders.begin(), s.folders.end(), path) != s.folders.end())
        return true;

    // A configuration of our own, holding nothing but the application's folders: the machine's
    // configuration files and fonts never take part.
    FcConfig* config = FcConfigCreate();
    // Only a place for the scan caches, so the fonts are not scanned again at every start.
    static constexpr const char* kCacheOnly = "<?xml version=\"1.0\"?><fontconfig>"
                                              "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kCacheOnly), FcFalse);
    for (auto& f : s.folders)
        FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(f.c_str()));
    int before = applicationFontCount(config);
    FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(path.c_str()));
    if (applicationFontCount(config) == before) {
        FcConfigDestroy(config);
        platform::logf("fonts: no usable font in %s", path.c_str());
        return false;
    }
    s.folders.push_back(path);
    s.triedDefaultFolder = true;
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);
    // Layouts and fonts loaded from the previous configuration are rebuilt on next use.
    dropContext(s);
    return true;
}

void registerFontAlias(std::string_view name, std::string_view family)
{
    FontState& s = state();
    std::string key = asciiLower(name);
    auto it = std::find_if(s.aliases.begin(), s.aliases.end(), [&](auto& a) { return a.first == key; });
    if (it != s.aliases.end())
        it->second = family;
    else
        s.aliases.emplace_back(std::move(key), family);
}

std::string resolveFontFamily(std::string_view name)
{
    FontState& s = state();
    std::string key = asciiLower(name);
    for (auto& [alias, family] : s.aliases)
        if (alias == key)
            return family;
    return kDeviceSans;
}

double lineHeightFactor(std::string_view name)
{
    std::string family = resolveFontFamily(name);
    for (auto& [face, factor] : kLineHeights)
        if (family == face)
            return factor;
    return 0;
}

std::string fontFamilyList(std::string_view name)
{
    std::string family = resolveFontFamily(name);
    if (family != kFallbackFace)
        family += std::string(",") + kFallbackFace;
    return family;
}

PangoContext* textLayoutContext()
{
    FontState& s = state();
    if (s.context)
        return s.context;
    registerDefaultFolder(s);
    s.map = pango_cairo_font_map_new();
    s.context = pango_font_map_create_context(s.map);
    // Unhinted outlines and unrounded positions: a text measures the same at every scale, so a
    // field laid out once draws the same wherever its transform puts it.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(s.context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(s.context, FALSE);
    return s.context;
}

std::uint64_t textLayoutGeneration()
{
    textLayoutContext();
    return state().generation;
}

std::string matchedFontFamily(std::string_view name, bool bold, bool italic)
{
    PangoContext* context = textLayoutContext();
    std::string families = fontFamilyList(name);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, families.c_str());
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(desc, 12 * PANGO_SCALE);
    std::string result;
    if (PangoFont* font = pango_font_map_load_font(state().map, context, desc)) {
        PangoFontDescription* actual = pango_font_describe(font);
        if (const char* family = pango_font_description_get_family(actual))
            result = family;
        pango_font_description_free(actual);
        g_object_unref(font);
    }
    pango_font_description_free(desc);
    return result;
}

} // namespace platform
