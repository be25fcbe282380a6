/*
 * Builds the page chooser as a tree of sprites, all of it in the constructor; nothing here turns a
 * page or answers a touch. The panel draws its veil and its face into its own graphics, beneath
 * its children, then adds the title, the page clips with their cards, the page buttons and the way
 * back. The clips lie on top of one another, so whoever turns the page has to show one, hide the
 * others, set the page text and call setPageEnabled on the buttons.
 */
#include "activities/kreatief/GalleryPanel.h"

#include "activities/kreatief/PageFiles.h"
#include "activities/kreatief/ToolIcons.h"
#include "platform/Filters.h"
#include "platform/Library.h"
#include "platform/SimpleButton.h"
#include "platform/SvgImage.h"
#include "platform/TextField.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace kreatief {

using namespace platform;
namespace palette = vk::palette;

namespace {

constexpr double kWidth = 1000, kHeight = 732;
constexpr double kCardW = 220, kCardH = 166, kGapX = 18, kGapY = 14;
// Four cards and three gaps take 934 of the 1000, leaving a margin of 33 on each side. Three rows,
// 180 apart, end at 638, clear of the page buttons, whose tops are at 652.
constexpr double kGridX = (kWidth - 4 * kCardW - 3 * kGapX) / 2, kGridY = 112;
constexpr double kThumbScale = 0.2;
constexpr double kBarY = 684;

// A round button with an arrow, pointing back (left) or on (right).
std::shared_ptr<SimpleButton> arrowButton(std::uint32_t fill, bool forward)
{
    return vk::art::makeButton([=](Graphics& g) {
        // The sign mirrors x alone: the tip lies at 17 when the arrow points on and at -17 when it
        // points back.
        const double r = 32, s = forward ? 1 : -1;
        g.lineStyle();
        g.beginFill(palette::kShadow, 0.25);
        g.drawCircle(2, 6, r);
        g.endFill();
        g.lineStyle(5, palette::kOutline);
        g.beginFill(fill);
        g.drawCircle(0, 0, r);
        g.endFill();
        g.lineStyle(4, palette::kOutline);
        g.beginFill(palette::kWhite);
        g.moveTo(s * 17, 0);
        g.lineTo(s * -1, -16);
        g.lineTo(s * -1, -7);
        g.lineTo(s * -15, -7);
        g.lineTo(s * -15, 7);
        g.lineTo(s * -1, 7);
        g.lineTo(s * -1, 16);
        g.lineTo(s * 17, 0);
        g.endFill();
        g.lineStyle();
    });
}

}

PageButton::PageButton(const std::string& name, bool forward)
{
    setName(name);
    setButtonMode(true);
    m_but = addChild(arrowButton(palette::kOrange, forward));
    m_but->setName("but");
    // Added after the arrow, so the grey disc lies over it and dims it while visible.
    m_disabled = addChild(std::make_shared<Shape>());
    m_disabled->setName("disabled");
    m_disabled->graphics().beginFill(0xB8BCC6, 0.8);
    m_disabled->graphics().drawCircle(0, 0, 32);
    m_disabled->graphics().endFill();
    m_disabled->setVisible(false);
}

PageButton::~PageButton() = default;

void PageButton::setPageEnabled(bool enable)
{
    m_disabled->setVisible(!enable);
    m_but->setAlpha(enable ? 1 : 0.7);
}

// Also true before the first call of setPageEnabled, because the cover starts hidden.
bool PageButton::coverHidden() const { return !m_disabled->visible(); }

GalleryPanel::GalleryPanel(const Library& library)
{
    setName("gallery");
    setPosition(kX, kClosedY);
    // The veil over the screen round the panel.
    graphics().beginFill(palette::kShadow, 0.35);
    // The offsets cancel the open position, so the veil fills the screen from its corner once the
    // panel is down. Closed, its lower edge is at -44, above the screen.
    graphics().drawRect(-kX, -kOpenY, 1024, 768);
    graphics().endFill();
    vk::art::drawPanel(graphics(), 0, 0, kWidth, kHeight, 48, palette::kCream);

    auto band = addChild(std::make_shared<SvgImage>(vk::art::ribbon()));
    band->setPosition((kWidth - 440) / 2, 10);
    m_title = addChild(vk::art::label(30, palette::kWhite, 380, 60));
    m_title->setName("title");
    m_title->setFilters({ GlowFilter { palette::kOutline, 1, 4, 4, 10, 2 } });
    m_title->setX((kWidth - 380) / 2);
    m_title->setY(24);

    // The page count must not exceed the three slots of m_pages, which is filled by index below.
    for (int p = 1; p <= kGalleryPages; ++p) {
        auto clip = addChild(std::make_shared<Sprite>());
        clip->setName("page" + std::to_string(p));
        for (int i = 1; i <= kItemsPerPage; ++i) {
            // Counted from 0 for the grid: item 7 gives k = 6, column 2 and row 1, so its card
            // lies at (509, 292).
            const int k = i - 1;
            auto card = clip->addChild(std::make_shared<Sprite>());
            card->setName("s" + std::to_string(i));
            card->setButtonMode(true);
            card->setPosition(kGridX + (kCardW + kGapX) * (k % 4), kGridY + (kCardH + kGapY) * (k / 4));
            vk::art::drawPanel(card->graphics(), 0, 0, kCardW, kCardH, 18, palette::kWhite, 4);
            // The thumbnail lies on its card, so a touch on the picture is a touch on the card.
            if (auto picture = library.picture("img" + std::to_string(pictureNumber(p, i)))) {
                // The picture number runs across pages but the clip's name restarts on each: page
                // 2, item 7 shows library picture img19 in a clip named img7. A card whose picture
                // is missing stays blank.
                auto thumb = card->addChild(std::make_shared<SvgImage>(picture));
                thumb->setName("img" + std::to_string(i));
                thumb->setScale(kThumbScale);
                thumb->setPosition((kCardW - 1024 * kThumbScale) / 2, (kCardH - 768 * kThumbScale) / 2);
            }
        }
        clip->setVisible(p == 1);
        m_pages[std::size_t(p - 1)] = clip;
    }

    m_prev = addChild(std::make_shared<PageButton>("prevbut", false));
    m_prev->setPosition(kWidth / 2 - 150, kBarY);
    m_next = addChild(std::make_shared<PageButton>("nextbut", true));
    m_next->setPosition(kWidth / 2 + 150, kBarY);
    m_pagenum = addChild(vk::art::label(32, palette::kOutline, 160, 50));
    m_pagenum->setName("pagenum");
    // Written out by hand, so it has to follow any change of kGalleryPages.
    m_pagenum->setText("1/3");
    m_pagenum->setX(kWidth / 2 - 80);
    vk::art::centreVertically(*m_pagenum, kBarY - 25, 50);

    m_back = addChild(arrowButton(palette::kCoral, false));
    m_back->setName("backbut");
    m_back->setPosition(70, 56);
}

GalleryPanel::~GalleryPanel() = default;

} // namespace kreatief
