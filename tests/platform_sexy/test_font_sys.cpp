#include "platform/sexy/font/SysFont.h"
#include "platform/sexy/graphics/Graphics.h"

#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

namespace Sexy::test {
namespace {

using namespace tarvo::test;

struct Bounds {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int count = 0;
};

// Where the image has pixels that are not fully transparent.
Bounds drawn_bounds(MemoryImage& image) {
    Bounds b;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (alpha(pixel(image, x, y)) != 0) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
                ++b.count;
            }
    return b;
}

TEST(SysFont, InstalledFaceAndFallback) {
    SysFont dejavu("DejaVu Sans", 12);
    ASSERT_TRUE(dejavu.IsLoaded());
    EXPECT_NE(dejavu.GetFontFile().find("DejaVuSans"), std::string::npos) << dejavu.GetFontFile();
    // 12 points at 96 pixels per inch: 16 pixels to the em.
    EXPECT_GE(dejavu.GetHeight(), 16);
    EXPECT_LE(dejavu.GetHeight(), 22);
    EXPECT_GT(dejavu.GetAscent(), 10);
    EXPECT_LT(dejavu.GetAscent(), dejavu.GetHeight());
    EXPECT_GE(dejavu.GetLineSpacing(), dejavu.GetHeight());

    SysFont missing("SansSerif", 14, 0, false, false, false);
    ASSERT_TRUE(missing.IsLoaded());
    EXPECT_FALSE(missing.GetFontFile().empty());

    SysFont bold("DejaVu Sans", 12, 0, true);
    ASSERT_TRUE(bold.IsLoaded());
    EXPECT_GT(bold.StringWidth(L"Hello"), dejavu.StringWidth(L"Hello"));
}

TEST(SysFont, WidthsOfStringsAndCharacters) {
    SysFont font("DejaVu Sans", 12);
    ASSERT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.StringWidth(L""), 0);
    EXPECT_GT(font.CharWidth(L'W'), font.CharWidth(L'i'));
    const int width = font.StringWidth(L"Hello, мир");
    int sum = 0;
    wchar_t prev = 0;
    for (wchar_t c : std::wstring(L"Hello, мир")) {
        sum += font.CharWidthKern(c, prev);
        prev = c;
    }
    EXPECT_NEAR(width, sum, 2);
    std::unique_ptr<Font> copy(font.Duplicate());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->StringWidth(L"Hello"), font.StringWidth(L"Hello"));
}

TEST(SysFont, DrawsTintedTextFromTheBaselineInsideTheClip) {
    SysFont font("DejaVu Sans", 12);
    ASSERT_TRUE(font.IsLoaded());
    auto image = make_image(80, 30);
    Graphics g(image.get());
    g.SetFont(&font);
    g.SetColor(Color(255, 0, 0));
    g.DrawString(L"Hello", 5, 20);
    const Bounds b = drawn_bounds(*image);
    ASSERT_GT(b.count, 20);
    EXPECT_GE(b.left, 5);
    EXPECT_LE(b.right, 5 + font.StringWidth(L"Hello"));
    EXPECT_GE(b.top, 20 - font.GetAscent());
    EXPECT_LE(b.bottom, 20); // no descenders in "Hello"
    EXPECT_LE(b.bottom, 20 - font.GetAscent() + font.GetHeight());
    for (std::uint32_t p : bits_of(*image))
        EXPECT_EQ(p & 0x0000FFFF, 0u); // red only

    auto clipped = make_image(80, 30);
    Graphics c(clipped.get());
    font.DrawString(&c, 5, 20, L"Hello", Color::White, Rect(0, 0, 15, 30));
    const Bounds cb = drawn_bounds(*clipped);
    EXPECT_GT(cb.count, 0);
    EXPECT_LE(cb.right, 14);
}

} // namespace
} // namespace Sexy::test
