// Contours of a small disc: hard, smooth and one-wave, with alphas at chosen pixels; the three
// pictures are kept as PNG files in the test's build folder for a look. Contour parameters and
// vectors from the common skin.
#include "logic/scene/ObjContours.h"

#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/CommonSkinHome.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::gui;

// A 7 x 7 picture holding an opaque disc of radius 2 around (3, 3).
Sexy::MemoryImage disc() {
    Sexy::MemoryImage image;
    image.Create(7, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if ((x - 3) * (x - 3) + (y - 3) * (y - 3) <= 4)
                image.GetBits()[x + y * 7] = 0xFF808080u;
    return image;
}

int alpha(const ContourImagePtr& image, int x, int y) {
    return int(image->GetBits()[x + y * image->GetWidth()] >> 24);
}

void keep_png(const ContourImagePtr& image, const std::string& name) {
    ImageLib::Image copy(image->GetWidth(), image->GetHeight(), image->GetBits());
    EXPECT_TRUE(ImageLib::WritePNGImage(output_path(name), &copy)) << name;
}

class Contours : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }

    CommonSkinHome skin_home{
        "<?xml version=\"1.0\"?><menu><game visible_pixel_alpha=\"128\"/>"
        "<contour color=\"10;20;30\" width=\"4\" alpha_0=\"255\" alpha_1=\"0\" "
        "smooth=\"false\"/><half color=\"1;2;3\"/><vec pair=\"3;4\"/></menu>"};
    Sexy::MemoryImage picture = disc();
    const math::RectI whole{0, 0, 7, 7};
};

TEST_F(Contours, HardEdged) {
    ContourParams params;
    ASSERT_TRUE(params.read("menu/contour", false));
    EXPECT_EQ(params.color, Sexy::Color(10, 20, 30, 255));
    EXPECT_EQ(params.width, 4u);
    EXPECT_FALSE(params.smooth);
    ContourImagePtr c = create_contour(&picture, whole, 0, params);
    keep_png(c, "contour_hard.png");
    ASSERT_EQ(c->GetWidth(), 15);
    ASSERT_EQ(c->GetHeight(), 15);
    // Along the row of the disc's centre, right of its edge pixel (5, 3) -> output (9, 7).
    EXPECT_EQ(alpha(c, 9, 7), 0);    // the picture itself is not drawn
    EXPECT_EQ(alpha(c, 10, 7), 191); // distance 1: 255 - 255 / 4
    EXPECT_EQ(alpha(c, 11, 7), 127); // distance 2, past the image's edge
    EXPECT_EQ(alpha(c, 12, 7), 63);
    EXPECT_EQ(c->GetBits()[13 + 7 * 15], 0x000A141Eu); // distance 4: written with alpha 0
    EXPECT_EQ(c->GetBits()[14 + 7 * 15], 0u);          // beyond the width: untouched
    EXPECT_EQ(alpha(c, 4, 4), 74);                     // source (0, 0), 2.83 from (2, 2)
    EXPECT_EQ(c->GetBits()[10 + 7 * 15] & 0xFFFFFF, 0x0A141Eu);
    EXPECT_EQ(log_text(), "");
}

TEST_F(Contours, SmoothForASmallPicture) {
    // 7 x 7 x 3 x 3 is far below the one-wave limit.
    ContourImagePtr c = create_contour(&picture, whole, 0, Sexy::Color(255, 0, 0), 3, 255, 0, true);
    keep_png(c, "contour_smooth.png");
    ASSERT_EQ(c->GetWidth(), 13);
    EXPECT_EQ(alpha(c, 6, 6), 0);    // the disc's centre
    EXPECT_EQ(alpha(c, 9, 6), 255);  // next to the picture: alpha_0
    EXPECT_EQ(alpha(c, 10, 6), 127); // weighted distance 2: halfway
    EXPECT_EQ(alpha(c, 11, 6), 0);   // at the width: alpha_1
    EXPECT_EQ(c->GetBits()[12 + 6 * 13], 0u);
    EXPECT_EQ(alpha(c, 8, 8), 202); // source (5, 5), sqrt 2 from (4, 4)
    EXPECT_EQ(log_text(), "");
}

TEST_F(Contours, OneWaveFallsByAStepPerPixel) {
    ContourImagePtr c =
        create_contour_smooth_one_wave(&picture, whole, 0, Sexy::Color(0, 0, 255), 3, 255, 0);
    keep_png(c, "contour_one_wave.png");
    ASSERT_EQ(c->GetWidth(), 13);
    // Steps of 255 / 3 from the picture's own alpha; the picture's pixels stay clear.
    EXPECT_EQ(c->GetBits()[8 + 6 * 13], 0x000000FFu);
    EXPECT_EQ(alpha(c, 9, 6), 255);
    EXPECT_EQ(alpha(c, 10, 6), 170);
    EXPECT_EQ(alpha(c, 11, 6), 85);
    EXPECT_EQ(c->GetBits()[12 + 6 * 13], 0u);
    EXPECT_EQ(log_text(), "");
}

TEST_F(Contours, LargePicturesTakeTheOneWavePath) {
    Sexy::MemoryImage big;
    big.Create(400, 400);
    big.GetBits()[200 + 200 * 400] = 0xFF000000u;
    const math::RectI all{0, 0, 400, 400};
    ContourImagePtr chosen = create_contour(&big, all, 0, Sexy::Color(1, 1, 1), 3, 255, 0, true);
    ContourImagePtr one_wave =
        create_contour_smooth_one_wave(&big, all, 0, Sexy::Color(1, 1, 1), 3, 255, 0);
    EXPECT_EQ(chosen->bits_held(), one_wave->bits_held());
    // Two pixels from the picture: 170 by steps of 85 (the smooth form would give 127).
    EXPECT_EQ(alpha(chosen, 203 + 2, 203), 170);
}

TEST_F(Contours, EmptyAndMissingPictures) {
    Sexy::MemoryImage clear;
    clear.Create(5, 4);
    for (bool smooth : {false, true}) {
        ContourImagePtr c = create_contour(&clear, math::RectI{0, 0, 5, 4}, 0, Sexy::Color(1, 1, 1),
                                           2, 255, 0, smooth);
        ASSERT_EQ(c->GetWidth(), 9);
        ASSERT_EQ(c->GetHeight(), 8);
        for (std::uint32_t p : c->bits_held())
            ASSERT_EQ(p, 0u);
    }
    ContourImagePtr none =
        create_contour_smooth_one_wave(nullptr, whole, 0, Sexy::Color(1, 1, 1), 3, 255, 0);
    EXPECT_EQ(none->GetWidth(), 13);
    EXPECT_NE(log_text().find("EXPECT: image_actual"), std::string::npos);
}

TEST_F(Contours, UnscaledAlphas) {
    Sexy::MemoryImage one;
    one.Create(1, 1);
    one.GetBits()[0] = 0x65000000u; // 101
    EXPECT_FLOAT_EQ(pixel_alpha_orig(one, 0, 0, 0), 101);
    EXPECT_FLOAT_EQ(pixel_alpha_orig(one, 0, 0, 1), 50.5f);
    EXPECT_EQ(pixel_alpha_orig_i(one, 0, 0, 1), 51);
    EXPECT_FLOAT_EQ(pixel_alpha_orig(one, 0, 0, -0.75f), 255);
    EXPECT_EQ(log_text(), "");
    pixel_alpha_orig(one, 0, 0, -2);
    EXPECT_NE(log_text().find("EXPECT: image_alpha_k + 1 > 0"), std::string::npos);
}

TEST_F(Contours, ParamsAndVectorsFromTheCommonSkin) {
    ContourParams params;
    params.width = 9;
    EXPECT_FALSE(params.read("menu/half", false)); // "color" without "width"
    EXPECT_EQ(params.width, 9u);
    EXPECT_TRUE(params.read("menu/half", true));
    EXPECT_EQ(params.color, Sexy::Color(1, 2, 3, 255));
    EXPECT_EQ(params.width, 3u);
    EXPECT_EQ(params.alpha_0, 255u);
    EXPECT_EQ(params.alpha_1, 255u);
    EXPECT_TRUE(params.smooth);

    const math::Vector2<int> v = skin_common_vector2i("menu/vec", "pair");
    EXPECT_EQ(v.x, 3);
    EXPECT_EQ(v.y, 4);
    EXPECT_EQ(log_text(), "");
    skin_common_vector2f("menu/vec", "none");
    EXPECT_NE(log_text().find("EXPECT: Empty value for Vector2F in skin_common. skin_path = "
                              "menu/vec attr_name = none"),
              std::string::npos);
}

} // namespace
} // namespace tarvo::test
