/*
 * Turns UTF-8 bytes into code points in one pass. The lead byte gives the sequence length, each
 * continuation byte adds six bits, and the finished code point is checked against its length. Bad
 * input becomes a replacement character and decoding goes on behind it.
 */
#include "platform/render/Utf8.h"

namespace rd {
namespace {

// 0 means the byte cannot lead: a continuation byte, or 0xF8 and above.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

bool valid(char32_t cp, int length) {
    // Indexed by length: C0 AF gives 0x2F, below 0x80, so it is overlong.
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    return cp >= kSmallest[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

} // namespace

std::u32string Utf8::decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = sequenceLength(lead);
        if (length == 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the lead's payload bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        char32_t cp = length == 1 ? lead : char32_t(lead & (0x7F >> length));
        int taken = 1;
        for (; taken < length && i + std::size_t(taken) < text.size(); ++taken) {
            auto next = static_cast<unsigned char>(text[i + std::size_t(taken)]);
            // The byte that breaks off a sequence is not consumed, so it is decoded afresh.
            if ((next & 0xC0) != 0x80) break;
            cp = (cp << 6) | char32_t(next & 0x3F);
        }
        if (taken < length) { // one replacement for the whole broken sequence
            out.push_back(kReplacement);
            i += std::size_t(taken);
            continue;
        }
        out.push_back(valid(cp, length) ? cp : kReplacement);
        i += std::size_t(length);
    }
    return out;
}

} // namespace rd
