#include "popcap/Control.h"

#include "base/util/ProfileScope.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Tooltip.h"

namespace tarvo::popcap {

void Control_Impl_::Update() {
    ProfileScope scope("Control_Impl_::Update()");
    int period_ms = 10;
    if (mWidgetManager && mWidgetManager->mApp)
        period_ms = mWidgetManager->mApp->mFrameTime;
    const float dt = static_cast<float>(period_ms / 1000.0);
    Widget::Update();
    if (m_control->is_enabled())
        m_control->on_update(dt);
}

void Control_Impl_::Draw(Sexy::Graphics* g) {
    ProfileScope scope("Control_Impl_::Draw()");
    m_control->on_draw(g);
}

Control::Control() : m_impl(std::make_unique<Control_Impl_>(this)) {}

Control::Control(Control* parent) : Control() {
    if (parent)
        parent->add_child(this);
}

Control::~Control() {
    detach_from_parent();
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

bool Control::hit_test(const math::Point2<int>& p) const {
    const math::Point2<int> a = absolute_position();
    const math::Dimensions2<int> d = dimensions();
    if (p.x < a.x || p.x >= a.x + d.width || p.y < a.y || p.y >= a.y + d.height)
        return false;
    return !m_impl->m_parent || m_impl->m_parent->hit_test(p);
}

boost::shared_ptr<Tooltip> Control::tooltip() const {
    return m_impl->m_tooltip;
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
    parent->m_impl->RemoveWidget(m_impl.get());
    m_impl->m_parent = nullptr;
}

Control* Control::parent() const {
    return m_impl->m_parent;
}

Control* Control::control_of(Sexy::WidgetContainer* widget) {
    auto* impl = dynamic_cast<Control_Impl_*>(widget);
    return impl ? impl->m_control : nullptr;
}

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

void Control::set_tooltip(const boost::shared_ptr<Tooltip>& tooltip) {
    m_impl->m_tooltip = tooltip;
}

} // namespace tarvo::popcap
