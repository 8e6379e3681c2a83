/*
 * Samples a float track into m_visibility and stores that track behind the base controller's data.
 * The time range is not stored but taken from the track after reading.
 */
#include "animation/VisibilityController.h"

#include "base/io/Factory.h"
#include "base/io/SharedRefs.h"

#include <algorithm>

namespace tarvo::g {

VisibilityController::VisibilityController() = default;
VisibilityController::VisibilityController(const VisibilityController& other)
    : Controller(other), m_visibility_track(other.m_visibility_track),
      m_range_begin(other.m_range_begin), m_range_end(other.m_range_end),
      m_visibility(other.m_visibility) {}
VisibilityController::~VisibilityController() = default;

void VisibilityController::write(io::OStream& out) const {
    Controller::write(out);
    io::write_pod4(out, std::int32_t(0));
    io::write_refs(out, m_visibility_track);
}

void VisibilityController::read(io::IStream& in) {
    Controller::read(in);
    std::int32_t version = 0;
    // Read to get past the word; its value is not used.
    io::read_pod4(in, version);
    io::read_refs(in, m_visibility_track);
    // The start values give way to the track's times: a track over 10..40 yields min(100000, 10) =
    // 10 and max(0, 40) = 40.
    m_range_begin = 100000;
    m_range_end = 0;
    if (m_visibility_track) {
        m_range_begin = std::min(m_range_begin, m_visibility_track->m_begin_time);
        m_range_end = std::max(m_range_end, m_visibility_track->m_end_time);
    }
    set_from(m_range_begin);
    set_to(m_range_end);
}

// The null test has to come before the look at the keys. A disabled controller keeps its last
// value.
void VisibilityController::update(float t) {
    if (!m_enabled || !m_visibility_track || m_visibility_track->m_keys.empty())
        return;
    m_visibility = m_visibility_track->value(local_time(t));
}

namespace {
Factory<VisibilityController> g_factory("class tarvo::g::VisibilityController");
}

} // namespace tarvo::g
