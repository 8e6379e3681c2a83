#pragma once
// Shared helpers of the logic tests: XML nodes as text; memory streams come from the shared
// test support.
#include "base/util/Text.h"
#include "base/xml/XmlDocument.h"
#include "logic/game/Game.h"
#include "logic/game/GamePacketSender.h"
#include "logic/objects/KeysHolder.h"
#include "tests/support/Streams.h"

#include <initializer_list>
#include <string>

namespace tarvo::test {

// A node and its children as one line of text, attributes in their stored order.
inline std::string node_text(const popcap::xml::Node& node) {
    std::string text = "<" + node.name;
    for (const auto& a : node.attributes)
        text += " " + a.name + "=" + to_narrow(a.value);
    text += ">";
    for (const auto& child : node.children)
        text += node_text(*child);
    return text + "</" + node.name + ">";
}

// A key set of the given keys.
inline game::logic::KeysHolder keys_of(std::initializer_list<const char*> list) {
    game::logic::KeysHolder k;
    for (const char* key : list)
        k.insert(key);
    return k;
}

// The screen side's road as the tests build it: the game's actions go out on the bus, and the
// bus answers the game's question for its sender.
inline void wire_game_to_bus(game::logic::Game& game, game::logic::GamePacketSender& sender) {
    using namespace game::logic;
    sender.connect(GamePacketType::query_packet_sender, [&sender](const GameAction& a) {
        a.data<GameActionData_GamePacketSender>()->sender = &sender;
    });
    game.set_action_handler([&sender](const GameAction& packet) { sender.send_packet(packet); });
}

} // namespace tarvo::test
