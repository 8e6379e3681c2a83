// The string and image spots' measures and drawing.
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/gui/ImageSpot.h"
#include "popcap/gui/StringSpot.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tarvo::popcap;
using tarvo::math::Point2;
using tarvo::test::alpha;
using tarvo::test::pixel;

// Characters 6 wide, lines 16 high; a string is drawn as a filled box of its width, inside the
// clip rectangle it is given.
class BoxFont : public Sexy::Font {
public:
    explicit BoxFont(int char_width = 6) : m_char_width(char_width) {
        m_height = 16;
        m_ascent = 12;
    }
    int CharWidthKern(wchar_t, wchar_t) override { return m_char_width; }
    void DrawString(Sexy::Graphics* g, int x, int y, const std::wstring& text,
                    const Sexy::Color& color, const Sexy::Rect& clip) override {
        ++draws;
        // The clip and the colour are set on a copy, so the caller's Graphics keeps its own state.
        Sexy::Graphics copy(*g);
        copy.ClipRect(clip);
        copy.SetColor(color);
        // y is the baseline, so the box starts 12 pixels above it.
        copy.FillRect(x, y - m_ascent, StringWidth(text), m_height);
    }
    int m_char_width;
    int draws = 0;
};

// The columns with drawn pixels in row y.
std::pair<int, int> drawn_columns(Sexy::MemoryImage& image, int y) {
    // Both ends are inclusive, and a row without drawn pixels gives -1, -1.
    int left = -1, right = -1;
    for (int x = 0; x < image.GetWidth(); ++x)
        if (alpha(pixel(image, x, y)) != 0) {
            if (left < 0)
                left = x;
            right = x;
        }
    return {left, right};
}

TEST(StringSpot, MeasuresWithMarginsAndCutsToItsWidth) {
    BoxFont font;
    StringSpot spot;
    EXPECT_EQ(spot.text_size(), Point2<int>(0, 0));
    spot.set_text(L"ab");
    EXPECT_EQ(spot.text_size(), Point2<int>(0, 0)) << "no font: nothing measured";
    spot.set_font(&font);
    EXPECT_EQ(spot.text_size(), Point2<int>(32, 16)) << "width 12 plus 10 on each side";

    spot.set_position({50, 0});
    spot.set_size({20, 5});
    spot.set_color(Sexy::Color(255, 0, 0, 255));
    auto screen = tarvo::test::make_image(100, 20);
    Sexy::Graphics g(screen.get());
    spot.draw(&g);
    // The spot covers columns 50 to 69 and the text starts after the margin, at 60. Its 12 pixels
    // would reach 71, so the last two are cut off; with a width of 40 they fit.
    EXPECT_EQ(drawn_columns(*screen, 10), std::make_pair(60, 69)) << "the left 20 pixels only";
    spot.set_size({40, 5});
    screen = tarvo::test::make_image(100, 20);
    Sexy::Graphics wide(screen.get());
    spot.draw(&wide);
    EXPECT_EQ(drawn_columns(*screen, 10), std::make_pair(60, 71)) << "the whole text, uncut";
    spot.set_size({20, 5});
    // The screen still holds the drawing made at size 40 by 5, and row 15 lies below that height.
    EXPECT_EQ(alpha(pixel(*screen, 60, 15)), 255) << "the spot's height is not used";

    screen = tarvo::test::make_image(100, 20);
    Sexy::Graphics centred(screen.get());
    spot.set_centered();
    spot.draw(&centred);
    // Half the width of 20 moves the spot to 40, so it covers columns 40 to 59 and the text starts
    // at 50.
    EXPECT_EQ(drawn_columns(*screen, 10), std::make_pair(50, 59)) << "10 pixels left of it";
    // Three draws with different sizes and places have cost one call to the font, since the spot
    // keeps its rendering. Setting a colour drops it, even an equal one; the angle is applied to
    // the kept picture.
    EXPECT_EQ(font.draws, 1) << "rendered once";
    spot.set_color(Sexy::Color(255, 0, 0, 255));
    spot.draw(&centred);
    EXPECT_EQ(font.draws, 2) << "the same colour still renders anew";
    spot.set_angle(0.5f);
    spot.draw(&centred);
    EXPECT_EQ(font.draws, 2) << "turning keeps the rendering";
}

TEST(ImageSpot, ScaledAroundItsCentreAndSourceRectangle) {
    auto picture = tarvo::test::solid_image(100, 60, 0xFFFF0000u);
    ImageSpot spot;
    EXPECT_EQ(spot.image_size().width, 0);
    spot.set_image(picture.get());
    EXPECT_EQ(spot.source_rect().right, 100) << "unset: the whole image";
    spot.set_source_rect(tarvo::math::RectI{5, 6, 7, 8});
    EXPECT_EQ(spot.source_rect().bottom, 8);
    spot.clear_source_rect();
    EXPECT_EQ(spot.source_rect().bottom, 60);

    auto screen = tarvo::test::make_image(200, 100);
    Sexy::Graphics g(screen.get());
    spot.draw(&g);
    EXPECT_EQ(alpha(pixel(*screen, 0, 0)), 0) << "a 0 by 0 spot draws nothing";
    spot.set_rect(tarvo::math::RectI{10, 10, 110, 70});
    spot.set_scale(0.5f);
    spot.draw(&g);
    // The rectangle's centre is 60, 40 and the scaled picture is 50 by 30. It therefore covers
    // columns 35 to 84 and rows 25 to 54, and the checks below sit on either side of the first and
    // last rows.
    EXPECT_EQ(drawn_columns(*screen, 40), std::make_pair(35, 84));
    EXPECT_EQ(alpha(pixel(*screen, 40, 24)), 0);
    EXPECT_EQ(alpha(pixel(*screen, 40, 25)), 255);
    EXPECT_EQ(alpha(pixel(*screen, 40, 54)), 255);
    EXPECT_EQ(alpha(pixel(*screen, 40, 55)), 0);
}

} // namespace
