#pragma once
// The logic's shape of a scene object answered from its drawer: what is really drawn, its box
// and its pixels.
#include "logic/scene/Shape.h"

namespace tarvo::game::gui {

class ObjDrawer;

class ObjShape : public logic::Shape {
public:
    // The drawer is not owned; its renderer outlives the logic's use of the shape.
    explicit ObjShape(ObjDrawer* drawer) : m_drawer(drawer) {}

    bool is_valid() const override;
    math::Rect box() const override;
    math::Rect visible_box() const override;
    bool contains(const math::Point2<float>& pos_draw) const override;
    math::Point2<float> point(unsigned index) const override;
    void reset() override;

private:
    ObjDrawer* m_drawer;
};

} // namespace tarvo::game::gui
