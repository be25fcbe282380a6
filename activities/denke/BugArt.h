#pragma once

#include "platform/Graphics.h"
#include "platform/Shape.h"
#include "platform/SvgPicture.h"

#include <memory>

// The drawings of the insect board: the two backgrounds and the parts of the three insects. Every
// insect faces up (towards smaller y) with its origin at the point that follows the path.
namespace denke::art {

// The backgrounds are discs of leaf and of planks wide enough (kBackgroundSize across, centred on
// their middle) to cover the whole 600 x 600 board at any angle.
inline constexpr double kBackgroundSize = 860;
std::shared_ptr<platform::SvgPicture> leaf();
std::shared_ptr<platform::SvgPicture> wood();

// The ground beneath everything, so a board without a background has no pixel that keeps an
// earlier frame's insect: a pale sky with a pattern that repeats every kGroundRepeat pixels, which
// divides every tile size, so the ground looks the same in every block and tells nothing of where
// a block belongs.
inline constexpr double kGroundRepeat = 50;
void drawGround(platform::Graphics& g, double size);

enum class Leg { Front, Middle, Back };
// Where each pair of legs joins the walking insect's body, for the left leg (the right one
// mirrors it in x).
platform::Point legRoot(Leg leg);
// A leg drawn from its root outwards to the left, as it stands at rotation 0. A right leg is the
// same leg mirrored up and down, so that at rotation 180 - a it is the mirror image of a left leg
// at rotation a.
void drawLeg(platform::Graphics& g, Leg leg, bool right);
void drawAntBody(platform::Graphics& g);
void drawLadybugBody(platform::Graphics& g);

// The butterfly's wings grow from the body outwards, the left one to the left; the body is drawn
// over them.
void drawWing(platform::Graphics& g, bool right);
void drawButterflyBody(platform::Graphics& g);

// The walking insect `ant`, at rest: the legs `legfront_l`, `legmid_l`, `legback_l`, `legfront_r`,
// `legmid_r` and `legback_r` under the two bodies `antbody` and `ladybug`, of which the one that
// `ladybug` asks for shows.
std::shared_ptr<platform::Sprite> makeWalker(bool ladybug);
// The flying insect `butterfly`: the wings `bwing_l` and `bwing_r` at their own width under the
// body.
std::shared_ptr<platform::Sprite> makeFlier();

} // namespace denke::art
