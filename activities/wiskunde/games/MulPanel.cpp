/*
 * Lays out one row of numbers, signs and small pictures at fixed places on a white panel and fills
 * it in step by step. The constructor builds each part once, begin() writes the first number and
 * hides what follows the first fruit, and the two setters write the later numbers. No method here
 * shows a hidden part again; that is left to whoever holds the getters.
 */
#include "activities/wiskunde/games/MulPanel.h"

#include "activities/wiskunde/games/FruitArt.h"
#include "activities/wiskunde/games/FruitContainer.h"
#include "platform/SvgImage.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace fruitmaths {

using namespace platform;
using namespace vk::palette;

namespace {

// The middle of the row, up and down.
constexpr double kMiddle = MulPanel::kTop + MulPanel::kHeight / 2;

}

MulPanel::MulPanel()
{
    setName("mulpanel");
    vk::art::drawPanel(graphics(), 0, kTop, kWidth, kHeight, 26, kWhite, 5);

    // A field is given by its centre, so half its width is taken off: value1, centred on 48 and 64
    // wide, starts at x 16.
    auto text = [this](const char* name, double centre, double width) {
        auto t = addChild(vk::art::label(44, kOutline, width, 56));
        t->setName(name);
        t->setX(centre - width / 2);
        return t;
    };
    m_value1 = text("value1", 48, 64);
    m_fruit1 = addChild(std::make_shared<FruitSlot>(1, 0.72));
    m_fruit1->setPosition(108, kMiddle);
    m_mulsign = text("mulsign", 166, 44);
    m_mulsign->setText("\u00D7");
    m_value2 = text("value2", 222, 56);
    auto dish = std::make_shared<Sprite>();
    dish->setName("bowl1");
    auto picture = dish->addChild(std::make_shared<SvgImage>(art::dish()));
    picture->setScale(0.3);
    // Shifts the picture by half its scaled size, so that the dish's own origin is its middle.
    picture->setPosition(-art::kDishWidth * 0.3 / 2, -art::kDishHeight * 0.3 / 2);
    dish->setPosition(292, kMiddle);
    m_bowl1 = addChild(dish);
    m_equalsign = text("equalsign", 362, 44);
    m_equalsign->setText("=");
    m_value3 = text("value3", 430, 72);
    m_fruit2 = addChild(std::make_shared<FruitSlot>(2, 0.72));
    m_fruit2->setPosition(502, kMiddle);
    for (auto* t : { &m_value1, &m_value2, &m_value3, &m_mulsign, &m_equalsign })
        vk::art::centreVertically(**t, kTop, kHeight);
    // The row is only looked at, so the pointer never picks it or its parts as a target.
    setMouseEnabled(false);
    setMouseChildren(false);
}

MulPanel::~MulPanel() = default;

void MulPanel::begin(int nitems, int kind)
{
    m_value1->setText(std::to_string(nitems));
    vk::art::centreVertically(*m_value1, kTop, kHeight);
    m_value1->setVisible(true);
    m_fruit1->show(kind);
    m_fruit1->setVisible(true);
    m_fruit2->show(kind);
    for (DisplayObject* part : { static_cast<DisplayObject*>(m_mulsign.get()),
             static_cast<DisplayObject*>(m_value2.get()), static_cast<DisplayObject*>(m_equalsign.get()),
             static_cast<DisplayObject*>(m_value3.get()), static_cast<DisplayObject*>(m_fruit2.get()), m_bowl1.get() })
        part->setVisible(false);
}

// The new text is centred again, but the field stays hidden if it was.
void MulPanel::setValue2(int n)
{
    m_value2->setText(std::to_string(n));
    vk::art::centreVertically(*m_value2, kTop, kHeight);
}

void MulPanel::setValue3(int n)
{
    m_value3->setText(std::to_string(n));
    vk::art::centreVertically(*m_value3, kTop, kHeight);
}

} // namespace fruitmaths
