#pragma once

#include <string_view>

namespace rd {

// Whether text is well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF. Text that the game stores or prints is checked with it.
bool isValidUtf8(std::string_view text);

} // namespace rd
