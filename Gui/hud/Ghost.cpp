/*
 * Flies a picture along random curves over an area, pausing between them, and can scale, ripple
 * and fade it. A start call sets picture and area, and set_flight the speed and pauses; update
 * then advances path, scale, animation, wave and opacity, and draw shows the result around the
 * current position. Starting again with another picture keeps the position and lets the size
 * change gradually. After beat the opacity falls until is_gone reports the end.
 */
#include "Gui/hud/Ghost.h"

#include "Gui/hud/HudDesktop.h"
#include "Gui/scene/effects/RandomFlightPath.h"
#include "Gui/screens/ScreenSystem.h"
#include "base/config/ConfigValues.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/GuiFunctions.h"
#include "popcap/Skin.h"
#include "support/DrawingFunctions.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<float> config_ghost_disappearing_time("game/@ghost_disappearing_time",
                                                                  1.0f);

const char* const wave_node = "menu/game/interface/fouls/ghost_big/wave";
// The application's own step when the desktop has no screen stack to ask.
constexpr float default_step_seconds = 0.032f;

using V2 = math::Vector2<float>;

math::Dimensions2<int> image_size(const Sexy::Image* image) {
    return image ? math::Dimensions2<int>(image->GetWidth(), image->GetHeight())
                 : math::Dimensions2<int>();
}

// A new picture of the part of the image, drawn scaled to the size.
Ghost::ImagePtr scaled_copy(Sexy::Image* image, const Sexy::Rect& source, int width, int height) {
    if (!image || width <= 0 || height <= 0)
        return nullptr;
    auto copy = boost::make_shared<Sexy::MemoryImage>();
    copy->Create(width, height);
    copy->Clear();
    Sexy::Graphics g(copy.get());
    g.DrawImage(image, Sexy::Rect(0, 0, width, height), source);
    return copy;
}

} // namespace

float ghost_disappearing_time() {
    return config_ghost_disappearing_time.value();
}

bool ghost_drawing_3d() {
    return popcap::user_config_values().get<bool>("screen/@acceleration_3d", false);
}

Ghost::Ghost(popcap::Control* owner, float scale_time) : m_owner(owner), m_scale_time(scale_time) {}

// Used for the pauses only; flight, scaling and fading go by the dt given to update.
float Ghost::now() const {
    SceneDesktop* desktop = scene_desktop(m_owner);
    return desktop ? desktop->scene_game_time() : 0.0f;
}

void Ghost::start(const ImagePtr& image, float animation_time, const Point& p0, const Point& p1,
                  const Point& p2) {
    // The fourth corner completes a parallelogram: (0,0), (100,0) and (100,50) give (0,50).
    start_quad(image, animation_time, p0, p1, p2, Point(p0.x + p2.x - p1.x, p0.y + p2.y - p1.y));
}

void Ghost::start_quad(const ImagePtr& image, float animation_time, const Point& p0,
                       const Point& p1, const Point& p2, const Point& p3) {
    // Taken before the picture is replaced, since frame_size reads m_image and m_spot; both have
    // to be switched before the new size is read. A first start has no old picture, hence area 0
    // and no scaling.
    const math::Dimensions2<int> old_size = frame_size();
    m_image = image;
    m_spot.set_image(image.get());
    m_spot.set_loop(true);
    m_spot.set_play_time(animation_time);
    m_spot.set_time(0);
    if (image)
        m_spot.play();
    // The ghost keeps its size on the screen and grows or shrinks from there.
    const math::Dimensions2<int> new_size = frame_size();
    const float old_area = float(old_size.width) * float(old_size.height);
    const float new_area = float(new_size.width) * float(new_size.height);
    // No time to grow in: the new size at once.
    if (old_area > 0 && new_area > 0 && m_scale_time > 0) {
        // The root of the area ratio turns areas into a factor for the sides: 20x30 followed by
        // 40x60 gives sqrt(600/2400) = 0.5. With a scale time of 2 seconds the speed is 0.25 per
        // second; a smaller new picture gives a negative speed.
        m_scale = std::sqrt(old_area / new_area);
        m_scale_speed = (1 - m_scale) / m_scale_time;
    } else {
        m_scale = 1;
        m_scale_speed = 0;
    }
    m_area[0] = p0;
    m_area[1] = p1;
    m_area[2] = p2;
    m_area[3] = p3;
    // Only the first start places the ghost. A later one keeps its position, and the cleared path
    // makes update fly it from there to points of the new area.
    if (m_first_start) {
        m_position = random_point();
        m_first_start = false;
    }
    m_path.clear();
}

void Ghost::start_in_rect(const ImagePtr& image, float animation_time, const math::Rect& rect) {
    ImagePtr fitted = image;
    const math::Dimensions2<int> size = image_size(image.get());
    const float w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
    if (image && size.width > 0 && size.height > 0 &&
        !(w > float(size.width) && h > float(size.height))) {
        // A picture that is not smaller than the rectangle in both directions is reduced to fit
        // half of it: 200x100 in a 100x80 rectangle gives min(40/100, 50/200) = 0.25, hence 50x25.
        const float f = std::min((h / 2) / float(size.height), (w / 2) / float(size.width));
        fitted = scaled_copy(image.get(), Sexy::Rect(0, 0, size.width, size.height),
                             int(float(size.width) * f), int(std::lround(float(size.height) * f)));
    }
    start_quad(fitted, animation_time, Point(rect.x0, rect.y0), Point(rect.x1, rect.y0),
               Point(rect.x1, rect.y1), Point(rect.x0, rect.y1));
}

// The base values are what set_agitation returns to at 0. An infinite m_waiting_since means not
// waiting, so a running pause ends here.
void Ghost::set_flight(float speed, float wait_min, float wait_max, int key_count) {
    m_speed = m_base_speed = speed;
    m_wait_min = m_base_wait_min = wait_min;
    m_wait_max = m_base_wait_max = wait_max;
    m_key_count = key_count;
    m_waiting_since = infinity;
}

void Ghost::set_speed(float speed) {
    m_speed = m_base_speed = speed;
    m_waiting_since = infinity;
}

// A value other than 0 drops the pauses and scales the speed: 0.5 turns a base of 40 into 60.
// Working from the base keeps repeated calls from adding up.
void Ghost::set_agitation(float value) {
    m_agitation = value;
    if (value != 0) {
        m_speed = (value + 1) * m_base_speed;
        m_wait_min = m_wait_max = 0;
    } else {
        m_speed = m_base_speed;
        m_wait_min = m_base_wait_min;
        m_wait_max = m_base_wait_max;
    }
    m_waiting_since = infinity;
}

void Ghost::set_wave(bool on) {
    m_wave = on;
    if (!on)
        return;
    // A skin without the wave leaves it flat rather than stopping the foul.
    if (popcap::Skin* skin = popcap::skin()) {
        m_segment_height = skin->int_value(wave_node, "segment_height", 0);
        m_wave_speed = skin->float_value(wave_node, "wave_speed", 0.0f);
        m_wave_amplitude_max = skin->float_value(wave_node, "wave_amplitude_max", 0.0f);
        m_wave_stretching = skin->float_value(wave_node, "wave_stretching", 0.0f);
    }
    m_wave_phase = 0;
}

void Ghost::beat() {
    m_disappearing = true;
}

bool Ghost::is_gone() const {
    return !m_image || m_alpha <= 0;
}

math::Dimensions2<int> Ghost::frame_size() const {
    if (!m_image)
        return {};
    const Sexy::Rect& source = m_spot.source_rect();
    if (source.m_width > 0 && source.m_height > 0)
        return {source.m_width, source.m_height};
    return image_size(m_image.get());
}

Ghost::Point Ghost::random_point() const {
    RandomArea area;
    area.set_area(m_area[0], m_area[1], m_area[2]);
    const math::Dimensions2<int> size = frame_size();
    return area.random_point(Point(float(size.width), float(size.height)));
}

// The curve starts at the current position, so the ghost does not jump; a key count of 5 adds four
// random points.
void Ghost::build_path() {
    m_distance_flown = 0;
    m_path.clear();
    std::vector<V2> points{V2(m_position.x, m_position.y)};
    for (int i = 1; i < m_key_count; ++i) {
        const Point p = random_point();
        points.push_back(V2(p.x, p.y));
    }
    HudDesktop* desktop = hud_desktop(m_owner);
    ScreenSystem* screens = desktop ? desktop->screen_system() : nullptr;
    const float step_seconds =
        screens ? float(screens->step_milliseconds()) / 1000.0f : default_step_seconds;
    m_path = length_timed_curve(points, step_seconds);
}

void Ghost::update(float dt) {
    const float time = now();
    if (m_waiting_since <= time) {
        if (m_wait_end <= time) {
            m_waiting_since = infinity;
            build_path();
        }
    } else {
        const float step = m_speed * dt;
        if (!m_path.key_count())
            build_path();
        // The path is looked up by distance flown, not by seconds, so the last key's time is the
        // path's length.
        const float length = m_path.key_count() ? m_path.key_time(m_path.key_count() - 1) : 0.0f;
        // A step that would reach the end is not flown: with length 100, 98 flown and a step of 4,
        // the ghost stays where it is and the next path begins there. Without pauses that path is
        // built at once and takes the same step.
        if (length <= m_distance_flown + step) {
            if (m_wait_max > 0) {
                m_waiting_since = time;
                m_wait_end = time + random_range(m_wait_min, m_wait_max);
            } else {
                build_path();
            }
        }
        m_distance_flown += step;
        if (m_path.key_count() && m_distance_flown < m_path.key_time(m_path.key_count() - 1)) {
            const V2 at = m_path.value(m_distance_flown);
            m_position = Point(at.x, at.y);
        }
    }
    // Within one step of 1 the scale snaps, so it cannot overshoot: at 0.98, speed 0.25 and dt 0.1
    // give a step of 0.025. The event goes out once per scaling, as later updates find exactly 1.
    if (std::fabs(m_scale - 1) <= std::fabs(dt * m_scale_speed)) {
        if (m_scale != 1)
            if (HudDesktop* desktop = hud_desktop(m_owner))
                desktop->process_game_action(logic::GameAction(logic::GamePacketType::ghost_event));
        m_scale = 1;
    } else {
        m_scale += dt * m_scale_speed;
    }
    m_spot.update(dt);
    m_wave_phase += dt * m_wave_speed;
    // With a disappearing time of 1 second, a dt of 0.1 takes off 25.5 of the 255.
    if (m_disappearing)
        m_alpha = std::max(0.0f, m_alpha - dt * 255 / ghost_disappearing_time());
}

Ghost::ImagePtr Ghost::current_frame_image() const {
    if (!m_image)
        return nullptr;
    // This returns the ghost's own picture, not a copy, so callers must not draw into it.
    // Otherwise each call makes a new picture with the scale already applied.
    if (m_scale == 1 && m_spot.frame_count() <= 1)
        return m_image;
    const math::Dimensions2<int> size = frame_size();
    Sexy::Rect source = m_spot.source_rect();
    if (source.m_width <= 0 || source.m_height <= 0)
        source = Sexy::Rect(0, 0, size.width, size.height);
    return scaled_copy(m_image.get(), source, int(std::lround(float(size.width) * m_scale)),
                       int(std::lround(float(size.height) * m_scale)));
}

void Ghost::draw(Sexy::Graphics& g) {
    if (!m_image)
        return;
    const bool drawing_3d = ghost_drawing_3d();
    m_spot.set_scale(m_scale);
    const math::Dimensions2<int> size = frame_size();
    const Point top_left(m_position.x - float(size.width) / 2,
                         m_position.y - float(size.height) / 2);
    if (drawing_3d)
        m_spot.set_float_position(top_left.x, top_left.y);
    else
        m_spot.set_position(math::Point2<int>(int(top_left.x), int(top_left.y)));
    const int alpha = int(m_alpha);
    // Wave and opacity are drawn only on this path, with 3D acceleration on; otherwise the spot
    // draws the frame itself.
    if (drawing_3d && (m_wave || m_alpha != 255)) {
        const ImagePtr frame = current_frame_image();
        if (!frame)
            return;
        const Point at(m_position.x - float(frame->GetWidth()) / 2,
                       m_position.y - float(frame->GetHeight()) / 2);
        if (!m_wave) {
            lib::draw_image_alpha_f(g, frame.get(), at, alpha);
            return;
        }
        // Dividing by the scale keeps the number of ripples constant while the ghost grows: at
        // scale 0.5 a stretching of 0.1 becomes 0.2, so row 50 gets the angle row 100 has at full
        // size. The sideways shift shrinks with the scale.
        const float k = m_wave_stretching / m_scale;
        const float amplitude = m_wave_amplitude_max * m_scale;
        const int height = frame->GetHeight();
        // A band of no height would never end: the picture is then one band.
        const int band = m_segment_height > 0 ? m_segment_height : height;
        for (int r = 0; r < height; r += band) {
            // The last band is cut at the bottom edge: a height of 50 in bands of 20 gives 20, 20
            // and 10 rows.
            const Sexy::Rect source(0, r, frame->GetWidth(), std::min(r + band, height) - r);
            const float x = at.x + std::sin(float(r) * k + m_wave_phase) * amplitude;
            lib::draw_image_alpha_f(g, frame.get(), Point(x, at.y + float(r)), source, alpha);
        }
        return;
    }
    m_spot.draw(&g);
}

} // namespace tarvo::game::gui
