// The overlay of edit mode over the scene: the brush and the mask painting at the frame rate,
// the place count, the markers of the edited plane, the selected frame, the picture's quad with
// its handles, and the plane and mask texts beside the control.
#include "editor/EditorOverlay.h"

#include "editor/EditorInterface.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "editor/MoveablePoint.h"
#include "logic/game/CursorManager.h"
#include "logic/game/Game.h"
#include "logic/level/Place.h"
#include "logic/level/Plane.h"
#include "logic/objects/MaskData.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Skin.h"

#include <cmath>

namespace tarvo::game::gui {

namespace {

using P = math::Point2<float>;

// Both texts take their positions from under this node: planes_info and mask_source.
const char* const skin_node = "menu/editor-interface";

// The cursor's visibility while the brush stands in for it (-1: the brush does not hide it).
int saved_cursor = -1;

// Null when there is no skin; draw_text then draws nothing.
Sexy::Font* debug_font() {
    popcap::Skin* skin = popcap::skin();
    return skin ? skin->find_font("DebugFont") : nullptr;
}

void draw_text(Sexy::Graphics& g, const std::string& text, const math::Point2<int>& at) {
    Sexy::Font* font = debug_font();
    if (!font)
        return;
    g.SetFont(font);
    // Each char is widened by itself, with no decoding, so only plain ASCII text comes out as
    // written. The colour is whatever the caller set last.
    g.DrawString(std::wstring(text.begin(), text.end()), at.x, at.y);
}

// A black 6 x 6 square with a white 2 x 2 one in its middle, centred on the point.
void draw_handle(Sexy::Graphics& g, const P& at) {
    // The point is cut to whole pixels: at x = 10.7 the black square covers 7 to 12 and the white
    // one 9 and 10. The colour is left white, so a caller must set its own again afterwards.
    const int x = int(at.x), y = int(at.y);
    g.SetColor(Sexy::Color(0, 0, 0));
    g.FillRect(x - 3, y - 3, 6, 6);
    g.SetColor(Sexy::Color(255, 255, 255));
    g.FillRect(x - 1, y - 1, 2, 2);
}

} // namespace

// Draws one frame of the overlay and, while a button is held, also paints the mask, so painting
// advances with the frames and not with mouse events. Outside edit mode only the last mouse
// position is kept up to date.
void EditorOverlay::draw(Sexy::Graphics& g) {
    const P mouse_f = m_editor.desktop().scene_mouse_position();
    const math::Point2<int> mouse(int(mouse_f.x), int(mouse_f.y));
    if (m_editor.game().edit_mode() == 1) {
        ScreenSystem* screens = m_editor.desktop().screen_system();
        const bool over_control = m_editor.is_mouse_over();
        if (m_editor.mode() == EditorTypes::mask_paint && !over_control) {
            // The state is taken only on the first frame of the brush. Taken again on the next
            // one, it would record the cursor this code has just hidden, and the cursor would
            // never come back.
            if (screens && saved_cursor < 0) {
                saved_cursor = screens->cursor_manager().is_visible() ? 1 : 0;
                screens->cursor_manager().hide();
            }
            draw_brush(g);
        } else if (saved_cursor >= 0) {
            // A cursor that was hidden before the brush stays hidden. The reset to -1 lets the
            // next use of the brush record the state afresh.
            if (screens && saved_cursor == 1)
                screens->cursor_manager().show();
            saved_cursor = -1;
        }

        core::ObjsDataReader& reader = m_editor.desktop().objs_data_reader();
        // Null without a selection or when the selected object has no mask; then nothing is
        // painted and no mask name is shown.
        const auto mask =
            m_editor.has_selection()
                ? reader.mask_data(m_editor.selected()->m_obj_creation_data.obj_name.str())
                : core::ObjsDataReader::MaskPtr();
        if (m_editor.mode() == EditorTypes::mask_paint && mask &&
            (m_editor.handles().left_down() || m_editor.handles().right_down()) && !over_control) {
            // One brush serves the whole stroke of this frame, since building it for each step
            // would be wasted work.
            const auto brush = brush_mask();
            // The stroke runs from the mouse of the last draw to the present one, so a fast move
            // leaves no gaps between frames.
            const float vx = float(mouse.x - m_last_mouse.x), vy = float(mouse.y - m_last_mouse.y);
            const float length = std::sqrt(vx * vx + vy * vy);
            // A mouse at rest gives length 0; the zero direction avoids the division and the brush
            // is still applied once.
            const P u = length > 0 ? P{vx / length, vy / length} : P{};
            // The plane's origin on the screen; subtracting it below turns screen points into
            // points of the mask.
            const P origin = scene_to_screen(m_editor.game(), 0, m_editor.plane(), P{});
            // Steps one pixel at a time and ends exactly at the mouse: a length of 2.5 gives t =
            // 0, 1, 2 and 2.5, a length of 0 only t = 0.
            for (int k = 0; float(k) < length + 1; ++k) {
                const float t = std::min(float(k), length);
                const int sx = int(float(m_last_mouse.x) + u.x * t);
                const int sy = int(float(m_last_mouse.y) + u.y * t);
                for (const lib::BrushMaskPoint& point : *brush) {
                    const math::Point2<int> at(int(float(sx + point.offset.x) - origin.x),
                                               int(float(sy + point.offset.y) - origin.y));
                    // The right button paints with the complement of the brush's alpha: a point of
                    // 200 gives 200 on the left button and 55 on the right. With both held, the
                    // right one is applied second at each point.
                    if (m_editor.handles().left_down())
                        mask->paint(m_editor.game().objs_data_manager(), at,
                                    std::uint8_t(point.alpha), 0);
                    if (m_editor.handles().right_down())
                        mask->paint(m_editor.game().objs_data_manager(), at,
                                    std::uint8_t(255 - point.alpha), 1);
                }
            }
        }

        g.SetColor(Sexy::Color(0, 0, 0));
        // Counts the places of all planes, unlike the markers below.
        draw_text(g, "Places: " + std::to_string(m_editor.document().places().size()), {600, 500});

        const float r = m_editor.place_radius();
        for (logic::Place& place : m_editor.document().places()) {
            // The checked position may ask the user about a missing parent the first time a place
            // is met.
            const logic::ObjPlacement at = m_editor.picking().current_position_checked(place);
            if (at.plane_index != m_editor.plane())
                continue;
            const P s = placement_to_screen(m_editor.game(), at);
            // Blue marks a place without an object name, red one with it.
            g.SetColor(place.m_obj_creation_data.obj_name.empty() ? Sexy::Color(0, 0, 255)
                                                                  : Sexy::Color(255, 0, 0));
            g.FillRect(int(s.x - r), int(s.y - r), int(2 * r), int(2 * r));
        }

        if (m_editor.has_selection()) {
            // The frame and the quad are drawn only while the selected place lies on the edited
            // plane.
            const logic::ObjPlacement at =
                m_editor.picking().current_position_checked(*m_editor.selected());
            if (at.plane_index == m_editor.plane()) {
                const P s = placement_to_screen(m_editor.game(), at);
                g.SetColor(Sexy::Color(0, 0, 0));
                // The frame stands just outside the marker: with r = 5 at x = 100 the marker
                // starts at 95 and is 10 wide, the frame starts at 93 with a width of 13.
                g.DrawRect(int(s.x - r - 2), int(s.y - r - 2), int(2 * r + 3), int(2 * r + 3));
                if (m_editor.mode() == EditorTypes::texture_corners) {
                    // The corners are relative to the quad's origin, which is the marker's screen
                    // point less this offset.
                    const P o = m_editor.handles().quad_offset(*m_editor.selected());
                    const P base{s.x - o.x, s.y - o.y};
                    const logic::ObjDrawingParams& quad = at.drawing_params;
                    const Sexy::Color edge_colors[4] = {
                        Sexy::Color(255, 255, 255), Sexy::Color(255, 0, 0), Sexy::Color(0, 255, 0),
                        Sexy::Color(0, 0, 255)};
                    for (int i = 0; i < 4; ++i) {
                        const P c{base.x + quad.corner(i).x, base.y + quad.corner(i).y};
                        // The neighbours wrap round: corner 0 has 1 after it and 3 before it.
                        // Adding 3 instead of taking 1 away keeps the remainder from going
                        // negative.
                        const int n = (i + 1) % 4, p = (i + 3) % 4;
                        const P next{base.x + quad.corner(n).x, base.y + quad.corner(n).y};
                        const P prev{base.x + quad.corner(p).x, base.y + quad.corner(p).y};
                        draw_handle(g, c);
                        // draw_handle changes the colour, so the text and the edge each set
                        // theirs.
                        g.SetColor(Sexy::Color(255, 255, 255));
                        draw_text(g, std::to_string(i), {int(c.x), int(c.y)});
                        g.SetColor(edge_colors[i]);
                        g.DrawLine(int(c.x), int(c.y), int(next.x), int(next.y));
                        // Corner i places the handle in the middle of the edge that ends at it, so
                        // the four passes give each edge one handle.
                        draw_handle(g, P{(prev.x + c.x) * 0.5f, (prev.y + c.y) * 0.5f});
                    }
                }
            }
        }

        // The texts belong beside the control and go with it; the markers and the quad are drawn
        // even when it is hidden.
        if (m_editor.is_visible()) {
            draw_planes_info(g);
            // Without a mask of the place's object there is no mask name to show.
            if (mask && (m_editor.mode() == EditorTypes::mask_paint ||
                         m_editor.mode() == EditorTypes::mask_create)) {
                popcap::Skin* skin = popcap::skin();
                g.SetColor(Sexy::Color(0, 0, 0));
                draw_text(g, "Mask name = " + mask->name(),
                          skin ? skin->position(std::string(skin_node) + "/mask_source")
                               : math::Point2<int>());
            }
        }
    }
    // Kept up to date on every call, whatever the mode, so that a stroke starts from where the
    // mouse was one frame ago and not from where the last stroke ended.
    m_last_mouse = mouse;
}

// Built from the dialog's size on every call, so a new size takes effect at once. A size of 20
// gives the parameters 20, 255 and 10. The callers use the result without a null check.
boost::shared_ptr<const lib::BrushMask> EditorOverlay::brush_mask() const {
    const float size = m_editor.dialog_data().brush_size;
    return lib::create_brush_mask(BrushParams(size, 255.0f, size * 0.5f));
}

// Draws the same points and offsets that the painting in draw uses, so the preview covers the
// pixels one application of the brush would touch.
void EditorOverlay::draw_brush(Sexy::Graphics& g) {
    const P mouse = m_editor.desktop().scene_mouse_position();
    const int x = int(mouse.x), y = int(mouse.y);
    const auto brush = brush_mask();
    for (const lib::BrushMaskPoint& point : *brush) {
        g.SetColor(Sexy::Color(255, 255, 255, point.alpha));
        g.FillRect(x + point.offset.x, y + point.offset.y, 1, 1);
    }
}

void EditorOverlay::draw_planes_info(Sexy::Graphics& g) {
    popcap::Skin* skin = popcap::skin();
    g.SetColor(Sexy::Color(0, 0, 0));
    draw_text(g,
              "Plane: " + std::to_string(m_editor.plane() + 1) + " of " +
                  std::to_string(m_editor.game().planes().size()),
              skin ? skin->position(std::string(skin_node) + "/planes_info") : math::Point2<int>());
}

} // namespace tarvo::game::gui
