/*
 * Stores tracks of timed keys in a stream, reads three layouts of them back, and supplies the
 * spherical blend that quaternion tracks use between two keys. Writing uses the current layout
 * only. The first four bytes decide how reading goes on: they are either a version marker or
 * already the begin time. The templates are instantiated here for a fixed list of key types, which
 * the header declares extern.
 */
#include "animation/LinearInterpolator.h"

#include "base/io/Factory.h"

#include <cstring>

namespace tarvo::g {

namespace {
constexpr std::int32_t version_current = -255;
constexpr std::int32_t version_old = -256;
// Below this distance from 1 the dot product is too close for the sine weights.
constexpr float slerp_threshold = 0.01f;
} // namespace

math::Quaternion<float> blend(const math::Quaternion<float>& a, math::Quaternion<float> b,
                              float s) {
    // For unit quaternions this is the cosine of the angle between them on the four-dimensional
    // sphere.
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negation are the same rotation, so flipping b when the dot product is
    // negative takes the shorter way: -0.8 becomes 0.8.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa = 1 - s;
    float wb = s;
    // Sine weights apply only while d is below 0.99. Closer to 1 the sine nears zero and the
    // division loses precision, and a d rounded slightly above 1 would make acos return NaN; the
    // linear weights cover both cases. For d = 0 and s = 0.5, theta is a quarter turn and both
    // weights are about 0.707.
    if (1 - d > slerp_threshold) {
        const float theta = std::acos(d);
        const float sine = std::sin(theta);
        wa = std::sin((1 - s) * theta) / sine;
        wb = std::sin(s * theta) / sine;
    }
    return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}

template <class Key> LinearInterpolator<Key>::LinearInterpolator() = default;
template <class Key>
LinearInterpolator<Key>::LinearInterpolator(const LinearInterpolator& other)
    : io::Object(other), m_begin_time(other.m_begin_time), m_end_time(other.m_end_time),
      m_keys(other.m_keys) {}
template <class Key> LinearInterpolator<Key>::~LinearInterpolator() = default;

template <class Key> void LinearInterpolator<Key>::write(io::OStream& out) const {
    io::write_pod4(out, version_current);
    io::write_pod4(out, m_begin_time);
    io::write_pod4(out, m_end_time);
    write_key_set(out, m_keys);
}

template <class Key> void LinearInterpolator<Key>::read(io::IStream& in) {
    std::int32_t version = 0;
    // When not even the first word can be read, the track keeps the times and keys it had.
    if (!io::read_pod4(in, version))
        return;
    // Read as float bits, both markers are NaNs, so an ordinary begin time is not mistaken for
    // one: 1.0 arrives here as the integer 1065353216.
    if (version == version_current) {
        io::read_pod4(in, m_begin_time);
        io::read_pod4(in, m_end_time);
        read_key_set(in, m_keys);
        return;
    }
    // The oldest layout has no version word: its four bytes are already the begin time.
    if (version == version_old)
        io::read_pod4(in, m_begin_time);
    else
        std::memcpy(&m_begin_time, &version, sizeof m_begin_time);
    io::read_pod4(in, m_end_time);
    read_key_set(in, m_keys);
}

template class LinearInterpolator<LinearKey<float>>;
template class LinearInterpolator<LinearKey<std::int32_t>>;
template class LinearInterpolator<LinearKey<math::Vector3<float>>>;
template class LinearInterpolator<LinearKey<math::Quaternion<float>>>;
template class LinearInterpolator<LinearKey<RgbaF>>;
template class LinearInterpolator<LinearFloatKey>;

namespace {
// The int track is stored in place by its owner and has no factory.
Factory<LinearInterpolator<LinearKey<float>>>
    g_float_factory("class tarvo::g::LinearInterpolator<struct tarvo::g::LinearKey<float> >");
Factory<LinearInterpolator<LinearKey<math::Vector3<float>>>>
    g_vector3_factory("class tarvo::g::LinearInterpolator<struct tarvo::g::LinearKey<class "
                      "tarvo::math::Vector3<float> > >");
Factory<LinearInterpolator<LinearKey<math::Quaternion<float>>>>
    g_quaternion_factory("class tarvo::g::LinearInterpolator<struct tarvo::g::LinearKey<class "
                         "tarvo::math::Quaternion<float> > >");
Factory<LinearInterpolator<LinearKey<RgbaF>>> g_rgba_factory(
    "class tarvo::g::LinearInterpolator<struct tarvo::g::LinearKey<struct tarvo::g::RgbaF> >");
// This key blends like LinearKey<float> but makes a distinct track type, so it has a factory and a
// string of its own.
Factory<LinearInterpolator<LinearFloatKey>>
    g_float_key_factory("class tarvo::g::LinearInterpolator<struct tarvo::g::LinearFloatKey>");
} // namespace

} // namespace tarvo::g
