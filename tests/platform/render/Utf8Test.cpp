/*
 * Runs a table of byte strings, well-formed and malformed, through the UTF-8 decoder and compares
 * the code points that come out.
 */
#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, DecodesTextAndReplacesMalformedBytes) {
    constexpr char32_t R = rd::Utf8::kReplacement;
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // Literals are split after some hex escapes because a following hex digit would be read as
    // part of the escape. Each malformed sequence here gives one replacement, however many bytes
    // it has: \xE2\x82 at the end yields a single R.
    const Case cases[] = {
        {"plain", "Go!", U"Go!"},
        {"two-byte letter", "Z\xC3\xBCrich", U"Z\u00FCrich"},
        {"three-byte sign",
         "\xE2\x82\xAC"
         "5",
         U"\u20AC5"},
        {"four-byte symbol", "\xF0\x9F\x9A\x82", U"\U0001F682"},
        {"lone continuation byte",
         "a\x80"
         "b",
         std::u32string{U'a', R, U'b'}},
        {"cut-off sequence at the end", "a\xE2\x82", std::u32string{U'a', R}},
        {"sequence broken by a plain byte",
         "\xE2"
         "ab",
         std::u32string{R, U'a', U'b'}},
        {"overlong slash", "\xC0\xAF", std::u32string{R}},
        {"surrogate half", "\xED\xA0\x80", std::u32string{R}},
        {"beyond the last code point", "\xF4\x90\x80\x80", std::u32string{R}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rd::Utf8::decode(c.bytes), c.expected) << c.name;
}

} // namespace
