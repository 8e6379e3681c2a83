/*
 * Keeps one answer text of the game as three overlaid controls, one for each look, of which one is
 * shown at a time. The game object decides which, through its selected and hovered queries, and
 * the element asks again at every update. Position is held here, not in the controls: a move only
 * records its two ends and starts the mover, and later updates carry the text along the line
 * between them. Equal ends mean the element is at rest.
 */
#include "minigames/Associations/Associations.h"

#include "Gui/screens/BasicScreen.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Skin.h"
#include "popcap/gui/StaticText.h"

#include <cmath>

namespace tarvo::associations {

namespace {

using popcap::config_draw_control_rect;

} // namespace

AssociationElement::AssociationElement(Associations& game, const std::string& skin_path,
                                       const std::string& lang_key, int index)
    : m_game(game), m_index(index) {
    popcap::Control* root = game.settings()->owner_screen->control();
    m_text_normal = std::make_unique<popcap::StaticText>(root, skin_path + "_normal");
    m_text_active = std::make_unique<popcap::StaticText>(root, skin_path + "_active");
    m_text_selected = std::make_unique<popcap::StaticText>(root, skin_path + "_selected");
    set_text(popcap::skin()->text(lang_key));
    show_state();
}

AssociationElement::~AssociationElement() = default;

// All three looks get the same string, and each is then fitted to it on its own.
void AssociationElement::set_text(const std::wstring& text) {
    for (popcap::StaticText* t : {m_text_normal.get(), m_text_active.get(), m_text_selected.get()})
        t->set_text(text);
    for (popcap::StaticText* t : {m_text_normal.get(), m_text_active.get(), m_text_selected.get()})
        t->fit_to_text();
}

// Making both ends equal also drops a slide in progress, as update then skips the mover.
void AssociationElement::set_home(const math::Point2<int>& point) {
    m_position = m_move_from = m_move_target = point;
    state_text().set_position(m_position);
}

void AssociationElement::move_to(const math::Point2<int>& point) {
    // Starting from the current position lets a move given mid-slide turn without a jump.
    m_move_from = m_position;
    m_move_target = point;
    const float dx = float(m_move_target.x - m_move_from.x);
    const float dy = float(m_move_target.y - m_move_from.y);
    const AssociationsSettings& s = *m_game.settings();
    // The mover runs over the distance in pixels: from (10, 10) to (40, 50) it goes from 0 to 50.
    m_mover.start(0, std::sqrt(dx * dx + dy * dy), s.answers_mover_params);
    s.report_player_action();
}

math::Dimensions2<int> AssociationElement::size() const {
    // The normal look alone sets the size, so hovering or selecting does not change the hit area.
    return m_text_normal->dimensions();
}

bool AssociationElement::contains(const math::Point2<int>& point) const {
    const math::Dimensions2<int> d = size();
    // Right and bottom edges are outside: at x 10 with width 20, 10 to 29 hit.
    return point.x >= m_position.x && point.y >= m_position.y && point.x < m_position.x + d.width &&
           point.y < m_position.y + d.height;
}

popcap::StaticText& AssociationElement::state_text() const {
    // Selection wins over hovering when both hold.
    if (m_game.is_selected(*this))
        return *m_text_selected;
    if (m_game.is_hovered(*this))
        return *m_text_active;
    return *m_text_normal;
}

void AssociationElement::show_state() {
    m_text_normal->hide();
    m_text_active->hide();
    m_text_selected->hide();
    state_text().set_visible(true);
}

void AssociationElement::update(float dt) {
    show_state();
    // The ends differ here, so the length divided by below is not zero.
    if (m_move_from != m_move_target) {
        m_mover.update(dt);
        const float dx = float(m_move_target.x - m_move_from.x);
        const float dy = float(m_move_target.y - m_move_from.y);
        const float length = std::sqrt(dx * dx + dy * dy);
        const float d = m_mover.m_value;
        // With the move above, 25 travelled gives (25, 30); fractions are cut off.
        m_position = math::Point2<int>(int(float(m_move_from.x) + dx / length * d),
                                       int(float(m_move_from.y) + dy / length * d));
        // Landing on the exact target removes rounding error and makes the ends equal, which ends
        // the slide.
        if (m_mover.m_complete)
            m_move_from = m_position = m_move_target;
    }
    // Only the shown control is placed, so a look that has just changed gets its position here.
    state_text().set_position(m_position);
}

void AssociationElement::draw(Sexy::Graphics& g) {
    if (!config_draw_control_rect.value())
        return;
    const math::Dimensions2<int> d = size();
    g.SetColor(Sexy::Color(255, 255, 255, 255));
    g.DrawRect(m_position.x, m_position.y, d.width, d.height);
}

} // namespace tarvo::associations
