/*
 * Drives a texture map over time: one controller picks its frame, the other sets its texture
 * matrix. On update each converts the time with local_time, evaluates its animation or tracks, and
 * passes the result to the target if that is a Map. Reading also derives the controller's time
 * range from the loaded content, so it has to finish before updates make sense. The transformation
 * controller is one template, instantiated here for linear and discrete tracks.
 */
#include "animation/TextureControllers.h"

#include "animation/Map.h"
#include "base/io/Factory.h"
#include "base/io/SharedRefs.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace tarvo::popcap::a3d {

namespace {
// Gives null for a null target as well as for one of another type, so the updates need just one
// check.
Map* target_map(io::Object* target) {
    return dynamic_cast<Map*>(target);
}
} // namespace

TextureAnimationController::TextureAnimationController() = default;
TextureAnimationController::TextureAnimationController(const TextureAnimationController& other)
    : g::Controller(other), m_animation(other.m_animation) {}
TextureAnimationController::~TextureAnimationController() = default;

void TextureAnimationController::write(io::OStream& out) const {
    g::Controller::write(out);
    io::write_shared(out, m_animation);
}

void TextureAnimationController::read(io::IStream& in) {
    g::Controller::read(in);
    io::read_shared(in, m_animation);
    if (m_animation) {
        // Set after the base class has been read, so the animation's own times decide the range.
        set_from(m_animation->begin_time());
        set_to(m_animation->end_time());
    }
}

void TextureAnimationController::update(float t) {
    if (!m_enabled || !m_animation)
        return;
    const std::int32_t frame = m_animation->frame_at(local_time(t));
    if (Map* map = target_map(m_target))
        map->set_frame(frame);
}

// Shifts, turns and scales about the texture centre (0.5, 0.5). Row 2 holds the shift, so a
// coordinate enters as (u, v, 1). With no offset or angle and a scale of 2, row 2 starts at -0.5,
// scales to -1 and ends at -0.5: coordinate 0.5 stays at 0.5, while 1 becomes 1.5.
math::Matrix4<float> texture_matrix(float u, float v, float su, float sv, float angle) {
    math::Matrix4<float> m = math::Matrix4<float>::identity();
    m.m[2][0] = -u - 0.5f;
    m.m[2][1] = -v - 0.5f;
    if (angle != 0) {
        math::Matrix4<float> rz = math::Matrix4<float>::identity();
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        rz.m[0][0] = c;
        rz.m[0][1] = -s;
        rz.m[1][0] = s;
        rz.m[1][1] = c;
        // The order matters: the centre has to lie at the origin before the turn and the scaling,
        // and the turn comes before the scaling.
        m = m * rz;
    }
    if (su != 1 || sv != 1)
        m = m * math::scaling_matrix({su, sv, 1});
    // Moves the centre back. Adding to row 2 is enough, since the steps above leave the third
    // column at (0, 0, 1, 0).
    m.m[2][0] += 0.5f;
    m.m[2][1] += 0.5f;
    return m;
}

template <class Track>
BasicTextureTransformationController<Track>::BasicTextureTransformationController() = default;
template <class Track>
BasicTextureTransformationController<Track>::BasicTextureTransformationController(
    const BasicTextureTransformationController& other) = default;
template <class Track>
BasicTextureTransformationController<Track>::~BasicTextureTransformationController() = default;

template <class Track>
void BasicTextureTransformationController<Track>::write(io::OStream& out) const {
    g::Controller::write(out);
    m_offset_u_track.write(out);
    m_offset_v_track.write(out);
    m_scale_u_track.write(out);
    m_scale_v_track.write(out);
    m_angle_track.write(out);
    io::write_pod4(out, m_offset_u);
    io::write_pod4(out, m_offset_v);
    io::write_pod4(out, m_scale_u);
    io::write_pod4(out, m_scale_v);
    io::write_pod4(out, m_angle);
}

template <class Track> void BasicTextureTransformationController<Track>::read(io::IStream& in) {
    g::Controller::read(in);
    // Same order as in write; swapping two entries would load one track's keys into another.
    Track* tracks[] = {&m_offset_u_track, &m_offset_v_track, &m_scale_u_track, &m_scale_v_track,
                       &m_angle_track};
    for (Track* track : tracks) {
        // A failed stream ends the read here, before the constants and the time range are touched.
        if (in.fail())
            return;
        track->read(in);
    }
    io::read_pod4(in, m_offset_u);
    io::read_pod4(in, m_offset_v);
    io::read_pod4(in, m_scale_u);
    io::read_pod4(in, m_scale_v);
    io::read_pod4(in, m_angle);
    // The linear controller leaves tracks without keys out of its range; the discrete one
    // takes the times every track holds.
    constexpr bool linear = std::is_same<Track, g::LinearInterpolator<g::LinearKey<float>>>::value;
    // Starting values that the first track normally replaces: tracks over 2 to 5 and 1 to 3 give 1
    // to 5. The range cannot begin after 100000 or end before 0.
    m_range_begin = 100000;
    m_range_end = 0;
    for (const Track* track : tracks) {
        if (linear && track->m_keys.empty())
            continue;
        m_range_begin = std::min(m_range_begin, track->m_begin_time);
        m_range_end = std::max(m_range_end, track->m_end_time);
    }
    set_from(m_range_begin);
    set_to(m_range_end);
}

template <class Track>
math::Matrix4<float> BasicTextureTransformationController<Track>::matrix_at(float lt) const {
    // A track with even one key overrides its stored constant; the constant counts only while the
    // track is empty. The five values are chosen independently.
    auto pick = [lt](const Track& track, float fallback) {
        return track.m_keys.empty() ? fallback : float(track.value(lt));
    };
    return texture_matrix(pick(m_offset_u_track, m_offset_u), pick(m_offset_v_track, m_offset_v),
                          pick(m_scale_u_track, m_scale_u), pick(m_scale_v_track, m_scale_v),
                          pick(m_angle_track, m_angle));
}

template <class Track> void BasicTextureTransformationController<Track>::update(float t) {
    if (!m_enabled)
        return;
    // Kept in the controller even when the target is not a Map.
    m_matrix = matrix_at(local_time(t));
    if (Map* map = target_map(m_target))
        map->set_texture_matrix(m_matrix);
}

// Keys in any track make this false, even if their values change nothing. Without keys the
// constants must be exactly neutral: offsets and angle 0, scales 1.
template <class Track> bool BasicTextureTransformationController<Track>::is_identity() const {
    return m_offset_u_track.m_keys.empty() && m_offset_v_track.m_keys.empty() &&
           m_scale_u_track.m_keys.empty() && m_scale_v_track.m_keys.empty() &&
           m_angle_track.m_keys.empty() && m_offset_u == 0 && m_offset_v == 0 && m_scale_u == 1 &&
           m_scale_v == 1 && m_angle == 0;
}

// The member bodies are in this source file, so other files can link only to the instantiations
// named here; another track type needs its own line.
template class BasicTextureTransformationController<g::LinearInterpolator<g::LinearKey<float>>>;
template class BasicTextureTransformationController<g::DiscreteInterpolator<g::DiscreteKey<float>>>;

TextureTransformationController::~TextureTransformationController() = default;
DiscreteTextureTransformationController::~DiscreteTextureTransformationController() = default;

namespace {
Factory<TextureAnimationController>
    g_animation_factory("class tarvo::popcap::a3d::TextureAnimationController");
Factory<TextureTransformationController>
    g_transformation_factory("class tarvo::popcap::a3d::TextureTransformationController");
Factory<DiscreteTextureTransformationController> g_discrete_transformation_factory(
    "class tarvo::popcap::a3d::DiscreteTextureTransformationController");
} // namespace

} // namespace tarvo::popcap::a3d
