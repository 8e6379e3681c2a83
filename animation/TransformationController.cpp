/*
 * Two controllers turn position, rotation and scale tracks into a matrix, and both go through the
 * same templates in the unnamed namespace. read() loads the tracks, the default values and the
 * base matrix, then derives what the stream does not hold: the inverse base and the time range.
 * update() maps the time with local_time() and stores the computed matrix, while
 * transformation_at() returns one without storing it. The field order in write_fields() has to
 * match the order in both read() methods.
 */
#include "animation/TransformationController.h"

#include "base/io/SharedRefs.h"

#include <algorithm>

namespace tarvo::g {

namespace {

// The first word of a stored linear controller is compared with these three; a word equal to none
// of them is taken as data, not as a version.
constexpr std::int32_t version_oldest = -256;
constexpr std::int32_t version_with_discrete = -255;
constexpr std::int32_t version_current = -254;
// The range that the tracks' times narrow down.
constexpr float range_start = 100000;

void write_vector3(io::OStream& out, const math::Vector3<float>& v) {
    write_key_value(out, v);
}
void read_vector3(io::IStream& in, math::Vector3<float>& v) {
    read_key_value(in, v);
}
// The elements go out as one block without a size, so read_matrix() must ask for exactly the same
// number of bytes.
void write_matrix(io::OStream& out, const math::Matrix4<float>& m) {
    out.write_raw(m.m, sizeof m.m);
}
void read_matrix(io::IStream& in, math::Matrix4<float>& m) {
    in.read_raw(m.m, sizeof m.m);
}

// This order is the stored layout: three tracks, three defaults, base. The range and the inverse
// base are left out because read() derives them again.
template <class C> void write_fields(io::OStream& out, const C& c) {
    io::write_refs(out, c.m_position_track);
    io::write_refs(out, c.m_rotation_track);
    io::write_refs(out, c.m_scale_track);
    write_vector3(out, c.m_position);
    write_key_value(out, c.m_rotation);
    write_vector3(out, c.m_scale);
    write_matrix(out, c.m_base);
}

template <class C> void read_values(io::IStream& in, C& c) {
    read_vector3(in, c.m_position);
    read_key_value(in, c.m_rotation);
    read_vector3(in, c.m_scale);
    read_matrix(in, c.m_base);
}

// A null track leaves the range alone. Only the pointer is tested here, so a track without keys
// still contributes its times.
template <class C, class Track> void narrow_range(C& c, const Refs<Track>& track) {
    if (!track)
        return;
    c.m_range_begin = std::min(c.m_range_begin, track->m_begin_time);
    c.m_range_end = std::max(c.m_range_end, track->m_end_time);
}

// Starts with a reversed range so that the first track replaces both ends. Tracks over 10..40 and
// 5..30 give 10..40 after the first and 5..40 after the second. The result also goes to the base
// class.
template <class C> void apply_range(C& c) {
    c.m_range_begin = range_start;
    c.m_range_end = 0;
    narrow_range(c, c.m_position_track);
    narrow_range(c, c.m_rotation_track);
    narrow_range(c, c.m_scale_track);
    c.set_from(c.m_range_begin);
    c.set_to(c.m_range_end);
}

template <class Track> bool has_keys(const Refs<Track>& track) {
    return track && !track->m_keys.empty();
}

// A track without keys gives way to the default, as a missing one does: its own value would
// be a zero scale.
template <class C> math::Matrix4<float> transformation(const C& c, float u) {
    const math::Vector3<float> p =
        has_keys(c.m_position_track) ? c.m_position_track->value(u) : c.m_position;
    // A sampled rotation is brought to unit length before it becomes a matrix; the default is used
    // as stored.
    const math::Quaternion<float> q = has_keys(c.m_rotation_track)
                                          ? math::normalized(c.m_rotation_track->value(u))
                                          : c.m_rotation;
    const math::Vector3<float> s =
        has_keys(c.m_scale_track) ? c.m_scale_track->value(u) : c.m_scale;
    // Matrix products do not commute, so this order is part of the result. The inverse is taken
    // ready-made, which is why each change of the base has to refresh it.
    return c.m_base_inverse * math::scaling_matrix(s) * math::rotation_matrix(q) *
           math::translation_matrix(p);
}

} // namespace

TransformationController::TransformationController() = default;

// m_base_inverse is computed from this object's own m_base. That works because members are
// initialized in the order of their declaration and m_base is declared first.
TransformationController::TransformationController(const TransformationController& other)
    : Controller(other), m_position_track(other.m_position_track),
      m_rotation_track(other.m_rotation_track), m_scale_track(other.m_scale_track),
      m_position(other.m_position), m_rotation(other.m_rotation), m_scale(other.m_scale),
      m_range_begin(other.m_range_begin), m_range_end(other.m_range_end), m_matrix(other.m_matrix),
      m_base(other.m_base), m_base_inverse(math::inverse(m_base)) {}

TransformationController::~TransformationController() = default;

void TransformationController::write(io::OStream& out) const {
    Controller::write(out);
    io::write_pod4(out, version_current);
    write_fields(out, *this);
}

void TransformationController::read(io::IStream& in) {
    Controller::read(in);
    std::int32_t version = 0;
    // Without a first word nothing further is read, and the tracks, values and range keep what
    // they held.
    if (!io::read_pod4(in, version))
        return;
    // A first word of 0, for example, matches no version, so the stream goes back four bytes and
    // the track reader sees that word again.
    if (version != version_oldest && version != version_with_discrete &&
        version != version_current) {
        // No version word: the four bytes begin the position track.
        if (in.seekg(-4, std::ios_base::cur) == std::streampos(std::streamoff(-1))) {
            in.fail_with("Cannot step back over a transformation without version.");
            return;
        }
    }
    io::read_refs(in, m_position_track);
    io::read_refs(in, m_rotation_track);
    io::read_refs(in, m_scale_track);
    if (version == version_with_discrete) {
        // The discrete tracks of that version went to a controller of their own since.
        Refs<DiscreteTransformationController::Vector3Track> position, scale;
        Refs<DiscreteTransformationController::RotationTrack> rotation;
        // Read only to move the stream past them, in their stored order; otherwise the default
        // values below would be taken from track data. The three locals are then dropped.
        io::read_refs(in, position);
        io::read_refs(in, rotation);
        io::read_refs(in, scale);
    }
    read_values(in, *this);
    m_base_inverse = math::inverse(m_base);
    // Comes last because the range is computed from the tracks just read.
    apply_range(*this);
}

// While disabled, the matrix of the last enabled update stays in place.
void TransformationController::update(float t) {
    if (!m_enabled)
        return;
    m_matrix = transformation_at(local_time(t));
}

math::Matrix4<float> TransformationController::transformation_at(float local_time) const {
    return transformation(*this, local_time);
}

// Changes the base and its inverse together. m_matrix still shows the old base until the next
// update.
void TransformationController::set_base(const math::Matrix4<float>& base) {
    m_base = base;
    m_base_inverse = math::inverse(base);
}

DiscreteTransformationController::DiscreteTransformationController() = default;

// As in the linear class, the inverse relies on m_base being declared before m_base_inverse.
DiscreteTransformationController::DiscreteTransformationController(
    const DiscreteTransformationController& other)
    : Controller(other), m_position_track(other.m_position_track),
      m_rotation_track(other.m_rotation_track), m_scale_track(other.m_scale_track),
      m_position(other.m_position), m_rotation(other.m_rotation), m_scale(other.m_scale),
      m_range_begin(other.m_range_begin), m_range_end(other.m_range_end), m_matrix(other.m_matrix),
      m_base(other.m_base), m_base_inverse(math::inverse(m_base)) {}

DiscreteTransformationController::~DiscreteTransformationController() = default;

void DiscreteTransformationController::write(io::OStream& out) const {
    Controller::write(out);
    io::write_pod4(out, std::int32_t(0));
    write_fields(out, *this);
}

// The first word is read to get past it and is not compared with anything. There is no step back
// as in the linear class, so the word has to be present in the stream.
void DiscreteTransformationController::read(io::IStream& in) {
    Controller::read(in);
    std::int32_t version = 0;
    io::read_pod4(in, version);
    io::read_refs(in, m_position_track);
    io::read_refs(in, m_rotation_track);
    io::read_refs(in, m_scale_track);
    read_values(in, *this);
    m_base_inverse = math::inverse(m_base);
    apply_range(*this);
}

void DiscreteTransformationController::update(float t) {
    if (!m_enabled)
        return;
    m_matrix = transformation_at(local_time(t));
}

math::Matrix4<float> DiscreteTransformationController::transformation_at(float local_time) const {
    return transformation(*this, local_time);
}

void DiscreteTransformationController::set_base(const math::Matrix4<float>& base) {
    m_base = base;
    m_base_inverse = math::inverse(base);
}

} // namespace tarvo::g
