#include "host/MainHost.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/Stage.h"

// Starts the application: the window (or full screen, or none with --headless), the folders
// named on the command line, the application's own fonts, and the host module on the stage.
int main(int argc, char** argv)
{
    auto settings = platform::parseCommandLine(argc, argv);
    if (!settings)
        return 2;
    // The shell applies the folder settings, so it is made before anything looks at a folder.
    platform::Application app(*settings);
    platform::registerApplicationFonts(platform::File::applicationDirectory().resolvePath("fonts").nativePath());
    if (!app.open())
        return 1;
    auto host = std::make_shared<host::MainHost>();
    platform::Runtime::instance().stage().addChild(host);
    return app.run();
}
