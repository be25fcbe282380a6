#pragma once

#include "platform/Shape.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Bitmap;
class ImageDecoder;
class ProgressEvent;
}

namespace vk {

// Shows one JPEG or PNG file centred on its own origin. The file is read when the clip is made and
// decoded in the background; the picture appears once decoded, at its own size or fitted into a
// box. While decoding, the clip reports its progress to the module it is in (CustomEvent
// ONSENDSIZE and ONBYTESREAD on the module's main clip); while it is in no module's display tree
// it reports nothing.
//
// The fitting, chosen by `widthMax`:
// - 0 or more: scaled to fit the box `widthMax` x `heightMax` with its proportions kept,
//   touching the box on at least one side (small pictures are enlarged);
// - -2: at its own size, and the clip moves by half the picture so that the picture's top-left
//   corner stands where the clip's origin was; no progress is reported;
// - any other value: at its own size.
//
// Taken off the display tree, it gives up a decoding still at work and, with `destroy`, lets go of
// its picture; without, the picture shows again when the clip comes back.
class VK_API CenteredSprite_BA : public platform::Sprite {
public:
    explicit CenteredSprite_BA(
        const std::string& filename, bool smooth = true, int widthMax = -1, int heightMax = -1, bool destroy = true);
    ~CenteredSprite_BA() override;

    // Takes the picture out of the clip, if it is there, and lets go of it. Safe at any time.
    void DestroyBitmap();

    const std::shared_ptr<platform::Bitmap>& bitmap() const { return m_bitmap; }
    bool decoding() const { return m_ldr != nullptr; }

private:
    void onProgress(platform::ProgressEvent&);
    void onComplete(platform::Event&);
    void onFailed(platform::Event&);
    void onRemovedFromStage(platform::Event&);
    void dropDecoder();
    platform::DisplayObject* moduleRoot();

    std::shared_ptr<platform::Bitmap> m_bitmap;
    std::uint32_t m_prevbytesread = 0;
    std::uint32_t m_prevsize = 0;
    bool m_imgsmoothing;
    std::int32_t m_maxwidth;
    std::int32_t m_maxheight;
    bool m_destroybmp;
    bool m_removedOnce = false;
    std::shared_ptr<platform::ImageDecoder> m_ldr;
};

} // namespace vk
