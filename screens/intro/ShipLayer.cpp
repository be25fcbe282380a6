#include "platform/Event.h"
#include "platform/Module.h"
#include "screens/intro/LayerArt.h"

namespace {

// The ship that sails across the intro. Over it, its label shows the language it chooses; a tap
// on it is the intro's to answer.
class ShipLayer : public platform::ModuleClip {
public:
    ShipLayer()
        : m_ship(intro::makeShip())
    {
        addChild(m_ship);
        addFrameScript(1, [this] { setup(); });
    }

private:
    void setup()
    {
        m_lang = m_ship->child<platform::Sprite>("lang");
        if (m_lang) {
            m_lang->setVisible(false);
            m_lang->setMouseEnabled(false);
            m_lang->setMouseChildren(false);
        }
        m_ship->setButtonMode(true);
        m_ship->on(platform::MouseEvent::ROLL_OVER, this, &ShipLayer::onOver);
        m_ship->on(platform::MouseEvent::ROLL_OUT, this, &ShipLayer::onOut);
    }

    void onOver(platform::MouseEvent&)
    {
        if (m_lang)
            m_lang->setVisible(true);
    }

    void onOut(platform::MouseEvent&)
    {
        if (m_lang)
            m_lang->setVisible(false);
    }

    std::shared_ptr<platform::Sprite> m_ship;
    std::shared_ptr<platform::Sprite> m_lang;
};

} // namespace

VK_MODULE(ShipLayer)
