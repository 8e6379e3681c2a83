/*
 * Makes and runs short-lived star sprites around pictures. The make functions each return a list
 * of stars with start times; most trace the picture's outline, space spots along it and put a star
 * on each, while the explosion sends its stars out from one point. A StarEffect then owns such a
 * list and a clock: update advances the clock, moves the stars whose start has come and drops the
 * finished ones, and draw batches those that are started and drawable. Start times count from the
 * construction or the last restart, so a list belongs to one run of the clock.
 */
#include "Gui/scene/effects/StarEffect.h"

#include "Gui/render/DrawKeys.h"

#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/GuiFunctions.h"
#include "popcap/Skin.h"
#include "support/DrawingFunctions.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace tarvo::game::gui {

namespace {

using P = math::Point2<float>;

constexpr float two_pi = 6.2831853f;
constexpr float pi = 3.14159265f;

// The make functions copy these settings into the stars, so a star already made keeps the values
// it was made with.
popcap::ConfigValueReadOnly<float> tip_stars_interval("effect_tip/@stars_interval", 1.0f);
popcap::ConfigValueReadOnly<float> tip_star_life_time("effect_tip/@star_life_time", 1.0f);
popcap::ConfigValueReadOnly<unsigned> tip_stars_num_max("effect_tip/@stars_num_max", 200u);
popcap::ConfigValueReadOnly<float> tip_star_speed("effect_tip/@star_speed", 50.0f);
popcap::ConfigValueReadOnly<float> tip_speed_dispersion("effect_tip/@speed_dispersion", 0.4f);

popcap::ConfigValueReadOnly<float> take_stars_interval("effect_take_obj/@stars_interval", 1.0f);
popcap::ConfigValueReadOnly<float> take_star_life_time("effect_take_obj/@star_life_time", 1.0f);
popcap::ConfigValueReadOnly<unsigned> take_stars_num_max("effect_take_obj/@stars_num_max", 200u);

popcap::ConfigValueReadOnly<float> open_stars_interval("effect_open_obj/@stars_interval", 1.0f);
popcap::ConfigValueReadOnly<float> open_star_life_time("effect_open_obj/@star_life_time", 1.0f);
popcap::ConfigValueReadOnly<float>
    open_star_life_time_dispersion("effect_open_obj/@star_life_time_dispersion", 0.1f);
popcap::ConfigValueReadOnly<float>
    open_star_scale_dispersion("effect_open_obj/@star_scale_dispersion", 0.1f);
popcap::ConfigValueReadOnly<unsigned> open_stars_num_max("effect_open_obj/@stars_num_max", 200u);
popcap::ConfigValueReadOnly<float> open_star_speed("effect_open_obj/@star_speed", 50.0f);
popcap::ConfigValueReadOnly<float> open_speed_dispersion("effect_open_obj/@speed_dispersion", 0.4f);
popcap::ConfigValueReadOnly<float> open_friction("effect_open_obj/@friction", 0.0f);
popcap::ConfigValueReadOnly<float> open_gravitation("effect_open_obj/@gravitation", 0.0f);
popcap::ConfigValueReadOnly<float> open_stars_inside_rate("effect_open_obj/@stars_inside_rate",
                                                          0.01f);
popcap::ConfigValueReadOnly<float>
    open_stars_inside_time_creation("effect_open_obj/@stars_inside_time_creation", 0.0f);
popcap::ConfigValueReadOnly<float>
    open_star_inside_life_time("effect_open_obj/@star_inside_life_time", 1.0f);
popcap::ConfigValueReadOnly<float>
    open_star_inside_life_time_dispersion("effect_open_obj/@star_inside_life_time_dispersion",
                                          0.1f);
popcap::ConfigValueReadOnly<float>
    open_star_inside_scale_dispersion("effect_open_obj/@star_inside_scale_dispersion", 0.1f);
popcap::ConfigValueReadOnly<float>
    open_stars_contour_time_creation("effect_open_obj/@stars_contour_time_creation", 0.0f);

float random_unit() {
    return random_range(0.0f, 1.0f);
}

// uniform(base (1 - spread), base (1 + spread)).
float dispersed(float base, float spread) {
    // A base of 50 with spread 0.4 gives 30 to 70. A spread above 1 would let the result change
    // sign.
    return base * random_range(1 - spread, 1 + spread);
}

// A language-skin star picture. A missing resource is logged and gives stars without a picture
// (drawn as nothing): a hint must never stop the level.
Sexy::Image* skin_star_image(const char* id) {
    popcap::Skin* language = popcap::skin();
    if (!language) {
        soft_check("skin()");
        return nullptr;
    }
    try {
        // Only exceptions derived from std::exception are turned into a null picture; others pass
        // through to the caller.
        return language->image(id);
    } catch (const std::exception& e) {
        log_error_channel.record() << "The stars have no picture: " << e.what() << std::endl;
        return nullptr;
    }
}

} // namespace

StarEffect::StarEffect(StarList stars) : m_stars(std::move(stars)) {}

void StarEffect::restart(StarList stars) {
    m_stars = std::move(stars);
    // The new list's start times count from zero, so the clock must go back with it; otherwise
    // delayed stars would appear at once.
    m_time = 0;
}

void StarEffect::update(float dt) {
    m_time += dt;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        TimedStar& entry = m_stars[i];
        // A star still waiting is kept untouched, so its life does not run before its start. In
        // the update that reaches the start it gets the whole dt.
        if (entry.start <= m_time) {
            entry.star->update(dt);
            if (entry.star->is_finished())
                continue;
        }
        // Survivors close the gaps in place and keep their order, which is also the order they are
        // added to the batch. If the second of three stars is finished, the third moves to index 1
        // and the list shrinks to 2. The test avoids moving an entry onto itself.
        if (kept != i)
            m_stars[kept] = std::move(entry);
        ++kept;
    }
    m_stars.resize(kept);
}

void StarEffect::draw(Sexy::Graphics& g) {
    // The batch is a member refilled on each draw, so it must be emptied first or the sprites of
    // the previous frame would be drawn again.
    m_batch.clear();
    m_batch.reserve(m_stars.size());
    for (const TimedStar& entry : m_stars) {
        if (entry.start > m_time || !entry.star->is_drawable())
            continue;
        BatchSprite sprite;
        sprite.from_animation_spot(entry.star->spot());
        m_batch.add(sprite);
    }
    m_batch.draw(g);
}

void StarEffect::move_by(const P& offset) {
    // Stars that have not started yet are moved too, so they later appear in the right place
    // relative to the others.
    for (const TimedStar& entry : m_stars)
        entry.star->move_by(offset);
}

void StarEffect::set_scale(float scale) {
    for (const TimedStar& entry : m_stars)
        entry.star->set_scale(scale);
}

boost::shared_ptr<SpotRenderer> make_star(Sexy::Image* image, const P& position, float angle,
                                          const P& velocity, const P& acceleration, float life) {
    return boost::shared_ptr<SpotRenderer>(
        new SpotRenderer(image, position, angle, velocity, acceleration, 0, life, life, true,
                         draw_keys::star_spot_layer, draw_keys::star_spot_order, false, true));
}

// Walks each polyline from its start at a common interval and returns the spots by value, since
// callers pass a temporary contour that may be gone before their loop body runs. The limits set
// the spacing and each polyline rounds up on its own: rows of 100 and 50 with a maximum of 10 give
// an interval of 15, hence 7 and 4 spots.
std::vector<ContourStarSpot> contour_star_spots(const ContourPolylines& contour,
                                                float least_interval, float stars_num_max) {
    float total = 0;
    for (int row = 0; row < int(contour.row_count()); ++row)
        total += contour.length(row);
    // However the settings read, an outline gets no more than max_contour_stars: a tiny
    // interval would otherwise stop adding up along a long polyline and never end.
    const float interval =
        std::max({least_interval, total / stars_num_max, total / float(max_contour_stars)});
    std::vector<ContourStarSpot> spots;
    for (int row = 0; row < int(contour.row_count()); ++row) {
        const float length = contour.length(row);
        // Rows without length are skipped, so a spot's row_length is above zero and callers may
        // divide by it.
        if (!(length > 0))
            continue;
        // A setting of no interval still gives every polyline its first star.
        float d = 0;
        do {
            spots.push_back({row, d, length, contour.point_at(row, d)});
            // The far end of a polyline gets no star of its own; on a closed outline it would fall
            // on the first one.
            d += interval;
        } while (interval > 0 && d < length);
    }
    return spots;
}

ContourPolylines picture_contour(const Sexy::Image& image, float factor) {
    ContourPolylines contour;
    // The region is the whole picture with its origin at (0, 0), so callers add only their own
    // position to the points.
    contour.trace(image, factor, {{0, 0}, {0, 0, image.GetWidth(), image.GetHeight()}});
    return contour;
}

StarList make_tip_stars(const Sexy::Image& image, float factor, const P& position) {
    StarList stars;
    Sexy::Image* star_image = skin_star_image("effect_tip_star");
    const float life = tip_star_life_time;
    const P size(float(image.GetWidth()), float(image.GetHeight()));
    for (const ContourStarSpot& spot :
         contour_star_spots(picture_contour(image, factor), tip_stars_interval,
                            float(tip_stars_num_max.value()))) {
        const P& p = spot.point;
        const P start(position.x + p.x, position.y + p.y);
        // Over its life a star moves by 0.75 times its offset from the picture's centre, so the
        // outline swells to 1.75 times its size. On a 100 by 100 picture the point (100, 50) flies
        // to (137.5, 50), while the centre would stay put.
        const P target(position.x + 1.75f * p.x - 0.375f * size.x,
                       position.y + 1.75f * p.y - 0.375f * size.y);
        // The speed follows from the distance and the life, so the star gets to its target just as
        // its life ends. The life setting has to be above zero for this division.
        const P velocity((target.x - start.x) / life, (target.y - start.y) / life);
        stars.push_back(
            {0, make_star(star_image, start, random_range(0, two_pi), velocity, {}, life)});
    }
    return stars;
}

StarList make_open_obj_stars(const Sexy::Image& image, float factor, const P& position) {
    StarList stars;
    Sexy::Image* moving = skin_star_image("effect_open_obj__star_moving");
    Sexy::Image* inside = skin_star_image("effect_open_obj__star_inside");
    const float speed = open_star_speed;
    const float time_creation = open_stars_contour_time_creation;
    for (const ContourStarSpot& spot :
         contour_star_spots(picture_contour(image, factor), open_stars_interval,
                            float(open_stars_num_max.value()))) {
        // Angles from -pi to 0 have a sine of zero or less, and y grows downwards, so the stars
        // set off sideways or up.
        const float a = random_range(-pi, 0);
        const P dir(std::cos(a), std::sin(a));
        const float v = dispersed(speed, open_speed_dispersion);
        const P velocity(v * dir.x, v * dir.y);
        // Friction is a constant pull against the starting direction, not a share of the current
        // speed. With speed 50 and friction 25 that part of the motion stops after 2 seconds and
        // then turns back if the star still lives. Gravitation adds a steady pull down.
        const P acceleration(-open_friction * dir.x, -open_friction * dir.y + open_gravitation);
        const float life = dispersed(open_star_life_time, open_star_life_time_dispersion);
        const float angle = random_range(0, two_pi);
        auto star = make_star(moving, {position.x + spot.point.x, position.y + spot.point.y}, angle,
                              velocity, acceleration, life);
        star->set_scale(dispersed(1, open_star_scale_dispersion));
        // The ends of each polyline first, its middle last.
        const float half = spot.row_length / 2;
        const float to_end = spot.distance < half ? spot.distance : spot.row_length - spot.distance;
        // On a row of 100 with a creation time of 0.5, the spots at 10 and 90 start at 0.11 and
        // the middle one at 0.51. The added 0.01 keeps even the end stars hidden until the clock
        // has moved.
        stars.push_back({time_creation * (to_end / half) + 0.01f, star});
    }
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // The number grows with the picture's area and is cut to a whole number: a rate of 0.01 on 55
    // by 30 gives 16. The limit on outline stars does not apply here.
    const int count = int(open_stars_inside_rate * float(width) * float(height));
    for (int i = 0; i < count; ++i) {
        // Points are taken from the whole rectangle of the picture, whatever its outline.
        const P at(position.x + random_range(0, float(width)),
                   position.y + random_range(0, float(height)));
        const float angle = random_range(0, two_pi);
        const float life =
            dispersed(open_star_inside_life_time, open_star_inside_life_time_dispersion);
        auto star = make_star(inside, at, angle, {}, {}, life);
        star->set_scale(dispersed(1, open_star_inside_scale_dispersion));
        // Each inner star gets its own random start within the creation time, so they appear
        // scattered over it and not in a wave like the outline stars.
        stars.push_back({open_stars_inside_time_creation * random_unit(), star});
    }
    return stars;
}

StarList make_take_obj_stars(const Sexy::Image& image, float factor, const P& position) {
    StarList stars;
    Sexy::Image* star_image = skin_star_image("effect_take_obj");
    for (const ContourStarSpot& spot :
         contour_star_spots(picture_contour(image, factor), take_stars_interval,
                            float(take_stars_num_max.value()))) {
        // These stars have no velocity or acceleration: they stay on the outline for their whole
        // life and all start at once.
        stars.push_back(
            {0, make_star(star_image, {position.x + spot.point.x, position.y + spot.point.y},
                          random_range(0, two_pi), {}, {}, take_star_life_time)});
    }
    return stars;
}

void ContourStarsParams::read(const std::string& node) {
    popcap::Skin* common = popcap::common_skin();
    if (!common) {
        soft_check("common_skin()");
        // Without the common skin the fields keep the values they had before the call.
        return;
    }
    star_image_path = common->string_value(node, "star_image_path", std::string());
    star_image_rows_num = common->int_value(node, "star_image_rows_num", 1);
    stars_interval_desired = common->float_value(node, "stars_interval_desired", 1.0f);
    stars_num_max = common->float_value(node, "stars_num_max", 100.0f);
    star_life_time = common->float_value(node, "star_life_time", 1.0f);
}

StarList make_contour_stars(const ContourStarsParams& params,
                            const boost::shared_ptr<Sexy::Image>& star_image,
                            const Sexy::Image& image, const ImageRegion& region, float factor,
                            const P& position) {
    StarList stars;
    // The comparisons are written negated so that a NaN setting is refused as well. A maximum of
    // at least 1 also keeps the division in contour_star_spots from widening the interval beyond
    // the outline's total length.
    if (params.star_image_path.empty() || !star_image || !(params.stars_interval_desired > 0) ||
        !(params.stars_num_max >= 1) || !(params.star_life_time >= 0))
        return stars;
    // Set on the picture itself before any star is made from it, so the stars start with the right
    // division into rows.
    lib::set_image_rows(star_image.get(), params.star_image_rows_num);
    ContourPolylines contour;
    contour.trace(image, factor, region);
    for (const ContourStarSpot& spot :
         contour_star_spots(contour, params.stars_interval_desired, params.stars_num_max)) {
        // Contour points count from the region's origin: position (200, 100), origin (10, 20) and
        // point (3, 4) give (213, 124).
        const P at(position.x + float(region.origin.x) + spot.point.x,
                   position.y + float(region.origin.y) + spot.point.y);
        // The stars get only the raw pointer, so the caller has to keep star_image alive as long
        // as they are drawn.
        stars.push_back({0, make_star(star_image.get(), at, random_range(0, two_pi), {}, {},
                                      params.star_life_time)});
    }
    return stars;
}

StarList make_explosion_stars(Sexy::Image* star_image, const P& position,
                              const ExplosionStarsParams& params) {
    StarList stars;
    if (!star_image)
        return stars;
    // A count of zero or less gives an empty list.
    for (int i = 0; i < params.stars_num; ++i) {
        const float a = random_range(0, two_pi);
        const P dir(std::cos(a), std::sin(a));
        const float speed = random_range(params.speed_interval.x, params.speed_interval.y);
        // The acceleration lies along the flight direction, so a negative value brakes the star:
        // speed 100 with -50 comes to rest after 2 seconds and then heads back. The picture's own
        // angle is drawn separately and does not follow the flight.
        const float accel = random_range(params.accel_interval.x, params.accel_interval.y);
        stars.push_back({0, make_star(star_image, position, random_range(0, two_pi),
                                      {speed * dir.x, speed * dir.y},
                                      {accel * dir.x, accel * dir.y}, params.play_time)});
    }
    return stars;
}

} // namespace tarvo::game::gui
