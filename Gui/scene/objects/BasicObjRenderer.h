#pragma once
// A renderer bound to one scene object: it sorts with its object's plane and draw level, taken
// anew on every update, and finishes when the object has gone. It never keeps the object alive.
#include "Gui/render/BasicRenderer.h"
#include "base/util/Math.h"

#include <boost/weak_ptr.hpp>

namespace tarvo::game::gui {

class BasicObjRenderer : public BasicGameRenderer {
public:
    // The object must be alive.
    BasicObjRenderer(popcap::Control* control, const boost::weak_ptr<logic::MaterialObj>& obj);

    bool is_finished() override;
    void draw_under(Sexy::Graphics& g) override;
    // The key from the placement, then one step of the offset mover.
    void update(float dt) override;
    boost::weak_ptr<logic::MaterialObj> object() const override;
    bool visible_while_paused() const override;

    // The offset glides to the target at speed pixels per second.
    void move_offset_to(const math::Point2<float>& target, float speed);
    const math::Point2<float>& offset() const { return m_offset; }

protected:
    // Layer and order from the live object's placement.
    void take_key();
    // The same from the object already at hand.
    void take_key(const logic::MaterialObj& obj);

    int m_moving = 0;
    math::Point2<float> m_offset;
    math::Point2<float> m_offset_target;
    float m_offset_speed = 0;
    boost::weak_ptr<logic::MaterialObj> m_obj;
};

} // namespace tarvo::game::gui
