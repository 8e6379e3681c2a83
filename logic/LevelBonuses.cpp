/*
 * Counts bad clicks and used hints during a level and answers the level-end queries with a prize.
 * Each object's connect gets the sender from the game and subscribes two handlers: one raises the
 * count, the other writes the prize into the data of the query packet. When no prize is due, the
 * query keeps the value it came with. The count is saved with the object; the parameters are not,
 * so they come from set_params.
 */
#include "logic/LevelBonuses.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "logic/Game.h"
#include "logic/GameAction.h"

namespace tarvo::game::logic {

namespace {

Factory<BonusGoodClicks> g_bonus_good_clicks_factory("class tarvo::game::logic::BonusGoodClicks");
Factory<BonusWithoutTips>
    g_bonus_without_tips_factory("class tarvo::game::logic::BonusWithoutTips");

void expect(const char* text) {
    log_error_channel.record() << "EXPECT: " << text << std::endl;
}

// A version byte and the count, after the Obj part.
void write_count(const Obj& obj, io::OStream& out, std::int32_t count) {
    // The qualified call skips virtual dispatch; a plain write would land in the override that
    // called this function and recurse without end.
    obj.Obj::write(out);
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, count);
}

void read_count(Obj& obj, io::IStream& in, std::int32_t& count) {
    obj.Obj::read(in);
    std::uint8_t version = 0;
    // The version is read to move past its byte; the count follows in the same order as written.
    io::read_pod1(in, version);
    io::read_pod4(in, count);
}

} // namespace

GamePacketSender* bonus_packet_sender(Game* game, GamePacketClient& client) {
    GamePacketSender* sender = game ? game->game_packet_sender() : nullptr;
    if (!sender) {
        expect("game_packet_sender_");
        return nullptr;
    }
    // The client needs its sender before the caller subscribes. An unchanged sender keeps old
    // subscriptions, so a second connect on it would count each packet twice.
    client.set_sender(sender);
    return sender;
}

// The count and the shared parameters carry over, but the client starts empty: the handlers
// capture this and would otherwise work on the source object.
BonusGoodClicks::BonusGoodClicks(const BonusGoodClicks& other)
    : Obj(other), m_client(), m_bad_clicks(other.m_bad_clicks), m_params(other.m_params) {}

void BonusGoodClicks::write(io::OStream& out) const {
    write_count(*this, out, m_bad_clicks);
}

void BonusGoodClicks::read(io::IStream& in) {
    read_count(*this, in, m_bad_clicks);
}

void BonusGoodClicks::start() {
    Obj::start();
    // Missing parameters count as switched off. The object stays listed until the end of the step,
    // which is why the query handler tests the parameters again.
    if (m_game && !(m_params && m_params->enabled))
        m_game->remove_obj(this);
}

void BonusGoodClicks::connect() {
    if (!bonus_packet_sender(m_game, m_client))
        return;
    // Every bad click counts, whatever its payload says.
    m_client.subscribe(GamePacketType::bad_click, [this](const GameAction&) { ++m_bad_clicks; });
    m_client.subscribe(GamePacketType::bonus_good_clicks,
                       [this](const GameAction& packet) { on_bonus_query(packet); });
}

void BonusGoodClicks::on_bonus_query(const GameAction& packet) {
    auto* query = packet.data<GameActionData_BonusGoodClicks>();
    if (!query) {
        expect("action.data<GameActionData_BonusGoodClicks>()");
        return;
    }
    if (!m_params || !m_params->enabled)
        return;
    // Finds the first step whose key is not below the count. With keys 3 and 6, three bad clicks
    // pay step 3, four pay step 6, and seven find no step and leave the prize untouched.
    const auto step = m_params->prizes.lower_bound(std::uint32_t(m_bad_clicks));
    if (step != m_params->prizes.end())
        query->prize = step->second;
}

BonusWithoutTips::BonusWithoutTips(const BonusWithoutTips& other)
    : Obj(other), m_client(), m_tips_used(other.m_tips_used), m_params(other.m_params) {}

void BonusWithoutTips::write(io::OStream& out) const {
    write_count(*this, out, m_tips_used);
}

void BonusWithoutTips::read(io::IStream& in) {
    read_count(*this, in, m_tips_used);
}

void BonusWithoutTips::start() {
    Obj::start();
    if (m_game && !(m_params && m_params->enabled))
        m_game->remove_obj(this);
}

void BonusWithoutTips::connect() {
    if (!bonus_packet_sender(m_game, m_client))
        return;
    m_client.subscribe(GamePacketType::tip_used, [this](const GameAction&) { ++m_tips_used; });
    m_client.subscribe(GamePacketType::bonus_without_tips,
                       [this](const GameAction& packet) { on_bonus_query(packet); });
}

void BonusWithoutTips::on_bonus_query(const GameAction& packet) {
    auto* query = packet.data<GameActionData_BonusWithoutTips>();
    if (!query) {
        expect("action.data<GameActionData_BonusWithoutTips>()");
        return;
    }
    // A single used hint forfeits the whole prize; there are no steps here.
    if (m_params && m_params->enabled && m_tips_used == 0)
        query->prize = m_params->score_prize;
}

} // namespace tarvo::game::logic
