#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rd {

// An RGBA picture with 8 bits per channel, rows from the top down. Made in code for textures
// and read back from the frame for screenshots.
class Image {
public:
    // Larger pictures are refused (left empty, with a message): no texture could hold them.
    static constexpr int kMostPixelsAcross = 16384;

    Image() = default;
    Image(int width, int height, Color fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    // Reads outside the picture give transparent black; writes outside it are ignored.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color color);
    void fill(Color color);
    void fillRect(int x, int y, int w, int h, Color color);
    // Copies another picture in with its top-left corner at (x, y), clipped to this one.
    void blit(const Image& source, int x, int y);
    void flipRows();

    // Writes a PNG file; on failure returns false and says why in error.
    bool savePng(const std::filesystem::path& path, std::string* error = nullptr) const;

    // A two-colour checker board, cells of the given size in pixels.
    static Image checker(int width, int height, int cell, Color a, Color b);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace rd
