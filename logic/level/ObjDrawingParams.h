#pragma once
// How one image of a scene object lies on the scene: a quadrilateral of four corners around the
// object's position (a rectangle draws scaled, anything else in perspective), the image's size
// and pivot, its turn inside the quadrilateral and a scale. The geometry keeps the corners
// framing the turned image whenever size, pivot, angle or scale change.
#include "base/util/Math.h"
#include "support/Geometry.h"

#include <cstdint>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game::logic {

struct ObjDrawingImageParams {
    math::Dimensions2<float> size;
    math::Vector2<float> pivot;
};

struct ObjDrawingParams {
    using P = math::Point2<float>;

    ObjDrawingParams();
    void reset();

    P& corner(int i) { return corners[i]; }
    const P& corner(int i) const { return corners[i]; }

    bool is_rectangle() const;
    static bool edges_long_enough(const P (&c)[4]);
    // Start corner of edge i and the vector to its end.
    math::Line edge_with_start(int i) const;
    // pair 0: edges 0 and 2, pair 1: edges 1 and 3.
    math::Line direction_from_vanishing_point(int pair, const P& p) const;
    static math::Vector2<float> pivot_in_turned_box(const math::Dimensions2<float>& size,
                                                    float angle, const math::Vector2<float>& pivot);
    P point_at(float u, float v) const;
    P image_point_at(const math::Vector2<float>& relative, float width, float height) const;

    void set_image_params(const math::Dimensions2<float>& size, const math::Vector2<float>& pivot);
    void set_image_params(const ObjDrawingImageParams& params) {
        set_image_params(params.size, params.pivot);
    }
    void reset_corners_to_image();
    // Both refuse a value whose turned or scaled image quad cannot be fitted, and then keep the
    // old one: a value that is not finite, a scale not above 0 or beyond `max_scale`, an angle
    // beyond `max_angle` radians either way, or a quad that would fall out of the plane.
    bool set_angle(float a);
    bool set_scale(float s);
    static constexpr float max_scale = 1000;
    static constexpr float max_angle = 10000;
    // Why set_scale or set_angle refuses the value before any fitting; null when it may fit.
    static const char* scale_refusal(float s);
    static const char* angle_refusal(float a);
    // Every number that places the image is finite.
    bool is_finite() const;
    bool rescale(float sx, float sy, const math::Vector2<float>& q);
    // Sides: left, right, top, bottom distances from the pivot.
    bool change_sides(const float (&old_sides)[4], const float (&new_sides)[4]);
    bool grow_in_perspective();
    void move_edge_corners(int edge, float a0, float a1);
    void stretch_edge(int edge, float amount) { move_edge_corners(edge, amount, -amount); }
    void slide_edge(int edge, float amount) { move_edge_corners(edge, amount, amount); }

    void save(io::OStream& out) const;
    void load(io::IStream& in);

    float values[4];
    float alpha;
    float carried_floats[3];
    bool carried_flag;
    std::int32_t carried_ints[3];
    bool carried_flag_2; // mirrored: the picture flipped left to right
    bool carried_flag_3; // flipped: the picture turned upside down
    float angle;
    float scale;
    P corners[4];
    math::Dimensions2<float> size;
    math::Vector2<float> pivot;
    bool m_image_params_inited = false;

private:
    void set_corners_to_image();
};

bool operator==(const ObjDrawingParams& a, const ObjDrawingParams& b);
inline bool operator!=(const ObjDrawingParams& a, const ObjDrawingParams& b) {
    return !(a == b);
}

} // namespace tarvo::game::logic
