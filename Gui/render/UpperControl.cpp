/*
 * Covers the configured screen and passes its Graphics to a replaceable stored function.
 */
#include "Gui/render/UpperControl.h"

#include "logic/level/Plane.h"

namespace tarvo::game::gui {

struct UpperControl::Impl_ {
    explicit Impl_(UpperControl* owner) : owner(owner) {}
    UpperControl* owner;
    DrawFunction draw;
};

UpperControl::UpperControl(popcap::Control* parent)
    : popcap::Control(parent), m(std::make_unique<Impl_>(this)) {
    set_position(math::Point2<int>(0, 0));
    set_dimensions(
        math::Dimensions2<int>(logic::config_screen_lx.value(), logic::config_screen_ly.value()));
}

UpperControl::~UpperControl() {
    m->draw.clear();
}

void UpperControl::on_draw(Sexy::Graphics* g) {
    popcap::Control::on_draw(g);
    // Calling an empty boost::function throws, so it is tested first. The function runs after the
    // base drawing and so paints over it.
    if (g && m->draw)
        m->draw(*g);
}

void UpperControl::set_draw_function(const DrawFunction& function) {
    m->draw = function;
}

} // namespace tarvo::game::gui
