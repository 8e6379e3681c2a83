/*
 * Builds MemoryImage objects with known pixels and reads them back as raw 32-bit words, so that a
 * test can compare exact values. Pixels lie row by row without padding.
 */
#pragma once
// Small memory images for pixel tests.
#include "platform/sexy/MemoryImage.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Sexy::test {

// The list fills the image from its first pixel and must hold no more than width * height values.
inline std::unique_ptr<MemoryImage> make_image(int width, int height,
                                               std::initializer_list<std::uint32_t> pixels = {}) {
    auto image = std::make_unique<MemoryImage>();
    image->Create(width, height);
    std::size_t i = 0;
    for (std::uint32_t p : pixels)
        image->GetBits()[i++] = p;
    image->BitsChanged();
    return image;
}

inline std::unique_ptr<MemoryImage> filled_image(int width, int height, std::uint32_t argb) {
    auto image = make_image(width, height);
    std::fill_n(image->GetBits(), width * height, argb);
    return image;
}

inline std::uint32_t pixel(MemoryImage& image, int x, int y) {
    // In an image 4 wide, (1, 2) is word 2 * 4 + 1 = 9.
    return image.GetBits()[y * image.GetWidth() + x];
}

inline std::vector<std::uint32_t> bits_of(MemoryImage& image) {
    return std::vector<std::uint32_t>(image.GetBits(),
                                      image.GetBits() + image.GetWidth() * image.GetHeight());
}

inline int alpha(std::uint32_t argb) {
    return static_cast<int>(argb >> 24);
}

} // namespace Sexy::test
