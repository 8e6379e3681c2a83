/*
 * Animates and draws one board element through a set of drawers, one per state. The owning game
 * places it with set_cell() or set_line(), sets its hint and active marks, and calls update() and
 * then draw(). update() moves between the two resting states by a random wait and follows the
 * active mark, while the disappearing state is entered from outside and is left to run out, which
 * disappeared() reports. places() gives the positions to draw at, more than one when a held line
 * wraps round the board's edge.
 */
#include "minigames/Ririvir/RirivirElement.h"

#include "base/config/ConfigValues.h"
#include "minigames/Ririvir/Ririvir.h"
#include "minigames/Ririvir/RirivirLine.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Skin.h"
#include "support/ValueParsers.h"

namespace tarvo::ririvir {

namespace {

popcap::ConfigValueReadOnly<bool> config_draw_rect("debug/@draw_ririvir_element_rect", false);

const char* const skin_node = "menu/MiniGames/Ririvir/Element";
const char* const normal1_sound = "data/Sound/Game/Ririvir/normal1";
const char* const active_sound = "data/Sound/Game/Ririvir/active";
constexpr int visible_margin = 5;

// Read on every use: the common skin may change between runs of the game.
bool skin_switch(const char* name) {
    popcap::Skin* common = popcap::common_skin();
    return common && common->bool_value(skin_node, name, false);
}

bool finished(const game::gui::UniversalDrawer& drawer) {
    return !drawer.is_playing();
}

void play_from_start(game::gui::UniversalDrawer& drawer) {
    drawer.set_time(0);
    drawer.enable();
}

} // namespace

// The game must already have its settings. The random wait keeps elements dealt together from
// playing their second resting animation in step.
RirivirElement::RirivirElement(Ririvir* game, const math::Point2<int>& cell, int kind_index)
    : m_game(game), m_kind_index(kind_index) {
    const RirivirSettings& s = *game->settings();
    m_wait = os::random_range(s.normal1_min, s.normal1_max);
    load_drawers();
    set_cell(cell);
}

RirivirElement::RirivirElement(Ririvir* game, RirivirLine* line, int index, int kind_index)
    : m_game(game), m_kind_index(kind_index) {
    const RirivirSettings& s = *game->settings();
    m_wait = os::random_range(s.normal1_min, s.normal1_max);
    load_drawers();
    set_line(line, index);
}

void RirivirElement::set_cell(const math::Point2<int>& cell) {
    // m_line keeps its old value, and that line may be destroyed once it has landed; this flag is
    // what keeps places() from reading it.
    m_on_line = false;
    m_cell = cell;
}

void RirivirElement::set_line(RirivirLine* line, int index) {
    m_on_line = true;
    m_line = line;
    m_line_index = index;
}

const RirivirElementKind& RirivirElement::kind() const {
    return m_game->settings()->element_kinds.at(std::size_t(m_kind_index));
}

void RirivirElement::load_drawers() {
    const RirivirSettings& s = *m_game->settings();
    const RirivirElementKind& k = kind();
    for (int i = 0; i < ririvir_states_num; ++i) {
        const std::string path = s.cells_images_dir + "/" + k.id + "_" + ririvir_state_name(i);
        game::gui::UniversalDrawer& drawer = m_drawers[i];
        // Data that fails to load is reported and the element carries on with the drawer as it is.
        if (!drawer.load(path, &m_game->images_cache(), false))
            game::lib::soft_check("data not loaded by path = " + path);
        const RirivirStateParams& p = k.states[i];
        if (p.rows_in_animation != 0 || p.animation_time != 0) {
            game::gui::UniversalDrawer::AnimationParams params;
            params.cycle_time = p.animation_time;
            params.num_rows = int(p.rows_in_animation);
            // Must not loop: update() changes state when a drawer stops, and disappeared() waits
            // for the same signal.
            params.looped = false;
            drawer.set_animation_params(params);
        }
    }
    set_state(state_normal0);
}

// Restarts the animation even if the state is the same, so callers first check that a change is
// needed.
void RirivirElement::set_state(int state) {
    m_state = state;
    play_from_start(m_drawers[state]);
    if (state == state_normal1)
        m_game->play_element_sound(normal1_sound);
    else if (state == state_active)
        m_game->play_element_sound(active_sound);
}

void RirivirElement::set_hint(bool hint) {
    // Setting a hint that is already on does not start its animation again.
    if (hint && !m_hint)
        play_from_start(m_drawers[state_hint]);
    m_hint = hint;
}

bool RirivirElement::disappeared() const {
    if (m_state != state_disappear)
        return false;
    // A still picture or none never ends by itself: the element would stay on the board for
    // ever and the game would wait for it.
    const game::gui::UniversalDrawer& drawer = m_drawers[state_disappear];
    return finished(drawer) || drawer.duration() <= 0;
}

void RirivirElement::update(float dt) {
    const bool normal1_as_old = skin_switch("draw_state_normal1_as_old");
    game::gui::UniversalDrawer& current = m_drawers[m_state];
    current.update(dt);
    game::gui::UniversalDrawer& normal0 = m_drawers[state_normal0];
    // draw() shows the first resting picture under the second in this mode, so both have to
    // advance.
    if (m_state == state_normal1 && normal1_as_old) {
        if (finished(normal0))
            play_from_start(normal0);
        normal0.update(dt);
    }
    game::gui::UniversalDrawer& hint_drawer = m_drawers[state_hint];
    const bool resting = m_state == state_normal0 || m_state == state_normal1;
    if (!m_hint || !resting) {
        // Held at its start while it is not shown, so the next hint begins with its first frame.
        hint_drawer.restart();
    } else {
        if (finished(hint_drawer))
            play_from_start(hint_drawer);
        hint_drawer.update(dt);
    }
    if (finished(m_drawers[m_state])) {
        if (m_state == state_normal1) {
            set_state(state_normal0);
            const RirivirSettings& s = *m_game->settings();
            // The wait is drawn anew and runs down only in the first resting state. The change
            // comes at the end of a cycle, not in the middle: with cycles of 1 and a wait of 2.5,
            // it comes after the third.
            m_wait = os::random_range(s.normal1_min, s.normal1_max);
        } else if (m_state == state_normal0 && m_wait <= 0) {
            set_state(state_normal1);
            if (normal1_as_old)
                play_from_start(normal0);
        }
    }
    // The other states repeat by being restarted here. Restarting the disappearing one would hide
    // its end, and the element would not be removed.
    if (m_state != state_disappear) {
        if (finished(m_drawers[m_state]))
            play_from_start(m_drawers[m_state]);
        if (m_active && m_state != state_active)
            set_state(state_active);
        else if (!m_active && m_state == state_active)
            set_state(state_normal0);
    }
    if (m_state == state_normal0)
        m_wait -= dt;
}

// A resting element or one on a falling line has one place. On a held line the extra ones are a
// whole board width or height apart, which makes the line look like a ring.
std::vector<math::Point2<float>> RirivirElement::places() const {
    std::vector<math::Point2<float>> out;
    if (!m_on_line || !m_line) {
        const math::Point2<int> p = m_game->cell_position(m_cell);
        out.emplace_back(float(p.x), float(p.y));
        return out;
    }
    const math::Point2<float> p = m_line->element_position(m_line_index);
    out.push_back(p);
    if (!m_line->is_held())
        return out;
    const math::RectI r = m_game->board_rect();
    const float left = float(r.left), top = float(r.top), right = float(r.right),
                bottom = float(r.bottom);
    const float width = right - left, height = bottom - top;
    const math::Point2<int> size = m_game->element_size();
    const float w = float(size.x), h = float(size.y);
    // The loops below step by these sizes and would never end with zero.
    if (width <= 0 || height <= 0)
        return out;
    if (p.x < left)
        for (float x = p.x + width; x < right; x += width)
            out.emplace_back(x, p.y);
    if (p.y < top)
        for (float y = p.y + height; y < bottom; y += height)
            out.emplace_back(p.x, y);
    // On a board from 0 to 480 with cells of 60, an element at 450 sticks out by 30 and gets a
    // copy at -30; the next, at -510, is wholly outside and ends the loop. Copies that still miss
    // the board are dropped in draw_state().
    if (right <= p.x + w)
        for (float x = p.x - width; left <= x + w; x -= width)
            out.emplace_back(x, p.y);
    if (bottom <= p.y + h)
        for (float y = p.y - height; top <= y + h; y -= height)
            out.emplace_back(p.x, y);
    return out;
}

void RirivirElement::draw(Sexy::Graphics& g) {
    const std::vector<math::Point2<float>> at = places();
    const bool resting = m_state == state_normal0 || m_state == state_normal1;
    // The hint replaces the picture of a resting element; an active or disappearing one shows its
    // own state.
    if (!m_hint || !resting) {
        if (m_state == state_normal1 && skin_switch("draw_state_normal1_as_old")) {
            draw_state(g, at, state_normal0, false);
            draw_state(g, at, state_normal1, true);
        } else {
            draw_state(g, at, m_state, false);
        }
    } else if (skin_switch("draw_state_hint_as_old")) {
        draw_state(g, at, state_normal0, false);
        draw_state(g, at, state_hint, true);
    } else {
        draw_state(g, at, state_hint, false);
    }
}

void RirivirElement::draw_state(Sexy::Graphics& g, const std::vector<math::Point2<float>>& at,
                                int state, bool additive) {
    game::gui::UniversalDrawer& drawer = m_drawers[state];
    const math::RectI board = m_game->board_rect();
    const float left = float(board.left - visible_margin), top = float(board.top - visible_margin),
                right = float(board.right + visible_margin),
                bottom = float(board.bottom + visible_margin);
    const math::Point2<int> size = m_game->element_size();
    const math::Point2<float> shift = kind().states[state].pos_out_shift;
    const math::Point2<float> offset(float(size.x / 2) + shift.x, float(size.y / 2) + shift.y);
    // Set on every call, because a drawer may be drawn additively in one mode and plainly in
    // another.
    drawer.set_force_draw_mode(additive ? Sexy::Graphics::DRAWMODE_ADDITIVE : -1);
    for (const math::Point2<float>& p : at) {
        // Moving elements keep fractions of a pixel for smooth motion; resting ones are put on
        // whole pixels.
        if (m_on_line)
            drawer.set_position(math::Point2<float>(p.x + offset.x, p.y + offset.y));
        else
            drawer.set_position(
                math::Point2<int>(int(p.x) + int(offset.x), int(p.y) + int(offset.y)));
        // Read after the position is set. The margin lets pictures slightly outside the board
        // through this test; the clip in the game's draw() still cuts them at the edge.
        const math::Rect b = drawer.bounding_box();
        if (std::min(b.x1, right) - std::max(b.x0, left) > 0 &&
            std::min(b.y1, bottom) - std::max(b.y0, top) > 0)
            drawer.draw(g);
    }
    if (config_draw_rect.value()) {
        // Frames the last place drawn, since the drawer keeps that position.
        const math::Rect b = drawer.bounding_box();
        g.SetColor(Sexy::Color(255, 255, 255));
        g.DrawRect(int(b.x0), int(b.y0), int(b.x1 - b.x0), int(b.y1 - b.y0));
    }
}

} // namespace tarvo::ririvir
