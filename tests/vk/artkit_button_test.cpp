#include "platform/Render.h"
#include "platform/Shape.h"
#include "support/ButtonLook.h"
#include "support/RuntimeFixture.h"
#include "vk/ArtKit.h"
#include "vk/FrameArt.h"
#include "vk/dropdowncomboBox.h"
#include "vk/msgbox.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

constexpr std::uint32_t kFill = 0x808080;

void square(Graphics& g, double x, double y, double size)
{
    g.beginFill(kFill);
    g.drawRect(x, y, size, size);
    g.endFill();
}

// The red channel at the middle of the button's face, drawn on its own on white.
int redAt(const SimpleButton& button, int x, int y)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 300);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    renderDisplayObject(cr, button, Matrix());
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    auto* row = reinterpret_cast<std::uint32_t*>(
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
    int red = int((row[x] >> 16) & 0xFF);
    cairo_surface_destroy(surface);
    return red;
}

void send(SimpleButton& b, const char* type, bool held)
{
    MouseEvent e(type, true, 0, 0, held);
    b.dispatchEvent(e);
}

} // namespace

class ArtKitButtons : public RuntimeTest { };

// Every kit button is made from its one face, in the one look, wherever the face stands: a
// pressed face that shrinks towards the origin instead of its own middle would jump aside.
TEST_F(ArtKitButtons, EveryStateIsMadeFromTheOneFace)
{
    struct Case {
        const char* what;
        std::function<std::shared_ptr<SimpleButton>()> make;
        Point middle; // of the face, in the button's coordinates
    };
    const Case cases[] = {
        { "drawn about its origin", [] { return vk::art::makeButton([](Graphics& g) { square(g, -40, -40, 80); }); },
            { 0, 0 } },
        { "a face away from its origin",
            [] {
                return vk::art::makeButton([]() -> std::shared_ptr<DisplayObject> {
                    auto s = std::make_shared<Shape>();
                    square(s->graphics(), 100, 40, 80);
                    return s;
                });
            },
            { 140, 80 } },
        { "a face with a transform of its own",
            [] {
                return vk::art::makeButton([]() -> std::shared_ptr<DisplayObject> {
                    auto s = std::make_shared<Shape>();
                    square(s->graphics(), 0, 0, 40);
                    s->setScale(2);
                    s->setPosition(60, 120);
                    return s;
                });
            },
            { 100, 160 } },
        { "a text button", [] { return vk::art::makeTextButton("OK", 190, 92, kFill); }, { 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = c.make();
        stage().addChild(b);
        expectOneFace(*b, c.what);

        // Drawn where it stands: brighter under the pointer, darker (but not dark) when pressed.
        b->setPosition(150 - c.middle.x, 150 - c.middle.y);
        const int x = 150, y = 178; // below the text button's word
        const int up = redAt(*b, x, y);
        EXPECT_EQ(up, 0x80);
        send(*b, MouseEvent::MOUSE_OVER, false);
        EXPECT_GT(redAt(*b, x, y), up);
        send(*b, MouseEvent::MOUSE_DOWN, true);
        ASSERT_EQ(b->state(), SimpleButton::State::Down);
        EXPECT_LT(redAt(*b, x, y), up);
        EXPECT_GT(redAt(*b, x, y), 0x60);
    }
}

// The frame's bar and result buttons, the message panel's and the drop-down list's buttons are
// all kit buttons: none keeps a look of its own.
TEST_F(ArtKitButtons, TheSharedWidgetsWearTheOneLook)
{
    auto list = std::make_shared<vk::dropdowncomboBox>("een,twee,drie", "een");
    stage().addChild(list); // it builds its parts when it comes on the stage
    const std::shared_ptr<DisplayObject> roots[] = { vk::frameart::makeNavPanel(), vk::frameart::makeYesButton(),
        vk::frameart::makeNoButton(), vk::msgbox::create(), list };
    for (const auto& root : roots)
        expectEveryButtonWearsTheOneLook(*root);
}
