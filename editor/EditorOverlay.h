#pragma once
// The level editor's overlay over the scene in edit mode: the brush and the mask painting at the
// frame rate, the place count, the markers of the edited plane, the selected frame, the
// picture's quad with its handles, and the plane and mask texts beside the control.
#include "base/util/Math.h"
#include "support/BrushParams.h"

#include <boost/shared_ptr.hpp>

namespace Sexy {
class Graphics;
}

namespace tarvo::game::gui {

class EditorInterface;

class EditorOverlay {
public:
    explicit EditorOverlay(EditorInterface& editor) : m_editor(editor) {}

    void draw(Sexy::Graphics& g);
    void draw_planes_info(Sexy::Graphics& g);
    boost::shared_ptr<const lib::BrushMask> brush_mask() const;
    void draw_brush(Sexy::Graphics& g);

private:
    EditorInterface& m_editor;
    // The mouse at the last draw: the mask is painted along the way from there.
    math::Point2<int> m_last_mouse;
};

} // namespace tarvo::game::gui
