#pragma once
// The two level-end bonuses: one counts bad clicks and pays the prize of the first table step
// the count fits under, the other counts hints and pays when none was used. Each leaves the
// level when it joins the game while its parameters are off.
#include "logic/game/GamePacketClient.h"
#include "logic/level/Obj.h"
#include "logic/modes/BonusParams.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace tarvo::game::logic {

// A bonus of one counter: its parameters those of the game's play parameters (or set by hand),
// the count saved after a version byte, and leaving the level when it joins the game while
// they are off.
template <class Params> class CountingBonus : public Obj {
public:
    void set_params(const boost::shared_ptr<const Params>& params) { m_params = params; }
    // Those set, else the game's; null without either.
    const Params* params() const;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void start() override;

protected:
    CountingBonus() = default;
    // The copy subscribes anew.
    CountingBonus(const CountingBonus& other)
        : Obj(other), m_client(), m_count(other.m_count), m_params(other.m_params) {}
    CountingBonus& operator=(const CountingBonus&) = delete;

    bool enabled() const { return params() && params()->enabled; }

    GamePacketClient m_client;
    std::int32_t m_count = 0;
    boost::shared_ptr<const Params> m_params;
};

class BonusGoodClicks : public CountingBonus<BonusGoodClicksParams> {
public:
    // Packets 22 (bad click) and 48 (the level-end query).
    void connect() override;
    std::int32_t bad_clicks() const { return m_count; }

private:
    void on_bonus_query(const GameAction& packet);
};

class BonusWithoutTips : public CountingBonus<BonusWithoutTipsParams> {
public:
    // Packets 16 (hint used) and 49 (the level-end query).
    void connect() override;
    std::int32_t tips_used() const { return m_count; }

private:
    void on_bonus_query(const GameAction& packet);
};

// The game's sender for a bonus object's client; none logs the soft check and subscribes
// nothing.
GamePacketSender* bonus_packet_sender(Game* game, GamePacketClient& client);
// A bonus whose parameters are off takes itself out of its game's level.
void leave_level_unless(Obj& bonus, bool enabled);

} // namespace tarvo::game::logic
