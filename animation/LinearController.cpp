/*
 * Reads, writes and plays a controller that drives its target from a linear track. On each update
 * the base class turns the given time into a local time, the track is evaluated there, and the
 * result goes to the virtual apply. Reading also derives the controller's own time range from the
 * track, so the track has to be read before the range is set.
 */
#include "animation/LinearController.h"

#include "base/io/SharedRefs.h"

#include <algorithm>
#include <limits>

namespace tarvo::g {

namespace {
void write_default(io::OStream& out, float v) {
    io::write_pod4(out, v);
}
void write_default(io::OStream& out, const RgbaF& v) {
    write_key_value(out, v);
}
void read_default(io::IStream& in, float& v) {
    io::read_pod4(in, v);
}
void read_default(io::IStream& in, RgbaF& v) {
    read_key_value(in, v);
}
} // namespace

template <class T> LinearController<T>::LinearController() = default;
template <class T>
LinearController<T>::LinearController(const LinearController& other)
    : Controller(other), m_interpolator(other.m_interpolator),
      m_default_value(other.m_default_value), m_begin_time(other.m_begin_time),
      m_end_time(other.m_end_time) {}
template <class T> LinearController<T>::~LinearController() = default;

template <class T> void LinearController<T>::write(io::OStream& out) const {
    Controller::write(out);
    io::write_pod1(out, std::uint8_t(0));
    io::write_refs(out, m_interpolator);
    write_default(out, m_default_value);
}

// Takes the fields in the order write puts them: base part, one byte, track reference, default
// value.
template <class T> void LinearController<T>::read(io::IStream& in) {
    Controller::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_refs(in, m_interpolator);
    read_default(in, m_default_value);
    // Starts from an inverted range that any real track narrows: a track from 2 to 5 gives 2 and
    // 5, while without a track the inverted range stays and is passed on.
    m_begin_time = std::numeric_limits<float>::max();
    m_end_time = 0;
    if (m_interpolator) {
        m_begin_time = std::min(m_begin_time, m_interpolator->m_begin_time);
        m_end_time = std::max(m_end_time, m_interpolator->m_end_time);
    }
    set_from(m_begin_time);
    set_to(m_end_time);
}

template <class T> void LinearController<T>::update(float t) {
    // A disabled controller does not call apply, so the target keeps the value it had.
    if (!m_enabled)
        return;
    const float lt = local_time(t);
    // The key check matters because an empty track would answer a zero value instead of
    // m_default_value.
    if (m_interpolator && !m_interpolator->m_keys.empty())
        apply(m_interpolator->value(lt));
    else
        apply(m_default_value);
}

// The header declares these two as extern, so another value type needs a line here and its own
// write_default and read_default overloads.
template class LinearController<float>;
template class LinearController<RgbaF>;

} // namespace tarvo::g
