/*
 * Finds the DejaVu font files and keeps one glyph atlas per style and whole pixel size, each with
 * a texture made on request. atlas() opens an atlas or returns the kept one, texture() creates its
 * texture, and uploadChanged() sends the pictures that changed since they were last taken. A style
 * and size that failed is remembered and not tried again. The renderer must outlive the library,
 * because the destructor destroys the textures through it.
 */
#include "platform/render/FontLibrary.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rd {

FontLibrary::FontLibrary(Renderer& renderer) : renderer_(renderer) {}

FontLibrary::~FontLibrary() {
    for (auto& [key, entry] : atlases_)
        if (entry.texture) renderer_.destroyTexture(entry.texture);
}

std::optional<std::filesystem::path> FontLibrary::findFont(FontStyle style) {
    const char* file = style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::vector<std::filesystem::path> folders;
    if (const char* own = std::getenv("RAILDRIVE_FONT_DIR"); own && *own) folders.emplace_back(own);
    for (const char* folder : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                               "/usr/share/fonts/TTF", "/usr/local/share/fonts"})
        folders.emplace_back(folder);
    for (const auto& folder : folders) {
        std::error_code ec;
        // The error_code overload makes a folder that cannot be looked into count as not having
        // the font, instead of throwing.
        if (std::filesystem::is_regular_file(folder / file, ec)) return folder / file;
    }
    return std::nullopt;
}

GlyphAtlas* FontLibrary::atlas(FontStyle style, float pixelSize) {
    // Rounding before the lookup lets close sizes share an atlas: 15.6 and 16.2 both become 16,
    // while 2 is raised to 4.
    const int size = std::clamp(int(std::lround(pixelSize)), 4, 400);
    const auto key = std::make_pair(style, size);
    if (auto found = atlases_.find(key); found != atlases_.end()) return found->second.atlas.get();
    if (failed_.contains(key)) return nullptr;
    const char* styleName = style == FontStyle::Bold ? "bold" : "regular";
    auto path = findFont(style);
    std::string error;
    auto opened = path ? GlyphAtlas::open(*path, size, &error) : nullptr;
    if (!opened) {
        failed_.insert(key);
        Log::error(
            path ? error
                 : format("Fonts: the {} DejaVu Sans font is not installed (package fonts-dejavu-core); "
                          "text at {} px is not drawn",
                          styleName, size));
        return nullptr;
    }
    return atlases_.emplace(key, Entry{std::move(opened), {}}).first->second.atlas.get();
}

TextureHandle FontLibrary::texture(GlyphAtlas& atlas) {
    for (auto& [key, entry] : atlases_) {
        if (entry.atlas.get() != &atlas) continue;
        if (!entry.texture) {
            entry.texture = renderer_.createTexture(atlas.image(), TextureFilter::Pixelated);
            // createTexture() has just been given the whole picture, so uploadChanged() need not
            // send it again.
            atlas.markTaken();
        }
        return entry.texture;
    }
    return {};
}

void FontLibrary::uploadChanged() {
    for (auto& [key, entry] : atlases_) {
        // An atlas without a texture is passed over; texture() sends its full picture when it
        // makes one.
        if (!entry.texture || !entry.atlas->changed()) continue;
        renderer_.updateTexture(entry.texture, entry.atlas->image());
        entry.atlas->markTaken();
    }
}

} // namespace rd
