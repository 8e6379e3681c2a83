/*
 * The constructors store the callback first and check the stored copy afterwards, so an empty one
 * is reported but stays in the holder.
 */
#include "logic/scene/TooltipInterface.h"

#include "base/log/Log.h"

namespace tarvo::game::logic {

TooltipInterface::TooltipInterface(const boost::function<void()>& handler)
    : hide_tooltip_handler(handler) {
    TARVO_EXPECT(hide_tooltip_handler);
}

TooltipManagerInterface::TooltipManagerInterface(const boost::function<void()>& handler)
    : on_tooltip_expired_handler(handler) {
    TARVO_EXPECT(on_tooltip_expired_handler);
}

} // namespace tarvo::game::logic
