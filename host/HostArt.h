#pragma once

#include "platform/Library.h"
#include "platform/Shape.h"

#include <memory>

namespace host {

// The busy indicator shown while the content archive is copied: a smiling sun whose rays turn
// and three dots that hop in turn, over a sky and hills, covering the design screen from (0, 0).
// It moves only while it is visible.
std::shared_ptr<platform::Sprite> makeCopyBusy();

// The black curtain: 3000 x 2500 from (-1000, -1000), well past the design screen, taking no
// pointer input.
std::shared_ptr<platform::Sprite> makeDarkPanel();

// The storage-permission gate's panel, 1024 x 768: a friendly folder with a padlock on a card,
// a title and the text field `txt` with its first text.
std::shared_ptr<platform::Sprite> makePermissionPanel();

// Registers the host's library symbols ("permissionpanel", "copybusy", "darkpanel").
void registerHostLibrary(platform::Library& library);

} // namespace host
