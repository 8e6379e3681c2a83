#pragma once
// The logic's view of a scene object's picture, made by the screen side for each material
// object. Boxes are in draw coordinates: left, top, right, bottom.
#include "base/util/Math.h"

namespace tarvo::game::logic {

class Shape {
public:
    // The current picture is bound and shown.
    virtual bool is_valid() const = 0;
    // Where the current picture is drawn; empty when there is none.
    virtual math::Rect box() const = 0;
    virtual math::Rect visible_box() const = 0;
    // The picture is opaque enough at the point.
    virtual bool contains(const math::Point2<float>& pos_draw) const = 0;
    virtual math::Point2<float> point(unsigned index) const = 0;
    // Forgets the bound picture until the screen side binds one again.
    virtual void reset() = 0;

protected:
    // Owners hold the concrete class through boost::shared_ptr, which deletes it as made.
    ~Shape() = default;
};

} // namespace tarvo::game::logic
