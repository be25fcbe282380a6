#pragma once

#include "platform/Shape.h"
#include "platform/TextField.h"

#include <memory>

namespace fruitmaths {

class FruitSlot;

// The multiplication of the grouping game's explanation (`mulpanel`), read left to right: the
// share `value1` with a fruit `fruit1`, the sign `mulsign`, the number of dishes `value2` with a
// dish `bowl1`, the sign `equalsign`, and the whole `value3` with a fruit `fruit2`. It lies
// tucked behind the equation panel and slides out below it; its parts show one after another.
class MulPanel : public platform::Sprite {
public:
    static constexpr double kWidth = 560;
    // The panel's face runs from kTop to kTop + kHeight in its own coordinates, so that it hides
    // wholly behind the equation panel where it is tucked.
    static constexpr double kTop = -12;
    static constexpr double kHeight = 62;

    MulPanel();
    ~MulPanel() override;

    // The first step: the share and its fruit shown, the rest hidden, both fruit of `kind`.
    void begin(int nitems, int kind);
    void setValue2(int n);
    void setValue3(int n);

    const std::shared_ptr<platform::TextField>& value1() const { return m_value1; }
    const std::shared_ptr<platform::TextField>& value2() const { return m_value2; }
    const std::shared_ptr<platform::TextField>& value3() const { return m_value3; }
    const std::shared_ptr<platform::TextField>& mulsign() const { return m_mulsign; }
    const std::shared_ptr<platform::TextField>& equalsign() const { return m_equalsign; }
    const std::shared_ptr<FruitSlot>& fruit1() const { return m_fruit1; }
    const std::shared_ptr<FruitSlot>& fruit2() const { return m_fruit2; }
    const std::shared_ptr<platform::DisplayObject>& bowl1() const { return m_bowl1; }

private:
    std::shared_ptr<platform::TextField> m_value1, m_value2, m_value3, m_mulsign, m_equalsign;
    std::shared_ptr<FruitSlot> m_fruit1, m_fruit2;
    std::shared_ptr<platform::DisplayObject> m_bowl1;
};

} // namespace fruitmaths
