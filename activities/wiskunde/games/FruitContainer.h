#pragma once

#include "platform/Geometry.h"
#include "platform/MovieClip.h"
#include "platform/SvgPicture.h"
#include "platform/TextField.h"

#include <memory>
#include <string>
#include <vector>

namespace fruitmaths {

// One fruit place of a container: a clip whose frame shows what lies there, frame 1 nothing and
// frames 2 to 6 the five fruit (FruitKind). Its origin is the middle of the fruit.
class FruitSlot : public platform::MovieClip {
public:
    explicit FruitSlot(int number, double scale);
    ~FruitSlot() override;

    int number() const { return m_number; }
    int kind() const { return currentFrame(); }
    void show(int kind) { gotoAndStop(kind); }
    bool holdsFruit() const { return kind() != 1; }

private:
    int m_number;
};

// Where the fruit of a container lie and how big they are drawn.
struct ContainerLayout {
    std::shared_ptr<platform::SvgPicture> picture;
    double width = 0;
    double height = 0;
    std::vector<platform::Point> slots;
    double fruitScale = 1;
    // Where the right count blinks, above the fruit.
    platform::Point badge;
};

// A basket, bowl or dish of the maths games (`basket1`, `bowl2`, `sbowl3`, ...), with its origin in
// the middle of its box. Its `holder`, unscaled at the origin, holds the slots "fruit1" to
// "fruitN" and the badge `correctval` (text `txt`) on which a right count blinks; beside it lies
// the counting arrow `arrow` (text `txt`). Neither the badge nor the arrow takes the pointer.
class FruitContainer : public platform::Sprite {
public:
    FruitContainer(std::string name, int number, ContainerLayout layout);
    ~FruitContainer() override;

    // The number of the container in its game: the digit of its name.
    int number() const { return m_number; }
    double boxWidth() const { return m_layout.width; }
    double boxHeight() const { return m_layout.height; }

    platform::Sprite& holder() const { return *m_holder; }
    int slotCount() const { return int(m_slots.size()); }
    // Slots are numbered from 1, as their names are.
    const std::shared_ptr<FruitSlot>& slot(int number) const { return m_slots.at(std::size_t(number - 1)); }
    const std::vector<std::shared_ptr<FruitSlot>>& slots() const { return m_slots; }
    // Where a slot lies when nothing has moved it.
    platform::Point home(int number) const { return m_layout.slots.at(std::size_t(number - 1)); }
    int fruitCount() const;

    const std::shared_ptr<platform::Sprite>& correctval() const { return m_correctval; }
    void setCorrectValue(int value);
    const std::shared_ptr<platform::Sprite>& arrow() const { return m_arrow; }
    void setArrowCount(int count);

    // Whether a point in the container's own coordinates lies strictly inside its box.
    bool boxContains(platform::Point p) const;

    // An optional tick and cross of the container (the grouping game's dishes), hidden at first.
    void addMarks(platform::Point at);
    const std::shared_ptr<platform::DisplayObject>& correct() const { return m_correct; }
    const std::shared_ptr<platform::DisplayObject>& wrong() const { return m_wrong; }

private:
    int m_number;
    ContainerLayout m_layout;
    std::shared_ptr<platform::Sprite> m_holder;
    std::vector<std::shared_ptr<FruitSlot>> m_slots;
    std::shared_ptr<platform::Sprite> m_correctval;
    std::shared_ptr<platform::TextField> m_correctText;
    std::shared_ptr<platform::Sprite> m_arrow;
    std::shared_ptr<platform::TextField> m_arrowText;
    std::shared_ptr<platform::DisplayObject> m_correct;
    std::shared_ptr<platform::DisplayObject> m_wrong;
};

// The layouts of the games' containers: ten fruit in two rows of a basket, twenty in four rows of
// a bowl, twenty in the grouping game's big bowl and ten on a dish. The slots are numbered from
// the bottom row's middle outwards, so that a few fruit lie where a child looks first.
ContainerLayout basketLayout(std::shared_ptr<platform::SvgPicture> picture);
ContainerLayout bowlLayout(std::shared_ptr<platform::SvgPicture> picture);
ContainerLayout bigBowlLayout();
ContainerLayout dishLayout();

} // namespace fruitmaths
