#include "host/MainHost.h"
#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Harness.h"
#include "platform/Keys.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/Stage.h"

#include <cstdio>
#include <malloc.h>
#include <string_view>

namespace {

// What `vum --help` prints: the options, the keys and where the application keeps its files.
constexpr const char* kUsage = R"(Usage: vum [options]

Starts the learning application in a window of 1024 x 768 (the design screen, stretched to
whatever size the window is given).

Options:
  --fullscreen           fill the screen instead of a window
  --headless             run without a visible window (for tests and benchmarks)
  --app-dir DIR          the application folder: modules, music, fonts and the packaged content
                         (default: the folder the build laid out, or $VUM_APP_DIR)
  --documents-dir DIR    where the learner data and the installed content are kept (default:
                         $VUM_DOCUMENTS_DIR, else $XDG_DATA_HOME/vum or ~/.local/share/vum)
  --script FILE          run headless on a manual clock, driven by the steps in FILE
  --screenshots DIR      where a script's screenshots go (default: the current folder)
  -h, --help             print this and exit
Each value may also be given as --option=VALUE.

Keys: Escape is the back key; on the intro it closes the application, as the close button does.

Files, below the documents folder:
  sotrel/                                            the learner names and their marks
  Android/data/air.com.kestrum.tavio.vum/files/      the installed content package

Without an audio device the application runs silent; VUM_SOUND=record plays nothing at all.
)";

bool asksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

// The scripted road: the same application, headless on the manual clock, driven by a script of
// input steps that writes its screenshots into a folder. The exit code is the application's own
// when it asked to exit (the script stops there, and the step is named on stderr), else 0 when
// every step passed and 1 when one failed.
int runScript(const platform::Settings& settings)
{
    auto text = platform::File(settings.script).readText();
    if (!text) {
        platform::logf("vum: cannot read the script %s", settings.script.c_str());
        return 2;
    }
    auto commands = platform::parseScript(*text);
    if (!commands.ok()) {
        platform::logf("vum: %s: %s", settings.script.c_str(), commands.error.c_str());
        return 2;
    }
    if (!settings.appDir.empty())
        platform::setApplicationDirectoryPath(settings.appDir);
    if (!settings.documentsDir.empty())
        platform::setDocumentsDirectoryPath(settings.documentsDir);

    platform::Harness harness;
    platform::registerApplicationFonts(platform::File::applicationDirectory().resolvePath("fonts").nativePath());
    auto host = std::make_shared<host::MainHost>();
    harness.stage().addChild(host);

    platform::ScriptOptions options;
    options.screenshotDir = settings.screenshotDir.empty() ? "." : settings.screenshotDir;
    options.filesDir = platform::File::documentsDirectory().nativePath();
    platform::File(options.screenshotDir).createDirectory();
    auto outcome = harness.run(commands.commands, options);
    auto& app = platform::NativeApplication::instance();
    if (outcome.exited)
        platform::logf(
            "vum: %s:%d: the application exited with code %d", settings.script.c_str(), outcome.line, app.exitCode());
    if (app.exitRequested())
        return app.exitCode();
    if (!outcome.ok) {
        platform::logf("vum: %s:%d: %s", settings.script.c_str(), outcome.line, outcome.error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

// Starts the application: the window (or full screen, or none with --headless), the folders
// named on the command line, the application's own fonts, and the host module on the stage.
int main(int argc, char** argv)
{
    // Screens and activities come and go with pictures of a few MiB each. Left to itself, glibc
    // raises the size it serves from the heap every time such a picture is freed, after which the
    // larger ones land in the heap too and the holes they leave keep the process at its largest.
    // With a fixed threshold the pictures' pages go back to the system with them: also the
    // full-screen pictures an animation makes and drops every frame (the closing circle's), whose
    // slightly different sizes would otherwise spread over ever more of the heap. The top of the
    // heap is given back when a screen has gone (MainHost::retire), not after every drop.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // Sounds are decoded on short-lived worker threads; each would leave a heap of its own behind,
    // holding what the decoder freed. One heap for every thread keeps those pages in use again.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    if (asksForHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    auto settings = platform::parseCommandLine(argc, argv);
    if (!settings) {
        std::fputs("Try vum --help for the options.\n", stderr);
        return 2;
    }
    if (!settings->script.empty())
        return runScript(*settings);
    // The shell applies the folder settings, so it is made before anything looks at a folder.
    platform::Application app(*settings);
    platform::registerApplicationFonts(platform::File::applicationDirectory().resolvePath("fonts").nativePath());
    if (!app.open())
        return 1;
    auto host = std::make_shared<host::MainHost>();
    platform::Runtime::instance().stage().addChild(host);
    int code = app.run();
    // The host lets go of its key handlers on the application object when it is destroyed; that
    // happens here, while the runtime and that object are whole, rather than in the teardown of
    // statics after main, where the application object may already be gone.
    platform::Runtime::instance().stage().removeChildren();
    host.reset();
    return code;
}
