/*
 * Keeps one wandering ghost per foul left in the level, over an area the skin lays out. The
 * constructor reads the layout and flight values once; update_and_draw then tops up the row from
 * the game's count, hands the bad-click level to the ghosts, moves them and draws them. The row
 * shrinks only through pop_ghost, so the game's count has to fall before the next drawing, or a
 * replacement is made.
 */
#include "Gui/hud/FoulsIndicator.h"

#include "Gui/hud/Ghost.h"
#include "Gui/scene/SceneDesktop.h"
#include "logic/game/Game.h"
#include "popcap/Skin.h"
#include "support/DrawingFunctions.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

namespace {

math::Point2<float> node_point(popcap::Skin& skin, const std::string& node, const char* attr) {
    const math::Vector2<int> v = lib::string_to_vector2i(skin.string_value(node, attr), true);
    return math::Point2<float>(float(v.x), float(v.y));
}

} // namespace

FoulsIndicator::FoulsIndicator(popcap::Control* desktop, const std::string& node)
    : m_desktop(desktop), m_node(node) {
    popcap::Skin* skin = popcap::skin();
    const std::string ghost = node + "/ghost";
    m_enabled = skin && skin->value_exists(ghost, "speed_average");
    // Returning here leaves the layout at zero and skips the float reads below, which raise when a
    // value is missing.
    if (!m_enabled)
        return;
    m_position = skin->position(node);
    m_size = skin->dimensions(node);
    m_p0 = node_point(*skin, node, "p0");
    m_p1 = node_point(*skin, node, "p1");
    m_p2 = node_point(*skin, node, "p2");
    m_speed_average = skin->float_value(ghost, "speed_average");
    m_scale_time = skin->float_value(ghost, "scale_time");
    m_wait_time_min = skin->float_value(ghost, "wait_time_min");
    m_wait_time_max = skin->float_value(ghost, "wait_time_max");
    // Read with the others, so that a skin lacking it stops the panel's making, not a frame.
    m_time_animation = skin->float_value(ghost, "time_animation");
    m_num_rows = skin->int_value(ghost, "num_rows", 1);
}

FoulsIndicator::~FoulsIndicator() = default;

math::RectI FoulsIndicator::rect() const {
    if (!m_enabled)
        return math::RectI();
    return math::RectI{m_position.x, m_position.y, m_position.x + m_size.width,
                       m_position.y + m_size.height};
}

void FoulsIndicator::update_and_draw(Sexy::Graphics& g, float dt) {
    SceneDesktop* desktop = scene_desktop(m_desktop);
    logic::Game* game = desktop ? desktop->scene_game() : nullptr;
    popcap::Skin* skin = popcap::skin();
    if (!game || !skin)
        return;
    // Only made here; a ghost foul takes the last one away.
    const std::size_t fouls = std::size_t(game->fouls_left());
    // Adds only what is missing: with 3 fouls left and 1 ghost, two are made. A ghost whose
    // picture did not load still counts, so the loop ends; it just draws nothing.
    while (m_ghosts.size() < fouls) {
        const boost::shared_ptr<Sexy::Image> image = skin->shared_image("data/Gui/Images/ghost");
        if (image)
            lib::set_image_rows(image.get(), m_num_rows);
        auto ghost = boost::make_shared<Ghost>(m_desktop, m_scale_time);
        ghost->start(image, m_time_animation, m_p0, m_p1, m_p2);
        ghost->set_flight(m_speed_average, m_wait_time_min, m_wait_time_max, 5);
        m_ghosts.push_back(ghost);
    }
    const float meter = game->bad_clicks().level();
    for (const boost::shared_ptr<Ghost>& ghost : m_ghosts) {
        ghost->update(dt);
        // Only on a change, because set_agitation ends a pause in progress: called on each drawing
        // with the meter at 0, it would start the pause at the path's end over and over.
        if (meter != ghost->agitation())
            ghost->set_agitation(meter);
    }
    for (const boost::shared_ptr<Ghost>& ghost : m_ghosts)
        ghost->draw(g);
}

// The ghost keeps its position, so its new holder can start it with another picture and it goes on
// from where it was.
boost::shared_ptr<Ghost> FoulsIndicator::pop_ghost() {
    if (m_ghosts.empty())
        return nullptr;
    boost::shared_ptr<Ghost> last = m_ghosts.back();
    m_ghosts.pop_back();
    return last;
}

} // namespace tarvo::game::gui
