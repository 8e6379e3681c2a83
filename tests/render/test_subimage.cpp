/*
 * Checks that a sub-image serves its parent's pixels: reads and locks add its offset and go on to
 * the parent, and a position outside the image or its parent reads as transparent black.
 */
#include "platform/sexy/graphics/DDImage.h"
#include "platform/sexy/graphics/Graphics.h"
#include "render/ImageLink.h"

#include <gtest/gtest.h>

using namespace Sexy;

namespace {

// Values are y << 8 | x, distinct as long as the width stays within 256.
void fill_pattern(MemoryImage& image, int w, int h) {
    image.Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.GetBits()[y * w + x] = 0xFF000000u | static_cast<std::uint32_t>(y << 8 | x);
    image.BitsChanged();
}

} // namespace

TEST(SubImage, PixelReadsWalkTheParentChain) {
    MemoryImage parent;
    fill_pattern(parent, 200, 100);
    Image middle;
    middle.SetSubImage(&parent, 10, 20, 50, 50);
    Image leaf;
    // (1, 2) in leaf is (6, 8) in middle and (16, 28) in parent.
    leaf.SetSubImage(&middle, 5, 6, 10, 10);
    EXPECT_EQ(middle.get_pixel(3, 4), parent.get_pixel(13, 24));
    EXPECT_EQ(leaf.get_pixel(1, 2).ToInt(), parent.get_pixel(16, 28).ToInt());
    EXPECT_EQ(leaf.GetWidth(), 10);
}

TEST(SubImage, LockMovesTheRectangleIntoTheParent) {
    MemoryImage parent;
    fill_pattern(parent, 200, 10);
    Image sub;
    sub.SetSubImage(&parent, 100, 0, 20, 10);
    Image::Lock lock(&sub, Rect(5, 5, 2, 2), 1);
    ASSERT_NE(lock.m_pixels, nullptr);
    EXPECT_EQ(lock.m_x, 105);
    EXPECT_EQ(lock.m_y, 5);
    // The pointer is 1105 pixels into the parent, and the pitch is the parent's row of 800 bytes.
    EXPECT_EQ(lock.m_pixels, parent.GetBits() + 5 * 200 + 105);
    EXPECT_EQ(lock.m_pitch, 200 * 4);
}

TEST(SubImage, ReadsOutsideTheImageAnswerTransparentBlack) {
    MemoryImage image;
    fill_pattern(image, 4, 4);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {100000, 3}, {3, -100000}})
        EXPECT_EQ(image.get_pixel(x, y).ToInt(), 0u) << x << "," << y;
    EXPECT_EQ(image.get_pixel(3, 3).ToInt(), 0xFF000303u);
    // Through a sub-image whose rectangle reaches past its parent.
    Image sub;
    sub.SetSubImage(&image, 2, 2, 4, 4);
    // (3, 3) is inside the sub-image but lands on (5, 5), outside the 4 x 4 parent.
    EXPECT_EQ(sub.get_pixel(3, 3).ToInt(), 0u);
    EXPECT_EQ(sub.get_pixel(1, 1).ToInt(), 0xFF000303u);
}
