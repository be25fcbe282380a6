#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <string>
#include <vector>

// The rules of the memory game apart from any drawing: what a level means, which characters a
// round draws, the order of the head options, where the characters stand and where the option
// panel opens.
namespace geheue {

// Uniform numbers in [0, 1).
using Random = std::function<double()>;

inline constexpr int kRounds = 5;
// Pictures per set: ids 1 to 19 are the boys, 20 to 38 the girls.
inline constexpr int kPerSet = 19;
inline constexpr int kPictureCount = 2 * kPerSet;

struct LevelSettings {
    int nChars;
    int totalscore;
    // How long the characters are shown in rounds 2 to 5; the first round adds kFirstRoundExtraMs.
    int showtime;
    int timelimit;
};
inline constexpr int kFirstRoundExtraMs = 2000;

// The settings of a level 1 to 3; any other number is taken as the nearest of them.
LevelSettings levelSettings(int level);
// The view time of a round 1 to 5.
int viewTime(int level, int round);

enum class CharacterSet { Male, Female };
// The set a slot of a round draws from: boys in rounds 1 and 4, girls in rounds 2 and 5, and in
// round 3 two boys (slots 0 and 1) and then girls, except on the easy level, which has no mixed
// round.
CharacterSet setForSlot(int level, int round, int slot);
inline bool isMale(int pictureId) { return pictureId >= 1 && pictureId <= kPerSet; }
// The number a picture id has within its set: 1 to 19.
inline int numberInSet(int pictureId) { return isMale(pictureId) ? pictureId : pictureId - kPerSet; }

// One character of a round: the body it wears and its own head.
struct CharacterBuild {
    int body = 0;
    int head = 0;
    friend bool operator==(const CharacterBuild&, const CharacterBuild&) = default;
};

// The characters of a round: for each slot in turn a body and a head drawn independently from
// the slot's set, both drawn again while either repeats one of an earlier slot.
std::vector<CharacterBuild> selectbodyandfaces(int level, int round, int nChars, const Random& random);
// Mixes the head options: 100 times the first changes places with one at random (itself too).
void scramblefaceoptions(std::vector<int>& faceoptions, const Random& random);

// The point on which each character's bottom centre stands, in the screen panel.
std::vector<platform::Point> standPoints(int nChars);
// The centres of the head options in the option panel, and the height of its background.
std::vector<platform::Point> optionCentres(int nChars);
double innerpanelHeight(int nChars);

// The top-left corner of the option panel (`panelWidth` x `panelHeight`) that serves a character
// with bounds `character`, in a screen panel of `screenWidth` x `screenHeight`: on the
// character's right, overlapping it by 10 px, unless it would reach the right side, then on its
// left; level with the character's top, unless it would reach the bottom, then 5 px above it.
platform::Point optionPanelPlace(
    const platform::Rect& character, double panelWidth, double panelHeight, double screenWidth, double screenHeight);

// The round banner's text: "Rondte" / "Round", a CR, the round and " van 5" / " of 5".
std::string roundText(const std::string& lang, int round);

} // namespace geheue
