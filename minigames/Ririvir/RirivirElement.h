#pragma once
// One piece on the ririvir board, of one kind of the settings, standing on a board cell or
// riding a moving line. It rests (normal0) and now and then plays its idle variation (normal1),
// shows the active look while the held line would consume it, the hint look while it belongs to
// the shown hint, and plays its disappearance once when it is consumed.
#include "base/util/Math.h"
#include "minigames/Ririvir/RirivirSettings.h"
#include "support/UniversalDrawer.h"

#include <vector>

namespace Sexy {
class Graphics;
}

namespace tarvo::ririvir {

class Ririvir;
class RirivirLine;

class RirivirElement {
public:
    RirivirElement(Ririvir* game, const math::Point2<int>& cell, int kind_index);
    RirivirElement(Ririvir* game, RirivirLine* line, int index, int kind_index);
    RirivirElement(const RirivirElement&) = delete;
    RirivirElement& operator=(const RirivirElement&) = delete;

    void set_cell(const math::Point2<int>& cell);
    // The cell is left as it was.
    void set_line(RirivirLine* line, int index);

    int kind_index() const { return m_kind_index; }
    const RirivirElementKind& kind() const;
    bool on_line() const { return m_on_line; }
    const math::Point2<int>& cell() const { return m_cell; }
    RirivirLine* line() const { return m_line; }
    int line_index() const { return m_line_index; }

    // Restarts the state's drawer; normal1 and active play their sounds.
    void set_state(int state);
    int state() const { return m_state; }
    void set_active(bool active) { m_active = active; }
    bool active() const { return m_active; }
    // A new hint shows from its first frame.
    void set_hint(bool hint);
    bool hint() const { return m_hint; }
    float wait() const { return m_wait; }
    // In disappear and its drawer done (at once when it has no animation to play).
    bool disappeared() const;

    void update(float dt);
    void draw(Sexy::Graphics& g);

    // Where a state would be drawn (the drawer's place) for each place the element shows at:
    // its cell, or its line place with the wrapped copies of a held line.
    std::vector<math::Point2<float>> places() const;
    const game::gui::UniversalDrawer& drawer(int state) const { return m_drawers[state]; }

private:
    void load_drawers();
    void draw_state(Sexy::Graphics& g, const std::vector<math::Point2<float>>& places, int state,
                    bool additive);

    Ririvir* m_game;
    int m_kind_index;
    bool m_on_line = false;
    math::Point2<int> m_cell;
    RirivirLine* m_line = nullptr;
    int m_line_index = 0;
    int m_state = state_normal0;
    game::gui::UniversalDrawer m_drawers[ririvir_states_num];
    float m_wait = 0;
    bool m_active = false;
    bool m_hint = false;
};

} // namespace tarvo::ririvir
