#pragma once

#include <string>
#include <string_view>

namespace rd {

// Decoding of UTF-8 text into code points for drawing it.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;
    // Malformed bytes, overlong forms and surrogates each decode to the replacement character.
    static std::u32string decode(std::string_view text);
};

} // namespace rd
