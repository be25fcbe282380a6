/*
 * Lays out the save dialog and fits the folder's path to its line; it neither checks the name nor
 * writes a file. The panel and the white name box go into the dialog's own graphics, so they lie
 * beneath the text fields and buttons, which are children. The owner fills in the texts and
 * listens to the buttons through the accessors.
 */
#include "activities/kreatief/SaveDialog.h"

#include "activities/kreatief/PageFiles.h"
#include "activities/kreatief/PanelArt.h"
#include "activities/kreatief/ToolIcons.h"
#include "platform/SimpleButton.h"
#include "platform/SvgImage.h"
#include "platform/TextField.h"
#include "vk/ArtKit.h"
#include "vk/Palette.h"

namespace kreatief {

using namespace platform;
namespace palette = vk::palette;

namespace {
// The content column is 580 wide, from 40 to 620.
constexpr double kInnerX = 40, kInnerW = SaveDialog::kWidth - 2 * kInnerX;
constexpr double kFolderSize = 20;
// A dark red that reads on the cream face.
constexpr std::uint32_t kWarning = 0xA4161A;
}

SaveDialog::SaveDialog()
{
    setName("savedialog");
    vk::art::drawPanel(graphics(), 0, 0, kWidth, kHeight, 44, palette::kCream);

    auto icon = addChild(std::make_shared<SvgImage>(icons::picture(icons::Icon::Save)));
    icon->setPosition(kInnerX - 6, 26);
    m_title = addChild(vk::art::label(32, palette::kOutline, kInnerW - 60, 50, TextFormatAlign::Left));
    m_title->setName("title");
    m_title->setPosition(kInnerX + 62, 28);

    m_folder = addChild(vk::art::label(kFolderSize, palette::kOutline, kInnerW, 34, TextFormatAlign::Left, false));
    m_folder->setName("folder");
    m_folder->setPosition(kInnerX, 94);

    // The name field: a white box the child types into.
    graphics().lineStyle(4, palette::kOutline);
    // The box is 580 x 64 and the field inside it 548 x 52, which leaves 16 at each side and 6
    // above and below for the outline and some air.
    graphics().beginFill(palette::kWhite);
    graphics().drawRoundRect(kInnerX, 140, kInnerW, 64, 18);
    graphics().endFill();
    m_name = addChild(std::make_shared<TextField>());
    m_name->setName("filenameTxt");
    TextFormat format("IslandFont", 34, palette::kOutline, true);
    m_name->setDefaultTextFormat(format);
    m_name->setEmbedFonts(true);
    m_name->setType(TextFieldType::Input);
    // The set has no dot and no slash, so typing can add neither an extension nor a folder;
    // saveFileName puts the extension on.
    m_name->setRestrict(std::string(kNameCharacters));
    m_name->setMaxChars(40);
    m_name->setWidth(kInnerW - 32);
    m_name->setHeight(52);
    m_name->setPosition(kInnerX + 16, 146);

    m_message = addChild(vk::art::label(22, kWarning, kInnerW, 60, TextFormatAlign::Center));
    m_message->setName("message");
    // Long messages wrap within the 60 above the buttons: the text area ends at 274 and the
    // buttons' discs start at 280.
    m_message->setWordWrap(true);
    m_message->setMultiline(true);
    m_message->setPosition(kInnerX, 214);

    auto back = vk::art::makeButton([](Graphics& g) {
        g.lineStyle();
        g.beginFill(palette::kShadow, 0.25);
        g.drawCircle(2, 6, 34);
        g.endFill();
        g.lineStyle(5, palette::kOutline);
        g.beginFill(palette::kCoral);
        g.drawCircle(0, 0, 34);
        g.endFill();
        g.lineStyle(4, palette::kOutline);
        g.beginFill(palette::kWhite);
        g.moveTo(-18, 0);
        g.lineTo(0, -17);
        g.lineTo(0, -8);
        g.lineTo(16, -8);
        g.lineTo(16, 8);
        g.lineTo(0, 8);
        g.lineTo(0, 17);
        g.lineTo(-18, 0);
        g.endFill();
    });
    m_back = addChild(back);
    m_back->setName("backbut");
    // The two buttons mirror each other, with their middles 90 in from the left and right edges.
    m_back->setPosition(kInnerX + 50, kHeight - 66);
    m_ok = addChild(makeOkButton(34));
    m_ok->setPosition(kWidth - kInnerX - 50, kHeight - 66);
}

SaveDialog::~SaveDialog() = default;

void SaveDialog::setFolder(const std::string& path)
{
    // Starts again from full size on each call, so a short path after a long one is not left
    // small.
    auto start = m_folder->defaultTextFormat();
    start.size = kFolderSize;
    m_folder->setDefaultTextFormat(start);
    m_folder->setText(path);
    // Steps down by one until the text is at most 574 wide. The last step is from 12 to 11, so a
    // path still too wide at 11 stays that size and runs over. The text is set again after each
    // change of format, so that the next width is measured at the new size.
    for (double size = kFolderSize; size > 11 && m_folder->textWidth() > kInnerW - 6; size -= 1) {
        auto f = m_folder->defaultTextFormat();
        f.size = size - 1;
        m_folder->setDefaultTextFormat(f);
        m_folder->setText(path);
    }
}

} // namespace kreatief
