// The in-level modal screens drawn by the software pipeline into a memory picture.
#include "tests/support/ModalPictures.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <algorithm>
#include <vector>

namespace tarvo::test {

// The fill and the copy both rely on GetBits() holding width * height pixels in one run.
class SoftwareModalPictures : public DemoModalFixture {
protected:
    std::vector<std::uint32_t> draw(popcap::Control& root, int width, int height) override {
        Sexy::MemoryImage image;
        image.Create(width, height);
        // Opaque black gives each pixel the screen leaves alone a known value.
        std::fill_n(image.GetBits(), width * height, 0xFF000000u);
        {
            // The Graphics ends with this block, before the bits are copied; the image outlives
            // it.
            Sexy::Graphics g(&image);
            root.draw_at(&g, 0, 0);
        }
        return std::vector<std::uint32_t>(image.GetBits(), image.GetBits() + width * height);
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(DemoModalPictures, DemoModalPictures, SoftwareModalPictures);
} // namespace tarvo::test
