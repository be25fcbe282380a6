/*
 * Checks which picture a SimpleButton shows, how large it is and where it can be hit. Mouse events
 * are dispatched straight to the button, so the tests choose the order and the held flag
 * themselves. The results are read from its state, from its bounds and hit tests, or from a pixel
 * of the button drawn on a small Cairo surface.
 */
#include "platform/Render.h"
#include "platform/Shape.h"
#include "platform/SimpleButton.h"
#include "support/RuntimeFixture.h"

#include <cairo.h>
#include <gmock/gmock.h>

using namespace platform;
using State = SimpleButton::State;

namespace {

std::shared_ptr<Shape> square(std::uint32_t color, double size)
{
    // The square starts at its own origin, so an offset in bounds or hits comes only from a
    // position set by the test.
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, size, size);
    s->graphics().endFill();
    return s;
}

// The colour (0xRRGGBB) at one pixel of the button drawn on its own at its place.
std::uint32_t pixelOf(const SimpleButton& button, int x, int y)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 40);
    cairo_t* cr = cairo_create(surface);
    // On a white ground, 0xFFFFFF means that the button drew nothing at that pixel.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    renderDisplayObject(cr, button, Matrix());
    cairo_destroy(cr);
    // Cairo must finish pending drawing before the pixel memory is read directly.
    cairo_surface_flush(surface);
    // The stride is in bytes, so the row is found on the byte pointer before the cast to 32-bit
    // pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
    // The top byte of an RGB24 pixel is unused, so it is masked off. The value is copied out
    // before the surface and its memory go.
    std::uint32_t rgb = row[x] & 0xFFFFFF;
    cairo_surface_destroy(surface);
    return rgb;
}

} // namespace

class Buttons : public RuntimeTest {
protected:
    std::shared_ptr<SimpleButton> makeButton()
    {
        // Red is the up picture, green the over picture and blue the down picture, so a colour
        // names the state.
        auto b = std::make_shared<SimpleButton>(square(0xFF0000, 10), square(0x00FF00, 10), square(0x0000FF, 10));
        stage().addChild(b);
        return b;
    }
    void send(SimpleButton& b, const char* type, bool buttonDown = false)
    {
        MouseEvent e(type, true, 5, 5, buttonDown);
        b.dispatchEvent(e);
    }
};

struct PointerCase {
    const char* what;
    std::vector<std::pair<const char*, bool>> events; // type, button held
    State state;
};

TEST_F(Buttons, ShowsTheStateForThePointer)
{
    using M = MouseEvent;
    // Coming back gives Down only if the press is still remembered and the button is held. In
    // "released elsewhere, then back" the held flag is false; in "released outside, then back" it
    // is true, but RELEASE_OUTSIDE has already ended the press. Both give Over.
    const PointerCase cases[] = {
        { "nothing", {}, State::Up },
        { "over", { { M::MOUSE_OVER, false } }, State::Over },
        { "over and out", { { M::MOUSE_OVER, false }, { M::MOUSE_OUT, false } }, State::Up },
        { "pressed", { { M::MOUSE_OVER, false }, { M::MOUSE_DOWN, true } }, State::Down },
        { "released", { { M::MOUSE_OVER, false }, { M::MOUSE_DOWN, true }, { M::MOUSE_UP, false } }, State::Over },
        { "pressed and left", { { M::MOUSE_OVER, false }, { M::MOUSE_DOWN, true }, { M::MOUSE_OUT, true } },
            State::Up },
        { "pressed, left and back",
            { { M::MOUSE_OVER, false }, { M::MOUSE_DOWN, true }, { M::MOUSE_OUT, true }, { M::MOUSE_OVER, true } },
            State::Down },
        { "released elsewhere, then back",
            { { M::MOUSE_OVER, false }, { M::MOUSE_DOWN, true }, { M::MOUSE_OUT, true }, { M::MOUSE_OVER, false } },
            State::Over },
        { "released outside, then back",
            { { M::MOUSE_DOWN, true }, { M::MOUSE_OUT, true }, { M::RELEASE_OUTSIDE, false }, { M::MOUSE_OVER, true } },
            State::Over },
        { "touch without over", { { M::MOUSE_DOWN, true } }, State::Down },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new button for each case, so no press or hover carries over from the one before.
        auto b = makeButton();
        for (auto& [type, held] : c.events)
            send(*b, type, held);
        EXPECT_EQ(b->state(), c.state);
    }
}

TEST_F(Buttons, DisabledButtonKeepsItsUpPictureButIsStillHeard)
{
    auto b = makeButton();
    int downs = 0;
    b->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { downs++; });
    b->setEnabled(false);
    send(*b, MouseEvent::MOUSE_OVER);
    send(*b, MouseEvent::MOUSE_DOWN, true);
    EXPECT_EQ(b->state(), State::Up);
    // Disabling freezes the picture but does not keep the event from listeners.
    EXPECT_EQ(downs, 1);
    b->setEnabled(true); // the pointer is still on it, but the press began while disabled
    // The hover was tracked while disabled, so the state catches up without a new MOUSE_OVER.
    EXPECT_EQ(b->state(), State::Over);
}

TEST_F(Buttons, ListenersSeeTheNewState)
{
    auto b = makeButton();
    // Starts as Up, so the test fails if the listener runs before the button has changed state.
    State seen = State::Up;
    b->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { seen = b->state(); });
    send(*b, MouseEvent::MOUSE_DOWN, true);
    EXPECT_EQ(seen, State::Down);
}

TEST_F(Buttons, DrawsTheCurrentPicture)
{
    auto b = makeButton();
    // The 10-pixel square now covers 20 to 30, so (25, 25) lies inside it and (5, 5) on the bare
    // ground.
    b->setPosition(20, 20);
    EXPECT_EQ(pixelOf(*b, 25, 25), 0xFF0000u);
    EXPECT_EQ(pixelOf(*b, 5, 5), 0xFFFFFFu);
    send(*b, MouseEvent::MOUSE_OVER);
    EXPECT_EQ(pixelOf(*b, 25, 25), 0x00FF00u);
    send(*b, MouseEvent::MOUSE_DOWN, true);
    EXPECT_EQ(pixelOf(*b, 25, 25), 0x0000FFu);
    b->setDownState(nullptr); // a missing picture shows nothing
    EXPECT_EQ(pixelOf(*b, 25, 25), 0xFFFFFFu);
}

TEST_F(Buttons, BoundsFollowThePictureAndHitsTheHitArea)
{
    auto up = square(0xFF0000, 10);
    auto over = square(0x00FF00, 30);
    // The over picture reaches from -10 to 20 around the button's origin. With the button at 100
    // its left edge is at 90 and its width is 30.
    over->setPosition(-10, -10);
    auto b = std::make_shared<SimpleButton>(up, over);
    stage().addChild(b);
    b->setPosition(100, 100);
    EXPECT_EQ(b->width(), 10);
    send(*b, MouseEvent::MOUSE_OVER);
    EXPECT_EQ(b->width(), 30);
    EXPECT_EQ(b->getBounds(&stage()).x, 90);

    // Without a hit picture the up picture decides, whatever is shown.
    EXPECT_TRUE(b->hitTestPoint(105, 105, true));
    // (95, 95) is on the over picture now showing but outside the up picture, which covers 100 to
    // 110.
    EXPECT_FALSE(b->hitTestPoint(95, 95, true));
    // A hit picture takes over, even an invisible one.
    auto area = square(0, 50);
    area->setVisible(false);
    // The area covers 80 to 130 on the stage: 85 is inside, 135 is past the far edge and 79 is one
    // pixel short of the near one.
    area->setPosition(-20, -20);
    b->setHitTestState(area);
    EXPECT_TRUE(b->hitTestPoint(85, 85, true));
    EXPECT_FALSE(b->hitTestPoint(135, 135, true));
    EXPECT_FALSE(b->hitTestPoint(79, 100, true));
}
