/*
 * Walks the bytes once, one sequence at a time: the lead byte gives the length, the continuation
 * bytes fill in the code point, and the finished value is checked. The first bad sequence ends the
 * walk with false; empty text is valid.
 */
#include "platform/core/Utf8Check.h"

namespace rd {

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The length of the sequence and the smallest code point that needs it.
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || i + static_cast<std::size_t>(length) > text.size()) return false;
        // Keeps the lead's payload bits: E2 has length 3, so the mask 0x0F leaves 2, and 82 AC
        // then make it 0x20AC.
        char32_t point = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

} // namespace rd
