#pragma once

#include "platform/Export.h"

#include <filesystem>

namespace vk {

// The documents folder of this desktop: $VUM_DOCUMENTS_DIR when set, else "vum" in the user's
// data folder ($XDG_DATA_HOME, or ~/.local/share when that is unset or not absolute).
VK_API std::filesystem::path defaultDocumentsFolder();

}
