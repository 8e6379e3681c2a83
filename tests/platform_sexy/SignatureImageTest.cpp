// The signature of a frame: the same operations give the same digest, anything a picture
// depends on changes it, each operation's mark bounds the pixels it may touch, and the
// differing marks of two frames bound where the picture changed; a frame that reads its
// destination back has no digest. A graphics limit keeps every clip within it.
#include "platform/sexy/graphics/SignatureImage.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Sexy;

namespace {

struct Frame {
    std::uint64_t digest;
    std::vector<SignatureImage::Mark> marks;
    bool known;
};

Frame draw(const std::function<void(Graphics&)>& frame) {
    SignatureImage signature(64, 48);
    Graphics g(&signature);
    frame(g);
    return {signature.digest(), signature.marks(), signature.known()};
}

} // namespace

TEST(SignatureImage, TheDigestFollowsWhatThePictureDependsOn) {
    MemoryImage sprite;
    sprite.Create(8, 8);
    TriangleVertex triangle[3] = {{10, 10, 0, 0}, {20, 10, 1, 0}, {10, 18.5f, 0, 1}};
    float shift = 0;
    int mode = Graphics::DRAWMODE_NORMAL;
    const auto frame = [&](Graphics& g) {
        g.SetColor(Color(1, 2, 3));
        g.FillRect(0, 0, 64, 48);
        g.SetDrawMode(mode);
        g.DrawImage(&sprite, 4, 4);
        TriangleVertex moved[3] = {triangle[0], triangle[1], triangle[2]};
        for (TriangleVertex& v : moved)
            v.x += shift;
        g.DrawTrianglesTex(&sprite, moved, 1);
    };
    const Frame first = draw(frame);
    EXPECT_TRUE(first.known);
    EXPECT_EQ(draw(frame).digest, first.digest);
    ASSERT_EQ(first.marks.size(), 3u);
    EXPECT_EQ(first.marks[0].bounds, Rect(0, 0, 64, 48));
    EXPECT_EQ(first.marks[1].bounds, Rect(4, 4, 8, 8));
    EXPECT_EQ(first.marks[2].bounds, Rect(9, 9, 13, 12)) << "the triangle's box and a pixel";
    // A quarter of a pixel still moves what is drawn.
    shift = 0.25f;
    const Frame moved = draw(frame);
    EXPECT_NE(moved.digest, first.digest);
    EXPECT_EQ(SignatureImage::changed_area(first.marks, moved.marks, Rect(0, 0, 64, 48)),
              Rect(9, 9, 14, 12))
        << "where the triangle was and is";
    shift = 0;
    mode = Graphics::DRAWMODE_ADDITIVE;
    EXPECT_NE(draw(frame).digest, first.digest);
    mode = Graphics::DRAWMODE_NORMAL;
    sprite.BitsChanged();
    const Frame repainted = draw(frame);
    EXPECT_NE(repainted.digest, first.digest) << "the sprite's pixels changed";
    EXPECT_EQ(SignatureImage::changed_area(first.marks, repainted.marks, Rect(0, 0, 64, 48)),
              Rect(4, 4, 18, 17));
    // Another count of operations: the whole picture.
    const Frame fewer = draw([](Graphics& g) { g.FillRect(0, 0, 64, 48); });
    EXPECT_EQ(SignatureImage::changed_area(first.marks, fewer.marks, Rect(0, 0, 64, 48)),
              Rect(0, 0, 64, 48));
    EXPECT_FALSE(draw([](Graphics& g) { g.GetDestImage()->get_pixel(1, 1); }).known);
}

TEST(Graphics, ALimitHoldsEveryClipOfTheObjectAndItsCopies) {
    MemoryImage image;
    image.Create(16, 16);
    Graphics g(&image);
    g.LimitTo(Rect(4, 4, 8, 8));
    Graphics copy(g);
    copy.ClearClipRect();
    EXPECT_EQ(copy.m_clip_rect, Rect(4, 4, 8, 8));
    copy.Translate(2, 2);
    copy.SetClipRect(0, 0, 16, 16);
    EXPECT_EQ(copy.m_clip_rect, Rect(4, 4, 8, 8));
    copy.SetColor(Color(255, 255, 255));
    copy.FillRect(-2, -2, 16, 16);
    EXPECT_EQ(image.GetBits()[3 * 16 + 3], 0u);
    EXPECT_EQ(image.GetBits()[4 * 16 + 4], 0xFFFFFFFFu);
    EXPECT_EQ(image.GetBits()[12 * 16 + 12], 0u);
}
