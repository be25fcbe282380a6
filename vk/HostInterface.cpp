#include "vk/HostInterface.h"

#include "platform/DisplayObjectContainer.h"

namespace vk {

HostInterface::~HostInterface() = default;

HostInterface* host(const platform::DisplayObject& object)
{
    // The host is the topmost object below the stage; a module may also sit in a display tree
    // that is not (yet) on the stage, whose top is then the host.
    for (const platform::DisplayObject* o = &object; o; o = o->parent())
        if (auto* h = dynamic_cast<HostInterface*>(const_cast<platform::DisplayObject*>(o)))
            return h;
    return nullptr;
}

} // namespace vk
