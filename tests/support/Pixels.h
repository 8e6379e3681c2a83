#pragma once
// Small memory images for pixel tests.
#include "platform/sexy/graphics/MemoryImage.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tarvo::test {

// An image of the given pixels (row by row; the rest stay as Create leaves them).
inline std::unique_ptr<Sexy::MemoryImage>
make_image(int width, int height, std::initializer_list<std::uint32_t> pixels = {}) {
    auto image = std::make_unique<Sexy::MemoryImage>();
    image->Create(width, height);
    std::size_t i = 0;
    for (std::uint32_t p : pixels)
        image->GetBits()[i++] = p;
    image->BitsChanged();
    return image;
}

// An image whose pixel at (x, y) is pixel(x, y).
template <class Pixel>
std::unique_ptr<Sexy::MemoryImage> painted_image(int width, int height, const Pixel& pixel) {
    auto image = std::make_unique<Sexy::MemoryImage>();
    image->Create(width, height);
    std::uint32_t* bits = image->GetBits();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bits[y * width + x] = pixel(x, y);
    image->BitsChanged();
    return image;
}

// Filled after BitsChanged: the image's derived data is not refreshed for the fill.
inline std::unique_ptr<Sexy::MemoryImage> filled_image(int width, int height, std::uint32_t argb) {
    auto image = make_image(width, height);
    std::fill_n(image->GetBits(), width * height, argb);
    return image;
}

// Filled, then marked changed (the display tests upload it).
inline std::unique_ptr<Sexy::MemoryImage> solid_image(int w, int h, std::uint32_t argb) {
    auto img = std::make_unique<Sexy::MemoryImage>();
    img->Create(w, h);
    std::fill_n(img->GetBits(), w * h, argb);
    img->BitsChanged();
    return img;
}

inline std::uint32_t pixel(Sexy::MemoryImage& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x];
}

inline std::vector<std::uint32_t> bits_of(Sexy::MemoryImage& image) {
    return std::vector<std::uint32_t>(image.GetBits(),
                                      image.GetBits() + image.GetWidth() * image.GetHeight());
}

inline int alpha(std::uint32_t argb) {
    return static_cast<int>(argb >> 24);
}

} // namespace tarvo::test
