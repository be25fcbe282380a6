#include "activities/wiskunde/menu/KeyTags.h"
#include "activities/wiskunde/menu/MathsMenuArt.h"
#include "platform/Easing.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/Module.h"
#include "platform/Runtime.h"
#include "platform/SimpleButton.h"
#include "platform/Sound.h"
#include "platform/Stage.h"
#include "platform/Tween.h"
#include "vk/HostInterface.h"
#include "vk/LoadIKMovie_BA.h"
#include "vk/StatusUpdateEvt.h"
#include "vk/androidkeys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <memory>
#include <string>

namespace wiskunde {

using namespace platform;

namespace {

constexpr double kOpeningFadeSeconds = 0.6;
constexpr double kGameFadeSeconds = 0.5;
constexpr double kBackFadeSeconds = 0.6;
constexpr int kGameFps = 24;
constexpr const char* kKeyTagFolder = "/modules/wiskunde/";
constexpr Point kBackButtonAt { 20, 20 };

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Runs one step of a teardown; a step that fails leaves the others to run.
template <class F> void guarded(const char* what, F&& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        platform::logf("wiskunde: %s failed: %s", what, e.what());
    } catch (...) {
        platform::logf("wiskunde: %s failed", what);
    }
}

} // namespace

// The maths menu: three key tags hanging from a rack, one for each maths game, which swing
// while the pointer moves over them. A tap on a tag's hit area fades to black and has the host
// open that game; the back button and the back key fade out and return to the activity menu.
// While the curtain shows (opening and leaving) it takes no choice.
//
// The key tags are modules of their own in the content folder, each loaded by a
// vk::LoadIKMovie_BA only when its bytes match the integrity value the application carries for
// it. A tag that is missing or fails its check is left out, with its caption; the menu still
// fades in, speaks its prompt and goes back.
//
// On its display tree: `bg` (the room, with the key tags in it), `label1` to `label3` (each with
// `txt`), `backbut_a` and `backbut_e`, and `darkpanel`, the curtain.
class MathsMenu : public ModuleClip {
public:
    MathsMenu()
    {
        buildArt();
        addFrameScript(1, [this] {
            stop();
            setup();
        });
    }
    ~MathsMenu() override = default;

private:
    void buildArt()
    {
        double tagX[3];
        for (std::size_t i = 0; i < kKeyTags.size(); ++i)
            tagX[i] = kKeyTags[i].x;
        bg = std::make_shared<Sprite>();
        bg->setName("bg");
        bg->addChild(art::makeBackground(tagX));
        addChild(bg);
        for (std::size_t i = 0; i < kKeyTags.size(); ++i) {
            auto caption = art::makeCaption();
            caption->setName("label" + std::to_string(i + 1));
            caption->setPosition(kKeyTags[i].x + art::kTagMiddle, art::kCaptionTop);
            labels[i] = addChild(caption);
        }
        backbut_a = addChild(art::makeBackButton("Terug"));
        backbut_a->setName("backbut_a");
        backbut_e = addChild(art::makeBackButton("Back"));
        backbut_e->setName("backbut_e");
        for (auto* b : { backbut_a.get(), backbut_e.get() })
            b->setPosition(kBackButtonAt.x, kBackButtonAt.y);
        // Opaque from the start: the menu fades in from black.
        darkpanel = addChild(art::makeCurtain());
    }

    void setup()
    {
        st1 = SoundTransform(1);
        vk::HostInterface* host = vk::host(*this);
        assetsnativepath = host ? host->assetsnativepath() : "";
        lang = lower(host ? host->getlanguage() : "e");
        if (auto* stage = this->stage()) {
            stage->setAlign("TL");
            stage->setQuality(StageQuality::Medium);
            stage->setScaleMode(StageScaleMode::ExactFit);
        }
        init(assetsnativepath + "/sounds/");
        androidkeyhandle = std::make_shared<vk::androidkeys>(true);
        androidkeyhandle->on(vk::androidkeysEvent::BACKBUTTON, this, &MathsMenu::onBackButton_Pressed);
        addChild(androidkeyhandle);
    }

    void init(const std::string& sounddir)
    {
        soundpath = sounddir;
        reset();
    }

    void reset()
    {
        bool afrikaans = lang == "a";
        for (std::size_t i = 0; i < kKeyTags.size(); ++i)
            art::setCaption(*labels[i], afrikaans ? kKeyTags[i].captionA : kKeyTags[i].captionOther);
        backbut_a->setVisible(afrikaans);
        backbut_e->setVisible(!afrikaans);

        m_removedListener = on(Event::REMOVED_FROM_STAGE, this, &MathsMenu::onRemoved);
        createSceneObjects();
        addAssets();

        darkpanel->setAlpha(1);
        darkpanel->setVisible(true);
        fadeTween = Tween::create(darkpanel, "alpha", &easing::None::easeNone, 1, 0, kOpeningFadeSeconds, true);
        fadeTween->on(TweenEvent::MOTION_FINISH, this, &MathsMenu::onDoneFade);

        for (auto& key : keys)
            if (key)
                key->on(MouseEvent::CLICK, this, &MathsMenu::onKeyClicked);
        backbut_a->on(MouseEvent::CLICK, this, &MathsMenu::onBackClicked);
        backbut_e->on(MouseEvent::CLICK, this, &MathsMenu::onBackClicked);
    }

    void createSceneObjects()
    {
        Stage& stage = this->stage() ? *this->stage() : Runtime::instance().stage();
        for (std::size_t i = 0; i < kKeyTags.size(); ++i) {
            const KeyTag& tag = kKeyTags[i];
            auto key = std::make_shared<vk::LoadIKMovie_BA>(
                stage, assetsnativepath + kKeyTagFolder + tag.module, tag.param, carriedIntegrity(tag));
            if (!key->accepted()) {
                // Without its tag a caption would name a game nothing opens.
                labels[i]->setVisible(false);
                continue;
            }
            key->setButtonMode(true);
            keys[i] = key;
        }
    }

    void addAssets()
    {
        for (std::size_t i = 0; i < kKeyTags.size(); ++i) {
            if (!keys[i])
                continue;
            keys[i]->setPosition(kKeyTags[i].x, art::kTagTop);
            keys[i]->setScale(art::kTagScale);
            bg->addChild(keys[i]);
        }
    }

    bool curtainShown() const { return darkpanel->visible(); }

    void onDoneFade(TweenEvent&)
    {
        darkpanel->setAlpha(0);
        darkpanel->setVisible(false);
        playmp3("selectgame_" + lang + ".mp3");
    }

    void onKeyClicked(MouseEvent& event)
    {
        if (curtainShown())
            return;
        auto* tapped = dynamic_cast<DisplayObject*>(event.target());
        const KeyTag* tag = tapped ? keyTagHit(tapped->name()) : nullptr;
        if (!tag)
            return;
        leave(tag->exit, kGameFadeSeconds);
    }

    void onBackClicked(MouseEvent&) { goBack(); }
    void onBackButton_Pressed(Event&) { goBack(); }

    void goBack()
    {
        if (curtainShown())
            return;
        leave(kBackExit, kBackFadeSeconds);
    }

    void leave(const std::string& exit, double seconds)
    {
        extfunction = exit;
        darkpanel->setAlpha(0);
        darkpanel->setVisible(true);
        if (fadeTween)
            fadeTween->stop();
        fadeTween = Tween::create(darkpanel, "alpha", &easing::None::easeNone, 0, 1, seconds, true);
        fadeTween->on(TweenEvent::MOTION_FINISH, this, &MathsMenu::onDoneFadeOut);
    }

    void onDoneFadeOut(TweenEvent&)
    {
        darkpanel->setAlpha(1);
        destroySceneObjects();
        vk::HostInterface* host = vk::host(*this);
        if (!host)
            return;
        if (extfunction == kBackExit) {
            host->goback("SUBMENU");
        } else if (const KeyTag* tag = keyTagForExit(extfunction)) {
            std::string path = host->modulespath(tag->game);
            host->loadswf(path, kGameFps, host->moduleloadfrombytearray());
        }
    }

    void destroySceneObjects()
    {
        if (fadeTween) {
            fadeTween->stop();
            fadeTween.reset();
        }
        for (auto& key : keys) {
            if (!key)
                continue;
            guarded("removing a key tag", [&] {
                key->removeEventListeners(MouseEvent::CLICK);
                if (auto* parent = key->parent())
                    parent->removeChild(key.get());
            });
            key.reset();
        }
        st1 = SoundTransform(0);
        stopmp3();
    }

    void onRemoved(Event&)
    {
        removeEventListener(Event::REMOVED_FROM_STAGE, m_removedListener);
        destroySceneObjects();
    }

    // Nothing follows the end of the prompt.
    void playmp3(const std::string& filename)
    {
        stopmp3();
        std::string name = lower(filename);
        // The language code comes from the host; a name that would leave the sounds folder is
        // not played.
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
            return;
        mp3sound = std::make_shared<Sound>("file://" + soundpath + name);
        mp3channel = mp3sound->play(0, 0, st1);
    }

    void stopmp3()
    {
        guarded("stopping the narration", [&] {
            if (mp3channel) {
                mp3channel->setSoundTransform(st1);
                mp3channel->stop();
            }
        });
        mp3channel.reset();
        guarded("closing the narration", [&] {
            if (mp3sound)
                mp3sound->close();
        });
        mp3sound.reset();
    }

    // The art.
    std::shared_ptr<Sprite> bg;
    std::shared_ptr<Sprite> darkpanel;
    std::array<std::shared_ptr<Sprite>, 3> labels;
    std::shared_ptr<SimpleButton> backbut_a, backbut_e;

    std::string lang;
    std::string assetsnativepath;
    std::string soundpath;
    // key1, key2 and key3: the tags of the addition, subtraction and grouping games.
    std::array<std::shared_ptr<vk::LoadIKMovie_BA>, 3> keys;
    std::string extfunction;
    std::shared_ptr<Tween> fadeTween;
    std::shared_ptr<Sound> mp3sound;
    std::shared_ptr<SoundChannel> mp3channel;
    SoundTransform st1 { 1 };
    std::shared_ptr<vk::androidkeys> androidkeyhandle;
    ListenerId m_removedListener = 0;
};

} // namespace wiskunde

VK_MODULE(wiskunde::MathsMenu)
