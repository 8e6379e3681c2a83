/*
 * Reaches the game's shared state anew on each call, from the application to its screen stack,
 * then to the session controller and its session, with a missing link passed on as null. The skin
 * switches work alike, falling back to a given default. The last functions map a scene point to
 * the screen in a fixed chain: plane, window, then the picture's offset and junction point.
 */
#include "Gui/screens/GameGuiFunctions.h"

#include "Core/Session.h"
#include "Gui/screens/GameAppBase.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "logic/game/Game.h"
#include "logic/level/Obj.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/ScreenDataLoader.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/Skin.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

namespace {

// The style named by the node's "type"; empty when the node names none.
boost::shared_ptr<core::TipData> tip_data(const std::string& node) {
    popcap::Skin* common = popcap::common_skin();
    // A missing skin and a missing "type" give the same null; first_tip_data() turns it into a
    // default style, second_tip_data() hands it on.
    if (!common || !common->value_exists(node, "type"))
        return nullptr;
    auto tip = boost::make_shared<core::TipData>();
    tip->type = core::tip_kind_from_str(common->string_value(node, "type"));
    return tip;
}

bool common_switch(const std::string& node, const std::string& attr, bool default_value) {
    popcap::Skin* common = popcap::common_skin();
    return common ? common->bool_value(node, attr, default_value) : default_value;
}

} // namespace

bool is_3d() {
    GameAppBase* app = get_app();
    return app && app->mIs3D;
}

ScreenSystem* screen_system() {
    GameAppBase* app = get_app();
    return app ? app->screens() : nullptr;
}

// The pointer is borrowed from the shared pointer the stack holds, so ask again after
// set_session_controller() rather than keep it.
SessionControllerBase* session_controller() {
    return session_controller_of(screen_system());
}

logic::GamePacketSender* game_packet_sender() {
    return game_packet_sender_of(screen_system());
}

// Takes the base stack type: a stack that is not the game's own fails the cast in
// session_controller_of() and gives null, as a null stack does.
logic::GamePacketSender* game_packet_sender_of(popcap::ScreenSystem* system) {
    SessionControllerBase* controller = session_controller_of(system);
    return controller ? controller->game_packet_sender() : nullptr;
}

core::Session* session() {
    SessionControllerBase* controller = session_controller();
    return controller ? controller->session() : nullptr;
}

// Which reader comes back depends on whether a session exists at the call, so a reference kept
// from before a session began still names the fallback.
core::ObjsDataReader& objs_data_reader() {
    if (core::Session* current = session())
        return current->objs_data_reader();
    // Screens made in tests without a session read the catalogue on their own.
    static core::ObjsDataReader reader;
    return reader;
}

void draw_screen_data_debug(Sexy::Graphics* g) {
    popcap::Skin* main = popcap::skin();
    screen_data_loader().draw_debug(g, main ? main->font("DebugFont") : nullptr);
}

bool show_best_results_after_campaign() {
    return common_switch("menu/game/campaign_complete", "show_best_results_screen", true);
}

bool tip_if_click_on_task_element() {
    return common_switch("menu/game", "tip_if_click_on_task_element", false);
}

boost::shared_ptr<core::TipData> first_tip_data() {
    boost::shared_ptr<core::TipData> tip = tip_data("menu/game/tip/tip_data_0");
    return tip ? tip : boost::make_shared<core::TipData>();
}

boost::shared_ptr<core::TipData> second_tip_data() {
    return tip_data("menu/game/tip/tip_data_1");
}

math::Point2<float> scene_to_screen(const logic::Game& game, int window_index, int plane_index,
                                    const math::Point2<float>& p) {
    // With p (10, 20), a plane at (5, 0) and a window offset of (100, 50), the point becomes (15,
    // 20) and then (115, 70).
    math::Point2<float> at = p;
    if (const logic::Plane* plane = game.plane(plane_index))
        at = plane->add_position(at);
    const auto& windows = game.windows();
    // Index -1, or one equal to the number of windows, skips this step and leaves the point as the
    // plane gave it.
    if (window_index >= 0 && std::size_t(window_index) < windows.size())
        at = windows[std::size_t(window_index)].to_screen(at);
    return at;
}

math::Point2<float> placement_to_screen(const logic::Game& game,
                                        const logic::ObjPlacement& placement) {
    return scene_to_screen(game, placement.window_index, placement.plane_index, placement.position);
}

math::Point2<float>
object_anchor_to_screen(const logic::Game& game, const logic::ObjPlacement& placement,
                        const Sexy::Image* image, BasicStrDup<char> presentation_id,
                        const math::Point2<float>& offset, bool mirror_x, bool mirror_y) {
    math::Point2<float> junction;
    if (const auto presentation = game.objs_data_manager().presentation_data(presentation_id))
        junction = presentation->junction_point;
    // Mirroring needs the picture's size, so without an image the flags have no effect. In a
    // picture 80 wide, a junction at x = 30 moves to 50.
    if (image && mirror_x)
        junction.x = float(image->GetWidth()) - junction.x;
    if (image && mirror_y)
        junction.y = float(image->GetHeight()) - junction.y;
    const math::Point2<float> at = placement_to_screen(game, placement);
    // Puts the junction point, not the picture's corner, on the placement: with the placement at x
    // = 200, an offset of 4 and a junction at 50, the picture starts at 154.
    return {at.x + offset.x - junction.x, at.y + offset.y - junction.y};
}

} // namespace tarvo::game::gui
