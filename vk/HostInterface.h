#pragma once

#include "platform/DisplayObject.h"
#include "platform/Export.h"

#include <string>

namespace vk {

class StudentDatabase;

// What a loaded module may ask of the host. The host is the root of the display tree; a module
// finds it with `host(*this)` from any of its display objects.
class VK_API HostInterface {
public:
    virtual ~HostInterface();

    virtual void loadContentInfo() = 0;
    virtual void selectLanguage(const std::string& lang) = 0;
    virtual void setStudentID(int id) = 0;
    virtual int getStudentID() const = 0;
    virtual std::string getlanguage() const = 0;
    virtual std::string assetsnativepath() const = 0;
    virtual StudentDatabase& dbase() = 0;
    virtual void storeResult(int sectionid, int correct, int total, int level, int elapsed) = 0;
    virtual void mutemusic() = 0;
    virtual void unmutemusic() = 0;
    virtual void loadmenu(const std::string& lang) = 0;
    virtual void openprogram(int n) = 0;
    virtual void showreport() = 0;
    virtual void closeapp() = 0;
    virtual void goback(const std::string& place) = 0;
    virtual std::string modulespath(const std::string& name) = 0;
    virtual bool moduleloadfrombytearray() const = 0;
    virtual void loadswf(const std::string& path, int fps = 8, bool frombytes = false) = 0;
};

// The host above `object`, or null when it is not (yet) on a host's display tree.
VK_API HostInterface* host(const platform::DisplayObject& object);

} // namespace vk
