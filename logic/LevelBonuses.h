#pragma once
// The two level-end bonuses: one counts bad clicks and pays the prize of the first table step
// the count fits under, the other counts hints and pays when none was used. Each leaves the
// level when it joins the game while its parameters are off.
#include "logic/BonusParams.h"
#include "logic/GamePacketClient.h"
#include "logic/Obj.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace tarvo::game::logic {

class BonusGoodClicks : public Obj {
public:
    BonusGoodClicks() = default;
    // The copy subscribes anew.
    BonusGoodClicks(const BonusGoodClicks& other);
    BonusGoodClicks& operator=(const BonusGoodClicks&) = delete;

    // The play parameters' record; shared with them.
    void set_params(const boost::shared_ptr<const BonusGoodClicksParams>& params) {
        m_params = params;
    }

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void start() override;
    // Packets 22 (bad click) and 48 (the level-end query).
    void connect() override;

    std::int32_t bad_clicks() const { return m_bad_clicks; }

private:
    void on_bonus_query(const GameAction& packet);

    GamePacketClient m_client;
    std::int32_t m_bad_clicks = 0;
    boost::shared_ptr<const BonusGoodClicksParams> m_params;
};

class BonusWithoutTips : public Obj {
public:
    BonusWithoutTips() = default;
    BonusWithoutTips(const BonusWithoutTips& other);
    BonusWithoutTips& operator=(const BonusWithoutTips&) = delete;

    void set_params(const boost::shared_ptr<const BonusWithoutTipsParams>& params) {
        m_params = params;
    }

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void start() override;
    // Packets 16 (hint used) and 49 (the level-end query).
    void connect() override;

    std::int32_t tips_used() const { return m_tips_used; }

private:
    void on_bonus_query(const GameAction& packet);

    GamePacketClient m_client;
    std::int32_t m_tips_used = 0;
    boost::shared_ptr<const BonusWithoutTipsParams> m_params;
};

// The game's sender for a bonus object's client; none logs the soft check and subscribes
// nothing.
GamePacketSender* bonus_packet_sender(Game* game, GamePacketClient& client);

} // namespace tarvo::game::logic
