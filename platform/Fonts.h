#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string>
#include <string_view>

typedef struct _PangoContext PangoContext;

namespace platform {

// Makes the font files in `folder` (and its subfolders) the faces that all text is drawn with.
// Once a folder is registered, no font of the machine is used any more, so text lays out and
// draws the same everywhere, headless runs included. More folders can be added; registering a
// folder twice changes nothing. Returns false, and changes nothing, when the folder holds no
// font. Until a folder is registered, the first text laid out registers <app>/fonts/ of the
// build's application folder, or falls back to the machine's fonts when there is none.
VK_API bool registerApplicationFonts(const std::string& folder);

// Names an art font by the face it is drawn with ("IslandFont" -> "Andika"); later
// registrations of a name replace earlier ones. Names are matched without regard to case.
VK_API void registerFontAlias(std::string_view name, std::string_view family);

// The family a font name of a text format is drawn in: an alias from the table, a family the
// application carries by its own name, or the device sans face for every other name.
VK_API std::string resolveFontFamily(std::string_view name);

// The family list a layout asks for: the resolved family, then the face that covers the
// characters it lacks.
VK_API std::string fontFamilyList(std::string_view name);

// The height of a line, as a multiple of the text size, for faces whose own line height would
// move text far from where the art expects it; 0 for faces drawn with their own line height.
VK_API double lineHeightFactor(std::string_view name);

// The family of the face the font machinery actually picks for a font name, after aliases and
// fallbacks; for diagnostics and tests.
VK_API std::string matchedFontFamily(std::string_view name, bool bold = false, bool italic = false);

// The layout context shared by all text fields (owned here), and a number that moves whenever it
// is replaced, so layouts made on an earlier context know to rebuild themselves.
VK_API PangoContext* textLayoutContext();
VK_API std::uint64_t textLayoutGeneration();

} // namespace platform
