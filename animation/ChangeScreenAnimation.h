#pragma once
// The change-screen effect's playback: one ".a3d" animation render, advanced, rewound and
// drawn by the effect, with the render's sounds following its time.
#include "animation/AnimationRender.h"
#include "popcap/ChangeScreenEffect.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace tarvo::popcap::a3d {

class ChangeScreenAnimation : public ChangeScreenEffect::Animation {
public:
    explicit ChangeScreenAnimation(const AnimationPtr& animation);

    void update(float dt) override;
    void draw(Sexy::Graphics* g) override;
    void set_time(float seconds) override;
    float time() const override;
    float duration() const override;
    bool is_finished() const override;
    void set_color(const Sexy::Color& color) override;
    Sexy::Color color() const override;

    const AnimationRender& render() const { return m_render; }

private:
    AnimationRender m_render;
};

// The effect over the animation of an ".a3d" file (missing textures drawn as boxes); null when
// the file is missing or cannot be read (logged), so that screens change at once.
boost::shared_ptr<ChangeScreenEffect> new_change_screen_effect(ScreenSystem* system,
                                                               const std::string& path);

} // namespace tarvo::popcap::a3d
