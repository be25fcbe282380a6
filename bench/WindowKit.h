#pragma once

// What the window benchmarks need beside the virtual display: the CPU time of a process's
// threads, pictures of the screen compared with what a screen is known to show, and the menu's
// landscape found on the screen by lining pictures of it up, as a person at the screen would
// find a house by looking.
#include "tests/road/VirtualDisplay.h"

#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace windowkit {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <class F> bool waitUntil(double limitMs, F condition, int stepMs = 50)
{
    auto start = Clock::now();
    while (msSince(start) < limitMs) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    }
    return condition();
}

// The CPU time of all of a process's threads so far, in nanoseconds.
inline double cpuNs(pid_t pid)
{
    double total = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        double ns = 0;
        if (in >> ns)
            total += ns;
    }
    return total;
}

// The CPU time a process spends over a stretch of time, thread by thread: a thread that ends
// within the stretch keeps what it had used when last looked at, so sampling often loses
// little of it (a single reading at each end would lose all of it).
class CpuMeter {
public:
    explicit CpuMeter(pid_t pid)
        : m_pid(pid)
    {
        m_start = read();
        m_last = m_start;
    }
    void sample()
    {
        for (const auto& [tid, ns] : read())
            m_last[tid] = std::max(m_last[tid], ns);
    }
    double spentNs() const
    {
        double total = 0;
        for (const auto& [tid, ns] : m_last) {
            auto start = m_start.find(tid);
            total += ns - (start == m_start.end() ? 0 : start->second);
        }
        return total;
    }

private:
    std::map<std::string, double> read() const
    {
        std::map<std::string, double> out;
        std::error_code ec;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(m_pid) + "/task", ec)) {
            std::ifstream in(task.path() / "schedstat");
            double ns = 0;
            if (in >> ns)
                out[task.path().filename().string()] = ns;
        }
        return out;
    }

    pid_t m_pid;
    std::map<std::string, double> m_start, m_last;
};

// A field of /proc/<pid>/status in MiB ("VmRSS", "VmHWM"); 0 when it cannot be read.
inline double statusMiB(pid_t pid, const std::string& field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}

// A picture of the whole screen, freed with it.
using Picture = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

inline Picture capture(xdisplay::Client& x) { return Picture(x.captureScreen(), &cairo_surface_destroy); }

inline std::uint32_t pixel(cairo_surface_t* s, int px, int py)
{
    auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(s) + std::ptrdiff_t(py) * cairo_image_surface_get_stride(s));
    return row[px] & 0xFFFFFF;
}

// The largest difference of one colour channel between two colours.
inline int colourDistance(std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (int shift : { 0, 8, 16 })
        most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return most;
}

// A 9 × 9 block of the screen, around a point, that shows one colour.
struct Patch {
    int x, y;
    std::uint32_t rgb;
};

// A band of the screen with text in it (ink: pixels as dark as the outline) or without.
struct Band {
    int x0, y0, x1, y1;
    bool inked;
};

// How a person knows a screen at a glance: a few places of it and what they show. Each place
// is chosen so that no other screen of the road shows the same there.
struct Look {
    std::string screen;
    std::vector<Patch> patches;
    std::vector<Band> bands;
};

inline bool shows(cairo_surface_t* s, const Patch& p)
{
    int matching = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            matching += colourDistance(pixel(s, p.x + dx, p.y + dy), p.rgb) <= 24;
    return matching > 60;
}

inline bool shows(cairo_surface_t* s, const Band& b)
{
    int ink = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x)
            ink += colourDistance(pixel(s, x, y), 0x2B2D42) <= 40;
    return (ink >= 20) == b.inked;
}

inline bool shows(cairo_surface_t* s, const Look& look)
{
    if (!s)
        return false;
    for (const Patch& p : look.patches)
        if (!shows(s, p))
            return false;
    for (const Band& b : look.bands)
        if (!shows(s, b))
            return false;
    return true;
}

// The landscape of the menu scrolls sideways only, and the rows below the toucan's flight and
// the menu's buttons hold nothing else that moves: the rows compared here.
constexpr int kBandTop = 260;
constexpr int kBandBottom = 740;

// The share of the compared rows that differ between two pictures.
inline double bandChange(cairo_surface_t* a, cairo_surface_t* b)
{
    int differ = 0, all = 0;
    int width = cairo_image_surface_get_width(a);
    for (int y = kBandTop; y < kBandBottom; y += 8)
        for (int x = 0; x < width; x += 4, ++all)
            differ += colourDistance(pixel(a, x, y), pixel(b, x, y)) > 8;
    return double(differ) / all;
}

// How far the landscape has moved from `before` to `now`, in screen pixels (positive: to the
// right), found as the shift that lines up the two pictures' rows best where they overlap by
// at least `overlap` pixels; nothing when no shift lines them up clearly better than the rest.
inline std::optional<int> landscapeShift(cairo_surface_t* before, cairo_surface_t* now, int overlap = 300)
{
    const int width = cairo_image_surface_get_width(now);
    std::vector<std::pair<double, int>> costs;
    for (int shift = -(width - overlap); shift <= width - overlap; ++shift) {
        // now(x) shows what before(x - shift) showed.
        const int from = std::max(0, shift), to = std::min(width, width + shift);
        double sum = 0;
        int n = 0;
        for (int y = kBandTop; y < kBandBottom; y += 10)
            for (int x = from; x < to; x += 3, ++n)
                sum += colourDistance(pixel(now, x, y), pixel(before, x - shift, y));
        costs.push_back({ sum / n, shift });
    }
    auto best = std::min_element(costs.begin(), costs.end());
    double runnerUp = 1e9;
    for (const auto& [cost, shift] : costs)
        if (std::abs(shift - best->second) > 4)
            runnerUp = std::min(runnerUp, cost);
    if (best->first > 12 || best->first > runnerUp * 0.5)
        return std::nullopt;
    return best->second;
}

inline void savePng(cairo_surface_t* s, const fs::path& file)
{
    if (!s)
        return;
    fs::create_directories(file.parent_path());
    cairo_surface_write_to_png(s, file.string().c_str());
}

} // namespace windowkit
