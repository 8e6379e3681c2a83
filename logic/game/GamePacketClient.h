#pragma once
// A listener's handle on the bus: remembers its subscriptions, switches them all off and on,
// and drops them by itself when the sender goes away.
#include "logic/game/GamePacketSender.h"

#include <memory>
#include <vector>

namespace tarvo::game::logic {

class Game;

class GamePacketClient {
public:
    struct Subscription {
        int type;
        GamePacketSender::Handler handler; // the master copy
        GamePacketSender::Connection connection;
    };

    GamePacketClient();
    explicit GamePacketClient(GamePacketSender* sender);
    // A copy starts unconnected: its owner subscribes again.
    GamePacketClient(const GamePacketClient& other);
    GamePacketClient& operator=(const GamePacketClient&) = delete;
    ~GamePacketClient();

    void set_sender(GamePacketSender* sender);
    // The game's own sender, asked through its action road; false, with the soft check, when
    // there is no game or nobody answers.
    bool connect_to_game(Game* game);
    GamePacketSender* sender() const;
    void subscribe(int type, const GamePacketSender::Handler& handler);
    void send(const GameAction& packet);
    void enable(bool on);
    bool enabled() const;
    void disconnect_all();

    std::size_t subscriptions_num() const;

private:
    struct State {
        bool enabled = true;
        GamePacketSender* sender = nullptr;
        std::vector<Subscription> subscriptions;
    };
    std::unique_ptr<State> m_state;
};

} // namespace tarvo::game::logic
