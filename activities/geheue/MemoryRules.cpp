/*
 * Holds the game's rules as functions without state of their own: what they need comes in as
 * arguments, chance included, so a fixed sequence of random numbers gives the same round again. A
 * level fixes the number of characters, and that number then picks the matching tables of standing
 * points and option centres.
 */
#include "activities/geheue/MemoryRules.h"

#include <algorithm>
#include <utility>

namespace geheue {

namespace {

// The whole part of n x random, kept below n should a source ever give 1.
int below(int n, const Random& random) { return std::clamp(int(n * random()), 0, n - 1); }

// Bodies are compared with bodies and heads with heads only, so a head may carry the same id as an
// earlier slot's body.
bool repeats(const std::vector<CharacterBuild>& earlier, const CharacterBuild& c)
{
    return std::any_of(
        earlier.begin(), earlier.end(), [&](const CharacterBuild& e) { return e.body == c.body || e.head == c.head; });
}

}

LevelSettings levelSettings(int level)
{
    // Level 0 counts as 1 and level 7 as 3. The second number, the total score, is one point per
    // character over five rounds, as in 3 x 5 = 15.
    switch (std::clamp(level, 1, 3)) {
    case 1:
        return { 3, 15, 4000, 60 };
    case 2:
        return { 4, 20, 5000, 45 };
    default:
        return { 5, 25, 5000, 30 };
    }
}

int viewTime(int level, int round)
{
    int showtime = levelSettings(level).showtime;
    return round == 1 ? showtime + kFirstRoundExtraMs : showtime;
}

CharacterSet setForSlot(int level, int round, int slot)
{
    switch (round) {
    case 1:
    case 4:
        return CharacterSet::Male;
    case 3:
        if (level > 1 && slot < 2)
            return CharacterSet::Male;
        return CharacterSet::Female;
    default:
        return CharacterSet::Female;
    }
}

std::vector<CharacterBuild> selectbodyandfaces(int level, int round, int nChars, const Random& random)
{
    std::vector<CharacterBuild> built;
    for (int slot = 0; slot < nChars; ++slot) {
        // The first id of the set: below gives 0 to 18, so girls get 20 to 38 and boys 1 to 19.
        const int first = setForSlot(level, round, slot) == CharacterSet::Female ? kPerSet + 1 : 1;
        CharacterBuild c;
        do {
            c.body = below(kPerSet, random) + first;
            c.head = below(kPerSet, random) + first;
        } while (repeats(built, c));
        // Added only once it is unique. The redrawing can end only while the set has unused ids,
        // so one set serves at most 19 slots.
        built.push_back(c);
    }
    return built;
}

void scramblefaceoptions(std::vector<int>& faceoptions, const Random& random)
{
    // With no options, below would clamp between 0 and -1, which is not a valid range.
    if (faceoptions.empty())
        return;
    const int n = int(faceoptions.size());
    for (int i = 0; i < 100; ++i)
        std::swap(faceoptions[0], faceoptions[std::size_t(below(n, random))]);
}

std::vector<platform::Point> standPoints(int nChars)
{
    switch (nChars) {
    case 3:
        return { { 170, 330 }, { 482, 330 }, { 794, 330 } };
    case 4:
        return { { 120, 330 }, { 361, 330 }, { 603, 330 }, { 844, 330 } };
    default:
        // The last two stand 80 px lower, midway between those behind: (170 + 482) / 2 = 326.
        return { { 170, 330 }, { 482, 330 }, { 794, 330 }, { 326, 410 }, { 638, 410 } };
    }
}

std::vector<platform::Point> optionCentres(int nChars)
{
    switch (nChars) {
    case 3:
        return { { 75, 60 }, { 225, 60 }, { 150, 160 } };
    case 4:
        return { { 75, 60 }, { 225, 60 }, { 75, 260 }, { 225, 260 } };
    default:
        return { { 75, 60 }, { 225, 60 }, { 75, 260 }, { 225, 260 }, { 150, 160 } };
    }
}

double innerpanelHeight(int nChars) { return nChars == 3 ? 230 : 320; }

platform::Point optionPanelPlace(
    const platform::Rect& character, double panelWidth, double panelHeight, double screenWidth, double screenHeight)
{
    platform::Point p;
    // On the left the overlap is 25 px: a character starting at 724 with a panel 300 wide gives
    // 449.
    p.x = character.right() + panelWidth < screenWidth ? character.right() - 10 : character.left() - panelWidth + 25;
    p.y = character.top() + panelHeight + 5 < screenHeight ? character.top() : screenHeight - panelHeight - 5;
    return p;
}

std::string roundText(const std::string& lang, int round)
{
    if (lang == "a")
        return "Rondte\r" + std::to_string(round) + " van 5";
    return "Round\r" + std::to_string(round) + " of 5";
}

} // namespace geheue
