/*
 * Moves one animated image under constant acceleration and counts its life down. The constructor
 * sets up the spot, starts its animation and places it; each update then steps the motion, the
 * place and the animation, and draw only shows the result. The float centre is what the motion
 * works on, and the spot's integer position is derived from it, so code that changes the centre
 * must call place afterwards.
 */
#include "Gui/render/SpotRenderer.h"

#include "Gui/screens/GameGuiFunctions.h"
#include "popcap/gui/AnimationSpot.h"

#include <limits>

namespace tarvo::game::gui {

struct SpotRenderer::Impl {
    popcap::AnimationSpot spot;
    math::Point2<float> position;
    math::Point2<float> half_size;
    math::Point2<float> velocity;
    math::Point2<float> acceleration;
    float life = 0;
    bool always_draw = false;

    // The spot is drawn at an integer position: its top-left, cut towards zero.
    void place() {
        // A centre of 10.25 with a half size of 16 gives -5.75, which is placed at -5, not -6.
        spot.set_position(math::Point2<int>(static_cast<int>(position.x - half_size.x),
                                            static_cast<int>(position.y - half_size.y)));
    }
};

SpotRenderer::SpotRenderer(Sexy::Image* image, const math::Point2<float>& position, float angle,
                           const math::Point2<float>& velocity,
                           const math::Point2<float>& acceleration, float start_time,
                           float end_time, float play_time, bool additive, std::int32_t layer,
                           std::int32_t order, bool loop, bool always_draw)
    : BasicRenderer(layer, order), m_impl(std::make_unique<Impl>()) {
    Impl& d = *m_impl;
    d.position = position;
    d.velocity = velocity;
    d.acceleration = acceleration;
    d.life = end_time - start_time;
    d.always_draw = always_draw;
    d.spot.set_image(image);
    d.spot.set_loop(false);
    d.spot.set_play_time(play_time);
    d.spot.set_angle(angle);
    if (loop) {
        d.spot.set_loop(true);
        // Infinity less any finite step stays infinity, so a looping spot never counts as
        // finished.
        d.life = std::numeric_limits<float>::infinity();
    }
    if (additive)
        d.spot.set_additive(true);
    d.spot.play();
    // Asked only after the image is set, as the size depends on it. The half size is taken once
    // here; set_scale leaves it as it is.
    const math::Dimensions2<int> frame = d.spot.size();
    d.half_size = {static_cast<float>(frame.width) * 0.5f, static_cast<float>(frame.height) * 0.5f};
    d.place();
}

// Defaulted here, where Impl is complete, as the unique_ptr needs to delete it.
SpotRenderer::~SpotRenderer() = default;

bool SpotRenderer::is_finished() {
    return m_impl->life <= 0;
}

void SpotRenderer::draw(Sexy::Graphics& g) {
    if (is_drawable())
        m_impl->spot.draw(&g);
}

void SpotRenderer::draw_under(Sexy::Graphics&) {}

void SpotRenderer::update(float dt) {
    Impl& d = *m_impl;
    d.life -= dt;
    // Velocity is stepped before position: from rest, with acceleration 100 and dt 0.1, the
    // velocity becomes 10 and the spot already moves by 1.
    d.velocity.x += d.acceleration.x * dt;
    d.velocity.y += d.acceleration.y * dt;
    d.position.x += d.velocity.x * dt;
    d.position.y += d.velocity.y * dt;
    d.place();
    d.spot.update(dt);
}

bool SpotRenderer::is_drawable() const {
    return m_impl->always_draw || is_3d();
}

void SpotRenderer::move_by(const math::Point2<float>& offset) {
    m_impl->position.x += offset.x;
    m_impl->position.y += offset.y;
    m_impl->place();
}

void SpotRenderer::set_scale(float scale) {
    m_impl->spot.set_scale(scale);
}

popcap::AnimationSpot& SpotRenderer::spot() {
    return m_impl->spot;
}

const math::Point2<float>& SpotRenderer::position() const {
    return m_impl->position;
}

const math::Point2<float>& SpotRenderer::half_size() const {
    return m_impl->half_size;
}

const math::Point2<float>& SpotRenderer::velocity() const {
    return m_impl->velocity;
}

float SpotRenderer::life() const {
    return m_impl->life;
}

} // namespace tarvo::game::gui
