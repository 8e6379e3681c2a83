#pragma once
// The level editor's mouse drags of the selected place: the left press picks a handle (the
// marker, a quad corner or edge) that follows the mouse until the release, and the right press
// drags a part of the place's compound picture or its shadow.
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::game::logic {
class Place;
}

namespace tarvo::game::gui {

class EditorInterface;
class MoveablePoint;

class EditorHandles {
public:
    explicit EditorHandles(EditorInterface& editor) : m_editor(editor) {}

    // Every left press: picks the handle of the selected place (quad corners, marker).
    void on_select_press();
    void on_select_release();
    void on_context_press();
    void on_context_release();
    // One frame: the handle and the drags follow the mouse.
    void follow_mouse();
    void drop_handle();
    // The right-button drags end, as when another place is selected.
    void stop_drags();
    // The offset the image parameters give the quad for the object's image box; (0, 0) when the
    // place has no object or no picture.
    math::Point2<float> quad_offset(const logic::Place& place) const;

    const boost::shared_ptr<MoveablePoint>& handle() const { return m_handle; }
    bool left_down() const { return m_left_down; }
    bool right_down() const { return m_right_down; }
    bool dragging_shadow() const { return m_dragging_shadow; }
    bool dragging_part() const { return m_dragging_part; }

private:
    EditorInterface& m_editor;
    boost::shared_ptr<MoveablePoint> m_handle;
    bool m_left_down = false;
    bool m_right_down = false;
    bool m_dragging_shadow = false;
    math::Point2<float> m_drag_start_shadow;
    math::Point2<float> m_drag_start_mouse;
    bool m_dragging_part = false;
    math::Point2<float> m_drag_offset;
};

} // namespace tarvo::game::gui
