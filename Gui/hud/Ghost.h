#pragma once
// A ghost of fouls: an animated picture that wanders on smooth random flights inside a
// four-cornered area, pauses between flights, grows or shrinks to its natural size after a
// change of picture (and says so once with packet 13 when it gets there), may wave sideways
// when drawn big, and fades out once beaten. The heads-up fouls indicator flies the small ones;
// a foul hands one to a ghost renderer, which flies it big over the scene.
#include "animation/CubicInterpolator.h"
#include "base/util/Math.h"
#include "popcap/gui/AnimationSpot.h"

#include <boost/shared_ptr.hpp>

#include <limits>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy
namespace tarvo::popcap {
class Control;
}

namespace tarvo::game::gui {

// "game/@ghost_disappearing_time": seconds in which a beaten ghost fades out.
float ghost_disappearing_time();
// "screen/@acceleration_3d" of the player's settings: whether drawing goes the 3D way; only
// then does a ghost wave and fade.
bool ghost_drawing_3d();

class Ghost {
public:
    using ImagePtr = boost::shared_ptr<Sexy::Image>;
    using Point = math::Point2<float>;

    // The owner is the game desktop: its game clock and its action handler.
    Ghost(popcap::Control* owner, float scale_time);
    Ghost(const Ghost&) = delete;
    Ghost& operator=(const Ghost&) = delete;

    // The area is the parallelogram p0, p1, p2 with its fourth corner p0 + p2 - p1.
    void start(const ImagePtr& image, float animation_time, const Point& p0, const Point& p1,
               const Point& p2);
    void start_quad(const ImagePtr& image, float animation_time, const Point& p0, const Point& p1,
                    const Point& p2, const Point& p3);
    // The picture fitted into half the rectangle unless it is smaller; the rectangle's
    // left-top, right-top and right-bottom corners make the area.
    void start_in_rect(const ImagePtr& image, float animation_time, const math::Rect& rect);

    // Each stops a pause.
    void set_flight(float speed, float wait_min, float wait_max, int key_count);
    void set_speed(float speed);
    // Not 0: faster by the value plus one, and no pauses; 0: the base flight back.
    void set_agitation(float value);
    float agitation() const { return m_agitation; }
    // Reads the wave from the language skin ("menu/game/interface/fouls/ghost_big/wave").
    void set_wave(bool on);
    void beat();
    bool is_gone() const;

    void update(float dt);
    void draw(Sexy::Graphics& g);

    const ImagePtr& image() const { return m_image; }
    // The size of one frame of the picture; (0, 0) without one.
    math::Dimensions2<int> frame_size() const;
    const Point& position() const { return m_position; }
    void set_position(const Point& position) { m_position = position; }
    float scale() const { return m_scale; }
    float speed() const { return m_speed; }
    float alpha() const { return m_alpha; }
    bool is_waiting() const { return m_waiting_since != infinity; }
    bool wave() const { return m_wave; }
    // The picture shown now: the current frame at the current scale.
    ImagePtr current_frame_image() const;
    // The area's corners p0, p1, p2, p3.
    const Point* area() const { return m_area; }

private:
    static constexpr float infinity = std::numeric_limits<float>::infinity();

    float now() const;
    void build_path();
    Point random_point() const;

    popcap::Control* m_owner;
    bool m_first_start = true;
    Point m_area[4];
    ImagePtr m_image;
    popcap::AnimationSpot m_spot;
    float m_scale = 1;
    Point m_position;
    float m_speed = 0;
    float m_scale_speed = 0;
    float m_scale_time;
    float m_wait_min = 0;
    float m_wait_max = 0;
    float m_waiting_since = 0;
    float m_wait_end = 0;
    // Timed by the distance flown along it.
    g::CubicInterpolator<math::Vector2<float>> m_path;
    float m_distance_flown = 0;
    int m_key_count = 0;
    float m_base_speed = 0;
    float m_base_wait_min = 0;
    float m_base_wait_max = 0;
    float m_agitation = 0;
    bool m_wave = false;
    int m_segment_height = 0;
    float m_wave_speed = 0;
    float m_wave_amplitude_max = 0;
    float m_wave_stretching = 0;
    float m_wave_phase = 0;
    bool m_disappearing = false;
    float m_alpha = 255;
};

} // namespace tarvo::game::gui
