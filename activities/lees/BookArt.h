#pragma once

#include "platform/Graphics.h"
#include "platform/Shape.h"
#include "platform/SimpleButton.h"
#include "platform/TextField.h"

#include <cstdint>
#include <memory>

// The reading activity's drawings: the scene, the red book with its paper, the yellow blank
// boxes with their ticks and crosses, the round banner, the option cards and the OK button. All
// measures are in book units (the book is shown 2.2 times larger on the screen).
namespace lees::bookart {

inline constexpr std::uint32_t kCover = 0xE94F4F;
inline constexpr std::uint32_t kCoverDark = 0xB83B3B;
inline constexpr std::uint32_t kPageEdge = 0xEADFC4;
inline constexpr std::uint32_t kPageBack = 0xF3E8CF;
inline constexpr double kOutlineWidth = 1.6;

// A text field in the activity's rounded reading font, fitted to its text, taking no pointer.
std::shared_ptr<platform::TextField> makeText(
    double size, bool bold, std::uint32_t color, platform::TextFormatAlign align);

// A sheet of paper from the spine (x 0) to `width` (a left page runs to -width), the outer
// corners round, a soft shadow along the spine.
void drawPaper(platform::Graphics& g, double width, double top, double bottom, bool leftPage);
std::shared_ptr<platform::Shape> makePaper(double width, double top, double bottom, bool leftPage);
// An invisible sheet that fixes a page's extent, from x -2 to `width`.
std::shared_ptr<platform::Shape> makePageSheet(double width, double top, double bottom);
inline constexpr double kSheetLeft = -2;

// The book's cover, the edges of the pages and both pages' paper.
std::shared_ptr<platform::Shape> makeBookBase(double paperWidth, double top, double bottom);
// The picture on the left page: three letter blocks and a pencil, centred on its origin.
std::shared_ptr<platform::Sprite> makeLetterBlocks();
// A friendly bookworm with round glasses that peeks out beside the book.
std::shared_ptr<platform::Shape> makeBookworm();

void drawBlankBox(platform::Graphics& g, double width, double height);
// The tick and the cross sit on the top right corner of the box whose right edge is their origin.
std::shared_ptr<platform::Shape> makeTick();
std::shared_ptr<platform::Shape> makeCross();

// The banner's card and ribbon, centred on its origin.
std::shared_ptr<platform::Shape> makeBannerArt();

// The option panel's body (a speech bubble above its origin, `width` wide from `left`), its
// pointer, and an option card.
void drawPanelBody(platform::Graphics& g, double left, double width, double top, double bottom);
std::shared_ptr<platform::Shape> makePanelArrow();
void drawOptionCard(platform::Graphics& g, double width, double height, bool lit);

// The round green OK button with its label.
std::shared_ptr<platform::SimpleButton> makeOkButton();

// The activity's background: sky, sun, clouds and a meadow, 1024 by 768.
std::shared_ptr<platform::Shape> makeScene();

} // namespace lees::bookart
