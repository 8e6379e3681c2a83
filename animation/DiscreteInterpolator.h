#pragma once
// A track that steps: its value at a time is that of the last key at or before the time, and
// before the first key that of the first key.
#include "animation/Keys.h"
#include "base/io/Object.h"

#include <limits>
#include <set>
#include <string>

namespace tarvo::g {

template <class Key> class DiscreteInterpolator : public io::Object {
public:
    using key_type = Key;
    using value_type = decltype(Key::value);
    using KeySet = std::set<Key, KeyTimeLess>;

    DiscreteInterpolator();
    DiscreteInterpolator(const DiscreteInterpolator& other);
    DiscreteInterpolator& operator=(const DiscreteInterpolator& other) = default;
    ~DiscreteInterpolator() override;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    // A track without keys answers the value type's default.
    const value_type& value(float t) const {
        static const value_type none{};
        if (m_keys.empty())
            return none;
        auto it = m_keys.upper_bound(t);
        if (it == m_keys.begin())
            return it->value;
        return std::prev(it)->value;
    }
    value_type value_copy(float t) const { return value(t); }

    // n counts from 0 in time order; past the end the default key.
    Key key_at(std::size_t n) const {
        if (n >= m_keys.size())
            return Key{};
        return *std::next(m_keys.begin(), std::ptrdiff_t(n));
    }

    // Keys normally come in time order, so the end is the hint. The end time becomes the new
    // key's time even when it is not the latest, as the original tools relied on.
    void add_key(const Key& key) {
        m_keys.insert(m_keys.end(), key);
        m_end_time = key.time;
        m_begin_time = m_keys.begin()->time;
    }
    void clear() {
        m_keys.clear();
        m_begin_time = 0;
        m_end_time = 0;
    }

    float m_begin_time = std::numeric_limits<float>::max();
    float m_end_time = std::numeric_limits<float>::min();
    KeySet m_keys;
};

extern template class DiscreteInterpolator<DiscreteKey<std::int32_t>>;
extern template class DiscreteInterpolator<DiscreteKey<float>>;
extern template class DiscreteInterpolator<DiscreteKey<math::Vector3<float>>>;
extern template class DiscreteInterpolator<DiscreteKey<math::Quaternion<float>>>;
extern template class DiscreteInterpolator<DiscreteKey<std::string>>;

} // namespace tarvo::g
