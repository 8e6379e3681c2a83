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
    // The corners of the visible box by index (top-left, top-right, bottom-right,
    // bottom-left, then round again); (0, 0) without a picture.
    math::Point2<float> point(unsigned index) const override;
    void reset() override;

    // A point of the presentation's image on the desktop, the image's flips applied.
    math::Point2<float> map_point(const math::Point2<float>& point) const;

private:
    ObjDrawer* m_drawer;
};

} // namespace tarvo::game::gui
