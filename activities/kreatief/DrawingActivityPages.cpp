// The drawing activity's pages: opening a colouring page, its autosave, the gallery and the save
// dialog.
#include "activities/kreatief/ColouringPages.h"
#include "activities/kreatief/DrawingActivity.h"
#include "activities/kreatief/DrawingLayout.h"
#include "activities/kreatief/GalleryPanel.h"
#include "activities/kreatief/PageFiles.h"
#include "activities/kreatief/SaveDialog.h"
#include "activities/kreatief/Toolbar.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/DrawingCanvas.h"
#include "platform/Event.h"
#include "platform/Files.h"
#include "platform/ImageCodec.h"
#include "platform/Log.h"
#include "platform/SimpleButton.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/Tween.h"

#include <cstdio>
#include <ctime>

namespace kreatief {

using namespace platform;
using namespace layout;

// Opening a page.

void DrawingActivity::selectNewImage(int page, int item)
{
    const std::string picname = pictureName(page, item);
    // A page whose autosave is still being decoded shows the page before it, not its own
    // colouring; its file already holds that colouring and is left as it is.
    const bool leaving = !prevpic.empty() && prevpic != picname && m_decoding != prevpic;

    m_overlayPicture.reset();
    if (page >= 1 && page <= kGalleryPages && item >= 1 && item <= kItemsPerPage)
        m_overlayPicture = makeColouringPage(Library::current(), pictureNumber(page, item));

    const bool created = !m_canvas;
    if (created) {
        m_canvas = std::make_shared<DrawingCanvas>(kDrawingWidth, kDrawingHeight, kHistoryLevels);
    } else {
        m_canvas->clearHistory();
        m_canvas->setZoom(m_canvas->minZoom());
    }
    // A decode still under way belongs to the page being left. The new page's autosave is read
    // and handed to the decoder first, so that it decodes while the page left is written; the
    // canvas still holds the page left until the decoded picture comes.
    m_decoder->close();
    m_decoding.clear();
    const bool found = loadautosaved(picname);
    if (leaving)
        autosave(prevpic);
    if (!found)
        showSheet();

    prevpic = picname;
    if (created)
        addChild(m_canvas);
    imgnum = pictureNumber(page, item);
}

void DrawingActivity::showSheet()
{
    m_canvas->drawObject(*whiteSheet(kDrawingWidth, kDrawingHeight), {}, DrawingCanvas::DrawInto::Base);
    m_canvas->setOverlay(m_overlayPicture);
}

bool DrawingActivity::autosave(const std::string& picname)
{
    m_canvas->removeOverlay();
    const bool written = writePng(*m_canvas->exportDrawing(), autosaveFile(picname));
    if (!written)
        logf("kreatief: the autosave of %s was not written", picname.c_str());
    return written;
}

bool DrawingActivity::loadautosaved(const std::string& picname)
{
    const File file = autosaveFile(picname);
    if (!file.exists())
        return false;
    auto bytes = file.readAll();
    if (!bytes)
        return false;
    m_decoding = picname;
    m_decoder->decode(*bytes);
    return true;
}

void DrawingActivity::onAutoSavedDrawingloaded(Event&)
{
    if (m_decoding.empty() || m_decoding != prevpic)
        return;
    m_decoding.clear();
    auto picture = std::make_shared<Bitmap>(m_decoder->bitmapData());
    // The sheet first, so a picture with transparent parts, or smaller than the drawing, still
    // shows on paper and not over what the page left held.
    m_canvas->drawObject(*whiteSheet(kDrawingWidth, kDrawingHeight), {}, DrawingCanvas::DrawInto::Base);
    m_canvas->drawObject(*picture, {}, DrawingCanvas::DrawInto::Base);
    m_canvas->setOverlay(m_overlayPicture);
}

void DrawingActivity::onAutoSaveUnreadable(Event&)
{
    if (m_decoding.empty() || m_decoding != prevpic)
        return;
    const std::string picname = m_decoding;
    m_decoding.clear();
    // The page opens as a fresh sheet, and the file that could not be read is kept beside the
    // autosaves rather than replaced by the next change of page.
    const File bad = autosaveFile(picname), aside = asideFile(picname);
    if (std::rename(bad.nativePath().c_str(), aside.nativePath().c_str()) != 0)
        logf("kreatief: the unreadable autosave %s could not be moved aside", bad.nativePath().c_str());
    showSheet();
}

// The gallery.

void DrawingActivity::onGalleryButClick()
{
    playLibrarySound("sweepsound");
    removeDrawingListeners();
    m_gallery->title()->setText(lang == "a" ? "Kies 'n prentjie" : "Select a picture below");
    setGalleryPage(gallerypage);
    addGalleryPageEventListeners();
    sendToolbarAway();
    raise(m_gallery);
    slide(m_gallery, "y", GalleryPanel::kOpenY, kGalleryIn, easing::Regular::easeOut);
}

void DrawingActivity::setGalleryPage(int page)
{
    page = std::clamp(page, 1, kGalleryPages);
    m_gallery->prevbut()->setPageEnabled(page > 1);
    m_gallery->nextbut()->setPageEnabled(page < kGalleryPages);
    m_gallery->pagenum()->setText(std::to_string(page) + "/" + std::to_string(kGalleryPages));
    for (int p = 1; p <= kGalleryPages; ++p)
        m_gallery->page(p)->setVisible(p == page);
}

void DrawingActivity::addGalleryPageEventListeners()
{
    for (int p = 1; p <= kGalleryPages; ++p)
        for (const auto& item : m_gallery->page(p)->children()) {
            // The thumbnails let the pointer through to their items.
            if (auto* holder = item->asContainer())
                for (const auto& c : holder->children())
                    if (numberAfter(c->name(), "img"))
                        c->setMouseEnabled(false);
            if (!m_galleryWired)
                item->on(MouseEvent::CLICK, this, &DrawingActivity::onPageItemClick);
        }
    if (m_galleryWired)
        return;
    m_galleryWired = true;
    m_gallery->prevbut()->on(MouseEvent::CLICK, this, &DrawingActivity::onGalleryPageChange);
    m_gallery->nextbut()->on(MouseEvent::CLICK, this, &DrawingActivity::onGalleryPageChange);
    m_gallery->backbut()->addEventListener(
        MouseEvent::CLICK, [this](Event&) { onGalleryBackBut(); }, lifetime());
}

void DrawingActivity::onGalleryPageChange(MouseEvent& e)
{
    auto* button = dynamic_cast<PageButton*>(e.currentTarget());
    if (!button)
        return;
    playLibrarySound("blirpsound");
    if (!button->coverHidden())
        return;
    gallerypage += button == m_gallery->nextbut().get() ? 1 : -1;
    gallerypage = std::clamp(gallerypage, 1, kGalleryPages);
    setGalleryPage(gallerypage);
}

void DrawingActivity::onPageItemClick(MouseEvent& e)
{
    auto* item = dynamic_cast<DisplayObject*>(e.currentTarget());
    if (!item || !item->parent() || closing())
        return;
    const int page = numberAfter(item->parent()->name(), "page"), number = numberAfter(item->name(), "s");
    if (!page || !number)
        return;
    playLibrarySound("bleepsound");
    selectNewImage(page, number);
    raise(m_gallery);
    m_canvas->setSmoothing(true);
    moveGalleryUp();
    addToolEventListeners();
}

void DrawingActivity::onGalleryBackBut()
{
    playLibrarySound("backsound");
    moveGalleryUp();
}

void DrawingActivity::moveGalleryUp()
{
    slide(m_gallery, "y", GalleryPanel::kClosedY, kGalleryOut, easing::None::easeNone);
    raise(m_toolbar);
    bringToolbarBack();
    addDrawingListeners();
}

// The save dialog.

void DrawingActivity::onSaveButClick()
{
    playLibrarySound("blirpsound");
    if (!m_saveWired) {
        m_saveWired = true;
        m_saveDialog->backbut()->addEventListener(
            MouseEvent::CLICK, [this](Event&) { onSaveDialog_Back(); }, lifetime());
        m_saveDialog->okbut()->addEventListener(
            MouseEvent::CLICK, [this](Event&) { onSaveDialog_Ok(); }, lifetime());
    }
    m_saveDialog->title()->setText(lang == "a" ? "Stoor die prentjie in:" : "Save the picture in:");
    m_saveDialog->setFolder(File::documentsDirectory().resolvePath(kSaveFolder).nativePath() + "/");
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    auto name = m_saveDialog->filenameTxt();
    name->setText(defaultSaveName(imgnum, local.tm_mday, local.tm_mon + 1, local.tm_year + 1900));
    name->setCaretIndex(name->length());
    m_saveDialog->message()->setText("");
    m_saveDialog->setVisible(true);
    raise(m_saveDialog);
    if (Stage* st = stage())
        st->setFocus(name);
}

void DrawingActivity::closeSaveDialog()
{
    m_saveDialog->setVisible(false);
    if (Stage* st = stage())
        if (st->focus() == m_saveDialog->filenameTxt())
            st->setFocus(nullptr);
}

void DrawingActivity::onSaveDialog_Back()
{
    playLibrarySound("backsound");
    closeSaveDialog();
}

void DrawingActivity::onSaveDialog_Ok()
{
    playLibrarySound("blirpsound");
    const std::string name = saveFileName(m_saveDialog->filenameTxt()->text());
    // Typing keeps to letters, digits, "_" and "-", so the name is one file in the folder; a
    // name that is anything else is not written at all.
    const bool saved = plainFileName(name)
        && writePng(*m_canvas->exportDrawing(), File::documentsDirectory().resolvePath(kSaveFolder + name));
    if (saved) {
        closeSaveDialog();
        return;
    }
    // The child hears of it and can try again; what was there before is as it was.
    m_saveDialog->message()->setText(lang == "a" ? "Die prentjie kon nie gestoor word nie. Probeer weer."
                                                 : "The picture could not be saved. Please try again.");
}

} // namespace kreatief
