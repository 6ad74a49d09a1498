/*
 * Decodes a PNG through stb_image into the decoder's own buffer, copies that into an Image and
 * frees the buffer.
 */
#include "platform/render/PngReader.h"

#include <cstring>

// The PNG decoder is compiled here, with its functions kept private to this file.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace rd {

std::optional<Image> PngReader::read(const std::filesystem::path& file, std::string* error) {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the copy below can count on four bytes
    // a pixel.
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        if (error)
            *error = file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return std::nullopt;
    }
    Image image(width, height);
    // The cast comes first so that the product is worked out in std::size_t rather than int.
    std::memcpy(image.pixels().data(), data, static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return image;
}

} // namespace rd
