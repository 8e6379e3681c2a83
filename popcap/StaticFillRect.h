#pragma once
// A filled rectangle, drawn unclipped by the widget's bounds; the screens' modal backdrop.
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Rect.h"
#include "popcap/BasicStatic.h"

#include <string>

namespace tarvo::popcap {

class StaticFillRect : public BasicStatic {
public:
    // The skin path gives only the control's layout; colour and rectangle start at their
    // defaults (opaque black, empty).
    explicit StaticFillRect(const std::string& skin_path);
    explicit StaticFillRect(Control* parent);
    StaticFillRect(Control* parent, const std::string& skin_path);

    void on_draw(Sexy::Graphics* g) override;

    void set_color(const Sexy::Color& color);
    const Sexy::Color& color() const { return m_color; }
    // The control takes the rectangle's size.
    void set_rect(const Sexy::Rect& rect);
    math::Dimensions2<int> size() const;

private:
    void mark_subtree_dirty();

    Sexy::Color m_color{0, 0, 0, 255};
    Sexy::Rect m_rect;
};

} // namespace tarvo::popcap
