/*
 * Ties a renderer to a scene object through a weak pointer: update refreshes the sort key from the
 * object's placement, then moves an offset in a straight line towards the target that
 * move_offset_to has set.
 */
#include "Gui/scene/objects/BasicObjRenderer.h"

#include "logic/scene/MaterialObj.h"

#include <cmath>

namespace tarvo::game::gui {

BasicObjRenderer::BasicObjRenderer(popcap::Control* control,
                                   const boost::weak_ptr<logic::MaterialObj>& obj)
    : BasicGameRenderer(control, 0, 0), m_obj(obj) {
    take_key();
}

// Once the object has gone, the last key stays in place.
void BasicObjRenderer::take_key() {
    if (const boost::shared_ptr<logic::MaterialObj> obj = m_obj.lock())
        take_key(*obj);
}

void BasicObjRenderer::take_key(const logic::MaterialObj& obj) {
    layer = obj.placement().plane_index;
    order = obj.placement().level;
}

bool BasicObjRenderer::is_finished() {
    return m_obj.expired();
}

void BasicObjRenderer::draw_under(Sexy::Graphics&) {}

void BasicObjRenderer::update(float dt) {
    take_key();
    if (m_moving == 0)
        return;
    const math::Point2<float> d(m_offset_target.x - m_offset.x, m_offset_target.y - m_offset.y);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Already there; stopping now also avoids a division by zero below.
    if (length == 0.0f) {
        m_moving = 0;
        return;
    }
    const float step = m_offset_speed * dt;
    // Lands exactly instead of overshooting: with 3 pixels left, a speed of 200 and a dt of 0.02,
    // the step is 4, so the offset becomes the target.
    if (length <= step) {
        m_offset = m_offset_target;
        m_moving = 0;
        return;
    }
    m_offset.x += d.x / length * step;
    m_offset.y += d.y / length * step;
}

// Starts from the current offset, so a call during a glide turns it without a jump.
void BasicObjRenderer::move_offset_to(const math::Point2<float>& target, float speed) {
    m_offset_target = target;
    m_offset_speed = speed;
    m_moving = 1;
}

boost::weak_ptr<logic::MaterialObj> BasicObjRenderer::object() const {
    return m_obj;
}

bool BasicObjRenderer::visible_while_paused() const {
    return true;
}

} // namespace tarvo::game::gui
