/*
 * Wraps a framework widget: Control_Impl_ is the widget and turns the framework's update, draw and
 * mouse calls into the hooks of the Control that owns it. Position, size, visibility and the
 * enabled state live in the widget alone, and the setters call their hooks only on a real change.
 * The tree is recorded twice, in the widget's child list and in m_parent, so add_child() and
 * detach_from_parent() must change both together. A parent does not own its children. Controls
 * built with a skin path lay themselves out during construction.
 */
#include "popcap/Control.h"

#include "base/property/PropertyManagerRegistry.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/ControlPropertyHolder.h"
#include "popcap/ScreenControl.h"
#include "popcap/ScreenSystem.h"
#include "popcap/Skin.h"
#include "popcap/Tooltip.h"

namespace tarvo::popcap {

Control_Impl_::Control_Impl_(Control* control, const std::string& skin_path,
                             const std::string& manager_id)
    : m_control(control), m_skin_path(skin_path), m_manager_id(manager_id) {}

// The holder's updaters and the mask go before the framework widget.
Control_Impl_::~Control_Impl_() {
    m_property_holder.reset();
    m_hit_mask.reset();
    m_tooltip.reset();
}

void Control_Impl_::Update() {
    ProfileScope scope("Control_Impl_::Update()");
    // The step is nominal, not measured: a frame time of 10 ms gives a dt of 0.01 s, and the same
    // value serves while the widget has no manager or application.
    int period_ms = 10;
    if (mWidgetManager && mWidgetManager->mApp)
        period_ms = mWidgetManager->mApp->mFrameTime;
    const float dt = static_cast<float>(period_ms / 1000.0);
    Widget::Update();
    // A disabled control gets no on_update(), though the widget's own update has already run.
    if (m_control->is_enabled())
        m_control->on_update(dt);
}

void Control_Impl_::Draw(Sexy::Graphics* g) {
    ProfileScope scope("Control_Impl_::Draw()");
    m_control->on_draw(g);
}

void Control_Impl_::MouseMove(int x, int y) {
    Widget::MouseMove(x, y);
    m_control->on_mouse_move(x, y);
}

void Control_Impl_::MouseEnter() {
    Widget::MouseEnter();
    m_control->on_mouse_enter();
}

void Control_Impl_::MouseLeave() {
    Widget::MouseLeave();
    m_control->on_mouse_leave();
}

void Control_Impl_::MouseDown(int x, int y, int button, int click_count) {
    Widget::MouseDown(x, y, button, click_count);
    // A count of 2 replaces the plain press, and MouseUp() drops the release that goes with it. A
    // double click therefore arrives as down, up, double click, with no second up. Buttons other
    // than 0 and 1 are ignored.
    if (button == 0)
        click_count == 2 ? m_control->on_left_double_click(x, y) : m_control->on_left_down(x, y);
    else if (button == 1)
        click_count == 2 ? m_control->on_right_double_click(x, y) : m_control->on_right_down(x, y);
}

void Control_Impl_::MouseUp(int x, int y, int button, int click_count) {
    Widget::MouseUp(x, y, button, click_count);
    // The release of a double click is no click of its own.
    if (click_count != 1)
        return;
    if (button == 0)
        m_control->on_left_up(x, y);
    else if (button == 1)
        m_control->on_right_up(x, y);
}

Control::Control()
    : m_impl(std::make_unique<Control_Impl_>(this, std::string(), lang_property_manager_id)) {}

Control::Control(Control* parent) : Control() {
    if (parent)
        parent->add_child(this);
}

Control::Control(const std::string& skin_path, const std::string& manager_id)
    : m_impl(std::make_unique<Control_Impl_>(this, skin_path, manager_id)) {
    // This runs while the base class is being built, so any virtual call made from here reaches
    // Control's own version and not an override in a derived class.
    layout_from_skin();
}

Control::Control(Control* parent, const std::string& skin_path, const std::string& manager_id)
    : Control(skin_path, manager_id) {
    if (parent)
        parent->add_child(this);
}

Control::~Control() {
    detach_from_parent();
    // Children are released, not deleted. Each pass takes the front widget out of the list, which
    // both shortens the loop and avoids an iterator that the removal would break; a widget that is
    // no Control has no m_parent to clear and is removed directly.
    while (!m_impl->mWidgets.empty()) {
        Sexy::Widget* first = m_impl->mWidgets.front();
        if (Control* child = control_of(first))
            child->detach_from_parent();
        else
            m_impl->RemoveWidget(first);
    }
    // The widget leaves the manager (as a root widget or from the popup place) as it goes.
    m_impl.reset();
}

// Takes a point in absolute coordinates. The right and bottom edges are outside: at x 100 with
// width 50, 149 hits and 150 misses. With a mask, the pixel under the point must also not be fully
// transparent.
bool Control::hit_test(const math::Point2<int>& p) const {
    const math::Point2<int> a = absolute_position();
    const math::Dimensions2<int> d = dimensions();
    if (p.x < a.x || p.x >= a.x + d.width || p.y < a.y || p.y >= a.y + d.height)
        return false;
    if (Sexy::MemoryImage* mask = m_impl->m_hit_mask.get()) {
        const int mx = p.x - a.x;
        const int my = p.y - a.y;
        // The mask is not stretched to the control, so a point beyond a smaller mask misses.
        if (mx >= mask->GetWidth() || my >= mask->GetHeight())
            return false;
        // Pixels lie row by row: in a mask 64 wide, (3, 2) is entry 2 * 64 + 3 = 131. The top
        // eight bits are the alpha.
        const std::uint32_t pixel = mask->GetBits()[my * mask->GetWidth() + mx];
        if ((pixel >> 24) == 0)
            return false;
    }
    // Each ancestor must be hit as well, so a part that sticks out of a parent, or lies over a
    // hole in its mask, does not count.
    return !m_impl->m_parent || m_impl->m_parent->hit_test(p);
}

boost::shared_ptr<Tooltip> Control::tooltip() const {
    return m_impl->m_tooltip;
}

bool Control::is_visually_editable() const {
    return m_impl->m_visually_editable;
}

EventAccepted Control::accept_event(const events::Event&) {
    return EventAccepted();
}

EventHandled Control::handle_event(const events::Event&) {
    return EventHandled();
}

void Control::on_update(float) {}

void Control::on_draw(Sexy::Graphics*) {}

void Control::add_child(Control* child) {
    if (!child || child == this)
        return;
    // A child that already has a parent is moved, never held by two. The hooks run last, when both
    // links are in place and parent() already answers.
    child->detach_from_parent();
    m_impl->AddWidget(child->m_impl.get());
    child->m_impl->m_parent = this;
    on_child_added();
    child->on_parent_set();
}

void Control::detach_from_parent() {
    Control* parent = m_impl->m_parent;
    if (!parent)
        return;
    // Both links go together. No hook is called, so a derived class is not told that it lost its
    // parent.
    parent->m_impl->RemoveWidget(m_impl.get());
    m_impl->m_parent = nullptr;
}

Control* Control::parent() const {
    return m_impl->m_parent;
}

Control* Control::control_of(Sexy::WidgetContainer* widget) {
    // Gives null for a plain framework widget and for a null pointer, so callers can pass on any
    // widget they meet.
    auto* impl = dynamic_cast<Control_Impl_*>(widget);
    return impl ? impl->m_control : nullptr;
}

// Returns a fresh list without the plain framework widgets, so a caller can detach children while
// going through it.
std::vector<Control*> Control::children() const {
    std::vector<Control*> result;
    for (Sexy::Widget* w : m_impl->mWidgets)
        if (Control* c = control_of(w))
            result.push_back(c);
    return result;
}

void Control::set_position(const math::Point2<int>& p) {
    const math::Point2<int> current = position();
    if (p == current)
        return;
    math::Point2<int> q = p;
    adjust_position(q);
    // The second test is needed because adjust_position() may change the request. If it limits x
    // to 100 and the control is already there, a request for 120 ends here with no move and no
    // hook.
    if (q == current)
        return;
    m_impl->Move(q.x, q.y);
    on_position_changed();
}

math::Point2<int> Control::position() const {
    return {m_impl->mX, m_impl->mY};
}

math::Point2<int> Control::absolute_position() const {
    const Sexy::Point p = m_impl->GetAbsPos();
    return {p.m_x, p.m_y};
}

void Control::set_dimensions(const math::Dimensions2<int>& d) {
    // Negative sizes become zero before the comparison, so (-5, 20) is treated as (0, 20). The
    // result of adjust_dimensions() is not limited again.
    math::Dimensions2<int> q(d.width < 0 ? 0 : d.width, d.height < 0 ? 0 : d.height);
    const math::Dimensions2<int> current = dimensions();
    if (q.width == current.width && q.height == current.height)
        return;
    adjust_dimensions(q);
    if (q.width == current.width && q.height == current.height)
        return;
    m_impl->Resize(m_impl->mX, m_impl->mY, q.width, q.height);
    on_dimensions_changed();
}

math::Dimensions2<int> Control::dimensions() const {
    return {m_impl->mWidth, m_impl->mHeight};
}

void Control::center_in_parent() {
    const Control* p = parent();
    if (!p)
        return;
    const math::Dimensions2<int> outer = p->dimensions();
    const math::Dimensions2<int> d = dimensions();
    // Worked out once, so a later change of either size does not center it again. A child wider
    // than its parent gets a negative x: (100 - 150) / 2 is -25.
    set_position({(outer.width - d.width) / 2, (outer.height - d.height) / 2});
}

void Control::apply_align(const std::string& node) {
    Skin* s = skin();
    if (!s || !s->value_exist(node + "/@align") || !s->value_exist(node + "/@position"))
        return;
    // The skin's position is the anchor, and the width decides how far to shift from it, so the
    // control needs its final size first. With x 400 and width 100, center gives 350 and right
    // gives 300; other values keep 400.
    math::Point2<int> p = s->position(node);
    const std::string align = s->string_value(node, "align");
    const int width = dimensions().width;
    if (align == "center")
        p.x -= width / 2;
    else if (align == "right")
        p.x -= width;
    set_position(p);
}

void Control::set_visible(bool visible) {
    if (visible == m_impl->mVisible)
        return;
    m_impl->SetVisible(visible);
    on_visibility_changed();
}

bool Control::is_visible() const {
    return m_impl->mVisible;
}

void Control::set_enabled(bool enabled) {
    if (enabled == is_enabled())
        return;
    m_impl->SetDisabled(!enabled);
    on_enabled_changed();
}

bool Control::is_enabled() const {
    return !m_impl->mDisabled;
}

void Control::mark_dirty() {
    m_impl->MarkDirty();
}

void Control::set_widget_hand_cursor(bool hand) {
    m_impl->mDoFinger = hand;
}

// Picks one of two ways to lay out. A control used once gets a property holder that stays with it;
// one marked multi_instances reads its position and size here, once, and gets no holder.
void Control::layout_from_skin() {
    Control_Impl_& impl = *m_impl;
    if (impl.m_skin_path.empty())
        return;
    const bool lang = impl.m_manager_id == lang_property_manager_id;
    {
        // The flag is shared by every language, so it is kept with the common values.
        PopCapPropertyHolder flags(impl.m_skin_path, lang ? std::string(common_property_manager_id)
                                                          : impl.m_manager_id);
        impl.m_multi_instances = flags.get_bool("multi_instances", false);
    }
    if (!impl.m_multi_instances) {
        // The old holder has to go first: a plain assignment would build the new one while the old
        // one still existed.
        impl.m_property_holder.reset();
        impl.m_property_holder =
            std::make_unique<ControlPropertyHolder>(this, impl.m_skin_path, impl.m_manager_id);
    } else if (lang) {
        Skin* s = skin();
        set_position(s ? s->position(impl.m_skin_path) : math::Point2<int>());
        set_dimensions(s ? s->dimensions(impl.m_skin_path) : math::Dimensions2<int>());
    } else {
        PopCapPropertyHolder holder(impl.m_skin_path, impl.m_manager_id);
        set_position(holder.point_property("position", math::Point2<int>(0, 0)));
        set_dimensions(holder.size_property("dimensions", math::Dimensions2<int>(0, 0)));
    }
}

const std::string& Control::skin_path() const {
    return m_impl->m_skin_path;
}

bool Control::is_multi_instance() const {
    return m_impl->m_multi_instances;
}

ControlPropertyHolder* Control::property_holder() const {
    return m_impl->m_property_holder.get();
}

void Control::set_visually_editable(bool editable) {
    m_impl->m_visually_editable = editable;
}

bool Control::is_in_top_screen(const Control* control) {
    if (!control)
        return false;
    // Climbs the framework's parent links instead of m_parent, so plain widgets in between do not
    // stop the search. The first screen root found decides; a control outside any screen gives
    // false.
    for (Sexy::WidgetContainer* w = control->impl(); w; w = w->mParent) {
        if (const auto* root = dynamic_cast<const ScreenControl*>(control_of(w))) {
            const BasicScreen* screen = root->screen();
            const ScreenSystem* system = screen ? screen->screen_system() : nullptr;
            return system && system->top_screen() == screen;
        }
    }
    return false;
}

void Control::set_hit_mask(Sexy::Image* image) {
    m_impl->m_hit_mask.reset();
    if (!image)
        return;
    auto mask = std::make_unique<Sexy::MemoryImage>();
    // The image is drawn into a copy of its own, which gives hit_test() pixels to read and leaves
    // no tie to the source image. A null image drops the mask, and the rectangle alone counts
    // again.
    mask->Create(image->GetWidth(), image->GetHeight());
    Sexy::Graphics g(mask.get());
    g.DrawImage(image, 0, 0);
    m_impl->m_hit_mask = std::move(mask);
}

void Control::draw_at(Sexy::Graphics* g, int x, int y) {
    if (!g || !is_visible())
        return;
    // With a translation of 30, a widget at x 10 and a target x of 200, the shift is 190 - 30 =
    // 160. The translation becomes 190, and the widget's own 10 brings it to 200.
    const float tx = g->GetTransX();
    const float ty = g->GetTransY();
    const bool fast_stretch = g->GetFastStretch();
    // The widget's drawing adds its own position to the translation.
    g->TranslateF(static_cast<float>(x - m_impl->mX) - tx, static_cast<float>(y - m_impl->mY) - ty);
    m_impl->DrawAll(g);
    // Goes back by the difference from the present translation, not by the earlier shift, so the
    // start value returns even if the drawing left it changed.
    g->TranslateF(tx - g->GetTransX(), ty - g->GetTransY());
    g->SetFastStretch(fast_stretch);
}

void Control::set_tooltip(const boost::shared_ptr<Tooltip>& tooltip) {
    m_impl->m_tooltip = tooltip;
}

} // namespace tarvo::popcap
