#pragma once
// The in-process packet bus: one ordered list of handlers per packet type, delivered
// synchronously in subscription order. Delivery is re-entrant: handlers may subscribe,
// disconnect (themselves or others) and send, also packets of the type being delivered. A type
// outside the table is a soft check and dropped; a handler that throws ends its send, and the
// bus goes on as before it.
#include "logic/game/GameAction.h"

#include <boost/function.hpp>

#include <cstdint>
#include <list>
#include <vector>

namespace tarvo::game::logic {

class GamePacketSender {
public:
    using Handler = boost::function<void(const GameAction&)>;

    // A handle of one subscription; id 0 is a handle that is not connected.
    struct Connection {
        int type = 0;
        std::uint64_t id = 0;
        bool connected() const { return id != 0; }
    };

    GamePacketSender();
    // Announces the end (packet 57) to the subscribers, then drops every handler.
    ~GamePacketSender();
    GamePacketSender(const GamePacketSender&) = delete;
    GamePacketSender& operator=(const GamePacketSender&) = delete;

    Connection connect(int type, const Handler& handler);
    Connection end_connection(int type) const;
    // Ignores a handle that is not connected or whose entry is gone.
    void disconnect(const Connection& connection);
    void send_packet(const GameAction& packet);

    std::size_t handlers_num(int type) const;

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
    };
    using List = std::list<Entry>;
    struct Position {
        int type;
        List* list;
        List::iterator next;
    };

    List* list_of(int type);

    std::vector<List> m_lists;
    std::vector<Position> m_positions;
    std::uint64_t m_next_id = 1;
};

} // namespace tarvo::game::logic
