#pragma once
// A drawable that its owner places, updates and draws from its own code: no widget, no input,
// no children. A rectangle in screen pixels and a visibility flag.
#include "base/util/Math.h"

#include <memory>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {

class BasicSpot {
public:
    BasicSpot();
    virtual ~BasicSpot();
    BasicSpot(const BasicSpot&) = delete;
    BasicSpot& operator=(const BasicSpot&) = delete;

    virtual void on_draw(Sexy::Graphics* /*g*/) {}
    // dt in seconds; true when the spot changed.
    virtual bool on_update(float /*dt*/) { return false; }
    virtual void on_position_changed() {}
    virtual void on_size_changed() {}

    // on_position_changed runs also when the point is the current one.
    void set_position(const math::Point2<int>& p);
    math::Point2<int> position() const;
    // An equal size changes nothing.
    void set_size(const math::Dimensions2<int>& d);
    math::Dimensions2<int> size() const;
    void set_rect(const math::RectI& rect);
    const math::RectI& rect() const;
    void set_visible(bool visible);
    void hide() { set_visible(false); }
    bool is_visible() const;
    // on_draw while visible.
    void draw(Sexy::Graphics* g);
    bool update(float dt) { return on_update(dt); }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
