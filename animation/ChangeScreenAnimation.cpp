/*
 * Adapts an AnimationRender to the playback interface of the change-screen effect. Time, colour
 * and sounds live in the render alone, and the methods forward to it; new_change_screen_effect
 * loads the animation and hands the wrapped playback to a new effect.
 */
#include "animation/ChangeScreenAnimation.h"

#include "animation/LoadAnimation.h"

#include <boost/make_shared.hpp>

namespace tarvo::popcap::a3d {

ChangeScreenAnimation::ChangeScreenAnimation(const AnimationPtr& animation) {
    m_render.set_animation(animation);
}

void ChangeScreenAnimation::update(float dt) {
    m_render.update(dt);
}

void ChangeScreenAnimation::draw(Sexy::Graphics* g) {
    // Without a graphics target only the picture is skipped; time and sounds move in update.
    if (g)
        m_render.draw(*g);
}

void ChangeScreenAnimation::set_time(float seconds) {
    m_render.set_time(seconds);
}

float ChangeScreenAnimation::time() const {
    return m_render.time();
}

float ChangeScreenAnimation::duration() const {
    return m_render.duration();
}

bool ChangeScreenAnimation::is_finished() const {
    // A playback without an animation counts as finished from the start, with duration 0.
    return m_render.is_finished();
}

void ChangeScreenAnimation::set_color(const Sexy::Color& color) {
    m_render.set_color(color.m_red, color.m_green, color.m_blue, color.m_alpha);
}

Sexy::Color ChangeScreenAnimation::color() const {
    return m_render.color();
}

boost::shared_ptr<ChangeScreenEffect> new_change_screen_effect(ScreenSystem* system,
                                                               const std::string& path) {
    const AnimationPtr animation = load_animation_or_log(path, texture_missing_box);
    // Checked before wrapping, so a failed load gives no effect rather than one with nothing to
    // play.
    if (!animation)
        return nullptr;
    return boost::make_shared<ChangeScreenEffect>(
        system, boost::make_shared<ChangeScreenAnimation>(animation));
}

} // namespace tarvo::popcap::a3d
