#pragma once
// One animated image flying with constant acceleration for a given life: star particles,
// sparks, coins and the like, mostly updated and drawn by the effect that holds them.
#include "Gui/render/BasicRenderer.h"
#include "base/util/Math.h"

#include <memory>

namespace Sexy {
class Image;
}

namespace tarvo::popcap {
class AnimationSpot;
}

namespace tarvo::game::gui {

class SpotRenderer : public BasicRenderer {
public:
    // The image's frame layout drives the spot; its life is end_time - start_time, endless with
    // loop. One pass of the animation lasts play_time seconds; angle in radians.
    SpotRenderer(Sexy::Image* image, const math::Point2<float>& position, float angle,
                 const math::Point2<float>& velocity, const math::Point2<float>& acceleration,
                 float start_time, float end_time, float play_time, bool additive,
                 std::int32_t layer, std::int32_t order, bool loop, bool always_draw);
    ~SpotRenderer() override;

    // Once the life has run out.
    bool is_finished() override;
    // Only when drawable.
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;

    // Always drawn when asked to; otherwise only with 3D acceleration.
    bool is_drawable() const;
    void move_by(const math::Point2<float>& offset);
    void set_scale(float scale);

    popcap::AnimationSpot& spot();
    // The image's centre in desktop pixels.
    const math::Point2<float>& position() const;
    const math::Point2<float>& half_size() const;
    const math::Point2<float>& velocity() const;
    float life() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::game::gui
