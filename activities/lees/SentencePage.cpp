/*
 * Builds a book page once, with a fixed pool of twelve word fields and twelve boxes, and then
 * refills, moves and hides them for each sentence instead of making new ones. A sentence is split
 * into words, each word is measured in its own field, and the widths go to SentenceLayout, whose
 * spots are used for field and box alike. Words, fields, boxes and blanks share one index, counted
 * from 0. The banner is a separate sprite that the page owns and can lift above the rest.
 */
#include "activities/lees/SentencePage.h"

#include "activities/lees/BookArt.h"
#include "activities/lees/RoundBlanks.h"
#include "activities/lees/SentenceLayout.h"

#include "vk/Palette.h"

#include <algorithm>

namespace lees {

using platform::TextField;
using platform::TextFieldAutoSize;
using platform::TextFormat;
using platform::TextFormatAlign;

RoundBanner::RoundBanner()
{
    setName("roundpanel");
    // Neither the banner nor its texts take the mouse, so taps reach what lies beneath it.
    setMouseChildren(false);
    setMouseEnabled(false);
    addChild(bookart::makeBannerArt());
    m_title = addChild(bookart::makeText(15, true, vk::palette::kWhite, TextFormatAlign::Center));
    m_title->setName("titletxt");
    // A fixed width of 120 from x -60 keeps the centred text in the middle of the origin whatever
    // its length.
    m_title->setAutoSize(TextFieldAutoSize::None);
    m_title->setPosition(-60, -48);
    m_title->setWidth(120);
    m_title->setHeight(24);
    m_txt = addChild(bookart::makeText(20, true, vk::palette::kOutline, TextFormatAlign::Center));
    m_txt->setName("txt");
    m_txt->setMultiline(true);
    m_txt->setAutoSize(TextFieldAutoSize::None);
    m_txt->setPosition(-60, -16);
    m_txt->setWidth(120);
    m_txt->setHeight(60);
}

RoundBanner::~RoundBanner() = default;

SentencePage::SentencePage(std::string name)
{
    setName(std::move(name));
    addChild(bookart::makePageSheet(kSheetWidth, kTop, kBottom));
    addChild(bookart::makePaper(kPaperWidth, kTop, kBottom, false));

    m_title = addChild(bookart::makeText(17, true, vk::palette::kPurple, TextFormatAlign::Center));
    m_title->setName("titletxt");
    m_title->setAutoSize(TextFieldAutoSize::None);
    m_title->setPosition(6, kTop + 5);
    m_title->setWidth(kPaperWidth - 12);
    m_title->setHeight(26);
    m_title->setMouseEnabled(false);

    m_info = addChild(bookart::makeText(9, false, vk::palette::kOutline, TextFormatAlign::Left));
    m_info->setName("infotxt");
    m_info->setAutoSize(TextFieldAutoSize::None);
    m_info->setWordWrap(true);
    m_info->setMultiline(true);
    // The rules fill the paper under the title: from y -38, a height of 120 + 70 - 38 = 152 ends
    // at 114, which leaves 6 at the bottom.
    m_info->setPosition(9, kTop + 32);
    m_info->setWidth(kPaperWidth - 18);
    m_info->setHeight(kBottom - kTop - 38);
    m_info->setMouseEnabled(false);

    // The boxes lie behind the words; the words let taps through to them.
    for (int i = 0; i < 12; ++i)
        m_markers[i] = addChild(std::make_shared<BlankMarker>(i + 1));
    for (int i = 0; i < 12; ++i) {
        auto field = bookart::makeText(kWordSize, false, vk::palette::kOutline, TextFormatAlign::Left);
        field->setName("w" + std::to_string(i + 1));
        field->setMouseEnabled(false);
        m_words[i] = addChild(field);
    }

    m_banner = addChild(std::make_shared<RoundBanner>());
    m_banner->setPosition(kPaperWidth / 2, 22);
    // The index -1 matches no word, so a new page starts with its fields and boxes hidden.
    setsentence("", "-1");
}

SentencePage::~SentencePage() = default;

// The last child is drawn on top; the others keep their order among themselves.
void SentencePage::raiseBanner() { setChildIndex(m_banner.get(), numChildren() - 1); }

void SentencePage::setsentence(std::string_view text, std::string_view blanks)
{
    std::vector<std::string> words = splitWords(text);
    std::vector<int> blankList = parseIndexList(blanks);
    std::size_t count = std::min<std::size_t>(words.size(), 12);

    std::vector<double> widths(count);
    std::vector<bool> isBlank(count);
    for (std::size_t i = 0; i < count; ++i) {
        TextField& field = *m_words[i];
        // A field that was a narrow blank in an earlier sentence is still centred with a fixed
        // width. Both are undone before the text is set, or the width measured would be that of
        // the old box.
        TextFormat left;
        left.align = TextFormatAlign::Left;
        field.setDefaultTextFormat(left);
        field.setAutoSize(TextFieldAutoSize::Left);
        field.setText(words[i]);
        widths[i] = field.width();
        // The list counts from 0 and the field names from 1, so the blank "2" is the field w3.
        isBlank[i] = std::find(blankList.begin(), blankList.end(), static_cast<int>(i)) != blankList.end();
    }
    auto placed = SentenceLayout::arrange(widths, isBlank);

    for (std::size_t i = 0; i < 12; ++i) {
        TextField& field = *m_words[i];
        BlankMarker& marker = *m_markers[i];
        // The count is tested first, so that placed is read only for words that were handed to the
        // layout.
        if (i >= count || !placed[i].shown) {
            // A word the layout leaves out also loses its old x, so that it does not stretch the
            // page while hidden.
            if (i < count)
                field.setX(0);
            field.setVisible(false);
            marker.setVisible(false);
            if (i < count)
                marker.setX(0);
            continue;
        }
        const auto& spot = placed[i];
        field.setPosition(spot.x, spot.y);
        field.setVisible(true);
        marker.setPosition(spot.x, spot.y);
        if (!isBlank[i]) {
            // Hidden, and no wider than its word, so that the page keeps within its sheet.
            marker.setBoxWidth(field.width());
            marker.setVisible(false);
            continue;
        }
        if (field.width() < SentenceLayout::kBlankWidth) {
            // A narrow word stands in the middle of its box.
            field.setAutoSize(TextFieldAutoSize::None);
            field.setWidth(SentenceLayout::kBlankWidth);
            TextFormat centre;
            centre.align = TextFormatAlign::Center;
            field.setTextFormat(centre);
        }
        // The box is never narrower than kBlankWidth and grows with a longer word.
        marker.setBoxWidth(std::max(field.width(), SentenceLayout::kBlankWidth));
        marker.hideMarks();
        marker.setVisible(true);
    }
}

} // namespace lees
