#pragma once
// The base of every control: one node of a screen's control tree, backed by exactly one
// framework widget (Control_Impl_). The control tree is the widget tree seen from the
// controls. The widget's own state (place, size, visible and disabled flags, children) is the
// control's state. Controls do not own one another; the tree only links them.
//
// A control built from a skin node takes its layout from the property managers: a node that is
// not marked "multi_instances" binds the control's place and size through a layout holder, so
// every later edit of the node moves it at once.
#include "base/util/Math.h"
#include "platform/sexy/widget/Widget.h"
#include "popcap/Events.h"
#include "popcap/VitalityInformer.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::popcap {

class Control;
class ControlPropertyHolder;
class Tooltip;

class Control_Impl_ : public Sexy::Widget {
public:
    Control_Impl_(Control* control, const std::string& skin_path, const std::string& manager_id);
    ~Control_Impl_() override;
    // dt is the framework's update period; a disabled control is not updated.
    void Update() override;
    void Draw(Sexy::Graphics* g) override;
    void MouseMove(int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(int x, int y, int button, int click_count) override;
    void MouseUp(int x, int y, int button, int click_count) override;

    Control* const m_control;
    std::string m_skin_path;
    Control* m_parent = nullptr;
    bool m_visually_editable = false;
    boost::shared_ptr<Tooltip> m_tooltip;
    std::unique_ptr<Sexy::MemoryImage> m_hit_mask;
    std::string m_manager_id;
    std::unique_ptr<ControlPropertyHolder> m_property_holder;
    bool m_multi_instances = false;
};

class Control : public VitalityInformer {
public:
    // No layout is read: the creator places and sizes the control.
    Control();
    // Becomes the parent's last child.
    explicit Control(Control* parent);
    // Laid out from the node (layout_from_skin).
    Control(const std::string& skin_path, const std::string& manager_id);
    // Laid out from the node before it joins the parent.
    Control(Control* parent, const std::string& skin_path, const std::string& manager_id);
    // Detaches from the parent and from the children, which live on.
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // p in logical screen pixels; inside the control and every ancestor, right and bottom
    // edges outside.
    virtual bool hit_test(const math::Point2<int>& p) const;
    virtual boost::shared_ptr<Tooltip> tooltip() const;
    // May the visual layout editor pick this control.
    virtual bool is_visually_editable() const;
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
    // Mouse callbacks in the coordinates the framework hands to the widget.
    virtual void on_mouse_move(int /*x*/, int /*y*/) {}
    virtual void on_mouse_enter() {}
    virtual void on_mouse_leave() {}
    virtual void on_left_down(int /*x*/, int /*y*/) {}
    virtual void on_left_up(int /*x*/, int /*y*/) {}
    virtual void on_left_double_click(int /*x*/, int /*y*/) {}
    virtual void on_right_down(int /*x*/, int /*y*/) {}
    virtual void on_right_up(int /*x*/, int /*y*/) {}
    virtual void on_right_double_click(int /*x*/, int /*y*/) {}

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
    // Nothing without a parent.
    void center_in_parent();
    // Places the control at the node's skin "position", shifted left by half or all of its
    // width when the node's "align" is "center" or "right"; nothing unless both are present.
    void apply_align(const std::string& node);
    void apply_align() { apply_align(skin_path()); }

    void set_visible(bool visible);
    void hide() { set_visible(false); }
    bool is_visible() const;
    void set_enabled(bool enabled);
    void disable() { set_enabled(false); }
    bool is_enabled() const;
    void mark_dirty();
    // The manager shows the hand cursor while the mouse is over a widget with the flag.
    void set_widget_hand_cursor(bool hand);
    void clear_widget_hand_cursor() { set_widget_hand_cursor(false); }

    void layout_from_skin();
    const std::string& skin_path() const;
    bool is_multi_instance() const;
    ControlPropertyHolder* property_holder() const;
    void set_visually_editable(bool editable);
    // Whether the nearest screen control above (or at) the control belongs to the top screen.
    static bool is_in_top_screen(const Control* control);

    // A copy of the image's alpha decides hits inside the control; null removes it.
    void set_hit_mask(Sexy::Image* image);
    void set_tooltip(const boost::shared_ptr<Tooltip>& tooltip);
    // Draws the control and its subtree into g with the top-left corner at (x, y).
    void draw_at(Sexy::Graphics* g, int x, int y);

private:
    std::unique_ptr<Control_Impl_> m_impl;
};

} // namespace tarvo::popcap
