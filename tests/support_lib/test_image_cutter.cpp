// Cutting a picture by the regions of a mask: 4-connected areas of one exact colour, their
// order, cropped images, shadows, and pictures and masks that do not match.
#include "support/ImageCutterByMask.h"

#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using ImagePtr = boost::shared_ptr<Sexy::MemoryImage>;
using Cutter = LogFixture;

constexpr std::uint32_t red = 0xFFFF0000u, faint_red = 0x80FF0000u, blue = 0xFF0000FFu,
                        black = 0xFF000000u;

// One character a pixel: "A" red, "a" red at half alpha, "B" blue, "." black.
ImagePtr mask_of(const std::vector<std::string>& rows) {
    ImagePtr mask(new Sexy::MemoryImage);
    mask->Create(int(rows[0].size()), int(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            mask->GetBits()[x + y * rows[0].size()] = c == 'A'   ? red
                                                      : c == 'a' ? faint_red
                                                      : c == 'B' ? blue
                                                                 : black;
        }
    return mask;
}

// Every pixel opaque and telling its place: 0xFF00XXYY.
ImagePtr numbered_picture(int width, int height) {
    ImagePtr picture(new Sexy::MemoryImage);
    picture->Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->GetBits()[x + y * width] = 0xFF000000u | std::uint32_t(x << 8 | y);
    return picture;
}

std::uint32_t at(int x, int y) {
    return 0xFF000000u | std::uint32_t(x << 8 | y);
}

std::vector<math::Point2<int>> positions(const ImageCutterByMask& cutter) {
    std::vector<math::Point2<int>> out;
    for (const auto& piece : cutter.pieces())
        out.push_back(piece.position);
    return out;
}

TEST(ImageCutter, OneColourIsOnePieceOfTheWholePicture) {
    const ImagePtr picture = numbered_picture(3, 2);
    const ImageCutterByMask cutter(picture, mask_of({"AAA", "AAA"}), 0);
    ASSERT_EQ(cutter.pieces().size(), 1u);
    const auto& piece = cutter.pieces()[0];
    EXPECT_EQ(piece.position, math::Point2<int>(0, 0));
    EXPECT_EQ(bits_of(*piece.image), bits_of(*picture));
    EXPECT_FALSE(piece.shadow) << "no shadow asked for";
    EXPECT_EQ(piece.color, Sexy::Color(255, 0, 0, 255));
}

TEST(ImageCutter, AreasAreFourConnectedAndComeColumnByColumn) {
    // Same colours meeting only at a corner are separate pieces, as are the two black areas.
    const ImageCutterByMask cutter(numbered_picture(3, 3), mask_of({"AB.", "BA.", "..A"}), 0);
    using P = math::Point2<int>;
    EXPECT_EQ(positions(cutter),
              (std::vector<P>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 2}}));
    const auto& pieces = cutter.pieces();
    EXPECT_EQ(pieces[1].color, Sexy::Color(blue));
    EXPECT_EQ(bits_of(*pieces[2].image), (std::vector<std::uint32_t>{at(0, 2), at(1, 2)}));
    EXPECT_EQ(bits_of(*pieces[5].image), (std::vector<std::uint32_t>{at(2, 0), at(2, 1)}));

    // Colours that differ only in alpha are different areas.
    const ImageCutterByMask alpha(numbered_picture(4, 1), mask_of({"AAaa"}), 0);
    ASSERT_EQ(alpha.pieces().size(), 2u);
    EXPECT_EQ(alpha.pieces()[1].position, math::Point2<int>(2, 0));
    EXPECT_EQ(alpha.pieces()[1].color, Sexy::Color(faint_red));
    EXPECT_EQ(alpha.pieces()[1].image->GetWidth(), 2);
}

TEST(ImageCutter, CroppedToTheBoxWithShadows) {
    ImagePtr picture = numbered_picture(2, 2);
    picture->GetBits()[1 + 2] = 0x80FFFFFFu; // (1, 1) half transparent
    const ImageCutterByMask cutter(picture, mask_of({"AB", "AA"}), 255);
    ASSERT_EQ(cutter.pieces().size(), 2u);
    const auto& l = cutter.pieces()[0];
    // The box's pixel outside the area stays clear.
    EXPECT_EQ(bits_of(*l.image), (std::vector<std::uint32_t>{at(0, 0), 0u, at(0, 1), 0x80FFFFFFu}));
    ASSERT_TRUE(l.shadow);
    EXPECT_EQ(bits_of(*l.shadow),
              (std::vector<std::uint32_t>{0xFE000000u, 0u, 0xFE000000u, 0x7F000000u}));

    const ImageCutterByMask half(picture, mask_of({"AB", "AA"}), 128);
    EXPECT_EQ(bits_of(*half.pieces()[0].shadow)[3], 0x40000000u);
}

TEST_F(Cutter, MismatchedAndMissingPictures) {
    start_logging("[!] =* [*] e=*");
    // A picture 3 x 2 over a mask 2 x 3: cut within the common 2 x 2.
    const ImageCutterByMask cutter(numbered_picture(3, 2), mask_of({"AB", "AB", "BB"}), 0);
    EXPECT_EQ(log_text(), "[] error: EXPECT: m_image->GetHeight() == m_mask->GetHeight() && "
                          "m_image->GetWidth() == m_mask->GetWidth()\n");
    ASSERT_EQ(cutter.pieces().size(), 2u);
    EXPECT_EQ(cutter.pieces()[0].image->GetHeight(), 2);
    EXPECT_EQ(cutter.pieces()[1].image->GetHeight(), 2);
    EXPECT_EQ(cutter.pieces()[1].image->GetWidth(), 1);

    const ImageCutterByMask none(ImagePtr(), mask_of({"A"}), 0);
    EXPECT_TRUE(none.pieces().empty());
    EXPECT_NE(log_text().find("[] error: EXPECT: m_image && m_mask\n"), std::string::npos);
}

TEST(ImageCutter, AreasOverClearPictureGiveNoPiece) {
    ImagePtr picture = numbered_picture(3, 1);
    picture->GetBits()[1] = 0x00FFFFFFu; // the blue area sees nothing
    const ImageCutterByMask cutter(picture, mask_of({"ABA"}), 0);
    EXPECT_EQ(positions(cutter), (std::vector<math::Point2<int>>{{0, 0}, {2, 0}}));

    ImagePtr clear(new Sexy::MemoryImage);
    clear->Create(3, 1);
    EXPECT_TRUE(ImageCutterByMask(clear, mask_of({"ABA"}), 255).pieces().empty());
}

} // namespace
} // namespace tarvo::test
