/*
 * Exports a fixed integer, 1, as the runtime's version number.
 */
#include "platform/Export.h"

namespace platform {
VK_API int runtimeVersion() { return 1; }
}
