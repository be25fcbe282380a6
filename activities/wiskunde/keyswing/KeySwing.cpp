#include "activities/wiskunde/keyswing/KeySwingArt.h"
#include "activities/wiskunde/keyswing/KeyTagNames.h"
#include "activities/wiskunde/keyswing/Swing.h"
#include "platform/Easing.h"
#include "platform/Event.h"
#include "platform/IkManager.h"
#include "platform/IkMover.h"
#include "platform/Library.h"
#include "platform/Module.h"
#include "platform/Shape.h"
#include "platform/Tween.h"

#include <memory>

#ifndef KEYSWING_VARIANT
#error "KEYSWING_VARIANT names the key tag (1, 2 or 3) this module is"
#endif

// Each of the three modules compiles this file with its own variant and namespace, so its root
// class, its picture classes and its chain all bear names of their own.
namespace KEYSWING_NAMESPACE {

using namespace platform;
namespace art = keyswing::art;

constexpr const keyswing::KeyTagNames& kNames = keyswing::kKeyTags[KEYSWING_VARIANT - 1];

// One key tag of the maths menu: a tag, a ring and a key hanging in one chain, which swings
// while the pointer moves over the tag's hit area (`mousetrack1` to `mousetrack3`) and zooms
// the tag's icon while the pointer is over it. The menu loads it, registers its chain against
// the stage and reads the hit area's name from the taps that bubble out of it. It asks nothing
// of the host.
class KeySwing : public ModuleClip, public IkModule {
public:
    static constexpr double kIconZoomIn = art::kIconZoomedScale;
    static constexpr double kIconZoomOut = 0.8;
    static constexpr double kIconZoomSeconds = 0.2;
    // The mover's first target: the end of the chain, this far below where it hangs.
    static constexpr double kFirstTargetDrop = 47;

    static void registerLibrary(Library& library)
    {
        art::registerPictures(library, KEYSWING_VARIANT, kNames.tagPicture, kNames.keyPicture, kNames.iconPicture);
    }

    KeySwing()
    {
        buildArtwork();
        IkArmatureDefinition chain;
        chain.name = kNames.chain;
        chain.bones = { { kNames.tagBone, m_tag, art::kTagPivot }, { kNames.ringBone, m_ring, art::kRingPivot },
            { kNames.keyBone, m_key, art::kKeyPivot } };
        chain.tip = art::kKeyTip;
        m_chain = IkManager::instance().build(std::move(chain), true);
        // The loader hands the stage over as soon as the module has loaded, before its first
        // frame: what it needs is there from the start.
        IkManagerVAR = &IkManager::instance();
        armVAR = m_chain;
        addFrameScript(1, [this] {
            stop();
            setup();
        });
    }

    ~KeySwing() override
    {
        if (swing)
            swing->stop();
    }

private:
    void buildArtwork()
    {
        // Where the tag hangs in the module: its top hole is the root of the chain.
        static constexpr Point kTagAt { 102, 150 };

        m_tag = std::make_shared<Sprite>();
        m_tag->setName(kNames.tag);
        m_tag->setPosition(kTagAt.x, kTagAt.y);
        // The hit area lies over the tag's pictures, which set-up puts below it. It draws nothing:
        // its shape is a hidden child that only the pointer is tested against, so the swinging
        // tag costs the renderer no drawing of its own.
        m_hit = std::make_shared<Sprite>();
        m_hit->setName(kNames.hitArea);
        auto shape = std::make_shared<Shape>();
        shape->graphics().beginFill(0xFFFFFF);
        shape->graphics().drawRoundRect(4, 4, art::kTagWidth - 8, art::kTagHeight - 8, 16);
        shape->graphics().endFill();
        shape->setVisible(false);
        m_hit->addChild(shape);
        m_hit->setHitArea(shape);
        m_hit->setMouseChildren(false);
        m_tag->addChild(m_hit);

        // The ring through the tag's lower hole, the key hanging from the ring's foot, both
        // straight below the tag's pivot as the chain rests.
        m_ring = std::make_shared<Sprite>();
        m_ring->setName(kNames.ring);
        m_ring->addChild(art::makeRing());
        m_ring->setPosition(kTagAt.x + art::kTagRingHole.x - art::kRingPivot.x, kTagAt.y + art::kTagRingHole.y);
        m_key = std::make_shared<Sprite>();
        m_key->setName(kNames.key);
        m_key->setPosition(
            m_ring->x() + art::kRingFoot.x - art::kKeyPivot.x, m_ring->y() + art::kRingFoot.y - art::kKeyPivot.y);

        addChild(m_tag);
        addChild(m_key);
        addChild(m_ring);
    }

    void setup()
    {
        tagsprite = Library::create(kNames.tagPicture);
        if (tagsprite)
            m_tag->addChildAt(tagsprite, 0);
        iconcon = std::make_shared<Sprite>();
        iconcon->setName("iconcon");
        iconsprite = Library::create(kNames.iconPicture);
        if (iconsprite) {
            iconsprite->setPosition(-50, -54);
            iconcon->addChild(iconsprite);
        }
        iconcon->setPosition(58, 92);
        iconcon->setScale(kIconZoomOut);
        m_tag->addChildAt(iconcon, tagsprite ? 1 : 0);
        keysprite = Library::create(kNames.keyPicture);
        if (keysprite) {
            keysprite->setPosition(-17, -12);
            m_key->addChild(keysprite);
        }

        IkManagerVAR = &IkManager::instance();
        swing = std::make_unique<keyswing::Swing>([this](Point p) { ik->moveTo(mat.apply(p)); });
        mat = m_tag->matrix();
        armVAR = IkManager::instance().armatureByName(kNames.chain);
        bone = armVAR ? armVAR->boneByName(kNames.keyBone) : nullptr;
        endEffector = bone ? &bone->tailJoint() : nullptr;
        if (!endEffector) {
            // Another module's chain of the same name would be found instead of ours: a fault of
            // the build, which the menu's tests catch. Without a chain the tag only hangs still.
            swing.reset();
            return;
        }
        Point end = endEffector->position();
        ik = std::make_unique<IkMover>(*endEffector, Point { end.x, end.y + kFirstTargetDrop });

        m_moveListener = m_hit->on(MouseEvent::MOUSE_MOVE, this, &KeySwing::onkeymousemove);
        m_overListener = m_hit->on(MouseEvent::MOUSE_OVER, this, &KeySwing::onkeymouseover);
        m_outListener = m_hit->on(MouseEvent::MOUSE_OUT, this, &KeySwing::onkeymouseout);
        m_removedListener = on(Event::REMOVED_FROM_STAGE, this, &KeySwing::onRemoved);
    }

    void pushkeytag()
    {
        if (swing && ik)
            swing->pushkeytag();
    }

    void onkeymousemove(MouseEvent&) { pushkeytag(); }
    void onkeymouseover(MouseEvent&) { zoomIcon(kIconZoomIn); }
    void onkeymouseout(MouseEvent&) { zoomIcon(kIconZoomOut); }

    // A zoom under way runs on; the one started last ends last and leaves its scale.
    void zoomIcon(double scale)
    {
        if (!iconcon)
            return;
        auto linear = &easing::None::easeNone;
        xscaletween = Tween::create(iconcon, "scaleX", linear, iconcon->scaleX(), scale, kIconZoomSeconds, true);
        yscaletween = Tween::create(iconcon, "scaleY", linear, iconcon->scaleY(), scale, kIconZoomSeconds, true);
    }

    void onRemoved(Event&) { teardown(); }

    void teardown()
    {
        if (m_removedListener) {
            removeEventListener(Event::REMOVED_FROM_STAGE, m_removedListener);
            m_removedListener = 0;
        }
        if (m_hit) {
            m_hit->removeEventListener(MouseEvent::MOUSE_MOVE, m_moveListener);
            m_hit->removeEventListener(MouseEvent::MOUSE_OVER, m_overListener);
            m_hit->removeEventListener(MouseEvent::MOUSE_OUT, m_outListener);
        }
        if (swing) {
            swing->stop();
            swing.reset();
        }
        ik.reset();
        auto drop = [](std::shared_ptr<DisplayObject>& o) {
            if (o && o->parent())
                o->parent()->removeChild(o.get());
            o.reset();
        };
        drop(tagsprite);
        drop(iconsprite);
        if (iconcon) {
            std::shared_ptr<DisplayObject> container = iconcon;
            iconcon.reset();
            drop(container);
        }
        drop(keysprite);
        for (auto* tween : { &xscaletween, &yscaletween }) {
            if (*tween)
                (*tween)->stop();
            tween->reset();
        }
    }

    // The chain: the tag is its root, the ring hangs from the tag and the key from the ring.
    std::shared_ptr<Sprite> m_tag, m_ring, m_key, m_hit;
    std::shared_ptr<IkArmature> m_chain;

    IkBone* bone = nullptr;
    IkJoint* endEffector = nullptr;
    std::unique_ptr<IkMover> ik;
    std::unique_ptr<keyswing::Swing> swing;
    Matrix mat;
    std::shared_ptr<DisplayObject> tagsprite, keysprite, iconsprite;
    std::shared_ptr<Sprite> iconcon;
    std::shared_ptr<Tween> xscaletween, yscaletween;

    ListenerId m_moveListener = 0, m_overListener = 0, m_outListener = 0, m_removedListener = 0;
};

} // namespace KEYSWING_NAMESPACE

VK_MODULE(KEYSWING_NAMESPACE::KeySwing)
