/*
 * Joins the session's packet bus on construction, if there is a session, and leaves it on
 * destruction at the latest.
 */
#include "Gui/hud/GroupLevelsScrollInterface.h"

#include "Core/Session.h"
#include "popcap/Skin.h"

namespace tarvo::game::gui {

GroupLevelsScrollInterface::GroupLevelsScrollInterface(popcap::Control* desktop,
                                                       core::Session* session)
    : m_desktop(desktop) {
    if (session)
        m_packets.set_sender(&session->game_packet_sender());
}

GroupLevelsScrollInterface::~GroupLevelsScrollInterface() {
    m_packets.disconnect_all();
}

// A missing common skin counts as off too.
bool GroupLevelsScrollInterface::enabled_by_skin() {
    popcap::Skin* common = popcap::common_skin();
    return common && common->bool_value("menu/game/interface/group_levels_scroll", "enable", false);
}

} // namespace tarvo::game::gui
