/*
 * Attaches a text tooltip, built from a skin path, to a control that has no drawing code here and
 * is sized by set_rect.
 */
#include "support/TooltipController.h"

#include "base/property/PropertyManagerRegistry.h"
#include "popcap/gui/TextTooltip.h"

namespace tarvo::game::lib {

struct TooltipController::Impl {
    TooltipController& m_owner;
    boost::shared_ptr<popcap::TextTooltip> m_tooltip;
};

TooltipController::TooltipController(popcap::Control* parent, const std::string& skin_path,
                                     const std::wstring& text)
    : Control(parent, std::string(), popcap::lang_property_manager_id),
      m_impl(new Impl{*this, popcap::make_text_tooltip(skin_path, text)}) {
    set_tooltip(m_impl->m_tooltip);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
TooltipController::~TooltipController() = default;

// Edges become corner and size: left 10 and right 110 give a width of 100.
void TooltipController::set_rect(const math::RectI& rect) {
    set_position({rect.left, rect.top});
    set_dimensions({rect.right - rect.left, rect.bottom - rect.top});
}

} // namespace tarvo::game::lib
