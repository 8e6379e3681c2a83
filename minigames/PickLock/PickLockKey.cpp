/*
 * Moves the key with the mouse and decides whether each move picks the lock. take() stores how the
 * key was grabbed; while it is held, update() turns the mouse position into an angle and a depth
 * and compares them with the current targets. A correct step advances the action or the iteration,
 * and straying too far calls foul(), after which update() runs the key back and calls reset(). The
 * handle reads the warning state from the same angle and depth, and so does the drawing.
 */
#include "minigames/PickLock/PickLock.h"

#include "base/config/ConfigValues.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/gui/TextSpot.h"
#include "support/DrawingFunctions.h"

#include <algorithm>
#include <cmath>

namespace tarvo::pick_lock {

namespace {

// When set, a held key still follows the mouse but is not judged: no step succeeds and no foul
// starts.
popcap::ConfigValueReadOnly<bool> config_disable_iterations("debug/@pick_lock_disable_iterations",
                                                            false);

constexpr double two_pi = 6.283185307179586;
constexpr double pi = 3.141592653589793;

// fmod keeps the sign of its argument, so a negative remainder gets a full turn added: -1 becomes
// about 5.28.
double wrapped(double angle) {
    angle = std::fmod(angle, two_pi);
    return angle < 0 ? angle + two_pi : angle;
}

double circular_distance(double x, double y) {
    return std::min({std::fabs(x - y), x + (two_pi - y), y + (two_pi - x)});
}

// The signed shortest turn from a to b.
double shortest_turn(double from, double to) {
    // From 6 to 0.5 the plain difference is -5.5, more than half a turn, so a full turn is added
    // and the result is about 0.78.
    const double a = wrapped(from), b = wrapped(to);
    if (std::fabs(a - b) <= pi)
        return b - a;
    return a < b ? b - a - two_pi : b - a + two_pi;
}

math::Point2<float> along(const math::Point2<float>& from, double angle, float length) {
    return {from.x + float(std::cos(angle)) * length, from.y + float(std::sin(angle)) * length};
}

// A point past an end is measured to that end, and a segment of zero length gives the distance to
// its start.
float squared_distance_to_segment(const math::Point2<float>& p, const math::Rect& s) {
    const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const float length_sq = dx * dx + dy * dy;
    float t = 0;
    if (length_sq > 0)
        t = std::clamp(((p.x - s.x0) * dx + (p.y - s.y0) * dy) / length_sq, 0.0f, 1.0f);
    const float ex = s.x0 + t * dx - p.x, ey = s.y0 + t * dy - p.y;
    return ex * ex + ey * ey;
}

void arrow(Sexy::Graphics& g, const math::Point2<float>& from, const math::Point2<float>& to,
           const Sexy::Color& colour) {
    game::lib::draw_arrow(g, math::Rect(from.x, from.y, to.x, to.y), colour);
}

// Heads at both ends.
void double_arrow(Sexy::Graphics& g, const math::Point2<float>& a, const math::Point2<float>& b,
                  const Sexy::Color& colour) {
    arrow(g, a, b, colour);
    arrow(g, b, a, colour);
}

} // namespace

double clamp_key_angle(double angle, const math::Point2<float>& interval) {
    const double x = wrapped(angle), a = wrapped(interval.x), b = wrapped(interval.y);
    // With (5.5, 0.8) the allowed angles run through zero, so 0.3 is inside. An angle of 3 is
    // outside, 2.5 from the first bound and 2.2 from the second, and 0.8 is returned.
    const bool inside = a <= b ? a <= x && x <= b : x >= a || x <= b;
    if (inside)
        return x;
    return circular_distance(x, a) < circular_distance(x, b) ? a : b;
}

// show_action_hint() builds the hint picture's file name and the text's path from this name, so
// changing a string here means changing the data too.
std::string action_name(int action) {
    switch (action) {
    case PickLockKey::action_rotation:
        return "action_rotation";
    case PickLockKey::action_pushing:
        return "action_pushing";
    default:
        return {};
    }
}

PickLockKey::PickLockKey(PickLock& owner)
    : m_owner(owner), m_hint_text(std::make_unique<popcap::TextSpot>()) {
    const PickLockSettings& s = *owner.settings();
    // The image first: the first hint's layout needs none of it, but a missing one is
    // reported once, before play.
    m_image = owner.load_image(s.graphics_dir + "/key");
    if (!m_image)
        game::lib::soft_check("m_image");
    else if (const auto copy = game::lib::copy_to_memory_image(m_image.get()))
        m_shadow_image = game::lib::shadow_image(*copy, 256);
    game::lib::apply_text_spot_params(*m_hint_text, s.action_hint_text);
    reset();
}

PickLockKey::~PickLockKey() = default;

float PickLockKey::target_angle() const {
    const std::vector<PickIteration>& its = m_owner.settings()->pick_iterations;
    return m_iteration < its.size() ? its[m_iteration].angle_xoy : 0.0f;
}

float PickLockKey::target_depth() const {
    const PickLockSettings& s = *m_owner.settings();
    if (m_iteration >= s.pick_iterations.size())
        return 0;
    // Each iteration pushes deeper by its own amount; the current one counts once pushing.
    float depth = s.key_depth_initial;
    // With an initial depth of 10 and iterations of 20 and 15, the target is 10 for the first turn
    // and 30 for the first push, stays 30 for the second turn and ends at 45.
    const unsigned last = m_action == action_pushing ? m_iteration + 1 : m_iteration;
    for (unsigned i = 0; i < last; ++i)
        depth += s.pick_iterations[i].depth;
    return depth;
}

math::Rect PickLockKey::axis() const {
    const math::Point2<float>& k = m_owner.settings()->keyhole_pos;
    const float h = m_image ? float(m_image->GetHeight()) : 0.0f;
    // The part outside the lock is the picture's height less the depth: a key 300 high and 50 deep
    // reaches 250 from the keyhole.
    const math::Point2<float> end = along(k, m_angle, h - m_depth);
    return {k.x, k.y, end.x, end.y};
}

bool PickLockKey::hovered() const {
    // A key that is not drawn cannot be grabbed.
    if (!m_image)
        return false;
    const float catch_dist = m_owner.settings()->key_catch_dist;
    return squared_distance_to_segment(m_owner.mouse_position(), axis()) < catch_dist * catch_dist;
}

void PickLockKey::take() {
    // Only a free key can be taken, so one on its way back after a foul cannot be caught.
    if (m_state != state_free || !hovered())
        return;
    m_state = state_held;
    const math::Point2<float>& k = m_owner.settings()->keyhole_pos;
    const math::Point2<float> m = m_owner.mouse_position();
    const float sx = m.x - k.x, sy = m.y - k.y;
    const float dx = float(std::cos(m_angle)), dy = float(std::sin(m_angle));
    // The mouse's offset from the keyhole is split along and across the key. With the across part
    // and the sum of distance and depth stored, a mouse on the key's outer side that has not moved
    // gives update() the present angle and depth again, so the key does not jump when grabbed.
    const float across = sx * dx + sy * dy;
    m_grab_offset = {sx - dx * across, sy - dy * across};
    m_grab_reach = std::sqrt(sx * sx + sy * sy) + m_depth;
}

void PickLockKey::release() {
    if (m_state == state_held)
        m_state = state_free;
}

// The iteration and the action stay as they are until the return ends. reset() then drops the
// progress of the whole sequence, not just of the current iteration.
void PickLockKey::foul() {
    const PickLockSettings& s = *m_owner.settings();
    m_state = state_returning;
    // The end may lie outside [0, 2 pi) so that the key goes back the short way; reset() then sets
    // the plain initial angle.
    m_angle_mover.start(float(m_angle),
                        float(m_angle + shortest_turn(m_angle, s.key_angle_initial)),
                        s.foul_angle_return_params);
    m_depth_mover.start(m_depth, s.key_depth_initial, s.foul_depth_return_params);
    m_owner.door_handle()->foul();
}

void PickLockKey::reset() {
    PickLockSettings& s = *m_owner.settings();
    m_angle = s.key_angle_initial;
    m_depth = s.key_depth_initial;
    m_state = state_free;
    m_iteration = 0;
    m_action = action_rotation;
    if (s.on_action)
        s.on_action(action_rotation);
    show_action_hint();
}

void PickLockKey::watched(float& deviation, float& warning, float& foul) const {
    const PickLockSettings& s = *m_owner.settings();
    if (m_action == action_rotation) {
        deviation = std::fabs(m_depth - target_depth());
        warning = s.depth_warning_threshold;
        foul = s.depth_foul_threshold;
    } else {
        deviation = float(std::fabs(m_angle - double(target_angle())));
        warning = s.angle_warning_threshold;
        foul = s.angle_foul_threshold;
    }
}

bool PickLockKey::in_warning_band() const {
    // After the last iteration the key ignores the mouse, and the handle stays still.
    if (m_state != state_held || m_iteration >= m_owner.settings()->pick_iterations.size())
        return false;
    float deviation = 0, warning = 0, foul = 0;
    watched(deviation, warning, foul);
    return warning < deviation && deviation < foul;
}

float PickLockKey::warning_level() const {
    if (!in_warning_band())
        return 0;
    float deviation = 0, warning = 0, foul = 0;
    watched(deviation, warning, foul);
    // Inside the band the foul threshold is above the warning one, so the divisor is positive.
    return deviation / (foul - warning);
}

void PickLockKey::update(float dt) {
    PickLockSettings& s = *m_owner.settings();
    const std::size_t n = s.pick_iterations.size();
    if (m_iteration >= n) {
        hide_action_hint();
        return;
    }
    if (m_state == state_held) {
        const math::Point2<float> m = m_owner.mouse_position();
        const math::Point2<float>& k = s.keyhole_pos;
        // The angle uses the mouse less the grab offset, the depth its plain distance from the
        // keyhole. With a reach of 200 a mouse 160 away means a depth of 40, and moving nearer
        // pushes the key in.
        m_angle = wrapped(
            std::atan2(double(m.y - m_grab_offset.y - k.y), double(m.x - m_grab_offset.x - k.x)));
        m_depth = m_grab_reach - std::hypot(m.x - k.x, m.y - k.y);
        m_angle = clamp_key_angle(m_angle, s.key_angle_interval);
        if (m_depth < 0)
            m_depth = 0;
        if (!config_disable_iterations.value()) {
            const float angle_off = float(std::fabs(m_angle - double(target_angle())));
            const float depth_off = std::fabs(m_depth - target_depth());
            if (m_action == action_rotation) {
                // The foul is tested first, so a frame that reaches the angle after straying too
                // far in depth does not count as a step.
                if (depth_off > s.depth_foul_threshold) {
                    foul();
                } else if (angle_off <= s.angle_valid_threshold) {
                    m_action = action_pushing;
                    m_owner.success_click();
                    if (s.on_action)
                        s.on_action(action_pushing);
                    show_action_hint();
                }
            } else if (angle_off > s.angle_foul_threshold) {
                foul();
            } else if (depth_off <= s.depth_valid_threshold) {
                // The key stays held, so one grab can carry on through several steps.
                ++m_iteration;
                m_action = action_rotation;
                m_owner.success_click();
                if (s.on_action)
                    s.on_action(action_rotation);
                // After the last iteration there is no step to hint at, and the next update hides
                // the hint still shown.
                if (m_iteration < n)
                    show_action_hint();
            }
        }
    } else if (m_state == state_returning) {
        m_angle_mover.update(dt);
        m_depth_mover.update(dt);
        m_angle = m_angle_mover.m_value;
        m_depth = m_depth_mover.m_value;
        // The handle runs back too before the lock starts again.
        if (m_angle_mover.m_complete && m_depth_mover.m_complete &&
            !m_owner.door_handle()->busy()) {
            // reset() reports the new rotation through on_action, so the host hears of that first
            // and of the finished foul second.
            reset();
            if (s.on_foul_done)
                s.on_foul_done();
        }
    }
    if (m_state == state_held)
        m_owner.set_cursor_type(2);
    else if (m_state == state_free && hovered())
        m_owner.set_cursor_type(1);
}

void PickLockKey::show_action_hint() {
    const PickLockSettings& s = *m_owner.settings();
    const std::string name = action_name(m_action);
    m_action_hint_image = m_owner.load_image(s.graphics_dir + "/" + name + "_hint");
    if (!m_action_hint_image)
        game::lib::soft_check("m_action_hint_image");
    popcap::Skin* skin = popcap::skin();
    m_hint_text->set_text(skin ? skin->text(s.lang_xml_path + "/" + name) : std::wstring());
    m_hint_text->set_size({s.action_hint_text.width, s.action_hint_text.height});
    m_hint_text->relayout();
    m_hint_text->set_visible(true);
    s.report_player_action();
}

void PickLockKey::hide_action_hint() {
    m_hint_text->set_visible(false);
    m_action_hint_image.reset();
}

void PickLockKey::draw(Sexy::Graphics& g) {
    // A pause lets go of a held key, so the mouse's travel meanwhile does not turn or push it and
    // the player has to grab it anew.
    if (m_owner.paused() && m_state == state_held)
        release();
    if (m_image) {
        draw_shadow(g);
        const math::Point2<float>& k = m_owner.settings()->keyhole_pos;
        // The image's own point on the keyhole; its upward direction along the key.
        const float px = float(m_image->GetWidth()) * 0.5f;
        // For a picture 40 by 300 and a depth of 50 the point (20, 250) sits on the keyhole, and
        // the lowest 50 rows go into the lock. At an angle of 3 pi / 2, straight up on the screen,
        // the turn comes to -2 pi and the picture stands upright.
        const float py = float(m_image->GetHeight()) - m_depth;
        g.DrawImageRotatedF(m_image.get(), k.x - px, k.y - py, -m_angle - pi / 2, px, py);
        if (popcap::config_debug_cheating.value())
            draw_debug(g);
    }
    if (m_action_hint_image) {
        const math::Point2<int>& p = m_owner.settings()->action_hint_image_pos;
        g.DrawImage(m_action_hint_image.get(), p.x, p.y);
    }
    m_hint_text->draw(&g);
}

// The shadow is a textured quad: the four corners of the key's outer part are carried onto the
// lock plane one by one, so its shape follows the plane's tilt.
void PickLockKey::draw_shadow(Sexy::Graphics& g) {
    if (!m_image || !m_shadow_image)
        return;
    const PickLockSettings& s = *m_owner.settings();
    const PickLockPlane& plane = s.pick_lock_plane;
    const float w = float(m_image->GetWidth()), h = float(m_image->GetHeight());
    const math::Point2<float>& k = s.keyhole_pos;
    const math::Rect a = axis();
    const float length = a.length();
    if (length > h)
        game::lib::soft_check("s.length() <= image_length");
    // A key pushed in to its full length still has a direction.
    const float tx = length > 0 ? (a.x1 - a.x0) / length : float(std::cos(m_angle));
    const float ty = length > 0 ? (a.y1 - a.y0) / length : float(std::sin(m_angle));
    // Half the key's width across its direction: for a key pointing straight up, (0, -1), and 40
    // wide it is (-20, 0).
    const float qx = ty * w * 0.5f, qy = -tx * w * 0.5f;
    const auto shadow = [&plane](float x, float y) { return plane.shadow_to_screen({x, y}); };
    const math::Point2<float> pa = shadow(k.x - qx, k.y - qy);
    const math::Point2<float> pb = shadow(a.x1 - qx, a.y1 - qy);
    const math::Point2<float> pc = shadow(a.x1 + qx, a.y1 + qy);
    const math::Point2<float> pd = shadow(k.x + qx, k.y + qy);
    // The outer end is the picture's top, v = 0. The quad stops at the keyhole, where a depth of
    // 50 in a height of 300 gives about 0.83, so the part inside the lock casts no shadow.
    const float v = h > 0 ? 1 - m_depth / h : 1;
    // Dark by the keyhole, fading toward the far end.
    const std::uint32_t near = 0xFF000000u, far = 0x64000000u;
    const Sexy::TriangleVertex va = game::lib::make_triangle_vertex(pa.x, pa.y, 1, v, near);
    const Sexy::TriangleVertex vb = game::lib::make_triangle_vertex(pb.x, pb.y, 1, 0, far);
    const Sexy::TriangleVertex vc = game::lib::make_triangle_vertex(pc.x, pc.y, 0, 0, far);
    const Sexy::TriangleVertex vd = game::lib::make_triangle_vertex(pd.x, pd.y, 0, v, near);
    const Sexy::TriangleVertex triangles[6] = {va, vb, vd, vb, vc, vd};
    g.DrawTrianglesTex(m_shadow_image.get(), triangles, 2);
}

void PickLockKey::draw_debug(Sexy::Graphics& g) const {
    const PickLockSettings& s = *m_owner.settings();
    const math::Rect a = axis();
    g.SetColor(Sexy::Color(255, 255, 255));
    g.DrawLine(int(a.x0), int(a.y0), int(a.x1), int(a.y1));
    if (m_iteration >= s.pick_iterations.size())
        return;
    const Sexy::Color green(0, 255, 0), blue(0, 0, 255), red(255, 0, 0);
    const math::Point2<float>& k = s.keyhole_pos;
    const float h = float(m_image->GetHeight());
    const float outside = h - m_depth;
    const float target = target_angle();
    // The key's outer length at the target depth: a height of 300 and a target of 45 give 255, and
    // a threshold of 10 is drawn from 245 to 265.
    const float depth_at = h - target_depth();
    const auto at_angle = [&](float angle, const Sexy::Color& colour) {
        arrow(g, k, along(k, angle, outside), colour);
    };
    const auto span = [&](float threshold, const Sexy::Color& colour) {
        double_arrow(g, along(k, m_angle, depth_at - threshold),
                     along(k, m_angle, depth_at + threshold), colour);
    };
    // Green marks what completes the current step, blue and red where the other value starts to
    // warn and to foul.
    if (m_action == action_rotation) {
        at_angle(target - s.angle_valid_threshold, green);
        at_angle(target + s.angle_valid_threshold, green);
        span(s.depth_warning_threshold, blue);
        span(s.depth_foul_threshold, red);
    } else {
        at_angle(target - s.angle_warning_threshold, blue);
        at_angle(target + s.angle_warning_threshold, blue);
        at_angle(target - s.angle_foul_threshold, red);
        at_angle(target + s.angle_foul_threshold, red);
        span(s.depth_valid_threshold, green);
    }
}

} // namespace tarvo::pick_lock
