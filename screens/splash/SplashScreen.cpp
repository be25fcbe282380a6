#include "platform/Device.h"
#include "platform/Event.h"
#include "platform/Module.h"
#include "platform/Timer.h"
#include "screens/intro/IntroArt.h"
#include "screens/menu/ArtKit.h"
#include "vk/HostInterface.h"
#include "vk/Palette.h"
#include "vk/SvgText.h"

#include <cmath>
#include <string>

#ifndef VK_MAKER_WEBSITE
#define VK_MAKER_WEBSITE "https://www.example.org/"
#endif

namespace {

using vk::svg::format;
using vk::svg::hex;
namespace pal = vk::palette;

constexpr double kShowMs = 3500;
const std::string kLine = hex(pal::kOutline);

// The address as a child reads it on the button: without its scheme and its last slash.
std::string shownAddress(std::string url)
{
    for (const char* scheme : { "https://", "http://" })
        if (url.rfind(scheme, 0) == 0)
            url.erase(0, std::char_traits<char>::length(scheme));
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

std::string backgroundSvg()
{
    std::string s = vk::svg::open(1024, 768);
    s += "<defs><radialGradient id='glow' cx='0.5' cy='0.45' r='0.75'>"
         "<stop offset='0' stop-color='#FFF6E0'/><stop offset='0.55' stop-color='#FFE08A'/>"
         "<stop offset='1' stop-color='#FFB84D'/></radialGradient></defs>";
    s += "<rect width='1024' height='768' fill='url(#glow)'/>";
    // Soft rays from behind the card. A shape's own fill-opacity, not opacity: the art library
    // draws an element with opacity on a full-size layer of its own, and the splash is the first
    // thing drawn at the start.
    for (int i = 0; i < 16; ++i) {
        double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        s += format("<path d='M512,360 L%.1f,%.1f L%.1f,%.1f Z' fill='#FFFFFF' fill-opacity='0.18'/>",
            512 + 900 * std::cos(a0), 360 + 900 * std::sin(a0), 512 + 900 * std::cos(a1), 360 + 900 * std::sin(a1));
    }
    // Confetti of the palette's colours.
    const double dots[][3]
        = { { 90, 110, 0xFF6B6B }, { 180, 640, 0x3CB371 }, { 930, 120, 0x9B5DE5 }, { 880, 660, 0x3A9AD9 },
              { 60, 420, 0xF15BB5 }, { 970, 400, 0xFF9F1C }, { 300, 60, 0x7EC8F2 }, { 720, 710, 0xFFD23F } };
    for (auto& d : dots)
        s += format("<circle cx='%g' cy='%g' r='14' fill='%s' stroke='%s' stroke-width='3'/>", d[0], d[1],
            hex(std::uint32_t(d[2])), kLine);
    // The card.
    s += "<rect x='196' y='150' width='632' height='470' rx='44' fill='#000000' fill-opacity='0.15'/>";
    s += format("<rect x='196' y='138' width='632' height='470' rx='44' fill='%s' stroke='%s' stroke-width='5'/>",
        hex(pal::kCream), kLine);
    return s + vk::svg::close();
}

std::string webButtonSvg()
{
    std::string s = vk::svg::open(380, 84);
    s += "<rect x='4' y='12' width='372' height='68' rx='34' fill='#000000' fill-opacity='0.18'/>";
    s += format("<rect x='4' y='4' width='372' height='68' rx='34' fill='%s' stroke='%s' stroke-width='4'/>",
        hex(pal::kSkyDeep), kLine);
    // A globe.
    s += format("<circle cx='40' cy='38' r='21' fill='%s' stroke='%s' stroke-width='3.5'/>"
                "<path d='M19,38 H61 M40,17 C28,28 28,48 40,59 M40,17 C52,28 52,48 40,59 M23,27 H57 M23,49 H57' "
                "stroke='%s' stroke-width='2.5' fill='none'/>",
        hex(pal::kGreen), kLine, kLine);
    return s + vk::svg::close();
}

// Shows the logo on a card for 3.5 s, then asks the host to read the content-info file. Its web
// button opens the maker's web site in the browser.
class SplashScreen : public platform::ModuleClip {
public:
    SplashScreen()
    {
        buildArt();
        addFrameScript(1, [this] { setup(); });
    }

private:
    void buildArt()
    {
        screens::art::ArtSheet sheet(1024, 768);
        sheet.addSvg(backgroundSvg(), 0, 0);
        addChild(std::make_shared<screens::art::CachedArt>(sheet.render()));

        // The card's contents, centred on the screen.
        m_cpanel = std::make_shared<platform::Sprite>();
        m_cpanel->setName("cpanel");
        m_cpanel->setPosition(512, 373);
        if (auto logo = screens::art::makeSvgImage(intro::logoSvg(), -intro::kLogoWidth / 2, -200))
            m_cpanel->addChild(logo);
        m_cpanel->addChild(
            screens::art::makeLabel(screens::art::Label { "Leer en speel", 0, 36, 520, 46, pal::kPurple }));
        auto badge = intro::makeBadge();
        badge->setScale(0.62);
        badge->setPosition(272, -204);
        m_cpanel->addChild(badge);

        auto web = screens::art::makeSvgButton(
            webButtonSvg(), screens::art::Label { shownAddress(VK_MAKER_WEBSITE), 212, 38, 300, 28, pal::kWhite });
        web->setName("webbut2");
        web->setPosition(0, 148);
        m_webbut2 = m_cpanel->addChild(web);
        addChild(m_cpanel);
    }

    void setup()
    {
        m_timer = std::make_shared<platform::Timer>(kShowMs);
        m_timer->on(platform::TimerEvent::TIMER, this, &SplashScreen::onTimer);
        m_timer->start();
        m_webbut2->on(platform::MouseEvent::CLICK, this, &SplashScreen::onWebButton);
    }

    void onTimer(platform::TimerEvent&)
    {
        m_timer->stop();
        if (auto* host = vk::host(*this))
            host->loadContentInfo();
    }

    void onWebButton(platform::MouseEvent&)
    {
        // The browser is started directly, with the address as its only argument.
        platform::Device::openInBrowser(VK_MAKER_WEBSITE);
    }

    std::shared_ptr<platform::Sprite> m_cpanel;
    std::shared_ptr<platform::DisplayObject> m_webbut2;
    std::shared_ptr<platform::Timer> m_timer;
};

} // namespace

VK_MODULE(SplashScreen)
