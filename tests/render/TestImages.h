#pragma once
// Memory images for the display tests.
#include "platform/sexy/MemoryImage.h"

#include <algorithm>
#include <memory>

namespace tarvo::test {

inline std::unique_ptr<Sexy::MemoryImage> solid_image(int w, int h, std::uint32_t argb) {
    auto img = std::make_unique<Sexy::MemoryImage>();
    img->Create(w, h);
    std::fill_n(img->GetBits(), w * h, argb);
    img->BitsChanged();
    return img;
}

} // namespace tarvo::test
