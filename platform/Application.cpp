#include "platform/Application.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Render.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

#include <SDL.h>
#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <poll.h>
#include <string_view>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

// Last: the window system's header defines short macros of its own.
#if __has_include(<SDL_syswm.h>) && __has_include(<X11/Xlib.h>)
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#define VUM_WAITS_ON_X11 1
#endif
#endif

namespace platform {

Point windowToDesign(double x, double y, double windowWidth, double windowHeight)
{
    if (windowWidth <= 0 || windowHeight <= 0)
        return { x, y };
    return { x * Stage::kDesignWidth / windowWidth, y * Stage::kDesignHeight / windowHeight };
}

bool isPlainPicture(const unsigned char* pixels, int width, int height, int stride)
{
    if (width <= 0 || height <= 0)
        return true;
    const std::uint32_t colour = *reinterpret_cast<const std::uint32_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(pixels + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < width; ++x)
            if (row[x] != colour)
                return false;
    }
    return true;
}

IntRect designToWindowRect(const IntRect& design, int windowWidth, int windowHeight)
{
    const IntRect window { 0, 0, windowWidth, windowHeight };
    if (windowWidth == int(Stage::kDesignWidth) && windowHeight == int(Stage::kDesignHeight))
        return design.intersected(window);
    // A stretched pixel is blended from its neighbours: one design pixel more on every side.
    const double sx = windowWidth / Stage::kDesignWidth, sy = windowHeight / Stage::kDesignHeight;
    const int left = int(std::floor((design.x - 1) * sx)), top = int(std::floor((design.y - 1) * sy));
    const int right = int(std::ceil((design.right() + 1) * sx)), bottom = int(std::ceil((design.bottom() + 1) * sy));
    return IntRect { left, top, right - left, bottom - top }.intersected(window);
}

namespace {
// Copies the stage's picture into the window's surface over the given window rectangles,
// stretched to the window when its size is not the design size.
void copyToWindow(cairo_surface_t* picture, SDL_Surface* window, const std::vector<SDL_Rect>& rects)
{
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0)
        return;
    const unsigned char* from = cairo_image_surface_get_data(picture);
    const int fromStride = cairo_image_surface_get_stride(picture);
    auto* to = static_cast<unsigned char*>(window->pixels);
    if (window->w == int(Stage::kDesignWidth) && window->h == int(Stage::kDesignHeight)) {
        for (const SDL_Rect& r : rects)
            for (int row = r.y; row < r.y + r.h; ++row)
                std::memcpy(to + std::ptrdiff_t(row) * window->pitch + r.x * 4,
                    from + std::ptrdiff_t(row) * fromStride + r.x * 4, std::size_t(r.w) * 4);
    } else {
        cairo_surface_t* target
            = cairo_image_surface_create_for_data(to, CAIRO_FORMAT_RGB24, window->w, window->h, window->pitch);
        cairo_t* cr = cairo_create(target);
        for (const SDL_Rect& r : rects)
            cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        cairo_clip(cr);
        cairo_scale(cr, window->w / Stage::kDesignWidth, window->h / Stage::kDesignHeight);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_finish(target);
        cairo_surface_destroy(target);
    }
    if (SDL_MUSTLOCK(window))
        SDL_UnlockSurface(window);
}

// Whether the window's own surface takes the stage's pixels as they are: four bytes a pixel,
// red, green and blue where Cairo keeps them.
bool windowSurfaceFits(SDL_Window* window)
{
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s)
        return false;
    Uint32 f = s->format->format;
    return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888;
}
}

std::uint32_t keyCodeFromSdl(std::int32_t key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return key;
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return 97 + (key - SDLK_KP_1);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return 112 + (key - SDLK_F1);
    switch (key) {
    case SDLK_KP_0:
        return 96;
    case SDLK_BACKSPACE:
        return Keyboard::BACKSPACE;
    case SDLK_TAB:
        return Keyboard::TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Keyboard::ENTER;
    case SDLK_ESCAPE:
        return Keyboard::ESCAPE;
    case SDLK_AC_BACK:
        return Keyboard::BACK;
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return Keyboard::MENU;
    case SDLK_SPACE:
        return Keyboard::SPACE;
    case SDLK_LEFT:
        return Keyboard::LEFT;
    case SDLK_UP:
        return Keyboard::UP;
    case SDLK_RIGHT:
        return Keyboard::RIGHT;
    case SDLK_DOWN:
        return Keyboard::DOWN;
    case SDLK_DELETE:
        return Keyboard::DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 17;
    case SDLK_LALT:
    case SDLK_RALT:
        return 18;
    default:
        return 0;
    }
}

namespace {
// The character a key types by itself, for the key event's charCode; text proper arrives as
// text input.
std::uint32_t charCodeFromSdl(const SDL_Keysym& k)
{
    switch (k.sym) {
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_ESCAPE:
        return 27;
    default:
        break;
    }
    if (k.sym >= SDLK_a && k.sym <= SDLK_z)
        return (k.mod & KMOD_SHIFT) ? k.sym - 32 : k.sym;
    if (k.sym >= SDLK_SPACE && k.sym < 127)
        return k.sym;
    return 0;
}
}

namespace {
// A counter that another thread adds to so that a loop asleep in poll() wakes up. It is shared
// with the runtime's wake-up call, which a worker thread may still hold while the window goes.
struct WakeCounter {
    int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    ~WakeCounter()
    {
        if (fd >= 0)
            close(fd);
    }
    void wake() const
    {
        const std::uint64_t one = 1;
        if (write(fd, &one, sizeof one) < 0) {
            // Full or gone: the loop wakes up all the same or no longer waits.
        }
    }
    void clear() const
    {
        std::uint64_t count = 0;
        if (read(fd, &count, sizeof count) < 0) {
            // Nothing was added.
        }
    }
};
}

struct Application::Sdl {
    SDL_Window* window = nullptr;
    // Frames reach the window by one of two ways: its own surface, whose changed rectangles go
    // to the screen by themselves (cheapest where there is no graphics card), or a texture of
    // a renderer, which shows the whole frame each time. The renderer is made only when the
    // window's surface cannot be had or is asked for.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Rect> rects;
    // The window stays hidden until the stage's picture is more than one colour, so that the
    // first frame shown is the first screen's art and not an empty or black window; a screen that
    // stays plain is shown after a while all the same.
    bool shown = false;
    std::chrono::steady_clock::time_point opened;
    std::uint64_t framesShown = 0;
    std::uint64_t pixelsShown = 0;
    int statsFd = -1;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    Cursor cursor = Cursor::Arrow;
    std::uint32_t wakeEvent = 0;
    StageRenderer stageRenderer;
    bool videoStarted = false;
    // The finger that acts as the pointer; other fingers are ignored while it is down.
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    SystemIdleMode idleMode = SystemIdleMode::Normal;
    bool idleApplied = false;
    // SDL waits for events natively only with video drivers that can; with the others (the dummy
    // and offscreen drivers of a headless run) its wait looks for events every millisecond. The
    // loop then sleeps here instead, until its next due time or until work is posted; such
    // drivers have no input to wait for.
    bool nativeWait = true;
    std::mutex wakeMutex;
    std::condition_variable wakeCondition;
    bool woken = false;
    // With X11 the loop waits on the connection to the display itself. SDL's own wait pumps its
    // events twice and reads the connection several times each time round, also in the frames in
    // which nothing happens; here they are pumped when the connection has something, after the
    // loop itself spoke to the display (showing a frame reads the replies, and the events that
    // came with them, into the queues of the connection), and a few times a second for what SDL
    // does in its pump on its own (a signal to quit, keeping the screen saver off).
    int displayFd = -1;
    void* display = nullptr;
    std::shared_ptr<WakeCounter> wakeCounter;
    bool pumpSoon = true;
    std::chrono::steady_clock::time_point lastPump;
    static constexpr int kPumpMs = 250;

    void wake()
    {
        {
            std::lock_guard lock(wakeMutex);
            woken = true;
        }
        wakeCondition.notify_one();
    }
    void sleepFor(int timeoutMs)
    {
        std::unique_lock lock(wakeMutex);
        wakeCondition.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return woken; });
        woken = false;
    }

    // Whether SDL's events are to be pumped before the loop sleeps.
    bool mustPump() const
    {
        if (pumpSoon || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)
            || std::chrono::steady_clock::now() - lastPump >= std::chrono::milliseconds(kPumpMs))
            return true;
#ifdef VUM_WAITS_ON_X11
        // Events already read from the connection do not make it readable again.
        return QLength(static_cast<Display*>(display)) > 0;
#else
        return false;
#endif
    }
    // Sleeps until the display has something for the loop, work is posted or `timeoutMs` pass;
    // whether SDL's events are to be pumped now.
    bool waitForDisplay(int timeoutMs)
    {
        pollfd fds[2] = { { displayFd, POLLIN, 0 }, { wakeCounter->fd, POLLIN, 0 } };
        int ready = poll(fds, 2, timeoutMs);
        if (ready < 0)
            return true; // a signal, which SDL's pump may turn into a quit
        if (fds[1].revents)
            wakeCounter->clear();
        return fds[0].revents != 0;
    }

    ~Sdl()
    {
        if (statsFd >= 0)
            close(statsFd);
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        if (arrow)
            SDL_FreeCursor(arrow);
        if (hand)
            SDL_FreeCursor(hand);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Application::Application(Settings settings)
    : m_settings(std::move(settings))
    , m_input(std::make_unique<Input>(Runtime::instance().stage()))
    , m_stage(Runtime::instance().stagePtr())
{
    // The folders named on the command line win over the environment and the defaults.
    if (!m_settings.appDir.empty())
        setApplicationDirectoryPath(m_settings.appDir);
    if (!m_settings.documentsDir.empty())
        setDocumentsDirectoryPath(m_settings.documentsDir);
}

Application::~Application()
{
    // Hook numbers are per runtime: only the runtime the hook was added to may lose it.
    Runtime& runtime = Runtime::instance();
    if (m_stage.lock() == runtime.stagePtr()) {
        runtime.setWakeup(nullptr);
        if (m_renderHook)
            runtime.removeFrameHook(m_renderHook);
    }
    m_sdl.reset();
}

bool Application::open()
{
    if (m_sdl)
        return true;
    if (m_settings.headless)
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto sdl = std::make_unique<Sdl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        platform::logf("vum: cannot start the video: %s", SDL_GetError());
        return false;
    }
    sdl->videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    sdl->nativeWait = !driver || (std::string_view(driver) != "dummy" && std::string_view(driver) != "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The window's own surface goes to the screen through the window system, not through a
    // texture of SDL's own that would show the whole window every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int w = std::max(1, m_settings.windowWidth), h = std::max(1, m_settings.windowHeight);
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (m_settings.fullscreen) {
        // Full screen with a window manager is its business; without one nothing resizes the
        // window, so it is made as large as the screen and without borders from the start.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        SDL_Rect screen;
        if (SDL_GetDisplayBounds(0, &screen) == 0) {
            x = screen.x;
            y = screen.y;
            w = screen.w;
            h = screen.h;
        }
    } else {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    sdl->window = SDL_CreateWindow("vum", x, y, w, h, flags);
    if (!sdl->window) {
        platform::logf("vum: cannot open the window: %s", SDL_GetError());
        return false;
    }
    const char* way = std::getenv("VUM_PRESENT");
    const bool textureAsked = way && std::string_view(way) == "texture";
    if (textureAsked || !windowSurfaceFits(sdl->window)) {
        sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_ACCELERATED);
        if (!sdl->renderer)
            sdl->renderer = SDL_CreateRenderer(sdl->window, -1, SDL_RENDERER_SOFTWARE);
        if (!sdl->renderer) {
            platform::logf("vum: cannot draw into the window: %s", SDL_GetError());
            return false;
        }
        // Cairo's ARGB32 is SDL's ARGB8888 on this machine's byte order, so frames go up
        // unconverted.
        sdl->texture = SDL_CreateTexture(sdl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
            int(Stage::kDesignWidth), int(Stage::kDesignHeight));
        if (!sdl->texture) {
            platform::logf("vum: cannot make the screen texture: %s", SDL_GetError());
            return false;
        }
    }
    if (const char* stats = std::getenv("VUM_FRAME_STATS"); stats && *stats)
        sdl->statsFd = ::open(stats, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    sdl->opened = std::chrono::steady_clock::now();
    sdl->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    sdl->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    sdl->wakeEvent = SDL_RegisterEvents(1);
    SDL_StartTextInput();
#ifdef VUM_WAITS_ON_X11
    const char* wait = std::getenv("VUM_EVENT_WAIT");
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (sdl->nativeWait && !(wait && std::string_view(wait) == "sdl") && SDL_GetWindowWMInfo(sdl->window, &info)
        && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
        auto counter = std::make_shared<WakeCounter>();
        if (counter->fd >= 0) {
            sdl->display = info.info.x11.display;
            sdl->displayFd = ConnectionNumber(info.info.x11.display);
            sdl->wakeCounter = std::move(counter);
        }
    }
#endif
    m_sdl = std::move(sdl);

    SDL_GetWindowSize(m_sdl->window, &w, &h);
    Runtime& runtime = Runtime::instance();
    runtime.stage().setWindowSize(w, h);
    std::uint32_t wake = m_sdl->wakeEvent;
    Sdl* sdlState = m_sdl.get();
    if (!m_sdl->nativeWait) {
        runtime.setWakeup([sdlState] { sdlState->wake(); });
    } else if (m_sdl->wakeCounter) {
        runtime.setWakeup([counter = m_sdl->wakeCounter] { counter->wake(); });
    } else if (wake != std::numeric_limits<std::uint32_t>::max()) {
        runtime.setWakeup([wake] {
            SDL_Event e {};
            e.type = wake;
            SDL_PushEvent(&e);
        });
    }
    m_renderHook = runtime.addFrameHook(FramePhase::Render, [this] { present(); });
    m_input->setRenderNow([this] { present(); });
    applyIdleMode();
    present(true);
    return true;
}

void Application::present(bool force)
{
    if (!m_sdl)
        return;
    Stage& stage = Runtime::instance().stage();
    // A window of the design's size is drawn into where it keeps its pixels: nothing is copied.
    // The window may make its pixels anew (after a resize), so they are asked for every frame.
    SDL_Surface* window = m_sdl->texture ? nullptr : SDL_GetWindowSurface(m_sdl->window);
    const bool drawnInPlace = window && window->w == int(Stage::kDesignWidth) && window->h == int(Stage::kDesignHeight)
        && !SDL_MUSTLOCK(window);
    m_sdl->stageRenderer.drawInto(
        drawnInPlace ? static_cast<unsigned char*>(window->pixels) : nullptr, drawnInPlace ? window->pitch : 0);
    // A still screen costs nothing: only what changed goes to the window, and nothing when
    // nothing changed, unless the window needs it all again.
    const bool changed = m_sdl->stageRenderer.render(stage);
    if (!changed && !force && m_sdl->shown)
        return;
    if (!m_sdl->shown) {
        const auto waited = std::chrono::steady_clock::now() - m_sdl->opened;
        cairo_surface_t* first = m_sdl->stageRenderer.surface();
        if (isPlainPicture(cairo_image_surface_get_data(first), cairo_image_surface_get_width(first),
                cairo_image_surface_get_height(first), cairo_image_surface_get_stride(first))
            && waited < std::chrono::milliseconds(kBlankWindowMs))
            return;
        SDL_ShowWindow(m_sdl->window);
        m_sdl->shown = true;
        force = true;
    }
    const IntRect screen { 0, 0, int(Stage::kDesignWidth), int(Stage::kDesignHeight) };
    const std::vector<IntRect> whole { screen };
    const std::vector<IntRect>& damage = force || !changed ? whole : m_sdl->stageRenderer.damage();
    cairo_surface_t* picture = m_sdl->stageRenderer.surface();
    const unsigned char* pixels = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    std::uint64_t sent = 0;
    if (m_sdl->texture) {
        for (const IntRect& r : damage) {
            SDL_Rect rect { r.x, r.y, r.w, r.h };
            SDL_UpdateTexture(m_sdl->texture, &rect, pixels + std::ptrdiff_t(r.y) * stride + r.x * 4, stride);
        }
        SDL_RenderClear(m_sdl->renderer);
        SDL_RenderCopy(m_sdl->renderer, m_sdl->texture, nullptr, nullptr);
        SDL_RenderPresent(m_sdl->renderer);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_sdl->renderer, &w, &h);
        sent = std::uint64_t(w) * std::uint64_t(h);
    } else if (window) {
        m_sdl->rects.clear();
        for (const IntRect& r : damage) {
            IntRect shown = designToWindowRect(r, window->w, window->h);
            if (!shown.empty())
                m_sdl->rects.push_back({ shown.x, shown.y, shown.w, shown.h });
        }
        if (!drawnInPlace)
            copyToWindow(picture, window, m_sdl->rects);
        SDL_UpdateWindowSurfaceRects(m_sdl->window, m_sdl->rects.data(), int(m_sdl->rects.size()));
        for (const SDL_Rect& r : m_sdl->rects)
            sent += std::uint64_t(r.w) * std::uint64_t(r.h);
    }
    m_sdl->framesShown++;
    m_sdl->pixelsShown += sent;
    m_sdl->pumpSoon = true;
    if (m_sdl->statsFd >= 0) {
        char line[64];
        int n = std::snprintf(line, sizeof line, "frames %12llu pixels %16llu\n",
            static_cast<unsigned long long>(m_sdl->framesShown), static_cast<unsigned long long>(m_sdl->pixelsShown));
        if (pwrite(m_sdl->statsFd, line, std::size_t(n), 0) < 0)
            m_sdl->statsFd = -1;
    }
    if (m_running && m_exitAfterFirstFrame)
        NativeApplication::instance().exit(0);
}

void Application::applyIdleMode()
{
    SystemIdleMode mode = NativeApplication::instance().systemIdleMode();
    if (m_sdl->idleApplied && mode == m_sdl->idleMode)
        return;
    m_sdl->idleMode = mode;
    m_sdl->idleApplied = true;
    m_sdl->pumpSoon = true;
    if (mode == SystemIdleMode::KeepAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Application::updateCursor()
{
    Cursor c = m_input->cursor();
    if (c == m_sdl->cursor)
        return;
    m_sdl->cursor = c;
    if (SDL_Cursor* sc = c == Cursor::Hand ? m_sdl->hand : m_sdl->arrow)
        SDL_SetCursor(sc);
}

void Application::handleEvent(const SDL_Event& e)
{
    Stage& stage = Runtime::instance().stage();
    auto design = [&](double x, double y) { return windowToDesign(x, y, stage.windowWidth(), stage.windowHeight()); };
    auto fingerPoint = [](const SDL_TouchFingerEvent& f) {
        return Point { f.x * Stage::kDesignWidth, f.y * Stage::kDesignHeight };
    };
    switch (e.type) {
    case SDL_QUIT:
        m_closed = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            stage.setWindowSize(e.window.data1, e.window.data2);
            // The window's pixels may be new ones, wherever they lie: all of them are drawn.
            m_sdl->stageRenderer.invalidate();
            present(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            NativeApplication::instance().setActive(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            NativeApplication::instance().setActive(false);
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
            present(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        NativeApplication::instance().setActive(true);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        NativeApplication::instance().setActive(false);
        break;
    // Touches also arrive as mouse events made up by SDL; those are skipped in favour of the
    // finger events, which keep their own position.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            Point p = design(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                m_input->pointerDown(p.x, p.y);
            else
                m_input->pointerUp(p.x, p.y);
            updateCursor();
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            Point p = design(e.motion.x, e.motion.y);
            m_input->pointerMove(p.x, p.y);
            updateCursor();
        }
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID && e.wheel.y != 0)
            m_input->wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        break;
    case SDL_FINGERDOWN:
        if (e.tfinger.touchId != SDL_MOUSE_TOUCHID && !m_sdl->fingerDown) {
            m_sdl->fingerDown = true;
            m_sdl->finger = e.tfinger.fingerId;
            Point p = fingerPoint(e.tfinger);
            m_input->pointerDown(p.x, p.y);
        }
        break;
    case SDL_FINGERMOTION:
        if (m_sdl->fingerDown && e.tfinger.fingerId == m_sdl->finger) {
            Point p = fingerPoint(e.tfinger);
            m_input->pointerMove(p.x, p.y);
        }
        break;
    case SDL_FINGERUP:
        if (m_sdl->fingerDown && e.tfinger.fingerId == m_sdl->finger) {
            m_sdl->fingerDown = false;
            Point p = fingerPoint(e.tfinger);
            m_input->pointerUp(p.x, p.y);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        std::uint32_t code = keyCodeFromSdl(e.key.keysym.sym);
        if (!code)
            break;
        // A held back or menu key would repeat its action; only the first press counts.
        if (e.key.repeat && (isBackKey(code) || isMenuKey(code)))
            break;
        if (e.type == SDL_KEYDOWN)
            m_input->keyDown(code, charCodeFromSdl(e.key.keysym));
        else
            m_input->keyUp(code, charCodeFromSdl(e.key.keysym));
        break;
    }
    case SDL_TEXTINPUT:
        m_input->textInput(e.text.text);
        break;
    default:
        // The wake-up event only ends the wait; the loop then runs what was posted.
        break;
    }
}

int Application::run()
{
    if (!open())
        return 1;
    const char* firstFrame = std::getenv("VUM_EXIT_AFTER_FIRST_FRAME");
    m_exitAfterFirstFrame = firstFrame && *firstFrame && std::string_view(firstFrame) != "0";
    m_running = true;
    Runtime& runtime = Runtime::instance();
    for (;;) {
        runtime.runDue();
        // A timer or posted completion that asked for a refresh gets it now, between frames.
        if (runtime.takeRenderRequest())
            present();
        NativeApplication& app = NativeApplication::instance();
        if (app.exitRequested())
            return app.exitCode();
        if (m_closed)
            return 0;
        applyIdleMode();
        double wait = runtime.nextDueTime() - runtime.now();
        int timeout = int(std::clamp(std::ceil(wait), 0.0, 1000.0));
        SDL_Event e;
        if (!m_sdl->nativeWait) {
            m_sdl->sleepFor(timeout);
            while (!m_closed && !NativeApplication::instance().exitRequested() && SDL_PollEvent(&e))
                handleEvent(e);
        } else if (m_sdl->displayFd >= 0) {
            if (m_sdl->mustPump() || m_sdl->waitForDisplay(timeout)) {
                m_sdl->pumpSoon = false;
                m_sdl->lastPump = std::chrono::steady_clock::now();
                // What the events make the loop say to the display is read back by the next pump.
                while (!m_closed && !NativeApplication::instance().exitRequested() && SDL_PollEvent(&e)) {
                    handleEvent(e);
                    m_sdl->pumpSoon = true;
                }
            }
        } else if (SDL_WaitEventTimeout(&e, timeout)) {
            handleEvent(e);
            while (!m_closed && !NativeApplication::instance().exitRequested() && SDL_PollEvent(&e))
                handleEvent(e);
        }
    }
}

} // namespace platform
