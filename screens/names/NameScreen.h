#pragma once

#include "platform/Easing.h"
#include "platform/Module.h"

#include <memory>
#include <string>

namespace platform {
class MouseEvent;
class Sound;
class SoundChannel;
class Tween;
}

namespace vk {
class Load_Module;
class StudentDatabase;
class androidkeys;
class dropdowncomboBox;
}

namespace names {

// What the two module files of the screen differ in.
struct NameScreenLanguage {
    // Given to the host's loadmenu.
    std::string code;
    // The spoken instruction, in the sounds folder of the content folder.
    std::string instruction;
    platform::Easing openingEase;
};

// The learner-name screen: the child types their name or picks it from the learners known on
// the device, and goes on to the activity menu. The same screen removes a learner ("NAME*") or
// all of them ("DELETE ALL"), shows a help panel about that, and mutes and unmutes the music.
// It talks to the host only through the host interface, and keeps a learner records store of
// its own on the host's two data files.
class NameScreen : public platform::ModuleClip {
public:
    explicit NameScreen(NameScreenLanguage language);
    ~NameScreen() override;

    // The mascot's module file, by path from the application folder, without its ending.
    static constexpr const char* kMascotPath = "modules/"
                                               "/mibo_name";

private:
    void setup();
    void loadnames();
    void checkname();
    void nameOk(const std::string& name);
    void onButton(platform::MouseEvent& e);
    void onListSelect(platform::Event& e);
    void showHelp(platform::MouseEvent& e);
    void hideHelp(platform::MouseEvent& e);
    void mute(platform::MouseEvent& e);
    void unmute(platform::MouseEvent& e);
    void onBackKey(platform::Event& e);
    void goBack();
    void openingFaded(platform::Event& e);
    void startMascotAndInstruction();
    void closingFaded(platform::Event& e);
    void fadeBlackscreen(double from, double to, platform::Easing easing, void (NameScreen::*done)(platform::Event&));

    template <class T = platform::DisplayObject> std::shared_ptr<T> art(std::string_view name) const
    {
        return child<T>(name);
    }

    NameScreenLanguage m_language;
    std::unique_ptr<vk::StudentDatabase> m_store;
    std::string m_name;
    std::string m_contentFolder;
    std::shared_ptr<vk::dropdowncomboBox> m_namelist;
    std::shared_ptr<vk::Load_Module> m_mascot;
    std::shared_ptr<platform::Tween> m_fade;
    std::uint64_t m_delayTimer = 0;
    std::shared_ptr<platform::Sound> m_instruction;
    std::shared_ptr<platform::SoundChannel> m_instructionChannel;
    std::shared_ptr<vk::androidkeys> m_keys;
    // A name has been accepted and the screen is fading out to the menu.
    bool m_closing = false;
};

}
