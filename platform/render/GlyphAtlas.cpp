/*
 * Draws the glyphs of a font into one square picture on demand and remembers where each landed.
 * glyph() looks in a cache first; on a miss rasterise() has SDL_ttf draw the character, reserve()
 * finds a free spot by filling rows from left to right and top to bottom, and the pixels are
 * copied in. New glyphs and a larger picture raise a flag that the caller clears with markTaken()
 * after taking image(). Asking for a glyph or measuring text can alter the picture, so text has to
 * be laid out before the picture is taken.
 */
#include "platform/render/GlyphAtlas.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace rd {
namespace {

// An empty pixel between neighbours and along the border keeps smooth texture filtering from
// pulling in part of the next glyph.
constexpr int kPadding = 1;
constexpr int kFirstSide = 256; // pixels; most sizes of text need no more

// Big enough for a few hundred glyphs of the size, so the picture never has to grow.
int atlasSide(int pixelSize) {
    // These are the sides the picture may reach, not the one it starts with: at 24 px the limit is
    // 1024, reached from 256 by way of 512. Each limit is kFirstSide times a power of two, so
    // doubling lands on it exactly.
    if (pixelSize <= 20) return 512;
    if (pixelSize <= 48) return 1024;
    if (pixelSize <= 110) return 2048;
    return 4096;
}

// SDL_ttf draws 32-bit ARGB rows with padding at the end of each; the picture wants tight
// RGBA rows. The glyph is white, so only coverage (alpha) matters.
Image pictureOf(SDL_Surface* surface) {
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, as Image keeps them. A failed
    // conversion gives an empty picture, which rasterise() does not place.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    Image out(rgba ? rgba->w : 0, rgba ? rgba->h : 0);
    if (!rgba) return out;
    SDL_LockSurface(rgba);
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.pixels()[std::size_t(y) * std::size_t(out.width()) * 4],
                    rows + std::size_t(y) * rgba->pitch, std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace

struct GlyphAtlas::Impl {
    TTF_Font* font = nullptr;
    std::string fontName;
    int pixelSize = 0;
    Image image;
    // Keyed by the character asked for. Entries are never removed and the map does not move its
    // elements when it grows, so references handed out by glyph() last as long as the atlas.
    std::unordered_map<char32_t, Glyph> glyphs;
    int cursorX = kPadding, cursorY = kPadding;
    bool changed = false;
    bool reportedFull = false;
    int largestSide = 0;

    // Doubles both sides, or returns false once the limit is reached. Glyph positions in pixels
    // stay right, but positions as a share of the picture do not: x = 64 goes from 0.25 to 0.125
    // when 256 becomes 512.
    bool grow() {
        if (image.width() >= largestSide) return false;
        Image larger(image.width() * 2, image.height() * 2, {1, 1, 1, 0});
        larger.blit(image, 0, 0);
        image = std::move(larger);
        changed = true;
        return true;
    }

    ~Impl() {
        // The font must be closed while the library still runs. TTF_Quit() pairs with the
        // TTF_Init() in open(), which makes an Impl only after that call has succeeded.
        if (font) TTF_CloseFont(font);
        TTF_Quit();
    }

    Glyph rasterise(char32_t codepoint);
    bool reserve(int width, int height, int& x, int& y);
};

std::unique_ptr<GlyphAtlas> GlyphAtlas::open(const std::filesystem::path& fontFile, int pixelSize,
                                             std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = format("Font \"{}\" at {} px: {}", fontFile.string(), pixelSize, why);
        return nullptr;
    };
    if (pixelSize < 1 || pixelSize > 1024) return fail("the size must be between 1 and 1024 pixels");
    if (TTF_Init() != 0) return fail(format("the font library did not start: {}", TTF_GetError()));
    auto impl = std::make_unique<Impl>();
    impl->font = TTF_OpenFont(fontFile.string().c_str(), pixelSize);
    if (!impl->font) return fail(format("the file cannot be opened as a font: {}", TTF_GetError()));
    TTF_SetFontHinting(impl->font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(impl->font, 1);
    impl->fontName = fontFile.filename().string();
    impl->pixelSize = pixelSize;
    impl->largestSide = atlasSide(pixelSize);
    const int side = std::min(impl->largestSide, kFirstSide);
    impl->image = Image(side, side, {1, 1, 1, 0});
    return std::unique_ptr<GlyphAtlas>(new GlyphAtlas(std::move(impl)));
}

GlyphAtlas::GlyphAtlas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::Impl::reserve(int width, int height, int& x, int& y) {
    const int rowHeight = TTF_FontHeight(font) + kPadding;
    // A glyph wider than the picture, or no room below the last row: the picture doubles, as
    // long as it may.
    while (width + 2 * kPadding > image.width() && grow()) {
    }
    // With a side of 256, a cursor at 240 and a glyph 20 wide, 240 + 20 + 1 = 261 does not fit, so
    // the glyph starts the next row at x = 1.
    if (cursorX + width + kPadding > image.width()) {
        cursorX = kPadding;
        cursorY += rowHeight;
    }
    while (cursorY + height + kPadding > image.height() && grow()) {
    }
    if (width + 2 * kPadding > image.width() || cursorY + height + kPadding > image.height()) {
        // Logged once per atlas; later failures are silent.
        if (!reportedFull)
            Log::error(
                format("Font {} at {} px: the glyph atlas of {} px is full; further characters are left out",
                       fontName, pixelSize, image.width()));
        reportedFull = true;
        return false;
    }
    x = cursorX;
    y = cursorY;
    cursorX += width + kPadding;
    return true;
}

Glyph GlyphAtlas::Impl::rasterise(char32_t codepoint) {
    Glyph g;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, Uint32(codepoint), &minX, &maxX, &minY, &maxY, &advance) != 0) return g;
    g.advance = float(advance);
    // The picture starts at the pen, or left of it for glyphs that reach back.
    g.offsetX = float(std::min(0, minX));
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, Uint32(codepoint), SDL_Color{255, 255, 255, 255});
    if (!surface) return g; // a blank glyph such as a space draws nothing but still advances
    Image picture = pictureOf(surface);
    SDL_FreeSurface(surface);
    // Without room the glyph keeps its advance and is cached with inAtlas false, so the text keeps
    // its spacing and the character is not tried again.
    if (picture.empty() || !reserve(picture.width(), picture.height(), g.x, g.y)) return g;
    image.blit(picture, g.x, g.y);
    g.width = picture.width();
    g.height = picture.height();
    g.inAtlas = true;
    changed = true;
    return g;
}

const Glyph& GlyphAtlas::glyph(char32_t codepoint) {
    auto found = impl_->glyphs.find(codepoint);
    if (found != impl_->glyphs.end()) return found->second;
    char32_t drawn = codepoint;
    // The substitute is stored under the character asked for, so the font is searched once per
    // missing character.
    if (!TTF_GlyphIsProvided32(impl_->font, Uint32(codepoint)))
        drawn = TTF_GlyphIsProvided32(impl_->font, 0xFFFD) ? char32_t(0xFFFD) : U'?';
    return impl_->glyphs.emplace(codepoint, impl_->rasterise(drawn)).first->second;
}

float GlyphAtlas::kerning(char32_t previous, char32_t next) {
    return float(TTF_GetFontKerningSizeGlyphs32(impl_->font, Uint32(previous), Uint32(next)));
}

// Advances of 10 and 12 with a kerning of -1 give 21; empty text gives 0.
float GlyphAtlas::measure(std::u32string_view text) {
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0) width += kerning(text[i - 1], text[i]);
        width += glyph(text[i]).advance;
    }
    return width;
}

int GlyphAtlas::pixelSize() const {
    return impl_->pixelSize;
}
int GlyphAtlas::lineHeight() const {
    return TTF_FontHeight(impl_->font);
}
int GlyphAtlas::ascent() const {
    return TTF_FontAscent(impl_->font);
}
const Image& GlyphAtlas::image() const {
    return impl_->image;
}
bool GlyphAtlas::changed() const {
    return impl_->changed;
}
void GlyphAtlas::markTaken() {
    impl_->changed = false;
}

} // namespace rd
