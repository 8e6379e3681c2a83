#pragma once
// A developer screen for making the brush strokes that the game's brush effects replay: the
// stroke is drawn with the mouse on a canvas of the size "data/properties.xml" gives, replayed
// at its recorded speed, and saved to or loaded from "brush_data.dat" in the current folder.
// Keys: R (or a press) records, S (or the release) stops, P plays, F2 saves, F3 loads, Esc
// closes.
#include "Gui/brush/BrushEffect.h"
#include "Gui/screens/BasicScreen.h"
#include "base/util/Math.h"
#include "support/BrushParams.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace Sexy {
class MemoryImage;
}
namespace tarvo::popcap {
class ScreenSystem;
class StaticText;
} // namespace tarvo::popcap

namespace tarvo::game::gui {

class InputControl;

class BrushEffectEditor : public BasicScreen {
public:
    static const char* const skin_node;     // "menu/BrushEffectEditor"
    static const char* const settings_file; // "data/properties.xml"
    static const char* const stroke_file;   // "brush_data.dat"

    explicit BrushEffectEditor(popcap::ScreenSystem* system);
    ~BrushEffectEditor() override;

    void on_calculate(float dt) override;
    // Esc: closes the top screen.
    void on_back() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

    // A key press by its virtual-key code: P, R, S, F2, F3; others do nothing.
    void on_key(int key_code);
    // What a press and a release of the mouse button do: R and S.
    void on_select_press();
    void on_select_release();

    // The line naming the keys, from the skin's "keys" node over the canvas.
    const popcap::StaticText& help() const { return *m_help; }
    // Seconds each recorded step lasts: the application's update step.
    float dt() const { return m_dt; }
    const math::Point2<int>& dimensions() const { return m_dimensions; }
    const BrushParams& params() const { return m_params; }
    // The cursor position the previous step saw, where R starts the stroke.
    const math::Point2<int>& last_mouse() const { return m_last_mouse; }
    BrushEffect& brush() { return m_brush; }
    const boost::shared_ptr<Sexy::MemoryImage>& image() const { return m_image; }

private:
    math::Point2<int> mouse() const;
    // The cursor in the canvas's coordinates.
    math::Point2<int> canvas_point(const math::Point2<int>& screen_point) const;

    float m_dt = 0;
    math::Point2<int> m_dimensions;
    BrushParams m_params;
    boost::shared_ptr<const lib::BrushMask> m_brush_mask;
    boost::shared_ptr<Sexy::MemoryImage> m_image;
    math::Point2<int> m_last_mouse;
    std::unique_ptr<InputControl> m_input;
    std::unique_ptr<popcap::StaticText> m_help;
    BrushEffect m_brush;
};

// The main menu's key B: with "debug/@brush_effect_editing" on, a new editor is pushed as a
// modal screen; true when it was.
bool open_brush_effect_editor_on_key(popcap::ScreenSystem* system, int key_code);

} // namespace tarvo::game::gui
