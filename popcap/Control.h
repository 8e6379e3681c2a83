#pragma once
// The base of every control: one node of a screen's control tree, backed by exactly one
// framework widget (Control_Impl_). The control tree is the widget tree seen from the
// controls. The widget's own state (place, size, visible and disabled flags, children) is the
// control's state. Controls do not own one another; the tree only links them.
//
// This is the core the screen stack and the input dispatcher need; building controls from
// skin nodes comes with the skins.
#include "base/util/Math.h"
#include "platform/sexy/widget/Widget.h"
#include "popcap/Events.h"
#include "popcap/VitalityInformer.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {

class Control;
class Tooltip;

class Control_Impl_ : public Sexy::Widget {
public:
    explicit Control_Impl_(Control* control) : m_control(control) {}
    // dt is the framework's update period; a disabled control is not updated.
    void Update() override;
    void Draw(Sexy::Graphics* g) override;

    Control* const m_control;
    Control* m_parent = nullptr;
    boost::shared_ptr<Tooltip> m_tooltip;
};

class Control : public VitalityInformer {
public:
    Control();
    // Becomes the parent's last child.
    explicit Control(Control* parent);
    // Detaches from the parent and from the children, which live on.
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // p in logical screen pixels; inside the control and every ancestor, right and bottom
    // edges outside.
    virtual bool hit_test(const math::Point2<int>& p) const;
    virtual boost::shared_ptr<Tooltip> tooltip() const;
    virtual EventAccepted accept_event(const events::Event& event);
    virtual EventHandled handle_event(const events::Event& event);
    // dt in seconds, while enabled.
    virtual void on_update(float dt);
    // g is translated to the control's top-left corner.
    virtual void on_draw(Sexy::Graphics* g);
    virtual void on_child_added() {}
    virtual void on_parent_set() {}
    virtual void adjust_position(math::Point2<int>& /*p*/) {}
    virtual void on_position_changed() {}
    virtual void adjust_dimensions(math::Dimensions2<int>& /*d*/) {}
    virtual void on_dimensions_changed() {}
    virtual void on_visibility_changed() {}
    virtual void on_enabled_changed() {}

    void add_child(Control* child);
    void detach_from_parent();
    Control* parent() const;
    // The control owning a framework widget; null for any other widget.
    static Control* control_of(Sexy::WidgetContainer* widget);
    Control_Impl_* impl() const { return m_impl.get(); }
    // The child controls in child-widget order.
    std::vector<Control*> children() const;

    void set_position(const math::Point2<int>& p);
    math::Point2<int> position() const;
    math::Point2<int> absolute_position() const;
    void set_dimensions(const math::Dimensions2<int>& d);
    math::Dimensions2<int> dimensions() const;

    void set_visible(bool visible);
    void hide() { set_visible(false); }
    bool is_visible() const;
    void set_enabled(bool enabled);
    void disable() { set_enabled(false); }
    bool is_enabled() const;

    void set_tooltip(const boost::shared_ptr<Tooltip>& tooltip);

private:
    std::unique_ptr<Control_Impl_> m_impl;
};

} // namespace tarvo::popcap
