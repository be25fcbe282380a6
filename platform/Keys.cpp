#include "platform/Keys.h"

#include "platform/Runtime.h"
#include "platform/Stage.h"

namespace platform {

std::uint32_t normalizeKeyCode(std::uint32_t code)
{
    if (code == Keyboard::ESCAPE)
        return Keyboard::BACK;
    if (code == Keyboard::MENU_ALT)
        return Keyboard::MENU;
    return code;
}

bool isBackKey(std::uint32_t code) { return code == Keyboard::BACK || code == Keyboard::ESCAPE; }

bool isMenuKey(std::uint32_t code) { return code == Keyboard::MENU || code == Keyboard::MENU_ALT; }

NativeApplication& NativeApplication::instance()
{
    // The application belongs to the runtime it was made under; a runtime started afresh (a
    // test's) finds a new stage and gets a new application with no handlers left over.
    static std::shared_ptr<NativeApplication> current;
    auto stage = Runtime::instance().stagePtr();
    if (!current || current->m_stage.lock() != stage) {
        current = std::make_shared<NativeApplication>();
        current->m_stage = stage;
    }
    return *current;
}

NativeApplication::NativeApplication() = default;

NativeApplication::~NativeApplication() = default;

void NativeApplication::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    const char* type = active ? Event::ACTIVATE : Event::DEACTIVATE;
    Event e(type);
    dispatchEvent(e);
    if (auto stage = m_stage.lock()) {
        Event onStage(type);
        stage->dispatchEvent(onStage);
    }
}

void NativeApplication::exit(int code)
{
    m_exitRequested = true;
    m_exitCode = code;
}

} // namespace platform
