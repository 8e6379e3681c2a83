/*
 * Checks where the stars of the scene's effects are placed and how they live. One test feeds
 * hand-made polylines to contour_star_spots; the others build star lists, by hand or from small
 * pictures drawn in memory, and some hand them to a StarEffect to be moved, drawn and dropped.
 * Settings are shared between tests: a test changes them through setting() before it builds its
 * stars, and TearDown puts back the values noted there.
 */
#include "Gui/scene/effects/StarEffect.h"
#include "base/config/ConfigValues.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/SpotSkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace tarvo::game::gui {
namespace {

using P = math::Point2<float>;

// A straight polyline of the given length from (0, 0).
ContourPolylines straight(std::initializer_list<int> lengths) {
    ContourPolylines contour;
    int y = 0;
    for (int length : lengths) {
        ContourPolylines::Row row;
        // The bound is inclusive: a length of 3 gives the four points 0 to 3, and 0 gives a single
        // point.
        for (int x = 0; x <= length; ++x)
            row.emplace_back(x, y);
        contour.rows.push_back(row);
        y += 10;
    }
    return contour;
}

TEST(ContourStarSpots, SpacingKeepsToTheIntervalAndTheMost) {
    struct Case {
        std::initializer_list<int> lengths;
        float least_interval;
        std::size_t count;
        float spacing;
    };
    // The spacing is the larger of the least interval and the total length shared among 200 stars.
    // So 1000 / 200 = 5 beats 1, while 100 / 200 = 0.5 gives way to 1 and leaves 100 stars. Rows
    // of 600 and 400 share one spacing of 5, for 120 and 80 stars. A row shorter than the interval
    // still gets its first star.
    for (const Case& c :
         {Case{{1000}, 1, 200, 5}, Case{{100}, 1, 100, 1}, Case{{600, 400}, 1, 120 + 80, 5},
          Case{{3}, 5, 1, 0}, Case{{0}, 1, 0, 0}, Case{{10}, 0, 200, 0.05f}}) {
        const auto spots = contour_star_spots(straight(c.lengths), c.least_interval, 200);
        ASSERT_EQ(spots.size(), c.count) << *c.lengths.begin();
        if (spots.size() > 1) {
            EXPECT_FLOAT_EQ(spots[1].distance - spots[0].distance, c.spacing);
            EXPECT_FLOAT_EQ(spots[1].point.x, c.spacing);
        }
        if (!spots.empty()) {
            EXPECT_EQ(spots[0].distance, 0);
        }
    }
    // Settings asking for no spacing at all still end, with a bounded number of stars.
    const auto dense = contour_star_spots(straight({10, 20}), 0, 1e30f);
    // Neither the zero interval nor the huge count bounds the stars here, so max_contour_stars
    // must. The margins leave room for rounding over the two rows.
    EXPECT_GE(dense.size(), max_contour_stars * 99 / 100);
    EXPECT_LE(dense.size(), max_contour_stars + 2);
}

class StarEffectTest : public test::SpotSkin {
protected:
    void SetUp() override {
        make_skins("<ui/>",
                   "<?xml version=\"1.0\"?><menu><game visible_pixel_alpha=\"128\"/></menu>");
        // The resources keep pointers into star_images. A std::map doesn't move its elements when
        // more are added, so earlier addresses stay good.
        for (const char* id : {"effect_tip_star", "effect_take_obj", "effect_open_obj__star_moving",
                               "effect_open_obj__star_inside"}) {
            star_images[id].Create(4, 4);
            resources.images[id] = &star_images[id];
        }
        popcap::app_config_values().sync_values();
    }
    void TearDown() override {
        for (const auto& [key, value] : changed)
            popcap::app_config_values().set(key, value);
        popcap::app_config_values().sync_values();
        SpotSkin::TearDown();
    }
    // The default comes from the caller and is not read back from the settings, so it must be the
    // value that later tests expect.
    void setting(const std::string& key, float value, float default_value) {
        popcap::app_config_values().set(key, value);
        changed[key] = default_value;
        popcap::app_config_values().sync_values();
    }

    apptest::TestApp app;
    std::map<std::string, Sexy::MemoryImage> star_images;
    std::map<std::string, float> changed;
};

// Opaque pixels from (x0, y) to (x1, y).
Sexy::MemoryImage line_picture(int width, int height, int x0, int x1, int y) {
    Sexy::MemoryImage image;
    image.Create(width, height);
    for (int x = x0; x <= x1; ++x)
        image.GetBits()[x + y * width] = 0xFFFFFFFFu;
    image.BitsChanged();
    return image;
}

// By default the contour stars are one unit apart and all start at 0.01 s. With a creation time
// they start in turn, from both ends of the polyline towards its middle.
TEST_F(StarEffectTest, OpenObjectStarsStartFromTheEndsOfTheOutline) {
    // A line of 21 pixels: the tracer goes out and back, a polyline of length 39.
    Sexy::MemoryImage image = line_picture(30, 10, 5, 25, 4);
    StarList stars = make_open_obj_stars(image, 0, {100, 200});
    ASSERT_EQ(stars.size(), 39u + 2u); // and trunc(300 x 0.01f) inside
    for (std::size_t i = 0; i < 39; ++i)
        EXPECT_FLOAT_EQ(stars[i].start, 0.01f) << i;
    EXPECT_FLOAT_EQ(stars[0].star->position().x, 105);
    EXPECT_FLOAT_EQ(stars[0].star->position().y, 204);

    setting("effect_open_obj/@stars_contour_time_creation", 2, 0);
    setting("effect_open_obj/@stars_interval", 0.5f, 1);
    stars = make_open_obj_stars(image, 0, {0, 0});
    ASSERT_EQ(stars.size(), 78u + 2u);
    EXPECT_FLOAT_EQ(stars[0].start, 0.01f);
    EXPECT_FLOAT_EQ(stars[39].start, 2.01f); // 19.5 along, the middle
    // Starts rise up to star 39 and no further, as the second half mirrors the first: star 40, at
    // 20 along, is only 19 from the far end.
    for (std::size_t i = 1; i < 78; ++i)
        EXPECT_EQ(stars[i].start > stars[i - 1].start, i <= 39) << i;
    // Thrown upwards.
    for (std::size_t i = 0; i < 78; ++i)
        EXPECT_LE(stars[i].star->velocity().y, 0) << i;
}

TEST_F(StarEffectTest, OpenObjectInsideStarsFollowThePictureArea) {
    Sexy::MemoryImage image;
    // Nothing is drawn in the picture, so no star comes from an outline: 100 x 50 x 0.01 = 50
    // inside stars.
    image.Create(100, 50);
    const StarList stars = make_open_obj_stars(image, 0, {10, 20});
    ASSERT_EQ(stars.size(), 50u);
    for (const TimedStar& s : stars) {
        EXPECT_EQ(s.start, 0);
        EXPECT_GE(s.star->position().x, 10);
        EXPECT_LE(s.star->position().x, 110);
        EXPECT_GE(s.star->position().y, 20);
        EXPECT_LE(s.star->position().y, 70);
        EXPECT_EQ(s.star->velocity(), P(0, 0));
    }
}

TEST_F(StarEffectTest, FrictionEqualToTheSpeedStopsAStarAfterASecond) {
    // Without dispersion the speed is 50. A life of 3 outlasts the 1.5 s played below, and a rate
    // of 0 leaves out the inside stars, so the first star is a contour star.
    setting("effect_open_obj/@speed_dispersion", 0, 0.4f);
    setting("effect_open_obj/@friction", 50, 0);
    setting("effect_open_obj/@star_life_time", 3, 1);
    setting("effect_open_obj/@stars_inside_rate", 0, 0.01f);
    Sexy::MemoryImage image = line_picture(8, 8, 3, 3, 3);
    // A second pixel gives the outline a length; on a length of 0 no star is laid.
    image.GetBits()[4 + 3 * 8] = 0xFFFFFFFFu;
    StarEffect effect(make_open_obj_stars(image, 0, {0, 0}));
    ASSERT_FALSE(effect.is_empty());
    const auto star = effect.stars()[0].star;
    EXPECT_NEAR(std::hypot(star->velocity().x, star->velocity().y), 50, 1e-3f);
    // Born at 0.01 s: the first update already moves it.
    for (int i = 0; i < 100; ++i)
        effect.update(0.01f);
    EXPECT_NEAR(star->velocity().x, 0, 1e-3f);
    EXPECT_NEAR(star->velocity().y, 0, 1e-3f);
    // Friction is a steady pull against the first direction: 50 - 50 x 1 = 0 after the hundred
    // steps, and half a second more turns the star back.
    const P rest = star->position();
    effect.update(0.5f);
    // The pull stays: back along the way it came, downwards.
    EXPECT_GT(star->position().y, rest.y);
}

TEST_F(StarEffectTest, StarsLiveFromTheirStartAndLeaveAtTheirEnd) {
    Sexy::Image* image = &star_images["effect_take_obj"];
    StarList list{{0, make_star(image, {10, 10}, 0, {10, 0}, {}, 1)},
                  {0.5f, make_star(image, {10, 10}, 0, {10, 0}, {}, 1)}};
    StarEffect effect(list);
    effect.update(0.25f);
    EXPECT_FLOAT_EQ(list[0].star->position().x, 12.5f);
    EXPECT_FLOAT_EQ(list[1].star->position().x, 10); // not born: not moved
    // The clock goes from 0.25 to 0.75, past the second star's birth at 0.5. The star moves for
    // the whole step, 10 x 0.5 = 5, not just for the 0.25 s since its birth.
    effect.update(0.5f);
    EXPECT_FLOAT_EQ(list[1].star->position().x, 15);
    effect.update(0.3f);
    ASSERT_EQ(effect.stars().size(), 1u);
    EXPECT_EQ(effect.stars()[0].star, list[1].star);
    effect.update(1);
    EXPECT_TRUE(effect.is_empty());
}

TEST_F(StarEffectTest, DrawsOnlyTheStarsBorn) {
    Sexy::MemoryImage& star = star_images["effect_take_obj"];
    for (int i = 0; i < 16; ++i)
        star.GetBits()[i] = 0xFFFF0000u;
    star.BitsChanged();
    StarEffect effect({{1, make_star(&star, {8, 8}, 0, {}, {}, 5)}});
    Sexy::MemoryImage target;
    target.Create(16, 16);
    // Counts the pixels with any colour, leaving alpha out. The target isn't cleared between
    // calls, so the call that expects 0 has to come first.
    auto lit = [&] {
        Sexy::Graphics g(&target);
        effect.draw(g);
        int n = 0;
        for (int i = 0; i < 256; ++i)
            n += (target.GetBits()[i] & 0x00FFFFFFu) != 0;
        return n;
    };
    effect.update(0.5f);
    EXPECT_EQ(lit(), 0);
    effect.update(0.6f);
    EXPECT_GT(lit(), 0);
}

TEST_F(StarEffectTest, TipStarsReachAnOutlineAThirdAgainAsLarge) {
    // One opaque pixel row of two: the outline (0, 0) -> (1, 0) of a 4 x 4 picture.
    Sexy::MemoryImage image = line_picture(4, 4, 0, 1, 0);
    // The outline is scaled by 1.75 about the picture's centre at 2, which moves the corner by 2 -
    // 1.75 x 2 = -1.5 on both axes.
    const StarList stars = make_tip_stars(image, 0, {100, 100});
    ASSERT_EQ(stars.size(), 1u);
    const auto& star = stars[0].star;
    EXPECT_EQ(star->position(), P(100, 100));
    // Target 100 + 1.75 x 0 - 0.375 x 4 = 98.5, in one second.
    EXPECT_FLOAT_EQ(star->velocity().x, -1.5f);
    EXPECT_FLOAT_EQ(star->velocity().y, -1.5f);
    EXPECT_FLOAT_EQ(star->life(), 1);
}

TEST_F(StarEffectTest, TakeAndExplosionStarsAreLaidOutAsAsked) {
    Sexy::MemoryImage image = line_picture(10, 10, 2, 6, 5);
    const StarList take = make_take_obj_stars(image, 0, {50, 60});
    // Five pixels out and back give 4 + 3 = 7 units, with one star for each.
    ASSERT_EQ(take.size(), 7u);
    EXPECT_EQ(take[0].star->position(), P(52, 65));
    EXPECT_EQ(take[0].star->velocity(), P(0, 0));

    ExplosionStarsParams params;
    params.stars_num = 12;
    params.speed_interval = {10, 20};
    params.accel_interval = {-5, -5};
    params.play_time = 0.7f;
    const StarList burst = make_explosion_stars(&star_images["effect_take_obj"], {5, 5}, params);
    ASSERT_EQ(burst.size(), 12u);
    for (const TimedStar& s : burst) {
        const float speed = std::hypot(s.star->velocity().x, s.star->velocity().y);
        EXPECT_GE(speed, 10 - 1e-3f);
        EXPECT_LE(speed, 20 + 1e-3f);
        EXPECT_FLOAT_EQ(s.star->life(), 0.7f);
    }
    EXPECT_TRUE(make_explosion_stars(nullptr, {}, params).empty());
}

// A skin without the star pictures: the stars are laid out and drawn as nothing (the error,
// naming the resource, goes to the log), and the level goes on.
TEST_F(StarEffectTest, MissingStarPicturesDrawNothingAndNeverStopTheLevel) {
    resources.images.clear();
    const Sexy::MemoryImage outline = line_picture(40, 10, 5, 30, 4);
    StarList stars;
    ASSERT_NO_THROW(stars = make_tip_stars(outline, 0, P(100, 100)));
    ASSERT_FALSE(stars.empty());
    StarEffect effect(std::move(stars));
    Sexy::MemoryImage target;
    target.Create(200, 200);
    Sexy::Graphics g(&target);
    effect.update(0.1f);
    effect.draw(g);
    EXPECT_EQ(std::count(target.GetBits(), target.GetBits() + 200 * 200, 0u), 200 * 200);
}

} // namespace
} // namespace tarvo::game::gui
