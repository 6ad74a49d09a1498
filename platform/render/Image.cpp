/*
 * Keeps a picture as one packed byte array, four bytes per pixel with no gap between rows, and
 * draws, copies, flips and saves it. Colours arrive as floats and become bytes in setPixel(), on
 * which fill(), fillRect() and checker() rest, while blit() and flipRows() move whole stretches of
 * bytes. A picture refused by the constructor is 0 by 0, and drawing on it does nothing.
 */
#include "platform/render/Image.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstring>

// The PNG encoder is compiled here, with its functions kept private to this file.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace rd {
namespace {

std::uint8_t toByte(float v) {
    // The cast cuts off the fraction, so adding 0.5 rounds to the nearest step: 0.5 becomes 127.5
    // + 0.5 = 128, and 1.0 becomes 255.5, stored as 255. Clamping first keeps a value such as 1.2
    // within a byte.
    return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

Image::Image(int width, int height, Color fillColor) {
    if (width <= 0 || height <= 0) return;
    if (width > kMostPixelsAcross || height > kMostPixelsAcross) {
        Log::error(
            format("Image: {}x{} pixels is larger than the {} a side may have; the picture is left empty",
                   width, height, kMostPixelsAcross));
        return;
    }
    // Set only once the size is accepted, so that the size and the pixel list agree in a refused
    // picture too.
    width_ = width;
    height_ = height;
    pixels_.resize(std::size_t(width_) * std::size_t(height_) * 4);
    fill(fillColor);
}

Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // In a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

void Image::fill(Color c) {
    fillRect(0, 0, width_, height_, c);
}

void Image::fillRect(int x, int y, int w, int h, Color c) {
    // The rectangle is cut to the picture: x = -5 with w = 10 fills columns 0 to 4. A zero or
    // negative size leaves the loops nothing to do.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
            setPixel(xx, yy, c);
}

// Pixels are replaced, alpha included, without blending.
void Image::blit(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.height_; ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= height_) continue;
        // The source columns that land inside this picture. With x = -3, a source 8 wide and a
        // target 10 wide they run from 3 up to 8, so five pixels go to columns 0 to 4.
        int sx0 = std::max(0, -x), sx1 = std::min(source.width_, width_ - x);
        if (sx1 <= sx0) continue;
        std::memcpy(&pixels_[(std::size_t(ty) * width_ + x + sx0) * 4],
                    &source.pixels_[(std::size_t(sy) * source.width_ + sx0) * 4], std::size_t(sx1 - sx0) * 4);
    }
}

void Image::flipRows() {
    const std::size_t row = std::size_t(width_) * 4;
    std::vector<std::uint8_t> swap(row);
    // Stops at the middle so that no pair is swapped back: of five rows, 0 trades with 4, 1 with
    // 3, and 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* top = &pixels_[std::size_t(y) * row];
        std::uint8_t* bottom = &pixels_[std::size_t(height_ - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
}

bool Image::savePng(const std::filesystem::path& path, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = format("Image {}x{}: cannot write \"{}\": {}", width_, height_, path.string(), why);
        return false;
    };
    if (empty()) return fail("the picture is empty");
    if (path.has_parent_path()) {
        std::error_code ec;
        // The call also returns false when the folder already exists, so the error code decides.
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) return fail("its folder cannot be made (" + ec.message() + ")");
    }
    // Encoded in memory and written in one step, so that a screenshot or an icon is never half a file.
    std::string bytes;
    // The encoder takes a plain function pointer, so the lambda captures nothing and receives the
    // string as its first argument.
    const auto collect = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(collect, &bytes, width_, height_, 4, pixels_.data(), width_ * 4))
        return fail("the encoder failed");
    std::string why;
    if (!writeFileAtomically(path, bytes, why)) return fail(why);
    return true;
}

Image Image::checker(int width, int height, int cell, Color a, Color b) {
    Image out(width, height);
    // A cell of 0 would divide by zero below.
    cell = std::max(1, cell);
    // With cells of 8, pixel (9, 3) lies in cell (1, 0), an odd sum, and gets b; (9, 9) lies in
    // cell (1, 1) and gets a.
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x)
            out.setPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
    return out;
}

} // namespace rd
