/*
 * Draws the tick button from its radius, as vector shapes in a callback handed to the shared
 * button maker.
 */
#include "activities/kreatief/PanelArt.h"

#include "platform/Graphics.h"
#include "platform/SimpleButton.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace kreatief {

namespace palette = vk::palette;

std::shared_ptr<platform::SimpleButton> makeOkButton(double radius)
{
    auto button = vk::art::makeButton([radius](platform::Graphics& g) {
        g.lineStyle();
        // The shadow's offset and the outline's width are fixed, while the disc and the tick
        // follow the radius.
        g.beginFill(palette::kShadow, 0.25);
        g.drawCircle(2, 6, radius);
        g.endFill();
        g.lineStyle(5, palette::kOutline);
        g.beginFill(palette::kGreen);
        g.drawCircle(0, 0, radius);
        g.endFill();
        // The tick: a dark stroke under a white one, so it stands out on the green.
        const double s = radius / 30;
        // The order matters: the white pass must come second. At radius 30 it leaves a dark rim of
        // 3.5 on each side, (13 - 6) / 2; at radius 34 all tick sizes grow by 34 / 30.
        for (auto [width, colour] : { std::pair { 13.0, palette::kOutline }, std::pair { 6.0, palette::kWhite } }) {
            g.lineStyle(width * s, colour);
            g.moveTo(-13 * s, 1 * s);
            g.lineTo(-4 * s, 10 * s);
            g.lineTo(13 * s, -9 * s);
        }
        g.lineStyle();
    });
    button->setName("okbut");
    return button;
}

} // namespace kreatief
