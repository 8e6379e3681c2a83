// The screen side's payloads on the real bus: queries answered, unanswered and answered by a
// renderer that is gone before the sender reads; announcements carry their fields.
#include "logic/game/GamePacketClient.h"
#include "logic/game/GuiGameActions.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::gui;
using game::logic::GameAction;
using game::logic::GamePacketClient;
using game::logic::GamePacketSender;
using game::logic::GamePacketType;
using Id = BasicStrDup<char>;

// A live answer of a renderer class this library only names: owned by a stand-in object and
// never touched through the pointer.
template <class T> boost::shared_ptr<T> stand_in(const boost::shared_ptr<int>& owner) {
    return boost::shared_ptr<T>(owner, reinterpret_cast<T*>(owner.get()));
}

TEST(GuiPayloads, QueriesAnsweredUnansweredAndExpired) {
    GamePacketSender sender;
    const int query = GamePacketType::query_task_place_obj_renderer;
    auto ask = [&] {
        auto payload = boost::make_shared<GameAction_GetTaskPlaceObjRenderer>(Id("vase"), Id());
        sender.send_packet(GameAction(query, payload));
        return payload;
    };
    // Nobody listens: the answer stays empty and the sender falls back.
    EXPECT_TRUE(ask()->answer.expired());

    boost::shared_ptr<int> renderer(new int(0));
    GamePacketClient client(&sender);
    client.subscribe(query, [&](const GameAction& packet) {
        auto* p = packet.data<GameAction_GetTaskPlaceObjRenderer>();
        if (renderer && p->appear_obj_name == Id("vase") && p->moving_obj_name.empty())
            p->answer = stand_in<TaskPlaceObjectRenderer>(renderer);
    });
    auto answered = ask();
    EXPECT_TRUE(answered->answer.lock());

    // The renderer that answered goes before the answer is read: no answer.
    renderer.reset();
    EXPECT_FALSE(answered->answer.lock());
    EXPECT_TRUE(ask()->answer.expired());
}

TEST(GuiPayloads, AnnouncementsCarryTheirFields) {
    GamePacketSender sender;
    GamePacketClient client(&sender);
    std::vector<std::string> heard;
    client.subscribe(GamePacketType::compound_obj_part_flag, [&](const GameAction& packet) {
        auto* p = packet.data<GameAction_CompoundObjPart_Bool>();
        heard.push_back("part " + std::to_string(p->part) + (p->flag ? " on" : " off"));
    });
    client.subscribe(GamePacketType::trophy_appear, [&](const GameAction& packet) {
        const game::core::TrophyShopItem& t = packet.data<GameActionData_Trophy>()->trophy;
        heard.push_back(t.fname + " " + std::to_string(t.price) + " " + t.group);
    });
    sender.send_packet(
        GameAction(GamePacketType::compound_obj_part_flag,
                   boost::make_shared<GameAction_CompoundObjPart_Bool>(nullptr, 2, true)));
    game::core::TrophyShopItem item;
    item.fname = "cup";
    item.price = 40;
    item.group = "gold";
    auto trophy = boost::make_shared<GameActionData_Trophy>(item);
    item.fname = "changed"; // the payload keeps its own copy
    sender.send_packet(GameAction(GamePacketType::trophy_appear, trophy));
    EXPECT_EQ(heard, (std::vector<std::string>{"part 2 on", "cup 40 gold"}));
}

} // namespace
} // namespace tarvo::test
