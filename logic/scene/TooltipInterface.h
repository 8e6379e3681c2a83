#pragma once
// The two holders through which the logic and the screen side hand each other a tooltip's
// callbacks: the screen side's hide operation, and what the asker wants done on expiry. Both
// are shared through boost::shared_ptr and handed over as weak references.
#include <boost/function.hpp>

namespace tarvo::game::logic {

struct TooltipInterface {
    // An empty callback is kept, with the soft check.
    explicit TooltipInterface(const boost::function<void()>& handler);
    boost::function<void()> hide_tooltip_handler;
};

struct TooltipManagerInterface {
    explicit TooltipManagerInterface(const boost::function<void()>& handler);
    boost::function<void()> on_tooltip_expired_handler;
};

} // namespace tarvo::game::logic
