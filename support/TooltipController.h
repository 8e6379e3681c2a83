#pragma once
// An invisible rectangle over a part of a panel that shows a tooltip while the cursor hovers
// it; the control layer shows and hides the tooltip as the cursor enters and leaves.
#include "popcap/Control.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace tarvo::popcap {
class Tooltip;
}

namespace tarvo::game::lib {

class TooltipController : public popcap::Control {
public:
    // A child of parent without a skin node of its own.
    TooltipController(popcap::Control* parent, const boost::shared_ptr<popcap::Tooltip>& tooltip);
    ~TooltipController() override;

    void set_rect(const math::RectI& rect);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::game::lib
