#pragma once

// Everything in libvk is shared by the host and every module it loads; modules are built with
// hidden symbols, so the shared classes say out loud that they are visible.
#define VK_API __attribute__((visibility("default")))
