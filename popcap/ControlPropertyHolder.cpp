/*
 * Ties a rectangle kept as text in a property node to the layout editor and, for a control, to the
 * live widget. Edits travel through the node: a setter writes text under a key, and the updater
 * bound to that key passes the new value to the control. Construction order matters, since the
 * base registers both keys with defaults before the control holder binds them. Direct reads and
 * writes of the node here take the property tree's mutex.
 */
#include "popcap/ControlPropertyHolder.h"

#include "base/property/PropertyValueUpdater.h"
#include "popcap/Control.h"
#include "popcap/PopCapVisualHoldersManager.h"

namespace tarvo::popcap {

RectanglePropertyHolder::RectanglePropertyHolder(const std::string& node_path,
                                                 const std::string& manager_id)
    : RectanglePropertyHolderBase(node_path, manager_id) {
    register_rectangle(math::Point2<int>(0, 0), math::Dimensions2<int>(50, 50));
}

// The derived part is already destroyed when this runs, so a virtual call the editor makes during
// unregistering reaches this class's versions.
RectanglePropertyHolder::~RectanglePropertyHolder() {
    // The editor forgets the holder everywhere (its undo history included) before it goes.
    if (PopCapVisualHoldersManager* editor = visual_holders_manager())
        editor->unregister_holder(this);
}

void RectanglePropertyHolder::register_rectangle(const math::Point2<int>& default_position,
                                                 const math::Dimensions2<int>& default_dimensions) {
    // There may be no editor, in which case the holder simply works without one.
    if (PopCapVisualHoldersManager* editor = visual_holders_manager())
        editor->register_holder(this);
    point_property("position", default_position);
    size_property("dimensions", default_dimensions);
}

void RectanglePropertyHolder::bind_rectangle(
    const math::Point2<int>& position,
    const boost::function<void(const math::Point2<int>&)>& set_position,
    const math::Dimensions2<int>& dimensions,
    const boost::function<void(const math::Dimensions2<int>&)>& set_dimensions) {
    point_property("position", position, properties::make_point_updater(set_position));
    size_property("dimensions", dimensions, properties::make_dimensions_updater(set_dimensions));
}

// Without a node or the key, the answer is a default-constructed point.
math::Point2<int> RectanglePropertyHolder::position() {
    properties::PropertyLock lock(properties::property_tree_mutex());
    math::Point2<int> p;
    if (node())
        if (const properties::Property* property = node()->find("position"))
            text_to_point(property->value(), p);
    return p;
}

math::Dimensions2<int> RectanglePropertyHolder::dimensions() {
    properties::PropertyLock lock(properties::property_tree_mutex());
    math::Dimensions2<int> d;
    if (node())
        if (const properties::Property* property = node()->find("dimensions"))
            text_to_size(property->value(), d);
    return d;
}

void RectanglePropertyHolder::set_text(const std::string& name, const std::string& text) {
    properties::PropertyLock lock(properties::property_tree_mutex());
    // Only an existing key is written; with no node or no such key the text is dropped.
    if (!node())
        return;
    if (properties::Property* property = node()->find(name))
        property->set_text(text);
}

void RectanglePropertyHolder::set_position(const math::Point2<int>& p) {
    set_text("position", point_to_text(p));
}

void RectanglePropertyHolder::set_dimensions(const math::Dimensions2<int>& d) {
    set_text("dimensions", size_to_text(d));
}

math::Point2<int> RectanglePropertyHolder::screen_position() {
    return position();
}

bool RectanglePropertyHolder::is_visible() {
    return true;
}

// The updaters capture the bare control pointer and call it during construction, so the control
// must already have a usable position and size and must outlive the holder.
ControlPropertyHolder::ControlPropertyHolder(Control* control, const std::string& node_path,
                                             const std::string& manager_id)
    : RectanglePropertyHolder(node_path, manager_id), m_control(control) {
    // The rectangle keys exist by now, so the defaults are never stored; the updaters run at
    // once with the node's texts.
    bind_rectangle(
        control->position(), [control](const math::Point2<int>& p) { control->set_position(p); },
        control->dimensions(),
        [control](const math::Dimensions2<int>& d) { control->set_dimensions(d); });
}

// Reads the live control, while the inherited position() still parses the node's text.
math::Dimensions2<int> ControlPropertyHolder::dimensions() {
    return m_control->dimensions();
}

math::Point2<int> ControlPropertyHolder::screen_position() {
    return m_control->absolute_position();
}

bool ControlPropertyHolder::is_visible() {
    return m_control->is_visually_editable() && m_control->is_visible() &&
           Control::is_in_top_screen(m_control);
}

} // namespace tarvo::popcap
