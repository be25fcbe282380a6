#pragma once

// A virtual X display for running the real executable in a real window: an Xvfb server of a
// chosen size, optionally a window manager on it, and a client that finds windows, captures the
// screen and sends pointer and key input through the XTEST extension, as a person at the screen
// would. Used by the full-screen road test and the window benchmark.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace xdisplay {

// The full path of `program` found on PATH; empty when it is not installed.
inline std::string findProgram(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

// Starts a program with its output thrown away and `env` ("NAME=value") added to this
// process's environment, replacing variables of the same name; its pid, or -1.
inline pid_t spawnQuiet(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}, int keepFd = -1)
{
    std::vector<std::string> all;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& x : env)
            replaced = replaced || x.substr(0, x.find('=')) == name;
        if (!replaced)
            all.push_back(entry);
    }
    all.insert(all.end(), env.begin(), env.end());
    std::vector<char*> args, envp;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : all)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The one descriptor the child keeps open besides its standard ones, moved to 3.
    if (keepFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

inline void stopProcess(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// An Xvfb server of its own, on a display number the server picks, with a window manager when
// asked for. Both are stopped when it goes.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay()
    {
        stopProcess(m_windowManager);
        stopProcess(m_server);
    }

    // Starts the server with one screen of width × height at 24 bits; false, with the reason,
    // when there is no Xvfb or it does not come up.
    bool start(int width, int height, std::string& why)
    {
        std::string xvfb = findProgram("Xvfb");
        if (xvfb.empty()) {
            why = "Xvfb is not installed";
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe";
            return false;
        }
        // Without -noreset the server starts afresh whenever its last client leaves, and refuses
        // connections for a moment while it does.
        m_server = spawnQuiet({ xvfb, "-displayfd", "3", "-noreset", "-nolisten", "tcp", "-screen", "0",
                                  std::to_string(width) + "x" + std::to_string(height) + "x24" },
            {}, fds[1]);
        close(fds[1]);
        std::string number;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p { fds[0], POLLIN, 0 };
            if (poll(&p, 1, 50) <= 0)
                continue;
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (m_server <= 0 || number.empty()) {
            why = "Xvfb did not start";
            stopProcess(m_server);
            return false;
        }
        m_name = ":" + number;
        return true;
    }

    // Starts a window manager with its arguments and waits until it has taken the screen; false
    // when the program is not installed or does not come up.
    bool startWindowManager(const std::string& program, const std::vector<std::string>& args = {})
    {
        std::string path = findProgram(program);
        if (path.empty())
            return false;
        std::vector<std::string> argv { path };
        argv.insert(argv.end(), args.begin(), args.end());
        m_windowManager = spawnQuiet(argv, { "DISPLAY=" + m_name });
        Display* d = XOpenDisplay(m_name.c_str());
        if (!d)
            return false;
        Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
        bool up = false;
        for (int i = 0; i < 400 && !up; ++i) {
            Atom type;
            int format;
            unsigned long count, after;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(
                    d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format, &count, &after, &data)
                    == Success
                && count > 0)
                up = true;
            if (data)
                XFree(data);
            if (!up)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        XCloseDisplay(d);
        return up;
    }

    const std::string& name() const { return m_name; }

private:
    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    std::string m_name;
};

struct WindowPlace {
    Window window = 0;
    int x = 0, y = 0, width = 0, height = 0;
    bool mapped = false;
};

// A connection to a display that looks at it and acts on it as a person would.
class Client {
public:
    explicit Client(const std::string& display)
        : m_display(XOpenDisplay(display.c_str()))
    {
    }
    ~Client()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool ok() const { return m_display != nullptr; }
    Display* display() const { return m_display; }
    int screenWidth() const { return DisplayWidth(m_display, DefaultScreen(m_display)); }
    int screenHeight() const { return DisplayHeight(m_display, DefaultScreen(m_display)); }

    // The window titled `title` anywhere below the root, with its place on the screen.
    std::optional<WindowPlace> findWindow(const std::string& title)
    {
        Window found = search(DefaultRootWindow(m_display), title);
        if (!found)
            return std::nullopt;
        XWindowAttributes a;
        if (!XGetWindowAttributes(m_display, found, &a))
            return std::nullopt;
        WindowPlace place;
        place.window = found;
        Window child;
        XTranslateCoordinates(m_display, found, DefaultRootWindow(m_display), 0, 0, &place.x, &place.y, &child);
        place.width = a.width;
        place.height = a.height;
        place.mapped = a.map_state == IsViewable;
        return place;
    }

    // What the screen shows in a rectangle of it, as an RGB24 picture (null when it cannot).
    cairo_surface_t* capture(int x, int y, int width, int height)
    {
        XImage* image = XGetImage(
            m_display, DefaultRootWindow(m_display), x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (!image)
            return nullptr;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        for (int row = 0; row < height; ++row) {
            auto* out = reinterpret_cast<std::uint32_t*>(data + row * stride);
            for (int col = 0; col < width; ++col)
                out[col] = std::uint32_t(XGetPixel(image, col, row)) & 0xFFFFFF;
        }
        XDestroyImage(image);
        cairo_surface_mark_dirty(s);
        return s;
    }
    cairo_surface_t* captureScreen() { return capture(0, 0, screenWidth(), screenHeight()); }

    void moveTo(int x, int y)
    {
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
        XFlush(m_display);
    }
    void button(bool down)
    {
        XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime);
        XFlush(m_display);
    }
    void click(int x, int y)
    {
        moveTo(x, y);
        pause(30);
        button(true);
        pause(60);
        button(false);
    }
    // Presses and lets go of the key that types `keysym`.
    void key(KeySym keysym, bool shift = false)
    {
        KeyCode shiftCode = XKeysymToKeycode(m_display, XK_Shift_L);
        KeyCode code = XKeysymToKeycode(m_display, keysym);
        if (shift)
            XTestFakeKeyEvent(m_display, shiftCode, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XFlush(m_display);
        pause(20);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        if (shift)
            XTestFakeKeyEvent(m_display, shiftCode, False, CurrentTime);
        XFlush(m_display);
    }
    // Types letters and digits, a key each, with a pause between them.
    void type(const std::string& text)
    {
        for (char c : text) {
            bool upper = c >= 'A' && c <= 'Z';
            key(XStringToKeysym(std::string(1, upper ? char(c - 'A' + 'a') : c).c_str()), upper);
            pause(40);
        }
    }
    static void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

private:
    Window search(Window w, const std::string& title)
    {
        char* name = nullptr;
        if (XFetchName(m_display, w, &name) && name) {
            bool match = title == name;
            XFree(name);
            if (match)
                return w;
        }
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(m_display, w, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i)
                found = search(children[i], title);
            if (children)
                XFree(children);
        }
        return found;
    }

    Display* m_display = nullptr;
};

// Whether a picture shows more than one colour: a window that has drawn its art, not a blank.
inline bool showsArt(cairo_surface_t* s)
{
    if (!s)
        return false;
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    std::uint32_t first = *reinterpret_cast<const std::uint32_t*>(data) & 0xFFFFFF;
    int different = 0;
    for (int y = 0; y < h; y += 4) {
        auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; x += 4)
            different += (row[x] & 0xFFFFFF) != first;
    }
    // A few stray pixels are no picture.
    return different > (w / 4) * (h / 4) / 20;
}

} // namespace xdisplay
