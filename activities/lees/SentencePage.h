#pragma once

#include "activities/lees/BlankMarker.h"

#include "platform/Shape.h"
#include "platform/TextField.h"

#include <array>
#include <memory>
#include <string_view>

namespace lees {

// The banner of a round (`roundpanel`): the activity's title `titletxt` over the round `txt`.
class RoundBanner : public platform::Sprite {
public:
    RoundBanner();
    ~RoundBanner() override;
    platform::TextField& txt() { return *m_txt; }
    platform::TextField& titletxt() { return *m_title; }

private:
    std::shared_ptr<platform::TextField> m_txt;
    std::shared_ptr<platform::TextField> m_title;
};

// A page of the book (`sin_mc` on top, `sin_mc2` beneath): a sheet of paper with the word fields
// `w1` to `w12` and their markers `h1` to `h12`, the title `titletxt`, the rules `infotxt` and the
// banner `roundpanel`. The page's origin lies on the book's spine at the height of the text.
class SentencePage : public platform::Sprite {
public:
    // The paper, and the sheet that every part of the page stays within, so that the page's width
    // is the same whatever it shows.
    static constexpr double kPaperWidth = 181;
    static constexpr double kSheetWidth = 206;
    static constexpr double kTop = -70;
    static constexpr double kBottom = 120;
    static constexpr double kWordSize = 17;

    explicit SentencePage(std::string name);
    ~SentencePage() override;

    // Lays `text` out: its first 12 words on lines, each line centred, a yellow box behind every
    // word whose index is in `blanks` (a comma list; "-1" for none). An empty text clears the page.
    void setsentence(std::string_view text, std::string_view blanks);

    platform::TextField& word(int index) { return *m_words.at(index); }
    BlankMarker& marker(int index) { return *m_markers.at(index); }
    const std::shared_ptr<BlankMarker>& markerPtr(int index) const { return m_markers.at(index); }
    platform::TextField& titletxt() { return *m_title; }
    platform::TextField& infotxt() { return *m_info; }
    RoundBanner& roundpanel() { return *m_banner; }
    // Puts the banner above everything else on the page.
    void raiseBanner();

private:
    std::array<std::shared_ptr<platform::TextField>, 12> m_words;
    std::array<std::shared_ptr<BlankMarker>, 12> m_markers;
    std::shared_ptr<platform::TextField> m_title;
    std::shared_ptr<platform::TextField> m_info;
    std::shared_ptr<RoundBanner> m_banner;
};

} // namespace lees
