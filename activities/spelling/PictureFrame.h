#pragma once

#include "activities/spelling/WordStrip.h"

#include "platform/Shape.h"

#include <functional>
#include <memory>

namespace spelling {

// The picture frame (`pframe`): a card whose origin is its centre, so it can grow and turn in
// place. It holds the picture holder `img` with its inner holder `bmp` (a 400 x 400 square whose
// top-left corner is the holder's origin), the word strip `word`, the OK button `okbut`, the
// replay button `replaybut`, and the tick `correct` and the cross `wrong`.
class PictureFrame : public platform::Sprite {
public:
    static constexpr double kWidth = 900;
    static constexpr double kHeight = 440;
    static constexpr double kPictureSize = 400;

    PictureFrame();
    ~PictureFrame() override;

    // Takes the picture shown so far out of the holder (a picture loader lets go of its bitmap
    // when it leaves the display tree) and puts `picture`, whose origin is its centre, in the
    // middle of the square. Null leaves the square empty.
    void showPicture(std::shared_ptr<platform::DisplayObject> picture);
    std::shared_ptr<platform::DisplayObject> picture() const;

    const std::shared_ptr<WordStrip>& word() const { return m_word; }
    const std::shared_ptr<platform::Sprite>& img() const { return m_img; }
    const std::shared_ptr<platform::Sprite>& bmp() const { return m_bmp; }
    const std::shared_ptr<platform::DisplayObject>& okbut() const { return m_ok; }
    const std::shared_ptr<platform::DisplayObject>& replaybut() const { return m_replay; }
    const std::shared_ptr<platform::DisplayObject>& correct() const { return m_correct; }
    const std::shared_ptr<platform::DisplayObject>& wrong() const { return m_wrong; }

    std::function<void()> onOk;
    std::function<void()> onReplay;

private:
    std::shared_ptr<platform::Sprite> m_img;
    std::shared_ptr<platform::Sprite> m_bmp;
    std::shared_ptr<WordStrip> m_word;
    std::shared_ptr<platform::DisplayObject> m_ok;
    std::shared_ptr<platform::DisplayObject> m_replay;
    std::shared_ptr<platform::DisplayObject> m_correct;
    std::shared_ptr<platform::DisplayObject> m_wrong;
};

} // namespace spelling
