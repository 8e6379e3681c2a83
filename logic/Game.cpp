#include "logic/Game.h"

#include "base/log/Log.h"
#include "logic/GamePacketSender.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::logic {

Game::Game(const ObjsDataManager& objs_data_manager)
    : m_objs_data_manager(objs_data_manager), m_cursor_id(lib::cursor_type_to_str(0)) {}

void Game::action(const GameAction& packet) {
    if (!m_action_handler) {
        TARVO_EXPECT(m_action_handler);
        return;
    }
    m_action_handler(packet);
}

GamePacketSender* Game::game_packet_sender() {
    auto query = boost::make_shared<GameActionData_GamePacketSender>();
    action(GameAction(GamePacketType::query_packet_sender, query));
    return query->sender;
}

int Game::window_index_at(const math::Point2<float>& p) const {
    return logic::window_index_at(m_windows, p);
}

void Game::set_cursor_id(int cursor_type) {
    m_cursor_id = lib::cursor_type_to_str(cursor_type);
}

void Game::reset_cursor_request() {
    set_cursor_id(0);
}

} // namespace tarvo::game::logic
