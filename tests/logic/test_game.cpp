// What the level's game offers the data layer: the action road to the screen side,
// the sender found through it, windows, planes and the cursor request.
#include "logic/game/Game.h"
#include "logic/game/GamePacketSender.h"

#include "logic/objects/ObjsDataManager.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;

using GameRoad = LogFixture;

TEST_F(GameRoad, ActionsGoThroughTheScreenSidesHandler) {
    start_logging("[!] =* [*] e=*");
    // The inner parentheses are needed: without them the line would declare a function named game
    // instead of making an object.
    Game game((ObjsDataManager()));
    game.action(GameAction(GamePacketType::foul)); // no handler yet
    // The sender is found by sending a query action through the same handler, so this call logs
    // the missing handler a second time.
    EXPECT_EQ(game.game_packet_sender(), nullptr);
    EXPECT_EQ(log_text(), "[] error: EXPECT: m_action_handler\n"
                          "[] error: EXPECT: m_action_handler\n");

    GamePacketSender sender;
    std::vector<int> seen;
    game.set_action_handler([&](const GameAction& packet) {
        sender.send_packet(packet); // the subscribers first
        seen.push_back(packet.type);
    });
    EXPECT_EQ(game.game_packet_sender(), nullptr); // nobody answers
    sender.connect(GamePacketType::query_packet_sender, [&](const GameAction& a) {
        // The answer travels back in the packet's own data: the subscriber writes the address
        // there and the game reads it once the handler returns.
        a.data<GameActionData_GamePacketSender>()->sender = &sender;
    });
    EXPECT_EQ(game.game_packet_sender(), &sender);
    // Both queries reached the handler, the unanswered one included.
    EXPECT_EQ(seen, (std::vector<int>{44, 44}));
}

TEST(GameLayout, WindowsPlanesAndCursor) {
    Game game((ObjsDataManager()));
    game.windows() = {{0, 0, 512, 768}, {512, 0, 512, 768}};
    // The shared border at x = 512 counts as the left window; the right one starts beyond it.
    EXPECT_EQ(game.window_index_at({512, 10}), 0);
    EXPECT_EQ(game.window_index_at({513, 10}), 1);
    EXPECT_EQ(game.window_index_at({-1, 10}), -1);
    game.planes().push_back(Refs<Plane>(new Plane({0, 0}, {2048, 768})));
    EXPECT_EQ(game.plane(1), nullptr);
    game.move_planes(24);
    // Moving by 24 shifts the plane towards negative x.
    EXPECT_FLOAT_EQ(game.plane(0)->position().x, -24);

    EXPECT_EQ(game.cursor_type(), "pointer");
    game.set_cursor_type(4);
    EXPECT_EQ(game.cursor_type(), "candle");
    game.set_cursor_type(-1);
    EXPECT_EQ(game.cursor_type(), "");
    game.set_cursor_type(0);
    EXPECT_EQ(game.cursor_type(), "pointer");
}

} // namespace
} // namespace tarvo::test
