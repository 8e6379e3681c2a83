#include "support/TooltipController.h"

#include "base/property/PropertyManagerRegistry.h"
#include "popcap/Tooltip.h"

namespace tarvo::game::lib {

struct TooltipController::Impl {
    TooltipController& m_owner;
    boost::shared_ptr<popcap::Tooltip> m_tooltip;
};

TooltipController::TooltipController(popcap::Control* parent,
                                     const boost::shared_ptr<popcap::Tooltip>& tooltip)
    : Control(parent, std::string(), popcap::lang_property_manager_id),
      m_impl(new Impl{*this, tooltip}) {
    set_tooltip(m_impl->m_tooltip);
}

TooltipController::~TooltipController() = default;

void TooltipController::set_rect(const math::RectI& rect) {
    set_position({rect.left, rect.top});
    set_dimensions({rect.right - rect.left, rect.bottom - rect.top});
}

} // namespace tarvo::game::lib
