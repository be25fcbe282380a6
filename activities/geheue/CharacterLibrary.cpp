/*
 * Puts the characters' drawings and the two signs into a library under their names. Registering
 * only hands over makers: when a symbol is made, its maker has `once` turn the SVG text into a
 * picture, or return the one kept from before, and wraps it in a new OriginPicture. Copies of a
 * symbol thus share one drawing.
 */
#include "activities/geheue/CharacterLibrary.h"

#include "activities/geheue/CharacterArt.h"
#include "activities/geheue/CharacterLooks.h"
#include "activities/geheue/MemoryArt.h"
#include "activities/geheue/MemoryRules.h"
#include "platform/SvgImage.h"
#include "platform/SvgPicture.h"

#include <array>
#include <functional>

namespace geheue {

using namespace platform;

OriginPicture::OriginPicture(std::shared_ptr<SvgPicture> picture, double originX, double originY)
{
    auto image = addChild(std::make_shared<SvgImage>(std::move(picture)));
    // A body's origin is (210, 22), so its image goes to (-210, -22) and the bottom of the neck
    // lands on (0, 0).
    image->setPosition(-originX, -originY);
    setMouseChildren(false);
}

OriginPicture::~OriginPicture() = default;

namespace {

// Each drawing is read once, when it is first shown, and kept for the life of the module.
std::shared_ptr<SvgPicture> once(std::shared_ptr<SvgPicture>& slot, const std::function<std::string()>& svg)
{
    if (!slot)
        slot = SvgPicture::fromString(svg());
    return slot;
}

void addPicture(Library& library, const std::string& name, std::function<std::shared_ptr<SvgPicture>()> picture,
    double originX, double originY)
{
    library.addClip(name, [name, picture = std::move(picture), originX, originY] {
        auto p = std::make_shared<OriginPicture>(picture(), originX, originY);
        p->setName(name);
        return p;
    });
}

}

void registerCharacterLibrary(Library& library)
{
    // Static because the makers hold references to these slots and run after this function has
    // returned. `[&body]` refers to the array element itself, not to the loop's local name, so it
    // stays valid once the loop is over.
    static std::array<std::shared_ptr<SvgPicture>, kPictureCount> bodies, heads;
    static std::shared_ptr<SvgPicture> silhouette, correct, wrong;
    using art::kBodyCanvas;
    using art::kHeadCanvas;

    for (int id = 1; id <= kPictureCount; ++id) {
        auto& body = bodies[std::size_t(id - 1)];
        auto& head = heads[std::size_t(id - 1)];
        addPicture(
            library, bodyName(id), [id, &body] { return once(body, [id] { return art::bodySvg(id); }); },
            kBodyCanvas.originX, kBodyCanvas.originY);
        addPicture(
            library, faceName(id), [id, &head] { return once(head, [id] { return art::headSvg(id); }); },
            kHeadCanvas.originX, kHeadCanvas.originY);
    }
    // The silhouette takes the head canvas's origin, so it sits on a body just as a face does.
    addPicture(
        library, kSilhouette, [] { return once(silhouette, art::silhouetteSvg); }, kHeadCanvas.originX,
        kHeadCanvas.originY);
    addPicture(
        library, kCorrectSign, [] { return once(correct, art::correctSignSvg); }, art::kSignSize / 2,
        art::kSignSize / 2);
    addPicture(
        library, kWrongSign, [] { return once(wrong, art::wrongSignSvg); }, art::kSignSize / 2, art::kSignSize / 2);
}

} // namespace geheue
