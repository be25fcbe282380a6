/*
 * Keeps one current scope per thread, which Enter swaps in and later puts back, and answers
 * questions about a scope by walking up its parents, which it keeps alive.
 */
#include "platform/ModuleScope.h"

namespace platform {

namespace {
// Only the loop's thread runs module code; worker threads always run in no scope.
thread_local std::shared_ptr<ModuleScope> t_current;
}

ModuleScope::ModuleScope(std::shared_ptr<ModuleScope> parent)
    : m_parent(std::move(parent))
{
}

ModuleScope::~ModuleScope() = default;

const std::shared_ptr<ModuleScope>& ModuleScope::current() { return t_current; }

// A scope is within itself.
bool ModuleScope::within(const ModuleScope& other) const
{
    for (const ModuleScope* s = this; s; s = s->m_parent.get())
        if (s == &other)
            return true;
    return false;
}

// Closing an outer scope closes those inside it without touching their own flags.
bool ModuleScope::closed() const
{
    for (const ModuleScope* s = this; s; s = s->m_parent.get())
        if (s->m_closed)
            return true;
    return false;
}

ModuleScope::Enter::Enter(std::shared_ptr<ModuleScope> scope)
    : m_previous(std::exchange(t_current, std::move(scope)))
{
}

ModuleScope::Enter::~Enter() { t_current = std::move(m_previous); }

} // namespace platform
