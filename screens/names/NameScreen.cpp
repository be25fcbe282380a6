#include "NameScreen.h"

#include "NameScreenArt.h"

#include "platform/Event.h"
#include "platform/Files.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
#include "platform/Timer.h"
#include "platform/Tween.h"
#include "vk/HostInterface.h"
#include "vk/Load_Module.h"
#include "vk/StatusUpdateEvt.h"
#include "vk/StudentDatabase.h"
#include "vk/StudentDatabaseText.h"
#include "vk/androidkeys.h"
#include "vk/dropdowncomboBox.h"

#include <cstdio>

namespace names {

using namespace platform;
using vk::StudentDatabase;

namespace {

constexpr double kFadeSeconds = 0.5;
constexpr double kInstructionDelayMs = 500;
constexpr double kListX = 335;
constexpr double kListY = 436;
constexpr double kListWidth = 320;

std::string trimmed(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// Characters, not bytes: "Ë" is one letter of a name.
std::size_t characterCount(std::string_view text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            n++;
    return n;
}

}

NameScreen::NameScreen(NameScreenLanguage language)
    : m_language(std::move(language))
{
    setName("NameScreen_" + m_language.code);
    addNameScreenArt(*this, m_language.code);
    addFrameScript(1, [this] { setup(); });
}

NameScreen::~NameScreen() = default;

void NameScreen::setup()
{
    stop();
    m_store = std::make_unique<StudentDatabase>(
        "vum_students.dat", "vum_profile.dat", 12, std::filesystem::path(documentsDirectoryPath()));
    m_name.clear();
    if (auto help = art("msgbox"))
        help->setVisible(false);

    if (Stage* s = stage()) {
        s->setAlign("TL");
        s->setQuality(StageQuality::High);
        s->setScaleMode(StageScaleMode::ExactFit);
    }

    auto* host = vk::host(*this);
    m_contentFolder = host ? host->assetsnativepath() : std::string();

    // The mascot is a module of its own, shown mirrored and larger, standing on the hill.
    m_mascot = std::make_shared<vk::Load_Module>(kMascotPath);
    m_mascot->setName("mascot");
    m_mascot->setScaleX(-1.3);
    m_mascot->setScaleY(1.3);
    m_mascot->setPosition(1000, 200);
    if (auto bg = art<DisplayObjectContainer>("bg"))
        bg->addChild(m_mascot);

    if (auto black = art("blackscreen")) {
        black->setMouseEnabled(false);
        black->setAlpha(0.8);
    }

    if (auto ok = art("okbut"))
        ok->on(MouseEvent::CLICK, this, &NameScreen::onButton);
    if (auto back = art("backbut"))
        back->on(MouseEvent::CLICK, this, &NameScreen::onButton);
    if (auto del = art("delbut"))
        del->on(MouseEvent::CLICK, this, &NameScreen::showHelp);
    if (auto help = art<DisplayObjectContainer>("msgbox"))
        if (auto ok = help->getChildByName("okbut"))
            ok->on(MouseEvent::CLICK, this, &NameScreen::hideHelp);
    // The mute button shows whatever the music's state: the host has no way to tell it.
    if (auto muteButton = art("mutebut")) {
        muteButton->setVisible(true);
        muteButton->on(MouseEvent::CLICK, this, &NameScreen::mute);
    }
    if (auto unmuteButton = art("unmutebut")) {
        unmuteButton->setVisible(false);
        unmuteButton->on(MouseEvent::CLICK, this, &NameScreen::unmute);
    }

    m_keys = std::make_shared<vk::androidkeys>(true);
    m_keys->on(vk::androidkeysEvent::BACKBUTTON, this, &NameScreen::onBackKey);
    addChild(m_keys);

    loadnames();

    fadeBlackscreen(0.8, 0, m_language.openingEase, &NameScreen::openingFaded);
}

void NameScreen::fadeBlackscreen(double from, double to, Easing easing, void (NameScreen::*done)(Event&))
{
    if (m_fade)
        m_fade->stop();
    m_fade.reset();
    auto black = art("blackscreen");
    if (!black)
        return;
    m_fade = Tween::create(black, "alpha", easing, from, to, kFadeSeconds, true);
    m_fade->on(TweenEvent::MOTION_FINISH, this, done);
}

void NameScreen::openingFaded(Event&)
{
    m_delayTimer = setTimeout([this] { startMascotAndInstruction(); }, kInstructionDelayMs, lifetime());
}

void NameScreen::startMascotAndInstruction()
{
    m_delayTimer = 0;
    // A mascot that has not loaded (yet) stays as it is; the instruction plays all the same.
    if (m_mascot && m_mascot->ldr && m_mascot->ldr->content())
        m_mascot->ldr->content()->gotoAndPlay(2);
    m_instruction = std::make_shared<Sound>();
    m_instruction->addEventListener(
        Event::COMPLETE,
        [this](Event&) {
            if (m_instruction)
                m_instructionChannel = m_instruction->play();
        },
        lifetime());
    m_instruction->load("file://" + m_contentFolder + "/sounds/" + m_language.instruction);
}

void NameScreen::loadnames()
{
    std::string names = m_store ? m_store->list_students() : std::string();
    m_namelist = std::make_shared<vk::dropdowncomboBox>(names, "", "MOBILE", kListWidth, false);
    m_namelist->setName("namelist");
    m_namelist->setPosition(kListX, kListY);
    m_namelist->on(Event::SELECT, this, &NameScreen::onListSelect);
    addChild(m_namelist);
    if (auto black = art("blackscreen"))
        setChildIndex(black.get(), numChildren() - 1);
}

void NameScreen::onListSelect(Event&) { checkname(); }

void NameScreen::checkname()
{
    // Once a name is accepted the screen is on its way to the menu; a second OK or Enter would
    // choose a second learner and load a second menu.
    if (!m_namelist || !m_store || m_closing)
        return;
    // Spaces around a name are no part of it: "ANNA " is ANNA, not a learner of her own.
    m_name = vk::upperCaseText(trimmed(m_namelist->combovalue));
    const std::string& name = m_name;
    if (characterCount(name) < 2)
        return;

    auto rebuild = [this] {
        auto keep = m_namelist;
        removeChild(m_namelist.get());
        m_namelist.reset();
        loadnames();
    };

    if (name.find('*') == name.size() - 1) {
        int id = m_store->studentexists(trimmed(name.substr(0, name.size() - 1)));
        if (id != StudentDatabase::kNoStudent) {
            m_store->remove_student(id);
            rebuild();
        }
        return;
    }
    if (name.find("DELETE ALL") != std::string::npos) {
        m_store->remove_allstudents();
        rebuild();
        return;
    }
    // The store drops every "*" of a name; one made of nothing else would be a learner without
    // a name.
    if (trimmed(StudentDatabase::removeunwantedchars(name)).empty())
        return;
    nameOk(name);
}

void NameScreen::nameOk(const std::string& name)
{
    int id = m_store->studentexists(name);
    if (id == StudentDatabase::kNoStudent)
        id = m_store->add_student(name);
    if (auto* host = vk::host(*this))
        host->setStudentID(id);
    m_closing = true;
    // From wherever the cover is: a name accepted during the opening fade does not flash.
    auto black = art("blackscreen");
    fadeBlackscreen(black ? black->alpha() : 0, 1, easing::Regular::easeIn, &NameScreen::closingFaded);
}

void NameScreen::closingFaded(Event&)
{
    if (auto* host = vk::host(*this))
        host->loadmenu(m_language.code);
}

void NameScreen::onButton(MouseEvent& e)
{
    auto* button = dynamic_cast<DisplayObject*>(e.currentTarget());
    if (button && button->name() == "backbut")
        goBack();
    else
        checkname();
}

void NameScreen::onBackKey(Event&) { goBack(); }

void NameScreen::goBack()
{
    // Going back while fading out to the menu: the menu must not follow.
    if (m_closing && m_fade) {
        m_fade->stop();
        m_fade.reset();
    }
    if (auto* host = vk::host(*this))
        host->goback("LOGINPAGE");
}

void NameScreen::showHelp(MouseEvent&)
{
    auto help = art("msgbox");
    if (!help)
        return;
    help->setVisible(true);
    setChildIndex(help.get(), numChildren() - 1);
    if (auto black = art("blackscreen"))
        setChildIndex(black.get(), numChildren() - 1);
}

void NameScreen::hideHelp(MouseEvent&)
{
    if (auto help = art("msgbox"))
        help->setVisible(false);
}

void NameScreen::mute(MouseEvent&)
{
    if (auto b = art("mutebut"))
        b->setVisible(false);
    if (auto b = art("unmutebut"))
        b->setVisible(true);
    if (auto* host = vk::host(*this))
        host->mutemusic();
}

void NameScreen::unmute(MouseEvent&)
{
    if (auto b = art("unmutebut"))
        b->setVisible(false);
    if (auto b = art("mutebut"))
        b->setVisible(true);
    if (auto* host = vk::host(*this))
        host->unmutemusic();
}

}
