#pragma once

// The whole road of a new learner in the real window, as a person at the screen goes it: the
// start, the intro, the name, the menu, every house (the first one installs the content), the
// maths menu and its three games, the report and the exit. Each screen is known by what it
// shows (a few places of it that no other screen of the road shows the same), and each screen
// the child leaves alone is measured once it has settled: the CPU share of all the
// executable's threads while the screen really shows, checked four times a second.
//
// The houses are found on the menu's landscape as a person finds them: the landscape glides on
// by itself after a drag, so it is flung to one of its ends, where it stops at a known place,
// and the house beyond both ends is reached by dragging back from an end and lining up a
// picture of the screen with the picture taken at the end.
#include "bench/WindowKit.h"

#include <cstdio>

namespace windowkit {

// What the screens of the road show, in the window's pixels (the window is the design size).
namespace looks {

inline const Look kSplash { "splash", { { 412, 220, 0xFF6B6B }, { 604, 244, 0x3CB371 }, { 524, 316, 0xFFD23F } }, {} };
inline const Look kIntro { "intro", { { 324, 148, 0xFF6B6B }, { 900, 228, 0x9D70E8 }, { 492, 676, 0x3CB371 } }, {} };
inline const Look kName { "learner-name screen",
    { { 60, 36, 0xFF6B6B }, { 212, 292, 0x9C6644 }, { 900, 396, 0x9B5DE5 } }, {} };
// The menu's buttons stay where they are while the landscape scrolls under them.
inline const Look kMenu { "activity menu", { { 772, 28, 0x9B5DE5 }, { 52, 84, 0xFF9F1C } }, {} };
inline const Look kInstaller { "content installer",
    { { 60, 60, 0x000000 }, { 156, 156, 0xFFD23F }, { 700, 170, 0x7EC8F2 }, { 300, 350, 0xFFF6E0 } }, {} };
inline const Look kReading { "reading (lees)",
    { { 508, 172, 0xB83B3B }, { 260, 244, 0xFFD23F }, { 780, 644, 0x9B5DE5 } }, {} };
inline const Look kSpelling { "spelling", { { 412, 132, 0xFF6B6B }, { 572, 132, 0x3A9AD9 }, { 268, 620, 0x4E9A2E } },
    {} };
inline const Look kThinking { "thinking (denke)",
    { { 68, 52, 0x9C6644 }, { 84, 196, 0x3B3F5E }, { 836, 676, 0x3CB371 } }, {} };
inline const Look kDrawing { "drawing (kreatief)",
    { { 868, 44, 0x3A9AD9 }, { 884, 292, 0x9B5DE5 }, { 948, 460, 0xF15BB5 } }, {} };
inline const Look kMemory { "memory (geheue)", { { 12, 12, 0xC9303C }, { 340, 140, 0xFF9F1C }, { 116, 500, 0xD48A47 } },
    {} };
inline const Look kMathsMenu { "maths menu (wiskunde)",
    { { 124, 300, 0x3A9AD9 }, { 116, 508, 0xFF6B6B }, { 876, 524, 0xFF9F1C } }, {} };
// The three games' rules panels differ in their text only: in how many lines it has.
inline const std::vector<Patch> kGamePanel { { 310, 165, 0xE63946 }, { 712, 170, 0xA7D65A }, { 60, 450, 0x9C6644 } };
inline const Look kAddition { "addition (wiskunde1)", kGamePanel, { { 180, 505, 700, 525, true } } };
inline const Look kSubtraction { "subtraction (wiskunde2)", kGamePanel,
    { { 180, 465, 700, 485, true }, { 180, 505, 700, 525, false } } };
inline const Look kGrouping { "grouping (wiskunde3)", kGamePanel,
    { { 180, 425, 700, 445, true }, { 180, 465, 700, 485, false } } };
inline const Look kReport { "report", { { 988, 28, 0xFFF6E0 }, { 500, 60, 0xFFD23F }, { 556, 188, 0xFFD23F } }, {} };

inline const std::vector<const Look*> kAll { &kSplash, &kIntro, &kName, &kMenu, &kInstaller, &kReading, &kSpelling,
    &kThinking, &kDrawing, &kMemory, &kMathsMenu, &kAddition, &kSubtraction, &kGrouping, &kReport };

} // namespace looks

// The names of the screens whose look a picture shows.
inline std::vector<std::string> screensShown(cairo_surface_t* s)
{
    std::vector<std::string> out;
    for (const Look* look : looks::kAll)
        if (shows(s, *look))
            out.push_back(look->screen);
    return out;
}

struct ScreenRest {
    std::string screen;
    double cpuPct = 0;
    double rssMiB = 0;
    // The peak resident memory of the road so far, when the screen is left alone.
    double hwmMiB = 0;
};

struct RoadFigures {
    std::vector<ScreenRest> rests;
    double installCpuPct = 0;
    double installSeconds = 0;
    double hwmAfterInstallMiB = 0;
    double peakMiB = 0;
    std::string error;
};

class WindowRoad {
public:
    // The landscape's hotspots, in landscape pixels, and where it stands at its two ends.
    struct House {
        int x, y, width, height;
    };
    static constexpr House kHouses[] = { { 45, 180, 387, 544 }, { 469, 168, 310, 512 }, { 809, 205, 391, 432 },
        { 1283, 208, 398, 328 }, { 1739, 192, 455, 392 }, { 2248, 73, 435, 560 } };
    static constexpr int kLeftEnd = 1024 - 2700;

    // `shots`, when not empty, is a folder for a picture of every screen measured.
    WindowRoad(xdisplay::Client& x, pid_t pid, fs::path shots)
        : m_x(x)
        , m_pid(pid)
        , m_shots(std::move(shots))
    {
    }

    RoadFigures& figures() { return m_figures; }

    // The road from the first picture to the exit button; false, with the reason in the
    // figures, when a screen did not come or did not stay.
    bool run()
    {
        // The splash is still and short: half a second after its first picture, 2 s of it.
        if (!rest(looks::kSplash, 500, 2000))
            return false;
        if (!rest(looks::kIntro, 1500, 4000))
            return false;
        m_x.click(512, 706);
        if (!rest(looks::kName, 2500, 4000))
            return false;
        m_x.click(470, 458);
        pause(300);
        m_x.type("Anna");
        pause(300);
        m_x.click(713, 459);
        if (!rest(looks::kMenu, 3000, 4000))
            return false;

        if (!openHouse(1) || !install() || !rest(looks::kReading, 2500, 4000) || !backToMenu())
            return false;
        const std::pair<int, const Look*> houses[]
            = { { 2, &looks::kSpelling }, { 3, &looks::kThinking }, { 4, &looks::kDrawing }, { 5, &looks::kMemory } };
        for (const auto& [house, look] : houses)
            if (!openHouse(house) || !rest(*look, 2500, 4000) || !backToMenu())
                return false;

        if (!openHouse(6) || !rest(looks::kMathsMenu, 2500, 4000))
            return false;
        const std::pair<int, const Look*> games[]
            = { { 320, &looks::kAddition }, { 510, &looks::kSubtraction }, { 705, &looks::kGrouping } };
        for (const auto& [tagX, look] : games) {
            m_x.click(tagX, 250);
            if (!rest(*look, 2500, 4000))
                return false;
            m_x.key(XK_Escape);
            if (!waitFor(looks::kMathsMenu, 15000))
                return fail("the maths menu did not come back from " + look->screen);
            pause(1500);
        }
        m_x.click(105, 52);
        if (!waitFor(looks::kMenu, 15000))
            return fail("the menu did not come back from the maths menu");
        pause(1500);

        m_x.click(760, 45);
        if (!rest(looks::kReport, 2500, 4000))
            return false;
        m_x.click(957, 52);
        if (!waitFor(looks::kMenu, 15000))
            return fail("the menu did not come back from the report");
        pause(2500);
        m_x.click(960, 62);
        return true;
    }

private:
    static void pause(int ms) { xdisplay::Client::pause(ms); }

    bool fail(const std::string& why)
    {
        m_figures.error = why;
        if (!m_shots.empty()) {
            Picture now = capture(m_x);
            savePng(now.get(), m_shots / "failed.png");
        }
        return false;
    }

    bool waitFor(const Look& look, double ms)
    {
        return waitUntil(
            ms,
            [&] {
                Picture now = capture(m_x);
                return shows(now.get(), look);
            },
            100);
    }

    // Whether the picture shows this screen and no other.
    static bool onlyShows(cairo_surface_t* s, const Look& look)
    {
        std::vector<std::string> shown = screensShown(s);
        return shown.size() == 1 && shown.front() == look.screen;
    }

    // The screen, once it shows, left alone for `settleMs`, then its CPU share over `ms`.
    bool rest(const Look& look, int settleMs, int ms)
    {
        if (!waitFor(look, 60000))
            return fail("no " + look.screen);
        pause(settleMs);
        Picture first = capture(m_x);
        if (!onlyShows(first.get(), look))
            return fail(look.screen + " did not stay");
        CpuMeter meter(m_pid);
        auto start = Clock::now();
        Picture last(nullptr, &cairo_surface_destroy);
        while (msSince(start) < ms) {
            pause(std::min(250, std::max(1, ms - int(msSince(start)))));
            meter.sample();
            last = capture(m_x);
            if (!onlyShows(last.get(), look))
                return fail(look.screen + " did not stay for its measurement");
        }
        double seconds = msSince(start) / 1000;
        m_figures.rests.push_back({ look.screen, meter.spentNs() / (seconds * 1e9) * 100, statusMiB(m_pid, "VmRSS"),
            statusMiB(m_pid, "VmHWM") });
        if (!m_shots.empty()) {
            std::string name
                = std::to_string(m_figures.rests.size() + 10) + "_" + look.screen.substr(0, look.screen.find(' '));
            savePng(first.get(), m_shots / (name + "_a.png"));
            savePng(last.get(), m_shots / (name + "_b.png"));
        }
        return true;
    }

    // The first house opened installs the content: its CPU share while it works, and how long.
    bool install()
    {
        if (!waitFor(looks::kInstaller, 15000))
            return fail("no content installer");
        CpuMeter meter(m_pid);
        auto start = Clock::now();
        bool done = waitUntil(
            120000,
            [&] {
                meter.sample();
                Picture now = capture(m_x);
                return !shows(now.get(), looks::kInstaller);
            },
            100);
        if (!done)
            return fail("the content installer did not finish");
        m_figures.installSeconds = msSince(start) / 1000;
        m_figures.installCpuPct = meter.spentNs() / (m_figures.installSeconds * 1e9) * 100;
        m_figures.hwmAfterInstallMiB = statusMiB(m_pid, "VmHWM");
        return true;
    }

    bool backToMenu()
    {
        m_x.key(XK_Escape);
        if (!waitFor(looks::kMenu, 15000))
            return fail("the menu did not come back");
        pause(1500);
        return true;
    }

    // A picture once the landscape has come to rest: two pictures a quarter second apart
    // that differ in the compared rows in hardly a pixel.
    Picture settled()
    {
        Picture last = capture(m_x);
        for (int i = 0; i < 40; ++i) {
            pause(250);
            Picture now = capture(m_x);
            bool still = bandChange(last.get(), now.get()) < 0.005;
            last = std::move(now);
            if (still)
                break;
        }
        return last;
    }

    // A quick stroke of the finger across the landscape, let go while it moves.
    void fling(bool toLeft)
    {
        int from = toLeft ? 900 : 124, to = toLeft ? 124 : 900;
        m_x.moveTo(from, 420);
        pause(30);
        m_x.button(true);
        for (int step = 1; step <= 8; ++step) {
            m_x.moveTo(from + (to - from) * step / 8, 420);
            pause(12);
        }
        m_x.button(false);
        pause(30);
    }

    // The landscape flung to its left end (it shows its right end) or its right end, and a
    // picture of it there: an end is where one more fling moves it no more.
    std::optional<Picture> toEnd(bool leftEnd)
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            fling(leftEnd);
            fling(leftEnd);
            Picture there = settled();
            fling(leftEnd);
            Picture again = settled();
            if (bandChange(there.get(), again.get()) < 0.005)
                return again;
        }
        return std::nullopt;
    }

    // A slow drag to the right by `distance` pixels of the finger, held still before it is let
    // go so that the landscape glides on as little as it can.
    void slowDrag(int distance)
    {
        m_x.moveTo(200, 420);
        pause(30);
        m_x.button(true);
        for (int moved = 0; moved < distance; moved += 4) {
            m_x.moveTo(200 + std::min(distance, moved + 4), 420);
            pause(15);
        }
        pause(400);
        m_x.button(false);
    }

    // The landscape brought to where `house` shows, the house tapped in its middle.
    bool openHouse(int house)
    {
        const House& h = kHouses[house - 1];
        int offset = 0;
        if (house <= 3) {
            if (!toEnd(false))
                return fail("the landscape did not come to its right end");
        } else {
            std::optional<Picture> end = toEnd(true);
            if (!end)
                return fail("the landscape did not come to its left end");
            offset = kLeftEnd;
            // The house between the ends: dragged back from the left end until its middle
            // shows between 150 and 530, where the picture at the end still overlaps by 300.
            int finger = 260;
            const int middle = h.x + h.width / 2;
            for (int attempt = 0; house == 4; ++attempt) {
                if (attempt == 8)
                    return fail("the drawing house did not come into view");
                slowDrag(finger);
                Picture now = settled();
                std::optional<int> shift = landscapeShift(end->get(), now.get());
                if (!shift || *shift < 0) {
                    end = toEnd(true);
                    if (!end)
                        return fail("the landscape did not come to its left end");
                    finger = finger * 2 / 3;
                    continue;
                }
                offset = kLeftEnd + *shift;
                if (middle + offset >= 150)
                    break;
                finger = std::max(40, (340 - (middle + offset)) / 2);
            }
        }
        // The middle of the house, or of the part of it on the screen.
        const int left = std::max(h.x + offset, 0), right = std::min(h.x + h.width + offset, 1024);
        m_x.click((left + right) / 2, h.y + h.height / 2);
        return true;
    }

    xdisplay::Client& m_x;
    pid_t m_pid;
    fs::path m_shots;
    RoadFigures m_figures;
};

} // namespace windowkit
