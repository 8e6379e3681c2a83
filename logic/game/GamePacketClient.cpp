/*
 * Ties one listener to one sender and keeps a list of what it subscribed to. A sender has to be
 * set before subscribing, and changing it drops the old subscriptions instead of moving them.
 * Switching off keeps the list but gives up the live connections, so switching on can rebuild them
 * from the stored handlers.
 */
#include "logic/game/GamePacketClient.h"

#include "base/log/Log.h"
#include "logic/game/Game.h"

namespace tarvo::game::logic {

GamePacketClient::GamePacketClient() : m_state(new State) {}

GamePacketClient::GamePacketClient(GamePacketSender* sender) : m_state(new State) {
    set_sender(sender);
}

GamePacketClient::GamePacketClient(const GamePacketClient&) : m_state(new State) {
    TARVO_EXPECT(false);
}

GamePacketClient::~GamePacketClient() {
    disconnect_all();
}

void GamePacketClient::set_sender(GamePacketSender* sender) {
    State& m = *m_state;
    if (sender == m.sender)
        return;
    // Must run while the old sender is still stored: the handles hold ids that only that sender
    // gave out.
    disconnect_all();
    m.sender = sender;
    subscribe(GamePacketType::sender_destroyed, [this](const GameAction&) { disconnect_all(); });
}

bool GamePacketClient::connect_to_game(Game* game) {
    GamePacketSender* game_packet_sender_ = game ? game->game_packet_sender() : nullptr;
    if (!game_packet_sender_) {
        TARVO_EXPECT(game_packet_sender_);
        return false;
    }
    set_sender(game_packet_sender_);
    return true;
}

GamePacketSender* GamePacketClient::sender() const {
    State& m = *m_state;
    return m.sender;
}

void GamePacketClient::subscribe(int type, const GamePacketSender::Handler& handler) {
    State& m = *m_state;
    if (!m.sender) {
        TARVO_EXPECT(m.sender);
        return;
    }
    // While switched off, the entry gets a handle with id 0, and enable(true) later replaces it
    // with a live one.
    GamePacketSender::Connection c =
        m.enabled ? m.sender->connect(type, handler) : m.sender->end_connection(type);
    m.subscriptions.push_back(Subscription{type, handler, c});
}

void GamePacketClient::send(const GameAction& packet) {
    State& m = *m_state;
    TARVO_EXPECT(m.enabled);
    TARVO_EXPECT(m.sender);
    if (m.sender)
        m.sender->send_packet(packet);
}

void GamePacketClient::enable(bool on) {
    State& m = *m_state;
    if (on == m.enabled)
        return;
    if (!m.sender) {
        TARVO_EXPECT(m.sender);
        return;
    }
    for (Subscription& s : m.subscriptions) {
        if (on) {
            // Connecting again appends to the sender's list, so after off and on this client is
            // called behind listeners that stayed connected.
            s.connection = m.sender->connect(s.type, s.handler);
        } else {
            m.sender->disconnect(s.connection);
            s.connection = m.sender->end_connection(s.type);
        }
    }
    m.enabled = on;
}

bool GamePacketClient::enabled() const {
    State& m = *m_state;
    return m.enabled;
}

void GamePacketClient::disconnect_all() {
    State& m = *m_state;
    if (m.sender) {
        // Ending a connection that is already unconnected does nothing, so this also works while
        // switched off.
        for (const Subscription& s : m.subscriptions)
            m.sender->disconnect(s.connection);
        m.sender = nullptr;
    }
    m.subscriptions.clear();
}

std::size_t GamePacketClient::subscriptions_num() const {
    State& m = *m_state;
    return m.subscriptions.size();
}

} // namespace tarvo::game::logic
