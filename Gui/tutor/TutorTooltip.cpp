#include "Gui/tutor/TutorTooltip.h"

#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StaticText.h"

namespace tarvo::game::gui {

struct TutorTooltip::Impl {
    TutorTooltipStyle style = close_self;
    boost::shared_ptr<popcap::StaticText> text;
    std::unique_ptr<popcap::ImageTextPushButton> ok_button;
    int width_limit = 0;
    TutorRegion region;
    bool closed = false;
};

TutorTooltip::TutorTooltip(const std::string& skin_path, TutorTooltipStyle style)
    : popcap::Tooltip(skin_path), m_impl(std::make_unique<Impl>()) {
    m_impl->style = style;
    m_impl->text = boost::shared_ptr<popcap::StaticText>(new popcap::StaticText());
    m_impl->ok_button =
        std::make_unique<popcap::ImageTextPushButton>(this, "menu/tutor/tooltip/ok");
}

TutorTooltip::~TutorTooltip() = default;

void TutorTooltip::set_text(const std::wstring& text) {
    m_impl->text->set_text(text);
}
void TutorTooltip::set_width_limit(int pixels) {
    m_impl->width_limit = pixels;
}
void TutorTooltip::relayout() {}
void TutorTooltip::set_region(const TutorRegion& region) {
    m_impl->region = region;
}
const TutorRegion& TutorTooltip::region() const {
    return m_impl->region;
}
void TutorTooltip::light_target(Lighting*, const math::Point2<int>&) {}
void TutorTooltip::pause_game_while_shown(TutorLessonsManager*) {}
void TutorTooltip::set_on_close(const boost::function<void()>&) {}
void TutorTooltip::set_close_all(const boost::function<void()>&) {}
void TutorTooltip::close() {
    m_impl->closed = true;
}
bool TutorTooltip::is_closed() const {
    return m_impl->closed;
}
void TutorTooltip::on_ok_clicked() {}
TutorTooltipStyle TutorTooltip::style() const {
    return m_impl->style;
}
int TutorTooltip::width_limit() const {
    return m_impl->width_limit;
}
popcap::StaticText& TutorTooltip::text() {
    return *m_impl->text;
}
popcap::ImageTextPushButton& TutorTooltip::ok_button() {
    return *m_impl->ok_button;
}

TutorTooltipPtr make_tooltip(const std::string& skin_path, const std::wstring& text,
                             TutorTooltipStyle style) {
    TutorTooltipPtr tooltip(new TutorTooltip(skin_path, style));
    tooltip->set_text(text);
    return tooltip;
}
TutorTooltipPtr make_centered_tooltip(const std::wstring& text, const TutorBounds&,
                                      TutorTooltipStyle style) {
    return make_tooltip("menu/tutor/tooltip", text, style);
}
TutorTooltipPtr make_pointer_tooltip(const std::wstring& text, const math::Point2<int>&,
                                     const TutorRegion& region, TutorTooltipStyle style) {
    TutorTooltipPtr tooltip = make_tooltip("menu/tutor/tooltip_with_pointer", text, style);
    tooltip->set_region(region);
    return tooltip;
}
TutorTooltipPtr make_lit_pointer_tooltip(const std::wstring& text, Lighting* lighting,
                                         const math::Point2<int>& target, const TutorRegion& region,
                                         TutorTooltipStyle style) {
    TutorTooltipPtr tooltip = make_pointer_tooltip(text, target, region, style);
    tooltip->light_target(lighting, target);
    return tooltip;
}
void place_at_point(TutorTooltip&, int, int, int, const TutorBounds&) {}
TutorBounds control_rect(const popcap::Control& control) {
    const math::Point2<int> p = control.position();
    const math::Dimensions2<int> d = control.dimensions();
    return {p.x, p.y, p.x + d.width, p.y + d.height};
}

} // namespace tarvo::game::gui
