/*
 * Stores and restores step tracks and provides their code for five value types. The stream holds a
 * version byte, the begin and end times as the track keeps them, and then the key set; reading
 * takes the same order and does not work the times out again from the keys.
 */
#include "animation/DiscreteInterpolator.h"

#include "base/io/Factory.h"

namespace tarvo::g {

template <class Key> DiscreteInterpolator<Key>::DiscreteInterpolator() = default;
template <class Key>
DiscreteInterpolator<Key>::DiscreteInterpolator(const DiscreteInterpolator& other)
    : io::Object(other), m_begin_time(other.m_begin_time), m_end_time(other.m_end_time),
      m_keys(other.m_keys) {}
template <class Key> DiscreteInterpolator<Key>::~DiscreteInterpolator() = default;

template <class Key> void DiscreteInterpolator<Key>::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, m_begin_time);
    io::write_pod4(out, m_end_time);
    write_key_set(out, m_keys);
}

template <class Key> void DiscreteInterpolator<Key>::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_pod4(in, m_begin_time);
    io::read_pod4(in, m_end_time);
    // A failure up to here leaves the keys already held untouched, though the times may have
    // changed.
    if (in.fail())
        return;
    read_key_set(in, m_keys);
}

// The header declares these same five as extern, so the code for them comes from here; a new key
// type needs a line in both places.
template class DiscreteInterpolator<DiscreteKey<std::int32_t>>;
template class DiscreteInterpolator<DiscreteKey<float>>;
template class DiscreteInterpolator<DiscreteKey<math::Vector3<float>>>;
template class DiscreteInterpolator<DiscreteKey<math::Quaternion<float>>>;
template class DiscreteInterpolator<DiscreteKey<std::string>>;

namespace {
// The int and float tracks are stored in place by their owners and have no factory.
Factory<DiscreteInterpolator<DiscreteKey<math::Vector3<float>>>>
    g_vector3_factory("class tarvo::g::DiscreteInterpolator<struct tarvo::g::DiscreteKey<class "
                      "tarvo::math::Vector3<float> > >");
Factory<DiscreteInterpolator<DiscreteKey<math::Quaternion<float>>>>
    g_quaternion_factory("class tarvo::g::DiscreteInterpolator<struct tarvo::g::DiscreteKey<class "
                         "tarvo::math::Quaternion<float> > >");
// The adjacent literals join into one name, so the blank that ends a piece is part of it.
Factory<DiscreteInterpolator<DiscreteKey<std::string>>> g_string_factory(
    "class tarvo::g::DiscreteInterpolator<struct tarvo::g::DiscreteKey<class "
    "std::basic_string<char,struct std::char_traits<char>,class std::allocator<char> > > >");
} // namespace

} // namespace tarvo::g
