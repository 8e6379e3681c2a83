// The data folder's spelling, index wrapping, the colour adjustment, mirroring, the frame
// corners and the slide show's cross-fade.
#include "popcap/GuiFunctions.h"
#include "popcap/SlideShow.h"

#include "platform/os/Folders.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace {

using namespace tarvo::game::gui;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string lower(std::string s) {
    for (char& c : s)
        c = char(std::tolower((unsigned char)c));
    return s;
}

// normalize_path edits its argument in place. Taking the path by value gives it a copy to change,
// so table entries and literals can be passed directly.
std::string normalized(std::string path) {
    normalize_path(path);
    return path;
}

TEST(NormalizePath, Table) {
    // Expected paths are lower case, so the current directory is lowered too. The parent keeps its
    // closing slash: "/home/x" gives "/home/".
    const std::string cwd = lower(tarvo::os::current_directory());
    const std::string parent = cwd.substr(0, cwd.rfind('/') + 1);
    // The rows fix these rules: lower case, forward slashes, one closing slash, and ".." removes
    // the name before it. A surplus ".." stays in a relative path ("a/../../x" gives "../x/") but
    // is dropped at a root ("c:/../x" gives "c:/x/"). A path that cancels out becomes "." without
    // a slash, and a leading "." or ".." brings in the current directory.
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"Data", "data/"},
        {"Data/", "data/"},
        {"Data\\Gui\\", "data/gui/"},
        {"a/b/../../c", "c/"},
        {"a/../../x", "../x/"},
        {"C:\\Games\\..\\Data", "c:/data/"},
        {"c:/../x", "c:/x/"},
        {"/../x", "/x/"},
        {"a/..", "."},
        {"./x", cwd + "/./x/"},
        {"../x", parent + "x/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalized(c.in), c.out) << c.in;
}

TEST(DataFolder, IsKeptNormalisedAndPathsAreAppended) {
    set_data_folder("Data");
    EXPECT_EQ(data_folder(), "data/");
    EXPECT_EQ(data_folder_path("common_skin.xml"), "data/common_skin.xml");
    // The folder is reached through free functions and outlasts this test. This spelling
    // normalises to the same "data/" for whatever runs next.
    set_data_folder("Data/");
}

// Each row is index, count, result. A plain % would give -1 for -9 in 4, where 3 is wanted, and -8
// must give 0 and not 4. A count of 0 returns the index unchanged, so there is no division by
// zero.
TEST(WrapIndex, Table) {
    const int cases[][3] = {{-1, 4, 3}, {9, 4, 1}, {5, 0, 5}, {0, 4, 0}, {-8, 4, 0}, {-9, 4, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(wrap_index(c[0], c[1]), c[2]) << c[0] << " in " << c[1];
}

// Runs one ARGB pixel through the adjustment as a 1 x 1 image, with mirroring off, so the result
// depends on the colour parameters alone.
std::uint32_t adjusted_pixel(std::uint32_t pixel, const ColourAdjustmentParameters& p) {
    auto src = tarvo::test::make_image(1, 1, {pixel});
    return adjusted_image(src.get(), p, false)->GetBits()[0];
}

TEST(AdjustedImage, Table) {
    // All of these start from the defaults, which the first row shows to be neutral, and each of
    // the others then departs from them in one respect. A hue of 2 is a full turn, so 2/3 moves
    // the channels round by one place and 4/3 by two.
    ColourAdjustmentParameters neutral, bright, hue_third, hue_two_thirds, hue_full, opaque,
        saturation_off, tint;
    bright.brightness = 1;
    hue_third.hue = 2.0f / 3;
    hue_two_thirds.hue = 4.0f / 3;
    hue_full.hue = 2;
    opaque.alpha = 1;
    saturation_off.saturation = -1;
    tint.colourise = true;
    tint.tint_red = 200;
    // Some worked values: alpha 0x90 doubled is 0x120, limited to 0xFF. Pure blue without
    // saturation is 255 / 3 = 85, or 0x55, in each channel. Grey 0x7F is 127, just under half of
    // 255, so a tint red of 200 comes out as 199, or 0xC7.
    const struct {
        const char* name;
        ColourAdjustmentParameters p;
        std::uint32_t in, out;
    } cases[] = {
        {"neutral", neutral, 0x80112233, 0x80112233},
        {"brightness 1 is white, alpha kept", bright, 0x40102030, 0x40FFFFFF},
        {"hue 2/3: blue into red, red into green, green into blue", hue_third, 0xFF102030,
         0xFF301020},
        {"hue 4/3: green into red, blue into green, red into blue", hue_two_thirds, 0xFF102030,
         0xFF203010},
        {"hue 2 comes back", hue_full, 0xFF102030, 0xFF102030},
        {"alpha doubled and limited", opaque, 0x90000000, 0xFF000000},
        {"saturation -1 is grey", saturation_off, 0xFF0000FF, 0xFF555555},
        {"tint just below mid grey is nearly the tint", tint, 0xFF7F7F7F, 0xFFC70000},
        {"tint at white is white", tint, 0xFFFFFFFF, 0xFFFFFFFF},
        {"tint at black is black", tint, 0xFF000000, 0xFF000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(adjusted_pixel(c.in, c.p), c.out)
            << c.name << std::hex << " got 0x" << adjusted_pixel(c.in, c.p);
}

// The last argument decides whether the mirror flags count. With it false, parameters that only
// mirror are neutral and the pixels keep their order; with it true, the two pixels change places.
TEST(AdjustedImage, MirrorsOnlyWhenAskedAndNeutralityMayIgnoreThem) {
    auto src = tarvo::test::make_image(2, 1, {1, 2});
    ColourAdjustmentParameters p;
    p.mirror_x = true;
    EXPECT_TRUE(is_neutral_adjustment(p, false));
    EXPECT_FALSE(is_neutral_adjustment(p, true));
    EXPECT_EQ(adjusted_image(src.get(), p, true)->GetBits()[0], 2u);
    EXPECT_EQ(adjusted_image(src.get(), p, false)->GetBits()[0], 1u);
}

TEST(FlipImage, TwiceRestoresAndNoFlagsTouchNothing) {
    auto image = tarvo::test::make_image(3, 2, {1, 2, 3, 4, 5, 6});
    // flip_image works on the image itself, so the original pixels have to be copied before the
    // first flip.
    const std::vector<std::uint32_t> original = image->bits_held();
    flip_image(image.get(), true, false);
    EXPECT_EQ(image->bits_held(), (std::vector<std::uint32_t>{3, 2, 1, 6, 5, 4}));
    flip_image(image.get(), true, false);
    EXPECT_EQ(image->bits_held(), original);
    flip_image(image.get(), false, true);
    EXPECT_EQ(image->bits_held(), (std::vector<std::uint32_t>{4, 5, 6, 1, 2, 3}));
    flip_image(image.get(), false, true);
    // The flip before this one restored the original, so both flags together act on 1 to 6 and
    // turn the order round completely.
    flip_image(image.get(), true, true);
    EXPECT_EQ(image->bits_held(), (std::vector<std::uint32_t>{6, 5, 4, 3, 2, 1}));
    flip_image(image.get(), true, true);
    // The count is read once the image is back to its original pixels. A call with no flags must
    // leave it as it is, because a higher count would report a change that did not happen.
    const int changes = image->GetBitsChangedCount();
    flip_image(image.get(), false, false);
    EXPECT_EQ(image->bits_held(), original);
    EXPECT_EQ(image->GetBitsChangedCount(), changes);
}

TEST(DrawFrameCorners, FourPartsOfTheImageCorners) {
    // A 100 x 100 image whose corners are marked by colour; drawn into 31 x 21.
    auto image = tarvo::test::filled_image(100, 100, 0xFF000000);
    std::uint32_t* bits = image->GetBits();
    bits[0] = 0xFF000001;
    bits[99] = 0xFF000002;
    bits[99 * 100] = 0xFF000003;
    bits[99 * 100 + 99] = 0xFF000004;
    // The markers were written straight through the pixel pointer, so the image has to be told
    // that its bits changed.
    image->BitsChanged();
    auto dest = tarvo::test::filled_image(40, 30, 0);
    Sexy::Graphics g(dest.get());
    // The rectangle is given as left, top, right, bottom: 33 - 2 = 31 wide and 24 - 3 = 21 high.
    // Odd sizes don't halve evenly, so the left part gets 15 columns and the right 16, the top 10
    // rows and the bottom 11. Together they must cover the rectangle without a gap.
    draw_frame_corners(&g, image.get(), {2, 3, 33, 24});
    auto at = [&](int x, int y) { return dest->GetBits()[x + y * 40]; };
    EXPECT_EQ(at(2, 3), 0xFF000001u);               // top-left part at (left, top), 15 x 10
    EXPECT_EQ(at(2 + 15 + 16 - 1, 3), 0xFF000002u); // top-right part ends at the right edge
    EXPECT_EQ(at(2, 3 + 10 + 11 - 1), 0xFF000003u);
    EXPECT_EQ(at(32, 23), 0xFF000004u);
    EXPECT_EQ(at(33, 24), 0u) << "nothing beyond the rectangle";
    auto small = tarvo::test::filled_image(10, 10, 0xFFFFFFFF);
    auto untouched = tarvo::test::filled_image(40, 30, 0);
    Sexy::Graphics g2(untouched.get());
    draw_frame_corners(&g2, small.get(), {0, 0, 31, 21});
    EXPECT_EQ(untouched->GetBits()[0], 0u) << "a cel smaller than the rectangle draws nothing";
}

// The screen is 1024 x 768. Half of a 40 x 20 object is 20 and 10, so x lies at -20 or 1044, or y
// at -10 or 778. The point is random, hence the 200 draws, and the tolerance allows for
// floating-point rounding.
TEST(RandomPointOutsideScreen, LiesOnTheRingHalfAnObjectOut) {
    for (int i = 0; i < 200; ++i) {
        const auto p = random_point_outside_screen(40, 20);
        const bool on_x = std::abs(p.x + 20) < 1e-3 || std::abs(p.x - 1044) < 1e-3;
        const bool on_y = std::abs(p.y + 10) < 1e-3 || std::abs(p.y - 778) < 1e-3;
        EXPECT_TRUE(on_x || on_y) << p.x << ", " << p.y;
    }
}

// Slides are 1 x 1 images of distinct colours; the caption maker is not needed for the fade.
class SlideShowTest : public ::testing::Test {
protected:
    // Builds a show whose loader knows only the paths in present and returns an empty pointer for
    // the others, which is how a missing slide looks. The list is captured by value because the
    // show outlives this call; the images stay in the fixture's map.
    SlideShow make(float alpha_inc_time, float slide_time, std::vector<std::string> present) {
        SlideShowSettings s;
        s.m_has_slides = true;
        s.m_images_folder = "credits";
        s.m_alpha_inc_time = alpha_inc_time;
        s.m_slide_time = slide_time;
        s.m_image_position = {1, 1};
        return SlideShow(
            s,
            [present, this](const std::string& path) -> boost::shared_ptr<Sexy::Image> {
                if (std::find(present.begin(), present.end(), path) == present.end())
                    return {};
                // operator[] adds the empty entry before the size is tested below, so the size is
                // already 1 while the first image is made. Red therefore goes to the first slide
                // that is loaded.
                auto& image = images[path];
                // Slide 0 red, the others blue.
                if (!image)
                    image = boost::shared_ptr<Sexy::Image>(
                        tarvo::test::filled_image(1, 1,
                                                  images.size() == 1 ? 0xFFFF0000 : 0xFF0000FF)
                            .release());
                return image;
            },
            {});
    }
    std::map<std::string, boost::shared_ptr<Sexy::Image>> images;
};

// slide3 exists but slide2 does not, so the count stops at 2. A show without slides gets empty
// functions, and its update and draw must do nothing.
TEST_F(SlideShowTest, TheSeriesEndsAtTheFirstMissingSlide) {
    EXPECT_EQ(make(1, 5, {"credits/slide0", "credits/slide1", "credits/slide3"}).slide_count(), 2);
    SlideShowSettings none;
    SlideShow empty(none, {}, {});
    EXPECT_EQ(empty.slide_count(), 0);
    empty.update(1);
    auto dest = tarvo::test::filled_image(2, 2, 0);
    Sexy::Graphics g(dest.get());
    empty.draw(&g);
    EXPECT_EQ(dest->GetBits()[3], 0u);
}

TEST_F(SlideShowTest, EachSlideFadesInWhileThePreviousFadesOut) {
    SlideShow show = make(1, 5, {"credits/slide0", "credits/slide1"});
    show.update(0.5f);
    EXPECT_FLOAT_EQ(show.alpha(), 127.5f);
    EXPECT_EQ(show.previous(), -1) << "the first slide is drawn alone";
    // 1.25 s have now passed with a fade time of 1 s, so alpha has to stop at 255.
    show.update(0.75f);
    EXPECT_FLOAT_EQ(show.alpha(), 255);
    // Four more seconds bring the total to 5.25 s, past the slide time of 5, so the change falls
    // in the last of these steps and alpha has had no time to grow again.
    for (int i = 0; i < 4; ++i)
        show.update(1);
    EXPECT_EQ(show.current(), 1);
    EXPECT_EQ(show.previous(), 0);
    EXPECT_FLOAT_EQ(show.alpha(), 0) << "alpha restarts at the change";
    show.update(0.5f);
    // Drawn over black: the previous slide at 255 - alpha, the current one at alpha on top.
    auto dest = tarvo::test::filled_image(4, 4, 0xFF000000);
    Sexy::Graphics g(dest.get());
    g.Translate(2, 2); // does not apply: slides go straight onto the destination
    show.draw(&g);
    // Red at 128 over black, then blue at 127 over that.
    const std::uint32_t mixed = dest->GetBits()[1 + 1 * 4];
    // Red at 128 is covered by blue at 127, which leaves 128 * (1 - 127 / 255), about 64. Blue
    // itself gives about 127. The tolerance of 4 allows for rounding in the blend.
    EXPECT_NEAR(double((mixed >> 16) & 0xFF), 64, 4) << std::hex << mixed;
    EXPECT_NEAR(double(mixed & 0xFF), 127, 4) << std::hex << mixed;
    for (int i = 0; i < 6; ++i)
        show.update(1);
    EXPECT_EQ(show.current(), 0) << "loops after the last slide";
}

// With a fade time of 0, alpha can't be found by dividing by it; the first update must give full
// alpha.
TEST_F(SlideShowTest, AZeroFadeTimeShowsTheSlideAtOnce) {
    SlideShow show = make(0, 5, {"credits/slide0"});
    show.update(0.1f);
    EXPECT_FLOAT_EQ(show.alpha(), 255);
}

} // namespace
