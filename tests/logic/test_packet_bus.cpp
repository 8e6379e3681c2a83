// The packet bus under re-entrant use: handlers that disconnect themselves or the next one,
// subscribe during a send, send the same type again, and a sender destroyed before its
// clients; queries keep their defaults when nobody answers.
#include "logic/game/GamePacketClient.h"

#include "tests/support/LogFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace tarvo::test {
namespace {

using namespace game::logic;

// Most tests deliver this type; the one below serves as a second type, to show that its handlers
// stay out of a T send or to nest a send of another type.
const int T = GamePacketType::select_press;
const int U = GamePacketType::context_press;

// A sender together with a record of who was called. Handlers append one letter each, so the
// string gives both the order and the number of calls.
struct Bus {
    GamePacketSender sender;
    std::string calls;
    // The handler keeps its own copy of the name but only the address of this Bus, so the Bus must
    // stay in place while the handler is connected.
    GamePacketSender::Handler note(const std::string& name) {
        return [this, name](const GameAction&) { calls += name; };
    }
};

TEST(PacketBus, ReentrantDelivery) {
    // Each case wires handlers A, B, C (and maybe more) of type T, sends once and compares
    // the order of calls.
    const struct {
        const char* name;
        // Only connects handlers; the send comes later from the loop, so connections stored during
        // wiring are all filled in by the time a handler runs.
        std::function<void(Bus&)> wire;
        const char* calls;
    } cases[] = {
        {"plain order",
         [](Bus& b) {
             b.sender.connect(T, b.note("A"));
             b.sender.connect(T, b.note("B"));
             // An x in the result would mean that a handler of another type was reached.
             b.sender.connect(U, b.note("x"));
             b.sender.connect(T, b.note("C"));
         },
         "ABC"},
        {"a handler disconnects itself",
         [](Bus& b) {
             b.sender.connect(T, b.note("A"));
             // The handler needs the connection that connect returns only after taking the
             // handler. Both sides therefore share a holder, which is filled by the assignment
             // once connect is done.
             auto self = std::make_shared<GamePacketSender::Connection>();
             *self = b.sender.connect(T, [&b, self](const GameAction&) {
                 b.calls += "B";
                 b.sender.disconnect(*self);
             });
             b.sender.connect(T, b.note("C"));
         },
         "ABC"},
        {"a handler disconnects the next one",
         [](Bus& b) {
             auto next = std::make_shared<GamePacketSender::Connection>();
             // A is connected before B exists, so it captures the still empty holder. When A runs,
             // the holder names B, the very handler the walk would visit next; the walk must go on
             // with C.
             b.sender.connect(T, [&b, next](const GameAction&) {
                 b.calls += "A";
                 b.sender.disconnect(*next);
             });
             *next = b.sender.connect(T, b.note("B"));
             b.sender.connect(T, b.note("C"));
         },
         "AC"},
        {"a subscription during the send is called by it",
         [](Bus& b) {
             auto once = std::make_shared<bool>(false);
             b.sender.connect(T, [&b, once](const GameAction&) {
                 b.calls += "A";
                 // Without the flag each further call of A would add another N. The new handler
                 // joins at the end of the list, so the running walk still reaches it after B.
                 if (!*once) {
                     *once = true;
                     b.sender.connect(T, b.note("N"));
                 }
             });
             b.sender.connect(T, b.note("B"));
         },
         "ABN"},
        {"a nested send of the same type runs first, then the outer goes on",
         [](Bus& b) {
             auto depth = std::make_shared<int>(0);
             b.sender.connect(T, b.note("A"));
             b.sender.connect(T, [&b, depth](const GameAction& packet) {
                 b.calls += "B";
                 // Only the first call of B sees 0 and sends again; the second sees 1, which ends
                 // the recursion. The outer A and B run, then the nested A, B and C, then the
                 // outer C, giving ABABCC.
                 if ((*depth)++ == 0)
                     b.sender.send_packet(packet);
             });
             b.sender.connect(T, b.note("C"));
         },
         "ABABCC"},
        {"disconnecting the next handler inside a nested send skips it in the outer send too",
         [](Bus& b) {
             auto depth = std::make_shared<int>(0);
             auto c = std::make_shared<GamePacketSender::Connection>();
             b.sender.connect(T, b.note("A"));
             b.sender.connect(T, [&b, depth, c](const GameAction& packet) {
                 b.calls += "B";
                 // The outer B sends again, and the nested B removes C while two walks are under
                 // way. The nested walk goes on to D, and the outer one, which also had C next,
                 // must go to D as well: ABABDD.
                 if ((*depth)++ == 0)
                     b.sender.send_packet(packet);
                 else
                     b.sender.disconnect(*c);
             });
             *c = b.sender.connect(T, b.note("C"));
             b.sender.connect(T, b.note("D"));
         },
         "ABABDD"},
        {"not-connected handles are ignored",
         [](Bus& b) {
             const auto a = b.sender.connect(T, b.note("A"));
             b.sender.connect(T, b.note("B"));
             // Two kinds of dead handle are tried: the end connection, which never stood for a
             // handler, and the second use of a handle already disconnected. Neither may remove B.
             b.sender.disconnect(b.sender.end_connection(T));
             b.sender.disconnect(a);
             b.sender.disconnect(a);
         },
         "B"},
    };
    for (const auto& c : cases) {
        // A fresh bus for each case keeps handlers and recorded calls from leaking into the next
        // one.
        Bus bus;
        c.wire(bus);
        bus.sender.send_packet(GameAction(T));
        EXPECT_EQ(bus.calls, c.calls) << c.name;
    }
}

using PacketBusEdges = LogFixture;

TEST_F(PacketBusEdges, TypesOutsideTheTableAreDroppedWithASoftCheck) {
    start_logging("[!] =* [*] e=*");
    Bus bus;
    const GamePacketSender::Connection none =
        bus.sender.connect(GamePacketType::types_num, bus.note("A"));
    EXPECT_FALSE(none.connected());
    bus.sender.connect(T, bus.note("T"));
    bus.sender.send_packet(GameAction(-1));
    bus.sender.send_packet(GameAction(GamePacketType::types_num));
    bus.sender.send_packet(GameAction(T));
    EXPECT_EQ(bus.calls, "T");
    // One soft check comes from the refused connect and two from the sends of -1 and types_num.
    // The count is taken before handlers_num is asked about -1, so that call has no part in it.
    EXPECT_EQ(log_count("EXPECT: type >= 0 && type < GamePacketType::types_num"), 3u);
    EXPECT_EQ(bus.sender.handlers_num(-1), 0u);
    // A payload of another class than asked for reads as none.
    const GameAction packet(T, boost::make_shared<GameActionData_Bool>(true));
    EXPECT_EQ(packet.data<GameActionTakeObj>(), nullptr);
    EXPECT_NE(packet.data<GameActionData_Bool>(), nullptr);
}

TEST(PacketBus, AHandlerThatThrowsLeavesTheBusAsItWas) {
    Bus bus;
    auto throwing = std::make_shared<bool>(true);
    bus.sender.connect(T, bus.note("A"));
    bus.sender.connect(T, [&bus, throwing](const GameAction&) {
        bus.calls += "B";
        // Thrown from inside a nested send of another type.
        if (*throwing)
            bus.sender.send_packet(GameAction(U));
    });
    const auto c = bus.sender.connect(T, bus.note("C"));
    bus.sender.connect(U, [](const GameAction&) { throw std::runtime_error("handler"); });
    EXPECT_THROW(bus.sender.send_packet(GameAction(T)), std::runtime_error);
    // The exception passes through the nested send and then the outer one, so C is not reached.
    EXPECT_EQ(bus.calls, "AB");
    // The next sends start from the first handler, and a removal affects only their own walk.
    *throwing = false;
    bus.calls.clear();
    bus.sender.send_packet(GameAction(T));
    EXPECT_EQ(bus.calls, "ABC");
    // Removing a handler after the aborted sends checks that no walk left over from them disturbs
    // the list.
    bus.sender.disconnect(c);
    bus.calls.clear();
    bus.sender.send_packet(GameAction(T));
    EXPECT_EQ(bus.calls, "AB");
}

using PacketClients = LogFixture;

TEST_F(PacketClients, SubscriptionsFollowTheClient) {
    start_logging("[!] =* [*] e=*");
    std::string calls;
    // Held by pointer so that the test can destroy the sender while both clients are still alive.
    auto sender = std::make_unique<GamePacketSender>();
    GamePacketClient first(sender.get());
    GamePacketClient second(sender.get());
    first.subscribe(T, [&](const GameAction&) { calls += "1"; });
    second.subscribe(T, [&](const GameAction&) { calls += "2"; });
    first.send(GameAction(T));
    EXPECT_EQ(calls, "12");

    // Off and on again: behind the other client.
    first.enable(false);
    first.send(GameAction(T)); // a disabled client still sends
    first.enable(true);
    // Also discards what the send from the disabled client recorded; only the order after enabling
    // is compared.
    calls.clear();
    first.send(GameAction(T));
    EXPECT_EQ(calls, "21");

    {
        // A copy starts with no sender and no subscriptions. Had it taken them over, the handler
        // of the first client would be connected twice.
        GamePacketClient copy(first);
        EXPECT_EQ(copy.sender(), nullptr);
        EXPECT_EQ(copy.subscriptions_num(), 0u);
        GamePacketClient short_lived(sender.get());
        short_lived.subscribe(T, [&](const GameAction&) { calls += "x"; });
    }
    calls.clear();
    second.send(GameAction(T));
    EXPECT_EQ(calls, "21"); // the destroyed client's handler is gone

    // The sender goes first: every client is left without sender and subscriptions.
    sender.reset();
    EXPECT_EQ(first.sender(), nullptr);
    EXPECT_EQ(first.subscriptions_num(), 0u);
    EXPECT_EQ(second.sender(), nullptr);
    second.send(GameAction(T));
    // Without a sender the subscription is dropped rather than kept for a later one, hence the
    // count of 0.
    second.subscribe(T, [&](const GameAction&) { calls += "lost"; });
    EXPECT_EQ(second.subscriptions_num(), 0u);
    // The whole log is compared, so one soft check more or fewer anywhere in this test fails it.
    EXPECT_EQ(log_text(), "[] error: EXPECT: m.enabled\n"
                          "[] error: EXPECT: false\n"
                          "[] error: EXPECT: m.sender\n"
                          "[] error: EXPECT: m.sender\n");
}

TEST_F(PacketClients, SettingNoSenderDropsEverything) {
    start_logging("[!] =* [*] e=*");
    GamePacketSender sender;
    GamePacketClient client(&sender);
    client.subscribe(T, [](const GameAction&) {});
    // Shows that the handler was really connected, so the 0 after the sender is cleared means a
    // removal.
    EXPECT_EQ(sender.handlers_num(T), 1u);
    client.set_sender(nullptr);
    EXPECT_EQ(sender.handlers_num(T), 0u);
    // The client must leave no handler for the sender's destruction behind either, not just drop
    // the subscriptions made by its user.
    EXPECT_EQ(sender.handlers_num(GamePacketType::sender_destroyed), 0u);
    EXPECT_EQ(log_text(), "[] error: EXPECT: m.sender\n");
}

TEST(PacketQueries, DefaultsStandWhenNobodyAnswers) {
    GamePacketSender sender;
    // The payload is shared with the action, so the asker reads the answer from its own pointer
    // after the send. The value put in beforehand, here true, is the answer when no handler
    // changes it.
    auto takeable = boost::make_shared<GameActionData_Value<std::pair<const MaterialObj*, bool>>>(
        std::make_pair(static_cast<const MaterialObj*>(nullptr), true));
    sender.send_packet(GameAction(GamePacketType::query_obj_takeable, takeable));
    EXPECT_TRUE(takeable->value.second);

    auto wants = boost::make_shared<
        GameActionData_Value<std::pair<const MaterialObj*, const TaskElementManagerBase*>>>(
        std::make_pair(static_cast<const MaterialObj*>(nullptr),
                       static_cast<const TaskElementManagerBase*>(nullptr)));
    sender.send_packet(GameAction(GamePacketType::query_task_wants_obj, wants));
    // Null stays in place as the answer that no task wants the object.
    EXPECT_EQ(wants->value.second, nullptr);

    auto query = boost::make_shared<GameActionData_GamePacketSender>();
    const GameAction packet(GamePacketType::query_packet_sender, query);
    sender.send_packet(packet);
    EXPECT_EQ(query->sender, nullptr);
    auto bad_click = boost::make_shared<GameActionData_BadClick>();
    sender.send_packet(GameAction(GamePacketType::bad_click, bad_click));
    EXPECT_TRUE(bad_click->count_click);
    EXPECT_TRUE(bad_click->reset_on_foul);

    // An answer: the last writer wins.
    sender.connect(GamePacketType::query_packet_sender, [&](const GameAction& a) {
        // The action is const, yet its payload can be written through data, which is how a handler
        // answers a query.
        a.data<GameActionData_GamePacketSender>()->sender = &sender;
    });
    sender.send_packet(packet);
    EXPECT_EQ(query->sender, &sender);
    // The action hands out the very payload it was built with, not a copy, so both sides see the
    // same answer.
    EXPECT_EQ(packet.data<GameActionData_GamePacketSender>(), query.get());
}

} // namespace
} // namespace tarvo::test
