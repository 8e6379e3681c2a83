#pragma once
// An invisible rectangle over a part of a panel that shows a text tooltip while the cursor
// hovers it; the control layer shows and hides the tooltip as the cursor enters and leaves.
#include "popcap/Control.h"

#include <memory>
#include <string>

namespace tarvo::game::lib {

class TooltipController : public popcap::Control {
public:
    // A child of parent without a skin node of its own; the tooltip's frame, font and colour
    // come from skin_path.
    TooltipController(popcap::Control* parent, const std::string& skin_path,
                      const std::wstring& text);
    ~TooltipController() override;

    void set_rect(const math::RectI& rect);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::game::lib
