/*
 * Builds the baskets, bowls and dishes of the games and the fruit slots in them. A layout function
 * supplies the picture, its size, the slot positions and the place of the badge; the
 * `FruitContainer` constructor turns these into display children once, and later calls only change
 * texts and visibility or add the marks. All positions are measured from the container's middle,
 * with negative y upwards.
 */
#include "activities/wiskunde/games/FruitContainer.h"

#include "activities/wiskunde/games/FruitArt.h"
#include "activities/wiskunde/games/FruitKind.h"
#include "platform/SvgImage.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace fruitmaths {

using namespace platform;

namespace {

// The counting tag stands a little above the middle of its fruit.
constexpr double kArrowLift = 4;
// The badge of a right count, drawn a little smaller than its picture.
constexpr double kBadgeScale = 0.84;
// How far from its middle a fruit takes the pointer, in the fruit's own 64 px box.
constexpr double kHitRadius = 29;

// The size comes from the caller, and the shift by half of it puts the middle of the picture on
// the parent's origin.
std::shared_ptr<SvgImage> picture(const std::shared_ptr<SvgPicture>& p, double width, double height)
{
    auto image = std::make_shared<SvgImage>(p);
    image->setPosition(-width / 2, -height / 2);
    return image;
}

// Rows of slots, bottom row first; in each row the middle first, then alternately left and right.
std::vector<Point> rows(std::initializer_list<std::pair<int, double>> counts, double spacing)
{
    std::vector<Point> out;
    for (auto [count, y] : counts) {
        std::vector<double> xs;
        for (int i = 0; i < count; ++i)
            xs.push_back((i - (count - 1) / 2.0) * spacing);
        // Compares whole pixels, so mirrored slots tie and the left one goes first. Five slots 62
        // apart give 0, -62, 62, -124, 124; six slots 60 apart have no middle and start with -30,
        // 30.
        std::sort(xs.begin(), xs.end(), [](double a, double b) {
            long ka = std::lround(std::abs(a)), kb = std::lround(std::abs(b));
            return ka != kb ? ka < kb : a < b;
        });
        for (double x : xs)
            out.push_back({ x, y });
    }
    return out;
}

}

FruitSlot::FruitSlot(int number, double scale)
    : m_number(number)
{
    setName("fruit" + std::to_string(number));
    setTotalFrames(FruitKind::kLast);
    // Each picture sits on the frame numbered like its kind, so going to frame `kind` shows that
    // fruit alone.
    for (int kind = FruitKind::kFirst; kind <= FruitKind::kLast; ++kind) {
        auto image = std::make_shared<SvgImage>(art::fruit(kind));
        image->setPosition(-art::kFruitSize / 2, -art::kFruitSize / 2);
        addTimelineChild(image, kind);
    }
    // The whole round of a fruit takes the pointer, not only what it draws: the middle of a
    // banana's box, say, lies off the banana.
    auto area = addChild(std::make_shared<Shape>());
    // The radius scales with the slot: at 0.9 in a basket it is 26.1, so discs 62 apart never
    // overlap.
    area->graphics().beginFill(0x000000);
    area->graphics().drawCircle(0, 0, kHitRadius);
    area->graphics().endFill();
    area->setVisible(false);
    setHitArea(area);
    setScale(scale);
    gotoAndStop(FruitKind::kEmpty);
}

FruitSlot::~FruitSlot() = default;

// The order of adding is the order of drawing: art, fruit, badge, then arrow on top.
FruitContainer::FruitContainer(std::string name, int number, ContainerLayout layout)
    : m_number(number)
    , m_layout(std::move(layout))
{
    using namespace vk::palette;
    setName(std::move(name));
    if (m_layout.picture) {
        auto art = addChild(picture(m_layout.picture, m_layout.width, m_layout.height));
        art->setName("art");
    }
    m_holder = addChild(std::make_shared<Sprite>());
    m_holder->setName("holder");
    for (std::size_t i = 0; i < m_layout.slots.size(); ++i) {
        // Slot numbers start at 1, while `m_slots` counts from 0.
        auto slot = m_holder->addChild(std::make_shared<FruitSlot>(int(i) + 1, m_layout.fruitScale));
        slot->setPosition(m_layout.slots[i].x, m_layout.slots[i].y);
        m_slots.push_back(slot);
    }

    m_correctval = m_holder->addChild(std::make_shared<Sprite>());
    m_correctval->setName("correctval");
    auto disc = m_correctval->addChild(picture(art::badge(), art::kBadgeSize, art::kBadgeSize));
    disc->setScale(kBadgeScale);
    // Replaces the offset of 48 set by `picture`: scaled to 0.84, half the badge is 40.32.
    disc->setPosition(-art::kBadgeSize * kBadgeScale / 2, -art::kBadgeSize * kBadgeScale / 2);
    m_correctText = m_correctval->addChild(vk::art::label(40, kOutline, 64, 56));
    m_correctText->setName("txt");
    m_correctText->setX(-32);
    m_correctval->setPosition(m_layout.badge.x, m_layout.badge.y);
    // Lets the pointer through to the fruit beneath.
    m_correctval->setMouseEnabled(false);
    m_correctval->setMouseChildren(false);
    m_correctval->setVisible(false);

    m_arrow = addChild(std::make_shared<Sprite>());
    m_arrow->setName("arrow");
    auto tag = m_arrow->addChild(std::make_shared<SvgImage>(art::arrowTag()));
    tag->setPosition(-art::kArrowSize / 2, -art::kArrowSize / 2 - kArrowLift);
    m_arrowText = m_arrow->addChild(vk::art::label(30, kOutline, 60, 44));
    m_arrowText->setName("txt");
    m_arrowText->setX(-30);
    m_arrow->setMouseEnabled(false);
    m_arrow->setMouseChildren(false);
    m_arrow->setVisible(false);
}

FruitContainer::~FruitContainer() = default;

int FruitContainer::fruitCount() const
{
    return int(std::count_if(m_slots.begin(), m_slots.end(), [](const auto& s) { return s->holdsFruit(); }));
}

void FruitContainer::setCorrectValue(int value)
{
    m_correctText->setText(std::to_string(value));
    // Centred anew each time, after the text is set.
    vk::art::centreVertically(*m_correctText, -28, 56);
}

void FruitContainer::setArrowCount(int count)
{
    m_arrowText->setText(std::to_string(count));
    vk::art::centreVertically(*m_arrowText, -art::kArrowSize / 2 - kArrowLift, art::kArrowSize);
}

// Expects a point in the container's own coordinates; points exactly on the edge are outside.
bool FruitContainer::boxContains(Point p) const
{
    return p.x > -m_layout.width / 2 && p.x < m_layout.width / 2 && p.y > -m_layout.height / 2
        && p.y < m_layout.height / 2;
}

// Meant to be called once: a second call would add another pair and leave the first without a
// pointer.
void FruitContainer::addMarks(Point at)
{
    // The address tells which member is being filled.
    for (auto* mark : { &m_correct, &m_wrong }) {
        auto holder = std::make_shared<Sprite>();
        holder->addChild(picture(mark == &m_correct ? art::tick() : art::cross(), art::kMarkSize, art::kMarkSize));
        holder->setName(mark == &m_correct ? "correct" : "wrong");
        holder->setPosition(at.x, at.y);
        holder->setMouseEnabled(false);
        holder->setVisible(false);
        *mark = addChild(holder);
    }
}

// Two rows of five give the ten slots of `kAdditionSlots`. The badge at -132 lies above the
// picture, whose top is at -110.
ContainerLayout basketLayout(std::shared_ptr<SvgPicture> picture)
{
    return { std::move(picture), art::kBasketWidth, art::kBasketHeight, rows({ { 5, -2 }, { 5, -64 } }, 62), 0.9,
        { 0, -132 } };
}

// Four rows hold 6 + 5 + 5 + 4 = 20 fruit.
ContainerLayout bowlLayout(std::shared_ptr<SvgPicture> picture)
{
    return { std::move(picture), art::kBowlWidth, art::kBowlHeight,
        rows({ { 6, 60 }, { 5, 2 }, { 5, -56 }, { 4, -114 } }, 60), 0.88, { 0, -184 } };
}

ContainerLayout bigBowlLayout()
{
    return { art::bigBowl(), art::kBigBowlWidth, art::kBigBowlHeight,
        rows({ { 5, 50 }, { 5, -2 }, { 5, -54 }, { 5, -106 } }, 55), 0.8, { 0, -172 } };
}

ContainerLayout dishLayout()
{
    return { art::dish(), art::kDishWidth, art::kDishHeight, rows({ { 5, 25 }, { 5, -27 } }, 52), 0.76, { 0, -90 } };
}

} // namespace fruitmaths
