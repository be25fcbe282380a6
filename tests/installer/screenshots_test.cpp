/*
 * Brings the installer into one panel state after another, saves a picture of each and checks text
 * contrast and a few pixels. A shot starts from an empty stage and an empty documents folder; its
 * before step prepares storage, start() adds the installer, and its reach step taps, feeds the
 * network or moves the clock until the state holds. colourAt() reads back the file that shoot()
 * wrote last, so it must be called after it.
 */
#include "InstallerTestSupport.h"
#include "support/TextContrast.h"

#include "vk/Palette.h"
#include "vk/msgbox.h"

#include <cairo.h>

#include <functional>

using namespace installertest;
using State = vk::AssetDownloader::State;

// A picture of every panel state, over a stand-in for the menu below, written to the build
// folder to be looked at. The test checks only that each was written and shows its state.
class InstallerScreenshots : public InstallerTest {
protected:
    void backdrop()
    {
        auto s = harness->stage().addChild(std::make_shared<platform::Sprite>());
        auto& g = s->graphics();
        g.beginFill(vk::palette::kSky);
        g.drawRect(0, 0, 1024, 500);
        g.endFill();
        g.beginFill(vk::palette::kGrass);
        g.drawRect(0, 500, 1024, 268);
        g.endFill();
        // Set after the two rectangles, so that the outline goes round the circle alone.
        g.lineStyle(4, vk::palette::kOutline);
        g.beginFill(vk::palette::kSun);
        g.drawCircle(880, 110, 60);
        g.endFill();
    }

    void shoot(const char* name)
    {
        fs::create_directories(VK_INSTALLER_SCREENSHOTS);
        path = std::string(VK_INSTALLER_SCREENSHOTS) + "/" + name + ".png";
        ASSERT_TRUE(harness->screenshot(path)) << path;
        EXPECT_GT(fs::file_size(path), 1000u) << path;
    }

    // The colour of the last screenshot at a point of the panel's own coordinates.
    std::uint32_t colourAt(double panelX, double panelY) const
    {
        cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
        // Mirrors the panel's placement: scaled by 1024 / 480 and centred on (512, 384). The badge
        // point (-166, -106) becomes pixel (157, 157), well away from the backdrop's sun, which is
        // drawn in the colour the badge is tested for.
        double scale = 1024.0 / 480;
        int x = int(512 + panelX * scale), y = int(384 + panelY * scale);
        // Rows are a stride apart, which may exceed the width in bytes. A pixel is a 32-bit ARGB
        // value in native byte order; the mask below drops the alpha.
        auto* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
        std::uint32_t argb = reinterpret_cast<std::uint32_t*>(row)[x];
        cairo_surface_destroy(png);
        return argb & 0xFFFFFF;
    }

    std::string path;
};

TEST_F(InstallerScreenshots, EveryPanelState)
{
    removeOnStatus = false;
    std::vector<Entry> entries;
    // Enough entries that five frames leave the unpacking shot unfinished.
    for (int i = 0; i < 30; ++i)
        entries.push_back({ "sounds/afr/w" + std::to_string(i) + ".mp3", "x" });
    std::string pkg = makeZip(entries);
    carry(pkg);
    int size = int(pkg.size());

    struct Shot {
        const char* name;
        int size;
        std::function<void()> before; // before the installer is added
        std::function<void()> reach;
        State state;
    };
    auto none = [] {};
    const std::vector<Shot> shots {
        { "offer", size, none, none, State::Offer },
        { "access_denied", size,
            [this] {
                spit(root / "plainfile", "x");
                platform::setDocumentsDirectoryPath((root / "plainfile" / "docs").string());
            },
            none, State::AccessDenied },
        { "install_wait", size, [&] { spit(documents() / kZip, pkg); }, none, State::InstallWait },
        { "download_start", size, none, [this] { tap("okbut"); }, State::DownloadStart },
        { "downloading", 2097152, none,
            [this] {
                tap("okbut");
                // 65% of the total: the panel reads 1.3MB of 2.0MB.
                network->progress(1363149, 2097152);
            },
            State::Downloading },
        { "unable", size, none,
            [this] {
                tap("okbut");
                network->failBytes();
            },
            State::Unable },
        { "download_error", size, none,
            [this] {
                tap("okbut");
                network->deliver("short");
            },
            State::DownloadError },
        { "invalid_archive", 40, [&] { spit(documents() / kZip, std::string(40, 'q')); },
            [this] { harness->advance(500); }, State::InvalidArchive },
        { "unpacking", size, [&] { spit(documents() / kZip, pkg); },
            [this] {
                harness->advance(500);
                harness->frames(5);
            },
            State::Unpacking },
    };
    for (const Shot& s : shots) {
        harness->stage().removeChildren();
        fs::remove_all(documents());
        fs::create_directories(documents());
        // Undoes the path below a plain file that the access_denied shot sets.
        platform::setDocumentsDirectoryPath(documents().string());
        backdrop();
        // Storage has to be ready before start(), because the installer looks at it when it is
        // added.
        s.before();
        start(s.size);
        s.reach();
        EXPECT_EQ(installer->state(), s.state) << s.name;
        shoot(s.name);
        EXPECT_EQ(testsupport::unreadable(testsupport::textContrasts(harness->stage(), *installer)), "") << s.name;
        // The badge, drawn last, shows in every state: nothing before it stopped the drawing.
        EXPECT_EQ(colourAt(-166, -106), vk::palette::kSun) << s.name;
        if (s.state == State::DownloadStart) {
            // Coral, or its lighter shade while the finger that tapped OK is still over it.
            std::uint32_t cancel = colourAt(vk::msgbox::kLoneButtonX - 30, 70);
            // Red must be full and green below 90 hex, which both shades meet, so the check does
            // not depend on where the finger rests.
            EXPECT_EQ(cancel >> 16, 0xFFu) << std::hex << cancel;
            EXPECT_LT((cancel >> 8) & 0xFF, 0x90u) << std::hex << cancel;
        }
    }
}
