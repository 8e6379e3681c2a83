/*
 * Holds the default answers for the parts of the scene desktop that an implementation may leave
 * alone, and finds the desktop behind a control.
 */
#include "Gui/scene/SceneDesktop.h"

#include "popcap/Control.h"

namespace tarvo::game::gui {

SceneDesktop::~SceneDesktop() = default;

logic::GamePacketSender* SceneDesktop::scene_packet_sender() {
    return nullptr;
}

math::RectI SceneDesktop::scene_play_area() {
    return {};
}

bool SceneDesktop::player_has_control() {
    return true;
}

// The value is dropped: after set_player_has_control(false) the default player_has_control() still
// says true, so a desktop that overrides one should override both.
void SceneDesktop::set_player_has_control(bool) {}

logic::CursorManager* SceneDesktop::scene_cursors() {
    return nullptr;
}

void SceneDesktop::set_scene_mouse_position(const math::Point2<int>&) {}

void SceneDesktop::draw_scene_picture(Sexy::Graphics&) {}

bool SceneDesktop::is_tearing_down() {
    return false;
}

RandomArea SceneDesktop::scene_coins_area() {
    return {};
}

math::RectI SceneDesktop::scene_tip_button_rect() {
    return {};
}

boost::shared_ptr<BasicGameRenderer> SceneDesktop::scene_coins_drawer() {
    return {};
}

std::vector<boost::shared_ptr<BasicGameRenderer>> SceneDesktop::scene_renderers() {
    return {};
}

bool SceneDesktop::scene_tooltips_shown() {
    return true;
}

std::string SceneDesktop::scene_level_name() {
    return {};
}

void SceneDesktop::scene_show_tip(const boost::shared_ptr<logic::MaterialObj>&) {}

void SceneDesktop::scene_show_tip_not_available() {}

void SceneDesktop::scene_show_hint(const std::vector<logic::TaskElementAction>&) {}

// A cast across to another base, which works only if the control's real class also derives from
// SceneDesktop. It needs the full Control type, hence the include, and a null control gives null.
SceneDesktop* scene_desktop(popcap::Control* control) {
    return dynamic_cast<SceneDesktop*>(control);
}

} // namespace tarvo::game::gui
