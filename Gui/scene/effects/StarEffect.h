#pragma once
// Short bursts of small animated sprites that mark an event in the scene (a hint, an object
// that opens or is taken, a trophy, coins exploding): each star a flying spot with its own
// start time, all drawn through one sprite batch. The builders lay the stars out, mostly
// along the outline of a picture.
#include "Gui/brush/ContourPolylines.h"
#include "Gui/render/SpotRenderer.h"
#include "base/util/Math.h"
#include "support/SpriteBatch.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::game::gui {

struct TimedStar {
    // Seconds after the effect's start at which the star is born.
    float start = 0;
    boost::shared_ptr<SpotRenderer> star;
};
using StarList = std::vector<TimedStar>;

class StarEffect {
public:
    explicit StarEffect(StarList stars = StarList());
    StarEffect(const StarEffect&) = delete;
    StarEffect& operator=(const StarEffect&) = delete;

    // Other stars, from time 0.
    void restart(StarList stars);
    // One more star, born at its start on this effect's clock.
    void add(const TimedStar& star) { m_stars.push_back(star); }
    // Stars not yet born are neither updated nor drawn; a star whose life ends leaves.
    void update(float dt);
    void draw(Sexy::Graphics& g);
    bool is_empty() const { return m_stars.empty(); }

    float time() const { return m_time; }
    // The stars left, born or not, in the order they were laid out.
    const StarList& stars() const { return m_stars; }
    void move_by(const math::Point2<float>& offset);
    void set_scale(float scale);

private:
    StarList m_stars;
    float m_time = 0;
    SpriteBatch m_batch;
};

// A star as every builder makes it: additive, drawn by its effect, its frames running once over
// its life; angle in radians.
boost::shared_ptr<SpotRenderer> make_star(Sexy::Image* image, const math::Point2<float>& position,
                                          float angle, const math::Point2<float>& velocity,
                                          const math::Point2<float>& acceleration, float life);

// Where the stars of an outline go: every polyline of some length gets one at its start, then
// one every interval, interval = max(least_interval, total length / stars_num_max), and never
// more than about max_contour_stars in all.
constexpr unsigned max_contour_stars = 100000;
struct ContourStarSpot {
    int row = 0;
    float distance = 0;
    float row_length = 0;
    // Already moved by the outline's origin.
    math::Point2<float> point;
};
std::vector<ContourStarSpot> contour_star_spots(const ContourPolylines& contour,
                                                float least_interval, float stars_num_max);
// The outline of the whole picture, with its origin at (0, 0).
ContourPolylines picture_contour(const Sexy::Image& image, float factor);

// Hint stars ("effect_tip/..."): out from the outline until it is 1.75 times as large about the
// picture's centre. The star picture is the language skin's "effect_tip_star".
StarList make_tip_stars(const Sexy::Image& image, float factor,
                        const math::Point2<float>& position);
// An object that opens ("effect_open_obj/..."): stars thrown upwards from the outline, the ends
// of each polyline first, then stars twinkling inside the picture.
StarList make_open_obj_stars(const Sexy::Image& image, float factor,
                             const math::Point2<float>& position);
// A taken object or a trophy ("effect_take_obj/..."): stars twinkling in place on the outline.
StarList make_take_obj_stars(const Sexy::Image& image, float factor,
                             const math::Point2<float>& position);

// The settings of stars along a region's outline read from a common-skin node; no stars without
// a star picture, a positive interval, at least one star or a life.
struct ContourStarsParams {
    void read(const std::string& skin_node);

    std::string star_image_path;
    int star_image_rows_num = 1;
    float stars_interval_desired = 1.0f;
    float stars_num_max = 100.0f;
    float star_life_time = 1.0f;
};
// star_image is the picture the stars show (its rows set here); the caller keeps it alive.
StarList make_contour_stars(const ContourStarsParams& params,
                            const boost::shared_ptr<Sexy::Image>& star_image,
                            const Sexy::Image& image, const ImageRegion& region, float factor,
                            const math::Point2<float>& position);

// An explosion's burst: stars all from one point, each in its own direction with a speed and an
// acceleration drawn from the intervals (minimum, maximum).
struct ExplosionStarsParams {
    int stars_num = 0;
    math::Point2<float> speed_interval;
    math::Point2<float> accel_interval;
    float play_time = 0;
};
StarList make_explosion_stars(Sexy::Image* star_image, const math::Point2<float>& position,
                              const ExplosionStarsParams& params);

} // namespace tarvo::game::gui
