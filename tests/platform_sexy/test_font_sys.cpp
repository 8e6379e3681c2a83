/*
 * Checks fonts made from installed typefaces: which file is chosen, how text is measured and where
 * its pixels land. Exact sizes depend on the installed face, so most checks use ranges, or compare
 * the font with itself, such as a string's width with the sum of its characters. The drawing tests
 * render into a memory image, then take the bounds of the visible pixels or compare images pixel
 * by pixel. DejaVu Sans has to be installed for the first test to pass.
 */
#include "platform/sexy/font/SysFont.h"
#include "platform/sexy/graphics/Graphics.h"

#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace Sexy::test {
namespace {

using namespace tarvo::test;

// The edges start beyond any image, so the first visible pixel replaces them all. Right and bottom
// are inclusive. For an empty image the edges mean nothing, so check count first.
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

    // A face that is not installed must still give a loaded font, backed by some substitute file.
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
    // Each character is measured after the one before it, with 0 standing for no predecessor; the
    // sum must equal the width of the whole string, kerning included.
    for (wchar_t c : std::wstring(L"Hello, мир")) {
        sum += font.CharWidthKern(c, prev);
        prev = c;
    }
    EXPECT_EQ(width, sum);
    std::unique_ptr<Font> copy(font.Duplicate());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->StringWidth(L"Hello"), font.StringWidth(L"Hello"));
}

// Text typed out is drawn in two parts, the second after the measured width of the first;
// edit boxes place their cursor by the same measure.
TEST(SysFont, MeasuresAsItDrawsAndDrawsInPartsAsWhole) {
    SysFont font("DejaVu Sans", 11);
    ASSERT_TRUE(font.IsLoaded());
    // The texts contain pairs that commonly kern, such as AV and To, since a part drawn without
    // its kerning would be shifted there.
    for (const std::wstring text :
         {L"AVATAR Tokyo", L"Hello, \x043C\x0438\x0440", L"fjord off", L"Wavy AT"}) {
        int sum = 0;
        wchar_t prev = 0;
        for (wchar_t c : text) {
            sum += font.CharWidthKern(c, prev);
            prev = c;
        }
        EXPECT_EQ(font.StringWidth(text), sum);

        const Rect clip(0, 0, 160, 30);
        auto whole = make_image(160, 30);
        Graphics w(whole.get());
        font.DrawString(&w, 3, 20, text, Color::White, clip);
        // Cuts run from 1 to one short of the length, so neither part is empty and head.back() and
        // rest[0] exist.
        for (std::size_t cut = 1; cut < text.size(); ++cut) {
            const std::wstring head = text.substr(0, cut), rest = text.substr(cut);
            auto parts = make_image(160, 30);
            Graphics p(parts.get());
            font.DrawString(&p, 3, 20, head, Color::White, clip);
            // The width of the head does not include the kerning between the two parts.
            // Subtracting the plain width of the first remaining character from its kerned width
            // leaves just that kerning, and without it the second part could land beside its
            // place.
            const int x = 3 + font.StringWidth(head) + font.CharWidthKern(rest[0], head.back()) -
                          font.CharWidth(rest[0]);
            font.DrawString(&p, x, 20, rest, Color::White, clip);
            const auto a = bits_of(*parts), b = bits_of(*whole);
            // Adds up 1 for each pair of pixels that differ, so a failure reports how many do.
            EXPECT_EQ(std::inner_product(a.begin(), a.end(), b.begin(), 0, std::plus<>(),
                                         std::not_equal_to<>()),
                      0)
                << "pixels differ drawn cut after " << cut;
        }
    }
}

TEST(SysFont, GlyphsTallerThanTheAscentSitOnTheBaseline) {
    SysFont font("DejaVu Sans", 8);
    ASSERT_TRUE(font.IsLoaded());
    // A short I, and with the breve of the short I and the ring of A reaching above the ascent.
    for (const wchar_t* text : {L"\x0418", L"\x0419", L"\x00C5", L"\x0418\x0419"}) {
        auto image = make_image(40, 30);
        Graphics g(image.get());
        font.DrawString(&g, 5, 20, text, Color::White, Rect(0, 0, 40, 30));
        const Bounds b = drawn_bounds(*image);
        ASSERT_GT(b.count, 0);
        // The baseline is at y 20 and the letters stand on it, so their last row is 19. A tall
        // glyph that was pushed down to fit under the ascent would end lower; the plain letter in
        // the first text shows the normal case.
        EXPECT_EQ(b.bottom, 19) << "on the baseline: " << int(text[0]);
    }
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
    // The top of the line is the baseline less the ascent; nothing in "Hello" may reach above it.
    EXPECT_GE(b.top, 20 - font.GetAscent());
    EXPECT_LE(b.bottom, 20); // no descenders in "Hello"
    EXPECT_LE(b.bottom, 20 - font.GetAscent() + font.GetHeight());
    // The mask takes green and blue; alpha and red may vary at the smoothed edges.
    for (std::uint32_t p : bits_of(*image))
        EXPECT_EQ(p & 0x0000FFFF, 0u); // red only

    auto clipped = make_image(80, 30);
    Graphics c(clipped.get());
    // The clip is 15 columns wide from 0, so column 14 is the last that may hold a pixel, while
    // the start at 5 leaves some of the text visible.
    font.DrawString(&c, 5, 20, L"Hello", Color::White, Rect(0, 0, 15, 30));
    const Bounds cb = drawn_bounds(*clipped);
    EXPECT_GT(cb.count, 0);
    EXPECT_LE(cb.right, 14);
}

} // namespace
} // namespace Sexy::test
