#pragma once

#include "platform/render/Image.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace rd {

// Where a glyph sits in the atlas and how it sits on the line: its picture is one line high
// (the line's top at y = 0) and starts offsetX pixels from the pen.
struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;
    float offsetX = 0;
    float advance = 0;
    bool inAtlas = false;
};

// One font at one pixel size, its glyphs drawn into a white-on-transparent picture as they are
// first asked for. The picture starts small and doubles when it is full, up to a size that
// holds any text of its font; a glyph keeps its place in pixels when it grows.
class GlyphAtlas {
public:
    static std::unique_ptr<GlyphAtlas> open(const std::filesystem::path& fontFile, int pixelSize,
                                            std::string* error);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of a code point; a character the font lacks shows as the replacement glyph.
    const Glyph& glyph(char32_t codepoint);
    float kerning(char32_t previous, char32_t next);
    // The pen advance of a run of text, kerning included.
    float measure(std::u32string_view text);

    int pixelSize() const;
    int lineHeight() const;
    int ascent() const;
    const Image& image() const;
    // Set when glyphs were added since the picture was last taken for the graphics side.
    bool changed() const;
    void markTaken();

private:
    struct Impl;
    explicit GlyphAtlas(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace rd
