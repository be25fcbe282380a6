/*
 * Carries a payload of any type on an event and reads it back as a number or text; both number
 * readers go through a double.
 */
#include "vk/CustomEvent.h"

#include <cstdint>

namespace vk {

CustomEvent::CustomEvent(std::string type, std::any d, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable)
    , data(std::move(d))
{
}

CustomEvent::~CustomEvent() = default;

namespace {

template <class T> bool take(const std::any& value, double& out)
{
    if (auto* v = std::any_cast<T>(&value)) {
        out = double(*v);
        return true;
    }
    return false;
}

bool numeric(const std::any& value, double& out)
{
    // any_cast matches the exact type only, so each accepted type is listed; bool and char are
    // not, and count as no number.
    return take<int>(value, out) || take<unsigned>(value, out) || take<long>(value, out)
        || take<unsigned long>(value, out) || take<long long>(value, out) || take<unsigned long long>(value, out)
        || take<double>(value, out) || take<float>(value, out) || take<short>(value, out)
        || take<unsigned short>(value, out);
}

}

int anyToInt(const std::any& value)
{
    double v = 0;
    // Negated so that NaN, which fails both comparisons, gives 0 too; the cast below is undefined
    // for values out of range.
    if (!numeric(value, v) || !(v > -2147483648.0 && v < 2147483648.0))
        return 0;
    return int(v);
}

std::uint64_t anyToUnsigned(const std::any& value)
{
    double v = 0;
    if (!numeric(value, v) || !(v >= 0 && v < 18446744073709551616.0))
        return 0;
    return std::uint64_t(v);
}

std::string anyToText(const std::any& value)
{
    if (auto* s = std::any_cast<std::string>(&value))
        return *s;
    // A null pointer must not reach the std::string constructor.
    if (auto* c = std::any_cast<const char*>(&value))
        return *c ? *c : "";
    return {};
}

} // namespace vk
