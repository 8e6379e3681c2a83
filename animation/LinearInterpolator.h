#pragma once
// A track of keys blended linearly between the two keys around a time; before the first key
// and after the last the track holds that key's value. Quaternions blend spherically.
#include "animation/Keys.h"
#include "base/io/Object.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace tarvo::g {

inline float blend(float a, float b, float s) {
    return a + (b - a) * s;
}
inline math::Vector3<float> blend(const math::Vector3<float>& a, const math::Vector3<float>& b,
                                  float s) {
    return {blend(a.x, b.x, s), blend(a.y, b.y, s), blend(a.z, b.z, s)};
}
inline RgbaF blend(const RgbaF& a, const RgbaF& b, float s) {
    return {blend(a.r, b.r, s), blend(a.g, b.g, s), blend(a.b, b.b, s), blend(a.a, b.a, s)};
}
// Along the shorter arc; nearly equal quaternions blend linearly. Not normalised.
math::Quaternion<float> blend(const math::Quaternion<float>& a, math::Quaternion<float> b, float s);

template <class Key> class LinearInterpolator : public io::Object {
public:
    using key_type = Key;
    using value_type = decltype(Key::value);
    using KeySet = std::set<Key, KeyTimeLess>;

    LinearInterpolator();
    LinearInterpolator(const LinearInterpolator& other);
    LinearInterpolator& operator=(const LinearInterpolator& other) = default;
    ~LinearInterpolator() override;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    // A track without keys answers the value type's default.
    template <class V = value_type>
    std::enable_if_t<!std::is_same<V, std::int32_t>::value, V> value(float t) const {
        if (m_keys.empty())
            return V{};
        auto it = m_keys.upper_bound(t);
        if (it == m_keys.begin())
            return it->value;
        if (it == m_keys.end())
            return std::prev(it)->value;
        const Key& a = *std::prev(it);
        const Key& b = *it;
        return blend(a.value, b.value, (t - a.time) / (b.time - a.time));
    }

    // The keys around t: second is null before the first key and from the last key on; both
    // are null for a track without keys.
    std::pair<const Key*, const Key*> bracket(float t) const {
        if (m_keys.empty())
            return {nullptr, nullptr};
        auto it = m_keys.upper_bound(t);
        if (it == m_keys.begin())
            return {&*it, nullptr};
        if (it == m_keys.end())
            return {&*std::prev(it), nullptr};
        return {&*std::prev(it), &*it};
    }

    float m_begin_time = std::numeric_limits<float>::max();
    float m_end_time = std::numeric_limits<float>::min();
    KeySet m_keys;
};

extern template class LinearInterpolator<LinearKey<float>>;
extern template class LinearInterpolator<LinearKey<std::int32_t>>;
extern template class LinearInterpolator<LinearKey<math::Vector3<float>>>;
extern template class LinearInterpolator<LinearKey<math::Quaternion<float>>>;
extern template class LinearInterpolator<LinearKey<RgbaF>>;
extern template class LinearInterpolator<LinearFloatKey>;

} // namespace tarvo::g
