// The runner's defaults: the session of its controller, the application's screens.
#include "Gui/frontend/CampaignManager.h"

#include "Core/CampaignProgressBase.h"
#include "Gui/screens/SessionController.h"
#include "popcap/BasicScreen.h"
#include "popcap/ScreenDataBasic.h"
#include "popcap/ScreenDataRequests.h"

namespace tarvo::game {

LevelActionHost::LevelActionHost(gui::SessionControllerBase& controller)
    : m_controller(controller) {}
LevelActionHost::~LevelActionHost() = default;
core::CampaignBase* LevelActionHost::campaign() {
    return nullptr;
}
core::CampaignProgressBase* LevelActionHost::progress() {
    return nullptr;
}
logic::GamePacketSender* LevelActionHost::packet_sender() {
    return nullptr;
}
void LevelActionHost::delete_saved_game(const core::LevelId&) {}
void LevelActionHost::add_best_result(std::int32_t) {}
LevelActionHost::DataPtr LevelActionHost::dialog_data(const std::string&, bool) {
    return {};
}
LevelActionHost::DataPtr LevelActionHost::mini_game_data(std::int32_t, const std::string&) {
    return {};
}
LevelActionHost::DataPtr LevelActionHost::animation_data(const std::string&) {
    return {};
}
LevelActionHost::DataPtr LevelActionHost::game_data(const boost::shared_ptr<gui::LevelLaunchData>&,
                                                    const Callback&, const Callback&,
                                                    const Callback&, const Callback&) {
    return {};
}
bool LevelActionHost::set_dialog_finished(const ScreenPtr&, const Finished&) {
    return false;
}
bool LevelActionHost::set_mini_game_callbacks(const ScreenPtr&, const Callback&, const Callback&) {
    return false;
}
bool LevelActionHost::set_animation_finished(const ScreenPtr&, const Finished&) {
    return false;
}
bool LevelActionHost::make_background(const ScreenPtr&) {
    return false;
}
bool LevelActionHost::has_sub_quest(const std::string&) {
    return false;
}
bool LevelActionHost::sub_quest_diary_record(const std::string&, core::DiaryRecord&) {
    return false;
}
LevelActionHost::ScreenPtr LevelActionHost::scenario_action_screen(const std::string&,
                                                                   const std::string&,
                                                                   const Callback&,
                                                                   const Callback&) {
    return {};
}
LevelActionHost::ScreenPtr LevelActionHost::comics_screen(const std::string&, const std::string&,
                                                          const Callback&) {
    return {};
}
LevelActionHost::ScreenPtr LevelActionHost::loading_screen(gui::ScreenDataRequests&,
                                                           const DataPtr&) {
    return {};
}
bool LevelActionHost::show_exit_image() {
    return false;
}
bool LevelActionHost::has_pending_screen_change() {
    return false;
}
bool LevelActionHost::change_effect_about_to_start() {
    return false;
}
void LevelActionHost::set_covered_callback(const Callback&) {}

} // namespace tarvo::game
