/*
 * Loads a picture file through stb_image and hands back its pixels as an Image, copying them so
 * that the decoder's buffer can be released before returning.
 */
#include "platform/ui/PictureFile.h"

#include "platform/core/Format.h"

#include <cstring>

// The decoder is compiled here, with its functions kept private to this file.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace rd {

std::optional<Image> PictureFile::read(const std::filesystem::path& path, std::string* error) {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds, so the copy below can count on
    // four bytes per pixel; channels receives the file's own count and goes unread.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        if (error) *error = format("cannot read the picture {}: {}", path.string(), stbi_failure_reason());
        return std::nullopt;
    }
    Image image(width, height);
    std::memcpy(image.pixels().data(), pixels, std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(pixels);
    return image;
}

} // namespace rd
