// Random points from a mask: weighted by brightness, or spread apart among the bright pixels.
#include "support/MaskImage.h"
#include "support/Random32.h"

#include "platform/os/Random.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

namespace lib = game::lib;
using Pos = lib::MaskImage::Position;

using Mask = LogFixture;

// All three channels get v, so a pixel weighs 3 * v: grey(100) counts as 300. v must stay within
// 255, or its bits would spill into the neighbouring channel.
constexpr std::uint32_t grey(unsigned v) {
    return 0xFF000000u | (v << 16) | (v << 8) | v;
}

TEST_F(Mask, Rand32CombinesTwoDraws) {
    os::srand(7);
    const int a = os::rand(), b = os::rand();
    os::srand(7);
    // Seeding again with 7 replays the pair just taken, so a and b are the draws rand_32()
    // consumes, the first one as the high part. Swapping the order of the two draws would change
    // the result.
    EXPECT_EQ(lib::rand_32(), a * 32767 + b);
    // Two draws of 32767 combine to 32767 * 32767 + 32767 = 1073709056, just below 2^30.
    EXPECT_EQ(lib::rand_32_max(), 1073709056);
    std::uint32_t seen = 0;
    for (int i = 0; i < 200; ++i) {
        const std::int32_t r = lib::rand_32();
        EXPECT_GE(r, 0);
        EXPECT_LE(r, lib::rand_32_max());
        seen |= std::uint32_t(r);
    }
    // All results are ORed together, so passing 2^29 takes bit 29, the highest one the maximum
    // has, plus at least one lower bit. A single 15-bit draw could not get there.
    EXPECT_GT(seen, 1u << 29) << "the high bits are used";
}

TEST_F(Mask, WeightedDrawsFollowBrightness) {
    // Brightness 100 at (0, 0) and 300 at (1, 0); the rest black.
    auto image = make_image(2, 2, {0xFF000064u, grey(100), 0, 0});
    lib::MaskImage mask;
    mask.set(*image);
    ASSERT_EQ(mask.m_points.size(), 2u);
    // 0xFF000064 has only blue set, 0x64 = 100. The two zero pixels get no entry, which leaves two
    // points and a total of 100 + 300.
    EXPECT_EQ(mask.m_points.m_keys.front(), 100u);
    EXPECT_EQ(mask.m_points.total(), 400u);

    os::srand(12345);
    int dim = 0, bright = 0;
    for (int i = 0; i < 8000; ++i) {
        const Pos p = mask.rand_point();
        if (p.x == 0 && p.y == 0)
            ++dim;
        else if (p.x == 1 && p.y == 0)
            ++bright;
        else
            ADD_FAILURE() << p.x << "," << p.y;
    }
    // Stops the test before the division below could divide by zero.
    ASSERT_GT(dim, 0);
    // Weights of 300 and 100 mean about 6000 and 2000 of the 8000 draws, a ratio of 3. The fixed
    // seed makes the count repeatable, so the tolerance does not cause occasional failures.
    EXPECT_NEAR(double(bright) / dim, 3.0, 0.25);
}

TEST_F(Mask, OneWhitePixelIsAlwaysDrawn) {
    auto image = filled_image(5, 4, 0xFF000000u);
    // Pixels lie row by row, so x + y * width with a width of 5 addresses (3, 2).
    image->GetBits()[3 + 2 * 5] = 0x00FFFFFFu; // alpha is ignored
    lib::MaskImage mask;
    mask.set(*image);
    for (int i = 0; i < 50; ++i) {
        const Pos p = mask.rand_point();
        ASSERT_EQ(p.x, 3);
        ASSERT_EQ(p.y, 2);
    }
}

TEST_F(Mask, BlackMaskReportsAndGivesTheOrigin) {
    start_logging("[!] =* [*] e=*");
    auto image = filled_image(3, 3, 0xFF000000u);
    lib::MaskImage mask;
    mask.set(*image);
    EXPECT_TRUE(mask.empty());
    const Pos p = mask.rand_point();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    // The whole log is compared, so set(), empty() and rand_point() together write exactly these
    // two reports. Logging has to start before set() for that.
    EXPECT_EQ(log_text(), "[] error: EXPECT: !m_points.empty()\n"
                          "[] error: EXPECT: !m_points.empty()\n");
}

TEST_F(Mask, DistanceModeTakesBrightPixelsAndKeepsApart) {
    start_logging("[!] =* [*] e=*");
    // Column 0: brightness 381 (never a candidate); columns 1..3 brightness 382 and up.
    auto image = make_image(4, 1, {0xFF7F7F7Fu, 0xFF7F7F80u, grey(200), grey(255)});
    lib::MaskImage mask;
    mask.set(*image);
    // set() alone leaves the distance pool empty; giving a minimum distance is what fills it.
    EXPECT_TRUE(mask.m_points_for_dist_min.empty());
    mask.set_dist_min_between_rand_points(10);
    ASSERT_EQ(mask.m_points_for_dist_min.size(), 3u);
    for (const Pos& p : mask.m_points_for_dist_min)
        EXPECT_NE(p.x, 0);

    os::srand(3);
    const Pos first = mask.rand_point();
    // Column 0 is not in the pool, so an x of 1 or more proves a real draw, while an x of 0
    // further down can only be the origin returned when the pool has run out.
    EXPECT_GE(first.x, 1);
    EXPECT_EQ(log_text(), "");
    // Nothing else is 10 pixels away on a 4-pixel mask.
    const Pos second = mask.rand_point();
    EXPECT_EQ(second.x, 0);
    EXPECT_EQ(mask.rand_point().x, 0);
    EXPECT_EQ(log_text(), "[] error: EXPECT: m_points_for_dist_min is empty\n"
                          "[] error: EXPECT: m_points_for_dist_min is empty\n");

    // The same distance again changes nothing; a restart refills the pool.
    mask.set_dist_min_between_rand_points(10);
    // The pool was used up by the draws above, so it would hold 3 points again if setting an equal
    // distance rebuilt it.
    EXPECT_TRUE(mask.m_points_for_dist_min.empty());
    mask.restart_rand_points();
    EXPECT_EQ(mask.m_points_for_dist_min.size(), 3u);
    EXPECT_GE(mask.rand_point().x, 1);
}

TEST_F(Mask, OversizedMaskIsReported) {
    start_logging("[!] =* [*] e=*");
    // 1500 x 1000 x 765 exceeds the range of one draw.
    auto image = filled_image(1500, 1000, 0xFF000000u);
    // The real weights add up to only 3, so the report comes from the image's dimensions: 1500 *
    // 1000 * 765 = 1147500000 against a maximum of 1073709056.
    image->GetBits()[0] = grey(1);
    lib::MaskImage mask;
    mask.set(*image);
    EXPECT_NE(log_text().find("EXPECT: ((long long)image_non_const.GetWidth())"),
              std::string::npos);
    // The report does not make set() give up: the one lit pixel is still taken in.
    EXPECT_FALSE(mask.empty());
}

} // namespace
} // namespace tarvo::test
