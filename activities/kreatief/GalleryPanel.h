#pragma once

#include "platform/Shape.h"

#include <array>
#include <memory>

namespace platform {
class Library;
class SimpleButton;
class TextField;
}

namespace kreatief {

// A page button of the gallery (`prevbut`, `nextbut`): its arrow `but` and the `disabled` cover.
// A disabled page button still hears the pointer, so a press on it can be answered with a sound.
class PageButton : public platform::Sprite {
public:
    PageButton(const std::string& name, bool forward);
    ~PageButton() override;
    void setPageEnabled(bool enable);
    bool coverHidden() const;
    const std::shared_ptr<platform::SimpleButton>& but() const { return m_but; }

private:
    std::shared_ptr<platform::SimpleButton> m_but;
    std::shared_ptr<platform::Shape> m_disabled;
};

// The gallery of colouring pages, its origin at its top-left corner: the title `title` on its
// ribbon, the page clips `page1` to `page3` of twelve items `s1` to `s12`, each holding its
// thumbnail `img1` to `img12`, the page buttons `prevbut` and `nextbut` with the page text `pagenum`
// between them, and `backbut`. A dim veil round it keeps touches from the drawing while it shows.
class GalleryPanel : public platform::Sprite {
public:
    static constexpr double kOpenY = 12;
    static constexpr double kClosedY = -800;
    static constexpr double kX = 12;

    // The thumbnails are made from the library's pictures `img1` to `img36`.
    explicit GalleryPanel(const platform::Library& library);
    ~GalleryPanel() override;

    const std::shared_ptr<platform::TextField>& title() const { return m_title; }
    const std::shared_ptr<platform::TextField>& pagenum() const { return m_pagenum; }
    const std::shared_ptr<PageButton>& prevbut() const { return m_prev; }
    const std::shared_ptr<PageButton>& nextbut() const { return m_next; }
    const std::shared_ptr<platform::Sprite>& page(int p) const { return m_pages[std::size_t(p - 1)]; }
    const std::shared_ptr<platform::SimpleButton>& backbut() const { return m_back; }

private:
    std::shared_ptr<platform::TextField> m_title;
    std::shared_ptr<platform::TextField> m_pagenum;
    std::shared_ptr<PageButton> m_prev;
    std::shared_ptr<PageButton> m_next;
    std::array<std::shared_ptr<platform::Sprite>, 3> m_pages;
    std::shared_ptr<platform::SimpleButton> m_back;
};

} // namespace kreatief
