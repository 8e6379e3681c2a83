/*
 * Counts bad clicks and used hints from the game's packets and answers the level-end queries with
 * a prize. The shared base keeps the counter, finds the parameters and saves the count, while each
 * bonus subscribes its own two packets in connect. A query arrives as a packet whose data the
 * bonus fills in, and a bonus that owes nothing leaves the prize as it found it. The sender has to
 * be set on the client before anything is subscribed.
 */
#include "logic/game/LevelBonuses.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/modes/PlayParams.h"

namespace tarvo::game::logic {

namespace {

Factory<BonusGoodClicks> g_bonus_good_clicks_factory("class tarvo::game::logic::BonusGoodClicks");
Factory<BonusWithoutTips>
    g_bonus_without_tips_factory("class tarvo::game::logic::BonusWithoutTips");

// The unnamed pointer is never read; its type alone picks the overload for CountingBonus. The
// result is borrowed from the play parameters.
const BonusGoodClicksParams* level_params(const PlayParams& play, const BonusGoodClicksParams*) {
    return play.bonus_good_clicks_params.get();
}

const BonusWithoutTipsParams* level_params(const PlayParams& play, const BonusWithoutTipsParams*) {
    return play.bonus_without_tips_params.get();
}

} // namespace

GamePacketSender* bonus_packet_sender(Game* game, GamePacketClient& client) {
    GamePacketSender* sender = game ? game->game_packet_sender() : nullptr;
    if (!sender) {
        soft_check("game_packet_sender_");
        return nullptr;
    }
    client.set_sender(sender);
    return sender;
}

void leave_level_unless(Obj& bonus, bool enabled) {
    if (bonus.game() && !enabled)
        bonus.game()->remove_obj(&bonus);
}

template <class Params> const Params* CountingBonus<Params>::params() const {
    if (m_params)
        return m_params.get();
    // The game's record, so a loaded bonus reads the parameters its game loaded.
    return m_game ? level_params(m_game->play_params(), static_cast<const Params*>(nullptr))
                  : nullptr;
}

// Only the count is saved, not the parameters. The rows are the base object's, a zero version
// byte, then four bytes of count, and read must take them in that order.
template <class Params> void CountingBonus<Params>::write(io::OStream& out) const {
    Obj::write(out);
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, m_count);
}

template <class Params> void CountingBonus<Params>::read(io::IStream& in) {
    Obj::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_pod4(in, m_count);
}

template <class Params> void CountingBonus<Params>::start() {
    Obj::start();
    leave_level_unless(*this, enabled());
}

// The member bodies are defined in this source file, so each parameter type used elsewhere has to
// be instantiated here, or linking fails.
template class CountingBonus<BonusGoodClicksParams>;
template class CountingBonus<BonusWithoutTipsParams>;

void BonusGoodClicks::connect() {
    if (!bonus_packet_sender(m_game, m_client))
        return;
    // Every bad click counts, whatever its payload says.
    m_client.subscribe(GamePacketType::bad_click, [this](const GameAction&) { ++m_count; });
    m_client.subscribe(GamePacketType::bonus_good_clicks,
                       [this](const GameAction& packet) { on_bonus_query(packet); });
}

void BonusGoodClicks::on_bonus_query(const GameAction& packet) {
    auto* query = packet.data<GameActionData_BonusGoodClicks>();
    if (!query) {
        soft_check("action.data<GameActionData_BonusGoodClicks>()");
        return;
    }
    // enabled() is false when there are no parameters, so params() is not null below this point.
    if (!enabled())
        return;
    // Finds the first step whose key is not below the count. With steps at 3 and 6, counts 0 to 3
    // earn the first prize, 4 to 6 the second, and 7 none.
    const auto step = params()->prizes.lower_bound(std::uint32_t(m_count));
    if (step != params()->prizes.end())
        query->prize = step->second;
}

void BonusWithoutTips::connect() {
    if (!bonus_packet_sender(m_game, m_client))
        return;
    m_client.subscribe(GamePacketType::tip_used, [this](const GameAction&) { ++m_count; });
    m_client.subscribe(GamePacketType::bonus_without_tips,
                       [this](const GameAction& packet) { on_bonus_query(packet); });
}

void BonusWithoutTips::on_bonus_query(const GameAction& packet) {
    auto* query = packet.data<GameActionData_BonusWithoutTips>();
    if (!query) {
        soft_check("action.data<GameActionData_BonusWithoutTips>()");
        return;
    }
    if (enabled() && m_count == 0)
        query->prize = params()->score_prize;
}

} // namespace tarvo::game::logic
