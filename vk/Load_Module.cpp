#include "vk/Load_Module.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <cstdio>

namespace vk {

std::string moduleFileName(std::string_view path)
{
    std::string name(path);
    if (!name.ends_with(kModuleFileExtension))
        name += kModuleFileExtension;
    return name;
}

Load_Module::Load_Module(std::string filename, bool loadfromByteArray)
    : ldr(std::make_shared<platform::ModuleLoader>())
    , m_filename(moduleFileName(filename))
    , m_fromBytes(loadfromByteArray)
{
    ldr->setName("ldr");
    addChild(ldr);
    if (!loadfromByteArray) {
        ldr->load(m_filename);
        return;
    }
    // The caller has just seen the file exist; should it have gone since, the clip stays empty.
    if (auto bytes = platform::File(m_filename).readAll())
        ldr->loadBytes(std::move(*bytes));
    else
        platform::logf("Load_Module: cannot read %s", m_filename.c_str());
}

Load_Module::~Load_Module() = default;

} // namespace vk
