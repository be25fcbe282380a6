#include "activities/geheue/OptionPanel.h"

#include "activities/geheue/MemoryRules.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace geheue {

OptionPanel::OptionPanel()
{
    setName("optionpanel");
    m_inner = addChild(std::make_shared<platform::Shape>());
    m_inner->setName("innerpanel");
    layout(3);
}

OptionPanel::~OptionPanel() = default;

void OptionPanel::layout(int nChars)
{
    using namespace vk::palette;
    m_height = innerpanelHeight(nChars);
    m_plateRadius = kPlateRadius * (nChars == 5 ? 0.82 : 1);
    auto& g = m_inner->graphics();
    g.clear();
    vk::art::drawPanel(g, 0, 0, kWidth, m_height, 34, 0xE3F3FF, 6);
    // A plate behind each option, so that the heads stand out from the panel and from each other.
    for (const auto& c : optionCentres(nChars)) {
        g.lineStyle(4, kSky);
        g.beginFill(kWhite);
        g.drawCircle(c.x, c.y, m_plateRadius);
        g.endFill();
        g.lineStyle();
    }
}

} // namespace geheue
