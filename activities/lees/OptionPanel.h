#pragma once

#include "platform/Shape.h"
#include "platform/TextField.h"
#include "platform/Timer.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lees {

// One word of the option panel (`w1` to `w4`), a card with its text `txt`.
class OptionItem : public platform::Sprite {
public:
    static constexpr double kHeight = 34;
    static constexpr double kMinWidth = 58;

    explicit OptionItem(int number);
    ~OptionItem() override;

    void setWord(const std::string& word);
    const std::string& word() const { return m_word; }
    double cardWidth() const { return m_width; }
    platform::TextField& txt() { return *m_txt; }
    void setGlow(bool on);
    bool glowing() const { return !m_txt->filters().empty(); }

private:
    std::string m_word;
    double m_width = 0;
    std::shared_ptr<platform::Shape> m_card;
    std::shared_ptr<platform::TextField> m_txt;
};

// The panel of four words that opens above a tapped blank (`selectpanel`), with its pointer
// `arrow` at the blank. It speaks the word under the pointer once the pointer has rested on it
// for 300 ms, and hides by itself 2000 ms after it opened unless the pointer is over it, or 500 ms
// after the pointer leaves it.
class OptionPanel : public platform::Sprite {
public:
    static constexpr double kOpenTime = 2000;
    static constexpr double kLeaveTime = 500;
    static constexpr double kSpeakDelay = 300;

    OptionPanel();
    ~OptionPanel() override;

    // Called with a word to speak, and with the word the child picked.
    std::function<void(const std::string&)> onSpeak;
    std::function<void(const std::string&)> onPick;

    // Opens with the first four `words` (already shuffled), its pointer at (x, y) in the parent's
    // coordinates, the panel kept between `minX` and `maxX`.
    void open(const std::vector<std::string>& words, double x, double y, double minX, double maxX);
    // Hides the panel and stops its waits; a word already waiting to be spoken is dropped too.
    void close();

    OptionItem& option(int index) { return *m_options.at(index); }
    platform::Shape& arrow() { return *m_arrow; }
    const platform::Timer& hideTimer() const { return *m_hideTimer; }

    // The panel's handlers, public for the activity's wiring and for tests.
    void populateSelectPanel(const std::vector<std::string>& words);
    void resetoptionsglow();
    void onOptionMouseOver(OptionItem& option);
    void onOptionClick(OptionItem& option);
    void onSelectPanel_MouseOver();
    void onSelectPanel_MouseOut();
    void onHideTimer();
    void onPlayOptionSoundTimer();

private:
    void restartHideTimer(double delay);

    std::shared_ptr<platform::Shape> m_body;
    std::shared_ptr<platform::Shape> m_arrow;
    std::array<std::shared_ptr<OptionItem>, 4> m_options;
    std::unique_ptr<platform::Timer> m_hideTimer;
    std::unique_ptr<platform::Timer> m_speakTimer;
    std::string m_wordToSpeak;
};

} // namespace lees
