#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vk {

// The text rules of the learner records store. Texts are UTF-8; bytes that are not valid UTF-8
// pass through unchanged.

// Maps every character that has a simple upper-case form in Unicode to it ("ë" to "Ë", "ж" to
// "Ж"), whatever the device's language; everything else stays as it is.
VK_API std::string upperCaseText(std::string_view text);

// The simple upper-case form of one code point, or the code point itself.
VK_API char32_t upperCaseCodePoint(char32_t codePoint);

// Orders texts by their UTF-16 code units, as the store sorts learner names: negative, zero or
// positive as `a` sorts before, with or after `b`.
VK_API int compareUtf16(std::string_view a, std::string_view b);

// The UTF-16 code units of a text. A byte that is not part of valid UTF-8 becomes a lone trail
// surrogate (0xDC00 + byte), so different texts never give the same units.
VK_API std::u16string utf16Units(std::string_view text);

}
