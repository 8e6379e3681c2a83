/*
 * Treats the lock as a flat plane in a space where z = 0 is the screen, and projects points on it
 * to the screen as seen from one eye. load supplies the normal, light axis and eye distance, and
 * set_origin pins the plane to the keyhole; the plane methods rely on both. Each projection comes
 * down to meet, which intersects a line with a plane.
 */
#include "minigames/PickLock/PickLock.h"

#include "animation/Matrix4.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/xml/XmlValues.h"
#include "platform/sexy/graphics/Graphics.h"
#include "support/DrawingFunctions.h"
#include "support/SettingsReaders.h"

#include <cmath>

namespace tarvo::pick_lock {

namespace {

using popcap::config_screen_lx;
using popcap::config_screen_ly;

Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3 operator*(const Vector3& a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
float length(const Vector3& v) {
    return std::sqrt(math::dot(v, v));
}

// Where the line through p along direction meets the plane n . X + d = 0 (n of unit length);
// parallel lines are reported and keep p.
Vector3 meet(const Vector3& p, const Vector3& direction, const Vector3& n, float d) {
    // With p = (0, 0, 500), direction (0, 0, -1), n = (0, 0, 1) and d = 0, along is -1 and the
    // result is (0, 0, 0). The length of direction cancels out.
    const float along = math::dot(n, direction);
    if (along == 0) {
        game::lib::soft_check("ok");
        return p;
    }
    return p - direction * ((math::dot(n, p) + d) / along);
}

Vector3 read_triple(const popcap::XmlAttributesReader& values, const std::string& key) {
    return game::lib::string_to_vector3f(game::lib::get_string(values, key, "", true));
}

} // namespace

void PickLockPlane::load(const popcap::XmlAttributesReader& values, const std::string& path) {
    const game::lib::SettingsReader read(values);
    const std::string normal_key = path + "/plane/@normal";
    m_normal = read_triple(values, normal_key);
    // The check on size is a negation so that NaN is refused too. m_normal keeps the length it was
    // given.
    const float size = length(m_normal);
    // Without a normal the key never meets the plane; without a distance the eye sits on it.
    if (!(size > 0 && size < 1e30f))
        read.refuse(normal_key, "\"" + read.text(normal_key) + "\" gives no direction");
    m_light_axis = read_triple(values, path + "/light_source/@axis");
    m_eye_distance = read.required_number<float>(path + "/eye/@dist_to_screen", 1, 1e6f);
}

void PickLockPlane::set_origin(const math::Point2<float>& keyhole) {
    m_origin = {keyhole.x, keyhole.y, 0};
}

Vector3 PickLockPlane::eye() const {
    return {float(config_screen_lx.value()) * 0.5f, float(config_screen_ly.value()) * 0.5f,
            m_eye_distance};
}

Vector3 PickLockPlane::meet_lock_plane(const Vector3& point, const Vector3& direction) const {
    const float size = length(m_normal);
    if (size == 0) {
        game::lib::soft_check("normal.length() > 0");
        return point;
    }
    // Both the normal and the offset are divided by size, because meet expects unit length; the
    // offset puts m_origin on the plane.
    return meet(point, direction, m_normal * (1 / size), -math::dot(m_origin, m_normal) / size);
}

math::Point2<float> PickLockPlane::to_screen(const Vector3& point) const {
    // With the eye at (400, 300, 1000), the point (500, 300, 500) lands at (600, 300); a point at
    // z = 0 maps to itself.
    const Vector3 e = eye();
    const Vector3 r = meet(e, point - e, {0, 0, 1}, 0);
    if (!(std::fabs(r.z) < 0.001f))
        game::lib::soft_check("abs(res_3d.z()) < 0.001f");
    return {r.x, r.y};
}

// Takes the point as lying on the screen, slides it along the light axis to the lock plane, then
// projects that spot.
math::Point2<float> PickLockPlane::shadow_to_screen(const math::Point2<float>& point) const {
    return to_screen(meet_lock_plane({point.x, point.y, 0}, m_light_axis));
}

// One unit up the screen from the origin, moved along z onto the plane. A normal of (0, 1, 1)
// gives (0, -1, 1), so the length can exceed 1.
Vector3 PickLockPlane::axis_y() const {
    return meet_lock_plane(m_origin + Vector3(0, -1, 0), {0, 0, 1}) - m_origin;
}

// Lies in the plane, with a length that scales with m_normal.
Vector3 PickLockPlane::axis_x() const {
    return math::cross(axis_y(), m_normal);
}

Vector3 PickLockPlane::plane_point(float u, float v) const {
    return m_origin + axis_x() * u + axis_y() * v;
}

void PickLockPlane::draw_debug(Sexy::Graphics& g) const {
    const float corners[4][2] = {{-100, -100}, {-100, 100}, {100, 100}, {100, -100}};
    math::Point2<int> outline[4];
    for (int i = 0; i < 4; ++i) {
        const math::Point2<float> p = to_screen(plane_point(corners[i][0], corners[i][1]));
        outline[i] = {int(p.x), int(p.y)};
    }
    for (int i = 0; i < 4; ++i) {
        const math::Point2<int>& a = outline[i];
        const math::Point2<int>& b = outline[(i + 1) % 4];
        g.DrawLine(a.x, a.y, b.x, b.y);
    }
    const math::Point2<float> o = to_screen(m_origin);
    const auto arrow = [&](const Vector3& direction, const Sexy::Color& colour) {
        const math::Point2<float> end = to_screen(m_origin + direction * 100);
        game::lib::draw_arrow(g, math::Rect(o.x, o.y, end.x, end.y), colour);
    };
    arrow(axis_x(), Sexy::Color(255, 0, 0));
    arrow(axis_y(), Sexy::Color(0, 255, 0));
    arrow(m_normal, Sexy::Color(0, 0, 255));
}

} // namespace tarvo::pick_lock
