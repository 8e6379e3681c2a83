#pragma once
// The heads-up part of grouped campaigns that scrolls among a group's levels: it keeps its
// desktop and a connection to the session's bus, and answers no packet yet.
#include "logic/game/GamePacketClient.h"

namespace tarvo::popcap {
class Control;
}
namespace tarvo::game::core {
class Session;
}

namespace tarvo::game::gui {

class GroupLevelsScrollInterface {
public:
    GroupLevelsScrollInterface(popcap::Control* desktop, core::Session* session);
    ~GroupLevelsScrollInterface();

    popcap::Control* desktop() const { return m_desktop; }
    void disconnect() { m_packets.disconnect_all(); }
    // "menu/game/interface/group_levels_scroll" "enable" of the common skin, off when missing.
    static bool enabled_by_skin();

private:
    popcap::Control* m_desktop;
    logic::GamePacketClient m_packets;
};

} // namespace tarvo::game::gui
