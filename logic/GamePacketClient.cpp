/*
 * Ties a group of packet handlers to one sender and drops them together. set_sender has to come
 * before subscribe and send, which without a sender fail their check and do nothing more. Each
 * subscription keeps its type and handler beside the connection, so enable can unhook it and hook
 * it up again later.
 */
#include "logic/GamePacketClient.h"

#include "base/log/Log.h"

namespace tarvo::game::logic {

GamePacketClient::GamePacketClient() : m(new State) {}

GamePacketClient::GamePacketClient(GamePacketSender* sender) : m(new State) {
    set_sender(sender);
}

// The new client gets a fresh state and takes over no subscriptions.
GamePacketClient::GamePacketClient(const GamePacketClient&) : m(new State) {
    TARVO_EXPECT(false);
}

GamePacketClient::~GamePacketClient() {
    disconnect_all();
}

void GamePacketClient::set_sender(GamePacketSender* sender) {
    // Setting the same sender again keeps the present subscriptions.
    if (sender == m->sender)
        return;
    disconnect_all();
    m->sender = sender;
    subscribe(GamePacketType::sender_destroyed, [this](const GameAction&) { disconnect_all(); });
}

GamePacketSender* GamePacketClient::sender() const {
    return m->sender;
}

void GamePacketClient::subscribe(int type, const GamePacketSender::Handler& handler) {
    if (!m->sender) {
        TARVO_EXPECT(m->sender);
        return;
    }
    // While disabled, the entry holds the sender's end_connection, which enable(true) later
    // replaces with a real connection.
    GamePacketSender::Connection c =
        m->enabled ? m->sender->connect(type, handler) : m->sender->end_connection(type);
    m->subscriptions.push_back(Subscription{type, handler, c});
}

void GamePacketClient::send(const GameAction& packet) {
    TARVO_EXPECT(m->enabled);
    TARVO_EXPECT(m->sender);
    if (m->sender)
        m->sender->send_packet(packet);
}

void GamePacketClient::enable(bool on) {
    if (on == m->enabled)
        return;
    if (!m->sender) {
        TARVO_EXPECT(m->sender);
        return;
    }
    for (Subscription& s : m->subscriptions) {
        if (on) {
            s.connection = m->sender->connect(s.type, s.handler);
        } else {
            m->sender->disconnect(s.connection);
            s.connection = m->sender->end_connection(s.type);
        }
    }
    m->enabled = on;
}

bool GamePacketClient::enabled() const {
    return m->enabled;
}

void GamePacketClient::disconnect_all() {
    if (m->sender) {
        for (const Subscription& s : m->subscriptions)
            m->sender->disconnect(s.connection);
        m->sender = nullptr;
    }
    m->subscriptions.clear();
}

// Counts the sender_destroyed entry too, so it gives 1 right after a new sender is set.
std::size_t GamePacketClient::subscriptions_num() const {
    return m->subscriptions.size();
}

} // namespace tarvo::game::logic
