#pragma once
// A smooth curve through timed keys: cubic Hermite segments whose tangents follow the
// Kochanek-Bartels rule (tension, continuity, bias); the end tangents may be given.
#include "base/io/Object.h"
#include "base/util/Math.h"

#include <cstdint>
#include <vector>

namespace tarvo::g {

template <class T> struct CubicKey {
    T value{};
    float time = 0;
    // Leaving this key, and arriving at it.
    T out_tangent{};
    T in_tangent{};
};

template <class T> class CubicInterpolator : public io::Object {
public:
    using Key = CubicKey<T>;

    CubicInterpolator();
    CubicInterpolator(const CubicInterpolator& other);
    CubicInterpolator& operator=(const CubicInterpolator& other) = default;
    ~CubicInterpolator() override;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    // Sorts the keys and computes the tangents first when they changed. A curve without keys
    // answers the value type's default.
    T value(float t);

    void add_key(const T& value, float time);
    void clear();
    std::size_t key_count() const { return m_keys.size(); }
    float key_time(std::size_t i) const { return m_keys[i].time; }

    std::vector<Key> m_keys;
    float m_bias = 0;
    float m_tension = 0;
    float m_continuity = 0;
    bool m_tangents_ready = false;
    bool m_start_tangent_set = false;
    bool m_end_tangent_set = false;
    T m_start_tangent{};
    T m_end_tangent{};

private:
    void compute_tangents();
};

extern template class CubicInterpolator<float>;
extern template class CubicInterpolator<math::Vector2<float>>;

} // namespace tarvo::g
