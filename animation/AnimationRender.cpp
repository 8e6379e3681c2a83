/*
 * Plays one animation along its own clock and keeps its sounds in step. update turns each advance
 * of m_time into time windows, starting the sounds whose start falls inside and releasing those
 * whose stop does; set_time drops the running instances and rebuilds them for the new time. Both
 * record what they start in m_started_sounds, which later steps prune and stop_sounds empties.
 * Drawing, bounds and pixel lookup read the same m_time.
 */
#include "animation/AnimationRender.h"

#include "animation/AnimationSounds.h"
#include "base/util/ProfileScope.h"
#include "platform/os/Random.h"

#include <algorithm>
#include <cmath>

namespace tarvo::popcap::a3d {

namespace {
constexpr double fade_step = 0.008;
}

AnimationRender::AnimationRender() = default;

AnimationRender::~AnimationRender() {
    stop_sounds(true);
}

float AnimationRender::duration() const {
    return m_animation ? m_animation->duration() : 0;
}

bool AnimationRender::is_finished() const {
    // The time is not wrapped, so a looping animation also answers true once past its duration;
    // exactly at the duration the answer is still false.
    return !m_animation || m_time > m_animation->duration();
}

bool AnimationRender::is_looped() const {
    return m_animation && m_animation->is_looped();
}

math::Matrix4<float> AnimationRender::get_transformation() const {
    ProfileScope scope("AnimationRender::get_transformation");
    const float s = m_scale;
    // The scale comes before the translation, so the position is neither scaled nor mirrored. With
    // scale 2 and position x 10, a point at x 3 lands at 16, or at 4 when mirrored.
    return math::scaling_matrix(m_mirror ? -s : s, s, s) *
           math::translation_matrix({m_position.x, m_position.y, 0});
}

void AnimationRender::draw(Sexy::Graphics& g) {
    if (!m_animation)
        return;
    m_animation->render(g, get_transformation(), m_time, m_color.m_red, m_color.m_green,
                        m_color.m_blue, m_color.m_alpha, m_draw_mode, m_mode_filter);
}

math::Rect AnimationRender::out_box() {
    ProfileScope scope("a3d::AnimationRender::out_box()");
    if (!m_animation)
        return {0, 0, 0, 0};
    const math::Rect d = m_animation->dimensions(m_time);
    const math::Matrix4<float> m = get_transformation();
    math::Rect box{0, 0, 0, 0};
    bool first = true;
    for (const auto& corner :
         {math::Vector3<float>(d.x0, d.y0, 0), math::Vector3<float>(d.x0, d.y1, 0),
          math::Vector3<float>(d.x1, d.y0, 0), math::Vector3<float>(d.x1, d.y1, 0)}) {
        const math::Vector3<float> p = math::transform_point(corner, m);
        if (first) {
            // The first corner replaces the zero box, which would otherwise pull the origin into
            // the result.
            box = {p.x, p.y, p.x, p.y};
            first = false;
        }
        // Mirroring swaps left and right: at scale 1 and position 50, x 0 to 10 becomes 50 and 40,
        // which must be stored as 40 to 50.
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
    }
    return box;
}

std::uint32_t AnimationRender::get_pixel(const math::Point2<int>& p) {
    if (!m_animation)
        return 0;
    const float x = float(m_mirror ? -p.x : p.x);
    return m_animation->get_pixel({x, float(p.y)}, m_time);
}

void AnimationRender::start(const boost::shared_ptr<Animation::SoundInfo>& sound, std::int32_t id) {
    SoundService& sounds = sound_service();
    const std::int32_t instance = sounds.play_sound(id, sound->looped);
    if (sound->fade_in)
        sounds.fade_in_sound_instance(instance, fade_step);
    m_started_sounds.emplace_back(sound, instance);
}

void AnimationRender::forget_finished() {
    SoundService& sounds = sound_service();
    m_started_sounds.erase(std::remove_if(m_started_sounds.begin(), m_started_sounds.end(),
                                          [&](const StartedSound& s) {
                                              return !sounds.is_sound_instance_playing(s.second);
                                          }),
                           m_started_sounds.end());
}

void AnimationRender::update(float dt) {
    ProfileScope scope("AnimationRender::update()");
    const float old = m_time;
    m_time = old + dt;
    if (!m_animation)
        return;
    // Ended instances go first, or a looped sound that has stopped would still count as playing
    // below and not start again.
    forget_finished();
    float a1 = old, b1 = m_time, a2 = old, b2 = m_time;
    const float d = m_animation->duration();
    // A step across the end needs two windows. With d 10, old 9.5 and dt 1 they are [9.5, 10.5)
    // and [-0.5, 0.5), which catch sounds at 9.8 and at 0.2.
    if (m_animation->m_sounds_looped && d < m_time) {
        a1 = std::fmod(old, d);
        b1 = a1 + dt;
        b2 = std::fmod(m_time, d);
        a2 = b2 - dt;
    }
    // The windows are half-open, so that a sound on the border of two steps starts in the later
    // one only.
    auto inside = [&](float x) { return (a1 <= x && x < b1) || (a2 <= x && x < b2); };
    SoundService& sounds = sound_service();
    for (const auto& sound : m_animation->m_sounds) {
        if (!inside(sound->start) || sound->loaded_sound_ids.empty())
            continue;
        const bool playing = std::any_of(
            m_started_sounds.begin(), m_started_sounds.end(), [&](const StartedSound& s) {
                return s.first->name == sound->name && s.first->start == sound->start &&
                       s.first->looped;
            });
        if (playing)
            continue;
        const std::size_t pick = std::size_t(os::rand()) % sound->loaded_sound_ids.size();
        start(sound, sound->loaded_sound_ids[pick]);
    }
    // Runs after the starts, so a sound whose start and stop both fall in this step is released at
    // once. A stop of 0 means no scheduled stop.
    for (auto it = m_started_sounds.begin(); it != m_started_sounds.end();) {
        const float stop = it->first->stop;
        if (stop != 0 && inside(stop)) {
            sounds.release_sound_instance(it->second);
            it = m_started_sounds.erase(it);
        } else {
            ++it;
        }
    }
}

void AnimationRender::set_time(float t) {
    m_time = t;
    stop_sounds(false);
    if (!m_animation)
        return;
    SoundService& sounds = sound_service();
    for (const auto& sound : m_animation->m_sounds) {
        // A sound starting exactly at t is left to the next update, whose window begins at t.
        if (!(sound->start < t) || sound->loaded_sound_ids.empty())
            continue;
        const std::int32_t id =
            sound->loaded_sound_ids[std::size_t(os::rand()) % sound->loaded_sound_ids.size()];
        // The length belongs to the id, so the pick comes first. A one-shot that starts at 2 and
        // lasts 3 resumes at position 2 for t 4, and is skipped for t 6.
        if (!(t < sound->start + sounds.sound_length(id)) && !sound->looped)
            continue;
        const std::int32_t instance = sounds.play_sound(id, sound->looped);
        sounds.set_sound_instance_position(instance, t - sound->start);
        sounds.fade_in_sound_instance(instance, fade_step);
        m_started_sounds.emplace_back(sound, instance);
    }
}

void AnimationRender::stop_sounds(bool fade) {
    SoundService& sounds = sound_service();
    for (const StartedSound& s : m_started_sounds) {
        if (fade)
            sounds.fade_out_sound_instance(s.second, true, fade_step);
        else
            sounds.release_sound_instance(s.second);
    }
    m_started_sounds.clear();
}

} // namespace tarvo::popcap::a3d
