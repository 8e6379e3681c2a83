/*
 * Delivers packets through one handler list per type. Each send in progress keeps its place in a
 * shared stack of positions, which disconnecting consults so that no send is left pointing at an
 * erased entry. Nested sends push and pop above the outer ones.
 */
#include "logic/game/GamePacketSender.h"

#include "base/log/Log.h"
#include "base/util/ProfileScope.h"

namespace tarvo::game::logic {

GamePacketSender::GamePacketSender() : m_lists(GamePacketType::types_num) {}

GamePacketSender::~GamePacketSender() {
    // Sent from the destructor's body, while the lists still exist, so handlers can disconnect
    // during it.
    send_packet(GameAction(GamePacketType::sender_destroyed));
}

GamePacketSender::List* GamePacketSender::list_of(int type) {
    // Outside the table nothing is subscribed or delivered.
    if (type < 0 || type >= GamePacketType::types_num) {
        TARVO_EXPECT(type >= 0 && type < GamePacketType::types_num);
        return nullptr;
    }
    return &m_lists[std::size_t(type)];
}

GamePacketSender::Connection GamePacketSender::connect(int type, const Handler& handler) {
    List* list = list_of(type);
    if (!list)
        return end_connection(type);
    Connection c;
    c.type = type;
    // Ids start at 1 and grow, which leaves 0 free to mean unconnected.
    c.id = m_next_id++;
    list->push_back(Entry{c.id, handler});
    return c;
}

GamePacketSender::Connection GamePacketSender::end_connection(int type) const {
    Connection c;
    c.type = type;
    return c;
}

void GamePacketSender::disconnect(const Connection& connection) {
    if (!connection.connected())
        return;
    List* list = list_of(connection.type);
    if (!list)
        return;
    List::iterator it = list->begin();
    while (it != list->end() && it->id != connection.id)
        ++it;
    if (it == list->end())
        return;
    // Sends in progress step over the entry, so a removed handler is never called.
    for (Position& p : m_positions)
        if (p.list == list && p.next == it)
            ++p.next;
    // Safe for the other iterators, as a list erase invalidates only the erased one. With handlers
    // A, B, C and A running, next is B; if A removes B, next has already moved to C.
    list->erase(it);
}

void GamePacketSender::send_packet(const GameAction& packet) {
    ProfileScope scope("GamePacketSender::send_packet()");
    List* list = list_of(packet.type);
    if (!list)
        return;
    m_positions.push_back(Position{packet.type, list, list->begin()});
    const std::size_t depth = m_positions.size();
    // Pops the position on every way out, including a throwing handler.
    struct Pop {
        std::vector<Position>& positions;
        ~Pop() {
            if (!positions.empty())
                positions.pop_back();
        }
    } pop{m_positions};
    for (;;) {
        // Looked up again each round, because a nested send may grow the vector and move its
        // elements.
        Position& top = m_positions[depth - 1];
        if (top.next == list->end())
            break;
        // The handler may disconnect itself while it runs: call a copy.
        Handler handler = top.next->handler;
        // Advanced before the call, so a handler can erase its own entry. One added to this type
        // meanwhile lands at the end and is still reached by this send.
        ++top.next;
        handler(packet);
    }
}

std::size_t GamePacketSender::handlers_num(int type) const {
    if (type < 0 || type >= GamePacketType::types_num)
        return 0;
    return m_lists[std::size_t(type)].size();
}

} // namespace tarvo::game::logic
