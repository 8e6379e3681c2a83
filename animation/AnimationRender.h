#pragma once
// One playback of a shared animation: its own time, place, scale, colour and mirror, and the
// sound instances it started from the animation's sound list in step with its time.
#include "animation/Animation.h"
#include "base/util/Math.h"
#include "platform/sexy/graphics/Color.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <utility>
#include <vector>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap::a3d {

class AnimationRender {
public:
    using StartedSound = std::pair<boost::shared_ptr<Animation::SoundInfo>, std::int32_t>;

    AnimationRender();
    // Fades the started sounds out.
    ~AnimationRender();
    AnimationRender(const AnimationRender&) = delete;
    AnimationRender& operator=(const AnimationRender&) = delete;

    void set_animation(const AnimationPtr& animation) { m_animation = animation; }
    const AnimationPtr& animation() const { return m_animation; }
    bool has_animation() const { return bool(m_animation); }
    void set_position(float x, float y) { m_position = {x, y}; }
    void set_position(const math::Point2<float>& p) { m_position = p; }
    math::Point2<float> position() const { return m_position; }
    void set_scale(float scale) { m_scale = scale; }
    float scale() const { return m_scale; }
    void set_color(int r, int g, int b, int a) { m_color = {r, g, b, a}; }
    const Sexy::Color& color() const { return m_color; }
    void set_mirror(bool mirror) { m_mirror = mirror; }
    void set_draw_mode(int mode) { m_draw_mode = mode; }
    // -1: each material's own.
    int draw_mode() const { return m_draw_mode; }
    void set_mode_filter(int filter) { m_mode_filter = filter; }
    int mode_filter() const { return m_mode_filter; }
    float time() const { return m_time; }

    // Advances the time and starts and stops the scheduled sounds of the step.
    void update(float dt);
    // Jumps to t and restarts the sounds that would be sounding at t.
    void set_time(float t);
    float duration() const;
    bool is_finished() const;
    bool is_looped() const;
    void draw(Sexy::Graphics& g);
    math::Matrix4<float> get_transformation() const;
    math::Rect out_box();
    // p in the playback's own frame (position and scale not applied).
    std::uint32_t get_pixel(const math::Point2<int>& p);
    void stop_sounds(bool fade);

    // The instances still sounding that this playback started, in start order.
    const std::vector<StartedSound>& started_sounds() const { return m_started_sounds; }

private:
    void start(const boost::shared_ptr<Animation::SoundInfo>& sound, std::int32_t id);
    // Finished or released instances leave the list, so that it never grows over a run.
    void forget_finished();

    float m_time = 0;
    math::Point2<float> m_position;
    float m_scale = 1.0f;
    Sexy::Color m_color{255, 255, 255, 255};
    bool m_mirror = false;
    AnimationPtr m_animation;
    int m_draw_mode = -1;
    int m_mode_filter = -1;
    std::vector<StartedSound> m_started_sounds;
};

} // namespace tarvo::popcap::a3d
