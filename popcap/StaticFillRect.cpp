/*
 * Draws one rectangle in one colour, both kept here and changed through setters that mark the
 * control's widget and everything below it for redrawing.
 */
#include "popcap/StaticFillRect.h"

#include "platform/sexy/graphics/Graphics.h"

namespace tarvo::popcap {

StaticFillRect::StaticFillRect(const std::string& skin_path) : BasicStatic(skin_path) {}

StaticFillRect::StaticFillRect(Control* parent) : BasicStatic(parent, std::string()) {}

StaticFillRect::StaticFillRect(Control* parent, const std::string& skin_path)
    : BasicStatic(parent, skin_path) {}

void StaticFillRect::on_draw(Sexy::Graphics* g) {
    g->SetDrawMode(Sexy::Graphics::DRAWMODE_NORMAL);
    g->SetColor(m_color);
    // A backdrop covers the whole screen, beyond the widget's own bounds.
    g->ClearClipRect();
    g->FillRect(m_rect);
}

void StaticFillRect::set_color(const Sexy::Color& color) {
    m_color = color;
    mark_subtree_dirty();
}

void StaticFillRect::set_rect(const Sexy::Rect& rect) {
    m_rect = rect;
    // Only the size reaches the control; the rectangle's own position is used just in drawing.
    set_dimensions(math::Dimensions2<int>(rect.m_width, rect.m_height));
    mark_subtree_dirty();
}

math::Dimensions2<int> StaticFillRect::size() const {
    return math::Dimensions2<int>(m_rect.m_width, m_rect.m_height);
}

namespace {

// Recurses through the children because they may lie over the fill and have to be painted again on
// top of it.
void mark_all_dirty(Sexy::Widget* widget) {
    widget->MarkDirty();
    for (Sexy::Widget* child : widget->mWidgets)
        mark_all_dirty(child);
}

} // namespace

void StaticFillRect::mark_subtree_dirty() {
    mark_all_dirty(impl());
}

} // namespace tarvo::popcap
