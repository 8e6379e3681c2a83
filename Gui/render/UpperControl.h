#pragma once
// A full-screen control that draws a stored function above the other controls of its screen:
// made last, it lies over them. The game desktop draws its topmost renderers through it (the
// big ghost, coins, tooltips), a mini-game screen its overlay.
#include "popcap/Control.h"

#include <boost/function.hpp>

#include <memory>

namespace Sexy {
class Graphics;
}

namespace tarvo::game::gui {

class UpperControl : public popcap::Control {
public:
    using DrawFunction = boost::function<void(Sexy::Graphics&)>;

    // At (0, 0), "screen/@lx" by "screen/@ly".
    explicit UpperControl(popcap::Control* parent);
    ~UpperControl() override;

    // The control's own drawing, then the function when one is set.
    void on_draw(Sexy::Graphics* g) override;
    void set_draw_function(const DrawFunction& function);

private:
    struct Impl_;
    std::unique_ptr<Impl_> m;
};

} // namespace tarvo::game::gui
