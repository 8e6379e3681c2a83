#include "Gui/scene/SceneDesktop.h"

#include "popcap/Control.h"

namespace tarvo::game::gui {

SceneDesktop::~SceneDesktop() = default;

logic::GamePacketSender* SceneDesktop::scene_packet_sender() {
    return nullptr;
}

void SceneDesktop::draw_scene_picture(Sexy::Graphics&) {}

void SceneDesktop::set_player_has_control(bool) {}

SceneDesktop* scene_desktop(popcap::Control* control) {
    return dynamic_cast<SceneDesktop*>(control);
}

} // namespace tarvo::game::gui
