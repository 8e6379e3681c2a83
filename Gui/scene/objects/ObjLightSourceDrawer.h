#pragma once
// The flame of a lit object and the light it gives: the light source's animations take turns,
// each staying for a random number of flame cycles from its changing range, and the light's
// intensity follows the current animation's lighting keys over the flame's cycle.
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace Sexy {
class Graphics;
}
namespace tarvo::popcap {
class AnimationSpot;
class Control;
} // namespace tarvo::popcap
namespace tarvo::popcap::a3d {
class AnimationRender;
}

namespace tarvo::game::gui {

class ObjInterface;

// Values between keys interpolated linearly; the first key's value before it, the last's
// after it; 0 without keys.
class KeyCurve {
public:
    float value(float x) const;
    void set_key(float t, float v) { m_keys[t] = v; }
    void clear() { m_keys.clear(); }
    bool empty() const { return m_keys.empty(); }

private:
    std::map<float, float> m_keys;
};

// value wrapped into [low, high); unchanged when the range is empty.
std::int32_t wrap_index(std::int32_t value, std::int32_t low, std::int32_t high);

// The flame of one light-source animation: a frame animation of an image or an a3d animation
// placed on the object's fire point. It counts its completed cycles for the whole object's
// life.
class ObjFireDrawer {
public:
    ObjFireDrawer();
    ~ObjFireDrawer();
    ObjFireDrawer(const ObjFireDrawer&) = delete;
    ObjFireDrawer& operator=(const ObjFireDrawer&) = delete;

    // Forgets the flame and builds it again for the animation.
    void reset(popcap::Control* control, ObjInterface& obj, std::uint32_t index);
    void update(popcap::Control* control, ObjInterface& obj, std::uint32_t index, float dt);
    void draw(Sexy::Graphics& g);

    math::Rect box() const;
    float cycle_length() const;
    float cycle_time() const;
    void set_cycle_time(float t);

    std::int32_t cycles() const { return m_cycles; }
    bool has_flame() const { return m_spot || m_render; }
    const popcap::AnimationSpot* spot() const { return m_spot.get(); }
    const popcap::a3d::AnimationRender* render() const { return m_render.get(); }

private:
    void load(popcap::Control* control, const std::string& file_name, std::int32_t num_rows,
              bool additive, float play_time);

    boost::shared_ptr<popcap::AnimationSpot> m_spot;
    boost::shared_ptr<popcap::a3d::AnimationRender> m_render;
    std::int32_t m_cycles = 0;
    std::int32_t m_index = -1;
    std::string m_name;
};

class ObjLightSourceDrawer {
public:
    static constexpr std::uint32_t no_animation = 0xFFFFFFFFu;

    explicit ObjLightSourceDrawer(popcap::Control* control);

    void update(ObjInterface& obj, float dt);
    // The flame when the light is on and the presentation draws it there.
    void draw_below(Sexy::Graphics& g, ObjInterface& obj);
    void draw_above(Sexy::Graphics& g, ObjInterface& obj);

    std::uint32_t animation_index() const { return m_animation_index; }
    float intensity() const { return m_intensity; }
    const ObjFireDrawer& fire() const { return m_fire; }

private:
    void choose_animation(ObjInterface& obj);
    std::uint32_t next_switch(ObjInterface& obj) const;
    void set_animation(ObjInterface& obj, std::uint32_t index);

    popcap::Control* m_control;
    ObjFireDrawer m_fire;
    std::uint32_t m_animation_index = no_animation;
    std::uint32_t m_switch_at = 0;
    float m_intensity = 0;
    KeyCurve m_intensity_curve;
};

} // namespace tarvo::game::gui
