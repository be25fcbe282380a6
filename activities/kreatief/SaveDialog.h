#pragma once

#include "platform/Shape.h"

#include <memory>

namespace platform {
class SimpleButton;
class TextField;
}

namespace kreatief {

// The save dialog, its origin at its top-left corner: the title `title`, the folder `folder` the
// picture goes to, the name field `filenameTxt` that takes typed letters, digits, "_" and "-",
// `backbut`, `okbut`, and the `message` that says when a picture could not be saved.
class SaveDialog : public platform::Sprite {
public:
    static constexpr double kWidth = 660;
    static constexpr double kHeight = 380;

    SaveDialog();
    ~SaveDialog() override;

    const std::shared_ptr<platform::TextField>& title() const { return m_title; }
    const std::shared_ptr<platform::TextField>& folder() const { return m_folder; }
    const std::shared_ptr<platform::TextField>& filenameTxt() const { return m_name; }
    const std::shared_ptr<platform::TextField>& message() const { return m_message; }
    const std::shared_ptr<platform::SimpleButton>& backbut() const { return m_back; }
    const std::shared_ptr<platform::SimpleButton>& okbut() const { return m_ok; }

    // Shows the folder's path, in a smaller size when a long one would not fit.
    void setFolder(const std::string& path);

private:
    std::shared_ptr<platform::TextField> m_title;
    std::shared_ptr<platform::TextField> m_folder;
    std::shared_ptr<platform::TextField> m_name;
    std::shared_ptr<platform::TextField> m_message;
    std::shared_ptr<platform::SimpleButton> m_back;
    std::shared_ptr<platform::SimpleButton> m_ok;
};

} // namespace kreatief
