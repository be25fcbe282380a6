#pragma once

#include "activities/geheue/MemoryRules.h"
#include "platform/Easing.h"
#include "platform/Filters.h"
#include "vk/ActivityModule.h"
#include "vk/Motions.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class MouseEvent;
class SimpleButton;
class Sprite;
class SvgImage;
class Timer;
class TimerEvent;
class Tween;
}

namespace geheue {

class ScreenPanel;

// The memory game: in each of five rounds three, four or five characters are shown for a few
// seconds, then every head is replaced by the same silhouette, and the child gives each character
// its head back (tap the character, pick a head from the panel beside it, press OK) before the
// clock runs out. Every right head adds one to the score.
class MemoryActivity : public vk::ActivityModule {
public:
    static void registerLibrary(platform::Library& library);

    MemoryActivity();
    ~MemoryActivity() override;

    static vk::ActivityParams parameters();

    // The round's records, slot 0 to nChars - 1, made anew every round.
    std::vector<CharacterBuild> charbuild;
    std::vector<int> correctface;
    std::vector<int> userface;
    std::vector<int> faceoptions;
    std::vector<platform::Point> posxy;

    int nChars = 5;
    int showtime = 0;
    // The character the option panel serves ("c0" to "c4"); kept from round to round.
    std::string selectedchar;
    // 1: the fade before play; 2: the fade at the end of a round.
    int fadePhase = 0;
    int flashcount = 0;
    platform::GlowFilter glowfilter { 0xFF0000, 1, 10, 10, 10, 1 };

    // The steps of a round, in the order they come.
    void nextround();
    void showRoundpanel();
    void pulldownscreen();
    void pullupscreen();
    void onDoneScreenDown();
    void onDoneFadeRoundpanel();
    void fadeinCharacters(bool narration = true);
    void fadeoutCharacters(int phase);
    void onFadeOutDone();
    void onDoneScreenUp();

    void createcharacters(int count);
    void selectbodyandfaces(int count);
    void scramblefaceoptions();
    void buildcharacter(int slot, int bodyId, int headId);
    std::shared_ptr<platform::DisplayObject> selectbody(int slot, int pictureId);
    std::shared_ptr<platform::DisplayObject> selectface(
        int slot, int pictureId, std::vector<std::shared_ptr<platform::DisplayObject>>& list);
    void destroycharacters();

    void onCharacter_MouseOver(platform::MouseEvent& event);
    void onCharacter_Click(platform::MouseEvent& event);
    void onFaceOption_MouseMove(platform::MouseEvent& event);
    void onFaceOption_Click(platform::MouseEvent& event);
    void resetcharacterglow(const std::string& keep);
    void resetfaceoptionglow(const std::string& keep);
    void onOkBut(platform::MouseEvent& event);
    void doneselect();
    void onViewTimer(platform::TimerEvent& event);
    void onShowCorrectTimer(platform::TimerEvent& event);
    void onFlashCorrectTimer(platform::TimerEvent& event);
    void onUpScreenTimer(platform::TimerEvent& event);

    static constexpr double kCharacterScale = 0.3;
    static constexpr double kOptionScale = 0.25;
    static constexpr double kSlideSeconds = 1;
    static constexpr double kFadeSeconds = 1;
    static constexpr double kAllRightEndMs = 3000;
    static constexpr double kCorrectionMs = 2500;
    static constexpr double kBlinkMs = 300;
    static constexpr int kBlinkTicks = 10;
    static constexpr double kAfterBlinkMs = 2000;

protected:
    void setupActivity() override;
    void showInfo(const std::string& infotext, const std::string& houseTitle, const std::string& bannerTitle) override;
    void startLevel() override;
    void gradeTimeout(int elapsed) override;
    void removeFrameHandler() override;

private:
    // The head a character wears now is replaced by `head`, at the origin of its holder.
    void wear(int slot, const std::shared_ptr<platform::DisplayObject>& head);
    int slotOf(const std::string& name) const;
    void placeOptionPanel(int slot);
    void say(const char* afrikaans, const char* english);

    std::shared_ptr<platform::Timer> timer(double delay, void (MemoryActivity::*handler)(platform::TimerEvent&));
    // Everything of the round that moves or waits stops: its timers and its tweens.
    void stopEverything();

    Random m_random;
    std::shared_ptr<platform::SvgImage> m_bg;
    std::shared_ptr<ScreenPanel> m_screen;
    std::array<std::shared_ptr<platform::Sprite>, 3> m_rays;
    std::shared_ptr<platform::Sprite> m_pelmet;
    std::shared_ptr<platform::SimpleButton> m_okbut;

    std::vector<std::shared_ptr<platform::Sprite>> m_characters;
    std::vector<std::shared_ptr<platform::Sprite>> m_holders;
    std::vector<std::shared_ptr<platform::DisplayObject>> m_heads;
    std::vector<std::shared_ptr<platform::Sprite>> m_options;
    std::vector<std::shared_ptr<platform::DisplayObject>> m_signs;
    std::vector<bool> m_wrong;
    bool m_graded = false;

    std::shared_ptr<platform::Timer> viewtimer;
    std::shared_ptr<platform::Timer> endroundtimer;
    std::shared_ptr<platform::Timer> showcorrecttimer;
    std::shared_ptr<platform::Timer> flashcorrecttimer;

    vk::Motions m_motions;
};

} // namespace geheue
