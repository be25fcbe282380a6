#pragma once

#include "platform/Graphics.h"
#include "platform/Shape.h"
#include "platform/SvgPicture.h"

#include <memory>

// The activity's own art around the board: the garden it stands in, the board's wooden frame,
// the two smileys and the insects on the info panel.
namespace denke::art {

// The garden behind everything, 1024 x 768.
std::shared_ptr<platform::SvgPicture> scene();
// The wooden frame around a board of `width` x `height`, drawn around (0, 0) .. (width, height).
inline constexpr double kFrameBorder = 20;
void drawBoardFrame(platform::Graphics& g, double width, double height);
// The dark backdrop behind the blocks, `columns` x `rows` cells of `cellWidth` x `cellHeight` at a
// pitch two pixels wider, each an empty slot: the gaps between blocks show its dark seams, and a
// cell left empty by a held block shows its slot.
void drawBackdrop(platform::Graphics& g, int columns, int rows, double cellWidth, double cellHeight);
// The faces that rise when the puzzle is solved and when the time is up, kSmileySize across,
// with their origin at their middle.
inline constexpr double kSmileySize = 220;
std::shared_ptr<platform::SvgPicture> smiley();
std::shared_ptr<platform::SvgPicture> smileyTime();
// The three insects of the levels side by side, centred on the origin, about 100 pixels high.
std::shared_ptr<platform::Sprite> infoPicture();

} // namespace denke::art
