/*
 * Builds the tutor's tooltips, places them beside or inside their targets, and gives back what
 * they borrowed when they go. A tooltip can hold a light point and one count on the game's pause;
 * close() and the destructor both return them, and the closed flag makes that happen once. Only
 * close() runs the close action. The make functions set the text before the position, because the
 * text decides the box's size and placement works from that size. Changing the text or the width
 * limit afterwards resizes the box but does not place it again.
 */
#include "Gui/tutor/TutorTooltip.h"

#include "Gui/scene/lighting/Lighting.h"
#include "Gui/tutor/TutorLessonsManager.h"
#include "logic/level/Plane.h"
#include "platform/sexy/font/SysFont.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StaticText.h"
#include "popcap/gui/TextTooltip.h"

#include <algorithm>

namespace tarvo::game::gui {

namespace {

const char* const centered_skin_path = "menu/tutor/tooltip";
const char* const pointer_skin_path = "menu/tutor/tooltip_with_pointer";
const char* const ok_button_skin_path = "menu/tutor/tooltip/ok";
// The pointer's corner lies this far beside the target.
const int pointer_offset = 20;
// A pointer tooltip must lie wholly on a screen of this size, whatever the configured one.
const int fixed_screen_width = 1024;
const int fixed_screen_height = 768;

using ManagerRef = VitalityRef<TutorLessonsManager>;

} // namespace

// Light and pause are each remembered with a reference to their manager, which is asked again at
// undo time: if it answers null, the call is skipped. Resetting the reference keeps a second undo
// from giving the same thing back twice.
struct TutorTooltip::Impl {
    TutorTooltipStyle style = close_self;
    boost::shared_ptr<popcap::StaticText> text;
    std::unique_ptr<Sexy::SysFont> fallback_font;
    std::unique_ptr<popcap::ImageTextPushButton> ok_button;
    int width_limit = 0;
    // The manager whose lighting holds the lit point, and the point.
    std::unique_ptr<ManagerRef> light_manager;
    math::Point2<int> light_point;
    // The manager whose game this tooltip paused.
    std::unique_ptr<ManagerRef> pause_manager;
    boost::function<void()> on_close;
    boost::function<void()> close_all;
    TutorRegion region;
    bool closed = false;

    bool has_button() const { return style != no_button; }
    void undo_light() {
        if (!light_manager)
            return;
        if (TutorLessonsManager* manager = light_manager->get())
            if (Lighting* lighting = manager->lighting())
                lighting->remove_light_point(light_point);
        light_manager.reset();
    }
    void undo_pause() {
        if (!pause_manager)
            return;
        if (TutorLessonsManager* manager = pause_manager->get())
            manager->resume_game();
        pause_manager.reset();
    }
};

TutorTooltip::TutorTooltip(const std::string& skin_path, TutorTooltipStyle style)
    : popcap::Tooltip(skin_path), m_impl(std::make_unique<Impl>()) {
    Impl& d = *m_impl;
    d.style = style;
    // Every style gets a button object, so ok_button() has something to return; without a button
    // in the style it is disabled, hidden and sized to nothing.
    d.ok_button = std::make_unique<popcap::ImageTextPushButton>(this, ok_button_skin_path);
    if (d.has_button()) {
        d.ok_button->set_on_click([this] { on_ok_clicked(); });
    } else {
        d.ok_button->disable();
        d.ok_button->set_visible(false);
        d.ok_button->set_dimensions(math::Dimensions2<int>(0, 0));
    }
    d.text = boost::shared_ptr<popcap::StaticText>(new popcap::StaticText);
    d.text->set_position(math::Point2<int>(padding_left(), padding_top()));
    popcap::Skin* skin = popcap::skin();
    if (skin)
        d.text->set_text(skin->text(skin_path + "/text"));
    d.text->set_font(popcap::font_or_system_font(skin_path + "/font", d.fallback_font));
    if (skin)
        d.text->set_color(skin->color(skin_path + "/text"));
    relayout();
}

TutorTooltip::~TutorTooltip() {
    // An open tooltip that goes gives back its light and pause; its close action is not run,
    // since its owner may be what is going.
    if (!m_impl->closed) {
        m_impl->closed = true;
        m_impl->undo_light();
        m_impl->undo_pause();
    }
}

void TutorTooltip::set_text(const std::wstring& text) {
    m_impl->text->set_text(text);
    relayout();
}

void TutorTooltip::set_width_limit(int pixels) {
    m_impl->width_limit = pixels;
    relayout();
}

void TutorTooltip::relayout() {
    Impl& d = *m_impl;
    if (!d.text || !d.ok_button)
        return;
    const int limit = d.width_limit != 0 ? d.width_limit : popcap::default_tooltip_text_width();
    // The width is fixed and the height starts at 0, so fit_to_text() can find the height the
    // wrapped text needs.
    d.text->set_dimensions(math::Dimensions2<int>(limit, 0));
    d.text->fit_to_text();
    set_content(d.text);
    const int l = padding_left(), t = padding_top(), r = padding_right(), b = padding_bottom();
    d.text->set_position(math::Point2<int>(l, t));
    const math::Dimensions2<int> text = d.text->dimensions();
    // Without a button the box has no room for one.
    const math::Dimensions2<int> button =
        d.has_button() ? d.ok_button->dimensions() : math::Dimensions2<int>(0, 0);
    const int width = std::max(button.width + r + l, text.width + r + l);
    // The bottom padding counts twice, once between text and button and once below. With paddings
    // of 10, a 200 by 40 text and a 60 by 20 button, the box is 220 by 90 and the button sits at
    // (80, 60). Without a button the height is 70, as both paddings stay.
    const int height = t + text.height + b + button.height + b;
    set_dimensions(math::Dimensions2<int>(width, height));
    d.ok_button->set_position(math::Point2<int>((width - button.width) / 2, t + text.height + b));
}

void TutorTooltip::set_region(const TutorRegion& region) {
    m_impl->region = region;
}

const TutorRegion& TutorTooltip::region() const {
    return m_impl->region;
}

void TutorTooltip::light_target(TutorLessonsManager* manager, const math::Point2<int>& point) {
    Lighting* lighting = manager ? manager->lighting() : nullptr;
    // A closed tooltip must not take a light, since close() will not run again to return it.
    // Without lighting, an earlier light point stays as it is.
    if (!lighting || m_impl->closed)
        return;
    // A second target replaces the first.
    m_impl->undo_light();
    lighting->add_light_point(point);
    m_impl->light_manager = std::make_unique<ManagerRef>(manager);
    m_impl->light_point = point;
}

void TutorTooltip::pause_game_while_shown(TutorLessonsManager* manager) {
    if (!manager || m_impl->closed)
        return;
    // One pause per tooltip: a second call moves it to the new manager.
    m_impl->undo_pause();
    m_impl->pause_manager = std::make_unique<ManagerRef>(manager);
    manager->pause_game();
}

void TutorTooltip::set_on_close(const boost::function<void()>& on_close) {
    m_impl->on_close = on_close;
}

void TutorTooltip::set_close_all(const boost::function<void()>& close_all) {
    m_impl->close_all = close_all;
}

void TutorTooltip::close() {
    Impl& d = *m_impl;
    if (d.closed)
        return;
    // Set before anything else, so that a close action which closes this tooltip again returns at
    // once. Light and pause go back before the action runs, so the action finds them already
    // released.
    d.closed = true;
    d.undo_light();
    d.undo_pause();
    // The action may drop the last other holder of this tooltip.
    const boost::function<void()> on_close = d.on_close;
    if (on_close)
        on_close();
    // The overlay pops itself once none of its tooltips is enabled, so this step is what lets it
    // go.
    disable();
    set_visible(false);
    detach_from_parent();
}

bool TutorTooltip::is_closed() const {
    return m_impl->closed;
}

void TutorTooltip::on_ok_clicked() {
    switch (m_impl->style) {
    case close_self:
        close();
        break;
    case close_all: {
        // The local copy stays valid if the action replaces the stored one, and the braces confine
        // its name, which hides the enumerator. The action may already have closed this tooltip;
        // the close() after it then does nothing.
        const boost::function<void()> close_all = m_impl->close_all;
        if (close_all)
            close_all();
        close();
        break;
    }
    default:
        break;
    }
}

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

TutorTooltipPtr make_centered_tooltip(const std::wstring& text, const TutorBounds& rect,
                                      TutorTooltipStyle style) {
    TutorTooltipPtr tooltip = make_tooltip(centered_skin_path, text, style);
    const math::Dimensions2<int> size = tooltip->dimensions();
    // A rect from 100 to 500 and a box 200 wide give x = 100 + (400 - 200) / 2 = 200. A box wider
    // than the rect sticks out on both sides, as nothing is clamped here.
    tooltip->set_position(math::Point2<int>(rect.left + (rect.right - rect.left - size.width) / 2,
                                            rect.top + (rect.bottom - rect.top - size.height) / 2));
    return tooltip;
}

TutorTooltipPtr make_pointer_tooltip(const std::wstring& text, const math::Point2<int>& target,
                                     const TutorRegion& region, TutorTooltipStyle style) {
    TutorTooltipPtr tooltip = make_tooltip(pointer_skin_path, text, style);
    tooltip->set_region(region);
    place_at_point(*tooltip, target.x, target.y, pointer_offset,
                   {0, 0, logic::config_screen_lx.value(), logic::config_screen_ly.value()});
    const math::Point2<int> p = tooltip->position();
    const math::Dimensions2<int> size = tooltip->dimensions();
    // Reaching the edge counts as off the screen: a box 200 wide at x = 824 ends at 1024 and moves
    // to the top left corner.
    if (p.x < 0 || p.x + size.width >= fixed_screen_width || p.y < 0 ||
        p.y + size.height >= fixed_screen_height)
        tooltip->set_position(math::Point2<int>(0, 0));
    return tooltip;
}

TutorTooltipPtr make_lit_pointer_tooltip(const std::wstring& text, TutorLessonsManager* manager,
                                         const math::Point2<int>& target, const TutorRegion& region,
                                         TutorTooltipStyle style) {
    TutorTooltipPtr tooltip = make_pointer_tooltip(text, target, region, style);
    tooltip->light_target(manager, target);
    return tooltip;
}

// Puts the box above the target and mostly to its left, then clamps or mirrors it if it leaves the
// bounds. For target (500, 400), a 200 by 100 box and offset 20, the corner is (320, 300), so the
// box spans 320 to 520 and ends at the target's height.
void place_at_point(TutorTooltip& tooltip, int px, int py, int offset, const TutorBounds& bounds) {
    // A box taller than half the bounds wraps wider, which makes it lower.
    const int bounds_height = bounds.bottom - bounds.top;
    if (2 * tooltip.dimensions().height > bounds_height)
        tooltip.set_width_limit(2 * bounds_height / 3);
    const math::Dimensions2<int> size = tooltip.dimensions();
    const int w = size.width, h = size.height;
    const bool mirrored_x = tooltip.is_mirrored_horizontally();
    const bool mirrored_y = tooltip.is_mirrored_vertically();
    // A mirrored tooltip is placed without a bounds check, which is what ends the recursion below.
    // This also holds for one that was mirrored before the first call.
    if (mirrored_x || mirrored_y) {
        tooltip.set_position(math::Point2<int>(mirrored_x ? px - offset : px - w + offset,
                                               mirrored_y ? py : py - h));
        return;
    }
    int x = px - w + offset;
    int y = py - h;
    tooltip.set_position(math::Point2<int>(x, y));
    bool clamped = false;
    // Overflow on the right or bottom is settled by shifting, and the return then skips the left
    // and top tests.
    if (x + w > bounds.right) {
        x = bounds.right - w;
        clamped = true;
    }
    if (y + h > bounds.bottom) {
        y = bounds.bottom - h;
        clamped = true;
    }
    if (clamped) {
        tooltip.set_position(math::Point2<int>(x, y));
        return;
    }
    // With bounds starting at 0, target x = 100, width 200 and offset 20 give x = -80, so the box
    // is mirrored and the second pass puts it at 80.
    const bool off_left = x < bounds.left;
    const bool off_top = y < bounds.top;
    if (off_left) {
        tooltip.mirror_horizontally();
        tooltip.relayout();
    }
    if (off_top) {
        tooltip.mirror_vertically();
        tooltip.relayout();
    }
    // Mirrored now: the second pass places the box and ends.
    if (off_left || off_top)
        place_at_point(tooltip, px, py, offset, bounds);
}

TutorBounds control_rect(const popcap::Control& control) {
    const math::Point2<int> p = control.position();
    const math::Dimensions2<int> d = control.dimensions();
    // Right and bottom lie just past the control: position (30, 40) and size 100 by 20 give 30,
    // 40, 130, 60.
    return {p.x, p.y, p.x + d.width, p.y + d.height};
}

} // namespace tarvo::game::gui
