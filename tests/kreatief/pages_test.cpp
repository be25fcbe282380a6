#include "kreatief/DrawingFixture.h"

#include "activities/kreatief/PageFiles.h"

#include "platform/ImageCodec.h"
#include "platform/TextField.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace platform;
using namespace kreatief::test;
namespace fs = std::filesystem;

// The names a page and a saved picture get.
TEST(PageNames, PicturesAutosavesAndSaveNames)
{
    EXPECT_EQ(kreatief::pictureName(2, 7), "p2i7");
    EXPECT_EQ(kreatief::pictureNumber(2, 7), 19);
    EXPECT_EQ(kreatief::pictureNumber(3, 12), 36);
    EXPECT_EQ(kreatief::defaultSaveName(14, 5, 3, 2024), "img14_5-3-2024");
    EXPECT_EQ(kreatief::defaultSaveName(1, 31, 12, 2025), "img1_31-12-2025");

    struct Case {
        const char* typed;
        const char* file;
    };
    for (Case c : { Case { "boot", "boot.png" }, Case { "boot.png", "boot.png" }, Case { "a.pngb", "a.pngb" },
             Case { "", ".png" } })
        EXPECT_EQ(kreatief::saveFileName(c.typed), c.file) << c.typed;
    for (const char* bad : { "", ".", "..", "a/b.png", "..\\x.png" })
        EXPECT_FALSE(kreatief::plainFileName(bad)) << bad;
    EXPECT_TRUE(kreatief::plainFileName(".png"));
}

namespace {

// The module with a documents folder of its own, and ways to open a given page, colour it and
// read what was written.
class DrawingPagesTest : public DrawingModuleTest {
protected:
    fs::path autosaves() { return documents.path() / kreatief::autosavefolder; }
    fs::path autosaveOf(const std::string& picname) { return autosaves() / (picname + ".png"); }
    fs::path saved(const std::string& name) { return documents.path() / "mypics" / name; }
    std::string openPage() { return canvas()->overlay() ? canvas()->overlay()->name() : ""; }

    void openGallery()
    {
        press("gallerybut");
        advance(800);
    }
    // Picks item `item` of gallery page `page` and waits for the page (and its autosave) to open.
    void pick(int page, int item)
    {
        openGallery();
        auto gallery = panel("gallery");
        auto at = [&] { return std::stoi(find<TextField>("pagenum", gallery.get())->text()); };
        for (int guard = 0; at() != page && guard < 4; ++guard) {
            tap(find(at() < page ? "nextbut" : "prevbut", gallery.get()));
            advance(kStep);
        }
        EXPECT_EQ(at(), page);
        tap(find("s" + std::to_string(item), find<DisplayObjectContainer>("page" + std::to_string(page)).get()));
        settle();
        advance(800);
        settle();
    }
    void fillCorner()
    {
        harness->tap(6, 6);
        advance(kStep);
    }
    std::uint32_t filePixel(const fs::path& file, int x, int y)
    {
        auto bytes = vk::test::readFile(file);
        auto image
            = ImageCodec::decodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(image) << file;
        return image ? image->pixel(x, y) & 0xFFFFFF : 0;
    }
    std::shared_ptr<TextField> nameField() { return find<TextField>("filenameTxt"); }
    std::string today(int imgnum)
    {
        const std::time_t now = std::time(nullptr);
        std::tm t {};
        localtime_r(&now, &t);
        return kreatief::defaultSaveName(imgnum, t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
    }
};

}

// The page of the set-up writes nothing; colouring a page and opening another writes the first
// page's autosave, without its line art; picking the open page writes nothing and brings back its
// last autosave; going back to a page shows its colouring under its line art, with an empty
// history at the smallest zoom.
TEST_F(DrawingPagesTest, AutosaveOnAChangeOfPage)
{
    start();
    ASSERT_FALSE(openPage().empty()) << "a page opens at random";
    EXPECT_FALSE(fs::exists(autosaves())) << "nothing written at the set-up";
    if (openPage() == "img3" || openPage() == "img19") {
        // The random page is one this test opens itself: start from another.
        pick(3, 12);
        fs::remove_all(autosaves());
    }

    pick(1, 3);
    EXPECT_EQ(openPage(), "img3");
    fillCorner();
    EXPECT_EQ(drawingPixel(6, 6), 0xFF0000u);
    pick(2, 7);
    EXPECT_EQ(openPage(), "img19");
    ASSERT_TRUE(fs::exists(autosaveOf("p1i3")));
    EXPECT_EQ(filePixel(autosaveOf("p1i3"), 6, 6), 0xFF0000u);
    // The autosave holds the drawing alone: where the butterfly's outline is, it is white.
    EXPECT_EQ(filePixel(autosaveOf("p1i3"), 398, 330), 0xFFFFFFu);
    EXPECT_EQ(drawingPixel(6, 6), 0xFFFFFFu) << "the new page starts white";

    // The open page again: nothing written, its drawing back to its last autosave (none: white).
    fillCorner();
    const auto before = fs::last_write_time(autosaveOf("p1i3"));
    pick(2, 7);
    EXPECT_FALSE(fs::exists(autosaveOf("p2i7")));
    EXPECT_EQ(drawingPixel(6, 6), 0xFFFFFFu);
    EXPECT_EQ(canvas()->historyLength(), 1);

    // Back to the first page, zoomed in on the second first.
    press("zoominbut");
    advance(800);
    pick(1, 3);
    EXPECT_EQ(fs::last_write_time(autosaveOf("p1i3")), before);
    EXPECT_TRUE(fs::exists(autosaveOf("p2i7")));
    EXPECT_EQ(drawingPixel(6, 6), 0xFF0000u) << "the colouring is back";
    EXPECT_EQ(openPage(), "img3") << "under its line art";
    EXPECT_EQ(canvas()->historyLength(), 1) << "nothing to undo into another page";
    EXPECT_EQ(canvas()->zoom(), canvas()->minZoom());
    press("undobut");
    EXPECT_EQ(drawingPixel(6, 6), 0xFF0000u);
}

// Leaving keeps the open page's colouring, by the close button or the back key.
TEST_F(DrawingPagesTest, LeavingAutosavesTheOpenPage)
{
    for (bool backKey : { false, true }) {
        start("e");
        pick(3, 2);
        fillCorner();
        if (backKey)
            harness->key(Keyboard::BACK);
        else
            press("closebut_e");
        EXPECT_EQ(openPage(), "img26") << "the line art stays for the moment the page still shows";
        advance(1000);
        ASSERT_TRUE(fs::exists(autosaveOf("p3i2"))) << backKey;
        EXPECT_EQ(filePixel(autosaveOf("p3i2"), 6, 6), 0xFF0000u);
        fs::remove(autosaveOf("p3i2"));
        TearDown();
    }
}

// The gallery: its first page at its first opening, the page buttons and their covers, a press on
// a disabled one answered by a sound alone, and its back button leaving the open page as it was.
TEST_F(DrawingPagesTest, TheGalleryPages)
{
    start("a");
    openGallery();
    auto gallery = panel("gallery");
    EXPECT_EQ(find<TextField>("title", gallery.get())->text(), "Kies 'n prentjie");
    auto shown = [&](int p) { return find("page" + std::to_string(p), gallery.get())->visible(); };
    auto coverOf = [&](const std::string& b) {
        return find("disabled", find<DisplayObjectContainer>(b, gallery.get()).get())->visible();
    };
    auto pagenum = [&] { return find<TextField>("pagenum", gallery.get())->text(); };
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(pagenum(), "1/3");
    EXPECT_TRUE(coverOf("prevbut"));
    EXPECT_FALSE(coverOf("nextbut"));

    double t = now();
    tap(find("prevbut", gallery.get()));
    EXPECT_EQ(librarySoundsSince(t), (std::vector<std::string> { "blirpsound" }));
    EXPECT_EQ(pagenum(), "1/3");
    tap(find("nextbut", gallery.get()));
    tap(find("nextbut", gallery.get()));
    EXPECT_EQ(pagenum(), "3/3");
    EXPECT_TRUE(shown(3));
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(coverOf("prevbut"));
    EXPECT_TRUE(coverOf("nextbut"));
    tap(find("nextbut", gallery.get()));
    EXPECT_EQ(pagenum(), "3/3");

    // Back: the gallery goes up, the toolbar comes back, the page is as it was; the gallery
    // keeps its page for the next opening.
    const std::string page = openPage();
    advance(kStep);
    t = now();
    tap(find("backbut", gallery.get()));
    advance(800);
    EXPECT_EQ(librarySoundsSince(t), (std::vector<std::string> { "backsound" }));
    EXPECT_EQ(openPage(), page);
    EXPECT_LT(gallery->y(), 0);
    EXPECT_DOUBLE_EQ(toolbar()->x(), 843);
    openGallery();
    EXPECT_EQ(pagenum(), "3/3");
}

// The save dialog: its default name, the characters typing may add, the drawing written with its
// line art, and an emptied name saving ".png".
TEST_F(DrawingPagesTest, SavingAPicture)
{
    start("a");
    pick(2, 2);
    fillCorner();
    press("savebut");
    auto dialog = panel("savedialog");
    ASSERT_TRUE(dialog->visible());
    EXPECT_EQ(find<TextField>("title", dialog.get())->text(), "Stoor die prentjie in:");
    EXPECT_EQ(find<TextField>("folder", dialog.get())->text(), (documents.path() / "mypics").string() + "/");
    const std::string name = today(14);
    EXPECT_EQ(nameField()->text(), name);

    harness->typeText("My pic!/.x9_-");
    EXPECT_EQ(nameField()->text(), name + "Mypicx9_-") << "only letters, digits, _ and - are typed";
    double t = now();
    tap(find("okbut", dialog.get()));
    EXPECT_EQ(librarySoundsSince(t), (std::vector<std::string> { "blirpsound" }));
    EXPECT_FALSE(dialog->visible());
    const fs::path file = saved(name + "Mypicx9_-.png");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(filePixel(file, 6, 6), 0xFF0000u);
    // The turtle's outline is in the saved picture.
    EXPECT_EQ(filePixel(file, 360, 500), 0x2B2D42u);

    // An emptied name saves ".png"; a second save of it replaces the first.
    for (int i = 0; i < 2; ++i) {
        press("savebut");
        for (int k = 0; k < 40; ++k)
            harness->key(Keyboard::BACKSPACE);
        EXPECT_EQ(nameField()->text(), "");
        tap(find("okbut", dialog.get()));
        advance(kStep);
        EXPECT_TRUE(fs::exists(saved(".png")));
    }
    // Back writes nothing.
    press("savebut");
    t = now();
    tap(find("backbut", dialog.get()));
    EXPECT_EQ(librarySoundsSince(t), (std::vector<std::string> { "backsound" }));
    EXPECT_FALSE(dialog->visible());
    EXPECT_EQ(std::distance(fs::directory_iterator(documents.path() / "mypics"), fs::directory_iterator()), 2);
}

// A save that cannot be written says so in the child's language and keeps the dialog, and no part
// of a picture is left behind.
TEST_F(DrawingPagesTest, AFailedSaveIsToldAndWritesNothing)
{
    vk::test::writeFile(documents.path() / "mypics", "a file where the folder should be");
    start("e");
    press("savebut");
    auto dialog = panel("savedialog");
    tap(find("okbut", dialog.get()));
    advance(kStep);
    EXPECT_TRUE(dialog->visible());
    EXPECT_EQ(find<TextField>("message", dialog.get())->text(), "The picture could not be saved. Please try again.");
    EXPECT_EQ(vk::test::readFile(documents.path() / "mypics"), "a file where the folder should be");
    for (const auto& entry : fs::directory_iterator(documents.path()))
        EXPECT_TRUE(entry.path().filename() == "mypics" || fs::is_directory(entry)) << entry.path();

    // Once the way is clear, the same dialog saves.
    fs::remove(documents.path() / "mypics");
    tap(find("okbut", dialog.get()));
    advance(kStep);
    EXPECT_FALSE(dialog->visible());
}

// An autosave that cannot be decoded opens its page as a white sheet with its line art, and is
// kept aside rather than replaced by the next change of page.
TEST_F(DrawingPagesTest, AnUndecodableAutosaveIsKeptAside)
{
    start();
    vk::test::writeFile(autosaveOf("p1i5"), "not a picture at all");
    pick(1, 5);
    EXPECT_EQ(openPage(), "img5");
    EXPECT_EQ(drawingPixel(6, 6), 0xFFFFFFu);
    EXPECT_FALSE(fs::exists(autosaveOf("p1i5")));
    ASSERT_TRUE(fs::exists(autosaves() / "p1i5.unreadable1.png"));
    EXPECT_EQ(vk::test::readFile(autosaves() / "p1i5.unreadable1.png"), "not a picture at all");
    fillCorner();
    pick(1, 6);
    EXPECT_EQ(filePixel(autosaveOf("p1i5"), 6, 6), 0xFF0000u);
    EXPECT_TRUE(fs::exists(autosaves() / "p1i5.unreadable1.png"));
}
