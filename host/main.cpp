#include "platform/Application.h"
#include "platform/Settings.h"

// Starts the windowed application. The stage stays empty until the host module is loaded here.
int main(int argc, char** argv)
{
    auto settings = platform::parseCommandLine(argc, argv);
    if (!settings)
        return 2;
    platform::Application app(*settings);
    if (!app.open())
        return 1;
    return app.run();
}
