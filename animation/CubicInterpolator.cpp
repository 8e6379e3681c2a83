/*
 * Builds, evaluates and stores curves through timed keys, for floats and 2-D vectors. Adding a key
 * only appends it and marks the tangents stale; the next evaluation sorts the keys, computes the
 * tangents and then blends the two keys around the asked time. Bias, tension, continuity and the
 * end tangent settings act only while tangents are computed, so they must be in place before the
 * first evaluation after a key change.
 */
#include "animation/CubicInterpolator.h"

#include "base/io/Containers.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"

#include <algorithm>

namespace tarvo::g {

namespace {

using V2 = math::Vector2<float>;

float add(float a, float b) {
    return a + b;
}
V2 add(const V2& a, const V2& b) {
    return {a.x + b.x, a.y + b.y};
}
float sub(float a, float b) {
    return a - b;
}
V2 sub(const V2& a, const V2& b) {
    return {a.x - b.x, a.y - b.y};
}
float mul(float a, float s) {
    return a * s;
}
V2 mul(const V2& a, float s) {
    return {a.x * s, a.y * s};
}

void write_v(io::OStream& out, float v) {
    io::write_pod4(out, v);
}
void write_v(io::OStream& out, const V2& v) {
    io::write_pod4(out, v.x);
    io::write_pod4(out, v.y);
}
void read_v(io::IStream& in, float& v) {
    io::read_pod4(in, v);
}
void read_v(io::IStream& in, V2& v) {
    io::read_pod4(in, v.x);
    io::read_pod4(in, v.y);
}

} // namespace

template <class T> CubicInterpolator<T>::CubicInterpolator() = default;
template <class T>
CubicInterpolator<T>::CubicInterpolator(const CubicInterpolator& other)
    : io::Object(other), m_keys(other.m_keys), m_bias(other.m_bias), m_tension(other.m_tension),
      m_continuity(other.m_continuity), m_tangents_ready(other.m_tangents_ready),
      m_start_tangent_set(other.m_start_tangent_set), m_end_tangent_set(other.m_end_tangent_set),
      m_start_tangent(other.m_start_tangent), m_end_tangent(other.m_end_tangent) {}
template <class T> CubicInterpolator<T>::~CubicInterpolator() = default;

template <class T> void CubicInterpolator<T>::add_key(const T& value, float time) {
    m_keys.push_back({value, time, T{}, T{}});
    m_tangents_ready = false;
}

// Bias, tension, continuity and the end tangent settings survive, so a cleared curve can be
// refilled without setting them again.
template <class T> void CubicInterpolator<T>::clear() {
    m_keys.clear();
    m_tangents_ready = false;
}

template <class T> void CubicInterpolator<T>::compute_tangents() {
    // The differences below and the search in value() both need neighbours in the vector to be
    // neighbours in time. Keys of equal time may end up in either order.
    std::sort(m_keys.begin(), m_keys.end(),
              [](const Key& a, const Key& b) { return a.time < b.time; });
    const std::size_t n = m_keys.size();
    for (std::size_t i = 0; i < n; ++i) {
        Key& key = m_keys[i];
        // Evaluation uses only the leaving tangent of the first key and only the arriving one of
        // the last. A lone key takes this branch, and neither of its tangents is used.
        if (i == 0) {
            if (m_start_tangent_set)
                key.out_tangent = m_start_tangent;
            else if (n > 1)
                key.out_tangent = sub(m_keys[1].value, key.value);
            continue;
        }
        if (i == n - 1) {
            key.in_tangent =
                m_end_tangent_set ? m_end_tangent : sub(key.value, m_keys[i - 1].value);
            continue;
        }
        const T d0 = sub(key.value, m_keys[i - 1].value);
        const T d1 = sub(m_keys[i + 1].value, key.value);
        // With bias, tension and continuity at 0 both tangents are the mean of the two
        // differences: values 0, 2, 6 give d0 = 2, d1 = 4, c = 2, d = 1 and tangents of 3. Key
        // times play no part in them.
        const T c = mul(d0, 1 + m_bias);
        const T d = mul(sub(mul(d1, 1 - m_bias), c), 0.5f);
        key.out_tangent = mul(add(c, mul(d, 1 + m_continuity)), 1 - m_tension);
        key.in_tangent = mul(add(c, mul(d, 1 - m_continuity)), 1 - m_tension);
    }
    m_tangents_ready = true;
}

template <class T> T CubicInterpolator<T>::value(float t) {
    if (m_keys.empty())
        return T{};
    if (!m_tangents_ready)
        compute_tangents();
    if (t < m_keys[0].time)
        return m_keys[0].value;
    // Finds the first key later than t. Since k0.time <= t < k1.time, the division below is never
    // by zero, even where several keys share a time; k0 is then the last of them.
    std::size_t i = 1;
    while (i < m_keys.size() && !(m_keys[i].time > t))
        ++i;
    if (i == m_keys.size())
        return m_keys.back().value;
    const Key& k0 = m_keys[i - 1];
    const Key& k1 = m_keys[i];
    const float s = (t - k0.time) / (k1.time - k0.time);
    const float s2 = s * s;
    const float s3 = s2 * s;
    return add(add(mul(k0.value, 2 * s3 - 3 * s2 + 1), mul(k0.out_tangent, s3 - 2 * s2 + s)),
               add(mul(k1.value, 3 * s2 - 2 * s3), mul(k1.in_tangent, s3 - s2)));
}

template <class T> void CubicInterpolator<T>::write(io::OStream& out) const {
    io::write_pod4(out, std::int32_t(1));
    io::write_pod4(out, m_bias);
    io::write_pod4(out, m_tension);
    io::write_pod4(out, m_continuity);
    io::write_pod4(out, std::int32_t(m_keys.size()));
    for (const Key& key : m_keys) {
        write_v(out, key.value);
        io::write_pod4(out, key.time);
        write_v(out, key.out_tangent);
        write_v(out, key.in_tangent);
    }
    io::write_pod1(out, m_tangents_ready);
    io::write_pod1(out, m_start_tangent_set);
    io::write_pod1(out, m_end_tangent_set);
    write_v(out, m_start_tangent);
    write_v(out, m_end_tangent);
}

template <class T> void CubicInterpolator<T>::read(io::IStream& in) {
    std::int32_t version = 0;
    io::read_pod4(in, version);
    io::read_pod4(in, m_bias);
    io::read_pod4(in, m_tension);
    io::read_pod4(in, m_continuity);
    m_keys.clear();
    // Stays false when one of the returns below is taken, so keys read by then get fresh tangents
    // at the next evaluation.
    m_tangents_ready = false;
    std::int32_t count = 0;
    if (!io::read_count(in, count))
        return;
    // Bytes of one stored key: the time and three values, so 4 + 3 * 4 = 16 for float. It must
    // follow what write() puts out for a key.
    constexpr std::int64_t key_size = 4 + 3 * std::int64_t(sizeof(T));
    if (!in.check_length(count, key_size, "Key count"))
        return;
    m_keys.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        Key key;
        read_v(in, key.value);
        io::read_pod4(in, key.time);
        read_v(in, key.out_tangent);
        read_v(in, key.in_tangent);
        if (in.fail())
            return;
        m_keys.push_back(key);
    }
    io::read_pod1(in, m_tangents_ready);
    io::read_pod1(in, m_start_tangent_set);
    io::read_pod1(in, m_end_tangent_set);
    read_v(in, m_start_tangent);
    read_v(in, m_end_tangent);
}

template class CubicInterpolator<float>;
template class CubicInterpolator<math::Vector2<float>>;

} // namespace tarvo::g
