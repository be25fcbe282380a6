/*
 * Runs the drawing screen: it turns clicks on the toolbar, picks in the colour panel and presses
 * on the brush presets into settings and tools for the canvas. The chosen colour, size, opacity,
 * blur and tip live in members, and setallcolors copies them into the bucket, the brush and the
 * eraser. A timed poll on the frame event brings the toolbar's buttons in line with the canvas's
 * history and zoom. Panels and toolbar move through slide(), and their visibility tells whether
 * they are open.
 */
#include "activities/kreatief/DrawingActivity.h"

#include "activities/kreatief/BrushPanel.h"
#include "activities/kreatief/ColorPicker.h"
#include "activities/kreatief/ColouringPages.h"
#include "activities/kreatief/DrawingLayout.h"
#include "activities/kreatief/DrawingRules.h"
#include "activities/kreatief/DrawingSounds.h"
#include "activities/kreatief/GalleryPanel.h"
#include "activities/kreatief/PageFiles.h"
#include "activities/kreatief/SaveDialog.h"
#include "activities/kreatief/Toolbar.h"
#include "platform/BitmapData.h"
#include "platform/DrawingCanvas.h"
#include "platform/Event.h"
#include "platform/ImageCodec.h"
#include "platform/Runtime.h"
#include "platform/SimpleButton.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
#include "platform/Tween.h"
#include "vk/FrameLibrary.h"

#include <cmath>
#include <random>

namespace kreatief {

using namespace platform;

using namespace layout;

namespace {

ColorTransform tint(std::uint32_t rgb)
{
    // The multipliers of the three colours are 0 and the offsets carry the new colour, so whatever
    // was drawn takes that one colour and keeps its alpha. 0x2F6FD6 gives the offsets 47, 111 and
    // 214.
    return { 0, 0, 0, 1, double((rgb >> 16) & 255), double((rgb >> 8) & 255), double(rgb & 255), 0 };
}

}

void DrawingActivity::registerLibrary(Library& library)
{
    vk::registerFrameLibrary(library);
    registerDrawingSounds(library);
    registerColouringPages(library);
}

DrawingActivity::DrawingActivity()
    : ActivityModule(parameters())
{
}

DrawingActivity::~DrawingActivity() = default;

vk::ActivityParams DrawingActivity::parameters()
{
    vk::ActivityParams p;
    p.quality = StageQuality::High;
    p.place = "GAME";
    p.moduleFolder = "kreatief";
    p.scored = false;
    return p;
}

void DrawingActivity::setupActivity()
{
    // The panels the canvas is later laid over, each at rest where it waits.
    m_toolbar = addChild(std::make_shared<Toolbar>());
    m_toolbar->setPosition(kToolbarX, 0);
    m_picker = addChild(std::make_shared<ColorPicker>());
    m_picker->setPosition(kAwayX, kPickerY);
    m_brushes = addChild(std::make_shared<BrushPanel>());
    m_brushes->setPosition(kAwayX, kBrushPanelY);
    m_gallery = addChild(std::make_shared<GalleryPanel>(Library::current()));
    m_saveDialog = addChild(std::make_shared<SaveDialog>());
    m_saveDialog->setPosition((kDrawingWidth - SaveDialog::kWidth) / 2, kSaveDialogY);

    gallerypage = 1;
    // An empty prevpic means that no page is open yet, and removeFrameHandler then saves nothing.
    prevpic.clear();
    imgnum = 1;
    // One decoder serves the whole activity, and its outcome arrives later, through one of these
    // two handlers.
    m_decoder = std::make_shared<ImageDecoder>();
    m_decoder->on(Event::COMPLETE, this, &DrawingActivity::onAutoSavedDrawingloaded);
    m_decoder->on(ErrorEvent::IO_ERROR, this, &DrawingActivity::onAutoSaveUnreadable);

    selectedcolor = lastpointcolor = 0xFF0000;
    brushsize = MEDbrush;
    brushalpha = 1;
    brushblur = 0;
    tip = BrushTip::Round;
    colorMouseDown = CanvasMouseDown = false;
    lasttimehandled = 0;
    lasttool.clear();

    // Every colour is sampled from this picture of the panel, taken once.
    colorBmpd = m_picker->snapshot();
    // The panels start hidden, which is also what marks them as closed for panelShowing.
    m_picker->setVisible(false);
    m_brushes->setVisible(false);
    m_saveDialog->setVisible(false);

    playmp3("1_Welkom.mp3", false);

    // The three tools are made once and kept. settool hands one of them to the canvas, and
    // setallcolors changes them in place, so a setting made while another tool is active still
    // holds when this one is chosen.
    m_eraser = std::make_shared<PaintBrush>();
    m_eraser->eraseMode = true;
    m_bucket = std::make_shared<FillBucket>();
    m_bucket->fillColor = 0xFFFF0000;
    m_bucket->boundedByOverlay = true;
    m_bucket->underEdges = true;
    m_bucket->tolerance = 8;
    m_brush = std::make_shared<PaintBrush>();
    setallcolors();
    m_bucket->fillColor = 0xFFFF0000;

    // A page at random, each gallery page and each item as likely as any other.
    std::mt19937 rng(std::random_device {}());
    std::uniform_int_distribution<int> page(1, kGalleryPages), item(1, kItemsPerPage);
    const int p = page(rng), i = item(rng);
    // The canvas has to exist once this returns, because the calls below use it.
    selectNewImage(p, i);

    // The listeners come before settool, because addToolEventListeners ends by clearing all
    // selections and would wipe out the mark on the fill button.
    addToolEventListeners();
    settool("fill");
    m_canvas->setSmoothing(true);
}

// Stops the frame poll and saves the open page. Nothing is saved without a canvas, without an open
// page, or while m_decoding is filled. A second call finds the handler's id at 0 and doesn't
// remove it again.
void DrawingActivity::removeFrameHandler()
{
    if (m_frameHandler) {
        removeEventListener(Event::ENTER_FRAME, m_frameHandler);
        m_frameHandler = 0;
    }
    // Leaving keeps the open page's colouring, as a change of page would; the line art goes back
    // on at once, so the page looks the same for the moment the activity still shows.
    if (m_canvas && !prevpic.empty() && m_decoding.empty()) {
        autosave(prevpic);
        m_canvas->setOverlay(m_overlayPicture);
    }
}

// A name that yields no sound is passed over in silence.
void DrawingActivity::playLibrarySound(const std::string& name)
{
    // Each effect on a channel of its own, at full volume; the sound system keeps it playing.
    if (auto sound = vk::makeLibrarySound(Library::current(), name))
        sound->play();
}

// The tools.

void DrawingActivity::clearselections()
{
    for (const char* name : { "filltool", "brushtool", "erasetool", "movetool" })
        m_toolbar->button(name)->setSelected(false);
}

// Makes a drawing tool active and marks its button. Pan mode is ended first, so choosing a tool
// also leaves the move tool. The name is kept in lasttool for pollToolbar, which passes it back in
// here, so it has to be one of the three names tested below.
void DrawingActivity::settool(const std::string& tool)
{
    m_canvas->setPanMode(false);
    clearselections();
    if (tool == "fill") {
        m_canvas->setActiveTool(m_bucket);
        m_toolbar->button("filltool")->setSelected(true);
    } else if (tool == "brush") {
        m_canvas->setActiveTool(m_brush);
        m_toolbar->button("brushtool")->setSelected(true);
    } else if (tool == "eraser") {
        m_canvas->setActiveTool(m_eraser);
        m_toolbar->button("erasetool")->setSelected(true);
    }
    lasttool = tool;
}

// Copies the current settings into all three tools, and has to be called after a change to any of
// them. The eraser follows the brush in size and tip, but has a fixed opacity and kEraserExtraBlur
// on top of the brush's blur.
void DrawingActivity::setallcolors()
{
    m_bucket->fillColor = selectedcolor;
    m_brush->size = brushsize;
    m_brush->alpha = brushalpha;
    m_brush->blur = brushblur;
    m_brush->color = selectedcolor;
    m_brush->tip = tip;
    m_eraser->size = brushsize;
    m_eraser->alpha = kEraserAlpha;
    m_eraser->blur = brushblur + kEraserExtraBlur;
    m_eraser->color = selectedcolor;
    m_eraser->tip = tip;
}

void DrawingActivity::setbuttonenabled(ToolButton& button, bool enable) { button.setButtonEnabled(enable); }

// Samples the snapshot at a point in the picker's own coordinates and tints both colour displays
// with the result. It records the colour in lastpointcolor only; making it the selected one is up
// to the caller.
std::uint32_t DrawingActivity::getColor(int x, int y)
{
    // Outside the picture the sample reads as black, as a picture gives nothing there.
    const std::uint32_t rgb = colorBmpd->getPixel32(x, y) & 0xFFFFFF;
    m_picker->colorindicator()->setColorTransform(tint(rgb));
    m_toolbar->bcolor()->setColorTransform(tint(rgb));
    lastpointcolor = rgb;
    return rgb;
}

// Wiring and the toolbar's poll.

void DrawingActivity::addToolEventListeners()
{
    // The toolbar and the panels stay for the whole activity, so they are wired once even if this
    // method runs again. The canvas's listeners come and go, and are therefore left to
    // addDrawingListeners.
    if (!m_wired) {
        m_wired = true;
        // Every child of the toolbar shares one handler, which tells them apart by name.
        for (const auto& c : m_toolbar->children())
            c->on(MouseEvent::CLICK, this, &DrawingActivity::onToolbarClick);
        m_picker->spectrum()->on(MouseEvent::MOUSE_DOWN, this, &DrawingActivity::onSpectrumDown);
        m_picker->spectrum()->on(MouseEvent::MOUSE_MOVE, this, &DrawingActivity::onSpectrumMove);
        m_picker->spectrum()->on(MouseEvent::MOUSE_UP, this, &DrawingActivity::onSpectrumUp);
        for (int i = 1; i <= ColorPicker::kSwatches; ++i)
            m_picker->swatch(i)->on(MouseEvent::MOUSE_DOWN, this, &DrawingActivity::onSwatchDown);
        m_picker->okbut()->addEventListener(
            MouseEvent::CLICK,
            [this](Event&) {
                playLibrarySound("swishsound");
                closeColorPicker();
            },
            lifetime());
        m_brushes->okbut()->addEventListener(
            MouseEvent::CLICK,
            [this](Event&) {
                playLibrarySound("swishsound");
                closeBrushPanel();
            },
            lifetime());
        for (int n = 1; n <= kPresets; ++n)
            m_brushes->preset(n)->on(MouseEvent::MOUSE_DOWN, this, &DrawingActivity::onPresetDown);
    }
    addDrawingListeners();
    // The canvas is added after the toolbar and would cover it, so the toolbar is put back on top.
    raise(m_toolbar);
    clearselections();
    // Exactly one of the two close buttons shows: the first for language "a", the second for any
    // other.
    m_toolbar->button("closebut_a")->setVisible(lang == "a");
    m_toolbar->button("closebut_e")->setVisible(lang != "a");
}

// Adds what is missing among the listeners for frame, canvas and stage. A stored id other than 0
// means that the listener is in place, so repeated calls don't add it twice.
void DrawingActivity::addDrawingListeners()
{
    if (!m_frameHandler && !closing())
        m_frameHandler = on(Event::ENTER_FRAME, this, &DrawingActivity::onFrame);
    if (!m_canvasDown) {
        m_canvasDown = m_canvas->on(MouseEvent::MOUSE_DOWN, this, &DrawingActivity::onCanvasMouseDown);
        m_canvasMove = m_canvas->on(MouseEvent::MOUSE_MOVE, this, &DrawingActivity::onCanvasMouseMove);
        m_canvasUp = m_canvas->on(MouseEvent::MOUSE_UP, this, &DrawingActivity::onCanvasMouseUp);
    }
    // The stage is listened to as well, so a stroke that is released outside the canvas still
    // ends. One release may reach the handler twice; the second time the toolbar's alpha is
    // already 1 and no new slide starts.
    if (!m_stageUp)
        if (Stage* st = stage())
            m_stageUp = st->on(MouseEvent::MOUSE_UP, this, &DrawingActivity::onCanvasMouseUp);
}

// Takes off all that addDrawingListeners put on. It has to run while m_canvas is still the canvas
// the ids were given for, since they mean nothing on another one.
void DrawingActivity::removeDrawingListeners()
{
    if (m_frameHandler)
        removeEventListener(Event::ENTER_FRAME, m_frameHandler);
    if (m_canvasDown) {
        m_canvas->removeEventListener(MouseEvent::MOUSE_DOWN, m_canvasDown);
        m_canvas->removeEventListener(MouseEvent::MOUSE_MOVE, m_canvasMove);
        m_canvas->removeEventListener(MouseEvent::MOUSE_UP, m_canvasUp);
    }
    if (m_stageUp)
        if (Stage* st = stage())
            st->removeEventListener(MouseEvent::MOUSE_UP, m_stageUp);
    // The ids go back to 0 so that addDrawingListeners registers everything afresh.
    m_frameHandler = m_canvasDown = m_canvasMove = m_canvasUp = m_stageUp = 0;
}

void DrawingActivity::onFrame(Event&)
{
    const int now = getTimer();
    // The poll runs at most once in kPollMs, however high the frame rate is.
    if (now - lasttimehandled > kPollMs) {
        lasttimehandled = now;
        pollToolbar();
    }
    Runtime::instance().stage().setQuality(StageQuality::High);
}

// Reads the buttons' state from the canvas instead of tracking it, because strokes lengthen the
// history and a running zoom changes the scale without any handler here being told.
void DrawingActivity::pollToolbar()
{
    const HistoryButtons h = historyButtons(m_canvas->historyPosition(), m_canvas->historyLength());
    setbuttonenabled(*m_toolbar->button("undobut"), h.undo);
    setbuttonenabled(*m_toolbar->button("redobut"), h.redo);

    const ZoomButtons z = zoomButtons(m_canvas->zoom(), m_canvas->minZoom(), m_canvas->maxZoom());
    setbuttonenabled(*m_toolbar->button("zoomoutbut"), z.zoomOut);
    setbuttonenabled(*m_toolbar->button("zoominbut"), z.zoomIn);
    setbuttonenabled(*m_toolbar->button("movetool"), z.move);
    if (z.atSmallest) {
        // Back from the move tool to the last drawing tool, which is marked again.
        m_toolbar->button("movetool")->setSelected(false);
        // This happens at every poll while the zoom is at its smallest, and settool ends pan mode,
        // so the move tool can't stay active there. setupActivity has set lasttool before the
        // first frame comes.
        settool(lasttool);
    }
}

void DrawingActivity::onToolbarClick(MouseEvent& e)
{
    // The current target is the child that the listener was put on, not a part inside it that was
    // hit. A child that isn't a ToolButton is ignored, and so is every click once the activity is
    // closing.
    auto* button = dynamic_cast<ToolButton*>(e.currentTarget());
    if (!button || closing())
        return;
    const std::string& name = button->name();
    if (name == "filltool") {
        playLibrarySound("e1sound");
        settool("fill");
    } else if (name == "brushtool") {
        playLibrarySound("bleepsound");
        settool("brush");
    } else if (name == "erasetool") {
        playLibrarySound("blirpsound");
        settool("eraser");
    } else if (name == "movetool") {
        // A button counts as enabled when its cover is hidden; a click on a covered one is
        // dropped.
        if (!button->coverHidden())
            return;
        playLibrarySound("blirpsound");
        // Moving is a mode of the canvas, not a tool. lasttool keeps the name of the drawing tool,
        // so that pollToolbar can return to it.
        m_canvas->setPanMode(true);
        clearselections();
        button->setSelected(true);
    } else if (name == "zoominbut" || name == "zoomoutbut") {
        zoomStep(name == "zoominbut");
    } else if (name == "undobut" || name == "redobut") {
        historyHandler(name == "undobut");
    } else if (name == "colorselect") {
        playLibrarySound("swishsound");
        toggleColorPicker();
    } else if (name == "cleartool") {
        playLibrarySound("blirpsound");
        m_canvas->clearDrawing();
    } else if (name == "brushesbut") {
        onBrushesClick();
    } else if (name == "gallerybut") {
        onGalleryButClick();
    } else if (name == "savebut") {
        onSaveButClick();
    } else if (name == "closebut_a" || name == "closebut_e") {
        playLibrarySound("backsound");
        closegame();
    }
}

// Zooms one step in or out. With no further step to take there is no target, and the click passes
// without sound or movement.
void DrawingActivity::zoomStep(bool in)
{
    const double z = m_canvas->zoom();
    const auto target = in ? zoomInTarget(z, m_canvas->maxZoom()) : zoomOutTarget(z, m_canvas->minZoom());
    if (!target)
        return;
    playLibrarySound("blirpsound");
    // Smoothing is switched off for the moving zoom, and the finish handler switches it on again.
    m_canvas->setSmoothing(false);
    m_zoomTween = m_canvas->animateZoom(*target, kZoomSeconds);
    m_zoomTween->addEventListener(
        TweenEvent::MOTION_FINISH, [this](Event&) { m_canvas->setSmoothing(true); }, lifetime());
}

// Steps through the history and sets both buttons at once instead of waiting for the poll, so a
// quick second click is judged by the new state. Positions run from 0 to the length minus 1: with
// a length of 3, a redo from position 1 reaches 2 and covers the redo button.
void DrawingActivity::historyHandler(bool undo)
{
    auto undobut = m_toolbar->button("undobut"), redobut = m_toolbar->button("redobut");
    if (undo) {
        if (!undobut->coverHidden())
            return;
        playLibrarySound("blirpsound");
        m_canvas->historyBack();
        if (m_canvas->historyPosition() == 0)
            setbuttonenabled(*undobut, false);
        setbuttonenabled(*redobut, true);
    } else {
        if (!redobut->coverHidden())
            return;
        playLibrarySound("blirpsound");
        m_canvas->historyForward();
        if (m_canvas->historyPosition() == m_canvas->historyLength() - 1)
            setbuttonenabled(*redobut, false);
        setbuttonenabled(*undobut, true);
    }
}

// Slides and panels.

void DrawingActivity::slide(const std::shared_ptr<DisplayObject>& target, const std::string& property, double to,
    double seconds, Easing easing, std::function<void()> done)
{
    // There is one tween for each pair of object and property. A new slide stops the one before
    // it, so two never pull at the same value. The first use of a pair makes an empty entry, hence
    // the test.
    auto& running = m_slides[{ target.get(), property }];
    if (running)
        running->stop();
    // The slide starts from where the target stands now, so one that interrupts another goes on
    // without a jump. Any property other than "x" is read as y, so only these two may be passed.
    const double from = property == "x" ? target->x() : target->y();
    running = Tween::create(target, property, easing, from, to, seconds, true);
    if (done)
        running->addEventListener(
            TweenEvent::MOTION_FINISH, [done = std::move(done)](Event&) { done(); }, lifetime());
}

// Moves a direct child to the top of the stack, whose last index is the number of children minus
// 1. An object with another parent, or none, is left alone.
void DrawingActivity::raise(const std::shared_ptr<DisplayObject>& object)
{
    if (object->parent() == this)
        setChildIndex(object.get(), numChildren() - 1);
}

// Visibility decides, not position: a panel that is sliding out counts as showing until its slide
// has ended.
bool DrawingActivity::panelShowing(const DisplayObject& panel) const { return panel.visible(); }

void DrawingActivity::toggleColorPicker()
{
    if (panelShowing(*m_picker))
        closeColorPicker();
    else
        openColorPicker();
}

// Closes the brush panel first, so that the two panels don't stand open together.
void DrawingActivity::openColorPicker()
{
    if (panelShowing(*m_brushes))
        closeBrushPanel();
    // The start position is set before the slide, because slide() reads it as its starting value.
    m_picker->setX(kAwayX);
    m_picker->setVisible(true);
    raise(m_picker);
    slide(m_picker, "x", kPickerX, kSlideIn, easing::Regular::easeOut);
}

void DrawingActivity::closeColorPicker()
{
    // The panel is hidden when the slide ends, not before, so that it can be seen leaving.
    slide(m_picker, "x", kAwayX, kSlideOut, easing::None::easeNone, [this] { m_picker->setVisible(false); });
    // The release may never reach the spectrum, so the pressed state is dropped here and can't
    // carry over to the next opening.
    colorMouseDown = false;
}

void DrawingActivity::pickAt(double pickerX, double pickerY)
{
    // Rounding down keeps points just outside the picture outside: -0.5 becomes -1, where a plain
    // conversion to int would give 0.
    selectedcolor = getColor(int(std::floor(pickerX)), int(std::floor(pickerY)));
    setallcolors();
}

void DrawingActivity::onSpectrumDown(MouseEvent& e)
{
    colorMouseDown = true;
    playLibrarySound("shrinksound");
    // The event's point is relative to the spectrum, while the snapshot is in the picker's
    // coordinates, so the spectrum's position is added. A press at local x 100 samples column 22 +
    // 100 = 122.
    pickAt(m_picker->spectrum()->x() + e.localX(), m_picker->spectrum()->y() + e.localY());
}

void DrawingActivity::onSpectrumMove(MouseEvent& e)
{
    // Moving over the field picks colours only after a press that began on it.
    if (colorMouseDown)
        pickAt(m_picker->spectrum()->x() + e.localX(), m_picker->spectrum()->y() + e.localY());
}

void DrawingActivity::onSpectrumUp(MouseEvent&) { colorMouseDown = false; }

void DrawingActivity::onSwatchDown(MouseEvent& e)
{
    auto* pot = dynamic_cast<DisplayObject*>(e.currentTarget());
    if (!pot)
        return;
    playLibrarySound("shrinksound");
    const Rect r = pot->getBounds(m_picker.get());
    // The sample comes from the middle of the pot, clear of its outline and glint, wherever the
    // pot was pressed. A pot 50 wide at x 24 is sampled at x 24 + 25 = 49.
    selectedcolor = getColor(int(std::floor(pot->x() + r.width / 2)), int(std::floor(pot->y() + r.height / 2)));
    closeColorPicker();
    setallcolors();
}

void DrawingActivity::onBrushesClick()
{
    playLibrarySound("swishsound");
    // The pin is placed before the panel opens, so that it already marks the brush in use when the
    // panel slides in.
    brushpanel_showselected();
    if (panelShowing(*m_picker))
        closeColorPicker();
    if (panelShowing(*m_brushes))
        closeBrushPanel();
    else
        openBrushPanel();
}

// Finds the preset that matches the current settings and moves the pin to it. If none matches, the
// pin stays where it is.
void DrawingActivity::brushpanel_showselected()
{
    BrushSettings now;
    now.size = brushsize;
    // Blur and opacity are brought to the exact values that the presets use before the lookup. Any
    // blur other than 0 counts as kBlurredBrush, and an opacity of 0.995 counts as 1, while 0.9
    // counts as kHalfOpacity.
    now.blur = brushblur != 0 ? kBlurredBrush : 0;
    now.alpha = brushalpha > 0.99 ? 1 : kHalfOpacity;
    now.tip = tip;
    if (auto n = presetNumber(now)) {
        const auto& cell = m_brushes->preset(*n);
        m_brushes->pin()->setPosition(cell->x() + 50, cell->y() + 10);
    }
}

// Unlike openColorPicker, this doesn't close the other panel; onBrushesClick has done so
// beforehand.
void DrawingActivity::openBrushPanel()
{
    m_brushes->setX(kAwayX);
    m_brushes->setVisible(true);
    raise(m_brushes);
    slide(m_brushes, "x", kBrushPanelX, kSlideIn, easing::Regular::easeOut);
}

void DrawingActivity::closeBrushPanel()
{
    slide(m_brushes, "x", kAwayX, kSlideOut, easing::None::easeNone, [this] { m_brushes->setVisible(false); });
}

void DrawingActivity::onPresetDown(MouseEvent& e)
{
    auto* cell = dynamic_cast<DisplayObject*>(e.currentTarget());
    if (!cell)
        return;
    // The number comes from the name that BrushPanel gave the cell, so "s7" stands for preset 7.
    // The range test keeps any other result away from presetSettings.
    const int n = numberAfter(cell->name(), "s");
    if (n < 1 || n > kPresets)
        return;
    playLibrarySound("bleepsound");
    const BrushSettings s = presetSettings(n);
    brushsize = s.size;
    brushblur = s.blur;
    brushalpha = s.alpha;
    tip = s.tip;
    setallcolors();
    // Choosing a preset also switches to the brush, whichever tool was active before.
    settool("brush");
    closeBrushPanel();
}

// The canvas and the toolbar's slides during a stroke.

void DrawingActivity::onCanvasMouseDown(MouseEvent&)
{
    // The press is only noted here. The toolbar leaves with the first move that follows, so a
    // click without movement, such as a fill, keeps it in place.
    CanvasMouseDown = true;
    // The display keeps its high quality during a stroke: a lower one for a single frame would
    // draw every cached picture of the screen again, twice, for nothing a child could see.
    if (panelShowing(*m_picker)) {
        playLibrarySound("swishsound");
        closeColorPicker();
    }
    if (panelShowing(*m_brushes)) {
        playLibrarySound("swishsound");
        closeBrushPanel();
    }
}

void DrawingActivity::onCanvasMouseMove(MouseEvent&)
{
    // sendToolbarAway lowers the alpha at once, so the later moves of the same stroke fail this
    // test and don't start the slide again.
    if (CanvasMouseDown && m_toolbar->alpha() > 0.99)
        sendToolbarAway();
    Runtime::instance().requestRender();
}

void DrawingActivity::onCanvasMouseUp(MouseEvent&)
{
    CanvasMouseDown = false;
    Runtime::instance().stage().setQuality(StageQuality::High);
    // An alpha below 1 means that the toolbar was sent away; after a plain click there is nothing
    // to bring back.
    if (m_toolbar->alpha() < 1)
        bringToolbarBack();
}

void DrawingActivity::sendToolbarAway()
{
    // The alpha doubles as the mark of an absent toolbar, so kAway has to be below 0.99 for the
    // tests in the mouse handlers to work.
    m_toolbar->setAlpha(kAway);
    slide(m_toolbar, "x", kAwayX, kSlideOut, easing::None::easeNone, [this] {
        // The stroke may have ended while the toolbar was still leaving. bringToolbarBack has then
        // set the alpha to 1, and the toolbar must not be hidden any more.
        if (m_toolbar->alpha() < 1)
            m_toolbar->setVisible(false);
    });
}

void DrawingActivity::bringToolbarBack()
{
    // Visibility and alpha are restored before the slide starts, so that the toolbar is seen
    // coming back and already counts as present.
    m_toolbar->setVisible(true);
    m_toolbar->setAlpha(1);
    slide(m_toolbar, "x", kToolbarX, kSlideOut, easing::None::easeNone, [this] { m_toolbar->setVisible(true); });
}

} // namespace kreatief

VK_MODULE(kreatief::DrawingActivity)
