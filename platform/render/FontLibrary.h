#pragma once

#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderHandles.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace rd {

class Renderer;

enum class FontStyle { Regular, Bold };

// The interface's fonts (DejaVu Sans, regular and bold) with one glyph atlas per pixel size,
// made on first use and kept, each with its texture on the renderer.
class FontLibrary {
public:
    explicit FontLibrary(Renderer& renderer);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The atlas of a style at a size (rounded to whole pixels, 4 to 400), or nothing when the
    // font cannot be found or opened (said once in the log).
    GlyphAtlas* atlas(FontStyle style, float pixelSize);
    // The atlas's texture, made on first use; its picture is sent by uploadChanged.
    TextureHandle texture(GlyphAtlas& atlas);
    // Sends every atlas picture that gained glyphs to its texture.
    void uploadChanged();

    std::size_t atlasCount() const { return atlases_.size(); }

    // Where the style's font file is on this system.
    static std::optional<std::filesystem::path> findFont(FontStyle style);

private:
    struct Entry {
        std::unique_ptr<GlyphAtlas> atlas;
        TextureHandle texture{};
    };
    Renderer& renderer_;
    std::map<std::pair<FontStyle, int>, Entry> atlases_;
    std::set<std::pair<FontStyle, int>> failed_;
};

} // namespace rd
