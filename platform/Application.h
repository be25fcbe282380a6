#pragma once

#include "platform/Export.h"
#include "platform/Geometry.h"
#include "platform/Settings.h"

#include <cstdint>
#include <memory>

union SDL_Event;

namespace platform {

class Input;
class Stage;

// Where a window position lands on the design screen, which is stretched to the whole window
// without keeping its proportions.
VK_API Point windowToDesign(double x, double y, double windowWidth, double windowHeight);

// The window pixels that show a rectangle of design pixels when the design screen is stretched
// to a window of the given size (with the neighbours a stretched pixel is blended from).
VK_API IntRect designToWindowRect(const IntRect& design, int windowWidth, int windowHeight);

// Whether a picture (32 bits a pixel) is all one colour: a background with nothing on it yet,
// which the window does not show as its first frame.
VK_API bool isPlainPicture(const unsigned char* pixels, int width, int height, int stride);

// The key code an SDL key stands for, or 0 for keys the application does not hear.
VK_API std::uint32_t keyCodeFromSdl(std::int32_t sdlKey);

// The windowed shell: an SDL window showing the stage, the real clock driving the runtime, and
// the window's pointer, touch, key and focus events fed to the input layer and the application.
// It belongs to the runtime that is current when it is made and must not outlive it.
//
// Each frame only the rectangles of the picture that changed are sent to the window, through the
// window's own surface (VUM_PRESENT=texture sends whole frames through a texture instead). The
// window shows itself with the first frame that is a picture and not all one colour (after a
// while all the same, for a screen that stays plain). In full screen it covers the
// whole screen, with or without a window manager. With VUM_FRAME_STATS naming a file, the shell
// keeps the number of frames it has shown and of the window pixels it sent in it.
class VK_API Application {
public:
    explicit Application(Settings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the window and hooks the stage's drawing into every frame; false, with one line on
    // stderr, when no window can be had.
    bool open();
    // Runs until the window is closed or the application asks to exit; returns the exit code.
    // With VUM_EXIT_AFTER_FIRST_FRAME set (and not "0") it ends with 0 once the loop has shown
    // its first frame (the first that is not all one colour), which is how the start-up time is
    // measured.
    int run();

    const Settings& settings() const { return m_settings; }
    Input& input() { return *m_input; }

private:
    struct Sdl;
    // How long a window whose picture stays all one colour stays hidden.
    static constexpr int kBlankWindowMs = 1500;
    void present(bool force = false);
    void handleEvent(const SDL_Event& event);
    void applyIdleMode();
    void updateCursor();

    Settings m_settings;
    std::unique_ptr<Sdl> m_sdl;
    std::unique_ptr<Input> m_input;
    std::weak_ptr<Stage> m_stage;
    std::uint64_t m_renderHook = 0;
    bool m_closed = false;
    bool m_running = false;
    bool m_exitAfterFirstFrame = false;
};

} // namespace platform
