/*
 * Forwards the scene's requests to the private part behind `m`, so renderers reach the game, the
 * renderer set, the image cache and the packet sender without seeing that type.
 */
#include "Gui/game/GameDesktop.h"

#include "Gui/game/GameDesktopImpl.h"
#include "Gui/game/GameInterfaceByGameDesktop.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

// The scene's renderers see the level through its desktop's private part.
logic::Game* GameDesktop::scene_game() {
    // Points into the private part, so the caller must not delete it or keep it longer than that
    // part lives.
    return &m->m_game;
}
boost::shared_ptr<logic::ObjsDataManager> GameDesktop::scene_objs_data_manager() {
    return m->objs_data_manager();
}
boost::shared_ptr<GameInterface> GameDesktop::scene_game_interface() {
    // Builds a new adapter on every call, so two results never compare equal as pointers.
    return boost::make_shared<GameInterfaceByGameDesktop>(this);
}
void GameDesktop::add_renderer(const boost::shared_ptr<BasicGameRenderer>& renderer) {
    m->renderers.add(renderer);
}
boost::shared_ptr<BasicGameRenderer> GameDesktop::renderer_of(const logic::MaterialObj* obj) {
    return m->renderers.find_renderer(obj);
}
core::ObjImagesCache& GameDesktop::obj_images_cache() {
    return m->obj_images;
}
math::Point2<float> GameDesktop::scene_mouse_position() {
    return m->mouse_position();
}
float GameDesktop::scene_game_time() {
    return m->m_game.time();
}
logic::GamePacketSender* GameDesktop::scene_packet_sender() {
    return m->bus();
}

} // namespace tarvo::game::gui
