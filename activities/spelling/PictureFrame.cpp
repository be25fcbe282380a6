#include "activities/spelling/PictureFrame.h"

#include "activities/spelling/SpellingArt.h"
#include "platform/Event.h"
#include "platform/SimpleButton.h"
#include "platform/SvgImage.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace spelling {

namespace {

using namespace platform;

std::shared_ptr<Sprite> placed(std::shared_ptr<SvgPicture> picture, double left, double top)
{
    auto holder = std::make_shared<Sprite>();
    auto image = holder->addChild(std::make_shared<SvgImage>(std::move(picture)));
    image->setPosition(left, top);
    holder->setMouseChildren(false);
    return holder;
}

// A button whose face is `picture` with its own point (left, top) at the button's origin, and
// `word` written on it when it has one.
std::shared_ptr<SimpleButton> pictureButton(
    std::shared_ptr<SvgPicture> picture, double left, double top, const std::string& word = {})
{
    return vk::art::makeButton([=]() -> std::shared_ptr<DisplayObject> {
        auto face = placed(picture, left, top);
        if (!word.empty()) {
            auto text = face->addChild(art::label(40, vk::palette::kWhite, 90, 60));
            text->setText(word);
            // The white word stands on a dark outline so that it reads on the green.
            text->setFilters({ platform::GlowFilter { vk::palette::kOutline, 1, 6, 6, 16, 2 } });
            text->setPosition(2, -36);
        }
        return face;
    });
}

// The picture's place in the card: the square's top-left corner, in the card's coordinates.
constexpr double kPictureLeft = -430;
constexpr double kPictureTop = -200;
// The right half of the card carries the word strip above the two buttons.
constexpr double kStripLeft = 0;
constexpr double kStripTop = -160;
constexpr double kButtonsY = 120;

}

PictureFrame::PictureFrame()
{
    using namespace vk::palette;
    setName("pframe");
    const double left = -kWidth / 2, top = -kHeight / 2;
    auto& g = graphics();
    vk::art::drawPanel(g, left, top, kWidth, kHeight, 56, kCream, 7, { 4, 10, 0.25 });
    // The white square the pictures stand on: their own white background melts into it.
    g.lineStyle(5, kOutline);
    g.beginFill(kWhite);
    g.drawRoundRect(kPictureLeft - 6, kPictureTop - 6, kPictureSize + 12, kPictureSize + 12, 30);
    g.endFill();

    m_img = addChild(std::make_shared<Sprite>());
    m_img->setName("img");
    m_img->setPosition(kPictureLeft, kPictureTop);
    m_bmp = m_img->addChild(std::make_shared<Sprite>());
    m_bmp->setName("bmp");
    m_img->setMouseChildren(false);

    m_word = addChild(std::make_shared<WordStrip>());
    m_word->setPosition(kStripLeft + (kWidth / 2 - 20 - WordStrip::kWidth) / 2, kStripTop);

    const double strip = kStripLeft + kWidth / 4 - 10;
    auto ok = pictureButton(art::okButton(), -95, -48, "OK");
    ok->setName("okbut");
    ok->setPosition(strip - 60, kButtonsY);
    ok->addEventListener(
        MouseEvent::CLICK,
        [this](Event&) {
            if (onOk)
                onOk();
        },
        lifetime());
    m_ok = addChild(ok);

    auto replay = pictureButton(art::replayButton(), -48, -48);
    replay->setName("replaybut");
    replay->setPosition(strip + 120, kButtonsY);
    replay->addEventListener(
        MouseEvent::CLICK,
        [this](Event&) {
            if (onReplay)
                onReplay();
        },
        lifetime());
    m_replay = addChild(replay);

    m_correct = addChild(placed(art::tick(), -65, -65));
    m_correct->setName("correct");
    m_correct->setPosition(strip, kButtonsY);
    m_correct->setVisible(false);
    m_wrong = addChild(placed(art::cross(), -65, -65));
    m_wrong->setName("wrong");
    m_wrong->setPosition(strip, kButtonsY);
    m_wrong->setVisible(false);
    m_ok->setVisible(false);
}

PictureFrame::~PictureFrame() = default;

void PictureFrame::showPicture(std::shared_ptr<DisplayObject> picture)
{
    m_bmp->removeChildren();
    if (!picture)
        return;
    picture->setPosition(kPictureSize / 2, kPictureSize / 2);
    m_bmp->addChild(std::move(picture));
}

std::shared_ptr<DisplayObject> PictureFrame::picture() const
{
    return m_bmp->numChildren() ? m_bmp->getChildAt(0) : nullptr;
}

} // namespace spelling
