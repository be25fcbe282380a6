#pragma once

#include "platform/DrawingTools.h"
#include "platform/Easing.h"
#include "platform/EventDispatcher.h"
#include "vk/ActivityModule.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {
class BitmapData;
class DisplayObject;
class DrawingCanvas;
class Event;
class ImageDecoder;
class MouseEvent;
class Tween;
}

namespace kreatief {

class BrushPanel;
class ColorPicker;
class GalleryPanel;
class SaveDialog;
class Toolbar;
class ToolButton;

// The drawing activity: a child colours line-art pages on a full-screen canvas with the fill
// bucket, the paint brush and the eraser, picks colours from a colour picker and brushes from a
// panel of 24 presets, zooms in steps and moves about the zoomed page, and undoes, redoes or
// clears. It has no levels, rounds or result; of the activity frame it takes the set-up, the back
// key, the narration and the close.
//
// The child picks one of 36 colouring pages from a gallery; each page's colouring is kept in an
// autosave file while another page is open, and the save dialog writes the drawing, line art and
// all, as a PNG file the child keeps.
//
// On its display tree: the canvas (`drawingcanvas`), the `toolbar` with its buttons, the
// `colorpicker`, the `brushpanel`, the `gallery` and the `savedialog`.
class DrawingActivity : public vk::ActivityModule {
public:
    static void registerLibrary(platform::Library& library);

    DrawingActivity();
    ~DrawingActivity() override;

    static vk::ActivityParams parameters();

    // The activity's settings, under the names the rest of the system knows them by.
    std::uint32_t selectedcolor = 0xFF0000;
    std::uint32_t lastpointcolor = 0xFF0000;
    int brushsize = 9;
    double brushalpha = 1;
    int brushblur = 0;
    platform::BrushTip tip = platform::BrushTip::Round;
    std::string lasttool;
    bool colorMouseDown = false;
    bool CanvasMouseDown = false;
    int lasttimehandled = 0;
    std::shared_ptr<platform::BitmapData> colorBmpd;

    void settool(const std::string& tool);
    void setallcolors();
    void setbuttonenabled(ToolButton& button, bool enable);
    std::uint32_t getColor(int x, int y);
    void addToolEventListeners();

    // The pages: which one is open, and the gallery's page.
    int gallerypage = 1;
    std::string prevpic;
    int imgnum = 1;

    // Opens colouring page `item` of gallery page `page`.
    void selectNewImage(int page, int item);
    // Writes the open page's autosave file; false when it could not be written.
    bool autosave(const std::string& picname);
    // True when the page's autosave file was found, read and handed to the decoder.
    bool loadautosaved(const std::string& picname);
    void setGalleryPage(int page);

protected:
    void setupActivity() override;
    // The close stops the toolbar's poll and keeps the open page's colouring in its autosave.
    void removeFrameHandler() override;

private:
    void onFrame(platform::Event& e);
    void pollToolbar();
    void clearselections();
    void playLibrarySound(const std::string& name);

    void onToolbarClick(platform::MouseEvent& e);
    void zoomStep(bool in);
    void historyHandler(bool undo);

    void toggleColorPicker();
    void openColorPicker();
    void closeColorPicker();
    void onSpectrumDown(platform::MouseEvent& e);
    void onSpectrumMove(platform::MouseEvent& e);
    void onSpectrumUp(platform::MouseEvent& e);
    void onSwatchDown(platform::MouseEvent& e);
    void pickAt(double pickerX, double pickerY);

    void onBrushesClick();
    void brushpanel_showselected();
    void openBrushPanel();
    void closeBrushPanel();
    void onPresetDown(platform::MouseEvent& e);

    void onCanvasMouseDown(platform::MouseEvent& e);
    void onCanvasMouseMove(platform::MouseEvent& e);
    void onCanvasMouseUp(platform::MouseEvent& e);
    void sendToolbarAway();
    void bringToolbarBack();
    // The frame handler and the canvas's and stage's pointer listeners, off while the gallery shows.
    void addDrawingListeners();
    void removeDrawingListeners();

    void onAutoSavedDrawingloaded(platform::Event& e);
    void onAutoSaveUnreadable(platform::Event& e);
    void showSheet();
    void onGalleryButClick();
    void addGalleryPageEventListeners();
    void onGalleryPageChange(platform::MouseEvent& e);
    void onPageItemClick(platform::MouseEvent& e);
    void onGalleryBackBut();
    void moveGalleryUp();
    void onSaveButClick();
    void onSaveDialog_Back();
    void onSaveDialog_Ok();
    void closeSaveDialog();

    // Moves one property of an object to `to` over `seconds`, from where it stands now; a slide
    // of that property still under way stops where it is. `done` runs when it arrives.
    void slide(const std::shared_ptr<platform::DisplayObject>& target, const std::string& property, double to,
        double seconds, platform::Easing easing, std::function<void()> done = {});
    void raise(const std::shared_ptr<platform::DisplayObject>& object);
    bool panelShowing(const platform::DisplayObject& panel) const;

    std::shared_ptr<platform::PaintBrush> m_brush;
    std::shared_ptr<platform::PaintBrush> m_eraser;
    std::shared_ptr<platform::FillBucket> m_bucket;

    std::shared_ptr<platform::DrawingCanvas> m_canvas;
    std::shared_ptr<Toolbar> m_toolbar;
    std::shared_ptr<ColorPicker> m_picker;
    std::shared_ptr<BrushPanel> m_brushes;
    std::shared_ptr<GalleryPanel> m_gallery;
    std::shared_ptr<SaveDialog> m_saveDialog;

    // The open page's line art, and the decoder of autosaves with the page it decodes for.
    std::shared_ptr<platform::DisplayObject> m_overlayPicture;
    std::shared_ptr<platform::ImageDecoder> m_decoder;
    std::string m_decoding;
    bool m_galleryWired = false;
    bool m_saveWired = false;

    std::map<std::pair<const platform::DisplayObject*, std::string>, std::shared_ptr<platform::Tween>> m_slides;
    std::shared_ptr<platform::Tween> m_zoomTween;
    bool m_wired = false;
    platform::ListenerId m_frameHandler = 0;
    platform::ListenerId m_canvasDown = 0, m_canvasMove = 0, m_canvasUp = 0, m_stageUp = 0;
};

} // namespace kreatief
